// The command-state query of the controllers: who answers first, the start
// values, the map-shown condition and the rules that read settings or a
// parameter.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"

namespace {

// The inputs as each test sets them; "nothing there" otherwise.
struct EntornoFalso : TEstadoEntornoNada {
  bool vistaVacia = true;
  const TElementoGPS* remoto = nullptr;  // the remote data with providers
  bool zoom = false;
  int zoomPrevio = 0;
  bool Vista_Vacia() const override { return vistaVacia; }
  bool Vista_Is_Zoom_In_Enabled() const override { return zoom; }
  bool Vista_Is_Zoom_Out_Enabled() const override { return zoom; }
  int Vista_Zoom_Previo_Numero() const override { return zoomPrevio; }
  bool RemoteData_HasProviders(const TElementoGPS* e) const override { return e && e == remoto; }
};

// An element that answers the commands it is given, with fixed values.
class ElementoQueResponde : public TElementoGPS {
 public:
  explicit ElementoQueResponde(bool responde) : TElementoGPS(togBaliza, nullptr), responde_(responde) {}
  bool Obten_Estado_Boton(TCommandVornalisadv&, int& tipo, int& marcado, bool& visible,
                          bool& activo) const override {
    if (!responde_) return false;
    tipo = 1;
    marcado = 7;
    visible = false;
    activo = false;
    return true;
  }

 private:
  bool responde_;
};

// The desktop controller with the window frames and 3D mode a test sets.
class VisorFalso : public TVisor_Vornaliswin {
 public:
  int modo3D = 0;
  int raton = 0;
  // The element for which frames are open; null: none is.
  TElementoGPS* frameAbiertoPara = nullptr;
  bool frameAbierto = false;
  // What the look-up commands report, by command.
  std::map<int, TElementoGPS*> resultados;

  int Get3DMode() const override { return modo3D; }
  int GetModoRaton() const override { return raton; }
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    const auto it = resultados.find(c.comanda);
    c.resultado = it == resultados.end() ? nullptr : it->second;
    return true;
  }
  void* isFrameOn(TComandasVornalis, TElementoGPS* e) const override {
    return frameAbierto && e == frameAbiertoPara ? const_cast<VisorFalso*>(this) : nullptr;
  }
};

struct EstadoBoton {
  int tipo = -5;
  int marcado = -5;
  bool visible = false;
  bool activo = false;
};

class EstadosTest : public testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    visor.SetEstadoEntorno(&entorno);
  }
  void TearDown() override { Config = nullptr; }

  // The answer of the desktop controller (the window binding's frame is
  // tested on its own).
  EstadoBoton Pregunta(int id, const char* param = "", TElementoGPS* objeto = nullptr) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), param, objeto);
    EstadoBoton s;
    visor.TVisor_Vornalis::Obten_Estado_Boton_2(c, s.tipo, s.marcado, s.visible, s.activo);
    return s;
  }

  std::unique_ptr<TConfig> config_;
  EntornoFalso entorno;
  VisorFalso visor;
};

TEST_F(EstadosTest, CommandWithoutRuleIsVisibleEnabledPlainUnchecked) {
  for (int id : {11, 3999, 99999}) {
    SCOPED_TRACE(id);
    const EstadoBoton s = Pregunta(id);
    EXPECT_EQ(s.tipo, 0);
    EXPECT_EQ(s.marcado, 0);
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.activo);
  }
}

TEST_F(EstadosTest, MapCommandsDisabledButVisibleWithEmptyViewAndEnabledWithMap) {
  const int ids[] = {101, 102, 104, 105, 110, 113, 114, 116, 127, 130, 138, 140, 142, 192, 504, 550, 1904};
  for (int id : ids) {
    SCOPED_TRACE(id);
    const EstadoBoton s = Pregunta(id);
    EXPECT_TRUE(s.visible);
    EXPECT_FALSE(s.activo);
  }
  entorno.vistaVacia = false;
  entorno.zoom = true;
  entorno.zoomPrevio = 1;
  for (int id : ids) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Pregunta(id).activo);
  }
  // A map on screen is not enough where the view must allow the step.
  entorno.zoom = false;
  entorno.zoomPrevio = 0;
  for (int id : {101, 102, 127}) EXPECT_FALSE(Pregunta(id).activo) << id;
}

