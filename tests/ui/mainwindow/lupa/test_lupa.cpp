// The magnifier and the overview map windows over a controller whose view
// records where it is sent: magnification steps and sizes, where the
// windows keep their place, the picture painted from the view's back
// buffer, the overview's size limits, its frame, drags and wheel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/config/config.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/lupa/lupa.h"
#include "ui/mainwindow/lupa/vistatotal.h"

namespace {

// A view that records where it is centred and at what scale.
class VistaGrabadora : public IDC_Vornalis {
 public:
  std::vector<float> escalas;
  void Posiciona_Centro_y_Escala(const TPuntoCoord&, float s) override { escalas.push_back(s); }
};

class VisorLupa : public TVisor_Vornaliswin {
 public:
  VistaGrabadora vista;
  bool vistaPropia = true;
  int invalidados = 0;
  void OnEventoGPS(long long, long long) override {}
  IDC_Vornalis* Vista2D() override { return vistaPropia ? &vista : TVisor_Vornaliswin::Vista2D(); }
  void InvalidateAll(TTipoInvalidate*) override { ++invalidados; }
  int lupas = 0;
  void Crea_Vista_Lupa(const TPointIG& c, const TRectIG& r, IDC& dc, bool pixels, int zoom) override {
    ++lupas;
    TVisor_Vornaliswin::Crea_Vista_Lupa(c, r, dc, pixels, zoom);
  }
};

class LupaReloj : public TForm_Lupa {
 public:
  using TForm_Lupa::TForm_Lupa;
  double ahora = 1000;

