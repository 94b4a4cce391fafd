#include "foundation/runtime/funcevent.h"

#include "foundation/runtime/locks.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"

TFuncEvent::TFuncEvent(void (*f)(TParamsFuncEvent&), void* u1, void* u2, void* u3)
    : fn(f), user1(u1), user2(u2), user3(u3) {}

TFuncEvent::TFuncEvent(const TFuncEvent& other) : TBasePostExecute() { *this = other; }

TFuncEvent::~TFuncEvent() {
  if (postPending) CancelPostExecute(TNotifyClosure::Of<&TFuncEvent::peDoFunc>(this));
  ReleaseNext();
}

TFuncEvent& TFuncEvent::operator=(const TFuncEvent& src) {
  if (this == &src) return *this;
  memberFn = src.memberFn;
  fn = src.fn;
  closure = src.closure;
  user1 = src.user1;
  user2 = src.user2;
  user3 = src.user3;
  extra1 = src.extra1;
  extra2 = src.extra2;
  text1 = src.text1;
  text2 = src.text2;
  mainThreadMode = src.mainThreadMode;
  result = src.result;
  monitor = src.monitor;
  if (src.next)
    SetNext(*src.next);
  else
    ReleaseNext();
  return *this;
}

void TFuncEvent::Init() {
  memberFn = nullptr;
  fn = nullptr;
  closure = {};
  user1 = user2 = user3 = nullptr;
  extra1 = extra2 = 0;
  result = 1;
  next = nullptr;
  mainThreadMode = eRunHere;
  deleteAfterRun = false;
  flag2 = false;
  monitor = nullptr;
  doneEvent = nullptr;
  hasRun = false;
  postPending = false;
}

void TFuncEvent::ReleaseNext() {
  delete next;
  next = nullptr;
}

void TFuncEvent::Vacia() {
  ReleaseNext();
  Init();
}

void TFuncEvent::SetNext(const TFuncEvent& n) {
  if (&n == next) return;
  if (!next) next = new TFuncEvent;
  *next = n;
}

TFuncEvent TFuncEvent::GetNext() const { return next ? TFuncEvent(*next) : TFuncEvent(); }

void TFuncEvent::DoFunc(void* arg, TStringErr& err, bool here) {
  if (mainThreadMode != eRunHere && !here &&
      (mainThreadMode == eAlwaysPost || !TThreadQOR::InMainThreadNow())) {
    DoPostExecute(arg, false, -1);
    return;
  }
  const bool selfDelete = deleteAfterRun;
  hasRun = true;
  TParamsFuncEvent params{user1, arg, &err, this};
  if (memberFn)
    (static_cast<TBasePostExecute*>(user1)->*memberFn)(params);
  else if (closure.code)
    closure.code(closure.object, params);
  else if (fn)
    fn(params);
  if (selfDelete) delete this;
}

TFuncEvent& TFuncEvent::operator()(void* arg) {
  TStringErr err(eReported);
  DoFunc(arg, err);
  return *this;
}

void TFuncEvent::DoPostExecute(void* arg, bool copy, int delayMs) {
  if (!isOk()) return;
  if (!copy) {
    HandOff(arg, delayMs);
    return;
  }
  auto* dup = new TFuncEvent(*this);
  dup->deleteAfterRun = true;
  // Without a main loop the copy would never run.
  if (!dup->HandOff(arg, delayMs)) delete dup;
}

bool TFuncEvent::HandOff(void* arg, int delayMs) {
  postPending = true;
  // Once recorded, the main thread may run (and delete) this event at once.
  if (PostExecuteG(TNotifyClosure::Of<&TFuncEvent::peDoFunc>(this), arg, delayMs < 0 ? 0 : delayMs))
    return true;
  postPending = false;
  return false;
}

void TFuncEvent::peDoFunc(void* arg) {
  TStringErr err(eReported);
  postPending = false;
  const bool selfDelete = deleteAfterRun;
  TEventQOR* done = doneEvent;
  DoFunc(arg, err, true);
  if (!selfDelete && done) done->SetEvent();
}

void TFuncEvent::ExecInMainThread(void* arg) {
  if (TThreadQOR::InMainThreadNow()) {
    TStringErr err(eReported);
    DoFunc(arg, err);
    return;
  }
  if (!isOk()) return;
  TEventQOR done;
  doneEvent = &done;
  // Nothing recorded (no main loop, as at shut-down): nobody would run it.
  if (!HandOff(arg, -1)) {
    doneEvent = nullptr;
    return;
  }
  while (done.WaitForSingleObject(100) != TEventQOR::kWaitSignalled) {
    if (PostExecuteLoopRunning()) continue;
    // The loop stopped: withdraw the request unless the main thread already
    // started it, in which case its end is signalled.
    if (CancelPostExecute(TNotifyClosure::Of<&TFuncEvent::peDoFunc>(this)) > 0) {
      postPending = false;
      break;
    }
  }
  doneEvent = nullptr;
}
