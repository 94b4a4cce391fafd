#include "model/commands/preview/vistapreviaelems.h"

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/files/drives.h"
#include "foundation/text/stringerr.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps.h"
#include "model/tree/elementogps_params.h"

namespace {

// The web tiles' Mercator, for elements without a projection of their own.
constexpr EProyeccion kProyMercator = EProyeccion(2);
constexpr float kMargenPuntoUnico = 500.0f;
// The interchange files (GPX, KML, KMZ) stand for several elements.
constexpr TTipoObjetoGPS kTipoIntercambio = TTipoObjetoGPS(49);

class TDibujoElemento : public TDibujoVistaPrevia {
 public:
  TDibujoElemento(std::unique_ptr<TElementoGPS> e, const TPeticionVistaPrevia& request, const TRectCoord& extent)
      : element_(std::move(e)), rect_(request.rect), mode_(request.mode), extent_(extent) {
    propia_ = element_->GetProyeccion(proyeccion_) && !proyeccion_.Es_NULL();
    if (!propia_) proyeccion_.Set_Proyeccion(kProyMercator);
  }

  bool Dibuja(TDibIG& out, TMonitorProc& monitor, double& complete) override {
    const int w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
    TDibIGrasterizable raster;
    if (w <= 0 || h <= 0 || !raster.Crea(w, -h)) return false;
    const TRectIG area(0, 0, w, h);
    IDC_Vornalis ctx;
    ctx.Set_Proyeccion(proyeccion_);
    ctx.SetViewport2(area);
    ctx.clientWidth = float(w);
    ctx.clientHeight = float(h);
    ctx.Set_Rect_Vista(extent_, false);
    // An element drawn in the web projection sits better with some room
    // around it.
    if (!propia_) ctx.ZoomFora(nullptr);
    ctx.Calcula_Matrices();
    ctx.CalculaZonaRect0();
    ctx.BeginPaint(raster);
    const TColorIG face = TColoresIG::F_clBtnFace();
    ctx.SetBrush(face);
    ctx.SetPen(face);
    ctx.Rectangle(area);
    TParamsSubTDib params;
    params.dibDestino = &raster;
    params.idc = &ctx;
    params.monitor = &monitor;
    if (mode_ == 0) {
      TTElementoGPS_Sels sels(4, -1);
      element_->Pinta_Elemento(ctx, &params, &sels);
    }
    ctx.EndPaint();
    // Maps whose tiles are still on their way report the share drawn.
    complete = params.proporcion;
    out.Swap(raster);
    return true;
  }

 private:
  std::unique_ptr<TElementoGPS> element_;
  TRectIG rect_;
  int mode_;
  TRectCoord extent_;
  TProyeccion proyeccion_;
  bool propia_ = false;
};

}  // namespace

bool Extension_Vista_Previa(TElementoGPS& e, const TRectCoord& requested, TRectCoord& extent, TStringErr& err,
                            TMonitorProc* monitor) {
  extent = requested;
  const bool fromElement = !extent.lleno;
  if (fromElement) e.Incre_Extremos(extent);
  if (!extent.lleno) return false;
  e.LeeImagen(true, err, monitor, nullptr);
  if (fromElement) {
    TRectCoord again;
    if (e.Incre_Extremos(again) && again.lleno) extent = again;
  } else if (extent.Solo_1_Punto()) {
    extent.Expandete(kMargenPuntoUnico);
  }
  return true;
}

int TDibujanteElementosVistaPrevia::Abre(const TPeticionVistaPrevia& request, TMonitorProc& monitor,
                                         std::unique_ptr<TDibujoVistaPrevia>& drawing) {
  const TTipoObjetoGPS kind = TipoExtension(request.path, togNinguno, request.fileKind, false);
  if (kind == togNinguno) return -1;
  // Interchange files have no element of their own; their reader is not
  // part of the program yet, so they show the plain picture.
  std::unique_ptr<TElementoGPS> e(TDatos_Vornalis::CreaElementoGPS(kind, nullptr));
  if (!e) return -1;
  TStringErr_i err;
  // A folder (a photo folder) is drawn as made, never read as a file.
  if (kind != kTipoIntercambio && !Verifica_Existencia_Carpeta(request.path, false)) {
    if (!e->Lee(request.path, err, &monitor) || monitor.stop) return 0;
  }
  TRectCoord extent;
  if (!Extension_Vista_Previa(*e, request.extent, extent, err, &monitor)) return -1;
  drawing = std::make_unique<TDibujoElemento>(std::move(e), request, extent);
  return 1;
}
