#pragma once
// TEventoGPSb: lets a worker (a device link, a port's real-time thread, the
// named-pipe command thread) raise a numbered event with two values that its
// owner handles later on the main thread; the worker never touches a window.
// The owner sets the callback; every post hands a fresh TMensajeGPS to it
// on the main thread, in the order of posting.

#include <cstdint>
#include <memory>

#include "foundation/runtime/funcevent.h"

// What one post carries. Whatever wParam or lParam point to travels with it.
struct TMensajeGPS {
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint64_t msg = 0;
};

class TEventoGPSb {
 public:
  // Run on the main thread with the message as the call's argument; use
  // TomaMensaje to take it over.
  TFuncEvent callback;

  TEventoGPSb() = default;
  TEventoGPSb(const TEventoGPSb&) = default;
  // Copies the callback (function, object and user pointers).
  TEventoGPSb& operator=(const TEventoGPSb& other);
  virtual ~TEventoGPSb() = default;

  // Any thread. Hands the event to the main thread and returns at once.
  // False when nothing was handed off (no callback, or no main loop): the
  // event is dropped and what wParam or lParam point to stays the caller's.
  virtual bool Post_Message(unsigned int msg, unsigned long long wParam, long long lParam);
  // As Post_Message.
  virtual bool Post_MessageNew(unsigned int msg, unsigned long long wParam, long long lParam);

  // The receiving callback's side: the message of this run, now owned by
  // the caller; null when the run carries none.
  static std::unique_ptr<TMensajeGPS> TomaMensaje(TParamsFuncEvent& params);
};
