// The main window's notices and scripts: which answers of the update check
// make a notice and with which links, what a click on each link does (and
// that the server's links never run inside the program), and how scripts
// run, report and reach the window; where web windows go; and how the
// favourites bar is built.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QUrl>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/version.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "online/services/updater/updater.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "tools/script/vornascript.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/mainwindow/notificaciones/notificaciones.h"
#include "ui/webdialogs/webnavigator.h"
#include "ui/mainwindow/mainform/mainform_favoritos.h"

namespace avisos_test {

std::vector<std::string> cajas;
std::vector<std::string> externos;
std::vector<int> comandas;
bool dejarPasar = false;  // whether the controller lets commands go on
struct Modal {
  int w, h, tipo;
  std::string direccion;
};
std::vector<Modal> modales;
// Run inside the modal window's loop, when set.
void (*dentroDelModal)(TCFrame_Web_Navigator* f) = nullptr;

// A controller that records every command reaching it and stops it there.
class VisorAvisos : public TVisor_Vornaliswin {
 public:
  explicit VisorAvisos(TAForm_VeduzIZU* f) : TVisor_Vornaliswin(f) {}
  bool Pre_Ejecuta_Comanda(TCommandVornalisadv& c) override {
    comandas.push_back(static_cast<int>(c.comanda));
    return dejarPasar;
  }
};

class Avisos : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    cajas.clear();
    externos.clear();
    comandas.clear();
    config = AjustesDePrueba(dir);
    PonAjustePrueba("Windows", "Mostrar_Aviso_Cerrar", "0");
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    Instala_Servicios_Visor(s);
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char* text, const char*, int style) {
      cajas.push_back(std::string(text) + "|" + std::to_string(style));
      return 1;
    };
    Set_MessageBoxGPS_Boxes(boxes);
    TAForm_VeduzIZU::SetAbreWebExterno([](const char* a) { externos.push_back(a); });
    SetVersionPrograma100(895);
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorAvisos(f); });
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
    cajas.clear();
    comandas.clear();
    modales.clear();
    dejarPasar = false;
    TAForm_VeduzIZU::SetMuestraModalWeb([](QDialog* d, TCFrame_Web_Navigator* f) {
      modales.push_back({d->width(), d->height(), f->Get_atipo(), f->Direccion().c_str()});
      if (dentroDelModal) dentroDelModal(f);
    });
    dentroDelModal = nullptr;
  }
  void TearDown() override {
    form.reset();
    pump.Pump();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
    TAForm_VeduzIZU::SetMuestraModalWeb(nullptr);
    SetVersionPrograma100(0);
    TAForm_VeduzIZU::SetAbreWebExterno(nullptr);
    Set_MessageBoxGPS_Boxes({});
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  static TUpdaterItem Respuesta(const char* ver) {
    TUpdaterItem r;
    r.Set("not_win_title", "Vornalis");
    r.Set("not_title", "A new version");
    r.Set("not_ver", ver);
    r.Set("not_down", "https://example.org/setup.exe");
    r.Set("not_down_info", "Download");
    r.Set("not_link", "https://example.org/news");
    r.Set("not_info", "News");
    return r;
  }
  // The link targets of the visible notice, top to bottom; empty without one.
  static std::vector<std::string> Enlaces() {
    std::vector<std::string> r;
    if (!Form_Notificaciones || !Form_Notificaciones->isVisible()) return r;
    for (TLabelHiper* l : Hipers()) r.push_back(l->target.c_str());
    return r;
  }
  static std::vector<TLabelHiper*> Hipers() {
    std::vector<TLabelHiper*> r;
    for (QLabel* l : Form_Notificaciones->findChildren<QLabel*>())
      if (auto* h = dynamic_cast<TLabelHiper*>(l)) r.push_back(h);
    return r;
  }
  void Pulsa(const char* target) {
    DString t(target);
    form->EvClickNotificacion(t);
  }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
};

TEST_F(Avisos, ANoticeShowsOnlyForAVersionAboveOurs) {
  struct Caso {
    const char* ver;
    bool depura;
    bool muestra;
  } casos[] = {{"8.9x", false, false}, {"8.95", false, false}, {"8.96", false, true},
               {"", false, true},      {"8.01", false, false}, {"8.01", true, true}};
  for (const Caso& c : casos) {
    delete Form_Notificaciones;
    PonAjustePrueba("General", "DebugNotif_New_Version", c.depura ? "1" : "0");
    form->ShowNotifNewTervVersion(Respuesta(c.ver));
    EXPECT_EQ(Form_Notificaciones && Form_Notificaciones->isVisible(), c.muestra) << c.ver << " " << c.depura;
  }
  ASSERT_NE(Form_Notificaciones, nullptr);
  EXPECT_EQ(Form_Notificaciones->tipo, 1);
  EXPECT_DOUBLE_EQ(Form_Notificaciones->tiempoVisible.segs, 20.0);
  EXPECT_STREQ(Form_Notificaciones->titulo.c_str(), "Vornalis");
}

