#include "foundation/runtime/queuethreads.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "foundation/runtime/postexecute.h"

namespace {

constinit TCriticalSectionQOR g_colaCreation;
std::atomic<TThreadColaPost*> g_cola{nullptr};

TThreadColaPost& Cola() {
  TCriticalSectionQOREntra g(g_colaCreation);
  if (!g_cola.load()) g_cola.store(new TThreadColaPost);
  return *g_cola.load();
}

// Takes out of the queue every waiting post with `arg` except `keep` and
// deletes them after the lock is left: their destructors reach the queue
// thread's lists again.
void RemoveWaitingPosts(std::deque<TThreadPost*>& queue, TCriticalSectionQOR& lock, void* arg,
                        TThreadPost* keep) {
  std::vector<TThreadPost*> doomed;
  {
    TCriticalSectionQOREntra g(lock);
    for (size_t i = queue.size(); i-- > 0;)
      if (queue[i]->arg == arg && queue[i] != keep) {
        doomed.push_back(queue[i]);
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
      }
  }
  for (TThreadPost* p : doomed) delete p;
}

}  // namespace

TThreadColaPost* GetThreadColaPost() { return g_cola.load(); }

// ---- TThreadFuncEvent ----

TThreadFuncEvent::TThreadFuncEvent(TFuncEvent& ev, DString n) : TThreadQOR(n), event(&ev) {
  if (!event->monitor) event->monitor = &ownMonitor;
  monitor.store(event->monitor);
}

TThreadFuncEvent::~TThreadFuncEvent() {
  if (GetStatus() != eCreated)
    if (TMonitorProc* m = monitor.load()) m->Cancelar();
  WaitForExit(-1, -1);
  delete event;  // only when it never ran
  event = nullptr;
}

void TThreadFuncEvent::Run() {
  TStringErr err(eNotReported);
  TFuncEvent* ev = event;
  // A self-deleting event is gone after its run.
  const bool deletesItself = ev->deleteAfterRun;
  ev->DoFunc(this, err);
  if (!deletesItself) delete ev;
  event = nullptr;
  monitor.store(nullptr);
}

// ---- TThreadFuncEventsQueue ----

TThreadFuncEventsQueue::TThreadFuncEventsQueue(DString n)
    : TThreadQOR(DString("TThreadFuncEventsQueue:") + n) {}

TThreadFuncEventsQueue::~TThreadFuncEventsQueue() {
  Stop();
  for (TFuncEvent* ev : queue) delete ev;
  queue.clear();
}

void TThreadFuncEventsQueue::Enqueue(TFuncEvent& event) {
  {
    TCriticalSectionQOREntra g(lock);
    queue.push_back(&event);
    if (!started) Init();
  }
  wake.SetEvent();
}

void TThreadFuncEventsQueue::Init() {
  TCriticalSectionQOREntra g(lock);
  if (started) return;
  started = true;
  Start();
}

void TThreadFuncEventsQueue::Stop() {
  stopping.store(true);
  wake.SetEvent();
  if (TMonitorProc* m = current.load()) m->Cancelar();
  WaitForExit(-1, -1);
}

bool TThreadFuncEventsQueue::HasEvent() {
  TCriticalSectionQOREntra g(lock);
  return !queue.empty();
}

TFuncEvent* TThreadFuncEventsQueue::GetNextEvent() {
  TCriticalSectionQOREntra g(lock);
  if (queue.empty()) return nullptr;
  TFuncEvent* ev = queue.front();
  queue.pop_front();
  return ev;
}

void TThreadFuncEventsQueue::Run() {
  while (!stopping.load()) {
    wake.WaitForSingleObject(TEventQOR::kInfinite);
    while (!stopping.load()) {
      TFuncEvent* ev = GetNextEvent();
      if (!ev) break;
      if (!ev->monitor) ev->monitor = &ownMonitor;
      current.store(ev->monitor);
      const bool deletesItself = ev->deleteAfterRun;
      {
        TStringErr_i err;
        ev->DoFunc(this, err);
      }
      current.store(nullptr);
      if (!deletesItself) delete ev;
    }
  }
  // stopping stays set: a thread started again by a later Enqueue ends at once.
  TCriticalSectionQOREntra g(lock);
  started = false;
}

