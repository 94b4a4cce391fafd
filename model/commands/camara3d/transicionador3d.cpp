#include "model/commands/camara3d/transicionador3d.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"

namespace {

constexpr int kMsFlightDefault = 1500;
constexpr double kPixelsPerMs = 0.3;
constexpr int kMsMaximo = 7000;
// Landing checks are logged only the first times in a run.
int avisos_aterrizaje = 0;

double DistanciaPlana(const vector3D& a, const vector3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

double EaseCuadratica(double t) {
  if (t < 0.5) return 2.0 * t * t;
  const double u = 1.0 - t;
  return 1.0 - 2.0 * u * u;
}

TTransicionador3D::TTransicionador3D() : TElementoGPS(togNinguno, nullptr) {}

TTransicionador3D::~TTransicionador3D() = default;

bool TTransicionador3D::Init(IDCcoord& view, TElementoGPS* element, int ms) {
  pos_preferida = 2;
  elemento = nullptr;
  elemento_despues = nullptr;
  if (!element) return false;
  TPuntoCoord pos;
  float heading = -1, extent = -1, ppm = -1;
  bool flag = false;
  auto pref = static_cast<EPreferedPosView>(pos_preferida);
  if (!element->GetCoordsView(2, pos, heading, flag, extent, pref, ms < 100 ? kMsFlightDefault : ms, ppm))
    return false;
  pos_preferida = static_cast<int32_t>(pref);
  if (extent > -0.5f && ppm <= 0) {
    bool rule = false;
    ppm = view.GetPixelsMetro_AutoZoom(extent, rule, -1, -1, -1, -1);
  }
  return Init2(view, element, pos, ms, ppm, heading);
}

bool TTransicionador3D::Init2(IDCcoord& view, TElementoGPS* element, const TPuntoCoord& dest, int ms,
                              float pixelsPerMetre, float heading) {
  const TPuntoCoord inicio = view.GetCoordCenter();
  if (inicio.EsNULL() || !inicio.Verifica_NoAberrante()) return false;
  vector3D p0, p1;
  if (!view.Coord_a_Proy(inicio, p0) || !view.Coord_a_Proy(dest, p1)) return false;
  const double d = DistanciaPlana(p0, p1);
  if (d < 1.0) return false;

  vector2D s0, s1;
  double pixels = 10000;
  if (view.cvar(inicio, s0) && view.cvar(dest, s1)) pixels = std::hypot(s1.x - s0.x, s1.y - s0.y);
  double automatico = pixels / kPixelsPerMs;
  // Too small a move for a flight, whatever time was asked.
  if (automatico < 10) return false;
  automatico = std::min<double>(automatico, kMsMaximo);
  // Rounded: stored positions are quantised to about 2 cm.
  duracion = ms >= 1 ? ms : int(std::lround(automatico));

  const uint32_t ahora = GetTickCountAdv();
  tick_inicio = tick_ultimo = ahora;
  tick_fin = ahora + uint32_t(duracion);
  activo = true;

  centro_actual = inicio;
  destino = dest;
  origen = actual = p0;
  objetivo = p1;
  distancia = float(d);
  rumbo = Demora_Proys(p0, p1);
  rumbo_vista = heading;

  dist_ojo_inicio = dist_ojo_fin = float(view.dist_ojo);
  modo_zoom = 0;
  pixels_metro_pedido = pixels_metro_actual = pixelsPerMetre;
  if (pixelsPerMetre >= 1e-6f) {
    modo_zoom = 1;
    dist_ojo_fin = view.Pixelsmetro_to_DistOjo(pixelsPerMetre);
  }
  if ((dist_ojo_inicio + dist_ojo_fin) / 2 < d / 2) {
    modo_zoom = 3;
    dist_ojo_pico = float(d / 2);
  }
  view.tick_camara = ahora;
  elemento = element;
  elemento_despues = nullptr;
  return true;
}

int TTransicionador3D::EvTimer(IDCcoord& view, DString&) {
  if (!activo || !view.Proyeccion()) return 0;
  const uint32_t ahora = GetTickCountAdv();
  // Signed: the end may already lie behind us.
  const int restante = int32_t(tick_fin - ahora);
  const bool fin = restante <= 0;

  float heading_elem = -1;
  float ppm_elem = -1;
  if (!fin && elemento) {
    TPuntoCoord pos;
    float extent = -1;
    bool flag = false;
    auto pref = static_cast<EPreferedPosView>(pos_preferida);
    if (!elemento->GetCoordsView(2, pos, heading_elem, flag, extent, pref, restante, ppm_elem)) return 0;
    vector3D p;
    // A moving element is followed.
    if (view.Coord_a_Proy(pos, p)) {
      objetivo = p;
      destino = pos;
    }
  }

  if (!fin) {
    const double f = 1.0 - EaseCuadratica(double(restante) / duracion);
    const double b = Demora_Proys(origen, objetivo);
    vector3D p;
    Calcula_Punto_con_Rumbo_y_Dist(origen, p, b, f * DistanciaPlana(origen, objetivo));
    p.z = origen.z + f * (objetivo.z - origen.z);
    actual = p;
    TPuntoCoord c;
    if (view.Proyeccion()->Proyeccion_a_Coords(actual, c, -1)) centro_actual = c;
    tick_ultimo = ahora;
    if (heading_elem > -0.5f) rumbo_vista = heading_elem;

    if (modo_zoom != 0) {
      const int transcurrido = duracion - restante;
      float ojo = dist_ojo_inicio;
      if (modo_zoom == 1) {
        ojo = dist_ojo_inicio + (dist_ojo_fin - dist_ojo_inicio) * float(transcurrido) / float(duracion);
      } else if (modo_zoom == 3) {
        const int mitad = std::max(1, duracion / 2);
        if (f <= 0.5)
          ojo = dist_ojo_inicio + (dist_ojo_pico - dist_ojo_inicio) * float(transcurrido) / float(mitad);
        else
          ojo = dist_ojo_pico + (dist_ojo_fin - dist_ojo_pico) * float(transcurrido - mitad) / float(mitad);
      }
      pixels_metro_actual = view.DistOjo_to_Pixelsmetro(ojo);
    }
    return 1;
  }

  // Landing.
  const TPuntoCoord centro_antes = centro_actual;
  activo = false;
  actual = objetivo;
  TPuntoCoord c;
  if (view.Proyeccion()->Proyeccion_a_Coords(actual, c, -1)) centro_actual = c;
  if (ppm_elem > 0) pixels_metro_actual = ppm_elem;

  vector2D a, b;
  double dx = 0, dy = 0;
  if (view.cvar(destino, a) && view.cvar(centro_antes, b)) {
    dx = a.x - b.x;
    dy = a.y - b.y;
  }
  const float err =
      pixels_metro_pedido > 0 ? std::fabs(pixels_metro_actual - pixels_metro_pedido) / pixels_metro_pedido : 0.0f;
  if (err > 0.02f || std::hypot(dx, dy) > 5) {
    if (avisos_aterrizaje < 10) {
      ++avisos_aterrizaje;
      VLogG("Transicionador", eLogDebug, eLogFile, 41001, "Transicionador: dif=%d,%d  zErr=%g%%", int(dx), int(dy),
            double(err) * 100);
    }
    pixels_metro_actual = pixels_metro_pedido;
    centro_actual = destino;
  }
  return 2;
}

bool TTransicionador3D::GetCoordsView(int, TPuntoCoord& pos, float& heading, bool& flag, float& extent,
                                      EPreferedPosView& pref, int, float& pixelsPerMetre) {
  pos = centro_actual;
  heading = rumbo_vista;
  flag = false;
  extent = -1;
  pref = static_cast<EPreferedPosView>(pos_preferida);
  if (modo_zoom != 0) pixelsPerMetre = pixels_metro_actual;
  return activo;
}