TEST_F(Avisos, TheNoticeCarriesOptionsDownloadAndOnlyHttpsInformationLinks) {
  form->ShowNotifNewTervVersion(Respuesta("8.96"));
  EXPECT_EQ(Enlaces(), (std::vector<std::string>{"vlps://Vornalis.Exec(501,\"general\");",
                                                 "vvdw://https://example.org/setup.exe", "ehttps://example.org/news"}));
  // A new major version gets no download link.
  form->ShowNotifNewTervVersion(Respuesta("9.00"));
  EXPECT_EQ(Enlaces().size(), 2u);
  // The server's link is never a script, an installer or a plain http page.
  for (const char* link : {"vlps://Vornalis.Exec(6700,\"x\");", "vvdw://https://evil.org/x.exe",
                           "http://example.org/news", "file:///etc/passwd"}) {
    TUpdaterItem r = Respuesta("8.96");
    r.Set("not_link", link);
    form->ShowNotifNewTervVersion(r);
    EXPECT_EQ(Enlaces().size(), 2u) << link;
  }
}

TEST_F(Avisos, AMessageAskedInsteadOfTheNoticeIsShownAsPlainText) {
  TUpdaterItem r = Respuesta("8.96");
  r.Set("not_put_msg", "1");
  r.Set("not_desc", "48656c6c6f");
  form->ShowNotifNewTervVersion(r);
  EXPECT_EQ(cajas, std::vector<std::string>{"Hello|0"});
  EXPECT_TRUE(Enlaces().empty());
  r.Set("not_desc", "486");
  cajas.clear();
  form->ShowNotifNewTervVersion(r);
  EXPECT_TRUE(cajas.empty()) << "odd hexadecimal text shows nothing";
}

TEST_F(Avisos, LinksOpenOnlyHttpsAddressesOutsideAndNeverFetchAnInstaller) {
  Pulsa("ehttps://example.org/news");
  Pulsa("ehttp://example.org/plain");
  EXPECT_EQ(externos, std::vector<std::string>{"https://example.org/news"});
  externos.clear();
  Pulsa("vvdw://https://example.org/setup.zip");
  EXPECT_TRUE(externos.empty());
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].substr(cajas[0].size() - 3), "|16") << "refused before anything else";
  Pulsa("vvdw://https://example.org/setup.exe?x=1");
  EXPECT_EQ(externos, std::vector<std::string>{"https://example.org/setup.exe?x=1"})
      << "the installer's address goes to the browser; nothing is downloaded or run";
  externos.clear();
  Pulsa("vvdw://http://example.org/setup.exe");
  Pulsa("javascript:alert(1)");
  EXPECT_TRUE(externos.empty());
}

TEST_F(Avisos, TheOptionsLinkRunsItsCommandThroughTheWindow) {
  form->ShowNotifNewTervVersion(Respuesta("8.96"));
  auto links = Hipers();
  ASSERT_FALSE(links.empty());
  Form_Notificaciones->OnClickLabel(links[0]);
  EXPECT_EQ(comandas, std::vector<int>{501});
  EXPECT_FALSE(Form_Notificaciones->isVisible());
  EXPECT_TRUE(cajas.empty());
}

TEST_F(Avisos, AFailedCheckSpeaksOnlyWhenTheUserAsked) {
  struct Caso {
    bool pedido;
    const char* error;
    const char* estilo;
  } casos[] = {{false, "126. No news", nullptr}, {false, "timeout", nullptr}, {true, "126. No news", "|64"},
               {true, "timeout", "|16"}};
  for (const Caso& c : casos) {
    cajas.clear();
    TUpdater::SetComprobador(nullptr);
    form->New_Version(c.pedido);
    TUpdaterItem r;
    r.Set("ERROR", c.error);
    TParamsFuncEvent p{nullptr, &r, nullptr, nullptr};
    form->EvWatchdogNewVersion2(p);
    pump.Pump();  // the check's own "not available" answer
    if (!c.estilo) {
      EXPECT_TRUE(cajas.empty()) << c.error;
    } else {
      ASSERT_FALSE(cajas.empty()) << c.error;
      EXPECT_EQ(cajas[0].substr(cajas[0].size() - 3), c.estilo) << c.error;
    }
  }
}

