// Ground altitudes from the open elevation models, for single positions
// and in bulk for tracks, routes and waypoint files.

#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/config/cmdline.h"
#include "model/document/datosvornalis_pc.h"

namespace {

// Answers at or below these mean "no model here" (the callers' default is
// -9999).
constexpr float kSinDatoTrack = -998.0f;
constexpr float kSinDatoWaypoints = -9998.0f;
constexpr float kPorDefecto = -9999.0f;
// Single lookups are quick: the window only for the slow ones.
constexpr int kEsperaInicialMs = 2000;

}  // namespace

float TDatos_Vornalis_PC::Altura_Suelo(const TPuntoCoord& p, bool comoTarea, float porDefecto) {
  if (!comoTarea || relieves.Numero() == 0) return relieves.Altura__Punto(p, false, porDefecto, nullptr);
  TDatosAlturaSuelo ctx{this, &p, porDefecto, porDefecto};
  TProcesosLentos proc(funcAlturaSuelo, &ctx, IdiomaDefGPS.secVeduzIZU[37].c_str(),
                       IdiomaDefGPS.secVeduzIZU[1].c_str());
  proc.MostrarError = true;
  proc.EsperaInicialMs = kEsperaInicialMs;
  proc.Ejecuta();
  return ctx.resultado;
}

bool TDatos_Vornalis_PC::funcAlturaSuelo(void* contexto, TStringErr&, TMonitorProc* mon) {
  auto& ctx = *static_cast<TDatosAlturaSuelo*>(contexto);
  ctx.resultado = ctx.datos->relieves.Altura__Punto(*ctx.punto, true, ctx.porDefecto, mon);
  return true;
}

bool TDatos_Vornalis_PC::funcAlturaSueloTrack(void* contexto, TStringErr&, TMonitorProc*) {
  auto& ctx = *static_cast<TDatosAlturaSueloTrack*>(contexto);
  TTrack& t = *ctx.track;
  const bool conAlturas = t.Vuelo_con_Alturas();
  ctx.contados = 0;
  for (int i = 0; i < t.NumPuntos(); ++i) {
    TPuntVol& p = t.Punto(i);
    // Already inside the task: looked up directly.
    const float h = ctx.datos->relieves.Altura__Punto(p.coord, true, kPorDefecto, nullptr);
    if (h <= kSinDatoTrack) {
      p.altura_suelo = TPuntVol::kSueloNinguno;
      continue;
    }
    ++ctx.contados;
    p.altura_suelo = h;
    if (!conAlturas || ctx.SobreescribirGPS) p.SetAlturaGPS(h);
  }
  return true;
}

bool TDatos_Vornalis_PC::Calcula_Altura_Suelo(TElementoGPS& element, TAltServer*, DString& mensaje,
                                              bool marcarModificado, bool sobreescribirGPS) {
  TTrack* t = Busca_Vuelo(&element, nullptr);
  if (!t) return false;
  TDatosAlturaSueloTrack ctx{this, t, 0, sobreescribirGPS};
  TProcesosLentos proc(funcAlturaSueloTrack, &ctx, IdiomaDefGPS.secVeduzIZU[37].c_str(),
                       IdiomaDefGPS.secVeduzIZU[1].c_str());
  proc.MostrarError = true;
  proc.Ejecuta();
  if (marcarModificado) t->TeModifique(nullptr);
  if (ctx.contados == 0) {
    mensaje = IdiomaDefGPS.secMenu[1191];
    return false;
  }
  mensaje = IdiomaDefGPS.secVuelos[117];
  return true;
}

bool TDatos_Vornalis_PC::Calcula_Alturas_Ruta(TRuta& ruta) {
  if (relieves.Numero() == 0) return false;
  TPolilineaCoords& perfil = ruta.GetPolilineaCoords();
  perfil.Vacia();
  for (int i = ruta.Base(); i < ruta.Base() + ruta.Numero(); ++i) {
    TBaliza& b = ruta[i];
    // Outside every model the answer is 0: a waypoint below sea level there
    // comes up to 0.
    const float h = relieves.Altura__Punto(b.coord, true, 0.0f, nullptr);
    if (h > b.coord.GetAltura()) b.coord.SetAltura(h);
  }
  // Waypoints carry no drawn leg lines yet, so every leg is draped.
  const bool vuelo = Edicion_Producto() == 0;
  for (int i = 1; i < ruta.Numero(); ++i)
    relieves.Apoya_Linea(ruta[ruta.Base() + i - 1].coord, ruta[ruta.Base() + i].coord, perfil, 0.0, vuelo);
  return true;
}

bool TDatos_Vornalis_PC::CalculaAlturasWaypoints(TBalizas& wpts, TStringErr& err) {
  int contados = 0;
  for (int i = wpts.Base(); i < wpts.Base() + wpts.Numero(); ++i) {
    TBaliza& b = wpts[i];
    const float h = relieves.Altura__Punto(b.coord, true, kPorDefecto, nullptr);
    if (h <= kSinDatoWaypoints) continue;
    b.coord.SetAltura(h);
    ++contados;
  }
  if (contados == 0) {
    err = IdiomaDefGPS.secMenu[1191];
    return false;
  }
  wpts.TeModifique(nullptr);
  return true;
}

void TDatos_Vornalis_PC::Proyecta_Vuelos() {
  if (!relieves.Son_Todos_DEMS()) return;
  VectorP<TTrack> todos{16, 16, false};
  ObtenTodosElems_Trk(todos);
  DString mensaje;
  for (int i = 0, n = todos.Numero(); i < n; ++i)
    if (!todos[i].Vuelo_con_TrackSuelo()) Calcula_Altura_Suelo(todos[i], nullptr, mensaje, false, false);
}
