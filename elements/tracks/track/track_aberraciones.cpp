// The aberration cache that judges live fixes, and the batch search and
// removal of aberrant points.
#include <cmath>
#include <exception>
#include <vector>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/puntvolex.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/report.h"
#include "model/config/config.h"
#include "model/tree/elementlock.h"

namespace {

constexpr int kRanurasAberracion = 10;
constexpr double kDistanciaAberrante = 100000.0;
constexpr double kVelocidadAberrante = 500.0;
constexpr double kAceleracionAberrante = 11.11;
// Fixes this far apart in time carry receiver-reset dates among them.
constexpr double kSpanConFechasDeReset = 153792000.0;
// 1985-01-01 01:01:01 UTC.
constexpr double kFechaMinimaCreible = 473389261.0;
constexpr double kAlturaAbsurda = 10000.0;
constexpr int kCodigoExcepcionAberraciones = 4001;

bool RanuraAberracionValida(int k) { return k >= 0 && k < kRanurasAberracion; }

}  // namespace

void TTrack::Init_Cache_Aberracion() {
  std::lock_guard<std::mutex> lock(aberration_mutex);
  tagABERRACION& c = aberration_cache;
  c.ultimo = -1;
  c.segundo = -1;
  c.flag = false;
  c.ultima_vel = -1.0f;
  c.vel_maxima = 0.0f;
  for (int i = 0; i < kRanurasAberracion; ++i) {
    c.vel[i] = -1.0f;
    c.tiempo[i] = TTemps64_UTC(-1.0);
    c.valor[i] = -1.0f;
  }
}

float TTrack::Cache_Aberracion_Velocidad_Maxima() const {
  std::lock_guard<std::mutex> lock(aberration_mutex);
  return aberration_cache.vel_maxima;
}

bool TTrack::Aberracion_2_Puntos(const TPuntVol& a, const TPuntVol& b, TTipoAberracion& kind,
                                 TTipoRivezoRud objectKind) {
  kind = kAberracionNinguna;
  const double d = Distancia(a.coord, b.coord, DISTANCIA_POR_DEFECTO);
  const double dt = (b.tiempo - a.tiempo).segs;
  if (d > kDistanciaAberrante) {
    kind = kAberracionDistancia;
    return true;
  }
  if (objectKind == kRivezoRudReproduccion) return false;
  if (dt > 0.0) {
    const double v = d / dt;
    if (aberration_cache.flag) kind = Cache_Aberracion_Check_Aceleracion(float(v), objectKind);
    if (v > kVelocidadAberrante) {
      kind = kAberracionVelocidad;
      return true;
    }
  }
  return false;
}

TTrack::TTipoAberracion TTrack::Cache_Aberracion_Check_Aceleracion(float v, TTipoRivezoRud objectKind) {
  const tagABERRACION& c = aberration_cache;
  if (!RanuraAberracionValida(c.ultimo) || objectKind == kRivezoRudReproduccion || c.ultima_vel == -1.0f ||
      c.vel[c.ultimo] == -1.0f || NumPuntos() == 0)
    return kAberracionNinguna;
  const double dt = (Punto(NumPuntos() - 1).tiempo - c.tiempo[c.ultimo]).segs;
  const double a = dt > 0.0 ? (double(v) - c.vel[c.ultimo]) / dt : 0.0;
  return std::fabs(a) > kAceleracionAberrante ? kAberracionAceleracion : kAberracionNinguna;
}