TEST_F(Avisos, AScriptRunsCommandsAndItsErrorIsShownOnce) {
  DString ok("Vornalis.Exec(501, \"general\");");
  EXPECT_TRUE(form->Ejecuta_VornaScriptMsg(ok, false, nullptr, nullptr, nullptr));
  EXPECT_EQ(comandas, std::vector<int>{501});
  EXPECT_TRUE(cajas.empty());
  EXPECT_FALSE(form->ScriptEnMarcha());

  DString malo("nonsense;");
  EXPECT_FALSE(form->Ejecuta_VornaScriptMsg(malo, false, nullptr, nullptr, nullptr));
  EXPECT_EQ(cajas, std::vector<std::string>{"script, line 1: unknown statement|0"});

  DString message, output;
  EXPECT_FALSE(form->Ejecuta_VornaScript(malo, message, output, false, nullptr, nullptr, nullptr, nullptr));
  EXPECT_STREQ(message.c_str(), "script, line 1: unknown statement");
}

int propios = 0;
TEST_F(Avisos, PreparingAScriptKeepsItsOwnSettingsCallbackAndReplacesTheRest) {
  TVornaScript s;
  s.onConfigChanged = {[](void*, const char*, const char*) { ++propios; }, nullptr};
  s.onDownloadMap = {[](void*, int, const char*, const char*) { ++propios; }, nullptr};
  form->PreparaVornaScript(&s);
  s.onConfigChanged.fn(s.onConfigChanged.ctx, "General", "x");
  EXPECT_EQ(propios, 1);
  EXPECT_EQ(s.onDownloadMap.ctx, form.get());
  EXPECT_EQ(s.hostForm, form.get());
  s.onDownloadMap.fn(s.onDownloadMap.ctx, 3, "x", "y");
  EXPECT_EQ(propios, 1);
  EXPECT_TRUE(cajas.empty()) << "kind 3 does nothing";
}

TEST_F(Avisos, APostedCommandFromTheScriptWindowAnswersNullAndRunsLater) {
  TCommandVornalisadv c(static_cast<TComandasVornalis>(3706), "");
  c.postEjecutar = true;
  DString result("stale");
  EXPECT_EQ(form->EvEjecutaComanda__(nullptr, c, result), nullptr);
  EXPECT_TRUE(comandas.empty());
  EXPECT_TRUE(result.IsEmpty());
  pump.Pump();
  EXPECT_EQ(comandas, std::vector<int>{3706});
}

TEST_F(Avisos, AWebPageScriptWritesItsResultAndMessageBack) {
  TParamsExecVornaScript r;
  r.source = "Vornalis.Exec(501, \"general\");";
  TStringErr message;
  TParamsFuncEvent p{nullptr, &r, &message, nullptr};
  form->feExecVornaScript(p);
  EXPECT_EQ(r.result, 1);
  EXPECT_TRUE(message.IsEmpty());
  r.source = "bad";
  form->feExecVornaScript(p);
  EXPECT_EQ(r.result, 0);
  EXPECT_FALSE(message.IsEmpty());
  message.Reported();
}

// ---- the web window ----

int Webs(TAForm_VeduzIZU& f) {
  int n = 0;
  for (int i = 0; i < f.Gestor()->NumeroControladores(); ++i)
    n += dynamic_cast<TCFrame_Web_Navigator*>(f.Gestor()->GetControlador(i)) != nullptr;
  return n;
}

TEST(WebModal, ItsSizeFollowsTheMainWindow) {
  struct Caso {
    int w, h, mw, mh;
  } casos[] = {{1024, 768, 640, 614}, {800, 450, 560, 500}, {801, 501, 500, 400}, {1920, 1080, 1200, 864}};
  for (const Caso& c : casos) {
    int w = 0, h = 0;
    Tamanyo_Web_Modal(c.w, c.h, w, h);
    EXPECT_EQ(w, c.mw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.mh) << c.w << "x" << c.h;
  }
}

