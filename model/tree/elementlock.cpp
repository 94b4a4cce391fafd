// Element blocks, the list of blocks in force and the block lock.

#include "model/tree/elementlock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/procid.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/thread_qor.h"
#include "model/tree/elementogps.h"

namespace {

// Both are set and cleared only at the program's start and end, while no
// worker runs.
TCriticalSectionQOR* gBlockLock = nullptr;
TListBlockedElems* gBlockedList = nullptr;

std::atomic<int> gWaitReportMs{10000};
constexpr int kPollMs = 10;
// Tells re-entry reports from wait reports.
constexpr const char* kReentryRef = "[re-entry] ";

// This thread's blocks, newest first. A thread counts its own blocks from
// here, so it never waits for itself, whether or not the list had room for
// them.
thread_local TThreadBlockElem* tHeld = nullptr;

}  // namespace

// ---- TThreadBlockElem ----

TThreadBlockElem::TThreadBlockElem(const TElementoGPS& e, bool write, const char* text)
    : TThreadBlockElem(&e, write, text) {}

TThreadBlockElem::TThreadBlockElem(const TElementoGPS* e, bool write, const char* text)
    : write_(write), thread_(TThreadQOR::GetCurrentThreadId()), text_(text) {
  if (!e || !gBlockedList) return;
  TElementoGPS& el = const_cast<TElementoGPS&>(*e);
  TListBlockedElems& list = *gBlockedList;
  TCriticalSectionQOREntra guard(gBlockLock);

  if (el.Blockeado() && list.GetElemThreadId(&el) == thread_ && list.GetElemTrace(&el) > 0) {
    DString what(kReentryRef);
    what += write ? "Block error W in TThreadBlockElem" : "Block error R in TThreadBlockElem";
    RegistraBlockError(el, what, text_);
  }
  if (WaitTurn(el, write ? EWant::kWrite : EWant::kRead, text_) == ETurn::kCovered) return;

  const int shift = write ? TElementoGPS::kNblwShift : TElementoGPS::kNblrShift;
  el.UpdateBits([shift](uint32_t b) { return b + (1u << shift); });
  if (el.Nblw() > 5 || el.Nblr() > 5) DebugBreak_Adv();
  element_ = &el;
  nextHere_ = tHeld;
  tHeld = this;
  list.Push(this);
}

TThreadBlockElem::~TThreadBlockElem() {
  if (!element_) return;
  // Null after the globals were freed: the count still goes back.
  TCriticalSectionQOREntra guard(gBlockLock);
  const uint32_t mask = write_ ? TElementoGPS::kNblwMask : TElementoGPS::kNblrMask;
  const uint32_t one = 1u << (write_ ? TElementoGPS::kNblwShift : TElementoGPS::kNblrShift);
  element_->UpdateBits([mask, one](uint32_t b) { return (b & mask) ? b - one : b; });
  if (gBlockedList) gBlockedList->Pop(this);
  for (TThreadBlockElem** p = &tHeld; *p; p = &(*p)->nextHere_) {
    if (*p == this) {
      *p = nextHere_;
      break;
    }
  }
  element_ = nullptr;
}

void TThreadBlockElem::OwnBlocks(const TElementoGPS* e, int& w, int& r) {
  w = r = 0;
  for (const TThreadBlockElem* b = tHeld; b; b = b->nextHere_)
    if (b->element_ == e) ++(b->write_ ? w : r);
}

