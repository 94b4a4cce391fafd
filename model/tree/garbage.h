#pragma once
// Deferred deletion. An element removed from the tree may still be referred
// to for a while (a painting pass, a hint, a closure posted to the main
// thread, a worker finishing its step), so it is detached at once and
// destroyed 30 s later. An element that a worker still holds under a block
// waits until the worker lets go.
//
// The document owns the one list; the root of the tree fills it (the
// GarbageDelete request climbs to it) and the main timer empties it. Main
// thread only.

#include "foundation/text/vectors.h"

class TElementoGPS;

struct TElemToDelete {
  TElementoGPS* element = nullptr;  // owned by the list
  double time = 0.0;                // GetTickCountAdvD at the push
};

class TGarbage_TElementoGPS : public VectorP<TElemToDelete> {
 public:
  static constexpr double kDelayMs = 30000.0;

  TGarbage_TElementoGPS() : VectorP<TElemToDelete>(10, 1000, true) {}
  // Destroys every element still pending.
  ~TGarbage_TElementoGPS() override;
  TGarbage_TElementoGPS(const TGarbage_TElementoGPS&) = delete;
  TGarbage_TElementoGPS& operator=(const TGarbage_TElementoGPS&) = delete;

  // Takes e over: it leaves the link registry and its parents
  // (PreDelete) and is marked pending. An element already pending is left
  // as it is.
  void Push(TElementoGPS& e);
  // Destroys the elements pushed more than 30 s ago that no thread holds.
  void TimerBeat();
  // Destroys every element now, whatever its age; one that a worker holds
  // is waited for.
  void Vacia();
};
