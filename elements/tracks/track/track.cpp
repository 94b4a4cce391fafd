#include "elements/tracks/track/track.h"

#include <algorithm>

#include "elements/tracks/rkbaliza.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/temps.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoFecha = 1;
constexpr TEnumCampo kCampoHora = 2;
// Rewinding to an attachment starts this long before it, so that the
// moment itself is seen coming.
constexpr double kAntesDeAdjunto = 10.0;

}  // namespace

TTrack::TTrack(TElementoGPS* parent) : TTrackRutaBase(togTrack, parent) {}

// The points go while the track is whole: their destruction notices climb
// through it.
TTrack::~TTrack() {
  points.Vacia();
  delete start_waypoint;
  delete end_waypoint;
}

void TTrack::Anyade_Punto(TPuntVol* p) {
  p->SetPadre(this);
  points.Anyade(p, -1);
}

void TTrack::ReallocaDatosExtra() {
  const int antes = extra_fields.sizeof_DatosExtraBin();
  extra_fields.CalculaParams_ExtraDataBin(false);
  if (extra_fields.sizeof_DatosExtraBin() == antes) return;
  for (int i = 0; i < NumPuntos(); ++i) Punto(i).ReAllocDatosExtraBin(antes);
}

void TTrack::Vacia() {
  points.Vacia();
  termicas.Vacia();
  TTrackRutaBase::Vacia();
}

bool TTrack::Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p) {
  if (i < 0 || i >= points.Numero()) return false;
  TPuntVol& punto = Punto(i);
  if (f == kCampoFecha || f == kCampoHora) {
    if (!punto.TempsValid()) return false;
    const TTempsUTC t(punto.tiempo);
    v.number = punto.tiempo.Segs1970();
    if (f == kCampoFecha)
      t.A_str_dd_mm_aaaa(v.text);
    else
      t.A_str_Hora(v.text, true, true, true, false, true);
    return true;
  }
  return punto.Retorna_Val_Campo_Global2(f, v, p);
}

// Laps rebuilt by recalculation will answer first once they exist; the
// headers are what marks a lap's start meanwhile.
int TTrack::Punto_Inicio_Tramo(int i) const {
  int k = std::min(i, NumPuntos() - 1);
  while (k > 0 && Punto(k).datos_tramo == nullptr) --k;
  return k;
}

TTempsUTC TTrack::Hora__Salida() const {
  if (NumPuntos() > 0 && Punto(0).tiempo.Es_Valido()) return TTempsUTC(Punto(0).tiempo);
  return TTempsUTC();
}

TTempsUTC TTrack::Hora__Llegada() const {
  if (NumPuntos() == 0) return TTempsUTC();
  return TTempsUTC(Punto(NumPuntos() - 1).tiempo);
}

double TTrack::Posicion_TiempoFd(const TTemps64_UTC& t, bool fueraPermitido) const {
  const int ultimo = NumPuntos() - 1;
  if (ultimo < 1) return -1.0;
  if (!fueraPermitido && (t < Punto(0).tiempo || t > Punto(ultimo).tiempo)) return -1.0;
  for (int i = 0; i <= ultimo; ++i) {
    const TTemps64_UTC& ti = Punto(i).tiempo;
    if (!(ti >= t)) continue;
    if (i == 0) return 0.0;
    if (ti == t) return i;
    const double dt = (ti - Punto(i - 1).tiempo).segs;
    const double d = (t - Punto(i - 1).tiempo).segs;
    return dt > 0.001 && d < dt ? (i - 1) + d / dt : i - 1;
  }
  return ultimo + 0.5;
}

int TTrack::Posicion_TiempoI(const TTemps64_UTC& t, bool fueraPermitido) const {
  const double p = Posicion_TiempoFd(t, fueraPermitido);
  return p < 0.0 ? -1 : int(p);
}

bool TTrack::Rew_Previus(TTemps64_UTC& t) {
  const int pos = Posicion_TiempoI(t, false);
  for (int i = pos - 1; i >= 0; --i) {
    if (!TieneAdjuntos(i)) continue;
    t = Punto(i).tiempo + TDifTemps(-kAntesDeAdjunto);
    return true;
  }
  return false;
}