TThreadBlockElem::ETurn TThreadBlockElem::WaitTurn(TElementoGPS& e, EWant want, const DString& text) {
  const char* what = want == EWant::kRead    ? "Block R error in TThreadBlockElem"
                     : want == EWant::kWrite ? "Block error W in TThreadBlockElem"
                                             : "Deletion waits for a block in TThreadBlockElem";
  const long every = std::max(1, GetWaitReportMs() / kPollMs);
  for (long round = 0;; ++round) {
    int ow, orr;
    OwnBlocks(&e, ow, orr);
    const int w = e.Nblw();
    const int r = e.Nblr();
    if (want == EWant::kFree) {
      if (w + r <= ow + orr) return ETurn::kGo;
    } else {
      const bool others = want == EWant::kWrite ? w + r > ow + orr : w > ow;
      if (!others) {
        // A full counter cannot count one more: a block nested in one of
        // the same kind is covered by it; any other waits for room.
        if ((want == EWant::kWrite ? w : r) < kMaxCount) return ETurn::kCount;
        if ((want == EWant::kWrite ? ow : orr) > 0) return ETurn::kCovered;
      }
    }
    if (round > 0 && round % every == 0) RegistraBlockError(e, what, text);
    TCriticalSectionQORSale out(gBlockLock);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

void TThreadBlockElem::SetTrace(int n) {
  if (element_ && gBlockedList) gBlockedList->SetElemTrace(element_, n);
}

void TThreadBlockElem::RegistraBlockError(const TElementoGPS& e, const DString& what, const DString& callerText) {
  TListBlockedElems* list = gBlockedList;
  if (!list) return;
  DString msg;
  msg.Dsprintf("%s nblw=%d nblr=%d typ=%d deb=%s trace=%d", what.c_str(), e.Nblw(), e.Nblr(),
               static_cast<int>(e.Tipo_Obj()), callerText.c_str(), list->GetElemTrace(&e));
  list->DumpElemsBlocked(&e, msg);
  // The report channel writes the common log first.
  Warning_Vornalis(kReportCode, msg.c_str(), eWarnDebug);
}

bool TThreadBlockElem::Held(const TElementoGPS& e) {
  TCriticalSectionQOREntra guard(gBlockLock);
  return e.Blockeado();
}

void TThreadBlockElem::WaitUntilFree(const TElementoGPS& e, const char* text) {
  if (!gBlockedList) return;
  TCriticalSectionQOREntra guard(gBlockLock);
  WaitTurn(const_cast<TElementoGPS&>(e), EWant::kFree, DString(text));
}

void TThreadBlockElem::SetWaitReportMs(int ms) { gWaitReportMs.store(ms > 0 ? ms : 10000); }
int TThreadBlockElem::GetWaitReportMs() { return gWaitReportMs.load(); }

// ---- TListBlockedElems ----

int TListBlockedElems::Push(TThreadBlockElem* blocker) {
  TCriticalSectionQOREntra guard(lock_);
  const int i = GetNextFree();
  if (i < 0) return -1;
  entries_[i] = TEntry{0, blocker};
  if (i == count_ && ++count_ == MAX_LIST_BLOCKED_ELEMS)
    RegistraComun("**** Error grave: TListBlockedElems reached MAX_LIST_BLOCKED_ELEMS");
  return i;
}

void TListBlockedElems::Pop(const TThreadBlockElem* blocker) {
  TCriticalSectionQOREntra guard(lock_);
  const int i = Busca(blocker);
  if (i < 0) return;
  entries_[i] = TEntry{};
  while (count_ > 0 && !entries_[count_ - 1].blocker) --count_;
}

int TListBlockedElems::Busca(const TElementoGPS* e) const {
  if (!e) return -1;
  TCriticalSectionQOREntra guard(lock_);
  for (int i = 0; i < count_; ++i)
    if (entries_[i].blocker && entries_[i].blocker->Element() == e) return i;
  return -1;
}

int TListBlockedElems::Busca(const TThreadBlockElem* blocker) const {
  TCriticalSectionQOREntra guard(lock_);
  for (int i = 0; i < count_; ++i)
    if (entries_[i].blocker == blocker) return i;
  return -1;
}

uint32_t TListBlockedElems::GetElemThreadId(const TElementoGPS* e) const {
  TCriticalSectionQOREntra guard(lock_);
  const int i = Busca(e);
  return i < 0 ? 0 : entries_[i].blocker->ThreadId();
}

int TListBlockedElems::GetElemTrace(const TElementoGPS* e) const {
  TCriticalSectionQOREntra guard(lock_);
  const int i = Busca(e);
  return i < 0 ? 0 : entries_[i].trace;
}

bool TListBlockedElems::SetElemTrace(const TElementoGPS* e, int n) {
  TCriticalSectionQOREntra guard(lock_);
  const int i = Busca(e);
  if (i < 0) return false;
  entries_[i].trace = n;
  return true;
}

int TListBlockedElems::GetNextFree() const {
  TCriticalSectionQOREntra guard(lock_);
  for (int i = 0; i < count_; ++i)
    if (!entries_[i].blocker) return i;
  return count_ < MAX_LIST_BLOCKED_ELEMS ? count_ : -1;
}

void TListBlockedElems::DumpElemsBlocked(const TElementoGPS* e, DString& out) const {
  TCriticalSectionQOREntra guard(lock_);
  DString line;
  for (int i = 0; i < count_; ++i) {
    const TThreadBlockElem* b = entries_[i].blocker;
    if (!b) {
      line.Dsprintf("TListBlockedElems: entry %d has no blocker", i);
      RegistraComun(line.c_str());
      continue;
    }
    line.Dsprintf("  ****** BLOCKED ELEM [%d] ****** %s block<%s> nom<%s> thread<%d> trace<%d>", count_,
                  b->Element() == e ? "[THIS IS THE ELEM]" : "", b->Text().c_str(), b->Element()->nom.c_str(),
                  static_cast<int>(b->ThreadId()), entries_[i].trace);
    out += "\r\n";
    out += line;
  }
}

int TListBlockedElems::Count() const {
  TCriticalSectionQOREntra guard(lock_);
  return count_;
}

// ---- Globals ----

TListBlockedElems* GetListBlockedElems() { return gBlockedList; }

void ElementBlocks_CreateGlobals() {
  if (!gBlockLock) gBlockLock = new TCriticalSectionQOR;
  if (!gBlockedList) gBlockedList = new TListBlockedElems;
}

void ElementBlocks_DeleteGlobals() {
  TCriticalSectionQOR* lock = gBlockLock;
  gBlockLock = nullptr;
  delete lock;
  TListBlockedElems* list = gBlockedList;
  gBlockedList = nullptr;
  delete list;
}
