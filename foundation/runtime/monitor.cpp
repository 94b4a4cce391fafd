#include "foundation/runtime/monitor.h"

#include <mutex>

namespace {

// Guards monitor texts, the nesting links and Porcentaje. Recursive, so a
// child's operations may run inside a parent's. Created on first use so that
// monitors built during static initialisation work.
std::recursive_mutex* g_lock = nullptr;
std::mutex g_lockCreation;

std::recursive_mutex& Lock() {
  std::lock_guard<std::mutex> g(g_lockCreation);
  if (!g_lock) g_lock = new std::recursive_mutex;
  return *g_lock;
}

using Guard = std::lock_guard<std::recursive_mutex>;

}  // namespace

// ---- DStringMPcs ----

DStringMPcs& DStringMPcs::operator=(const char* t) {
  Guard g(Lock());
  DString::operator=(t);
  return *this;
}

DStringMPcs& DStringMPcs::operator=(const DString& t) {
  Guard g(Lock());
  DString::operator=(t);
  return *this;
}

DStringMPcs& DStringMPcs::operator<<(const char* t) {
  Guard g(Lock());
  DString::operator<<(t);
  return *this;
}

DStringMPcs& DStringMPcs::operator<<(int v) {
  Guard g(Lock());
  DString::operator<<(v);
  return *this;
}

DStringMPcs& DStringMPcs::Vacia() {
  Guard g(Lock());
  DString::Vacia();
  return *this;
}

char DStringMPcs::operator[](int i) const {
  Guard g(Lock());
  return CDString::operator[](i);
}

DString DStringMPcs::Copia() const {
  Guard g(Lock());
  return DString(static_cast<const CDString&>(*this));
}

// ---- TMonitorProc ----

TMonitorProc::TMonitorProc() { Reset(); }

TMonitorProc::~TMonitorProc() {
  Guard g(Lock());
  text.DString::Deletea();
  if (parent) {
    parent->Incre(stepsInParent, true);
    if (parent->child == this) parent->child = nullptr;
    parent->stop = stop;
  }
}

void TMonitorProc::Reset() {
  Guard g(Lock());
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
}

bool TMonitorProc::Incre(long long n, bool keep_total) {
  position += n;
  if (!keep_total && total < position) total = position;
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
  Guard g(Lock());
  if (cancelFn) cancelFn(cancelArg);
  if (child) child->Cancelar();
}

float TMonitorProc::Porcentaje() const {
  Guard g(Lock());
  if (total < 1) return 0.0f;
  float childShare = 0.0f;
  if (child) {
    float c = child->Porcentaje();
    if (c < 0) c = 0;
    childShare = static_cast<float>(child->stepsInParent) * c / 100.0f;
  }
  float share = (static_cast<float>(position) + childShare) / static_cast<float>(total);
  if (share < 0) share = 0;
  if (share > 1) share = 1;
  return 100.0f * share;
}

void TMonitorProc::DeleteGlobals() {
  std::lock_guard<std::mutex> g(g_lockCreation);
  delete g_lock;
  g_lock = nullptr;
}

// ---- TMonitorProcHijo ----

TMonitorProcHijo::TMonitorProcHijo(TMonitorProc* p, long long steps, bool own) {
  Guard g(Lock());
  parent = p;
  stepsInParent = steps;
  ownBar = own;
  if (p) {
    stop = p->stop;
    p->child = this;
  }
}

void TMonitorProcHijo::Actu() {
  if (parent) parent->Actu();
}
