#pragma once
// Blocks that worker threads take on an element while they use it.
//
// TThreadBlockElem is a scoped block: a write block waits until no other
// thread reads or writes the element, a read block until no other thread
// writes it. A thread never waits for its own blocks: they are counted.
// The counts live in the element's flags word (nblw, nblr) and change only
// under the process-wide block lock; TListBlockedElems records which thread
// holds which element, for the reports.
//
// A block that cannot be had at once waits as long as it takes and reports
// the wait every 10 s (SetWaitReportMs); it never goes on without the
// element, nor drops another thread's hold. So two threads that each hold a
// read block and both ask for a write block wait for each other for good:
// the reports name them.
//
// Lock order: the block lock, then the list's lock.
//
// The block lock and the list exist between ElementBlocks_CreateGlobals and
// ElementBlocks_DeleteGlobals (the program's start and end); a block taken
// outside that span does nothing.

#include <cstdint>

#include "foundation/runtime/locks.h"
#include "foundation/text/dstring.h"

class TElementoGPS;

class TThreadBlockElem {
 public:
  // Takes the block; waits while others hold what the block excludes. A
  // null element, or no globals, gives a block that does nothing.
  TThreadBlockElem(const TElementoGPS& e, bool write, const char* text);
  TThreadBlockElem(const TElementoGPS* e, bool write, const char* text);
  // Ends the block. It must end on the thread that took it (a local
  // object, as every block is).
  virtual ~TThreadBlockElem();
  TThreadBlockElem(const TThreadBlockElem&) = delete;
  TThreadBlockElem& operator=(const TThreadBlockElem&) = delete;

  // The blocked element; null when the block does nothing (no element, no
  // globals, or a block nested in one of the same kind that this thread
  // already holds when the counter is full).
  TElementoGPS* Element() const { return element_; }
  bool IsWrite() const { return write_; }
  uint32_t ThreadId() const { return thread_; }
  const DString& Text() const { return text_; }

  // Sets the trace of the list entry of the element; a trace above 0 makes
  // a later re-entry by the holding thread reported. For debugging.
  void SetTrace(int n);

  // Reports a block problem on e with the counts, the caller's text, the
  // trace and the dump of the list: Warning_Vornalis(13001, ..., debug).
  // Nothing without globals.
  static void RegistraBlockError(const TElementoGPS& e, const DString& what, const DString& callerText);

  // True while some thread holds a block on e. Read under the block lock,
  // so a false answer comes after the last holder let go.
  static bool Held(const TElementoGPS& e);
  // This thread's own blocks on e, by kind. A caller that holds only read
  // blocks must not ask for a write block: two such threads would wait for
  // each other.
  static void HeldHere(const TElementoGPS& e, int& writes, int& reads) { OwnBlocks(&e, writes, reads); }
  // Waits until no other thread holds a block on e, reporting the wait as a
  // block does.
  static void WaitUntilFree(const TElementoGPS& e, const char* text);

  // How often a waiting block reports (ms); 10000 unless a test sets it.
  static void SetWaitReportMs(int ms);
  static int GetWaitReportMs();

  // The most blocks of one kind that the flags word counts.
  static constexpr int kMaxCount = 7;
  // The code of the block reports.
  static constexpr int kReportCode = 13001;

 private:
  enum class EWant { kRead, kWrite, kFree };
  enum class ETurn { kCount, kCovered, kGo };
  // This thread's blocks on e, by kind.
  static void OwnBlocks(const TElementoGPS* e, int& w, int& r);
  // Under the block lock: waits until the wanted block may be taken.
  static ETurn WaitTurn(TElementoGPS& e, EWant want, const DString& text);

  TElementoGPS* element_ = nullptr;
  bool write_;
  uint32_t thread_;
  DString text_;
  TThreadBlockElem* nextHere_ = nullptr;  // the taking thread's older block
};

constexpr int MAX_LIST_BLOCKED_ELEMS = 100;

// The blocks in force. Entries change under the block lock; every search and
// change also takes the list's own lock, so reports and traces can read it
// from anywhere.
class TListBlockedElems {
 public:
  struct TEntry {
    int trace = 0;
    TThreadBlockElem* blocker = nullptr;  // null: a free entry
  };

  TListBlockedElems() = default;
  TListBlockedElems(const TListBlockedElems&) = delete;
  TListBlockedElems& operator=(const TListBlockedElems&) = delete;

  // Records the block in the first free entry, trace 0; its index, or -1
  // when the list is full (the block is then not listed).
  int Push(TThreadBlockElem* blocker);
  void Pop(const TThreadBlockElem* blocker);
  // Index of the first entry of the element or of the blocker; -1 when absent.
  int Busca(const TElementoGPS* e) const;
  int Busca(const TThreadBlockElem* blocker) const;
  // Thread id and trace of the first entry of e; 0 when absent.
  uint32_t GetElemThreadId(const TElementoGPS* e) const;
  int GetElemTrace(const TElementoGPS* e) const;
  // False when e has no entry.
  bool SetElemTrace(const TElementoGPS* e, int n);
  // The index a new entry would take; -1 when the list is full.
  int GetNextFree() const;
  // Appends a line for every block in force, marking those of e.
  void DumpElemsBlocked(const TElementoGPS* e, DString& out) const;
  // One more than the index of the last used entry.
  int Count() const;
  void DeleteGlobals() {}

 private:
  TEntry entries_[MAX_LIST_BLOCKED_ELEMS];
  int count_ = 0;
  mutable TCriticalSectionQOR lock_;
};

// The list; null outside the span of the globals.
TListBlockedElems* GetListBlockedElems();
void ElementBlocks_CreateGlobals();
// Frees the block lock, then the list. Blocks still in force must have
// ended: their ends would find nothing to undo in the list.
void ElementBlocks_DeleteGlobals();
