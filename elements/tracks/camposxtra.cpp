#include "elements/tracks/camposxtra.h"

#include <cmath>

namespace {

// Width, offset (NaN keeps the entry's), scale, range and no-value of each
// packable field.
struct TParamsBin {
  int width;
  double offset;
  double scale;
  int minimo;
  int maximo;
  int sin_valor;
};

constexpr double kKeep = NAN;

bool ParamsDe(TEnumCampo f, TParamsBin& p) {
  switch (f) {
    case 27: p = {16, kKeep, 1.0, 0, 1010, -1}; return true;
    case 57: case 91: case 92: p = {16, -200.0, 0.5, -199, 10000, -9999}; return true;
    case 59: p = {16, -10.0, 0.01, -10, 10, -999}; return true;
    case 74: p = {8, 243.15, 0.5, 244, 370, -1}; return true;  // temperature, kelvin
    case 94: p = {16, 100000.0, 1.0, 99500, 110000, -1}; return true;
    case 152: case 342: case 350: case 392: case 393: case 3924: case 3928:
      p = {16, kKeep, 0.01, 0, 255, -1};
      return true;
    case 376: p = {8, 30.0, 1.0, 0, 285, -1}; return true;  // heart rate
    case 377: case 575: p = {8, kKeep, 1.0, 0, 256, -1}; return true;
    case 378: p = {8, kKeep, 0.25, 0, 63, -1}; return true;
    case 571: case 572: case 573: case 574: case 583: p = {8, kKeep, 1.0, 0, 255, -1}; return true;
    default: return false;
  }
}

// An inline block has 8 bytes; a code past them cannot be reached.
bool Alcanzable(const TCampoPuntVol& c, bool heap) { return heap || c.bit_offset / 8 + c.bit_width / 8 <= 8; }

}  // namespace

void TCampoPuntVol::AplicaParamsBin() {
  minimo = 0;
  maximo = 255;
  scale = 1.0;
  sin_valor = -1;
  TParamsBin p;
  if (!ParamsDe(campo, p)) return;
  bit_width = p.width;
  if (!std::isnan(p.offset)) offset = p.offset;
  scale = p.scale;
  minimo = p.minimo;
  maximo = p.maximo;
  sin_valor = p.sin_valor;
}

bool TCampoPuntVol::ExtractDatosExtraBin(const uint8_t* block, double& value, bool heap) const {
  if (!Alcanzable(*this, heap)) {
    value = -1.0;
    return false;
  }
  const uint8_t* b = block + bit_offset / 8;
  uint32_t code = 0;
  uint32_t vacio = 0;
  for (int i = 0; i < bit_width / 8; ++i) {
    code |= uint32_t(b[i]) << (8 * i);
    vacio |= 0xFFu << (8 * i);
  }
  if (bit_width == 0 || code == vacio) {
    value = sin_valor;
    return false;
  }
  value = offset + code * scale;
  return true;
}

bool TCampoPuntVol::ModificaDatosExtraBin(uint8_t* block, double value, bool heap) const {
  if (!Alcanzable(*this, heap)) return false;
  const int n = bit_width / 8;
  const uint32_t vacio = n >= 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1;
  uint32_t code = vacio;
  if (ValorValido(value)) {
    // The slack keeps a value read from a code on that code: without it
    // 289.65 K gives 92.99999 and every copy of a point lost half a kelvin.
    const double q = std::trunc((value - offset) / scale + 1e-6);
    // A code at or past the all-ones one would read back as no value.
    if (q >= 0 && q < vacio) code = uint32_t(q);
  }
  uint8_t* b = block + bit_offset / 8;
  for (int i = 0; i < n; ++i) b[i] = uint8_t(code >> (8 * i));
  return code != vacio;
}

void TCamposPuntVol::Anyade(TEnumCampo f, int width) {
  if (Busca(f) >= 0) return;
  if (width < 0) width = f == 14 ? 8 : 3;
  TCampoPuntVol c;
  c.campo = f;
  c.col_ini = Numero() == 0 ? 36 : (*this)[Numero() - 1].col_fin + 1;
  c.col_fin = c.col_ini + width - 1;
  campos.Anyade(c, -1);
}

int TCamposPuntVol::Busca(TEnumCampo f) const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].campo == f) return i;
  return -1;
}

const TCampoPuntVol* TCamposPuntVol::GetDatosExtraBinInfo(TEnumCampo f) const {
  const int i = Busca(f);
  return i < 0 ? nullptr : &(*this)[i];
}

TCampoPuntVol* TCamposPuntVol::GetDatosExtraBinInfo(TEnumCampo f) {
  const int i = Busca(f);
  return i < 0 ? nullptr : &(*this)[i];
}

void TCamposPuntVol::CalculaParams_ExtraDataBin(bool all) {
  if (all) total_bits = 0;
  for (int i = 0; i < Numero(); ++i) {
    TCampoPuntVol& c = (*this)[i];
    if (!all && c.bit_width != 0) continue;
    c.bit_width = 0;
    c.AplicaParamsBin();
    if (c.bit_width == 0) continue;
    c.bit_offset = total_bits;
    total_bits += c.bit_width;
  }
}
