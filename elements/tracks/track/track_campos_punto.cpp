// The data fields of one point of a track, and the range of a field over
// the points.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "foundation/maths/units.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementlock.h"
#include "model/tree/valcampo.h"

namespace track_campos_punto {

constexpr int kUltimoPunto = -15999;
constexpr TEnumCampo kCampoAltura = 6;
constexpr TEnumCampo kCampoCadencia = 377;

void TextoHora(double segs1970, DString& out) {
  long long s = (long long)std::floor(segs1970);
  s = ((s % 86400) + 86400) % 86400;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  out = buf;
}

void TextoFecha(double segs1970, DString& out) {
  TTemps t;
  t.SetSegs1970(segs1970);
  t.A_str_dd_mm_aaaa(out);
}

// The step from UTC to the track's local time, as the track tells it.
double OffsetLocal(TTrack& t) {
  TValCampo v;
  TParamsRetValCampo p;
  if (!t.Retorna_Val_Campo_Global2(103, v, p)) return 0.0;
  return std::isfinite(v.number) ? v.number : 0.0;
}

// The course into point i: the stored heading, else that of the step from
// the previous point; -1 when neither tells.
double Rumbo(const TTrack& t, int i) {
  const int g = t.Punto(i).RumboGrados();
  if (g >= 0) return g * M_PI / 180.0;
  if (i == 0) return -1.0;
  const float r = Demora_Coords(t.Punto(i - 1).coord, t.Punto(i).coord, false);
  return r < 0.0f ? -1.0 : double(r);
}

// The wind of the nearest point at or before i, at most 40 back, that
// has one; -1 without.
const TPuntVol* PuntoConViento(const TTrack& t, int i) {
  for (int k = i; k >= 0 && k >= i - 40; --k)
    if (t.Punto(k).vel_viento >= 0.0f) return &t.Punto(k);
  return nullptr;
}

bool SinFecha(const TTrack& t) {
  for (int i = 0; i < t.NumPuntos(); ++i)
    if (t.Punto(i).TempsValid()) return false;
  return true;
}

}  // namespace track_campos_punto

namespace tcpunto = track_campos_punto;

bool TTrack::Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p) {
  v.text.Vacia();
  v.number = 0.0;
  const int n = NumPuntos();
  if (n == 0) return false;
  if (i == tcpunto::kUltimoPunto) i = n - 1;
  i = std::clamp(i, 0, n - 1);
  TPuntVol& punto = Punto(i);
  switch (f) {
    case 0:
      return true;
    case 1: case 34: {
      if (tcpunto::SinFecha(*this) && !punto.TempsValid()) {
        v.text = Texto_Idioma("Menu", 1269, "");
        v.valid = false;
        return true;
      }
      v.number = punto.tiempo.Segs1970() + (f == 34 ? tcpunto::OffsetLocal(*this) : 0.0);
      tcpunto::TextoFecha(v.number, v.text);
      if (!punto.TempsValid()) v.valid = false;
      break;
    }
    case 2: case 35:
      v.number = punto.tiempo.Segs1970() + (f == 35 ? tcpunto::OffsetLocal(*this) : 0.0);
      tcpunto::TextoHora(v.number, v.text);
      v.valid = punto.TempsValid();
      break;
    case 3: v.number = Velocidad_Punto(i, false, 1); break;
    case 8: case 9: {
      const TPuntVol* w = tcpunto::PuntoConViento(*this, i);
      if (!w)
        v.number = -1.0;
      else
        v.number = f == 8 ? double(w->vel_viento) : w->dir_viento * M_PI / 180.0;
      break;
    }
    case 10: v.number = Vario(i, 1); break;
    case 31: {
      const double w = Vario(i, 1);
      v.number = std::fabs(w) < 0.01 ? 0.0 : -Velocidad_Punto(i, false, 1) / w;
      break;
    }
    // The polar is not evaluated yet, so there is no speed to fly.
    case 32: v.number = 0.0; break;
    case 33: {
      const double diferencia = 0.0 - Velocidad_Punto(i, false, 1);
      v.number = diferencia;
      Prepara_String_Campo(f, v, p);
      if (diferencia > 1.0)
        v.text << " " << Texto_Idioma("Vuelos", 268, "");
      else if (diferencia < 1.0)
        v.text << " " << Texto_Idioma("Vuelos", 269, "");
      return true;
    }
    case 343: {
      int balizas = 0;
      for (int k = 0; k <= i; ++k)
        if (Punto(k).GetBaliza()) ++balizas;
      v.number = balizas;
      v.text << balizas;
      return true;
    }
    case 11: case 2725: {
      if (!Config || int(Config->Colorear_2) == 0) return false;
      break;
    }
    case 15: v.number = i; v.text << i; break;
    case 16: v.number = tcpunto::Rumbo(*this, i); break;
    case 27: v.number = Potencia_Punto(i); break;
    case 30: v.number = i == 0 ? 0.0 : double(punto.distancia) - Punto(i - 1).distancia; break;
    case 60: v.number = Calcula_Pendiente_Punto(i); break;
    case 217: {
      const int k = Punto_Inicio_Tramo(i);
      if (k >= 0 && Punto(k).datos_tramo) v.text = Punto(k).datos_tramo->nombre;
      break;
    }
    case 1301: {
      int k = i - 1;
      while (k > 0 && Punto(k).GetContenedor(-1) == nullptr) --k;
      v.number = i == 0 ? 0.0 : double(punto.distancia) - Punto(std::max(k, 0)).distancia;
      break;
    }
    default: {
      ++p.anidado;
      p.index = i;
      if (punto.Retorna_Val_Campo_Global2(f, v, p)) return true;
      --p.anidado;
      static const TEnumCampo velcad = BuscaCampoRegistrado("TrkPnt:velcad");
      if (velcad != 0 && f == velcad) {
        double cadencia = 0.0;
        const double kmh = Velocidad_Punto(i, false, 1) * 3.6;
        punto.Get_Campo_Global2_xtra(tcpunto::kCampoCadencia, cadencia);
        v.number = kmh > 1.0 && cadencia > 1.0 ? kmh / cadencia : 0.0;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", v.number);
        v.text = buf;
        return true;
      }
      return Retorna_Val_Campo_Global2(f, v, p);
    }
  }
  Prepara_String_Campo(f, v, p);
  return true;
}

bool TTrack::Retorna_Extremos_Campo(TEnumCampo f, double& min, double& max, bool raw, int from, int to) {
  if (f == tcpunto::kCampoAltura && from < 0 && to < 0) {
    min = min_altitude;
    max = max_altitude;
    if (!raw) {
      min = Unidades.Convierte_a_Usuario(min, TEnumTipoMagnitudes(2));
      max = Unidades.Convierte_a_Usuario(max, TEnumTipoMagnitudes(2));
    }
    return true;
  }
  min = max = -1.0;
  TThreadBlockElem block(*this, false, "TTrack::Retorna_Extremos_Campo");
  const int n = NumPuntos();
  from = std::max(from, 0);
  if (to < 0 || to > n - 1) to = n - 1;
  bool alguno = false;
  // The points answer in the internal units whatever raw asks.
  TParamsRetValCampo p(true, false, false, false);
  p.noText = true;
  for (int i = from; i <= to; ++i) {
    TValCampo v;
    if (!Retorna_Val_Campo_Punto(f, i, v, p) || !v.valid || !std::isfinite(v.number)) continue;
    if (!alguno) {
      min = max = v.number;
      alguno = true;
    } else {
      min = std::min(min, v.number);
      max = std::max(max, v.number);
    }
  }
  return alguno;
}
