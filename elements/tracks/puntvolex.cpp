#include "elements/tracks/puntvolex.h"

#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

TPuntVolEx::TPuntVolEx(const TPuntVol& src) : TPuntVol(src) {
  static constexpr TEnumCampo kCampos[6] = {350, 392, 393, 152, 3924, 3928};
  float* destino[6] = {&hdop, &vdop, &pdop, &ehpe, &evpe, &ehve};
  auto& fuente = const_cast<TPuntVol&>(src);
  for (int i = 0; i < 6; ++i) {
    TValCampo v;
    v.number = -1.0;
    TParamsRetValCampo p;
    fuente.Retorna_Val_Campo_Global2(kCampos[i], v, p);
    *destino[i] = float(v.number);
  }
}

TPuntVolEx::TPuntVolEx(const TPuntVolEx& other) : TPuntVol(other) { CopiaPrecision(other); }

TPuntVolEx::~TPuntVolEx() = default;

TPuntVolEx& TPuntVolEx::operator=(const TPuntVolEx& other) {
  if (this == &other) return *this;
  TPuntVol::operator=(other);
  CopiaPrecision(other);
  return *this;
}

void TPuntVolEx::CopiaPrecision(const TPuntVolEx& other) {
  hdop = other.hdop;
  vdop = other.vdop;
  pdop = other.pdop;
  ehpe = other.ehpe;
  evpe = other.evpe;
  ehve = other.ehve;
}

TPuntVolAVG::TPuntVolAVG() { Init(); }

void TPuntVolAVG::Init() {
  shift = 0;
  step = kLleno;
  fill = 0;
  alturas_perdidas = 0;
  ultima_altura = kSinAltura;
  puntos = 0;
}

void TPuntVolAVG::SetFirst(const TPuntVol& p) {
  TPuntVol::operator=(p);
  coord.Set_xy_i(TPointIG{0, 0});
  coord.SetAltura(0.0f);
  altura_gps = altura_baro = kSinAltura;
  suma_tiempo = 0;
}

void TPuntVolAVG::Increase(int s) {
  if (s < shift || s > kShiftMax) return;
  const int64_t factor = int64_t(1) << (s - shift);
  suma_tiempo *= factor;
  const int a = int(Altura());
  if (a > -1000) SetAltura(float(int64_t(a) * factor));
  shift = s;
  step = kLleno >> s;
}

TPuntVolAVG& TPuntVolAVG::operator<<(const TPuntVol& p) {
  if (isFull()) return *this;
  const bool vacio = isEmpty();
  if (vacio) SetFirst(p);
  ++puntos;
  TPointIG suma, xy;
  coord.Get_xy_i(suma);
  p.coord.Get_xy_i(xy);
  suma.x += xy.x >> shift;
  suma.y += xy.y >> shift;
  coord.Set_xy_i(suma);
  suma_tiempo = int64_t(double(suma_tiempo) + p.tiempo.Segs1970());
  if (p.RumboByte() != 0) SetRumboByte(p.RumboByte());
  const float a = p.Altura();
  if (a > -1000.0f || vacio) {
    if (Altura() < -1000.0f) SetAltura(0.0f);
    SetAltura(Altura() + a);
    ultima_altura = a;
  }
  if (a < -1000.0f) ++alturas_perdidas;
  fill += step;
  if (isFull()) {
    SetTime(TTemps64_UTC(double(suma_tiempo >> shift)));
    if (alturas_perdidas > 0 && ultima_altura > -1000.0f) {
      const float base = Altura() > -1000.0f ? Altura() : 0.0f;
      SetAltura(base + float(alturas_perdidas) * ultima_altura);
    }
    SetAltura(float(int(Altura()) >> shift));
  }
  return *this;
}
