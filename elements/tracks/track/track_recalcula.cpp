// The recalculation: distances, extremes, field totals, climb, statistics
// and the altitude smoothing.

#include <algorithm>
#include <cmath>
#include <exception>

#include "devices/movingmap/filtros/filtroexponencial.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/report.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementlock.h"
#include "model/tree/filtercampos.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kRecCampoAltura = 6;
constexpr TEnumCampo kRecCampoRumbo = 16;
constexpr int kRecCodigoExcepcion = 4001;
// A step this long between two linked points is a bad fix, not a journey.
constexpr double kRecPasoImposible = 1000000.0;
constexpr float kRecVarioGuardadoMin = -100.0f;
constexpr int kRecRumboDesconocido = 255;
// Points that carry field 377 get a run-time field of their own.
constexpr TEnumCampo kRecCampoVelCad = 377;
constexpr int kRecMagnitudEscalar = 21;

bool RecEsSyla() { return Config && Config->ProgrammType == 0; }

bool RecStop(TMonitorProc* m) { return m && !m->Incre(1, true); }

void RecStart(TMonitorProc* m, long long n) {
  if (m) m->Start(n);
}

// The value of an extra field or of the altitude as a number; false when
// the point has none.
bool RecValorCampo(TPuntVol& p, TEnumCampo f, double& v) {
  if (p.Get_Campo_Global2_xtra(f, v)) return true;
  TValCampo val;
  TParamsRetValCampo params;
  if (!p.Retorna_Val_Campo_Global2(f, val, params)) return false;
  v = val.number;
  return true;
}

// The altitude goes wherever Altura() may read it from, so that the point
// answers the written value whatever source the settings prefer.
void RecEscribeCampo(TPuntVol& p, TEnumCampo f, float v) {
  if (f != kRecCampoAltura) {
    p.Modifica_Campo_Global2_xtra(f, v);
    return;
  }
  p.SetAltura(v);
  if (p.altura_gps > TPuntVol::kAlturaMinima) p.altura_gps = v;
  if (p.altura_baro > TPuntVol::kAlturaMinima) p.altura_baro = v;
}

// A write block over this thread's own read block could wait for good on
// another reader doing the same: such a caller gets no write. The work is
// reported as not run when `pendiente`.
bool RecSoloLectura(const TElementoGPS& e, const char* quien, bool pendiente) {
  int escrituras = 0, lecturas = 0;
  TThreadBlockElem::HeldHere(e, escrituras, lecturas);
  if (lecturas == 0 || escrituras > 0) return false;
  if (pendiente) {
    DString msg(quien);
    msg += " not run under a read block";
    Warning_Vornalis(TThreadBlockElem::kReportCode, msg.c_str(), eWarnDebug);
  }
  return true;
}

}  // namespace

void TTrack::Recalculate(bool laps, bool statistics, bool distances, TMonitorProc* monitor) {
  // Under this thread's own read block the work stays pending for a later
  // call; the block keeps writers out, so the flag may be read.
  if (RecSoloLectura(*this, "TTrack::Recalculate", needs_recalc)) return;
  TThreadBlockElem block(*this, true, "TTrack::Recalculate");
  if (!needs_recalc) return;
  needs_recalc = false;
  try {
    if (statistics) needs_power_recalc = false;
    Inicializa_Variables_Globales_Recalculate();
    if (distances) {
      RecalculateDistance(monitor);
      RecalculateExtraDataTotals(monitor);
    }
    CheckRumbos();
    CheckBalizas();
    CheckDescriptions();
    if (distances) {
      elevation_accumulator.Reset();
      elevation_accumulator.Calculate();
    }
    if (statistics) {
      RecalculateMaxSpeed(monitor);
      RecalculateMaxSlope(monitor);
      RecalculatePower(monitor);
    }
    const int n = NumPuntos();
    if (n >= 1) {
      mean_time_per_point = float(TiempoPasado(false) / n);
      mean_distance_per_point = float(TotalDistance() / n);
    } else {
      mean_time_per_point = -1.0f;
      mean_distance_per_point = 0.0f;
    }
    RecalculateTimesInPointsWithNoTime();
    // Without the distance pass the extremes still hold the 0 of the start,
    // which the check would take for flat stored speeds and wipe them.
    if (!distances)
      for (int i = 0; i < n; ++i) {
        const float v = Vario(i, 1);
        min_vario = std::min(min_vario, v);
        max_vario = std::max(max_vario, v);
      }
    Revisa_Vario_MaxMin();
    Calcula_Rect_Extremos();
    if (RecEsSyla() && !signed_ && extra_fields.Busca(8) < 0 && extra_fields.Busca(9) < 0 && laps)
      Calcula_Vientos();
    if (laps) RecalculateLaps();
    if (!live) RecalcTramosDisabled();
    if (extra_fields.Busca(kRecCampoVelCad) >= 0)
      RegistraCampo("TrkPnt:velcad", Texto_Idioma("Vuelos", 291), TEnumTipoMagnitudes(kRecMagnitudEscalar), -1, -1,
                    true);
    PreCalculaColorVariable(3);
    Calcula_Bifurcaciones();
  } catch (const std::exception&) {
    Warning_Vornalis(kRecCodigoExcepcion, "Exception in TTrack::Recalculate() ", eWarnDebug);
  }
  climb_from_points = true;
}