TEST_F(EstadosTest, ElementAnsweringFirstEndsTheQuery) {
  ElementoQueResponde responde(true), calla(false);
  entorno.vistaVacia = false;
  entorno.zoom = true;

  visor.SetSeleccionado(&responde);
  EstadoBoton s = Pregunta(101);
  EXPECT_EQ(s.tipo, 1);
  EXPECT_EQ(s.marcado, 7);
  EXPECT_FALSE(s.visible);
  EXPECT_FALSE(s.activo);

  // The command's own element stands before the selected one.
  s = Pregunta(101, "", &calla);
  EXPECT_EQ(s.tipo, 0);
  EXPECT_EQ(s.marcado, 0);
  EXPECT_TRUE(s.visible);
  EXPECT_TRUE(s.activo);
}

TEST_F(EstadosTest, CentreCommandIsAGroupWithoutParameterAndAVariantWithOne) {
  Config->Centrar_Mapas = true;
  Config->Centrar_Tracks = false;
  EstadoBoton s = Pregunta(106, "3");
  EXPECT_EQ(s.tipo, 1);
  EXPECT_EQ(s.marcado, 1);
  s = Pregunta(106, "1");
  EXPECT_EQ(s.tipo, 1);
  EXPECT_EQ(s.marcado, 0);
  Config->Centrar_Mapas = false;
  EXPECT_EQ(Pregunta(106, "3").marcado, 0);
  for (const char* p : {"", "0", "x"}) {
    s = Pregunta(106, p);
    EXPECT_EQ(s.tipo, 2) << p;
    EXPECT_EQ(s.marcado, 0) << p;
  }
}

TEST_F(EstadosTest, ModifConfigChecksTheStoredText) {
  // A switch stores "1" or "0", whatever text was written to it.
  Config->SetValorStr("Mapa", "Pinta_Rejilla_UTM", "2", true);
  Config->Vision_Nocturna = 2;
  struct {
    const char* param;
    int marcado;
  } const casos[] = {
      {"Mapa|Pinta_Rejilla_UTM", 1},
      {"Mapa|Pinta_Rejilla_UTM|2", 0},
      {"Mapa|Pinta_Rejilla_UTM|1", 1},
      {"Windows|Vision_Nocturna", 2},
      {"Windows|Vision_Nocturna|2", 1},
      {"Windows|Vision_Nocturna|02", 0},
      {"Mapa|No_Existe", 0},
      {"Mapa|No_Existe|", 0},
      {"Mapa", 0},
      {"", 0},
  };
  for (const auto& c : casos) {
    const EstadoBoton s = Pregunta(566, c.param);
    EXPECT_EQ(s.tipo, 1) << c.param;
    EXPECT_EQ(s.marcado, c.marcado) << c.param;
  }
  Config->Pinta_Rejilla_UTM = false;
  EXPECT_EQ(Pregunta(566, "Mapa|Pinta_Rejilla_UTM").marcado, 0);
}

TEST_F(EstadosTest, ZScaleVariantCheckedWithinItsTenth) {
  visor.modo3D = 2;
  struct {
    float z;
    int marcado;
  } const casos[] = {{1.49f, 0}, {1.5f, 1}, {1.55f, 1}, {1.599f, 1}, {1.6f, 0}};
  for (const auto& c : casos) {
    Config->Z_Proportion = c.z;
    const EstadoBoton s = Pregunta(1315, "1.5");
    EXPECT_EQ(s.tipo, 1) << c.z;
    EXPECT_EQ(s.marcado, c.marcado) << c.z;
    EXPECT_TRUE(s.visible);
  }
  // A float setting of 2.3 is 2.2999999: its own entry stays checked.
  Config->Z_Proportion = 2.3f;
  EXPECT_EQ(Pregunta(1315, "2.3").marcado, 1);
  EXPECT_EQ(Pregunta(1315, "2.2").marcado, 0);
  const EstadoBoton grupo = Pregunta(1315);
  EXPECT_EQ(grupo.tipo, 2);
  EXPECT_EQ(grupo.marcado, 0);
  visor.modo3D = 0;
  EXPECT_FALSE(Pregunta(1315, "1.5").visible);
}

