// Cutting a rectangle out of the open map or the open elevation model, and
// the document's forwards to the open models.

#include <memory>

#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/elemsio.h"

bool TDatos_Vornalis_PC::func_crear_subdem(void* contexto, TStringErr& err, TMonitorProc* mon) {
  auto& ctx = *static_cast<TDatosCrearSubDEM*>(contexto);
  // Full resolution: no limit on the posts.
  return ctx.relieve->Exporta_subDEM(ctx.rect, *ctx.dem, -1, mon, err);
}

TStringNomFitx TDatos_Vornalis_PC::NombreSubDEM(const TStringNomFitx& path) {
  DString nombre("sector-");
  nombre += path.nom_fitx_ext();
  TStringNomFitx out;
  out.Set_Path_y_Fitx(path.npath().c_str(), nombre.c_str());
  if (path.npath().IsEmpty()) out = nombre;
  out.Cambia_Ext("VDEM");
  return out;
}

void TDatos_Vornalis_PC::CrearSubDEMSelect(const TRectCoordi& r) {
  if (relieves.Numero() != 1) return;
  TDatosCrearSubDEM ctx(r);
  ctx.relieve = relieves[relieves.Base()];
  // Only the saved file outlives the operation.
  auto dem = std::make_unique<Tdem>(nullptr);
  ctx.dem = dem.get();
  TStringErr err;
  if (!Ejecuta_Proceso_Lento(func_crear_subdem, &ctx, err, "Creating Subdem...", IdiomaDefGPS.secVeduzIZU[1].c_str())) {
    MessageBoxGPS(err.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), TElemsIO::kMB_ICONERROR, 0, nullptr);
    err.Reported();
    return;
  }
  dem->nom = NombreSubDEM(ctx.relieve->nom);
  ElemsIO.Guarda_Elemento_Como(*dem, taNinguno, nullptr);
}

void TDatos_Vornalis_PC::Pinta_Relieve_Vect(IDCcoord& dc) {
  for (int i = relieves.Base(); i < relieves.Base() + relieves.Numero(); ++i) relieves[i]->Pinta_Vect(dc);
}

bool TDatos_Vornalis_PC::Guardar_Relieves_Preguntando(bool allowNo) {
  for (int i = relieves.Base(); i < relieves.Base() + relieves.Numero(); ++i)
    if (!ElemsIO.Guarda_Elemento_Preguntando(*relieves[i], allowNo)) return false;
  return true;
}

bool TDatos_Vornalis_PC::MsgUnSoloMapaRaster() {
  const int n = charts.Numero();
  if (n == 1) return true;
  MessageBoxGPS(IdiomaDefGPS.secVeduzIZU[n == 0 ? 66 : 95].c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), 0, 0,
                nullptr);
  return false;
}

bool TDatos_Vornalis_PC::CrearSubmapaSelect(TMapa* fuente, TMapa&, const TRectCoord&, bool, TMonitorProc*) {
  if (!fuente) {
    if (!MsgUnSoloMapaRaster()) return false;
    fuente = &charts[charts.Base()];
  }
  // Only vector data can be cut, and no map holds any until the vector map
  // formats are built: every source is refused without a message.
  return false;
}
