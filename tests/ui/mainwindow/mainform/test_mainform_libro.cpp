// The main window's new local logbook: made from the template beside the
// program, never over a file that is there, and named in the menu.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <typeinfo>

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "controller/core/visor_arranque.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/messagebox.h"
#include "model/commands/comandas/comando.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/config/config.h"
#include "platform/vcl/menus.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "tools/logbook/librovuelos.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frames/framefloat.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace libro_test {

std::vector<std::string> mensajes;
std::vector<int> estilos;

class LibroNuevo : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    mensajes.clear();
    config = AjustesDePrueba(dir);
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    Instala_Servicios_Visor(s);
    boxPrevio = Get_Application_MessageBox();
    Set_Application_MessageBox([](const char*, const char*, int) { return 1; });
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char* text, const char*, int style) {
      mensajes.push_back(text);
      estilos.push_back(style);
      return 1;
    };
    Set_MessageBoxGPS_Boxes(boxes);
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
    mensajes.clear();
    estilos.clear();
  }
  void TearDown() override {
    TAForm_VeduzIZU::Instala_Servicios_Libro({});
    form.reset();
    pump.Pump();
    Set_MessageBoxGPS_Boxes({});
    Set_Application_MessageBox(boxPrevio);
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  void Plantilla() {
    TStringErr err;
    ASSERT_TRUE(TLibro_de_Vuelos::Crea_Plantilla((dir / "template_logbook.dat").c_str(), err)) << err.c_str();
  }
  std::string Logbook() const { return LeeAjustePrueba("Logbook", "Logbook_Name"); }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  TApplicationMessageBoxFn boxPrevio = nullptr;
};

TEST_F(LibroNuevo, MakesAnMdbLogbookFromTheTemplateAndRemembersIt) {
  Plantilla();
  TStringNomFitx f((dir / "flights.db").c_str());
  ASSERT_TRUE(form->Crea_LibroVuelo_Access(f));
  EXPECT_EQ(std::string(f.c_str()), dir / "flights.MDB");
  EXPECT_EQ(Logbook(), dir / "flights.MDB");
  EXPECT_TRUE(mensajes.empty());
  TLibro_de_Vuelos libro;
  TStringErr err;
  EXPECT_TRUE(libro.Abre_Fitx(f, err)) << err.c_str();
  EXPECT_EQ(libro.Numero_Vuelos(), 0);
}

TEST_F(LibroNuevo, WithoutTheTemplateNothingIsMadeAndTheUserIsTold) {
  TStringNomFitx f((dir / "LOGBOOK.MDB").c_str());
  EXPECT_FALSE(form->Crea_LibroVuelo_Access(f));
  EXPECT_EQ(mensajes, std::vector<std::string>{"Error creating the new logbook. File not found"});
  EXPECT_FALSE(std::filesystem::exists(dir / "LOGBOOK.MDB"));
  EXPECT_EQ(Logbook(), "");
}

// The extension changes after the name was chosen: "flights.db" becomes
// "flights.MDB", which may be a logbook full of flights.
TEST_F(LibroNuevo, AnExistingFileIsNeverReplaced) {
  Plantilla();
  std::ofstream(dir / "flights.MDB") << "years of flights";
  PonAjustePrueba("Logbook", "Logbook_Name", "/somewhere/else.MDB");
  TStringNomFitx f((dir / "flights.db").c_str());
  EXPECT_FALSE(form->Crea_LibroVuelo_Access(f));
  EXPECT_EQ(dir.Read("flights.MDB"), "years of flights");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_NE(mensajes[0].find("already exists"), std::string::npos);
  EXPECT_EQ(Logbook(), "/somewhere/else.MDB");
}

// Every command shown, whatever the controller's own states say.
class VisorMenusVisibles : public TVisor_Vornaliswin {
 public:
  using TVisor_Vornaliswin::TVisor_Vornaliswin;
  void Obten_Estado_Boton_2(TCommandVornalisadv&, int& tipo, int&, bool&, bool&) override { tipo = 0; }
};

class LibroMenu : public LibroNuevo {
 protected:
  void SetUp() override {
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorMenusVisibles(f); });
    LibroNuevo::SetUp();
  }
  void TearDown() override {
    LibroNuevo::TearDown();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
  }
};

