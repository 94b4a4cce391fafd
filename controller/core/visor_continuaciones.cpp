// Commands that ask the user and go on with the answer: the answer may come
// later, through EndInputTextC and EndMessageBoxC, when another interface
// shows the dialog without blocking. Also the controller's error display.
#include "controller/core/visor_continuaciones.h"

#include <cstring>
#include <string>

#include "controller/core/visor.h"
#include "controller/core/visor_servicios_ui.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/dstring.h"
#include "model/commands/comandas/comando.h"

TServiciosVisorUI& Servicios_Visor_UI() {
  static TServiciosVisorUI s;
  return s;
}

// ---- Dialogs ----

bool TVisor_Vornalis::Show_Dialog_Input(const char* texto1, const char* texto2, DString& respuesta, int, const char*,
                                        TFuncEvent*, bool, bool) {
  // Always modal on the desktop.
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (!s.inputTexto) {
    Manejador_No_Disponible("Execute_Dialog_Input");
    return false;
  }
  return s.inputTexto(texto1 ? texto1 : "", texto2 ? texto2 : "", respuesta);
}

bool TVisor_Vornalis_Comun::Show_Dialog_Input_Time(const char* prompt, DString& value, bool& later,
                                                   TFuncEvent* callback) {
  if (!hooksDialogos_.inputTime) return false;
  hooksDialogos_.inputTime(hooksDialogos_.data, prompt, value, callback);
  later = true;
  return true;
}

int TVisor_Vornalis_Comun::Show_MessageBox(const char* text, const char* title, int style, int def) {
  if (TDatos_Vornalis* d = TDatos_Vornalis::Documento()) return d->MessageBoxGPS(text, title, style, def, nullptr);
  return MessageBoxGPS(text, title, style);
}

bool TVisor_Vornalis_Comun::Ejecuta_Dialog_Radios(VectorS<DString>& options, int& choice, const char* title,
                                                  const char* prompt, bool& later, bool flag, TFuncEvent* callback,
                                                  TDibIG*) {
  if (hooksDialogos_.radios) {
    hooksDialogos_.radios(hooksDialogos_.data, title, prompt, options, choice, flag, callback);
    later = true;
    return false;
  }
  later = false;
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (!s.preguntaRadios) {
    Manejador_No_Disponible("TForm_Pregunta_Radios");
    return false;
  }
  return s.preguntaRadios(options, choice, title ? title : "", prompt ? prompt : "");
}

void TVisor_Vornalis_Comun::ClosePagesUI(int n, const char* text, TElementoGPS* e) {
  if (hooksDialogos_.closePages) hooksDialogos_.closePages(hooksDialogos_.data, n, text, e);
}

// ---- Pending dialogs ----

void TVisor_Vornalis_Comun::SetPendiente(int kind, TElementoGPS* e, void* e2, const DString* text) {
  SetTipoInputPendiente(kind);
  elemPendiente_ = e;
  elem2Pendiente_ = e2;
  if (text) textoPendiente_ = *text;
}

void TVisor_Vornalis_Comun::CancelDlgStats() {
  // The statistics dialogs' stack comes with the selection records; until
  // then only the pending kind is held here.
  SetTipoInputPendiente(0);
}

void TVisor_Vornalis_Comun::EndMessageBoxC(int answer) {
  const int kind = GetTipoInputPendiente();
  if (kind == 43) respuestaPregunta43_ = answer == 6 ? 1 : 2;
  if (kind != 65) CancelDlgStats();
}

void TVisor_Vornalis_Comun::EndInputTextC(int result, const DString& text) {
  const int kind = GetTipoInputPendiente();
  TElementoGPS* e = elemPendiente_;
  bool soloTipo = false;
  if (result == 1) {
    switch (kind) {
      case 10: Click_Command_Popup_Vuelos_Reducir_Puntos2(e, text); break;
      case 11: Click_Command_Popup_Vuelos_Convert_Ruta2(e, text); break;
      case 28: Click_Command_Vistas_Girar_paso2(text); break;
      case 34: Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(e, text); break;
      case 38: Click_Command_Waypoints_Archivo_Nuevo_paso2(text); break;
      case 39: Click_Command_Rutas_Crear_Dlg_paso2(text); break;
      case 44: {
        DString linea("Debug Input: ");
        linea += text;
        LogC(linea.c_str());
        break;
      }
      case 53: Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(e, text.c_str()); break;
      case 57: Click_Command_Friends_Add_paso3(text, nullptr, true, false); break;
      case 58:
        // The next step may ask again: it must find the kind cleared.
        SetTipoInputPendiente(0);
        soloTipo = true;
        Click_Command_Friends_Register_paso2(text, nullptr);
        break;
      case 59: {
        SetTipoInputPendiente(0);
        soloTipo = true;
        const DString primero = textoPendiente_;
        Click_Command_Friends_Register_paso3(primero, text, nullptr);
        break;
      }
      case 60: Click_Command_Friends_Send_SMS_paso2(e, text); break;
      case 67: Click_Command_Popup_SendTo_Friend_paso3(e, elem2Pendiente_, text); break;
      case 68: {
        DString error;
        const TServiciosVisorUI& s = Servicios_Visor_UI();
        const bool ok = s.setInternationalTelCode && s.setInternationalTelCode(text, error);
        if (!ok) {
          if (!s.setInternationalTelCode) error = "not available on this system";
          ShowError(CDString(error.c_str()));
          // The question stays open for another try.
          return;
        }
        Click_Command_Friends_Add_paso2(0, nullptr);
        break;
      }
      default: break;
    }
  }
  if (kind == 65) return;
  if (soloTipo) return;
  elemPendiente_ = nullptr;
  SetTipoInputPendiente(0);
}

