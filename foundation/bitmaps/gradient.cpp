#include "foundation/bitmaps/gradient.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

// Truncation toward zero, saturated to the int range; NaN gives 0. Stop
// values come from files and from data ranges, so they may lie far outside.
int TruncInt(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return int(x);
}

constexpr int kVersionGradiente = 2;
constexpr int kBytesParada = 4 + 1 + 8 + 8;  // colour, fixed, fixed value, working value

// Little-endian fields from an open stream; false on a short read.
struct Lector {
  TFicheroQOR& f;
  bool U8(uint8_t& v) { return f.LeeBytes(&v, 1); }
  bool U16(uint16_t& v) {
    uint8_t b[2];
    if (!f.LeeBytes(b, 2)) return false;
    v = platform::LoadLE16(b);
    return true;
  }
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (!f.LeeBytes(b, 4)) return false;
    v = platform::LoadLE32(b);
    return true;
  }
  bool F64(double& d) {
    uint8_t b[8];
    if (!f.LeeBytes(b, 8)) return false;
    d = std::bit_cast<double>(platform::LoadLE64(b));
    return true;
  }
};

}  // namespace

TColorVariableParamsMC::TColorVariableParamsMC() { SetDegradadoNormal(); }

TColorVariableParamsMC::~TColorVariableParamsMC() = default;

TColorVariableParamsMC& TColorVariableParamsMC::operator=(const TColorVariableParamsMC& other) {
  if (&other == this) return *this;
  // Copied out under the other's lock first: holding both at once could
  // deadlock two threads assigning in opposite directions.
  std::vector<TColorDeg> copia;
  {
    TCriticalSectionQOREntra lock(other.cs_);
    for (int i = 0; i < other.colores.Numero(); ++i) copia.push_back(other.colores[i]);
  }
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  for (const TColorDeg& d : copia) colores.AnyadeDes(new TColorDeg(d), -1);
  return *this;
}

void TColorVariableParamsMC::SetDefault() {}

bool TColorVariableParamsMC::Guarda(TStringErr&) { return false; }

void TColorVariableParamsMC::Vacia() {
  colores.Vacia_Delete();
  VaciaFast();
}

void TColorVariableParamsMC::AnyadeSinLock(const TColorDeg& d) {
  // After every stop of the same value, so a later stop lies above a break.
  int k = colores.Numero();
  while (k > 0 && d.getValor() < colores[k - 1].getValor()) --k;
  colores.AnyadeDes(new TColorDeg(d), k == colores.Numero() ? -1 : k);
  VaciaFast();
}

void TColorVariableParamsMC::AnyadeColor(TColorIG c, bool fixed, double value) {
  TCriticalSectionQOREntra lock(cs_);
  AnyadeSinLock(TColorDeg(c, fixed, value));
}

void TColorVariableParamsMC::ReordenaEstable() {
  // Stable, so stops that meet keep the order of their break.
  const int n = colores.Numero();
  std::vector<TColorDeg*> p;
  p.reserve(size_t(n));
  for (int i = 0; i < n; ++i) p.push_back(&colores[i]);
  std::stable_sort(p.begin(), p.end(),
                   [](const TColorDeg* a, const TColorDeg* b) { return a->getValor() < b->getValor(); });
  colores.Vacia_sinDelete();
  for (TColorDeg* d : p) colores.AnyadeDes(d, -1);
}

