// From a command object to its handler: the main window's part of the
// command chain.
#include <QApplication>

#include "controller/core/visor.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "model/commands/comandas/comando.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/modales/opciones.h"
#include "ui/mainwindow/usage/sievent.h"

TFrame_2D* TAForm_VeduzIZU::GetFocusedFrame2D() {
  if (gestor_) {
    if (auto* c = dynamic_cast<TCFrame_2D*>(gestor_->GetFocusedFrame(3))) return c->Frame();
    if (auto* c = dynamic_cast<TCFrame_2D*>(gestor_->Busca(typeid(TCFrame_2D), nullptr, -1, true))) return c->Frame();
  }
  return frame2D_;
}

intptr_t TAForm_VeduzIZU::Ejecuta_Comanda(TCommandVornalisadv& cmd) {
  if (!construido_) return 0;
  const int id = static_cast<int>(cmd.comanda);
  TVisor_Vornalis* visor = dynamic_cast<TVisor_Vornalis*>(cmd.visor);
  // View commands follow the focused map view, not the main one.
  if (id > 100 && id <= 200 && visor == visor_.get()) {
    if (TFrame_2D* f = GetFocusedFrame2D(); f && f->Visor()) visor = f->Visor();
  }
  if (!visor) visor = visor_.get();

  if (gestor_ && gestor_->Ejecuta_Comanda(cmd)) return 0;
  if (Form_Opciones_New && Form_Opciones_New->isVisible() && Form_Opciones_New->Ejecuta_Comanda(cmd)) return 0;
  if (!visor->Pre_Ejecuta_Comanda(cmd)) return 0;
  if (!cmd.objeto) cmd.objeto = visor_->GetSeleccionado();

  switch (id) {
    case -1: return 0;
    case 126: Click_Command_Vistas_Ver_Arbol_Datos(true, true); return 0;
    case 129: Click_Command_Vistas_Vision_Nocturna(); return 0;
    case 136: Click_Command_Vistas_Full_Screen(); return 0;
    case 201: GPSSwitchOnOffPressed(); return 0;
    case 244: Click_Command_RivezoRud_Revisar_Dia_Anterior(); return 0;
    case 250: Click_Command_RivezoRud_Retraso(); return 0;
    case 256: Click_Command_RivezoRud_Ver_Dia_Anterior(); return 0;
    case 257: Click_Command_RivezoRud_Ver_Dia_Siguiente(); return 0;
    case 261: Click_Command_RivezoRud_Start_Video_View(); return 0;
    case 262: Click_Command_RivezoRud_Video_Record(); return 0;
    case 264: Click_Command_RivezoRud_Registrar_Activo(); return 0;
    case 326: Click_Command_Mapas_Abrir_URL(); return 0;
    case 503: {
      Click_Command_Archivo_Cerrar_Todo();
      DString origen;
      TVisor_Vornalis_Comun::GetAccessedFromMenuToolBarTeclado(cmd, origen);
      TelemetryEventAux(new SIEvent("CloseAll", SISeg::Build(SISeg("AccessedFrom", origen.c_str()))));
      return 0;
    }
    case 506: Click_Command_Archivo_Salir(); return 0;
    case 507: Click_Command_Archivo_Salir_Apagar(); return 0;
    case 552:
      if (isMinimized()) showNormal();
      raise();
      activateWindow();
      return 0;
    case 553: Click_Command_Archivo_DebugAux1(); return 0;
    case 554: return Click_Command_Archivo_Abrir(cmd);
    case 555: Click_Command_Archivo_Ejec_VornaScript(); return 0;
    case 559: Click_Command_Archivo_DebugAux2(); return 0;
    case 560: Click_Command_Archivo_DebugAux3(); return 0;
    case 565: Click_Command_Archivo_DebugAux4(); return 0;
    case 678: Click_Command_Popup_Archivo_Update_Syla(); return 0;
    case 679: Click_Command_Popup_Archivo_Update_Terv(); return 0;
    case 704: Boton_Libro_Vuelo(0, nullptr); return 0;
    case 705: Click_Command_Vuelos_Trackserver(cmd.param.c_str()); return 0;
    case 718: Click_Command_Vuelos_Libro_AbrirOtro(); return 0;
    case 719: Click_Command_Vuelos_Libro_Nuevo(); return 0;
    case 721: Boton_Libro_Vuelo(2, nullptr); return 0;
    case 724: Click_Command_Vuelos_Polar_Crear(); return 0;
    case 725: Click_Command_Vuelos_Polar_Editar(); return 0;
    case 764: Click_Command_Popup_Vuelos_Enviar_Trackserver(); return 0;
    case 766: Click_Command_Popup_Vuelos_Optimizar(); return 0;
    case 770: Click_Command_Popup_Vuelos_EnviarTracksPriv(); return 0;
    case 779: Click_Command_Popup_Vuelos_Subtrak_Graficas(); return 0;
    case 852: Click_Command_Popup_Rutas_Cerrar(); return 0;
    case 856: Click_Command_Popup_Rutas_Insertar_WPT(); return 0;
    case 865: Click_Command_Popup_Rutas_Graficas(cmd.objeto); return 0;
    case 1001: Click_Command_Comm_Bajar_Track(); return 0;
    case 1019: Click_Command_Comm_Dowload_VornaPocket(); return 0;
    case 1020: Panel_Control_GPS(); return 0;
    // The logbook's and the route editor's commands go to their frames,
    // which open with their own Parts; none is open yet.
    case 1201: case 1202: case 1204: case 1207: case 1208: case 1209: case 1210: return 0;
    case 1203: Cierra_LibroVuelo(); return 0;
    case 1250: Click_Comanda_Popup_LibroVuelo_AbrirVuelo(); return 0;
    case 1252: Click_Comanda_Popup_LibroVuelo_Eliminar(); return 0;
    case 1501: return 0;
    case 1601: visor_->Aborta(); return 0;
    case 1630: Click_Command_EditPol_Edit_Altimetria_Linea(); return 0;
    case 1648: Click_Command_EditPol_Goto_Place_Red_Vectorial(); return 0;
    case 1701: case 1702: case 1703: return 0;
    case 2358: Click_Command_Video_Asistente_Video_Track(); return 0;
    case 2453: Click_Command_Vistas_ModoTablet(-1); return 0;
    case 2800: Click_Command_Vistas_Ver_Favoritos(); return 0;
    case 3029: Click_Command_Submenu(cmd.param.c_str()); return 0;
    case 3713: Click_Command_Archivo_Oru_Nuvol(); return 0;
    default: break;
  }
  if (!visor->Ejecuta_Comanda_ObjD(cmd)) return 0;
  visor_->Actu_Checks_Global(false);
  // An element handed back stays the result; a bare "handled" is 0.
  return reinterpret_cast<intptr_t>(cmd.resultado);
}

