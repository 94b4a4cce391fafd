#pragma once
// TFuncEvent: the callback object. It holds one of three kinds of target (a
// member function of an object, a closure, a plain function, tried in that
// order), three user pointers, whether it must run in the main thread, and a
// callback chained behind it. Each run gets a TParamsFuncEvent with the
// argument of the run and an error carrier.

#include <cstdint>

#include "foundation/text/dstring.h"

class TEventQOR;
class TFuncEvent;
class TMonitorProc;
class TStringErr;

// Empty base of every class whose member functions serve as targets.
class TBasePostExecute {};

// What a target receives.
struct TParamsFuncEvent {
  void* user;         // user1 of the event
  void* arg;          // the argument of this run
  TStringErr* err;    // the target writes its failure here
  TFuncEvent* event;  // the running event (user2, user3, texts, result...)
};

// A member target: called on user1, which must hold the object's
// TBasePostExecute address (SetMemberFunc takes care of it).
using TMemberFuncEvent = void (TBasePostExecute::*)(TParamsFuncEvent&);

// A function bound to an object.
struct TClosureFuncEvent {
  void (*code)(void* object, TParamsFuncEvent& params) = nullptr;
  void* object = nullptr;

  // TClosureFuncEvent::Of<&T::Method>(obj) for void Method(TParamsFuncEvent&).
  template <auto Method, class T>
  static TClosureFuncEvent Of(T* obj) {
    return {[](void* o, TParamsFuncEvent& p) { (static_cast<T*>(o)->*Method)(p); }, obj};
  }
};

class TFuncEvent : public TBasePostExecute {
 public:
  // Where DoFunc runs the target.
  enum { eRunHere = 0, eRunInMainThread = 1, eAlwaysPost = 2 };

  TMemberFuncEvent memberFn = nullptr;
  void (*fn)(TParamsFuncEvent&) = nullptr;
  TClosureFuncEvent closure;
  void* user1 = nullptr;
  void* user2 = nullptr;
  void* user3 = nullptr;
  intptr_t extra1 = 0;
  intptr_t extra2 = 0;
  DString text1;
  DString text2;
  // 1 at start; a target may set it to report an outcome to its caller.
  int32_t result = 1;
  TFuncEvent* next = nullptr;  // owned
  // 0 run in the calling thread; 1 in the main thread (handed off from other
  // threads); 2 always handed off, from the main thread too.
  int32_t mainThreadMode = eRunHere;
  bool deleteAfterRun = false;  // deletes itself after one run
  bool flag2 = false;
  TMonitorProc* monitor = nullptr;
  TEventQOR* doneEvent = nullptr;  // set while a worker waits in ExecInMainThread
  bool hasRun = false;
  bool postPending = false;  // handed off, the main thread has not started it

  // Four nulls build an empty event.
  explicit TFuncEvent(void (*fn)(TParamsFuncEvent&) = nullptr, void* user1 = nullptr,
                      void* user2 = nullptr, void* user3 = nullptr);
  TFuncEvent(const TFuncEvent& other);
  // Withdraws a hand-off of this event that is still waiting.
  virtual ~TFuncEvent();
  // Copies targets, user pointers, extras, texts, mainThreadMode, result and
  // monitor, and a copy of the next callback (or releases this one's). The
  // run state (deleteAfterRun, flag2, doneEvent, hasRun, postPending) is not
  // copied. Not virtual: every derived class would otherwise hide it with its
  // implicit copy assignment and fail -Werror=overloaded-virtual.
  TFuncEvent& operator=(const TFuncEvent& src);

  // Every field back to its start value except the two texts; next is not
  // released (Vacia releases it).
  void Init();
  void Vacia();
  void ___SetCppFunc(TClosureFuncEvent c, void* user) {
    closure = c;
    user1 = user;
  }
  template <class T>
  void SetMemberFunc(T* obj, void (T::*method)(TParamsFuncEvent&)) {
    memberFn = static_cast<TMemberFuncEvent>(method);
    user1 = static_cast<TBasePostExecute*>(obj);
  }

  bool isOk() const { return memberFn || closure.code || closure.object || fn; }
  void SetNext(const TFuncEvent& n);
  // A copy of the next callback; an empty event when there is none.
  TFuncEvent GetNext() const;

  // Runs the target (see mainThreadMode; `here` runs it in this thread
  // whatever the mode). A handed-off event must stay alive until it ran.
  // With deleteAfterRun the event is deleted after the run. The next
  // callback is not run.
  void DoFunc(void* arg, TStringErr& err, bool here = false);
  TFuncEvent& operator()(void* arg, TStringErr& err) {
    DoFunc(arg, err);
    return *this;
  }
  // Runs with a carrier whose errors are dropped.
  TFuncEvent& operator()(void* arg);
  TFuncEvent& operator()(const char* text) { return (*this)(static_cast<void*>(const_cast<char*>(text))); }

  // Hands the run to the main thread; a negative delay means none. With
  // copy, a self-deleting copy is handed off and this event may die at once.
  void DoPostExecute(void* arg, bool copy, int delayMs = -1);
  // Runs the event in the main thread and returns when the run is over.
  // Returns at once for an empty event, and without running it when no main
  // loop is running or it stops before the run. Not for self-deleting events.
  void ExecInMainThread(void* arg);

 private:
  void peDoFunc(void* arg);
  // Hands this event off; false when nothing was recorded.
  bool HandOff(void* arg, int delayMs);
  void ReleaseNext();
};