void TTrack::Cache_Aberracion_Guarda_Ultimo_Punto(float v) {
  const int n = NumPuntos();
  if (n < 2) return;
  tagABERRACION& c = aberration_cache;
  const TPuntVol& p = Punto(n - 1);
  const int k = (c.ultimo + 1) % kRanurasAberracion;
  double acc = 0.0;
  if (RanuraAberracionValida(c.ultimo)) {
    const double dt = (p.tiempo - c.tiempo[c.ultimo]).segs;
    if (dt > 0.0) acc = (double(v) - c.vel[c.ultimo]) / dt;
  } else {
    const TPuntVol& q = Punto(n - 2);
    const double dt = (p.tiempo - q.tiempo).segs;
    if (dt > 0.0) acc = (double(v) - Distancia(p.coord, q.coord, DISTANCIA_POR_DEFECTO) / dt) / dt;
  }
  c.vel[k] = v;
  c.tiempo[k] = p.tiempo;
  c.pos[k] = p.coord;
  c.valor[k] = float(acc);
  c.ultimo = k;
  if (!c.flag) {
    Cache_Aberracion_Check_Aceleracion_Al_Iniciar();
    if (c.ultimo == kRanurasAberracion - 1) c.flag = true;
  }
  if (c.flag) {
    c.segundo = (c.ultimo + 1) % kRanurasAberracion;
    if (v > c.vel_maxima) c.vel_maxima = v;
  }
}

void TTrack::Cache_Aberracion_Check_Aceleracion_Al_Iniciar() {
  tagABERRACION& c = aberration_cache;
  if (c.flag || c.ultimo != kRanurasAberracion - 1) return;
  for (int j = kRanurasAberracion - 1; j >= 0; --j) {
    if (c.valor[j] <= kAceleracionAberrante && c.valor[j] >= -kAceleracionAberrante) continue;
    for (int m = j; m < kRanurasAberracion - 1; ++m) {
      c.vel[m] = c.vel[m + 1];
      c.tiempo[m] = c.tiempo[m + 1];
      c.pos[m] = c.pos[m + 1];
      c.valor[m] = c.valor[m + 1];
    }
    c.vel[kRanurasAberracion - 1] = -1.0f;
    c.tiempo[kRanurasAberracion - 1] = TTemps64_UTC(-1.0);
    c.valor[kRanurasAberracion - 1] = -1.0f;
    --c.ultimo;
  }
  if (c.ultimo < -1) c.ultimo = -1;
}

// The reader block keeps the points still; the cache has its own lock, as
// several threads may offer fixes under read blocks at once.
bool TTrack::Cache_Aberracion_Calcula_Velocidad(float& v, int i, TTipoAberracion& kind, TTipoRivezoRud objectKind) {
  if (i <= 0) return false;
  try {
    TThreadBlockElem block(*this, false, "TTrack::Cache_Aberracion_Calcula_Velocidad");
    std::lock_guard<std::mutex> lock(aberration_mutex);
    if (!PuntoExiste(i) || !PuntoExiste(i - 1)) return aberration_cache.flag;
    if (aberration_cache.flag) {
      Aberracion_2_Puntos(Punto(i - 1), Punto(i), kind, objectKind);
      if (kind != kAberracionNinguna) v = aberration_cache.ultima_vel;
    }
    if (kind == kAberracionNinguna) Cache_Aberracion_Guarda_Ultimo_Punto(v);
    return aberration_cache.flag;
  } catch (const std::exception&) {
    Warning_Vornalis(kCodigoExcepcionAberraciones, "catch TTrack::Cache_Aberracion_Calcula_Velocidad", eWarnDebug);
    return false;
  }
}

namespace {

// Deletes the marked points, highest first, leaving holes that one
// compaction closes: a long run of deletions stays linear. A lap header
// moves to the next point kept; a roadbook waypoint leaves the waypoint
// list and goes with its point.
void BorraPuntosMarcadosTrack(TTrack& t, const std::vector<bool>& marcados) {
  const int n = t.NumPuntos();
  int siguienteQueda = -1;
  bool alguno = false;
  for (int i = n - 1; i >= 0; --i) {
    if (i >= int(marcados.size()) || !marcados[size_t(i)]) {
      siguienteQueda = i;
      continue;
    }
    TPuntVol& p = t.Punto(i);
    if (p.datos_tramo && siguienteQueda >= 0 && !t.Punto(siguienteQueda).datos_tramo) {
      t.Punto(siguienteQueda).datos_tramo = p.datos_tramo;
      p.datos_tramo = nullptr;
    }
    if (p.baliza) t.EliminaP_sinDelete(p.baliza);
    t.points.Elimina_sinDesp(t.points.Base() + i);
    alguno = true;
  }
  if (alguno) t.points.Compacta(true);
}

}  // namespace

