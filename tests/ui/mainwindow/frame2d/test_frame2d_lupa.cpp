// The map frame's side of the magnifier and the overview: the view command
// opens and closes the magnifier and keeps the setting for the first view
// only, a frozen magnifier keeps its point, follow-mouse moves the window,
// a closed second view lets go of it, and the overview hides in 3D.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "model/config/config.h"
#include "platform/vcl/controls_qt.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/lupa/lupa.h"
#include "ui/mainwindow/lupa/vistatotal.h"

namespace lupa2d_test {

class VisorLupa2D : public TVisor_Vornaliswin {
 public:
  int modo3D = 0;
  int checks = 0;
  void OnEventoGPS(long long, long long) override {}
  bool Visor2DVacio() const override { return false; }
  int Get3DMode() const override { return modo3D; }
  void Actu_Checks_Global(bool) override { ++checks; }
};

class LupaMapa : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str(), false);
    config = std::make_unique<TConfig>();
    Config = config.get();
    Config->Init();
    IDC::SetDefaultScreenScale(1.0f);
    parent.resize(400, 300);
    cframe = new TCFrame_2D(&parent);
    frame = cframe->Frame();
    frame->resize(400, 300);
    frame->Init(&visor);
    parent.show();
  }
  void TearDown() override {
    delete cframe;
    EXPECT_EQ(Form_Lupa, nullptr) << "the magnifier goes with the frame that made it";
    Config = nullptr;
    config.reset();
  }

  QApplication& app = vornalis_test::WidgetApp();
  TempFolder dir;
  std::unique_ptr<TConfig> config;
  VisorLupa2D visor;
  QWidget parent;
  TCFrame_2D* cframe = nullptr;
  TFrame_2D* frame = nullptr;
};

TEST_F(LupaMapa, TheViewCommandOpensAndClosesTheMagnifierAndKeepsTheSetting) {
  EXPECT_FALSE(frame->isFormLupaOn());
  frame->Click_Command_Vistas_Ver_Lupa("");
  ASSERT_NE(Form_Lupa, nullptr);
  EXPECT_TRUE(frame->isFormLupaOn());
  EXPECT_TRUE(bool(Config->Ver_Vista_Lupa));
  EXPECT_EQ(visor.checks, 1);
  frame->Click_Command_Vistas_Ver_Lupa("");
  EXPECT_FALSE(frame->isFormLupaOn());
  EXPECT_FALSE(bool(Config->Ver_Vista_Lupa));

  // Closed by the user: the setting follows.
  frame->Click_Command_Vistas_Ver_Lupa("");
  Form_Lupa->close();
  EXPECT_FALSE(bool(Config->Ver_Vista_Lupa));
}

TEST_F(LupaMapa, AFrozenMagnifierKeepsItsPointAndFollowMouseMovesTheWindow) {
  frame->Click_Command_Vistas_Ver_Lupa("");
  frame->PaintBoxGPSMouseMove(TShiftState(), 50, 60);
  EXPECT_EQ(Form_Lupa->Frame_Lupa().puntoVista, TPointIG(50, 60));
  frame->Click_Command_Vistas_Ver_Lupa("2");
  EXPECT_TRUE(Form_Lupa->frozen);
  EXPECT_TRUE(frame->isFormLupaOn()) << "freezing does not close it";
  Form_Lupa->MenuFollowMouseClick();
  frame->PaintBoxGPSMouseMove(TShiftState(), 200, 100);
  EXPECT_EQ(Form_Lupa->Frame_Lupa().puntoVista, TPointIG(50, 60));
  const QPoint esperado = platform::vcl::Widget(frame->PaintBoxGPS())->mapToGlobal(QPoint(60, 70));
  EXPECT_EQ(Form_Lupa->pos(), esperado);
  frame->Click_Command_Vistas_Ver_Lupa("2");
  frame->PaintBoxGPSMouseMove(TShiftState(), 200, 100);
  EXPECT_EQ(Form_Lupa->Frame_Lupa().puntoVista, TPointIG(200, 100));
}