TEST_F(Avisos, AFlagTwoPrefixOpensAModalWindowOverTheMainWindow) {
  form->resize(1024, 768);
  ASSERT_EQ(form->width(), 1024);
  ASSERT_EQ(form->height(), 768);
  EXPECT_EQ(form->Start_Web_Navigator("/flag=2;https://example.org/help", nullptr), nullptr)
      << "a modal window is gone once it closed";
  ASSERT_EQ(modales.size(), 1u);
  EXPECT_EQ(modales[0].w, 640);
  EXPECT_EQ(modales[0].h, 614);
  EXPECT_EQ(modales[0].tipo, 1);
  EXPECT_EQ(modales[0].direccion, "https://example.org/help") << "the prefix is stripped";
  EXPECT_FALSE(form->ModalWebVisible());
  EXPECT_EQ(Webs(*form), 0);
}

TAForm_VeduzIZU* formModal = nullptr;
std::vector<std::string> enModal;
TEST_F(Avisos, WhileAModalWebWindowShowsItTakesModalRequestsAndAnEmptyAddressClosesIt) {
  formModal = form.get();
  enModal.clear();
  dentroDelModal = [](TCFrame_Web_Navigator* f) {
    enModal.push_back(formModal->ModalWebVisible() ? "visible" : "hidden");
    enModal.push_back(formModal->Start_Web_Navigator("/flag=2;https://b.org", nullptr) == f ? "same" : "other");
    enModal.push_back(f->Direccion().c_str());
    enModal.push_back(formModal->Start_Web_Navigator("", nullptr) == nullptr ? "closed" : "open");
  };
  form->Start_Web_Navigator("/flag=2;https://a.org", nullptr);
  EXPECT_EQ(enModal, (std::vector<std::string>{"visible", "same", "https://b.org", "closed"}));
  EXPECT_EQ(modales.size(), 1u) << "no second modal window";
  EXPECT_EQ(Webs(*form), 0);
}

TEST_F(Avisos, ADockedWebWindowIsReusedAndClosedByAnEmptyAddress) {
  auto* w = dynamic_cast<TCFrame_Web_Navigator*>(form->Start_Web_Navigator("/flag=1,640,480;https://a.org", nullptr));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(modales.empty());
  EXPECT_EQ(w->Get_atipo(), 0);
  int ancho = 0, alto = 0;
  w->GetRecomendedSizes(ancho, alto);
  EXPECT_EQ(ancho, 640);
  EXPECT_EQ(alto, 480);
  EXPECT_STREQ(w->Direccion().c_str(), "https://a.org");
  EXPECT_EQ(form->Start_Web_Navigator("/flag=1;https://b.org", nullptr), w) << "same kind: the open window";
  EXPECT_STREQ(w->Direccion().c_str(), "https://b.org");
  EXPECT_EQ(Webs(*form), 1);
  EXPECT_EQ(form->Start_Web_Navigator("", nullptr), nullptr);
  EXPECT_EQ(Webs(*form), 1) << "closed after the current message";
  pump.Pump();
  EXPECT_EQ(Webs(*form), 0);
  EXPECT_EQ(form->Start_Web_Navigator("", nullptr), nullptr) << "an empty address never opens a window";
  EXPECT_EQ(Webs(*form), 0);
}

TEST_F(Avisos, AFlagPrefixWithNothingBeforeItsSemicolonIsPartOfTheAddress) {
  EXPECT_EQ(form->Start_Web_Navigator("/flag=;/nowhere/page.html", nullptr), nullptr);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].find("/flag=;/nowhere/page.html"), std::string::npos) << cajas[0];
  EXPECT_TRUE(modales.empty());
  EXPECT_EQ(Webs(*form), 0) << "a page that cannot be prepared leaves no window";
}

TEST_F(Avisos, ARequestFromAnotherThreadIsCarriedOutLaterOnTheMainThread) {
  TFrameFlotante* r = reinterpret_cast<TFrameFlotante*>(1);
  std::string titulo = "Help";
  TParamsStartWebNavigator p;
  p.title = titulo.c_str();
  std::thread t([&] { r = form->Start_Web_Navigator("https://a.org", &p); });
  t.join();
  titulo = "changed";
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(Webs(*form), 0);
  pump.Pump();
  ASSERT_EQ(Webs(*form), 1);
  DString t2;
  form->Gestor()->GetControlador(form->Gestor()->NumeroControladores() - 1)->GetTitle(t2);
  EXPECT_STREQ(t2.c_str(), "Help") << "the request carries its own copy of the texts";
}