void TColorVariableParamsMC::SetExtremos(double a, double b) {
  TCriticalSectionQOREntra lock(cs_);
  minimo = std::min(a, b);
  maximo = std::max(a, b);
  const int n = colores.Numero();
  if (n < 2) return;
  if (!colores[0].fijo) colores[0].valor = minimo;
  if (!colores[n - 1].fijo) colores[n - 1].valor = maximo;
  int ancla = -1;
  double valorAncla = 0;
  for (int i = 1; i <= n - 2; ++i) {
    if (colores[i].fijo) continue;
    if (ancla < i + 1) {
      for (int j = i + 1; j <= n - 1; ++j) {
        if (colores[j].fijo) {
          ancla = j;
          valorAncla = colores[j].valor;
          break;
        }
        if (j == n - 1) {
          ancla = j;
          valorAncla = maximo;
        }
      }
    }
    const double previo = colores[i - 1].valor;
    colores[i].valor = previo + (valorAncla - previo) / double(ancla - i + 1);
  }
  ReordenaEstable();
  VaciaFast();
}

void TColorVariableParamsMC::RecalculaExtremos() {
  TCriticalSectionQOREntra lock(cs_);
  for (int i = 0; i < colores.Numero(); ++i) {
    const double v = colores[i].getValor();
    if (v < minimo) minimo = v;
    if (v > maximo) maximo = v;
  }
}

TColorIG TColorVariableParamsMC::ColorParam(double v, const TColorIG&, int* index) {
  TCriticalSectionQOREntra lock(cs_);
  const int n = colores.Numero();
  for (int i = 0; i + 1 < n; ++i) {
    const TColorDeg& p = colores[i];
    const TColorDeg& q = colores[i + 1];
    const double a = p.getValor(), b = q.getValor();
    if (!(a <= v && v < b)) continue;
    if (index) *index = i;
    if (std::fabs(b - a) < 0.00001) return p.color;
    // In halves: stops from a file may lie so far apart that their
    // difference overflows to infinity.
    const int g = std::clamp(TruncInt((v * 0.5 - a * 0.5) / (b * 0.5 - a * 0.5) * 256.0), 0, 256);
    auto mezcla = [g](int c0, int c1) { return ((256 - g) * c0 + g * c1) >> 8; };
    return TColorIG(mezcla(p.color.Red(), q.color.Red()), mezcla(p.color.Green(), q.color.Green()),
                    mezcla(p.color.Blue(), q.color.Blue()));
  }
  if (index) *index = 0;
  if (n < 2) return TColoresIG::Black;
  if (v < colores[0].getValor()) return colores[0].color;
  if (index) *index = n - 1;
  return colores[n - 1].color;
}

bool TColorVariableParamsMC::ColorBreak(int i0, int i1, TColorIG& below, TColorIG& above, double& value) const {
  const int n = colores.Numero();
  // Indices outside the list (a stale index after a change) are clipped, so
  // the neighbours read below always exist.
  const int lo = std::max(std::min(i0, i1), 0);
  const int hi = std::min(std::max(i0, i1), n - 1);
  for (int k = lo + 1; k < hi; ++k) {
    const TColorDeg& d = colores[k];
    if (!d.fijo) continue;
    value = d.valor_fijo;
    below = above = d.color;
    if (colores[k - 1].fijo) below = colores[k - 1].color;
    if (colores[k + 1].fijo) above = colores[k + 1].color;
    return true;
  }
  return false;
}

void TColorVariableParamsMC::InitFast() {
  if (fastOk_) return;
  const int n = colores.Numero();
  fastShift_ = 16;
  fastColores_.assign(size_t(n) * 4, 0);
  fastValores_.assign(size_t(n), 0);
  fastInvAncho_.assign(n > 1 ? size_t(n - 1) : 0, 0);
  for (int i = 0; i < n; ++i) {
    const TColorDeg& d = colores[i];
    fastColores_[size_t(i) * 4] = d.color.Red();
    fastColores_[size_t(i) * 4 + 1] = d.color.Green();
    fastColores_[size_t(i) * 4 + 2] = d.color.Blue();
    fastValores_[size_t(i)] = TruncInt(d.getValor());
    if (i + 1 < n) {
      const double ancho = colores[i + 1].getValor() - d.getValor();
      fastInvAncho_[size_t(i)] = ancho < 0.01 ? 0 : TruncInt(65536.0 / ancho);
    }
  }
  fastOk_ = true;
}