 protected:
  double Ahora() const override { return ahora; }
};

class Ventanas : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str(), false);
    config = std::make_unique<TConfig>();
    Config = config.get();
    Config->Init();
    IDC::SetDefaultScreenScale(1.0f);
    owner.resize(640, 480);
  }
  void TearDown() override {
    Config = nullptr;
    config.reset();
  }
  QImage Captura(TPaintBox& box) {
    return platform::vcl::Widget(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QRgb Rgb(QRgb c) { return c & 0xFFFFFF; }

  QApplication& app = vornalis_test::WidgetApp();
  TempFolder dir;
  std::unique_ptr<TConfig> config;
  QWidget owner;
  VisorLupa visor;
};

TEST_F(Ventanas, MagnificationDoublesWithoutLimitAndNeverGoesBelowTwo) {
  LupaReloj lupa(&owner);
  struct Paso {
    void (TForm_Lupa::*click)();
    int zoom;
  };
  const Paso pasos[] = {{&TForm_Lupa::MenuZoomOutClick, 2}, {&TForm_Lupa::MenuZoomInClick, 4},
                        {&TForm_Lupa::MenuZoomInClick, 8},  {&TForm_Lupa::MenuZoomInClick, 16},
                        {&TForm_Lupa::MenuZoomInClick, 32}, {&TForm_Lupa::MenuZoomOutClick, 16},
                        {&TForm_Lupa::MenuZoomOutClick, 8}, {&TForm_Lupa::MenuZoomOutClick, 4},
                        {&TForm_Lupa::MenuZoomOutClick, 2}, {&TForm_Lupa::MenuZoomOutClick, 2}};
  for (const Paso& p : pasos) {
    (lupa.*p.click)();
    EXPECT_EQ(lupa.Frame_Lupa().zoom, p.zoom);
  }
  // However often it is clicked, the magnification stays a valid number.
  for (int i = 0; i < 40; ++i) lupa.MenuZoomInClick();
  EXPECT_EQ(lupa.Frame_Lupa().zoom, 1 << 30);
  lupa.MenuZoomOutClick();
  EXPECT_EQ(lupa.Frame_Lupa().zoom, 1 << 29);
}

TEST_F(Ventanas, TheMagnifierIsSquareGrowsAndShrinksButNotBelowFifty) {
  LupaReloj lupa(&owner);
  EXPECT_EQ(lupa.width(), 127);
  EXPECT_EQ(lupa.height(), 127);
  lupa.MenuBiggerClick();
  EXPECT_EQ(lupa.height(), 254);
  EXPECT_EQ(lupa.width(), 254);
  lupa.resize(98, 98);
  lupa.MenuSmallerClick();
  EXPECT_EQ(lupa.height(), 49);
  lupa.MenuSmallerClick();
  EXPECT_EQ(lupa.height(), 49) << "49 is too small to halve";
  EXPECT_EQ(lupa.Frame_Lupa().height(), 49);
}

TEST_F(Ventanas, TheMagnifierKeepsItsPlaceOnlyAfterTheFirstTwoSeconds) {
  Config->Pos_X_Lupa = 5000;  // a screen since removed
  Config->Pos_Y_Lupa = 250;
  LupaReloj lupa(&owner);
  TFuncEvent cierre;
  lupa.Activa(true, &visor, cierre, 1);
  EXPECT_EQ(lupa.x(), 100);
  EXPECT_EQ(lupa.y(), 250);
  lupa.ahora += 1.5;
  lupa.move(300, 320);
  lupa.MsgMove();
  EXPECT_EQ(int(Config->Pos_X_Lupa), 5000) << "still its own placement";
  lupa.ahora += 1.0;
  lupa.MsgMove();
  EXPECT_EQ(int(Config->Pos_X_Lupa), 300);
  EXPECT_EQ(int(Config->Pos_Y_Lupa), 320);
  EXPECT_TRUE(lupa.windowTitle().isEmpty());
  lupa.Activa(true, &visor, cierre, 2);
  EXPECT_EQ(lupa.windowTitle(), QStringLiteral("#2"));
  lupa.Activa(true, &visor, cierre, 1);
  EXPECT_TRUE(lupa.windowTitle().isEmpty()) << "the first view again";
}

TEST_F(Ventanas, TheMagnifierShowsTheViewBackBufferEnlargedAroundThePoint) {
  // The view's back buffer: red on the left half, blue on the right.
  TWinControl panel(nullptr);
  panel.SetBounds(0, 0, 100, 100);
  TPaintBox fuente(&panel);
  fuente.SetBounds(0, 0, 100, 100);
  {
    IDCdir dc(fuente.Canvas());
    dc.SetPen(TColorIG(255, 0, 0));
    dc.SetBrush(TColorIG(255, 0, 0));
    dc.Rectangle(TRectIG(0, 0, 50, 100));
    dc.SetPen(TColorIG(0, 0, 255));
    dc.SetBrush(TColorIG(0, 0, 255));
    dc.Rectangle(TRectIG(50, 0, 100, 100));
  }
  visor.vistaPropia = false;
  visor.GetInterfazGrafico().SetCanvas(fuente.Canvas(), false);

  LupaReloj lupa(&owner);
  lupa.resize(40, 40);
  lupa.Frame_Lupa().resize(40, 40);
  lupa.Frame_Lupa().pixels = true;
  // Near the right edge half the magnifier is beyond the view.
  struct Caso {
    TPointIG punto;
    int zoom;
    QRgb izquierda, derecha;
  };
  const QRgb rojo = qRgb(255, 0, 0), azul = qRgb(0, 0, 255), papel = qRgb(240, 240, 236);
  for (const Caso& c : {Caso{{50, 50}, 2, rojo, azul}, Caso{{50, 50}, 8, rojo, azul}, Caso{{20, 50}, 2, rojo, rojo},
                        Caso{{99, 50}, 2, azul, papel}, Caso{{20, 50}, 1 << 30, rojo, rojo}}) {
    lupa.Frame_Lupa().zoom = c.zoom;
    lupa.Frame_Lupa().Actu_Vistas(c.punto, &visor);
    const QImage img = Captura(lupa.Frame_Lupa().PaintBoxLupa());
    ASSERT_EQ(img.width(), 40);
    EXPECT_EQ(Rgb(img.pixel(4, 20)), Rgb(c.izquierda)) << c.punto.x << " x" << c.zoom;
    EXPECT_EQ(Rgb(img.pixel(36, 20)), Rgb(c.derecha)) << c.punto.x << " x" << c.zoom;
  }
  visor.GetInterfazGrafico().SetCanvas(nullptr, false);
}

TEST_F(Ventanas, AShownMagnifierPaintsOncePerChangeAndThenRests) {
  LupaReloj lupa(&owner);
  TFuncEvent cierre;
  lupa.Activa(true, &visor, cierre, 1);
  lupa.Frame_Lupa().Actu_Vistas(TPointIG(10, 10), &visor);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const int pintadas = visor.lupas;
  EXPECT_GE(pintadas, 1);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(visor.lupas, pintadas) << "a paint must not ask for the next one";
}

TEST_F(Ventanas, OverviewSizesStayWithin150And600) {
  struct Caso {
    int w, h, ew, eh;
  };
  for (const Caso& c : {Caso{100, 700, 150, 600}, Caso{300, 200, 300, 200}, Caso{700, 100, 600, 150}}) {
    int w = c.w, h = c.h;
    TForm_Vista_Total::FormCanResize(w, h);
    EXPECT_EQ(w, c.ew);
    EXPECT_EQ(h, c.eh);
  }
  TForm_Vista_Total vt(&owner);
  vt.Activa(&visor, &owner, 1);
  visor.invalidados = 0;
  vt.resize(100, 700);
  EXPECT_EQ(vt.width(), 150);
  EXPECT_EQ(vt.height(), 600);
  // The picture keeps the square of the base rectangle.
  EXPECT_EQ(vt.baseRect.Width(), vt.baseRect.Height());
  EXPECT_TRUE(visor.repintarMiniatura);
  EXPECT_GE(visor.invalidados, 1);
}

TEST_F(Ventanas, TheWheelScalesTheViewBy13EitherWay) {
  Config->Wheel_Scale = 1.0f;
  TForm_Vista_Total vt(&owner);
  vt.Activa(&visor, &owner, 1);
  visor.vista.escala = 100.0f;
  struct Caso {
    float wheelScale;
    int delta;
    float escala;
  };
  for (const Caso& c : {Caso{1.0f, 120, 130.0f}, Caso{1.0f, -120, 100.0f / 1.3f}, Caso{0.0f, 120, 100.0f / 1.3f}}) {
    Config->Wheel_Scale = c.wheelScale;
    visor.vista.escalas.clear();
    vt.FormMouseWheel(c.delta, 20, 20);
    ASSERT_EQ(visor.vista.escalas.size(), 1u);
    EXPECT_NEAR(visor.vista.escalas[0], c.escala, 1e-3) << c.wheelScale << " " << c.delta;
  }
  // Off the picture the wheel is not taken.
  visor.vista.escalas.clear();
  const QPoint fuera = vt.mapToGlobal(QPoint(-30, -30));
  EXPECT_FALSE(vt.Rueda_desde_Ppal(TPointIG(fuera.x(), fuera.y()), 120));
  EXPECT_TRUE(visor.vista.escalas.empty());
}

TEST_F(Ventanas, ASmallViewFrameIsFoundByARingAndCornerLines) {
  TForm_Vista_Total vt(&owner);
  vt.Activa(&visor, &owner, 1);
  vt.resize(200, 200);
  const QRgb rojo = qRgb(255, 0, 0), blanco = qRgb(255, 255, 255);

  vt.Repintate(TRectIG(0, 0, 200, 200), TRectIG(60, 60, 120, 120), true);
  QImage img = Captura(vt.PaintBoxTotal());
  EXPECT_EQ(Rgb(img.pixel(60, 90)), Rgb(rojo)) << "the frame's left side";
  EXPECT_EQ(Rgb(img.pixel(20, 20)), Rgb(blanco)) << "no corner lines for a wide frame";

  vt.Repintate(TRectIG(0, 0, 200, 200), TRectIG(95, 95, 105, 105), true);
  img = Captura(vt.PaintBoxTotal());
  EXPECT_EQ(Rgb(img.pixel(20, 20)), Rgb(rojo)) << "the line from the top-left corner";
  EXPECT_EQ(Rgb(img.pixel(100, 85)), Rgb(rojo)) << "the ring of radius 15";

  // The view shows more than the whole picture: no frame at all.
  vt.Repintate(TRectIG(0, 0, 100, 100), TRectIG(-50, -50, 150, 150), true);
  EXPECT_FALSE(vt.showViewFrame);
  img = Captura(vt.PaintBoxTotal());
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 100; x += 3) ASSERT_EQ(Rgb(img.pixel(x, y)), Rgb(blanco)) << x << "," << y;
  visor.vista.escalas.clear();
  vt.PaintBoxTotalMouseDown(10, 10);
  EXPECT_TRUE(visor.vista.escalas.empty()) << "nothing to drag";
}

