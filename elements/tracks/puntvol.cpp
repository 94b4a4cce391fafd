#include "elements/tracks/puntvol.h"

#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoAltura = 6;
constexpr TEnumCampo kCampoPosicion = 24;

// Bits 0 to 7, the satellites and the heading unknown.
constexpr uint32_t kFlagsIniciales = 0xFFu | (0x3Fu << TPuntVol::kSatelitesShift) | (0xFFu << TPuntVol::kRumboShift);

}  // namespace

TPuntVol::TPuntVol(TElementoGPS* parent) : TElementoGPS(togPuntVol, parent), flags(kFlagsIniciales) {
  coord.SetAltura(kSinAltura);
}

TPuntVol& TPuntVol::operator=(const TPuntVol& other) {
  if (this == &other) return *this;
  coord = other.coord;
  flags = other.flags;
  tiempo = other.tiempo;
  altura_gps = other.altura_gps;
  altura_baro = other.altura_baro;
  return *this;
}

void TPuntVol::SetAlturaGPS(float a) {
  altura_gps = a;
  coord.SetAltura(a);
}

float TPuntVol::Altura() const {
  const float s = coord.GetAltura();
  const bool g = altura_gps > kAlturaMinima;
  const bool b = altura_baro > kAlturaMinima;
  if (s >= kAlturaMinima && !g && !b) return s;
  if (g && !b) return altura_gps;
  if (b && !g) return altura_baro;
  const int modo = Config ? int(Config->Altitude_Mode_Baro_GPS_2) : 2;
  if (modo == 0) return altura_baro;
  if (modo == 1) return altura_gps;
  const bool syla = Config && Config->ProgrammType == 0;
  return syla ? altura_baro : altura_gps;
}

void TPuntVol::Set_Pos(const TPuntoCoord& p) {
  coord = p;
  if (p.GetAltura() > -9998.0f) {
    altura_gps = p.GetAltura();
    altura_baro = p.GetAltura();
  }
}

void TPuntVol::SetTime(const TTemps64_UTC& t) {
  tiempo = t;
  flags |= kTiempoValido;
}

TPuntoCoord* TPuntVol::CoordPtr(int) { return &coord; }

bool TPuntVol::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  switch (f) {
    case kCampoAltura: {
      const float a = Altura();
      if (a < -1000.0f) return false;
      v.number = a;
      Prepara_String_Campo(f, v, p);
      return true;
    }
    case kCampoPosicion:
      v.SetPtr(&coord);
      coord.Coord_a_String(v.text, false, -1);
      return true;
    default:
      return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
  }
}