TEST_F(Avisos, OnlyPagesOfTheProgramsWebFolderMayRunScripts) {
  const QString web = QString::fromUtf8(TCFrame_Web_Navigator::CarpetaWeb().c_str());
  const QString otra = QString::fromUtf8(dir.path().c_str()) + "/other";
  ASSERT_TRUE(QDir().mkpath(web));
  ASSERT_TRUE(QDir().mkpath(otra));
  for (const QString& f : {web + "/page.html", otra + "/page.html"}) {
    QFile h(f);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("<a href='vlps:Vornalis.Exec(501,\"general\");'>go</a>");
  }
  const QUrl link(QStringLiteral("vlps:Vornalis.Exec(501,\"general\");"));
  struct Caso {
    QString pagina;
    bool puente;
  } casos[] = {{web + "/page.html", true}, {otra + "/page.html", false}, {web + "/../other/page.html", false}};
  for (const Caso& c : casos) {
    comandas.clear();
    auto* w = dynamic_cast<TCFrame_Web_Navigator*>(form->Start_Web_Navigator(c.pagina.toUtf8().constData(), nullptr));
    ASSERT_NE(w, nullptr) << c.pagina.toStdString();
    EXPECT_EQ(w->PuenteScripts(), c.puente) << c.pagina.toStdString();
    w->OnLink(link);
    EXPECT_EQ(comandas, c.puente ? std::vector<int>{501} : std::vector<int>{}) << c.pagina.toStdString();
  }
}

TEST_F(Avisos, AnHttpNoticeLinkOpensTheProgramsOwnWebWindow) {
  Pulsa("http://example.org/news");
  EXPECT_EQ(Webs(*form), 1);
  EXPECT_TRUE(externos.empty());
}

// ---- the favourites bar ----

