#pragma once
// TAnimadorDibs: plays a chain of frame bitmaps (TDibIG::next_frame, as the
// GIF reader makes them) by the tick clock. Every frame is shown for the
// first frame's frame_time_ms divided by the speed; a call moves on at most
// one frame, however long ago the last call was.

#include "foundation/text/vectors.h"

class TDibIG;

class TAnimadorDibs {
 public:
  float speed = 1.0f;

  TAnimadorDibs() = default;
  // Without detach the frames stay the caller's chain and nothing is freed;
  // detached frames after the first are freed here, the first never.
  ~TAnimadorDibs();
  TAnimadorDibs(const TAnimadorDibs&) = delete;
  TAnimadorDibs& operator=(const TAnimadorDibs&) = delete;

  // Lists the chain that starts at first. With detach every link is cut, so
  // the frames no longer free each other and this object owns all but the
  // first. Frames taken before are released first. The clock restarts.
  TAnimadorDibs& Transforma_Dibs_Encadeandos(TDibIG& first, bool detach);
  // The frame to show now; index (when given) gets its number. The first
  // call starts the clock and gives frame 0. Null before any chain is taken.
  TDibIG* GetDibTiempo(int* index);
  int NumFrames() const { return frames_.Numero(); }

 private:
  void Release();

  TDibIG* first_ = nullptr;
  VectorP<TDibIG> frames_{10, 10, false};
  double last_change_ = -1.0;
  double start_ = -1.0;
  int current_ = 0;
  bool detached_ = false;
};