TEST_F(LibroMenu, TheOpenLogbookMenuItemNamesTheFile) {
  TVectorComandas& lista = *GetVectorComandas_porTipo(tcMain);
  lista.Vacia();
  auto& vuelos = *new TVectorComandas;  // the list takes it over
  vuelos.Anyade_Comanda(static_cast<TComandasVornalis>(704));
  lista.Anyade_Popup("{H2}", vuelos);
  const int enToolBar = SkinVornalis.Menu_en_ToolBar;
  SkinVornalis.Menu_en_ToolBar = 0;  // a menu bar to look in
  form->Configura_Menu_Ppal();
  SkinVornalis.Menu_en_ToolBar = enToolBar;
  ASSERT_NE(form->MenuPpal(), nullptr);
  auto* item = static_cast<TMenuItem*>(form->Busca_Command_Menu(704, ""));
  ASSERT_NE(item, nullptr);
  PonAjustePrueba("Logbook", "Logbook_Name", "/data/club/Flights.MDB");
  form->Actu_MenuLibroAbrir();
  const DString want = DString(Texto_Idioma("Vuelos", 133)) << "  Flights.MDB";
  EXPECT_EQ(DString(item->Caption()), want);
  lista.Vacia();
}

// Width, height and bits per pixel from a BMP file's header.
struct CabeceraBmp {
  int32_t w = 0, h = 0;
  int bpp = 0;
};
CabeceraBmp LeeCabeceraBmp(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  unsigned char b[30] = {};
  f.read(reinterpret_cast<char*>(b), sizeof b);
  auto i32 = [&](int at) { return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
  return {i32(18), i32(22), b[28] | b[29] << 8};
}

TEST_F(LibroNuevo, AChartImageNeedsATrack) {
  TBaliza baliza(nullptr);
  TStringNomFitx f((dir / "chart.bmp").c_str());
  TStringErr err;
  EXPECT_FALSE(form->EvCreateGraph(nullptr, &baliza, f, 800, 600, err));
  EXPECT_STREQ(err.c_str(), "Error cast in TAForm_VeduzIZU::EvCreateGraph");
  EXPECT_FALSE(std::filesystem::exists(dir / "chart.bmp"));
}

TEST_F(LibroNuevo, AChartImageIsA24BitPictureOfTheAskedSizeOnTheChosenAxis) {
  TTrack track(nullptr);
  // Slow climb then a fast stretch: time and distance profiles differ.
  const double tiempos[] = {0, 600, 1200, 1260, 1320};
  const float alturas[] = {400, 900, 1300, 800, 500};
  for (int i = 0; i < 5; ++i) {
    auto* p = new TPuntVol(nullptr);
    p->coord.Set_x(6.0);
    p->coord.Set_y(46.0 + 0.02 * i);
    p->tiempo.segs = 1.7e9 + tiempos[i];
    p->SetAltura(alturas[i]);
    track.Anyade_Punto(p);
  }
  TStringErr err;
  PonAjustePrueba("Graficas", "ParamX_Graficas", "0");
  TStringNomFitx porTiempo((dir / "time.bmp").c_str());
  ASSERT_TRUE(form->EvCreateGraph(nullptr, &track, porTiempo, 800, 600, err)) << err.c_str();
  PonAjustePrueba("Graficas", "ParamX_Graficas", "1");
  TStringNomFitx porDistancia((dir / "distance.bmp").c_str());
  ASSERT_TRUE(form->EvCreateGraph(nullptr, &track, porDistancia, 800, 600, err)) << err.c_str();
  for (const char* name : {"time.bmp", "distance.bmp"}) {
    const CabeceraBmp c = LeeCabeceraBmp(dir / name);
    EXPECT_EQ(c.w, 800) << name;
    EXPECT_EQ(std::abs(c.h), 600) << name;
    EXPECT_EQ(c.bpp, 24) << name;
  }
  EXPECT_NE(dir.Read("time.bmp"), dir.Read("distance.bmp"));
  // A white picture with a profile on it.
  const std::string bmp = dir.Read("time.bmp");
  ASSERT_GT(bmp.size(), 54u + 800u * 600u * 3u - 1u);
  size_t blancos = 0;
  for (size_t i = 54; i + 2 < bmp.size(); i += 3)
    blancos += bmp[i] == '\xff' && bmp[i + 1] == '\xff' && bmp[i + 2] == '\xff';
  const size_t total = 800u * 600u;
  EXPECT_GT(blancos, total * 9 / 10);
  EXPECT_LT(blancos, total - 500);
}

// The logbook window's side, scripted.
struct Guion {
  std::vector<bool> comprobaciones;  // answers of the checks, in turn
  bool rechaza = false;              // the user declines at the first check
  std::vector<bool> preguntas;       // the ask flag each check got
  std::string descargado;            // the file a download gives; "" none
  std::string elegido = "club";
  int virtuales = 0;
  int creados = 0;
  bool activa = true;
  std::vector<TFrameFlotante*> actualizados;
  std::vector<TTrack*> anyadidos;
  int dems = 0, proximidades = 0;
  std::vector<TTrack*> mostrados;
};
Guion guion;

class FrameLibro : public TFrameFlotante {
 public:
  FrameLibro() : w_(new QWidget) {}
  ~FrameLibro() override { delete w_.data(); }
  void GetTitle(DString& t) override { t = "logbook"; }
  EPosFrames GetDefaultPos() override { return epfInferior; }
  QWidget* GetFrame() override { return w_.data(); }
  bool GetFrameName(DString&) override { return false; }

 private:
  QPointer<QWidget> w_;
};

// The charts window: it shows one track.
class FrameGraficas : public FrameLibro {
 public:
  TElementoGPS* GetMainElem() override { return track; }
  TTrack* track = nullptr;
};

class AbreLibro : public LibroNuevo {
 protected:
  void SetUp() override {
    LibroNuevo::SetUp();
    guion = Guion();
    FuenteLibroVuelo = TFuenteLibroVuelo();
    TAForm_VeduzIZU::TServiciosLibro s;
    s.verificaLibro = [](bool& ask) {
      guion.preguntas.push_back(ask);
      if (guion.rechaza) ask = false;
      const size_t i = guion.preguntas.size() - 1;
      return i < guion.comprobaciones.size() && guion.comprobaciones[i];
    };
    s.descargaLibro = [](const char*, TStringNomFitx& file, DString& chosen) {
      if (guion.descargado.empty()) return false;
      file = guion.descargado.c_str();
      chosen = guion.elegido.c_str();
      return true;
    };
    s.vuelosVirtuales = [](TAForm_VeduzIZU&) { ++guion.virtuales; };
    s.actuLibro = [](TFrameFlotante* f) { guion.actualizados.push_back(f); };
    s.anyadeVuelo = [](TTrack& t, TStringErr&) {
      guion.anyadidos.push_back(&t);
      return true;
    };
    s.cargaDEMSuelo = [](TAForm_VeduzIZU&) { ++guion.dems; };
    s.proximidades = [](TAForm_VeduzIZU&) { ++guion.proximidades; };
    s.activaGraficas = [](TFrameFlotante* f, TTrack* t, TCommandVornalisadv&) {
      static_cast<FrameGraficas*>(f)->track = t;
      guion.mostrados.push_back(t);
    };
    TAForm_VeduzIZU::Instala_Servicios_Libro(s);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efGraficas, &typeid(FrameGraficas),
                                       [](TAForm_VeduzIZU&) -> TFrameFlotante* { return new FrameGraficas; });
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efLibroVuelo, &typeid(FrameLibro),
                                       [](TAForm_VeduzIZU&) -> TFrameFlotante* {
                                         ++guion.creados;
                                         return guion.activa ? new FrameLibro : nullptr;
                                       });
  }
  void TearDown() override {
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efLibroVuelo, nullptr, nullptr);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efGraficas, nullptr, nullptr);
    LibroVuelos().Cierra_();
    LibroNuevo::TearDown();
  }
  bool Fuente(bool local, bool internet, bool virtual_) const {
    return FuenteLibroVuelo.local == local && FuenteLibroVuelo.internet == internet &&
           FuenteLibroVuelo.virtual_ == virtual_;
  }
};

