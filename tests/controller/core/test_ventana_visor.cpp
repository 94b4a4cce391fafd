// Toolbar drop-downs, the main window's hooks, the view and pointer fields
// and the desktop's click selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/managerplayvideo3d.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/stringerr.h"
#include "model/fields/campos.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/valcampo.h"
#include "model/fields/paramsretvalcampo.h"
#include "tests/controller/core/visor_mapa_fixture.h"

namespace ventana_visor_test {

using visor_mapa_test::Elemento;

struct Reloj : TTickSource {
  double ms = 1000;
  double NowMs() const override { return ms; }
};

// With a document that keeps a multiple selection and a track editor.
class Documento : public visor_mapa_test::Documento {
 public:
  TElementoGPSMultipleProps multi;
  TElementoGPSMultipleProps* Seleccion_Multiple() override { return &multi; }
};

class Visor : public visor_mapa_test::Visor {
 public:
  bool logueado = false;
  TElementoGPS* trackEditando = nullptr;
  bool IsMyKeltraLoggedIn(bool) override { return logueado; }
  TElementoGPS* TrackEditando() const override { return trackEditando; }
};

class VentanaVisor : public testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Pixeles_Seleccion = 15.0f;
    visor.SetDatos(&datos, false);
  }
  void TearDown() override {
    visor.SetDatos(nullptr, false);
    SetTickSource(nullptr);
    Config = nullptr;
  }
  std::vector<std::string> Entradas(int comanda, bool* tiene = nullptr) {
    TVectorComandas lista;
    const bool r = visor.ObtenSubMenu_Boton(static_cast<TComandasVornalis>(comanda), "", lista);
    if (tiene) *tiene = r;
    std::vector<std::string> out;
    for (int i = lista.Base(); i < lista.Base() + lista.Numero(); ++i)
      out.push_back(std::to_string(int(lista[i].comanda)) + ":" + lista[i].param.c_str());
    return out;
  }
  std::unique_ptr<TConfig> config_;
  Documento datos;
  Visor visor;
};

TEST_F(VentanaVisor, ToolbarDropDownsOfferTheirFixedChoices) {
  struct Caso {
    int comanda;
    std::vector<std::string> entradas;
  };
  const Caso casos[] = {
      {106, {"106:1", "106:2", "106:3", "106:4"}},
      {305, {"305:", "310:"}},
      {704, {"704:", "718:"}},
      {1310, {"1310:0", "1310:2", "1310:3", "1310:4", "1310:5"}},
      {1315, {"1315:1x", "1315:1.5x", "1315:2x", "1315:3x", "1315:4x", "1315:5x"}},
  };
  for (const Caso& c : casos) {
    bool tiene = false;
    EXPECT_EQ(Entradas(c.comanda, &tiene), c.entradas) << c.comanda;
    EXPECT_TRUE(tiene) << c.comanda;
  }
  bool tiene = true;
  EXPECT_TRUE(Entradas(101, &tiene).empty());
  EXPECT_FALSE(tiene) << "a button not in the table has no drop-down";
  // Recent lists answer even when empty.
  EXPECT_TRUE(Entradas(301, &tiene).empty());
  EXPECT_TRUE(tiene);
}

TEST_F(VentanaVisor, TheAccountDropDownNeedsALogin) {
  bool tiene = true;
  EXPECT_TRUE(Entradas(2644, &tiene).empty());
  EXPECT_FALSE(tiene);
  visor.logueado = true;
  EXPECT_EQ(Entradas(2644, &tiene), (std::vector<std::string>{"2640:", "3204:"}));
  EXPECT_TRUE(tiene);
}

TEST_F(VentanaVisor, TheColouringDropDownStartsWithFixingTheScaleOnlyWhileAFieldColours) {
  Config->Colorear_2 = 0;
  std::vector<std::string> sin = Entradas(711);
  ASSERT_GE(sin.size(), 2u) << "colouring off and at least one field";
  EXPECT_EQ(sin[0], "711:0");
  Config->Colorear_2 = 5;
  std::vector<std::string> con = Entradas(711);
  ASSERT_EQ(con.size(), sin.size() + 1);
  EXPECT_EQ(con[0], "723:");
  EXPECT_EQ(con[1], "711:0");
}