// The flags change under the same write block as the run they ask for.
void TTrack::RecalculateExt(TMonitorProc* monitor) {
  if (RecSoloLectura(*this, "TTrack::RecalculateExt", needs_power_recalc)) return;
  TThreadBlockElem block(*this, true, "TTrack::RecalculateExt");
  if (!needs_power_recalc) return;
  RecalculateTimes();
  needs_recalc = true;
  Recalculate(true, true, !live, monitor);
}

void TTrack::RecalculateTodo() {
  if (RecSoloLectura(*this, "TTrack::RecalculateTodo", true)) return;
  TThreadBlockElem block(*this, true, "TTrack::RecalculateTodo");
  RecalculateTimes();
  needs_recalc = true;
  Recalculate(true, false, true, nullptr);
}

void TTrack::Inicializa_Variables_Globales_Recalculate() {
  points_projection = 0;
  if (max_altitude_typed > 0) max_altitude = float(max_altitude_typed);
  max_vario = 0.0f;
  min_vario = 0.0f;
  const int n = NumPuntos();
  // Bit 6 tells whether a point continues from the one before it, so the
  // first point's bit says nothing.
  int continuos = 0;
  for (int i = 1; i < n; ++i)
    if (Punto(i).flags & TPuntVol::kContinua) ++continuos;
  if (continuos == 0)
    for (int i = 0; i < n; ++i) Punto(i).flags |= TPuntVol::kContinua;
  int cabeceras = 0;
  for (int i = 0; i < n; ++i)
    if (Punto(i).datos_tramo) ++cabeceras;
  // A file in which nearly every point opens a lap is one without laps.
  if (cabeceras * 1.1 > n) {
    for (int i = 0; i < n; ++i) {
      delete Punto(i).datos_tramo;
      Punto(i).datos_tramo = nullptr;
    }
  }
}

void TTrack::RecalculateDistance(TMonitorProc* monitor) {
  with_baro_altitude = false;
  with_altitudes = false;
  with_positions = false;
  with_ground_track = false;
  max_altitude = -1000.0f;
  min_altitude = 10000.0f;
  for (int i = 0; i < NumPuntos(); ++i) {
    Punto(i).distancia = -1.0f;
    Punto(i).distancia_plana = -1.0f;
  }
  UpdateDistances(monitor);
  if (max_altitude < -999.0f) max_altitude = 0.0f;
}

void TTrack::UpdateDistances(TMonitorProc* monitor) {
  const int n = NumPuntos();
  if (n == 0) return;
  int j = n - 1;
  while (j > 0 && Punto(j).distancia < 0.0f) --j;
  if (j == 0) {
    Punto(0).distancia = 0.0f;
    Punto(0).distancia_plana = 0.0f;
  }
  // The first point counts in the altitude extremes and the track's flags
  // like every other.
  const int desde = j == 0 ? 0 : j + 1;
  RecStart(monitor, n - desde);
  for (int i = desde; i < n; ++i) {
    if (RecStop(monitor)) break;
    UpdateDistanceInPoint(i);
  }
}

void TTrack::UpdateDistanceInPoint(int i) {
  TPuntVol& p = Punto(i);
  if (p.coord.EsNULL()) p.flags &= ~TPuntVol::kXYValido;
  const bool linked = i >= 1 && (p.flags & TPuntVol::kContinua) && (!p.datos_tramo || p.datos_tramo->habilitado);
  const bool moving = !(linked && IsStopped(i));
  if (p.flags & TPuntVol::kXYValido) with_positions = true;
  double paso = 0.0, pasoPlano = 0.0;
  if (linked && moving) {
    const TPuntVol& q = Punto(i - 1);
    double d = Distancia(p.coord, q.coord, DISTANCIA_POR_DEFECTO);
    // An empty position answers -1: no step, not a step back.
    if (!(d > 0.0) || d >= kRecPasoImposible) d = 0.0;
    const float ap = p.Altura(), aq = q.Altura();
    const double dz = (ap < -1000.0f || aq < -1000.0f) ? 0.0 : double(ap) - aq;
    pasoPlano = d;
    paso = RecEsSyla() ? d : std::sqrt(d * d + dz * dz);
  }
  if (!(keep_stored_distances && p.distancia >= 0.0f)) {
    const float base = i >= 1 ? Punto(i - 1).distancia : 0.0f;
    const float basePlano = i >= 1 ? Punto(i - 1).distancia_plana : 0.0f;
    p.distancia = float(std::max(0.0f, base) + paso);
    p.distancia_plana = float(std::max(0.0f, basePlano) + pasoPlano);
  }
  const float v = Vario(i, 1);
  min_vario = std::min(min_vario, v);
  max_vario = std::max(max_vario, v);
  if (p.altura_gps > 0.0f) with_altitudes = true;
  if (RecEsSyla() && p.altura_baro > 0.0f) with_baro_altitude = true;
  if (p.altura_suelo >= 1.0f) with_ground_track = true;
  const float a = p.Altura();
  if (a >= -990.0f) {
    max_altitude = std::max(max_altitude, a);
    min_altitude = std::min(min_altitude, a);
  }
}