TEST_F(EstadosTest, RecentEntriesShowTheFilledPlacesOfTheListTheirLetterPicks) {
  Config->Recent_Tracks.Nuevo_Archivo("/data/a.gpx", true);
  Config->Recent.Nuevo_Archivo("/data/b.trk", true);
  Config->Recent.Nuevo_Archivo("/data/c.trk", true);
  Config->Recent_Dems.Nuevo_Archivo("/data/d.hgt", true);
  struct {
    const char* param;
    int llenas;
  } const casos[] = {{"T", 1}, {"", 2}, {"X", 2}, {"D", 2}, {"M", 0}};
  for (const auto& c : casos) {
    for (int id = 510; id <= 519; ++id)
      EXPECT_EQ(Pregunta(id, c.param).visible, id - 510 < c.llenas) << c.param << " " << id;
  }
}

TEST_F(EstadosTest, DesktopFrameCommandsAreTwoStateCheckedWhileTheFrameIsOpenForE) {
  ElementoQueResponde e(false);
  visor.SetSeleccionado(&e);
  for (int id : {126, 405, 1307}) {
    SCOPED_TRACE(id);
    visor.frameAbierto = false;
    EstadoBoton s = Pregunta(id);
    EXPECT_EQ(s.tipo, 1);
    EXPECT_EQ(s.marcado, 0);
    visor.frameAbierto = true;
    visor.frameAbiertoPara = &e;
    s = Pregunta(id);
    EXPECT_EQ(s.tipo, 1);
    EXPECT_EQ(s.marcado, 1);
    // Open for another element only.
    visor.frameAbiertoPara = nullptr;
    EXPECT_EQ(Pregunta(id).marcado, 0);
  }
  // The frame rule follows even an element's own answer.
  ElementoQueResponde responde(true);
  visor.frameAbierto = true;
  visor.frameAbiertoPara = &responde;
  const EstadoBoton s = Pregunta(405, "", &responde);
  EXPECT_EQ(s.tipo, 1);
  EXPECT_EQ(s.marcado, 1);
  EXPECT_FALSE(s.visible);
}

TEST_F(EstadosTest, RemoteDataCommandsShownWhenTheirLookUpReportsDataWithProviders) {
  ElementoQueResponde remoto(false), otro(false);
  entorno.remoto = &remoto;
  EXPECT_FALSE(Pregunta(688).visible);
  visor.resultados[6211] = &remoto;
  visor.resultados[6208] = &otro;
  EXPECT_TRUE(Pregunta(688).visible);
  EXPECT_FALSE(Pregunta(689).visible);
  visor.resultados[6208] = &remoto;
  EXPECT_TRUE(Pregunta(689).visible);
}

// The window's 2D map frame: what the hook answered, and whether it asked.
struct Marco {
  bool responde = false;
  int preguntas = 0;
  static bool Estado2D(void* owner, TCommandVornalisadv&, int& tipo, int& marcado, bool&, bool&) {
    auto* m = static_cast<Marco*>(owner);
    ++m->preguntas;
    if (!m->responde) return false;
    tipo = 1;
    marcado = 3;
    return true;
  }
};

TEST_F(EstadosTest, WindowBindingAsksItsMapFrameFirstAndNothingWithoutOne) {
  Config->Centrar_Mapas = true;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(106), "3");
  EstadoBoton s;
  visor.Obten_Estado_Boton_2(c, s.tipo, s.marcado, s.visible, s.activo);
  EXPECT_EQ(s.tipo, -5);
  EXPECT_EQ(s.marcado, -5);
  EXPECT_FALSE(s.visible);
  EXPECT_FALSE(s.activo);

  Marco marco;
  TVisor_Vornaliswin::THooksForm hooks;
  hooks.owner = &marco;
  hooks.estadoBoton2D = &Marco::Estado2D;
  visor.SetHooksForm(hooks);
  marco.responde = true;
  s = EstadoBoton{};
  visor.Obten_Estado_Boton_2(c, s.tipo, s.marcado, s.visible, s.activo);
  EXPECT_EQ(s.marcado, 3);
  EXPECT_FALSE(s.visible);

  marco.responde = false;
  s = EstadoBoton{};
  visor.Obten_Estado_Boton_2(c, s.tipo, s.marcado, s.visible, s.activo);
  EXPECT_EQ(marco.preguntas, 2);
  EXPECT_EQ(s.tipo, 1);
  EXPECT_EQ(s.marcado, 1);
  EXPECT_TRUE(s.visible);
}

}  // namespace