TEST_F(AbreLibro, AUsableLocalLogbookOpensItsWindow) {
  guion.comprobaciones = {true};
  EXPECT_TRUE(form->Pon_Frame_Libro_Vuelo(0, nullptr));
  EXPECT_EQ(guion.preguntas, std::vector<bool>{true});
  EXPECT_EQ(guion.creados, 1);
  EXPECT_TRUE(Fuente(true, false, false));
}

TEST_F(AbreLibro, DecliningTheCheckOpensNothing) {
  guion.rechaza = true;
  EXPECT_FALSE(form->Pon_Frame_Libro_Vuelo(0, nullptr));
  EXPECT_EQ(guion.creados, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "LOGBOOK.MDB"));
}

TEST_F(AbreLibro, WithoutALogbookANewOneIsMadeInTheDataFolderAndCheckedAgain) {
  Plantilla();
  guion.comprobaciones = {false, true};
  EXPECT_TRUE(form->Pon_Frame_Libro_Vuelo(0, nullptr));
  EXPECT_EQ(guion.preguntas, (std::vector<bool>{true, false}));
  EXPECT_TRUE(std::filesystem::exists(dir / "LOGBOOK.MDB"));
  EXPECT_EQ(Logbook(), dir / "LOGBOOK.MDB");
  EXPECT_EQ(guion.creados, 1);
}

TEST_F(AbreLibro, AMissingTemplateOpensNoWindow) {
  guion.comprobaciones = {false, true};
  EXPECT_FALSE(form->Pon_Frame_Libro_Vuelo(0, nullptr));
  EXPECT_EQ(mensajes, std::vector<std::string>{"Error creating the new logbook. File not found"});
  EXPECT_EQ(guion.creados, 0);
}

