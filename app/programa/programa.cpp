// The program's run: brings the process up, creates the three forms that
// live for the whole run and runs the message loop until the main form
// closes. Everything else is the main form's to create and to tear down.
#include "app/programa/programa.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/startup/startup.h"
#include "controller/core/visor_arranque.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/text/dstring.h"
#include "devices/storage/liststorage.h"
#include "mapdata/indexmap/importadormapas.h"
#include "model/config/cmdline.h"
#include "platform/instance.h"
#include "platform/session/apagado.h"
#include "platform/vcl/application.h"
#include "ui/tracktools/propsubtrack.h"
#include "ui/mainwindow/mainform/bucleqt.h"
#include "controller/core/visor.h"
#include "controller/core/visor_servicios_ui.h"
#include "elements/tracks/trackrutabase.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "online/services/viewerstatusreport.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/recursos/recursos.h"
#include "ui/mainwindow/splash/disclaimer.h"
#include "ui/mainwindow/splash/seleccionidioma.h"
#include "ui/mainwindow/splash/splash.h"

namespace {

// What later starts handed over, waiting for the main thread. The queue
// owns the paths, so a request still waiting at the end is simply freed.
struct TRecibidos {
  std::mutex lock;
  std::vector<std::vector<std::string>> listas;
  bool mostrar = false;
};
TRecibidos g_recibidos;

void AtiendeRecibidos(void* form, void*) {
  std::vector<std::vector<std::string>> listas;
  bool mostrar;
  {
    std::lock_guard<std::mutex> g(g_recibidos.lock);
    listas.swap(g_recibidos.listas);
    mostrar = std::exchange(g_recibidos.mostrar, false);
  }
  auto* f = static_cast<TAForm_VeduzIZU*>(form);
  for (const auto& l : listas) f->Abre_Archivos(l);
  if (mostrar && listas.empty()) f->Abre_Archivos({});
}

void InstalaServicios() {
  // The process start loaded the language, the datums, the projections and
  // the plug-ins already: the controller's steps do not load them twice.
  TServiciosVisor s;
  s.idiomaCargado = true;
  Instala_Servicios_Visor(s);
  TServiciosFormPpal f;
  f.apagaEquipo = [](DString& error) {
    std::string e;
    const bool ok = platform::ApagaEquipo(e);
    error = e.c_str();
    return ok;
  };
  Instala_Servicios_FormPpal(f);
  TAForm_VeduzIZU::SetAvisoSubtrack([] {
    if (Form_Propiedades_Subtrack) Form_Propiedades_Subtrack->Actualiza();
  });
}

// What the controller carries out for other programs reaches the main
// form's file opening and the live mobiles' navigation.
void InstalaServiciosExternos() {
  TServiciosVisorUI& s = Servicios_Visor_UI();
  s.abreArchivo = [](const char* name) -> TElementoGPS* {
    // Another program never hands over a cloud login code.
    if (!AForm_VeduzIZU || TAForm_VeduzIZU::EsEnlaceCodigoNube(name)) return nullptr;
    TStringNomFitx nombre(name);
    return AForm_VeduzIZU->Abre_Archivo(nombre, nullptr, nullptr, taNinguno);
  };
  s.navegaRuta = [](TElementoGPS& e, int start) {
    auto* ruta = dynamic_cast<TTrackRutaBase*>(&e);
    auto* d = dynamic_cast<TDatos_Vornalis_PC*>(TDatos_Vornalis::Documento());
    return ruta && d && d->flota.Ini_Navegacion(*ruta, start, false);
  };
}

}  // namespace

int Vornalis_Ejecuta(TApplication& app) {
  TPostExecuteLoopQt bucle;
  DString error;
  if (!VornalisStart(nullptr, error)) {
    std::fprintf(stderr, "Vornalis: %s\n", error.c_str());
    return 1;
  }
  InstalaServicios();
  app.Initialize();
  app.SetTitle(Titulo_Vorna_GPS_Dominant.IsEmpty() ? std::string("Vornalis") : Titulo_Vorna_GPS_Dominant.c_str());
  app.HelpFile.clear();
  app.ShowMainForm = false;
  app.MainFormOnTaskBar = true;

  // The controller's map imports and device commands reach these; they
  // outlive the forms.
  TImportadorMapas importador;
  std::unique_ptr<TListStorageElements> dispositivos;
  auto* form = new TAForm_VeduzIZU(nullptr);
  app.Adopt(form);
  if (form->Construido()) {
    InstalaServiciosExternos();
    // No upload client for status reports exists yet: they are built and
    // wait in the data folder.
    TVisor_Vornaliswin* visor = form->Visor();
    // The controller owns its viewers.
    form->Visor()->Viewers().Anyade_Viewer(new TViewerStatusReport(
        [visor](TCommandVornalisadv& c) { return visor->Ejecuta_Comanda(c); }, visor->ThreadFastProcesses(), Config,
        nullptr));
    importador.Instala_en_Visor(*form->Visor());
    dispositivos = std::make_unique<TListStorageElements>(*form->Visor());
    dispositivos->Instala_en_Visor();
    form->FormCreate();
    form->Conecta_Mensajes_Sistema();
    auto* recursos = new TForm_Recursos(nullptr);
    Form_Recursos = recursos;
    app.Adopt(recursos);
    TSplashHooks hooks;
    hooks.ActivateSplash = [form] { form->ActivateSplash(); };
    hooks.DeleteSplash = [form] { form->DeleteSplash(); };
    hooks.CloseMainForm = [form] { form->close(); };
    hooks.AskLanguage = [] {
      TForm_Seleccion_Idioma idiomas;
      return idiomas.Ejecuta();
    };
    hooks.TranslateMainForm = [form] { form->Traduce_Todo(); };
    hooks.ShowTerms = [&app](const char* file) {
      const bool nuevo = Form_Disclaimer == nullptr;
      const bool aceptado = Muestra_Terminos(file);
      if (nuevo && Form_Disclaimer) app.Adopt(Form_Disclaimer);
      return aceptado;
    };
    TSplashEdition edicion;
    edicion.version = VORNALIS_VERSION;
    auto* splash = new TForm_Splash(nullptr, hooks, edicion);
    Form_Splash = splash;
    app.Adopt(splash);
    splash->show();

    // This instance takes the files of later starts; they reach the main
    // form through the main thread.
    platform::InstanceServer servidor;
    std::string e;
    const bool escuchando = servidor.Start(
        [form](const platform::InstanceRequest& r) {
          {
            std::lock_guard<std::mutex> g(g_recibidos.lock);
            if (r.kind == platform::kInstanceOpen) g_recibidos.listas.push_back(r.paths);
            else g_recibidos.mostrar = true;
          }
          return PostExecuteG({&AtiendeRecibidos, form}, nullptr) ? platform::kInstanceTaken
                                                                    : platform::kInstanceNotReached;
        },
        e);
    if (!escuchando) LogC(("Files of later starts are not taken: " + e).c_str());
    LogC("Vornalis " VORNALIS_VERSION " started");

    app.Run();
    servidor.Stop();
    CancelPostExecute({&AtiendeRecibidos, form});
  }
  // The forms go before the process services they use.
  app.DestroyForms();
  VornalisStop();
  return 0;
}