TEST_F(Ventanas, ClickingOutsideTheFrameCentresItAndDraggingKeepsTheScale) {
  TForm_Vista_Total vt(&owner);
  vt.Activa(&visor, &owner, 1);
  visor.vista.escala = 42.0f;
  vt.Repintate(TRectIG(0, 0, 200, 200), TRectIG(10, 10, 50, 40), true);
  vt.PaintBoxTotalMouseDown(120, 100);
  EXPECT_EQ(vt.viewFrame.Centro().x, 120);
  EXPECT_EQ(vt.viewFrame.Centro().y, 100);
  EXPECT_EQ(vt.dragOffset.x, 0);
  // Grabbed 5 pixels left of its centre, the frame follows with that offset.
  vt.PaintBoxTotalMouseDown(115, 100);
  EXPECT_EQ(vt.dragOffset.x, 5);
  vt.PaintBoxTotalMouseMove(true, 145, 130);
  EXPECT_EQ(vt.viewFrame.Centro().x, 150);
  EXPECT_EQ(vt.viewFrame.Centro().y, 130);
  EXPECT_EQ(vt.viewFrame.Width(), 40);
  EXPECT_EQ(vt.viewFrame.Height(), 30);
  ASSERT_EQ(visor.vista.escalas.size(), 3u);
  for (float s : visor.vista.escalas) EXPECT_FLOAT_EQ(s, 42.0f);
}