void TTrack::RecalculateExtraDataTotals(TMonitorProc* monitor) {
  for (int k = 0; k < extra_fields.Numero(); ++k) {
    extra_fields[k].maximo_visto = 0.0f;
    extra_fields[k].suma_ponderada = 0.0f;
    extra_fields[k].suma_pesos = 0.0f;
  }
  RecStart(monitor, NumPuntos());
  for (int i = 0; i < NumPuntos(); ++i) {
    if (RecStop(monitor)) break;
    UpdateExtraDataTotals(i);
  }
}

void TTrack::UpdateExtraDataTotals(int i) {
  TPuntVol& p = Punto(i);
  const double dt = i == 0 ? 0.0 : (p.tiempo - Punto(i - 1).tiempo).segs;
  for (int k = 0; k < extra_fields.Numero(); ++k) {
    TCampoPuntVol& c = extra_fields[k];
    double v;
    if (!RecValorCampo(p, c.campo, v)) continue;
    c.maximo_visto = std::max(c.maximo_visto, float(v));
    if (v > 1.0) {
      c.suma_ponderada += float(v * dt);
      c.suma_pesos += float(dt);
    }
  }
}

void TTrack::CheckRumbos() {
  const int k = extra_fields.Busca(kRecCampoRumbo);
  if (k < 0) return;
  float minimo = 0.0f, maximo = 0.0f;
  for (int i = 0; i < NumPuntos(); ++i) {
    const float r = float(Punto(i).RumboByte() * 2 * M_PI / 180.0);
    if (i == 0 || r < minimo) minimo = r;
    if (i == 0 || r > maximo) maximo = r;
  }
  if (std::fabs(minimo) >= 0.0001f || std::fabs(maximo) >= 0.0001f) return;
  // The other entries keep their places in the packed block.
  extra_fields.campos.Elimina(extra_fields.campos.Base() + k);
  for (int i = 0; i < NumPuntos(); ++i) Punto(i).SetRumboByte(kRecRumboDesconocido);
}

void TTrack::CheckBalizas() {
  for (int i = 0; i < NumPuntos(); ++i) Revisa_Baliza_En_Punto(i);
}

void TTrack::Revisa_Baliza_En_Punto(int i) {
  TPuntVol& p = Punto(i);
  if (TRkBaliza* b = p.GetBaliza()) {
    b->simbolo = int16_t(i);
    b->SetPadre(this);
    return;
  }
  if ((i == 0 || i == NumPuntos() - 1) && !live) CreateBalizaStartEnd(i);
}

TBaliza* TTrack::CreateBalizaStartEnd(int i) {
  const bool inicio = i == 0;
  TBaliza*& flag = inicio ? start_waypoint : end_waypoint;
  if (!flag) {
    auto* b = new TRkBaliza(this);
    b->SetInioFin(inicio, true);
    flag = b;
  }
  const TPuntVol& p = Punto(i);
  flag->coord = p.coord;
  flag->tiempo = p.tiempo;
  flag->simbolo = int16_t(inicio ? 0 : i);
  return flag;
}

void TTrack::CheckDescriptions() {
  with_descriptions = false;
  for (int i = 0; i < NumPuntos(); ++i) {
    const TDatosTramoTrack* t = Punto(i).datos_tramo;
    if (t && !t->nombre.IsEmpty()) {
      with_descriptions = true;
      return;
    }
  }
}

void TTrack::RecalculateMaxSpeed(TMonitorProc* monitor) {
  Init_Cache_Aberracion();
  summary.vel_maxima = 0.0f;
  RecStart(monitor, NumPuntos());
  for (int i = 0; i < NumPuntos(); ++i) {
    if (RecStop(monitor)) break;
    const int v = int(CalculateMaxSpeedInPoint(i));
    if (v > 0) summary.vel_maxima = float(v);
  }
}

