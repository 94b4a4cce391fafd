// The link registry and the table of linked pairs.

#include "model/tree/links.h"

#include <atomic>

namespace {

std::atomic<TLinkPtrsElementosGPS*> gRegistry{nullptr};

TTablaLinksElemGPS* gTabla = nullptr;
bool gTablaGone = false;

}  // namespace

// ---- TLinkPtrsElementosGPS ----

int64_t TLinkPtrsElementosGPS::NewLink(TElementoGPS* e) {
  if (!e) return 0;
  TCriticalSectionQOREntra guard(lock_);
  Purgue();
  // Only a flagged element can have a live entry: the flag goes with the
  // entry's element pointer.
  if (e->LinkRegistrado()) {
    const int i = BuscaE(e);
    if (i >= 0) return entries_[i].id;
  }
  // The newest identifier sorts last.
  auto* link = new TElemLink{e, nextId_++};
  entries_.AnyadeDes(link, -1);
  e->SetLinkRegistrado(true);
  return link->id;
}

TElementoGPS* TLinkPtrsElementosGPS::GetElem(intptr_t id) const {
  if (id == 0) return nullptr;
  TCriticalSectionQOREntra guard(lock_);
  const int i = Busca(id);
  return i < 0 ? nullptr : entries_[i].element;
}

int64_t TLinkPtrsElementosGPS::GetIdElem(const TElementoGPS* e) const {
  if (!e || !e->LinkRegistrado()) return 0;
  TCriticalSectionQOREntra guard(lock_);
  const int i = BuscaE(e);
  return i < 0 ? 0 : entries_[i].id;
}

void TLinkPtrsElementosGPS::Deleting(const TElementoGPS* e) {
  if (!e) return;
  TCriticalSectionQOREntra guard(lock_);
  const int i = BuscaE(e);
  if (i < 0) return;
  entries_[i].element = nullptr;
  ++pending_;
}

int TLinkPtrsElementosGPS::Numero() const {
  TCriticalSectionQOREntra guard(lock_);
  return entries_.Numero();
}

int TLinkPtrsElementosGPS::Busca(int64_t id) const {
  const TElemLink key{nullptr, id};
  return entries_.Busca_Numero_Dico(key);
}

int TLinkPtrsElementosGPS::BuscaE(const TElementoGPS* e) const {
  const int n = entries_.Numero();
  for (int i = 0; i < n; ++i)
    if (entries_[i].element == e) return i;
  return -1;
}

void TLinkPtrsElementosGPS::Purgue() {
  if (pending_ == 0) return;
  const int n = entries_.Numero();
  for (int i = 0; i < n; ++i)
    if (!entries_[i].element) entries_.Elimina_sinDesp(i);
  entries_.Compacta(true);
  pending_ = 0;
}

TLinkPtrsElementosGPS* TLinkPtrsElementosGPS::Get() { return gRegistry.load(std::memory_order_acquire); }

void TLinkPtrsElementosGPS::CreateGlobal() {
  if (!Get()) gRegistry.store(new TLinkPtrsElementosGPS, std::memory_order_release);
}

void TLinkPtrsElementosGPS::DeleteGlobal() { delete gRegistry.exchange(nullptr); }

// ---- TTablaLinksElemGPS ----

TTablaLinksElemGPS::~TTablaLinksElemGPS() {
  if (gTabla == this) gTabla = nullptr;
  gTablaGone = true;
}

int TTablaLinksElemGPS::Find(const TElementoGPS* e) const {
  const int n = pairs_.Numero();
  for (int i = 0; i < n; ++i)
    if (pairs_[i].a == e || pairs_[i].b == e) return i;
  return -1;
}

void TTablaLinksElemGPS::Linka(TElementoGPS* a, TElementoGPS* b) {
  if (!a || !b) return;
  TTablaLinksElemGPS* t = getI();
  if (!t) return;
  const int n = t->pairs_.Numero();
  for (int i = 0; i < n; ++i) {
    const TPair& p = t->pairs_[i];
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return;
  }
  t->pairs_.Anyade(TPair{a, b}, -1);
}

TElementoGPS* TTablaLinksElemGPS::GetOtro(const TElementoGPS* e) {
  if (!e || !gTabla) return nullptr;
  const int i = gTabla->Find(e);
  if (i < 0) return nullptr;
  const TPair& p = gTabla->pairs_[i];
  return p.a == e ? p.b : p.a;
}

void TTablaLinksElemGPS::Deleted(TElementoGPS* e) {
  if (!e) return;
  for (int i = gTabla ? gTabla->pairs_.Numero() - 1 : -1; i >= 0; --i) {
    // The partner's answer may change the table (or end it): check again.
    if (!gTabla || i >= gTabla->pairs_.Numero()) continue;
    const TPair p = gTabla->pairs_[i];
    if (p.a != e && p.b != e) continue;
    gTabla->pairs_.Elimina(i);
    TElementoGPS* other = p.a == e ? p.b : p.a;
    if (other != e) other->DesvinculaLink(e);
  }
}

void TTablaLinksElemGPS::Clear() {
  if (gTabla) gTabla->pairs_.Vacia();
}

TTablaLinksElemGPS* TTablaLinksElemGPS::getI() {
  if (gTablaGone) return nullptr;
  if (!gTabla) gTabla = new TTablaLinksElemGPS;
  return gTabla;
}

void TTablaLinksElemGPS::Rearm() { gTablaGone = false; }