TEST_F(AbreLibro, AnInternetLogbookShowsItsNoticeAndKeepsItsName) {
  Plantilla();
  const std::string f = dir / "club.MDB";
  std::filesystem::copy_file(dir / "template_logbook.dat", f);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "INSERT INTO Info VALUES ('Aviso', 'Shared club logbook');", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  guion.descargado = f;
  EXPECT_TRUE(form->Pon_Frame_Libro_Vuelo(1, "club"));
  EXPECT_EQ(mensajes, std::vector<std::string>{"Shared club logbook"});
  EXPECT_EQ(estilos, std::vector<int>{64});
  EXPECT_TRUE(Fuente(false, true, false));
  EXPECT_STREQ(FuenteLibroVuelo.nombreInternet.c_str(), "club");
  EXPECT_EQ(guion.creados, 1);
}

TEST_F(AbreLibro, AnInternetFileThatIsNoLogbookIsAnErrorAndNothingDownloadedIsNothingOpened) {
  const std::string f = dir / "page.html";
  std::ofstream(f) << "<html>not found</html>";
  guion.descargado = f;
  EXPECT_FALSE(form->Pon_Frame_Libro_Vuelo(1, "club"));
  ASSERT_EQ(estilos, std::vector<int>{16});
  EXPECT_NE(mensajes[0].find("not a logbook"), std::string::npos) << mensajes[0];
  guion.descargado.clear();
  EXPECT_FALSE(form->Pon_Frame_Libro_Vuelo(1, nullptr));
  EXPECT_EQ(guion.creados, 0);
  EXPECT_FALSE(FuenteLibroVuelo.internet);
}

TEST_F(AbreLibro, TheLoadedFlightsOpenAsAVirtualLogbook) {
  EXPECT_TRUE(form->Pon_Frame_Libro_Vuelo(2, nullptr));
  EXPECT_TRUE(Fuente(true, false, true));
  EXPECT_EQ(guion.virtuales, 1);
  EXPECT_EQ(guion.creados, 1);
}

TEST_F(AbreLibro, AWindowThatCannotBeActivatedIsNoSuccess) {
  guion.comprobaciones = {true};
  guion.activa = false;
  EXPECT_FALSE(form->Pon_Frame_Libro_Vuelo(0, nullptr));
  EXPECT_EQ(guion.creados, 1);
}

TEST_F(AbreLibro, TheLogbookChangedMessageReachesOnlyAnOpenLogbookWindow) {
  form->MsgActuLibroVuelo();
  EXPECT_TRUE(guion.actualizados.empty());
  guion.comprobaciones = {true};
  ASSERT_TRUE(form->Pon_Frame_Libro_Vuelo(0, nullptr));
  form->MsgActuLibroVuelo();
  ASSERT_EQ(guion.actualizados.size(), 1u);
  EXPECT_NE(guion.actualizados[0], nullptr);
}

TEST_F(AbreLibro, TheSelectedTracksFlightGoesToTheLogbookUnlessKeptOut) {
  TTrack track(nullptr);
  auto* punto = new TPuntVol(nullptr);
  track.Anyade_Punto(punto);
  form->Click_Command_Popup_Vuelos_Guardar_Libro();  // nothing selected
  form->Visor()->SetSeleccionado(punto);
  form->Click_Command_Popup_Vuelos_Guardar_Libro();
  track.fueraDelLibro = true;
  form->Click_Command_Popup_Vuelos_Guardar_Libro();
  form->Visor()->SetSeleccionado(nullptr);
  EXPECT_EQ(guion.anyadidos, std::vector<TTrack*>{&track});
}

TEST_F(AbreLibro, TheChartsCommandWithoutTracksOnlyRefreshes) {
  TCommandVornalisadv cmd(static_cast<TComandasVornalis>(755), "");
  form->Graficas(cmd);
  EXPECT_TRUE(guion.mostrados.empty());
  EXPECT_EQ(guion.proximidades, 0);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efGraficas), nullptr);
}

TEST_F(AbreLibro, TheChartsCommandOpensTheTracksChartsAndAgainClosesThem) {
  PonAjustePrueba("Tracks", "Draw_LandAltitude_Graph", "1");
  auto* track = new TTrack(nullptr);
  track->Anyade_Punto(new TPuntVol(nullptr));
  form->Datos()->tracks.Anyade_Trk(*track, -1, true);
  TCommandVornalisadv cmd(static_cast<TComandasVornalis>(755), "", track);
  form->Graficas(cmd);
  EXPECT_EQ(guion.mostrados, std::vector<TTrack*>{track});
  EXPECT_EQ(guion.dems, 1);
  EXPECT_EQ(guion.proximidades, 1);
  ASSERT_NE(form->BuscaFrameForm(TAForm_VeduzIZU::efGraficas), nullptr);
  form->Graficas(cmd);
  EXPECT_EQ(guion.mostrados.size(), 1u);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efGraficas), nullptr);
}

}  // namespace libro_test