void TColorVariableParamsMC::VaciaFast() {
  fastOk_ = false;
  fastColores_.clear();
  fastInvAncho_.clear();
  fastValores_.clear();
}

TColorIG TColorVariableParamsMC::ColorParamFi(int v, const TColorIG&) const {
  const int n = fastOk_ ? int(fastValores_.size()) : 0;
  const int* c = fastColores_.data();
  for (int i = 0; i + 1 < n; ++i) {
    const int64_t d = fastValores_[size_t(i)], e = fastValores_[size_t(i) + 1];
    if (!(d <= v && v < e)) continue;
    if (e - d < 1) return TColorIG(c[i * 4], c[i * 4 + 1], c[i * 4 + 2]);
    const uint64_t k = uint64_t(fastInvAncho_[size_t(i)]);
    const uint64_t w1 = (uint64_t(v - d) * k) << 8;
    const uint64_t w0 = (uint64_t(e - v) * k) << 8;
    // In 64 bits and limited to 255: when truncating the stop values widens
    // an interval, the weights pass 1 << 24 and 32-bit sums would wrap to a
    // dark colour.
    auto canal = [&](int ch) {
      const uint64_t s = (uint64_t(c[i * 4 + ch]) * w0 + uint64_t(c[(i + 1) * 4 + ch]) * w1) >> (fastShift_ + 8);
      return int(std::min<uint64_t>(s, 255));
    };
    return TColorIG(canal(0), canal(1), canal(2));
  }
  if (n < 2) return TColoresIG::Black;
  if (v < fastValores_[0]) return TColorIG(c[0], c[1], c[2]);
  return TColorIG(c[(n - 1) * 4], c[(n - 1) * 4 + 1], c[(n - 1) * 4 + 2]);
}

int TColorVariableParamsMC::ColorParam256(double v, int flat) const {
  if (!(v >= minimo)) return 0;
  if (v > maximo) return 255;
  const double ancho = maximo - minimo;
  if (ancho < 0.001) return flat;
  const int level = TruncInt(256.0 * (v - minimo) / ancho);
  return std::min(level, 255);
}

TColorIG TColorVariableParamsMC::ColorParam256inv(int level) const {
  TCriticalSectionQOREntra lock(cs_);
  const int n = colores.Numero();
  if (n == 0) return TColoresIG::Black;
  level = std::clamp(level, 0, 255);
  // Level 0 is the first stop and level 255 the last.
  const double pos = double(level) * double(n - 1) / 255.0;
  const int i = std::min(int(pos), n - 1);
  if (i >= n - 1) {
    const TColorIG c = colores[n - 1].color;
    return TColorIG(c.Red(), c.Green(), c.Blue());
  }
  const double f = pos - double(i);
  const TColorIG a = colores[i].color, b = colores[i + 1].color;
  auto mezcla = [f](int c0, int c1) { return int(double(c0) * (1.0 - f) + double(c1) * f); };
  return TColorIG(mezcla(a.Red(), b.Red()), mezcla(a.Green(), b.Green()), mezcla(a.Blue(), b.Blue()));
}

int TColorVariableParamsMC::ParamAPixY(const TRectIG& r, double v, int mode) const {
  const double ancho = maximo - minimo;
  if (std::fabs(ancho) < 1e-7) return 0;
  const double m = mode == 2 ? 10 : 33;
  const double h = double(r.Height());
  return TruncInt(h - ((v - minimo) * (h - 2 * m) / ancho + m) + double(r.top));
}

// ---- Presets ----

void TColorVariableParamsMC::SetDegradadoNormal() { SetDegradadoNormalInv(); }

