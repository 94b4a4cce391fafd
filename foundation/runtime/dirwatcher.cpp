#include "foundation/runtime/dirwatcher.h"

#include <string>

#include "foundation/runtime/postexecute.h"
#include "platform/dirwatch.h"

namespace {

std::atomic<TDirWatchers::TCloseNotificationHook> g_closeHook{nullptr};
// Created during static initialisation, so it exists before any watcher.
std::atomic<TDirWatchers*> g_watchers{new TDirWatchers};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The text after the last separator.
const char* NamePart(const DString& path) {
  const char* s = path.c_str();
  const char* name = s;
  for (const char* p = s; *p; ++p)
    if (IsSeparator(*p)) name = p + 1;
  return name;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The file lies in the folder at any depth: the folder (less a final
// separator) begins the file's path, compared without regard to case, and
// the path goes on with a separator or ends there.
bool FolderHolds(const DString& folder, const char* file) {
  int n = folder.strlen();
  if (n == 0 || !file) return false;
  const char* f = folder.c_str();
  if (IsSeparator(f[n - 1])) --n;
  for (int i = 0; i < n; ++i)
    if (!file[i] || LowerAscii(file[i]) != LowerAscii(f[i])) return false;
  return file[n] == 0 || IsSeparator(file[n]);
}

}  // namespace

// ---- TDirWatcher2 ----

void TDirWatcher2::TListaModificats::Add(const DString& path, EFileAction action) {
  TParamsDW2 p;
  p.path = path;
  p.action = action;
  Anyade(p, -1);
}

TDirWatcher2::TDirWatcher2() : TThreadQOR("TDirWatcher2"), watch_(new platform::DirWatch) {}

TDirWatcher2::~TDirWatcher2() {
  Acabate();
  WaitForExit();
}

bool TDirWatcher2::StartDirWatch(const DString& dir, const char* filter) {
  if (started_.load()) return false;
  folder = dir;
  nameFilter = filter ? filter : "";
  running.store(true);
  ended.store(false);
  if (!platform::IsLocalFolderForWatch(folder.c_str())) return false;
  started_.store(true);
  if (Start()) return true;
  started_.store(false);
  return false;
}

void TDirWatcher2::Acabate() {
  running.store(false);
  if (!started_.load()) return;
  // Cancelling is sticky: a thread that has not opened the folder yet stops
  // as soon as it tries.
  watch_->Cancel();
  if (!ended.load()) endedEvent_.WaitForSingleObject(100);
}

bool TDirWatcher2::OnModificat(const DString& path, EFileAction action) {
  // Without a target or a main loop nobody would take (and free) the record.
  if (!onChange.isOk() || !PostExecuteLoopRunning()) return true;
  auto* p = new TParamsDW2;
  p->path = path;
  p->action = action;
  onChange.DoPostExecute(p, false, -1);
  return true;
}

bool TDirWatcher2::OnModificats(TListaModificats& changes) {
  if (!onChanges.isOk() || !PostExecuteLoopRunning()) return true;
  auto* copy = new TListaModificats;
  *copy = changes;
  onChanges.DoPostExecute(copy, false, -1);
  return true;
}

void TDirWatcher2::Run() {
  if (!watch_->Open(folder.c_str())) {
    ended.store(true);
    endedEvent_.SetEvent();
    return;
  }
  DString base(folder);
  if (base.strlen() > 0 && !IsSeparator(base.c_str()[base.strlen() - 1])) base << '/';
  std::vector<platform::DirChange> changes;
  while (running.load()) {
    changes.clear();
    bool overflow = false;
    if (!watch_->Read(changes, overflow)) {
      running.store(false);
      break;
    }
    TListaModificats batch;
    for (const platform::DirChange& c : changes) {
      if (!running.load()) break;
      DString path(base);
      path << c.path.c_str();
      if (!nameFilter.IsEmpty() && !(nameFilter == NamePart(path))) continue;
      const auto action = static_cast<EFileAction>(c.action);
      if (collect)
        batch.Add(path, action);
      else if (!OnModificat(path, action))
        running.store(false);
    }
    if (collect && !OnModificats(batch)) running.store(false);
  }
  watch_->Close();
  ended.store(true);
  endedEvent_.SetEvent();
}

// ---- TDirWatcher ----

TDirWatcher::~TDirWatcher() { Fin(); }

bool TDirWatcher::StartDirWatch(const DString& dir, bool) {
  TDirWatchers* list = GetDirWatchers();
  if (!list) return false;
  if (!folder.IsEmpty()) {
    if (folder == dir) return true;
    Fin();
  }
  if (dir.IsEmpty()) return false;
  folder = dir;
  list->Anyade(*this);
  return true;
}

void TDirWatcher::Fin() {
  if (folder.IsEmpty()) return;
  if (TDirWatchers* list = GetDirWatchers()) list->Quita(*this);
  folder.Vacia();
}

void TDirWatcher::_DeleteGlobals() { delete g_watchers.exchange(nullptr); }

// ---- TDirWatchers ----

TDirWatchers* GetDirWatchers() { return g_watchers.load(); }

void TDirWatchers::SetCloseNotificationHook(TCloseNotificationHook hook) { g_closeHook.store(hook); }
TDirWatchers::TCloseNotificationHook TDirWatchers::GetCloseNotificationHook() { return g_closeHook.load(); }

TDirWatchers::TDirWatchers() = default;

TDirWatchers::~TDirWatchers() {
  TCloseNotificationHook hook = g_closeHook.load();
  if (hooked_ && hook) hook(TFuncEvent());
}

void TDirWatchers::Anyade(TDirWatcher& w) {
  TCriticalSectionQOREntra guard(lock_);
  watchers_.Anyade(&w, -1);
  if (hooked_) return;
  if (TCloseNotificationHook hook = g_closeHook.load()) {
    TFuncEvent closure;
    closure.___SetCppFunc(TClosureFuncEvent::Of<&TDirWatchers::OnFitxClose>(this), this);
    hook(closure);
    hooked_ = true;
  }
}

void TDirWatchers::Quita(TDirWatcher& w) {
  {
    TCriticalSectionQOREntra guard(lock_);
    watchers_.EliminaP_sinDelete(&w);
  }
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> l(callMutex_);
  callDone_.wait(l, [&] {
    for (const auto& [who, thread] : calling_)
      if (who == &w && thread != self) return false;
    return true;
  });
}

void TDirWatchers::OnFitxClose(TParamsFuncEvent& p) {
  const auto* path = static_cast<const DString*>(p.arg);
  if (!path) return;
  TDirWatcher* found = nullptr;
  {
    TCriticalSectionQOREntra guard(lock_);
    for (int i = 0; i < watchers_.Numero(); ++i) {
      if (!watchers_.Existe(i)) continue;
      if (FolderHolds(watchers_[i].folder, path->c_str())) {
        found = &watchers_[i];
        break;
      }
    }
    if (!found) return;
    // Recorded before the lock is left, so a Quita that follows waits.
    std::lock_guard<std::mutex> l(callMutex_);
    calling_.emplace_back(found, std::this_thread::get_id());
  }
  found->DirModificat();
  std::lock_guard<std::mutex> l(callMutex_);
  for (auto it = calling_.begin(); it != calling_.end(); ++it)
    if (it->first == found && it->second == std::this_thread::get_id()) {
      calling_.erase(it);
      break;
    }
  callDone_.notify_all();
}

int TDirWatchers::Count() {
  TCriticalSectionQOREntra guard(lock_);
  return watchers_.Numero();
}
