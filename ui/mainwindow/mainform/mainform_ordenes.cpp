// The main window's own commands whose dialogs and frames are not there
// yet: each says so once in the log.
#include <mutex>
#include <set>
#include <string>

#include "foundation/runtime/logfile.h"
#include "model/commands/comandas/comando.h"
#include "ui/mainwindow/mainform/mainform.h"

namespace {
// Once per command and run, so a held key does not flood the log.
void NoDisponible(const char* name) {
  static std::mutex lock;
  static std::set<std::string> vistos;
  std::lock_guard<std::mutex> g(lock);
  if (vistos.insert(name).second) LogC((std::string("Not available yet: ") + name).c_str());
}
}  // namespace

void TAForm_VeduzIZU::Click_Command_RivezoRud_Start_Video_View() {
  NoDisponible("Click_Command_RivezoRud_Start_Video_View");
}

void TAForm_VeduzIZU::Click_Command_RivezoRud_Video_Record() {
  NoDisponible("Click_Command_RivezoRud_Video_Record");
}

void TAForm_VeduzIZU::Click_Command_Mapas_Abrir_URL() {
  NoDisponible("Click_Command_Mapas_Abrir_URL");
}


void TAForm_VeduzIZU::Click_Command_Archivo_DebugAux2() {
  NoDisponible("Click_Command_Archivo_DebugAux2");
}

void TAForm_VeduzIZU::Click_Command_Vuelos_Trackserver(const char*) {
  NoDisponible("Click_Command_Vuelos_Trackserver");
}

void TAForm_VeduzIZU::Click_Command_Vuelos_Libro_AbrirOtro() {
  NoDisponible("Click_Command_Vuelos_Libro_AbrirOtro");
}

void TAForm_VeduzIZU::Click_Command_Vuelos_Libro_Nuevo() {
  NoDisponible("Click_Command_Vuelos_Libro_Nuevo");
}

void TAForm_VeduzIZU::Click_Command_Vuelos_Polar_Crear() {
  NoDisponible("Click_Command_Vuelos_Polar_Crear");
}

void TAForm_VeduzIZU::Click_Command_Vuelos_Polar_Editar() {
  NoDisponible("Click_Command_Vuelos_Polar_Editar");
}

void TAForm_VeduzIZU::Click_Command_Popup_Vuelos_Enviar_Trackserver() {
  NoDisponible("Click_Command_Popup_Vuelos_Enviar_Trackserver");
}

void TAForm_VeduzIZU::Click_Command_Popup_Vuelos_Optimizar() {
  NoDisponible("Click_Command_Popup_Vuelos_Optimizar");
}

void TAForm_VeduzIZU::Click_Command_Popup_Vuelos_EnviarTracksPriv() {
  NoDisponible("Click_Command_Popup_Vuelos_EnviarTracksPriv");
}

void TAForm_VeduzIZU::Click_Command_Popup_Rutas_Insertar_WPT() {
  NoDisponible("Click_Command_Popup_Rutas_Insertar_WPT");
}

void TAForm_VeduzIZU::Click_Command_Popup_Rutas_Graficas(TElementoGPS*) {
  NoDisponible("Click_Command_Popup_Rutas_Graficas");
}

void TAForm_VeduzIZU::Click_Command_Comm_Bajar_Track() {
  NoDisponible("Click_Command_Comm_Bajar_Track");
}

void TAForm_VeduzIZU::Click_Command_Comm_Dowload_VornaPocket() {
  NoDisponible("Click_Command_Comm_Dowload_VornaPocket");
}

void TAForm_VeduzIZU::Panel_Control_GPS() {
  NoDisponible("Panel_Control_GPS");
}

void TAForm_VeduzIZU::Click_Comanda_Popup_LibroVuelo_AbrirVuelo() {
  NoDisponible("Click_Comanda_Popup_LibroVuelo_AbrirVuelo");
}

void TAForm_VeduzIZU::Click_Comanda_Popup_LibroVuelo_Eliminar() {
  NoDisponible("Click_Comanda_Popup_LibroVuelo_Eliminar");
}

void TAForm_VeduzIZU::Click_Command_EditPol_Edit_Altimetria_Linea() {
  NoDisponible("Click_Command_EditPol_Edit_Altimetria_Linea");
}

void TAForm_VeduzIZU::Click_Command_EditPol_Goto_Place_Red_Vectorial() {
  NoDisponible("Click_Command_EditPol_Goto_Place_Red_Vectorial");
}

void TAForm_VeduzIZU::Click_Command_Archivo_Oru_Nuvol() {
  NoDisponible("Click_Command_Archivo_Oru_Nuvol");
}

void TAForm_VeduzIZU::Click_Command_Popup_Archivo_Update_Syla() {
  New_Version(true);
}

void TAForm_VeduzIZU::Click_Command_Popup_Archivo_Update_Terv() {
  New_Version(true);
}