bool TTrack::FF_Next(TTemps64_UTC& t) {
  const int pos = Posicion_TiempoI(t, false);
  if (pos < 0) return false;
  for (int i = pos + 1; i < NumPuntos(); ++i) {
    if (!TieneAdjuntos(i)) continue;
    t = Punto(i).tiempo;
    return true;
  }
  return false;
}

bool TTrack::Vuelo_con_Alturas() const {
  for (int i = 0; i < NumPuntos(); ++i) {
    const TPuntVol& p = Punto(i);
    if (p.altura_gps > TPuntVol::kAlturaMinima || p.coord.GetAltura() > TPuntVol::kAlturaMinima) return true;
  }
  return false;
}

bool TTrack::Vuelo_con_TrackSuelo() const {
  for (int i = 0; i < NumPuntos(); ++i)
    if (Punto(i).altura_suelo != TPuntVol::kSueloSinPedir) return true;
  return false;
}

void TTrack::Asigna_Fecha_Velocidad(const TTemps64_UTC& inicio, double velocidad) {
  if (!(velocidad > 0)) return;
  double t = inicio.Segs1970();
  for (int i = 0; i < NumPuntos(); ++i) {
    if (i > 0) {
      const double d = Distancia(Punto(i - 1).coord, Punto(i).coord, DISTANCIA_POR_DEFECTO);
      if (d > 0) t += d / velocidad;
    }
    Punto(i).SetTime(TTemps64_UTC(t));
  }
}

double TTrack::Velocidad_Punto(int i, bool, int ventana) const {
  const int n = NumPuntos();
  if (i < 0 || i >= n) return 0.0;
  const TPuntVol& p = Punto(i);
  if (p.vel_suelo > 0.0f) return p.vel_suelo;
  if (ventana < 1) ventana = 1;
  const int a = std::max(0, i - ventana);
  const int b = std::min(n - 1, i + ventana);
  if (a == b) return 0.0;
  const double dt = Punto(b).tiempo.Segs1970() - Punto(a).tiempo.Segs1970();
  if (!(dt > 0.0)) return 0.0;
  const double d = Distancia(Punto(a).coord, Punto(b).coord, DISTANCIA_POR_DEFECTO);
  return d > 0.0 ? d / dt : 0.0;
}

int TTrack::Localiza_Punto(int desde, const TPuntoCoord& pos, float distancia, int, float* dist) const {
  for (int i = std::max(0, desde); i < NumPuntos(); ++i) {
    const double d = Distancia(Punto(i).coord, pos, DISTANCIA_POR_DEFECTO);
    if (d >= 0.0 && d <= distancia) {
      if (dist) *dist = float(d);
      return i;
    }
  }
  return -1;
}

void TTrack::Asigna_Vuelo(const TTrack& origen, int primero, int ultimo, bool cabecera) {
  if (&origen == this) return;
  Vacia();
  if (cabecera) {
    nom = origen.nom;
    // The table first, so that the copied points keep their extra values.
    for (int i = 0; i < origen.extra_fields.Numero(); ++i) {
      const TCampoPuntVol& c = origen.extra_fields[i];
      extra_fields.Anyade(c.campo, c.col_fin - c.col_ini + 1);
    }
    ReallocaDatosExtra();
  }
  primero = std::max(primero, 0);
  ultimo = std::min(ultimo, origen.NumPuntos() - 1);
  for (int i = primero; i <= ultimo; ++i) {
    auto* p = new TPuntVol(this);
    *p = origen.Punto(i);
    Anyade_Punto(p);
  }
}

bool TTrack::Incre_Extremos(TRectCoord& r) {
  bool alguno = false;
  for (int i = 0, n = NumPuntos(); i < n; ++i) {
    const TPuntoCoord& c = Punto(i).coord;
    if (c.EsNULL()) continue;
    r.Incrementa(c, 0, true);
    alguno = true;
  }
  return alguno;
}

TRkBaliza* TTrack::RetoraBalizaPunto(int i) {
  if (i < 0 || i >= NumPuntos()) return nullptr;
  return Punto(i).GetBaliza();
}
