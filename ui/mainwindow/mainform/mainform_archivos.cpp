// Files opened on behalf of the main window's commands, drops, message
// boxes and scripts; the automatic opening at the end of the start; the
// slow task of the map-quality test.
#include <strings.h>

#include "controller/core/visor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/stringerr.h"
#include "model/config/cmdline.h"
#include "model/config/config.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/mainform/testmapas.h"

namespace {
TAForm_VeduzIZU::TServiciosArchivos g_serviciosArchivos;
constexpr char kPrefijoCodigoNube[] = "/uri:keltraterv://CBSRT=";
constexpr int kZoomArchivoNormal = 0;
constexpr int kZoomEnlaceNube = 2;
}  // namespace

TAForm_VeduzIZU::TServiciosArchivos& ServiciosArchivosForm() { return g_serviciosArchivos; }

void TAForm_VeduzIZU::Instala_Servicios_Archivos(const TServiciosArchivos& servicios) {
  g_serviciosArchivos = servicios;
}

bool TAForm_VeduzIZU::EsEnlaceCodigoNube(const char* text) {
  return text && strncasecmp(text, kPrefijoCodigoNube, sizeof(kPrefijoCodigoNube) - 1) == 0;
}

TElementoGPS* TAForm_VeduzIZU::Abre_Archivo(TStringNomFitx& file, TPointIG* point, const char* options,
                                            ETipoArchivo type) {
  if (file.IsEmpty() || !construido_) return nullptr;
  TStringNomFitx nombre(file);
  int zoom = kZoomArchivoNormal;
  // A login code never opens anything, whatever else the link holds.
  if (EsEnlaceCodigoNube(nombre.c_str())) {
    if (!codigoNubePendiente_) {
      LogC("A cloud login code came while no login was started: refused");
      return nullptr;
    }
    DString codigo = nombre.SubString(static_cast<int>(sizeof(kPrefijoCodigoNube) - 1));
    if (codigo.strlen() < 2) {
      LogC("A cloud login link without a code was refused");
      return nullptr;
    }
    codigoNubePendiente_ = false;
    codigo = codigo.SubString(0, codigo.strlen() - 1);
    if (g_serviciosArchivos.codigoAutorizacion) g_serviciosArchivos.codigoAutorizacion(codigo);
    return nullptr;
  }
  if (IsUriProtocolORUFile(nombre)) {
    if (!IsUriProtocolORUFileSafe(nombre)) {
      LogC("A cloud link that leaves its folder was refused");
      return nullptr;
    }
    if (!g_serviciosArchivos.nubeActivada || !g_serviciosArchivos.nubeActivada()) return nullptr;
    DString local, error;
    if (!g_serviciosArchivos.rutaLocalNube || !g_serviciosArchivos.rutaLocalNube(nombre, local, error)) {
      if (!error.IsEmpty()) LogC(error.c_str());
      return nullptr;
    }
    nombre = TStringNomFitx(local.c_str());
    zoom = kZoomEnlaceNube;
  }
  TElementoGPS* e = nullptr;
  if (g_serviciosArchivos.abreArchivo)
    e = g_serviciosArchivos.abreArchivo(visor_.get(), nombre, point, options, zoom, type);
  Actu_Checks_Global(nullptr, false);
  if (g_serviciosArchivos.eventoArchivoAbierto) g_serviciosArchivos.eventoArchivoAbierto(nombre, "MenuOpen");
  return e;
}

void TAForm_VeduzIZU::Carga_AutoOpen() {
  if (!construido_) return;
  if (g_serviciosArchivos.telemetryStart) g_serviciosArchivos.telemetryStart();
  if (g_serviciosArchivos.eventoNube) g_serviciosArchivos.eventoNube(this);
  visor_->Carga_AutoOpen();
  if (CloseAppAfterOpenFiles()) {
    Click_Command_Archivo_Salir();
    return;
  }
  bool buscar = true;
  if (Config) {
    DString v;
    Config->GetValorStr("General", "Search_New_Version_", v, "1");
    buscar = !(v == "0" || v == "false" || v == "False");
  }
  if (buscar) {
    if (g_serviciosArchivos.nuevaVersion)
      g_serviciosArchivos.nuevaVersion(this, false);
    else
      New_Version(false);
  }
}

bool TAForm_VeduzIZU::func_test_maps(void* data, TStringErr&, TMonitorProc* monitor) {
  auto* d = static_cast<TDatos_func_test_maps*>(data);
  if (!d || !d->charts) return false;
  if (g_serviciosArchivos.controlCalidadRouting)
    g_serviciosArchivos.controlCalidadRouting(d->charts, d->mapa, monitor, *d->informe, d->numero, d->flag);
  return true;
}