void TColorVariableParamsMC::SetDegradadoNormalInv() {
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  AnyadeSinLock(TColorDeg(TColoresIG::LtBlue, false, 1));
  AnyadeSinLock(TColorDeg(TColoresIG::LtCyan, false, 2));
  AnyadeSinLock(TColorDeg(TColoresIG::LtGreen, false, 3));
  AnyadeSinLock(TColorDeg(TColoresIG::Yellow, false, 4));
  AnyadeSinLock(TColorDeg(TColorIG(255, 150, 0), false, 5));
  AnyadeSinLock(TColorDeg(TColoresIG::LtRed, false, 6));
}

void TColorVariableParamsMC::SetDegradadoMarMontanya(bool seaAndMountain) {
  if (!seaAndMountain) {
    SetDegradadoNormal();
    return;
  }
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  // Depths below and altitudes above sea level, in metres.
  AnyadeSinLock(TColorDeg(TColoresIG::Black, true, -10000));
  AnyadeSinLock(TColorDeg(TColoresIG::DarkBlue, true, -5000));
  AnyadeSinLock(TColorDeg(TColoresIG::LtBlue, true, -10));
  AnyadeSinLock(TColorDeg(TColoresIG::LtBlue, true, 1));
  AnyadeSinLock(TColorDeg(TColoresIG::LtGreen, true, 1.001));
  AnyadeSinLock(TColorDeg(TColoresIG::Yellow, true, 1000));
  AnyadeSinLock(TColorDeg(TColoresIG::Brown, true, 2000));
  AnyadeSinLock(TColorDeg(TColoresIG::White, true, 3000));
  AnyadeSinLock(TColorDeg(TColoresIG::LtCyan, true, 4000));
}

void TColorVariableParamsMC::SetDegradadoEnteros() {
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  const TColorIG categorias[] = {TColoresIG::LtRed,    TColoresIG::Yellow,    TColoresIG::LtGreen, TColoresIG::LtCyan,
                                 TColoresIG::LtBlue,   TColoresIG::Brown,     TColoresIG::DarkGreen,
                                 TColoresIG::DarkBlue, TColoresIG::DarkRed,   TColoresIG::Magenta};
  int valor = -1;
  for (const TColorIG& c : categorias) AnyadeSinLock(TColorDeg(c, false, valor++));
  for (; valor <= 19; ++valor) {
    TColorIG c;
    c.SetRandom();
    AnyadeSinLock(TColorDeg(c, true, valor));
  }
}

void TColorVariableParamsMC::SetDegradadoVario() {
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  AnyadeSinLock(TColorDeg(TColoresIG::LtBlue, false, -1));
  AnyadeSinLock(TColorDeg(TColoresIG::LtCyan, true, 0));
  AnyadeSinLock(TColorDeg(TColoresIG::Yellow, true, 0));
  AnyadeSinLock(TColorDeg(TColoresIG::LtRed, false, 2));
}

void TColorVariableParamsMC::SetDegradadoDifSpeedToFly() {
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  AnyadeSinLock(TColorDeg(TColoresIG::LtRed, false, -1));
  AnyadeSinLock(TColorDeg(TColoresIG::Yellow, true, 0));
  AnyadeSinLock(TColorDeg(TColoresIG::Yellow, true, 0));
  AnyadeSinLock(TColorDeg(TColoresIG::LtGreen, false, 1));
}

void TColorVariableParamsMC::SetDegradadoGrises() {
  TCriticalSectionQOREntra lock(cs_);
  Vacia();
  AnyadeSinLock(TColorDeg(TColoresIG::White, false, 0));
  AnyadeSinLock(TColorDeg(TColoresIG::Black, false, 1));
}

// ---- Gradient file ----
//
// int32 version (2), float64 minimum, float64 maximum, then from version 2
// the name (uint16 length, bytes, a zero byte), int32 count and per stop
// uint32 colour, uint8 fixed, float64 fixed value, float64 working value.

