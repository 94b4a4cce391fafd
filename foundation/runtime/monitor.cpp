#include "foundation/runtime/monitor.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/text/vectors.h"

namespace {

// monitorLock: guards monitor texts, the text stack, the nesting links and
// Porcentaje. Recursive, so a child's operations may run inside a parent's.
// Created on first use so that monitors built during static initialisation
// work; two first uses at once agree on one lock.
std::atomic<TCriticalSectionQOR*> g_monitorLock{nullptr};

TCriticalSectionQOR& MonitorLock() {
  TCriticalSectionQOR* cs = g_monitorLock.load(std::memory_order_acquire);
  if (cs) return *cs;
  auto* fresh = new TCriticalSectionQOR;
  if (g_monitorLock.compare_exchange_strong(cs, fresh, std::memory_order_acq_rel)) return *fresh;
  delete fresh;
  return *cs;
}

class Guard {
 public:
  Guard() : cs_(MonitorLock()) { cs_.Entra(); }
  ~Guard() { cs_.Sale(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  TCriticalSectionQOR& cs_;
};

void SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

// ---- DStringMPcs ----

DStringMPcs& DStringMPcs::operator=(const char* t) {
  Guard g;
  DString::operator=(t);
  return *this;
}

DStringMPcs& DStringMPcs::operator=(const DString& t) {
  Guard g;
  DString::operator=(t);
  return *this;
}

DStringMPcs& DStringMPcs::operator<<(const char* t) {
  Guard g;
  DString::operator<<(t);
  return *this;
}

DStringMPcs& DStringMPcs::operator<<(int v) {
  Guard g;
  DString::operator<<(v);
  return *this;
}

DStringMPcs& DStringMPcs::Vacia() {
  Guard g;
  DString::Vacia();
  return *this;
}

char DStringMPcs::operator[](int i) const {
  Guard g;
  return CDString::operator[](i);
}

DString DStringMPcs::Copia() const {
  Guard g;
  return DString(static_cast<const CDString&>(*this));
}

// ---- TMonitorProc ----

TMonitorProc::TMonitorProc() { Reset(); }

TMonitorProc::~TMonitorProc() {
  DeleteStr();
  if (parent) {
    Guard g;
    parent->Incre(stepsInParent, true);
    if (parent->child == this) parent->child = nullptr;
    // Hands on a stop, but never clears one: a cancel of the parent that
    // raced with this end must not be lost.
    if (stop) parent->stop = true;
  }
}

void TMonitorProc::Reset() {
  Guard g;
  total = 10;
  position = -1;
  stop = false;
  finished = false;
  parent = nullptr;
  child = nullptr;
  text.DString::Vacia();
}

void TMonitorProc::Start(long long steps) {
  total = steps;
  position = 0;
  stop = false;
  startTime.SetSegs1970(NowUtcSecs());
}

bool TMonitorProc::Incre(long long n, bool keep_total) {
  position += n;
  if (!keep_total) {
    int64_t p = position;
    if (total < p) total = p;
  }
  return !HayStop();
}

bool TMonitorProc::iSetnpasos(long long done) {
  position = done;
  return !HayStop();
}

void TMonitorProc::SetNpasos(long long done) {
  position = done;
  Actu();
}

bool TMonitorProc::HayStop() const {
  for (const TMonitorProc* m = this; m; m = m->parent)
    if (m->stop) return true;
  return false;
}

void TMonitorProc::Cancelar() {
  // The flag first, so that a worker polling HayStop sees it at once.
  stop = true;
  Guard g;
  if (cancelFn) cancelFn(cancelArg);
  if (child) child->Cancelar();
}

float TMonitorProc::Porcentaje() const {
  Guard g;
  const int64_t tot = total;
  if (tot < 1) return 0.0f;
  float childShare = 0.0f;
  if (child) {
    float c = child->Porcentaje();
    if (c < 0) c = 0;
    childShare = static_cast<float>(child->stepsInParent) * c / 100.0f;
  }
  float share = (static_cast<float>(int64_t(position)) + childShare) / static_cast<float>(tot);
  share = std::clamp(share, 0.0f, 1.0f);
  return 100.0f * share;
}

DString TMonitorProc::Texto_Proceso(bool withChild, int mode) const {
  Guard g;
  VectorS<DString> lines(10, 10);
  DString atText;
  if (textStack) {
    for (int i = 0; i < textStack->Numero(); ++i) {
      DString t = (*textStack)[i];
      if (t.c_str()[0] == '@') {
        t = DString(t.c_str() + 1);
        atText = t;
      }
      if (!t.IsEmpty()) lines << t;
    }
  }
  lines << DString(static_cast<const CDString&>(text));
  if (withChild && child) {
    DString t = child->Texto_Proceso(true, 1);
    if (!t.IsEmpty()) lines << t;
  }
  switch (mode) {
    case 3:
      if (!atText.IsEmpty()) return atText;
      return lines.Ultimo();
    case 0:
      return lines[0];
    case 2:
      return lines.Ultimo();
    default: {
      DString all;
      for (int i = 0; i < lines.Numero(); ++i) {
        if (i) all << "\r\n";
        all << lines[i].c_str();
      }
      return all;
    }
  }
}

void TMonitorProc::Sleep(int ms, int slice, bool show) {
  if (slice < 0) slice = std::min(ms, 100);
  if (show) {
    text = "TMonitorProc::Sleep";
    Start(ms);
  }
  while (ms > 0) {
    if (HayStop() || finished) return;
    if (ms <= slice) {
      SleepMs(ms);
      return;
    }
    SleepMs(slice);
    ms -= slice;
    if (show) Incre(slice, true);
  }
}

void TMonitorProc::PushTextos() {
  Guard g;
  if (!textStack) textStack = new VectorS<DString>(10, 10);
  *textStack << DString(static_cast<const CDString&>(text));
  text.DString::Vacia();
}

bool TMonitorProc::PopTextos() {
  Guard g;
  if (!textStack) return false;
  if (textStack->Numero() > 0) {
    text.DString::operator=(textStack->Ultimo());
    textStack->Elimina_Ultimo();
  }
  if (textStack->Numero() == 0) {
    delete textStack;
    textStack = nullptr;
  }
  return true;
}

void TMonitorProc::pushStdOut(const char* line) {
  if (!stdOutEvent) return;
  // The target owns the copy and frees it.
  stdOutEvent->DoPostExecute(new DString(line), false);
}

void TMonitorProc::setStdInput(const char* line) {
  if (stdInEvent) (*stdInEvent)(line);
}

void TMonitorProc::DeleteStr() {
  Guard g;
  text.DString::Deletea();
  delete textStack;
  textStack = nullptr;
}

void TMonitorProc::DeleteGlobals() { delete g_monitorLock.exchange(nullptr, std::memory_order_acq_rel); }

// ---- TMonitorProcHijo ----

TMonitorProcHijo::TMonitorProcHijo(TMonitorProc* p, long long steps, bool own) {
  Guard g;
  parent = p;
  stepsInParent = steps;
  ownBar = own;
  if (p) {
    stop = bool(p->stop);
    p->child = this;
  }
}

void TMonitorProcHijo::Actu() {
  if (parent) parent->Actu();
}

// ---- TMonitorProcCritSect ----

TMonitorProcCritSect::TMonitorProcCritSect() : cs_(&MonitorLock()) { cs_->Entra(); }

TMonitorProcCritSect::~TMonitorProcCritSect() { cs_->Sale(); }

// ---- TPushMonitorText ----

TPushMonitorText::TPushMonitorText(TMonitorProc* m, const char* title, const char* t) : monitor(m) {
  if (!monitor) return;
  DString combined(title);
  if (!combined.IsEmpty() && t && *t) combined << " ";
  combined << t;
  if (!combined.IsEmpty()) {
    monitor->PushTextos();
    monitor->text = combined;
    pushes = 2;
  }
  monitor->PushTextos();
}

TPushMonitorText::~TPushMonitorText() {
  if (!monitor) return;
  monitor->PopTextos();
  if (pushes == 2) monitor->PopTextos();
}
