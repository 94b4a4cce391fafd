#pragma once
// Noticing files that appear, change or disappear in a folder tree.
//
// TDirWatcher2 is a thread that watches one folder tree and reports each
// changed file (or each batch of changes) to the main thread through its
// callbacks, optionally only for one file name. A derived class can take the
// reports on the watcher thread itself by overriding OnModificat and
// OnModificats.
//
// TDirWatcher, with the global list TDirWatchers, hears of files that the
// program itself writes or deletes, through the file layer's close
// notification. The file layer lies above this one: it registers a hook
// (SetCloseNotificationHook) through which the list installs its handler.
//
// A class that overrides OnModificat or OnModificats must call Acabate and
// WaitForExit in its own destructor, before its overrides go away.
//
// Paths are the program's text (UTF-8) with '/' separators; a TStringNomFitx
// passes wherever a const DString& is taken.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

namespace platform {
class DirWatch;
}

class TDirWatcher2 : public TThreadQOR {
 public:
  enum EFileAction : int32_t {
    eFileAdded = 1,
    eFileRemoved = 2,
    eFileModified = 3,
    eFileRenamedOld = 4,  // old name of a renaming
    eFileRenamedNew = 5,  // new name of a renaming
  };

  struct TParamsDW2 {
    DString path;  // the changed file
    EFileAction action = eFileModified;
    bool flag = false;  // carried, not interpreted
  };

  class TListaModificats : public VectorS<TParamsDW2> {
   public:
    TListaModificats() : VectorS<TParamsDW2>(10, -10) {}
    TListaModificats& operator=(const TListaModificats& other) {
      VectorS<TParamsDW2>::operator=(other);
      return *this;
    }
    void Add(const DString& path, EFileAction action);
  };

  // false: each change is reported by itself (OnModificat); true: the
  // changes of one notification are reported together (OnModificats).
  bool collect = false;
  // Run in the main thread with a TParamsDW2* (the target owns and deletes
  // it).
  TFuncEvent onChange;
  // Run in the main thread with a TListaModificats* (the target owns and
  // deletes it).
  TFuncEvent onChanges;
  DString folder;
  DString nameFilter;  // file name with extension to report; empty: all

  TDirWatcher2();
  // Acabate, then waits for the watcher thread.
  ~TDirWatcher2() override;

  // Stores both and starts the watcher thread when the folder can be watched
  // (an absolute path on a local file system). True when the thread was
  // started; false for another folder, a watcher started before, or when the
  // thread cannot be created. A folder that cannot be opened ends the thread
  // at once, reporting nothing.
  bool StartDirWatch(const DString& folder, const char* nameFilter);
  // Ends watching: the thread's wait is cancelled and its end awaited for
  // at most about 100 ms (the destructor waits for it fully).
  void Acabate();
  bool IsRunning() const { return running.load(); }
  bool HasEnded() const { return ended.load(); }

  // Watcher thread. The default hands onChange a heap copy of the change.
  // Returns whether to continue watching.
  virtual bool OnModificat(const DString& path, EFileAction action);
  // Watcher thread. The default hands onChanges a heap copy of the list.
  virtual bool OnModificats(TListaModificats& changes);

  void Run() override;

 protected:
  std::atomic<bool> running{true};
  std::atomic<bool> ended{true};

 private:
  std::unique_ptr<platform::DirWatch> watch_;
  std::atomic<bool> started_{false};
  TEventQOR endedEvent_;
};

class TDirWatcher {
 public:
  TFuncEvent event;     // carried, not run by the watcher
  intptr_t word = 0;    // carried, not interpreted
  DString folder;       // empty when not watching

  TDirWatcher() = default;
  virtual ~TDirWatcher();
  TDirWatcher(const TDirWatcher&) = delete;
  TDirWatcher& operator=(const TDirWatcher&) = delete;

  // Joins the global list for `folder`; the second argument is ignored. True
  // when watching afterwards (already watching that folder too); false for
  // an empty folder or without the list.
  bool StartDirWatch(const DString& folder, bool ignored);
  // Leaves the list; after it returns DirModificat is not running and will
  // not be called (unless Fin is called from DirModificat itself).
  void Fin();
  // A file inside the folder (at any depth) was written or deleted by the
  // program. Runs in the thread that closed or deleted the file.
  virtual void DirModificat() {}

  static void _DeleteGlobals();
};

class TDirWatchers {
 public:
  // The file layer installs `closure` as its close notification (an empty
  // event removes it). The closure's argument is the path of the file closed
  // after writing, or deleted, as a pointer to a DString (a TStringNomFitx).
  using TCloseNotificationHook = void (*)(const TFuncEvent& closure);
  static void SetCloseNotificationHook(TCloseNotificationHook hook);
  static TCloseNotificationHook GetCloseNotificationHook();

  TDirWatchers();
  // Removes the close notification.
  ~TDirWatchers();
  TDirWatchers(const TDirWatchers&) = delete;
  TDirWatchers& operator=(const TDirWatchers&) = delete;

  // The first watcher installs the close notification.
  void Anyade(TDirWatcher& w);
  // Returns when no DirModificat of w is running on another thread.
  void Quita(TDirWatcher& w);
  // p.arg: the DString* of a file's path. Calls DirModificat of the first
  // watcher whose folder holds the file (compared without regard to case),
  // with the lock released.
  void OnFitxClose(TParamsFuncEvent& p);
  int Count();

 private:
  TCriticalSectionQOR lock_;
  VectorP<TDirWatcher> watchers_{10, 10, eVectorNotOwning};
  bool hooked_ = false;

  // Calls of DirModificat running now, so that Quita can wait for them.
  std::mutex callMutex_;
  std::condition_variable callDone_;
  std::vector<std::pair<TDirWatcher*, std::thread::id>> calling_;
};

// The global list; null after TDirWatcher::_DeleteGlobals.
TDirWatchers* GetDirWatchers();
