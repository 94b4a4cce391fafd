// The main form's own commands: views, full screen, replay delay, closing
// all data, exit, scripts.
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QSlider>
#include <QWidget>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/logfile.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/filedialogs/getnombrearchivo.h"
#include "elements/tracks/ruta.h"
#include "foundation/text/stringerr.h"
#include "model/tree/elemsio.h"
#include "model/config/config.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/dialogs/inputdlgs.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/mainwindow/usage/sievent.h"
#include "ui/toolbars/marco/marco.h"

namespace {
void EventoVentana(const char* tool) {
  TelemetryEventAux(new SIEvent("OpenOtherWindow", SISeg::Build(SISeg("Tool", tool))));
}
}  // namespace

// ---- views ----

void TAForm_VeduzIZU::Click_Command_Vistas_Ver_Arbol_Datos(bool usage, bool toggle) {
  if (TFrameFlotante* f = BuscaFrameForm(efArbolDatos)) {
    Cierra_Frame_new(f, true, false, true);
  } else if (TCreaFrameForm crea = RegistroCreaFrame(efArbolDatos)) {
    Set_Frame_Inferior_new(crea(*this), true, usage, toggle);
    if (Config) Config->View_Tree = true;
  }
  RefrescaChecks();
  if (usage && toggle) EventoVentana(Config && Config->View_Tree ? "DataTree_ON" : "DataTree_OFF");
}

void TAForm_VeduzIZU::Click_Command_Vistas_Vision_Nocturna() {
  if (visor_) visor_->Click_Command_Vistas_Vision_Nocturna(nullptr);
  RefrescaChecks();
  Actu_Paneles_Nocturno(false);
  Actu_Botones_Configurables(nullptr);
}

void TAForm_VeduzIZU::Click_Command_Vistas_Full_Screen() {
  if (!pantallaCompleta_ && Config && Config->Mostrar_Aviso_FullScreen) {
    const int r = MessageBoxGGPS(Texto_Idioma("3D", 0), Texto_Idioma("VeduzIZU", 1), 0x20024, 0, nullptr);
    if ((r & 0xFF) != 6) return;
    // The box's check means "ask again": left unticked, never ask again.
    Config->Mostrar_Aviso_FullScreen = (r & messageboxgps::kAnswerUnticked) == 0;
  }
  pantallaCompleta_ = !pantallaCompleta_;
  RefrescaChecks();
  if (!lugarNormal_) lugarNormal_ = std::make_unique<TLugarNormal>();
  if (pantallaCompleta_) {
    lugarNormal_->maximizada = isMaximized();
    lugarNormal_->rect = geometry();
    lugarNormal_->botones = !PanelBotonesPlotter->isHidden();
    if (menuWidget()) menuWidget()->hide();
    PanelBotonesPlotter->hide();
    PanelToolBars->hide();
    StatusBarGPS->hide();
    if (gestor_) gestor_->Actu_Ocultar_Botones(true);
    setWindowState(Qt::WindowFullScreen);
  } else {
    if (lugarNormal_->maximizada) {
      setWindowState(Qt::WindowMaximized);
    } else {
      setWindowState(Qt::WindowNoState);
      setGeometry(lugarNormal_->rect);
    }
    if (menuWidget()) menuWidget()->show();
    PanelBotonesPlotter->setVisible(lugarNormal_->botones);
    PanelToolBars->show();
    StatusBarGPS->show();
    if (gestor_) gestor_->Actu_Ocultar_Botones(false);
  }
  EventoVentana(pantallaCompleta_ ? "PantallaCompleta_ON" : "PantallaCompleta_OFF");
}

void TAForm_VeduzIZU::Click_Command_Vistas_ModoTablet(int mode) {
  if (mode == -1) modoTablet_ = !modoTablet_;
  // No slate-mode report on this system: automatic means a desktop.
  else if (mode == -2) modoTablet_ = false;
  else modoTablet_ = mode != 0;
  if (Frame_Tools_1) {
    Actu_Botones_Configurables(nullptr);
    RefrescaChecks();
  }
}

void TAForm_VeduzIZU::Click_Command_Vistas_Ver_Favoritos() {
  bool ver = true;
  if (Config) {
    Config->View_Favorites = !Config->View_Favorites;
    ver = Config->View_Favorites;
  }
  if (Frame_Tools_1) Frame_Tools_1->SetBarVisible(4, ver);
  RefrescaChecks();
  EventoVentana(ver ? "ActivarBarraFavoritos_ON" : "ActivarBarraFavoritos_OFF");
}

void TAForm_VeduzIZU::Click_Command_Submenu(const char*) {}

// ---- moving map ----

void TAForm_VeduzIZU::GPSSwitchOnOffPressed() {
  if (!visor_) return;
  if (visor_->Entorno().Flota_EsActivo(0)) {
    visor_->StopRivezoRud();
    return;
  }
  visor_->StartRivezoRud(0, true);
  TelemetryEventAux(new SIEvent("ActivateGPS", SISeg::Map{}));
}

void TAForm_VeduzIZU::Click_Command_RivezoRud_Revisar_Dia_Anterior() {}
void TAForm_VeduzIZU::Click_Command_RivezoRud_Ver_Dia_Anterior() {}
void TAForm_VeduzIZU::Click_Command_RivezoRud_Ver_Dia_Siguiente() {}
void TAForm_VeduzIZU::Click_Command_RivezoRud_Registrar_Activo() {}

