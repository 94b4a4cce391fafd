#include "foundation/runtime/postexecute.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/runtime/locks.h"
#include "foundation/runtime/tickcount.h"

namespace {

// One request.
struct TDataPostExecute {
  TNotifyClosure func;
  void* sender = nullptr;
  uint32_t postTick = 0;
  int delayMs = 0;
  uint64_t timerId = 0;
  int timerMs = 0;  // interval of the timer, to start it again
  int state = 0;    // 0 waiting, 1 running, 2 waiting for its timer
};

// Constant-initialised, so posting works from static initialisers of any
// file. The list holds its records; whoever takes a record out frees it,
// except a running one, which its runner frees.
constinit TCriticalSectionQOR g_postLock;
std::vector<TDataPostExecute*>* g_postList = nullptr;
TPostExecuteLoop* g_loop = nullptr;
uint64_t g_lastTimerId = 0;
bool g_inTimerProc = false;  // main thread only

std::vector<TDataPostExecute*>& PostList() {
  if (!g_postList) g_postList = new std::vector<TDataPostExecute*>;
  return *g_postList;
}

// Under g_postLock.
bool RemoveFromList(TDataPostExecute* rec) {
  auto& list = PostList();
  auto it = std::find(list.begin(), list.end(), rec);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Main thread, g_postLock not held; the record's state was set to 1 under
// the lock, so a cancel meanwhile only takes it out of the list.
void RunRecord(TDataPostExecute* rec) {
  if (rec->delayMs > 0) {
    int remaining = rec->delayMs - static_cast<int>(GetTickCountAdv() - rec->postTick);
    if (remaining > 0) {
      TCriticalSectionQOREntra g(g_postLock);
      if (std::find(PostList().begin(), PostList().end(), rec) == PostList().end()) {
        // Withdrawn while it was being looked at: nothing runs.
        g.Sale();
        delete rec;
        return;
      }
      uint64_t id = ++g_lastTimerId;
      if (g_loop && g_loop->StartTimer(id, remaining)) {
        rec->timerId = id;
        rec->timerMs = remaining;
        rec->state = 2;
        return;
      }
      // No timer: run at once.
    }
  }
  try {
    rec->func.code(rec->func.object, rec->sender);
  } catch (...) {
  }
  {
    TCriticalSectionQOREntra g(g_postLock);
    RemoveFromList(rec);
  }
  delete rec;
}

}  // namespace

void SetPostExecuteLoop(TPostExecuteLoop* loop) {
  TCriticalSectionQOREntra g(g_postLock);
  g_loop = loop;
}

bool PostExecuteLoopRunning() {
  TCriticalSectionQOREntra g(g_postLock);
  return g_loop != nullptr;
}

bool PostExecuteG(TNotifyClosure func, void* sender, int delayMs) {
  if (!func) return false;
  TCriticalSectionQOREntra g(g_postLock);
  if (!g_loop) return false;
  auto* rec = new TDataPostExecute;
  rec->func = func;
  rec->sender = sender;
  rec->postTick = GetTickCountAdv();
  rec->delayMs = delayMs;
  PostList().push_back(rec);
  g_loop->PostWakeMessage();
  return true;
}

int CancelPostExecute(TNotifyClosure func, void*) {
  TCriticalSectionQOREntra g(g_postLock);
  auto& list = PostList();
  int removed = 0;
  for (size_t i = 0; i < list.size();) {
    TDataPostExecute* rec = list[i];
    if (!(rec->func == func)) {
      ++i;
      continue;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    // A running record is freed by its runner. One waiting for its timer is
    // freed here; the timer then finds nothing.
    if (rec->state != 1) {
      delete rec;
      ++removed;
    }
  }
  return removed;
}

void DoPostExecuteMsg(unsigned message) {
  if (message != WM_QOR_POSTEXECUTE) return;
  TCriticalSectionQOREntra g(g_postLock);
  auto& list = PostList();
  // The count is read again at every step: requests added or withdrawn
  // while one runs are seen.
  for (size_t i = 0; i < list.size();) {
    TDataPostExecute* rec = list[i];
    if (rec->state != 0) {
      ++i;
      continue;
    }
    rec->state = 1;
    g.Sale();
    RunRecord(rec);
    g.Entra();
    // Same index again: the run normally took the record out.
  }
}

void PostExecuteTimerProc(uint64_t timerId) {
  if (g_inTimerProc) {
    // A timed request is still running (and pumping events): serve this one
    // after it, one interval later.
    TCriticalSectionQOREntra g(g_postLock);
    for (TDataPostExecute* rec : PostList())
      if (rec->timerId == timerId) {
        if (!g_loop || !g_loop->StartTimer(timerId, rec->timerMs > 0 ? rec->timerMs : 1)) {
          // The loop is gone: the request can no longer run.
          RemoveFromList(rec);
          delete rec;
        }
        break;
      }
    return;
  }
  TNoReentrar busy(g_inTimerProc);
  std::unique_ptr<TDataPostExecute> rec;
  {
    TCriticalSectionQOREntra g(g_postLock);
    if (g_loop) g_loop->KillTimer(timerId);
    for (TDataPostExecute* r : PostList())
      if (r->timerId == timerId) {
        rec.reset(r);
        RemoveFromList(r);
        break;
      }
  }
  if (!rec) return;
  try {
    rec->func.code(rec->func.object, rec->sender);
  } catch (...) {
  }
}

int PostExecutePendingCount() {
  TCriticalSectionQOREntra g(g_postLock);
  return static_cast<int>(PostList().size());
}