// ---- Errors ----

void TVisor_Vornalis_Comun::ShowError(const CDString& text) {
  const char* t = text.c_str();
  if (std::strcmp(t, "noerror") == 0) return;
  if (!TThreadQOR::InMainThreadNow()) {
    // Each error travels in its own copy: two workers failing at once must
    // not overwrite each other's text before the main thread shows it.
    TFuncEvent ev;
    ev.SetMemberFunc(this, &TVisor_Vornalis_Comun::feFuncShowError);
    ev.text1 = t;
    ev.DoPostExecute(nullptr, true);
    return;
  }
  const char* titulo = Texto_Idioma("VeduzIZU", 1);
  if (t[0] == '@') {
    const TServiciosVisorUI& s = Servicios_Visor_UI();
    if (s.messageBoxWarning) s.messageBoxWarning(t, titulo);
    else MessageBoxGPS(t, titulo, 0x30);
    return;
  }
  if (!*t) {
    Warning_Vornalis(33011, "TVisor_Vornalis_Comun::ShowError => mensaje VACIO", 4);
    return;
  }
  Warning_Vornalis(33011, t, 4);
  MessageBoxGPS(t, titulo, 16);
}

void TVisor_Vornalis_Comun::feFuncShowError(TParamsFuncEvent& params) {
  ShowError(CDString(params.event ? params.event->text1.c_str() : ""));
}

void TVisor_Vornalis_Comun::OnWarningRel(int, const char* text, int flags) {
  if (flags != 1) return;
  char* copia = strdup(text ? text : "");
  if (!PostExecuteG(TNotifyClosure::Of<&TVisor_Vornalis_Comun::peOnWarningRel>(this), copia, 0)) free(copia);
}

void TVisor_Vornalis_Comun::peOnWarningRel(void* sender) {
  char* text = static_cast<char*>(sender);
  // A box already open: this one is dropped rather than stacked.
  if (!mostrandoWarningRel_) {
    mostrandoWarningRel_ = true;
    ShowError(CDString(text));
    mostrandoWarningRel_ = false;
  }
  free(text);
}

// ---- Confirmed commands and parameter options ----

void TCallbackVornaForce::OnCommandFoced() {
  if (!visor_) return;
  TCommandVornalisadv c(comanda_, "/force=1", e_);
  visor_->Ejecuta_Comanda_Obj(c);
}

bool Param_Forzado(const char* param) { return param && std::strstr(param, "/force=1") != nullptr; }

bool Param_Valor_Opcion(const char* param, const char* name, DString& value, bool sinComillas) {
  value = "";
  if (!param || !name || !*name) return false;
  const char* p = std::strstr(param, name);
  if (!p) return false;
  p += std::strlen(name);
  const char* fin = std::strstr(p, " /");
  const std::string v = fin ? std::string(p, fin) : std::string(p);
  value = v.c_str();
  if (sinComillas) value.Saca_Comillas();
  return !value.IsEmpty();
}

// ---- Continuations whose subsystems answer them ----

void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Reducir_Puntos2(TElementoGPS*, const DString&) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Reducir_Puntos2");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Convert_Ruta2(TElementoGPS*, const DString&) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Convert_Ruta2");
}
void TVisor_Vornalis_Comun::Click_Command_Vistas_Girar_paso2(const DString&) {
  Manejador_No_Disponible("Click_Command_Vistas_Girar_paso2");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(TElementoGPS*, const DString&) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2");
}
void TVisor_Vornalis_Comun::Click_Command_Waypoints_Archivo_Nuevo_paso2(const DString&) {
  Manejador_No_Disponible("Click_Command_Waypoints_Archivo_Nuevo_paso2");
}
void TVisor_Vornalis_Comun::Click_Command_Rutas_Crear_Dlg_paso2(const DString&) {
  Manejador_No_Disponible("Click_Command_Rutas_Crear_Dlg_paso2");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Add_paso2(int, void*) {
  Manejador_No_Disponible("Click_Command_Friends_Add_paso2");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Add_paso3(const DString&, void*, bool, bool) {
  Manejador_No_Disponible("Click_Command_Friends_Add_paso3");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Register_paso2(const DString&, void*) {
  Manejador_No_Disponible("Click_Command_Friends_Register_paso2");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Register_paso3(const DString&, const DString&, void*) {
  Manejador_No_Disponible("Click_Command_Friends_Register_paso3");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Send_SMS_paso2(TElementoGPS*, const DString&) {
  Manejador_No_Disponible("Click_Command_Friends_Send_SMS_paso2");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_SendTo_Friend_paso3(TElementoGPS*, void*, const DString&) {
  Manejador_No_Disponible("Click_Command_Popup_SendTo_Friend_paso3");
}
