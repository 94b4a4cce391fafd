#include "elements/tracks/track/track.h"

#include <algorithm>

#include "elements/tracks/rkbaliza.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/temps.h"
#include "model/tree/elementlock.h"
#include "model/tree/links.h"
#include "model/tree/valcampo.h"
#include "elements/tracks/polar.h"
#include "elements/tracks/ruta.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizasbase.h"
#include "foundation/bitmaps/colourtext.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "tools/logbook/firma/firmaigc.h"

namespace {

constexpr TEnumCampo kPrimeraCategoria = 401;
constexpr TEnumCampo kCampoActividad = 403;
constexpr TEnumCampo kUltimaCategoria = 407;
// Rewinding to an attachment starts this long before it, so that the
// moment itself is seen coming.
constexpr double kAntesDeAdjunto = 10.0;

}  // namespace

TTrack::TTrack(TElementoGPS* parent) : TTrackRutaBase(togTrack, parent) {
  // The roadbook waypoints in the waypoint list belong to their points.
  SetShouldDeleteTo(false);
  SetBit(kSinFichero | kExpandido, false);
  Set_Color_Aleatorio();
  if (Config) thickness = int(Config->Espesor__Track_Rivezorud);
  Init_Cache_Aberracion();
  for (TEnumCampo f = kPrimeraCategoria; f <= kUltimaCategoria; ++f) {
    TCategoriaTrack c(f, char(255), false);
    c.Set_Default_Value();
    summary.categorias.Anyade(c, -1);
  }
  laps.SetPadre(this);
}

// The points go while the track is whole: their destruction notices climb
// through it.
TTrack::~TTrack() {
  delete polar;
  polar = nullptr;
  delete declared_task;
  declared_task = nullptr;
  if (on_destroy) on_destroy(on_destroy_data);
  delete signature_data;
  signature_data = nullptr;
  points.Vacia();
  laps.SetPadre(nullptr);
  TBalizasBase::Vacia();
  delete start_waypoint;
  start_waypoint = nullptr;
  delete end_waypoint;
  end_waypoint = nullptr;
  TTablaLinksElemGPS::Deleted(this);
}

void TTrack::PreDelete() {
  TTablaLinksElemGPS::Deleted(this);
  TTrackRutaBase::PreDelete();
}

float TTrack::UmbralAcumulacion() { return Config ? float(Config->Minumum_Altitude_Acumulation) : 5.0f; }

void TTrack::Set_Color_Aleatorio() { colour = Siguiente_Color_Predeterminado_NoW(); }

void TTrack::SetValoresDefecto() {
  if (!Config) return;
  TConfig& c = *Config;
  c.Defecto_Nombre_Despegue.GetValorStr(takeoff_name);
  c.Defecto_Nombre_Piloto.GetValorStr(pilot_name);
  c.Defecto_Glider_Type.GetValorStr(glider_type);
  c.Default_glider_id.GetValorStr(glider_id);
  c.Default_competition_class.GetValorStr(competition_class);
  c.Default_competition_id.GetValorStr(competition_id);
  mass = double(int(c.Peso_Piloto)) + double(int(c.Peso_Equipamiento));
  age = int(c.Edad_Piloto);
  sex = bool(c.Sexo_Piloto) ? 1 : 0;
  vo2max = double(float(c.VO2max_Piloto));
  c.ProfileDescription.GetValorStr(profile_description);
  TValCampo v;
  v.number = int(c.ProfileActivity);
  // An activity the settings hold out of range is not worth a message.
  TStringErr err(eReported);
  Modifica_Campo_Global2(kCampoActividad, v, err);
}

TCategoriaTrack* TTrack::Categoria(TEnumCampo f) {
  for (int i = 0; i < summary.categorias.Numero(); ++i) {
    TCategoriaTrack& c = summary.categorias[summary.categorias.Base() + i];
    if (c.campo == f) return &c;
  }
  return nullptr;
}

bool TTrack::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (f < kPrimeraCategoria || f > kUltimaCategoria) return TTrackRutaBase::Modifica_Campo_Global2(f, v, err);
  TCategoriaTrack* c = Categoria(f);
  if (!c) return false;
  // Compared before the conversion: NaN or a huge number has no int.
  const double n = v.number;
  if (!(n >= TCategoriaTrack::Get_Min_Value(f) && n <= TCategoriaTrack::Get_Max_Value(f))) {
    err = "Value out of range";
    return false;
  }
  *c = int(n);
  TeModifique(nullptr);
  return true;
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
  TThreadBlockElem block(*this, true, "TTrack::Vacia");
  points.Vacia();
  termicas.Vacia();
  TTrackRutaBase::Vacia();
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

TRkBaliza* TTrack::RetoraBalizaPunto(int i) {
  if (i < 0 || i >= NumPuntos()) return nullptr;
  return Punto(i).GetBaliza();
}