TEST_F(Ventanas, OnlyTheUsersMovesOfAFloatingOverviewAreKept) {
  Config->Pos_X_Mapa_Miniatura = -20;  // off the screens
  Config->Pos_Y_Mapa_Miniatura = 150;
  TForm_Vista_Total vt(&owner);
  vt.Activa(&visor, &owner, 1);
  EXPECT_EQ(vt.x(), 200);
  EXPECT_EQ(vt.y(), 150);
  EXPECT_EQ(int(Config->Pos_X_Mapa_Miniatura), -20) << "its own placement is not kept";
  vt.move(320, 240);
  EXPECT_EQ(int(Config->Pos_X_Mapa_Miniatura), 320);
  EXPECT_EQ(int(Config->Pos_Y_Mapa_Miniatura), 240);

  // Docked: in the frame's bottom-right corner, and moves are not kept.
  vt.Click_Command_Vistas_Ver_MapaTotal_Docked();
  EXPECT_TRUE(vt.docked);
  EXPECT_TRUE(bool(Config->Dock_Miniature));
  EXPECT_EQ(vt.parentWidget(), &owner);
  EXPECT_FALSE(vt.isWindow());
  EXPECT_EQ(vt.x() + vt.width(), owner.width());
  EXPECT_EQ(vt.y() + vt.height(), owner.height());
  vt.move(10, 10);
  EXPECT_EQ(int(Config->Pos_X_Mapa_Miniatura), 320);
  vt.Click_Command_Vistas_Ver_MapaTotal_Docked();
  EXPECT_FALSE(vt.docked);
  EXPECT_TRUE(vt.isWindow());
  EXPECT_EQ(vt.x(), 320);
}

TEST_F(Ventanas, ClosingTheFirstViewsOverviewSwitchesItsSettingOff) {
  Config->Ver_Mapa_Miniatura = true;
  {
    TForm_Vista_Total vt(&owner);
    vt.Activa(&visor, &owner, 2);
    EXPECT_TRUE(vt.windowTitle().endsWith(QStringLiteral(" #2")));
    vt.close();
    EXPECT_FALSE(vt.isVisible());
    EXPECT_TRUE(bool(Config->Ver_Mapa_Miniatura)) << "a second view's overview";
  }
  TForm_Vista_Total vt(&owner);
  vt.Activa(&visor, &owner, 1);
  vt.close();
  EXPECT_FALSE(bool(Config->Ver_Mapa_Miniatura));
}

}  // namespace
