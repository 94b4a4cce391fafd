// Deferred deletion of elements.

#include "model/tree/garbage.h"

#include "foundation/runtime/tickcount.h"
#include "model/tree/elementlock.h"
#include "model/tree/elementogps.h"

namespace {

void DestroyPending(TElementoGPS* e) {
  e->SetPadre(nullptr);
  e->SetBorradoPendiente(false);
  delete e;
}

}  // namespace

TGarbage_TElementoGPS::~TGarbage_TElementoGPS() { Vacia(); }

void TGarbage_TElementoGPS::Push(TElementoGPS& e) {
  // A second push would destroy the element twice.
  if (e.BorradoPendiente()) return;
  e.PreDelete();
  // The tick clock of doubles never wraps, so an old record always compares
  // as old.
  Anyade(new TElemToDelete{&e, GetTickCountAdvD()}, -1);
  e.SetBorradoPendiente(true);
}

void TGarbage_TElementoGPS::TimerBeat() {
  if (Numero() == 0) return;
  const double limit = GetTickCountAdvD() - kDelayMs;
  // Records are in the order of their pushes: the first young one ends the
  // walk. A held one stays for a later beat.
  for (int i = 0; i < Numero() && (*this)[i].time < limit;) {
    TElementoGPS* e = (*this)[i].element;
    if (TThreadBlockElem::Held(*e)) {
      ++i;
      continue;
    }
    // Off the list first: the destructor may push more.
    Elimina(i);
    DestroyPending(e);
  }
}

void TGarbage_TElementoGPS::Vacia() {
  for (int i = 0; i < Numero(); ++i) {
    TElementoGPS* e = (*this)[i].element;
    (*this)[i].element = nullptr;
    if (!e) continue;
    TThreadBlockElem::WaitUntilFree(*e, "TGarbage_TElementoGPS::Vacia");
    DestroyPending(e);
  }
  VectorP<TElemToDelete>::Vacia(true);
}