bool TColorVariableParamsMC::GuardaBin(const TStringNomFitx& file, TStringErr& err) {
  TCriticalSectionQOREntra lock(cs_);
  if (!file.IsEmpty()) nombre_fichero = file;
  std::vector<uint8_t> bytes;
  platform::ByteWriter b(bytes);
  b.U32(uint32_t(kVersionGradiente)).F64(minimo).F64(maximo);
  size_t len = std::strlen(nombre.c_str());
  if (len > 32767) len = 32767;
  b.U16(uint16_t(len)).Bytes(nombre.c_str(), len).U8(0);
  const int n = colores.Numero();
  b.U32(uint32_t(n));
  for (int i = 0; i < n; ++i) {
    const TColorDeg& d = colores[i];
    b.U32(d.color.valor).U8(d.fijo ? 1 : 0).F64(d.valor_fijo).F64(d.valor);
  }
  TFicheroQOR f;
  if (!f.Abre(nombre_fichero, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &err)) return false;
  const bool escrito = bytes.size() <= size_t(INT32_MAX) && f.GuardaBytes(bytes.data(), int32_t(bytes.size()));
  if (!escrito) {
    f.CierraEx(false, nullptr);
    err << "Error writing " << nombre_fichero.c_str();
    return false;
  }
  return f.CierraEx(true, &err);
}

bool TColorVariableParamsMC::LeeBin(const TStringNomFitx& file, TStringErr& err) {
  TCriticalSectionQOREntra lock(cs_);
  nombre_fichero = file;
  TFicheroQOR f;
  if (!f.Abre(nombre_fichero, FQ_READ | FQ_BINARY, &err)) return false;
  Vacia();
  Lector in{f};
  auto truncado = [&]() {
    err << "Truncated gradient file " << nombre_fichero.c_str();
    return false;
  };
  auto corrupto = [&](const char* what) {
    err << "Corrupt gradient file (" << what << ") " << nombre_fichero.c_str();
    return false;
  };
  uint32_t u = 0;
  if (!in.U32(u)) return truncado();
  const int32_t version = int32_t(u);
  if (version > kVersionGradiente) {
    err << "Version error in " << nombre_fichero.c_str();
    return false;
  }
  double minFile = 0, maxFile = 0;
  if (!in.F64(minFile) || !in.F64(maxFile)) return truncado();
  if (!std::isfinite(minFile) || !std::isfinite(maxFile)) return corrupto("range");
  DString nombreFile;
  if (version == 2) {
    uint16_t len = 0;
    if (!in.U16(len)) return truncado();
    if (len > 32767) return corrupto("name length");
    std::string texto(size_t(len) + 1, '\0');
    if (!f.LeeBytes(texto.data(), int32_t(len) + 1)) return truncado();
    texto.resize(len);
    // A zero byte inside the name ends it, as it did when it was written.
    nombreFile = texto.c_str();
  }
  if (!in.U32(u)) return truncado();
  const int32_t count = int32_t(u);
  if (count < 0) return corrupto("stop count");
  // Checked against the bytes left before anything is allocated.
  const int64_t resto = f.FileSize64() - f.PosActual64();
  if (int64_t(count) * kBytesParada > resto) return truncado();
  std::vector<TColorDeg> leidas;
  leidas.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    TColorDeg d;
    uint8_t fijo = 0;
    if (!in.U32(d.color.valor) || !in.U8(fijo) || !in.F64(d.valor_fijo) || !in.F64(d.valor)) return truncado();
    // A NaN would leave the stops without an order.
    if (!std::isfinite(d.valor_fijo) || !std::isfinite(d.valor)) return corrupto("stop value");
    d.fijo = fijo != 0;
    leidas.push_back(d);
  }
  std::stable_sort(leidas.begin(), leidas.end(),
                   [](const TColorDeg& a, const TColorDeg& b) { return a.getValor() < b.getValor(); });
  for (const TColorDeg& d : leidas) colores.AnyadeDes(new TColorDeg(d), -1);
  minimo = minFile;
  maximo = maxFile;
  nombre = nombreFile;
  return true;
}