float TTrack::CalculateMaxSpeedInPoint(int i) {
  TPuntVol& p = Punto(i);
  if (p.coord.EsNULL()) p.flags &= ~TPuntVol::kXYValido;
  if (i == 0 || !(p.flags & TPuntVol::kContinua)) return -1.0f;
  float v = float(Velocidad_Punto(i, true, 1));
  TTipoAberracion kind = kAberracionNinguna;
  Cache_Aberracion_Calcula_Velocidad(v, i, kind, kRivezoRudPropio);
  return Cache_Aberracion_Velocidad_Maxima();
}

void TTrack::RecalculateMaxSlope(TMonitorProc* monitor) {
  max_slope = 0.0f;
  min_slope = 0.0f;
  RecStart(monitor, NumPuntos());
  for (int i = 0; i < NumPuntos(); ++i) {
    if (RecStop(monitor)) break;
    const float s = Calcula_Pendiente_Punto(i);
    if (s > max_slope)
      max_slope = s;
    else if (s < min_slope)
      min_slope = s;
  }
}

void TTrack::RecalculatePower(TMonitorProc* monitor) {
  needs_power_recalc = false;
  energy = energy_estimated = energy_climbing = energy_estimated_climbing = 0.0;
  double subiendo = 0.0;
  RecStart(monitor, NumPuntos());
  for (int i = 0; i < NumPuntos(); ++i) {
    if (RecStop(monitor)) break;
    float e = 0, ee = 0, ec = 0, eec = 0, s = 0;
    Calcula_Potencias_En_Punto(i, e, ee, ec, eec, s);
    energy += e;
    energy_estimated += ee;
    energy_climbing += ec;
    energy_estimated_climbing += eec;
    subiendo += s;
  }
  time_climbing = TDifTemps(subiendo);
}

void TTrack::Calcula_Potencias_En_Punto(int i, float& e, float& ee, float& ec, float& eec, float& s) {
  e = ee = ec = eec = s = 0.0f;
  TPuntVol& p = Punto(i);
  if (p.coord.EsNULL()) p.flags &= ~TPuntVol::kXYValido;
  if (i < 1 || !(p.flags & TPuntVol::kContinua)) return;
  const float dt = float((p.tiempo - Punto(i - 1).tiempo).segs);
  e = std::max(0.0f, Potencia_Punto(i) * dt);
  ee = std::max(0.0f, Potencia_Estimada_Punto(i, -1) * dt);
  if (Vario(i, 6) > 0.01f) {
    s = dt;
    ec = e;
    eec = ee;
  }
}

void TTrack::Revisa_Vario_MaxMin() {
  if (std::fabs(max_vario) + std::fabs(min_vario) >= 0.01f) return;
  for (int i = 0; i < NumPuntos(); ++i) Punto(i).vario = TPuntVol::kSinVario;
  max_vario = min_vario = 0.0f;
  for (int i = 0; i < NumPuntos(); ++i) {
    const float v = Vario(i, 1);
    max_vario = std::max(max_vario, v);
    min_vario = std::min(min_vario, v);
  }
}

void TTrack::ApplyFiltersPROTO() {
  if (RecSoloLectura(*this, "TTrack::ApplyFiltersPROTO", true)) return;
  TThreadBlockElem block(*this, true, "TTrack::ApplyFiltersPROTO");
  ApplyExponentialFilter(kRecCampoAltura, 0.2f, -9999.0f, filtroValidAltura);
  Init_Cache_Aberracion();
  TeModifique(nullptr);
  needs_recalc = true;
  Recalculate(true, true, true, nullptr);
}

void TTrack::ApplyExponentialFilter(TEnumCampo field, float factor, float nullValue, bool (*valid)(const float&)) {
  if (RecSoloLectura(*this, "TTrack::ApplyExponentialFilter", true)) return;
  TThreadBlockElem block(*this, true, "TTrack::ApplyExponentialFilter");
  TFiltroExponencialSimple<float, -1> filtro(nullValue, valid, factor);
  for (int i = 0; i < NumPuntos(); ++i) {
    TPuntVol& p = Punto(i);
    double v;
    if (RecValorCampo(p, field, v)) filtro.SetValue(float(v));
    RecEscribeCampo(p, field, filtro);
  }
  needs_recalc = true;
}

// ---- Least forms of steps whose full rules live with other parts ----

void TTrack::RecalculateTimes() {}

void TTrack::RecalculateTimesInPointsWithNoTime() {}

void TTrack::Calcula_Rect_Extremos() {
  extent.Vacia();
  Incre_Extremos(extent);
}

double TTrack::TiempoPasado(bool) const {
  int a = 0, b = NumPuntos() - 1;
  while (a <= b && !Punto(a).TempsValid()) ++a;
  while (b >= a && !Punto(b).TempsValid()) --b;
  return a < b ? (Punto(b).tiempo - Punto(a).tiempo).segs : 0.0;
}