TEST_F(LupaMapa, ASecondViewCaptionsTheMagnifierAndLetsGoOfItWhenClosed) {
  frame->Click_Command_Vistas_Ver_Lupa("");
  ASSERT_TRUE(frame->isFormLupaOn());
  Config->Ver_Vista_Lupa = true;
  {
    // A further view owns its controller.
    auto* visor2 = new VisorLupa2D;
    auto* cframe2 = new TCFrame_2D(&parent);
    cframe2->Set_nFrame(2);
    cframe2->Frame()->Init(visor2);
    // Shown from the second view: captioned, the setting untouched.
    cframe2->Frame()->Click_Command_Vistas_Ver_Lupa("");  // on: it hides
    cframe2->Frame()->Click_Command_Vistas_Ver_Lupa("");
    EXPECT_EQ(Form_Lupa->windowTitle(), QStringLiteral("#2"));
    EXPECT_EQ(Form_Lupa->Frame_Lupa().visor, visor2);
    EXPECT_TRUE(bool(Config->Ver_Vista_Lupa));
    delete cframe2;
  }
  // The second view and its controller are gone: the magnifier neither
  // paints from nor calls back into them.
  ASSERT_NE(Form_Lupa, nullptr);
  EXPECT_FALSE(Form_Lupa->isVisible());
  EXPECT_EQ(Form_Lupa->Frame_Lupa().visor, nullptr);
  Form_Lupa->Frame_Lupa().Actu_Imagen();
  Form_Lupa->FormClose();
  EXPECT_TRUE(bool(Config->Ver_Vista_Lupa));
}

TEST_F(LupaMapa, TheOverviewComesBackAtStartAndHidesItselfIn3D) {
  Config->Ver_Mapa_Miniatura = true;
  frame->Actu_Lupa_y_Miniatura();
  ASSERT_NE(frame->FormMiniatura(), nullptr);
  EXPECT_TRUE(frame->isFormMiniaturaOn());
  EXPECT_FALSE(frame->isFormLupaOn()) << "the magnifier's setting is off";
  visor.modo3D = 2;
  frame->Repinta_Ventana_Miniatura();
  EXPECT_FALSE(frame->isFormMiniaturaOn());
  // Off in the settings: the next start step hides it.
  visor.modo3D = 0;
  frame->Actu_Lupa_y_Miniatura();
  EXPECT_TRUE(frame->isFormMiniaturaOn());
  Config->Ver_Mapa_Miniatura = false;
  frame->Actu_Lupa_y_Miniatura();
  EXPECT_FALSE(frame->isFormMiniaturaOn());
}

}  // namespace lupa2d_test

namespace lupa2d_test {

TEST_F(LupaMapa, TheOverviewCommandsShowHideAndDockThroughTheController) {
  TVisor_Vornaliswin::THooksVentana h;
  h.owner = frame;
  h.verMapaTotal = [](void* o) { return static_cast<TFrame_2D*>(o)->Click_Command_Vistas_Ver_MapaTotal(); };
  h.verMapaTotalDocked = [](void* o) { static_cast<TFrame_2D*>(o)->Click_Command_Vistas_Ver_MapaTotal_Docked(); };
  visor.SetHooksVentana(h);
  std::vector<std::string> usos;
  visor.SetHookEventoUso(
      [](void* ctx, const char* e, const TVisor_Vornalis::TSegmentosUso& s) {
        for (const auto& [k, v] : s) static_cast<std::vector<std::string>*>(ctx)->push_back(std::string(e) + ":" + v);
      },
      &usos);

  visor.Click_Command_Vistas_Ver_MapaTotal();
  EXPECT_TRUE(frame->isFormMiniaturaOn());
  EXPECT_TRUE(bool(Config->Ver_Mapa_Miniatura));
  visor.Click_Command_Vistas_Ver_MapaTotal_Docked();
  ASSERT_NE(frame->FormMiniatura(), nullptr);
  EXPECT_TRUE(frame->FormMiniatura()->docked);
  EXPECT_EQ(frame->FormMiniatura()->parentWidget(), frame);
  visor.Click_Command_Vistas_Ver_MapaTotal();
  EXPECT_FALSE(frame->isFormMiniaturaOn());
  EXPECT_FALSE(bool(Config->Ver_Mapa_Miniatura));
  EXPECT_EQ(usos, (std::vector<std::string>{"OpenOtherWindow:ActivateMiniatureMap_ON",
                                            "OpenOtherWindow:ActivateMiniatureMap_OFF"}));
  visor.SetHookEventoUso(nullptr, nullptr);
  visor.SetHooksVentana({});
}

}  // namespace lupa2d_test
