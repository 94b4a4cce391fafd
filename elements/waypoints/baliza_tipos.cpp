#include "elements/waypoints/baliza_tipos.h"

#include <cmath>
#include <cstring>

#include "elements/waypoints/baliza_ajustes.h"

// ---- short_float10 ----

void short_float10::Set(float x) {
  if (std::isnan(x)) {
    valor = 0;
    return;
  }
  const bool neg = x < 0;
  float a = std::fabs(x);
  if (a < 1e-7f) {
    valor = 0;
    return;
  }
  int e = 0;
  // Bounded by the stored exponent range, so an infinite value cannot loop:
  // what lies beyond it saturates.
  while (a > 2047.0f && e > -7) {
    a = a / 10.0f;
    e--;
  }
  while (a < 204.0f && e < 7) {
    a = a * 10.0f;
    e++;
  }
  int m = a > 2047.0f ? 2047 : int(a);
  if (neg) m = -m;
  valor = uint16_t((uint32_t(e) << 12) | (uint32_t(m) & 0xFFFu));
}

int short_float10::Mantisa() const {
  int m = valor & 0xFFF;
  return m >= 0x800 ? m - 0x1000 : m;
}

int short_float10::Exponente() const {
  int e = (valor >> 12) & 0xF;
  return e >= 8 ? e - 16 : e;
}

float short_float10::AsFloat() const {
  if (valor == 0) return 0.0f;
  if (valor == kMenosUno) return -1.0f;
  float f = float(Mantisa());
  const int e = Exponente();
  for (int i = 0; i < e; i++) f = f / 10.0f;
  for (int i = 0; i < -e; i++) f = f * 10.0f;
  return f;
}

int short_float10::AsInt() const {
  if (valor == 0) return 0;
  if (valor == kMenosUno) return -1;
  int v = Mantisa();
  const int e = Exponente();
  for (int i = 0; i < e; i++) v = v / 10;
  for (int i = 0; i < -e; i++) v = v * 10;
  return v;
}

// ---- TMultipleStrStorage ----

namespace {
int CuentaTextos(const DString& b) {
  const char* p = b.p();
  if (!p) return 0;
  const int n = static_cast<signed char>(p[0]);
  return n < 0 ? 0 : (n > TMultipleStrStorage::kMax ? TMultipleStrStorage::kMax : n);
}
}  // namespace

int TMultipleStrStorage::Longitud(const DString& buffer) {
  const char* p = buffer.p();
  const int n = CuentaTextos(buffer);
  if (!p || n == 0) return 0;
  // Bounded by the buffer's capacity: a damaged count never reads past it.
  const int cap = buffer.clentot();
  int pos = 1;
  for (int i = 0; i < n && pos < cap; i++) {
    const void* z = std::memchr(p + pos, 0, size_t(cap - pos));
    if (!z) return cap;
    pos = int(static_cast<const char*>(z) - p) + 1;
  }
  return pos;
}

const char* TMultipleStrStorage::GetSubString(const DString& buffer, int i) {
  const char* p = buffer.p();
  const int n = CuentaTextos(buffer);
  if (!p || i < 0 || i >= n) return nullptr;
  const int cap = buffer.clentot();
  int pos = 1;
  for (int k = 0; k < i; k++) {
    if (pos >= cap) return nullptr;
    const void* z = std::memchr(p + pos, 0, size_t(cap - pos));
    if (!z) return nullptr;
    pos = int(static_cast<const char*>(z) - p) + 1;
  }
  return pos < cap ? p + pos : nullptr;
}

void TMultipleStrStorage::SetAllSubStrings(DString& buffer, const char* const texts[kMax]) {
  int n = 0;
  int total = 1;
  for (int i = 0; i < kMax; i++)
    if (texts[i] && texts[i][0]) n = i + 1;
  if (n == 0) {
    buffer.Deletea();
    return;
  }
  for (int i = 0; i < n; i++) total += int(std::strlen(texts[i] ? texts[i] : "")) + 1;
  DString nuevo;
  char* d = nuevo.pchar(total);
  d[0] = char(n);
  int pos = 1;
  for (int i = 0; i < n; i++) {
    const char* t = texts[i] ? texts[i] : "";
    const size_t l = std::strlen(t);
    std::memcpy(d + pos, t, l + 1);
    pos += int(l) + 1;
  }
  // The texts may point into the old buffer: it is replaced only now.
  buffer.Swap(nuevo);
}

void TMultipleStrStorage::SetSubString(DString& buffer, int i, const char* text) {
  if (i < 0 || i >= kMax) return;
  DString copias[kMax];
  const char* t[kMax];
  for (int k = 0; k < kMax; k++) {
    const char* s = GetSubString(buffer, k);
    copias[k] = s ? s : "";
    t[k] = copias[k].c_str();
  }
  copias[i] = text ? text : "";
  t[i] = copias[i].c_str();
  SetAllSubStrings(buffer, t);
}

void TMultipleStrStorage::Asigna(DString& destination, const DString& source) {
  if (&destination == &source) return;
  const int l = Longitud(source);
  if (l == 0) {
    destination.Deletea();
    return;
  }
  destination.memcpy(source.p(), l);
}

// ---- TModoPresentacion ----

TModoPresentacion TModoPresentacion::Default() {
  TModoPresentacion m;
  m.SetDireccion(255);
  const int pm = balizas_ajustes::Ajustes().presentationMode;
  if (pm >= 0)
    m.valor = (m.valor & ~0xFFu) | uint32_t(pm & 0xFF);
  else
    m.valor |= kNombre | kDescripcion | kIcono | kCirculo;
  m.SetPosicionTexto(0);
  m.SetModoFondo(3);
  return m;
}

bool TModoPresentacion::Diferente() const {
  const uint32_t on = kNombre | kDescripcion | kIcono | kCirculo;
  return !((valor & on) == on && !Bit(kAltura) && !Bit(kURL) && ModoFondo() == 0);
}