void TAForm_VeduzIZU::Click_Command_RivezoRud_Retraso() {
  if (!Config) return;
  DString texto;
  texto << TDifTemps(Config->Animacion_Retardada).segs / 60.0;
  if (!Execute_Dialog_Input("Retraso en minutos: ", Texto_Idioma("VeduzIZU", 1), texto, nullptr, false, false, false,
                            false))
    return;
  bool ok = false;
  const double minutos = QString::fromUtf8(texto.c_str()).trimmed().replace(',', '.').toDouble(&ok);
  // A delay must be a number of minutes that is not negative.
  if (!ok || !(minutos >= 0) || minutos > 1e7) {
    MessageBoxGGPS("Not a valid number of minutes", Texto_Idioma("VeduzIZU", 1), 16, 0, nullptr);
    return;
  }
  const double segundos = minutos * 60.0;
  Config->Animacion_Retardada = TDifTemps(segundos);
  if (barraRetardo_) barraRetardo_->setValue(static_cast<int>(segundos));
}

// ---- files and program ----

void TAForm_VeduzIZU::Click_Command_Archivo_Cerrar_Todo() {
  Anula_ZoomPan();
  if (!visor_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool borrado = visor_->Clear_All_b(false);
  QApplication::restoreOverrideCursor();
  if (!borrado) return;
  Cierra_Frame_Propiedades(true);
  Cierra_GraficaInferior();
  Cierra_EditRuta();
  if (TFrameFlotante* f = BuscaFrameForm(efOptimizacion)) Cierra_Frame_new(f, true, false, true);
  Cierra_Frame_Media();
  visor_->Modificado_Objetos(true, nullptr, 0);
  RefrescaChecks();
}

void TAForm_VeduzIZU::Click_Command_Archivo_Salir() {
  Anula_ZoomPan();
  close();
}

void TAForm_VeduzIZU::Click_Command_Archivo_Salir_Apagar() {
  // The close asks first, then hands the shut-down to the session manager.
  apagarAlSalir_ = true;
  Click_Command_Archivo_Salir();
}

void TAForm_VeduzIZU::Click_Command_Archivo_DebugAux1() {}
void TAForm_VeduzIZU::Click_Command_Archivo_DebugAux3() {}
void TAForm_VeduzIZU::Click_Command_Archivo_DebugAux4() {}
void TAForm_VeduzIZU::Click_Command_Popup_Vuelos_Subtrak_Graficas() {}

void TAForm_VeduzIZU::Click_Command_Archivo_Ejec_VornaScript() {
  TStringNomFitx nombre;
  if (!Get_Nombre_Archivo(static_cast<ETipoArchivo>(51), nombre, gnaAbrir, Texto_Idioma("VeduzIZU", 180))) return;
  Abre_Script(nullptr, DString(nombre.c_str()), nullptr, nullptr);
}

// ---- routes ----

void TAForm_VeduzIZU::Click_Command_Popup_Rutas_Cerrar() {
  if (!visor_) return;
  auto* ruta = dynamic_cast<TRuta*>(visor_->GetSeleccionado());
  if (!ruta) return;
  // Unsaved edits are saved or the close is given up.
  if (ruta->Modificado(false)) {
    TElemsIO io;
    if (!io.Guarda_Elemento_Preguntando(*ruta, true)) return;
  }
  Cierra_EditRuta();
  visor_->Elimina_Objeto(ruta, 0, false);
  visor_->InvalidateAll(nullptr);
}

// ---- video ----

void TAForm_VeduzIZU::Click_Command_Video_Asistente_Video_Track() {
  if (!visor_ || !datos_) return;
  if (datos_->tracks.Numero() == 0) {
    const int r = MessageBoxGGPS(Texto_Idioma("Fotos", 29), Texto_Idioma("VeduzIZU", 1), 1, 0, nullptr);
    if ((r & 0xFF) != 1) return;
    visor_->Click_Command_Vuelos_Abrir("VideoWizard");
  }
  if (datos_->tracks.Numero() != 1) {
    TStringErr error;
    error = "This operation can only be done with only one track loaded";
    visor_->ShowError(error);
    return;
  }
  // The wizard window comes with the media dialogs.
  LogC("The video wizard is not available");
}

// ---- logbook ----

void TAForm_VeduzIZU::Boton_Libro_Vuelo(int mode, void* data) {
  Anula_ZoomPan();
  if (BuscaFrameForm(efLibroVuelo)) {
    Cierra_LibroVuelo();
    return;
  }
  if (Pon_Frame_Libro_Vuelo(mode, static_cast<const char*>(data))) RefrescaChecks();
}

void TAForm_VeduzIZU::Cierra_LibroVuelo() {
  if (TFrameFlotante* f = BuscaFrameForm(efLibroVuelo)) Cierra_Frame_new(f, true, false, true);
}

intptr_t TAForm_VeduzIZU::Click_Command_Archivo_Abrir(TCommandVornalisadv& cmd) {
  TStringNomFitx nombre(cmd.param.c_str());
  if (nombre.IsEmpty() &&
      !Get_Nombre_Archivo(static_cast<ETipoArchivo>(42), nombre, gnaAbrir, Texto_Idioma("Menu", 138)))
    return 0;
  DString parametros;
  // A quoted name may carry the file's own options after it.
  if (nombre.c_str()[0] == '"') nombre.Separa_Parametros(parametros);
  return reinterpret_cast<intptr_t>(
      Abre_Archivo(nombre, nullptr, parametros.IsEmpty() ? nullptr : parametros.c_str(), taNinguno));
}
