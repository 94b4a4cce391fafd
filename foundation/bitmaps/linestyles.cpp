#include "foundation/bitmaps/linestyles.h"

#include "foundation/bitmaps/dib.h"

namespace {

const char* const kNombresPen[TStandardIDCStyles::kNumEstandar] = {
    "SOLID", "DASH", "DOT", "DASHDOT", "DASHDOTDOT", "DOT LITTLE", "DOUBLE", "DOUBLE FAT", "DOUBLE ALTERNATE",
    "RAIL", "DOUBLE RAIL", "LINE WALL", nullptr, nullptr};

std::mutex g_tabla_lock;
std::atomic<TStandardIDCStyles*> g_tabla{nullptr};

}  // namespace

TStandardIDCStyles::TLineTyleSlot::~TLineTyleSlot() {
  for (int i = 1; i < 7; ++i) delete dibs[i];
}

int TStandardIDCStyles::TLineTyleSlot::HeighToIndex(int h, bool exact) {
  if (h < 1) return -1;
  int k = 0;
  while ((h >> (k + 1)) != 0) ++k;
  if (exact && h != (1 << k)) return -1;
  return k;
}

void TStandardIDCStyles::TLineTyleSlot::Anyade(const TDibIG& pattern) {
  const int k = HeighToIndex(pattern.AHeight(), true);
  if (k < 0 || k > 5) return;
  auto* copia = new TDibIG;
  copia->Asigna(pattern, false);
  delete dibs[k + 1];
  dibs[k + 1] = copia;
  TDibIG* unico = nullptr;
  int presentes = 0;
  for (int i = 1; i < 7; ++i)
    if (dibs[i]) {
      unico = dibs[i];
      ++presentes;
    }
  dibs[0] = presentes == 1 ? unico : nullptr;
}

TDibIG* TStandardIDCStyles::TLineTyleSlot::GetBitmap(int h) const {
  if (dibs[0]) return dibs[0];
  int k = HeighToIndex(h < 0 ? 8 : h, false);
  if (k > 5) k = 5;
  for (int i = k; i >= 0; --i)
    if (dibs[i + 1]) return dibs[i + 1];
  for (int i = k + 1; i <= 5; ++i)
    if (dibs[i + 1]) return dibs[i + 1];
  return nullptr;
}

int TStandardIDCStyles::TLineTyleSlot::GetMinHeight() const { return dibs[0] ? dibs[0]->AHeight() : 1; }

const char* TStandardIDCStyles::TLineTyleSlot::GetName() const {
  for (const TDibIG* d : dibs)
    if (d) return d->file_name.c_str();
  return nullptr;
}

TStandardIDCStyles::TStandardIDCStyles() : slots_(0, 16, true) {}

TStandardIDCStyles::~TStandardIDCStyles() { Deletea(); }

void TStandardIDCStyles::SetStandardPenStyle(int id, const TDibIG& pattern) {
  if (id < 1) return;
  if (!slots_.Existe(id - 1)) slots_.Anyade(new TLineTyleSlot, id - 1);
  slots_[id - 1].Anyade(pattern);
}

TDibIG* TStandardIDCStyles::GetDibLineStyleId(int id, int height) {
  if (id < 1) return nullptr;
  if (slots_.Existe(id - 1)) return slots_[id - 1].GetBitmap(height);
  if (id >= kPerfilTubo && id <= kPerfilTuboClaro) return Perfil(id - kPerfilTubo);
  return nullptr;
}

int TStandardIDCStyles::GetMinSize(int id) const {
  if (id < 1 || !slots_.Existe(id - 1)) return 1;
  const int h = slots_[id - 1].GetMinHeight();
  return h < 8 ? h : 8;
}

int TStandardIDCStyles::PenCount() const { return slots_.Numero() + kNumEstandar; }

const char* TStandardIDCStyles::PenName(int i) const {
  if (i < 0) return nullptr;
  if (i < kNumEstandar) return kNombresPen[i];
  return slots_.Existe(i - 1) ? slots_[i - 1].GetName() : nullptr;
}

void TStandardIDCStyles::Deletea() {
  {
    std::lock_guard<std::mutex> lock(perfiles_lock_);
    for (auto& p : perfiles_) delete p.exchange(nullptr);
  }
  slots_.Vacia(true);
}

// Profile k of the tubes, made on its first request: 1 × 32, 8 bits, rows
// fading from the edges towards the middle.
TDibIG* TStandardIDCStyles::Perfil(int k) {
  if (TDibIG* p = perfiles_[k].load(std::memory_order_acquire)) return p;
  std::lock_guard<std::mutex> lock(perfiles_lock_);
  if (TDibIG* p = perfiles_[k].load(std::memory_order_relaxed)) return p;
  auto* dib = new TDibIG;
  if (!dib->Crea(1, 32, 8)) {
    delete dib;
    return nullptr;
  }
  for (int i = 0; i < 16; ++i) {
    const int borde = 255 - 16 * i;
    const int arriba = k == 2 ? borde / 2 + 128 : borde;
    const int abajo = k == 0 ? borde : k == 1 ? 255 : borde / 2 + 128;
    dib->SetPixelIndex(0, i, unsigned(arriba));
    dib->SetPixelIndex(0, 31 - i, unsigned(abajo));
  }
  dib->pure_alpha = true;
  perfiles_[k].store(dib, std::memory_order_release);
  return dib;
}

TStandardIDCStyles* GetStandardIDCStyles() {
  TStandardIDCStyles* t = g_tabla.load(std::memory_order_acquire);
  if (t) return t;
  std::lock_guard<std::mutex> lock(g_tabla_lock);
  t = g_tabla.load(std::memory_order_relaxed);
  if (!t) {
    t = new TStandardIDCStyles;
    g_tabla.store(t, std::memory_order_release);
  }
  return t;
}

void DeleteStandardIDCStyles() {
  std::lock_guard<std::mutex> lock(g_tabla_lock);
  delete g_tabla.exchange(nullptr, std::memory_order_acq_rel);
}

void RetornaStringTexturas(VectorS<DString>& out) {
  static const char* const kNombres[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                         "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
  out.Vacia();
  for (const char* n : kNombres) out.Anyade(DString(n), -1);
}