void TAForm_VeduzIZU::fEvEjecutaComanda(TParamsFuncEvent& p) {
  auto* cmd = static_cast<TCommandVornalisadv*>(p.arg);
  if (!cmd) return;
  if (cmd->postEjecutar) {
    EvEjecutaComandaPost(nullptr, *cmd);
    return;
  }
  const intptr_t r = Ejecuta_Comanda(*cmd);
  cmd->resultado = reinterpret_cast<TElementoGPS*>(r);
}

// Any thread. The copies wait in the form's queue, so a copy whose turn
// never comes (the window closed first) is still freed.
void TAForm_VeduzIZU::EvEjecutaComandaPost(void*, const TCommandVornalisadv& cmd) {
  auto copia = std::make_unique<TCommandVornalisadv>();
  *copia = cmd;
  copia->postEjecutar = false;
  std::lock_guard<std::mutex> g(colaLock_);
  cola_.push_back(std::move(copia));
  if (!PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peEjecutaComanda>(this), nullptr)) cola_.pop_back();
}

void TAForm_VeduzIZU::peEjecutaComanda(void*) {
  std::unique_ptr<TCommandVornalisadv> c;
  {
    std::lock_guard<std::mutex> g(colaLock_);
    if (cola_.empty()) return;
    c = std::move(cola_.front());
    cola_.pop_front();
  }
  Ejecuta_Comanda(*c);
}