TEST_F(VentanaVisor, WithoutTheWindowsHooksNothingIsShownAndTheDefaultsAnswer) {
  Elemento e(togTrack);
  EXPECT_FALSE(visor.Muestra_Propiedades(&e, true, 0, false, nullptr, nullptr, 0));
  EXPECT_EQ(visor.Muestra_Lista(&e, nullptr, "t", 0, 1, 0, nullptr, nullptr), 0);
  EXPECT_FALSE(visor.Muestra_Frame(nullptr));
  EXPECT_TRUE(visor.Actu_Favoritos(false, true));
  EXPECT_FALSE(visor.Actu_Favoritos(true, false));
  EXPECT_EQ(visor.isFrameOn(static_cast<TComandasVornalis>(151), &e), nullptr);
  EXPECT_FALSE(visor.StartTimerPlay(true));
}

struct Ventana {
  std::vector<std::string> llamadas;
  bool playOn = false;
};

TEST_F(VentanaVisor, HooksGetTheWindowAndTheArgumentsAndThePlayStartIsKeptOnce) {
  Ventana w;
  TVisor_Vornalis::THooksVentanaPpal h;
  h.form = &w;
  h.muestraPropiedades = [](void* f, TElementoGPS*, TVisor_Vornalis::TParamsShowFrame& p) {
    static_cast<Ventana*>(f)->llamadas.push_back("props " + std::to_string(p.campo) + " " + std::to_string(p.mostrar));
    return true;
  };
  h.muestraLista = [](void* f, TElementoGPS*, void*, const char* t, int, int index) -> void* {
    static_cast<Ventana*>(f)->llamadas.push_back(std::string("lista ") + t + " " + std::to_string(index));
    return f;
  };
  h.startTimerPlay = [](void* f, bool) {
    static_cast<Ventana*>(f)->playOn = true;
    return true;
  };
  h.hayTimerPlayOn = [](void* f) { return static_cast<Ventana*>(f)->playOn; };
  visor.SetHooksVentanaPpal(h);
  Elemento e(togTrack);
  EXPECT_TRUE(visor.Muestra_Propiedades(&e, true, 42, true, "x", nullptr, 3));
  EXPECT_EQ(visor.Muestra_Lista(&e, nullptr, "Puntos", 0, 7, 0, nullptr, nullptr), 1);
  EXPECT_EQ(w.llamadas, (std::vector<std::string>{"props 42 2", "lista Puntos 7"}));

  Reloj reloj;
  SetTickSource(&reloj);
  EXPECT_TRUE(visor.StartTimerPlay(false));
  EXPECT_EQ(visor.InicioPlayMs(), 1000);
  reloj.ms = 5000;
  EXPECT_TRUE(visor.StartTimerPlay(false));
  EXPECT_EQ(visor.InicioPlayMs(), 1000) << "a timer already running keeps its start";
}

TEST_F(VentanaVisor, GroundHeightWithoutElevationDataIsAQuestionMark) {
  TValCampo v;
  TParamsRetValCampo p;
  int pinta = 0;
  visor.MouseMove(TPointIG(400, 300), 0, false, pinta);
  EXPECT_TRUE(visor.Retorna_Val_Campo_Global2(23, v, p));
  EXPECT_STREQ(v.text.c_str(), "?");

  TVisor_Vornalis::TServiciosCamposVista s;
  s.alturaSuelo = [](void*, const TPuntoCoord&) { return 812.0f; };
  visor.SetServiciosCamposVista(s);
  EXPECT_TRUE(visor.Retorna_Val_Campo_Global2(23, v, p));
  EXPECT_DOUBLE_EQ(v.number, 812.0);
  EXPECT_FALSE(v.text.IsEmpty());

  visor.msUltimoPintado = 40;
  EXPECT_TRUE(visor.Retorna_Val_Campo_Global2(1705, v, p));
  EXPECT_STREQ(v.text.c_str(), "25.0 f/s");
  visor.fpsMedidos = 60;
  EXPECT_TRUE(visor.Retorna_Val_Campo_Global2(1705, v, p));
  EXPECT_STREQ(v.text.c_str(), "60.0 f/s");
}

TEST_F(VentanaVisor, APolylineIsReadOnlyOutsideVectorEditing) {
  Elemento linea(togPolilinea), track(togTrack);
  EXPECT_TRUE(visor.IsReadOnlyElement(&linea));
  EXPECT_FALSE(visor.IsReadOnlyElement(&track));
  EXPECT_FALSE(visor.IsReadOnlyElement(nullptr));
  visor.SetEstado(ewmEditVectorial);
  EXPECT_FALSE(visor.IsReadOnlyElement(&linea));
}