// ---- TThreadPost ----

TThreadPost::TThreadPost(const char* l) : TThreadQOR("TThreadPost"), monitor(&ownMonitor), label(l) {}

TThreadPost::~TThreadPost() {
  selfDelete = false;
  // Out of the queue first, so the queue thread cannot start it meanwhile.
  if (TThreadColaPost* c = g_cola.load()) {
    TCriticalSectionQOREntra g(c->lock);
    c->queue.erase(std::remove(c->queue.begin(), c->queue.end(), this), c->queue.end());
  }
  // Only its own work: posts waiting with the same arg still run.
  if (state.load() == eWorking && monitor) monitor->Cancelar();
  end.Vacia();
  WaitWhileWorking();
  // An end handed off but not run yet must not run on a freed post.
  CancelPostExecute(TNotifyClosure::Of<&TThreadPost::peFin>(this));
  if (TThreadColaPost* c = g_cola.load()) {
    TCriticalSectionQOREntra g(c->lock);
    c->registered.erase(std::remove(c->registered.begin(), c->registered.end(), this), c->registered.end());
  }
  if (GetStatus() != eCreated) WaitForExit(-1, -1);
  if (ownerRef && *ownerRef == this) *ownerRef = nullptr;
}

void TThreadPost::StartCola() {
  TThreadColaPost& c = Cola();
  {
    TCriticalSectionQOREntra g(c.lock);
    c.queue.push_back(this);
    if (c.started) {
      c.wake.SetEvent();
    } else {
      c.Start();
      c.started = true;
    }
  }
  c.SetPriority(etpBelowNormal);
}

bool TThreadPost::Start() {
  TThreadColaPost& c = Cola();
  TCriticalSectionQOREntra g(c.lock);
  if (std::find(c.registered.begin(), c.registered.end(), this) == c.registered.end())
    c.registered.push_back(this);
  if (GetStatus() == eRunning) return true;
  return TThreadQOR::Start();
}

void TThreadPost::Run() {
  RunWork();
  HandOffEnd();
}

void TThreadPost::RunWork() {
  state.store(eWorking);
  work.monitor = monitor;
  work.result = 1;
  work.DoFunc(arg, err);
  if (monitor) monitor->text = "TThreadPost::Run fin-1";
  ok = work.result != 0;
}

void TThreadPost::HandOffEnd() {
  PostExecuteG(TNotifyClosure::Of<&TThreadPost::peFin>(this), this, 0);
  // The last write of the worker: the main thread may delete the post once
  // it sees it.
  state.store(eWorkDone);
}

void TThreadPost::peFin(void*) {
  if (monitor) monitor->text = "TThreadPost::Run fin-2";
  while (state.load() != eWorkDone) SchedYield();
  end.result = ok ? 1 : 0;
  // Taken before end runs: end may delete a post that does not delete itself.
  const bool deleteNow = selfDelete;
  TThreadPost** ref = ownerRef;
  end.DoFunc(arg, err);
  if (!deleteNow) return;
  WaitForExit(-1, -1);
  if (ref) *ref = nullptr;
  ownerRef = nullptr;
  delete this;
}

void TThreadPost::Set_FreeOnTerminate(int sd, TThreadPost** ref) {
  selfDelete = sd != 0;
  ownerRef = ref;
}