void TTrack::Busca_Puntos_Aberrantes(VectorO<int>& list) {
  list.Vacia();
  const int n = NumPuntos();
  if (n == 0) return;
  auto anyade = [&list](int i) {
    if (!list.Busca(i)) list.Anyade(i, -1);
  };
  double tMin = 0.0, tMax = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = Punto(i).tiempo.Segs1970();
    if (i == 0 || t < tMin) tMin = t;
    if (i == 0 || t > tMax) tMax = t;
  }
  if (tMax - tMin > kSpanConFechasDeReset)
    for (int i = 0; i < n; ++i)
      if (Punto(i).tiempo.Segs1970() < kFechaMinimaCreible) anyade(i);
  for (int i = 0; i < n; ++i) {
    const TPuntVol& p = Punto(i);
    double dB = 0.0, vB = 0.0, dA = 0.0, vA = 0.0;
    if (i > 0) {
      const TPuntVol& q = Punto(i - 1);
      dB = double(p.distancia) - q.distancia;
      vB = dB / std::max(1.0, (p.tiempo - q.tiempo).segs);
    }
    if (i < n - 1) {
      const TPuntVol& q = Punto(i + 1);
      dA = double(q.distancia) - p.distancia;
      vA = dA / std::max(0.1, (q.tiempo - p.tiempo).segs);
    }
    const bool aberrante = (i == 0 && (vA > 55.5556 || dA > 500000.0)) || (vB > 400.0 && vA > 400.0) ||
                           (dB > 500000.0 && dA > 500000.0) || !p.coord.Verifica_NoAberrante();
    if (aberrante) anyade(i);
  }
}

void TTrack::Elimina_Puntos_Aberrantes() {
  VectorO<int> lista{16, 16};
  Busca_Puntos_Aberrantes(lista);
  std::vector<bool> marcados(size_t(NumPuntos()), false);
  for (int k = 0; k < lista.Numero(); ++k) marcados[size_t(lista[lista.Base() + k])] = true;
  BorraPuntosMarcadosTrack(*this, marcados);
  for (int i = 0; i < NumPuntos(); ++i) {
    TPuntVol& p = Punto(i);
    if (p.altura_gps > kAlturaAbsurda) p.altura_gps = TPuntVol::kSinAltura;
    if (p.altura_baro > kAlturaAbsurda) p.altura_baro = TPuntVol::kSinAltura;
    if (p.coord.GetAltura() > kAlturaAbsurda) p.coord.SetAltura(TPuntVol::kSinAltura);
  }
  TeModifique(nullptr);
  // Deleted points void a signature.
  Cancela_Firma(2);
  needs_recalc = true;
  Recalculate(true, false, true, nullptr);
  if (!Config || !bool(Config->Proteccion_Aberrantes)) return;

  // Runs of suspicious fixes become one averaged point each.
  TPuntVolAVG media;
  TTipoAberracion kind = kAberracionNinguna;
  const int n = NumPuntos();
  std::vector<bool> aBorrar(size_t(n), false);
  for (int i = 0; i < n; ++i) {
    float v = float(Velocidad_Punto(i, false, 1));
    {
      std::lock_guard<std::mutex> lock(aberration_mutex);
      aberration_cache.ultima_vel = v;
    }
    Cache_Aberracion_Calcula_Velocidad(v, i, kind, kRivezoRudPropio);
    TPuntVol& p = Punto(i);
    if (kind != kAberracionNinguna || p.Satelites() < 5) media.Increase(3);
    if (!media.isAveraging()) continue;
    media << p;
    if (media.isFull()) {
      p.Set_Pos(media.coord);
      p.SetTime(media.tiempo);
      media.Init();
    } else {
      aBorrar[size_t(i)] = true;
    }
  }
  BorraPuntosMarcadosTrack(*this, aBorrar);
  Init_Cache_Aberracion();
  TeModifique(nullptr);
  needs_recalc = true;
  Recalculate(true, true, true, nullptr);
}
