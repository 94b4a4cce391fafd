// The notice window's content for a new program version, and what a click
// on one of its links does. The server's answer is outside data: its links
// leave the program only as https addresses opened in the user's browser,
// and nothing the server sends is run as a script or installer.

#include <string>

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/version.h"
#include "model/config/config.h"
#include "online/services/updater/updater.h"
#include "tools/script/vornascript.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/mainwindow/notificaciones/notificaciones.h"
#include "ui/webdialogs/webnavigator.h"

namespace {
TAForm_VeduzIZU::TAbreWebExterno g_abreWebExterno = nullptr;

bool EmpiezaPorAviso(const char* s, const char* prefijo) {
  while (*prefijo)
    if (*s++ != *prefijo++) return false;
  return true;
}

void CajaAviso(const char* texto, int estilo) { MessageBoxGGPS(texto, Texto_Idioma("VeduzIZU", 1), estilo, 0, nullptr); }
}  // namespace

void TAForm_VeduzIZU::SetAbreWebExterno(TAbreWebExterno fn) { g_abreWebExterno = fn; }

void TAForm_VeduzIZU::New_Version(bool asked) {
  // Offline, only the user's own request reaches the updater.
  if (!asked && TVisor_Vornalis_Comun::Arranque_Offline()) return;
  preguntadoVersion_ = asked;
  TFuncEvent done;
  done.SetMemberFunc(this, &TAForm_VeduzIZU::EvWatchdogNewVersion2);
  TUpdater::AskUpdateTervData(done);
}

void TAForm_VeduzIZU::EvWatchdogNewVersion2(TParamsFuncEvent& p) {
  auto* answer = static_cast<TUpdaterItem*>(p.arg);
  if (!answer) return;
  const DString error = answer->Get("ERROR");
  if (error.IsEmpty()) {
    ShowNotifNewTervVersion(*answer);
    return;
  }
  if (!preguntadoVersion_) return;
  if (error.Strcmp("126. No news") == 0)
    CajaAviso(Texto_Idioma("Comunicaciones", 107), 64);
  else
    CajaAviso(error.c_str(), 16);
}

void TAForm_VeduzIZU::ShowNotifNewTervVersion(const TUpdaterItem& answer) {
  int ofrecida = 0;
  if (!Lee_Version_100(answer.Get("not_ver").c_str(), ofrecida)) {
    LogC("New version notice refused: the offered version is not a number");
    return;
  }
  const bool depura = Config && Config->GetValorBool("General", "DebugNotif_New_Version", false);
  const int propia = depura ? 800 : VersionPrograma100();

  if (answer.Get("not_put_msg").Strcmp("0") != 0 && !answer.Get("not_put_msg").IsEmpty()) {
    DString texto = answer.Get("not_desc");
    int n = 0;
    if (!texto.SacaHex(n)) {
      LogC("New version message refused: not hexadecimal text");
      return;
    }
    // The message is text: it ends at its first zero byte.
    MessageBoxGGPS(std::string(texto.c_str(), strnlen(texto.c_str(), static_cast<size_t>(n))).c_str(),
                   Texto_Idioma("VeduzIZU", 1), 0, 0, nullptr);
    return;
  }
  if (ofrecida <= propia && ofrecida != 0) return;

  // The old notice may be the one whose link asked for this: it goes once
  // its click has ended.
  if (Form_Notificaciones) {
    Form_Notificaciones->hide();
    Form_Notificaciones->deleteLater();
    Form_Notificaciones = nullptr;
  }
  auto* f = new TForm_Notificaciones(this);
  f->Reset();
  f->tipo = 1;
  f->titulo = answer.Get("not_win_title");
  f->tiempoVisible = 20.0;
  f->onClick = &TAForm_VeduzIZU::sEvClickNotificacionP;
  f->contexto = this;
  f->AnyadeHiper(Texto_Idioma("Opciones", 0), Link_Script_Exec(501, "general"), true);
  f->AnyadeTexto(answer.Get("not_title"));
  const DString bajada = answer.Get("not_down");
  if (!Is_Major_Version_Changed(ofrecida, propia) && !bajada.IsEmpty())
    f->AnyadeHiper(answer.Get("not_down_info"), DString("vvdw://") + bajada.c_str(), false);
  const DString link = answer.Get("not_link");
  if (EmpiezaPorAviso(link.c_str(), "https://"))
    f->AnyadeHiper(answer.Get("not_info"), DString("e") + link.c_str(), false);
  else if (!link.IsEmpty())
    LogC("New version notice: a link that is not an https address was left out");
  f->Start();
}

void TAForm_VeduzIZU::sEvClickNotificacionP(TForm_Notificaciones* window, DString& target) {
  if (window && window->contexto) static_cast<TAForm_VeduzIZU*>(window->contexto)->EvClickNotificacion(target);
}

void TAForm_VeduzIZU::EvClickNotificacion(DString& target) {
  const char* t = target.c_str();
  auto abreFuera = [this](const char* direccion) {
    // Only an https address leaves the program.
    if (!EmpiezaPorAviso(direccion, "https://")) {
      LogC("Notice link not opened: not an https address");
      return;
    }
    if (g_abreWebExterno)
      g_abreWebExterno(direccion);
    else if (visor_)
      visor_->Click_Command_Archivo_Abrir_Web_Externo(direccion);
  };
  if (EmpiezaPorAviso(t, "vvdw://")) {
    // The new installer is never fetched nor started by the program: its
    // address goes to the user's browser.
    const std::string direccion = t + 7;
    std::string nombre = direccion.substr(0, direccion.find_first_of("?#"));
    nombre = nombre.substr(nombre.find_last_of('/') + 1);
    const size_t punto = nombre.find_last_of('.');
    std::string ext = punto == std::string::npos ? "" : nombre.substr(punto + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != "exe") {
      CajaAviso(Texto_Idioma("Menu", 560), 16);
      return;
    }
    abreFuera(direccion.c_str());
  } else if (EmpiezaPorAviso(t, "http://")) {
    Start_Web_Navigator(t, nullptr);
  } else if (EmpiezaPorAviso(t, "ehttp")) {
    abreFuera(t + 1);
  } else if (EmpiezaPorAviso(t, "vlps://")) {
    DString source(t + 7);
    Ejecuta_VornaScriptMsg(source, false, nullptr, nullptr, nullptr);
  }
}