std::atomic<int> construcciones{0};
std::atomic<bool> soltar{true};
void AntesDeConstruir() {
  ++construcciones;
  while (!soltar) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class Favoritos : public Avisos {
 protected:
  void SetUp() override {
    Avisos::SetUp();
    construcciones = 0;
    soltar = true;
    TDatosCrearFavoritos::SetAntesDeConstruir(&AntesDeConstruir);
    existe = dir.path() + "/track.gpx";
    std::ofstream(existe) << "x";
    falta = dir.path() + "/gone.wpt";
  }
  void TearDown() override {
    soltar = true;
    Avisos::TearDown();
    TDatosCrearFavoritos::SetAntesDeConstruir(nullptr);
  }
  // The list, first entry first.
  void Pon(const std::vector<std::string>& files) {
    Config->Favorites_Files.Clear();
    for (auto it = files.rbegin(); it != files.rend(); ++it) Config->Favorites_Files.Nuevo_Archivo(it->c_str(), true);
  }
  std::vector<std::string> Lista() {
    std::vector<std::string> r;
    for (int i = 0; i < Config->Favorites_Files.Numero(); ++i)
      if (!Config->Favorites_Files[i].IsEmpty()) r.push_back(Config->Favorites_Files[i].c_str());
    return r;
  }
  std::string existe, falta;
};

TEST_F(Favoritos, EachFileBecomesAnOpenCommandAndAMissingOneIsRed) {
  Pon({existe, falta});
  TDatosCrearFavoritos b;
  b.CreaLista();
  ASSERT_EQ(b.count, 2);
  ASSERT_EQ(b.commands.Numero(), 2);
  const std::string params[] = {"\"" + existe + "\" /closeIfOpen", "\"" + falta + "\" /closeIfOpen"};
  const char* textos[] = {"gpx", "wpt"};
  for (int i = 0; i < 2; ++i) {
    TItemComanda& it = b.commands[i];
    EXPECT_EQ(static_cast<int>(it.comanda), 554);
    EXPECT_STREQ(it.param.c_str(), params[i].c_str());
    EXPECT_STREQ(it.texto.c_str(), textos[i]);
  }
  EXPECT_NE(b.commands[0].colorTexto.valor, 0xFFu);
  EXPECT_EQ(b.commands[1].colorTexto.valor, 0xFFu) << "a missing file still has its button, in red";
  for (const TStringNomFitx& f : b.iconFiles) EXPECT_TRUE(QFile::exists(QString::fromUtf8(f.c_str())));
  const std::vector<TStringNomFitx> iconos = b.iconFiles;
  b.Fin();
  EXPECT_EQ(b.commands.Numero(), 0);
  for (const TStringNomFitx& f : iconos) EXPECT_FALSE(QFile::exists(QString::fromUtf8(f.c_str())));
}

TEST_F(Favoritos, AnEmptyListBuildsAtOnceWithoutAThread) {
  Pon({});
  form->Actu_Favoritos(true, false);
  ASSERT_NE(form->CreadorFavoritos(), nullptr);
  EXPECT_EQ(form->CreadorFavoritos()->state, TDatosCrearFavoritos::eTerminado);
  EXPECT_EQ(construcciones, 0) << "no thread ran";
  EXPECT_EQ(form->CreadorFavoritos()->count, 0);
}

TEST_F(Favoritos, ARebuildAskedDuringABuildFollowsItOnceInsteadOfBeingLost) {
  Pon({existe});
  soltar = false;
  form->Actu_Favoritos(true, false);
  while (construcciones == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  TDatosCrearFavoritos* primero = form->CreadorFavoritos();
  Pon({existe, falta});
  form->Actu_Favoritos(true, false);
  form->Actu_Favoritos(true, false);
  EXPECT_EQ(form->CreadorFavoritos(), primero) << "the running build is left alone";
  soltar = true;
  for (int i = 0; i < 200 && !(construcciones == 2 && form->CreadorFavoritos() != primero &&
                               form->CreadorFavoritos()->state == TDatosCrearFavoritos::eTerminado &&
                               pump.Pump() == 0);
       ++i)
    pump.WaitAndPump(10);
  EXPECT_EQ(construcciones, 2) << "asked twice during the build: one more build, not two";
  EXPECT_EQ(form->CreadorFavoritos()->state, TDatosCrearFavoritos::eTerminado);
}

TEST_F(Favoritos, DraggingTheThirdButtonFirstMovesItsFileToTheFrontAndRebuilds) {
  Pon({"/a.gpx", "/b.gpx", "/c.gpx"});
  TFuncEvent ev;
  ev.extra1 = -1;
  ev.extra2 = 0;
  TParamsFuncEvent p{nullptr, nullptr, nullptr, &ev};
  form->evReorderFav(p);
  EXPECT_EQ(Lista(), (std::vector<std::string>{"/a.gpx", "/b.gpx", "/c.gpx"}));
  EXPECT_EQ(form->CreadorFavoritos(), nullptr);
  ev.extra1 = 2;
  form->evReorderFav(p);
  EXPECT_EQ(Lista(), (std::vector<std::string>{"/c.gpx", "/a.gpx", "/b.gpx"}));
  ASSERT_NE(form->CreadorFavoritos(), nullptr);
  EXPECT_EQ(form->CreadorFavoritos()->state, TDatosCrearFavoritos::eTerminado) << "rebuilt at once";
  EXPECT_EQ(construcciones, 0);
}

}  // namespace avisos_test

namespace avisos_test {

TEST_F(Avisos, TheUpdateCommandsAskForANewVersionAndSayWhyItFailed) {
  TUpdater::SetComprobador(nullptr);
  dejarPasar = true;
  for (int id : {678, 679}) {
    cajas.clear();
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
    form->Ejecuta_Comanda(c);
    pump.Pump();
    EXPECT_EQ(cajas, std::vector<std::string>{"The update check is not available on this system|16"}) << id;
  }
}

}  // namespace avisos_test

namespace avisos_test {

TEST_F(Avisos, TheControllersWebCommandsAndFavouritesReachTheWindow) {
  form->Visor()->Start_Web_Navigator("https://example.org/store", true, false, 0);
  ASSERT_EQ(modales.size(), 1u);
  EXPECT_EQ(modales[0].direccion, "https://example.org/store");
  EXPECT_EQ(modales[0].tipo, 1);
  Config->Favorites_Files.Clear();
  form->Visor()->Actu_Favoritos(true, false);
  ASSERT_NE(form->CreadorFavoritos(), nullptr);
  EXPECT_EQ(form->CreadorFavoritos()->state, TDatosCrearFavoritos::eTerminado);
}

}  // namespace avisos_test

namespace avisos_test {

TEST_F(Avisos, APortSetByAScriptIsStoredAndTheButtonsFollowOnTheMainThread) {
  TVornaScript s;
  form->PreparaVornaScript(&s);
  Config->puertos[0];
  DString port("COM3"), protocolo("NMEA");
  s.onConfigComm.fn(s.onConfigComm.ctx, 0, port, protocolo, 4800);
  EXPECT_STREQ(Config->puertos[0].NomProtocolo.c_str(), "NMEA");
  EXPECT_EQ(Config->puertos[0].Puerto, 2);
  EXPECT_EQ(Config->puertos[0].Velocidad, 4800);
  EXPECT_GE(pump.Pump(), 1) << "the buttons' refresh was queued";
}

}  // namespace avisos_test