TEST_F(VentanaVisor, AClickWithTheMultipleKeyTogglesAndOneLeftBecomesTheSelection) {
  Elemento a(togBaliza), b(togBaliza), c(togBaliza);
  datos.vivos = {&a, &b, &c};
  datos.baliza = &a;
  EXPECT_TRUE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  datos.baliza = &b;
  EXPECT_TRUE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), true));
  EXPECT_EQ(datos.multi.Numero(), 2) << "the selected element joined first";
  EXPECT_EQ(visor.GetObjetoSeleccionado(), &datos.multi);

  // b again leaves a alone, which becomes the selection.
  EXPECT_FALSE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), true));
  EXPECT_EQ(datos.multi.Numero(), 0);
  EXPECT_EQ(visor.GetObjetoSeleccionado(), &a);
}

TEST_F(VentanaVisor, AClickOnTheSelectedPointOrOutsideTheEditedTrackChangesNothing) {
  Elemento track(togTrack), otro(togTrack);
  datos.vivos = {&track, &otro};
  visor.track = &track;
  visor.distTrack = 1;
  visor.puntoTrack = 12;
  EXPECT_TRUE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  EXPECT_EQ(visor.GetSubNObjetoSeleccionado(), 12);
  EXPECT_FALSE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), false));

  visor.SetEstado(ewmEditTrack);
  visor.trackEditando = &track;
  visor.track = &otro;
  EXPECT_FALSE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  EXPECT_EQ(visor.GetObjetoSeleccionado(), &track);
  visor.track = &track;
  visor.puntoTrack = 13;
  EXPECT_TRUE(visor.SetFocus_Objeto_Coords(TPointIG(50, 60), false)) << "its own points stay selectable";
  EXPECT_EQ(visor.GetSubNObjetoSeleccionado(), 13);
}

TEST_F(VentanaVisor, AShortcutShowsItsKeysAndCommandOnce) {
  int refrescos = 0;
  visor.actuBarraStatus1 = [](void*) {};
  visor.Mostrar_UsoShortcut(0x4000 | 'S', -1);
  EXPECT_TRUE(visor.TextoUsoShortcut().IsEmpty()) << "no command, nothing shown";
  TVisor_Vornalis::THooksVentanaPpal h;
  h.form = &refrescos;
  visor.SetHooksVentanaPpal(h);
  visor.actuBarraStatus1 = [](void* f) { ++*static_cast<int*>(f); };
  visor.Mostrar_UsoShortcut(0x4000 | 'S', 101);
  EXPECT_EQ(refrescos, 1);
  const std::string t = visor.TextoUsoShortcut().c_str();
  EXPECT_EQ(t.rfind("Ctrl+S   ", 0), 0u) << t;
}

TEST_F(VentanaVisor, TheVideoSettingsAreFieldsOfTheirOwn) {
  Elemento track(togTrack);
  TManagerPlayVideo3D video(track);
  EXPECT_NE(video.campoVideo, video.campoDuracion) << "same id, other name: two fields";
  TCampos campos;
  video.Obten_Campos_Props(campos);
  ASSERT_EQ(campos.Numero(), 5);
  EXPECT_EQ(campos[0].field, 2707);
  EXPECT_EQ(campos[1].field, video.campoVideo);
  EXPECT_EQ(campos[2].field, video.campoDuracion);
  EXPECT_EQ(campos[3].field, video.campoSize);
  EXPECT_EQ(campos[4].field, video.campoFotoTime);
  EXPECT_FALSE(video.Campo_Global_Editable(2707));
  EXPECT_TRUE(video.Campo_Global_Editable(video.campoSize));

  TValCampo v;
  TStringErr err;
  v.text = "5";
  EXPECT_FALSE(video.Modifica_Campo_Global2(video.campoFotoTime, v, err));
  EXPECT_DOUBLE_EQ(video.photoTime.segs, 5.0);
  EXPECT_DOUBLE_EQ(video.videoDuration.segs, 40.0) << "the photo time leaves the duration alone";
  TParamsRetValCampo p;
  EXPECT_TRUE(video.Retorna_Val_Campo_Global2(video.campoDuracion, v, p));
  EXPECT_DOUBLE_EQ(v.number, 40.0);
  EXPECT_EQ(v.unit, 100);
  int w = 0, h = 0;
  EXPECT_TRUE(video.GetVideoSize(w, h));
  EXPECT_EQ(w, 1280);
}

}  // namespace ventana_visor_test