void TThreadPost::WaitWhileWorking() {
  while (state.load() == eWorking) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void TThreadPost::Cancel(TFuncEvent*) {
  if (monitor) monitor->Cancelar();
  end.Vacia();
  WaitWhileWorking();
  if (TThreadColaPost* c = g_cola.load()) RemoveWaitingPosts(c->queue, c->lock, arg, this);
}

void TThreadPost::CancelThread(void* a) {
  if (TThreadColaPost* c = g_cola.load()) c->CancelThread(a);
}

int TThreadPost::GetCount() {
  TThreadColaPost* c = g_cola.load();
  if (!c) return 0;
  TCriticalSectionQOREntra g(c->lock);
  return static_cast<int>(c->queue.size() + c->registered.size());
}

TMonitorProc* TThreadPost::isRunning(DString& out) {
  TThreadColaPost* c = g_cola.load();
  if (!c) return nullptr;
  TCriticalSectionQOREntra g(c->lock);
  TMonitorProc* last = nullptr;
  for (TThreadPost* p : c->registered) {
    if (p->GetStatus() == eEnded) continue;
    out << p->label << " st=" << p->state.load() << " m=";
    // Byte by byte: each read takes the monitor-text lock, so a worker
    // changing its text meanwhile cannot free the buffer under us.
    if (p->monitor)
      for (int i = 0; char ch = p->monitor->text[i]; ++i) out << ch;
    last = p->monitor;
  }
  return last;
}

void TThreadPost::DeleteGlobals(DString*, TFuncEvent* trace) {
  TThreadColaPost* c;
  {
    TCriticalSectionQOREntra g(g_colaCreation);
    c = g_cola.exchange(nullptr);
  }
  if (!c) return;
  c->Deletea(trace);
  delete c;
}

// ---- TThreadColaPost ----

TThreadColaPost::TThreadColaPost() : TThreadQOR("TThreadColaPost") {}

TThreadColaPost::~TThreadColaPost() { Deletea(nullptr); }

void TThreadColaPost::Run() {
  {
    TCriticalSectionQOREntra g(lock);
    started = true;
  }
  while (!stopping.load()) {
    TThreadPost* post = GetNextThread();
    if (!post) {
      wake.WaitForSingleObject(TEventQOR::kInfinite);
      continue;
    }
    {
      TCriticalSectionQOREntra g(lock);
      current = post;
    }
    post->RunWork();
    bool drop;
    {
      TCriticalSectionQOREntra g(lock);
      current = nullptr;
      drop = cancelled;
    }
    if (drop) post->end.Vacia();
    post->HandOffEnd();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TThreadPost* TThreadColaPost::GetNextThread() {
  if (stopping.load()) return nullptr;
  TCriticalSectionQOREntra g(lock);
  if (queue.empty()) return nullptr;
  TThreadPost* p = queue.front();
  queue.pop_front();
  return p;
}

void TThreadColaPost::Cancel() {
  {
    TCriticalSectionQOREntra g(lock);
    if (cancelled) return;
    cancelled = true;
    stopping.store(true);
    // The running post cannot go away while it is current.
    if (current && current->monitor) current->monitor->Cancelar();
  }
  wake.SetEvent();
}

void TThreadColaPost::CancelThread(void* a) { RemoveWaitingPosts(queue, lock, a, nullptr); }

void TThreadColaPost::Deletea(TFuncEvent* trace) {
  auto step = [trace](const char* text) {
    if (trace) (*trace)(text);
  };
  step("TThreadColaPost::Deletea-1");
  std::deque<TThreadPost*> waiting;
  {
    TCriticalSectionQOREntra g(lock);
    waiting.swap(queue);
  }
  for (TThreadPost* p : waiting) delete p;
  step("TThreadColaPost::Deletea-2");
  std::vector<TThreadPost*> regs;
  {
    TCriticalSectionQOREntra g(lock);
    regs = registered;
  }
  for (size_t f = 0; f < regs.size(); ++f) {
    DString text("TThreadColaPost::Deletea, f=");
    text << static_cast<int>(f);
    step(text);
    regs[f]->Cancel(nullptr);
  }
  step("TThreadColaPost::Deletea-2-b");
  {
    TCriticalSectionQOREntra g(lock);
    regs.swap(registered);
    registered.clear();
  }
  for (TThreadPost* p : regs) delete p;
  step("TThreadColaPost::Deletea-3");
  Cancel();
  step("TThreadColaPost::Deletea-4");
  WaitForExit(-1, -1);
  step("TThreadColaPost::Deletea-5");
}
