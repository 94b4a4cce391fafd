#include "ui/mainwindow/documento/servicioscomandas.h"

#include "controller/core/visor_comandas_comun.h"
#include "foundation/maths/geopoints.h"
#include "model/document/datosvornalis_pc.h"

namespace servicios_comandas_documento {

// The hooks are plain functions: they find the document here.
TDatos_Vornalis_PC* gDocumento = nullptr;

}  // namespace servicios_comandas_documento

TServiciosComandasDocumento::TServiciosComandasDocumento(TDatos_Vornalis_PC& documento) : documento_(documento) {
  using servicios_comandas_documento::gDocumento;
  gDocumento = &documento;
  TServiciosComandasComun& s = Servicios_Comandas_Comun();
  s.alturaSuelo = [](const TPuntoCoord& p, bool comoTarea, float porDefecto) {
    return gDocumento ? gDocumento->Altura_Suelo(p, comoTarea, porDefecto) : porDefecto;
  };
  s.enviarBalizas = [] {
    if (gDocumento) gDocumento->Enviar_Balizas();
  };
  s.enviarRutas = [] {
    if (gDocumento) gDocumento->Enviar_Rutas();
  };
  s.enviarTracks = [] {
    if (gDocumento) gDocumento->Enviar_Tracks();
  };
  s.clearManagerFiles = [](bool flag) {
    if (gDocumento) gDocumento->ClearManagerFiles(flag);
  };
  s.ultimaPosicion = [](TPuntoCoord& p) { return gDocumento && gDocumento->flota.Ultimo(p); };
}

TServiciosComandasDocumento::~TServiciosComandasDocumento() {
  using servicios_comandas_documento::gDocumento;
  if (gDocumento != &documento_) return;
  gDocumento = nullptr;
  TServiciosComandasComun& s = Servicios_Comandas_Comun();
  s.alturaSuelo = nullptr;
  s.enviarBalizas = s.enviarRutas = s.enviarTracks = nullptr;
  s.clearManagerFiles = nullptr;
  s.ultimaPosicion = nullptr;
}
