// The map view frame over a controller that records its calls: wheel, keys
// and mouse from Qt events, the context menu, double-click filtering, edge
// arrows, the paint cycle and its errors, the toolbars and scroll bars on
// screen, and the frame controller's names and ownership.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/visor.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/cursors.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/config/config.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/scrollbaradv.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/toolbars/marco/marco.h"
#include "ui/toolbars/toolbarqor.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

// A controller that records the view calls it gets.
class VisorFalso : public TVisor_Vornaliswin {
 public:
  std::vector<std::string> llamadas;
  std::vector<int> repeticiones;
  TPointIG ultimoPunto{-1, -1};
  int ultimoDelta = 0;
  float ultimoFactor = 0;
  int ultimaTecla = 0, ultimoPaso = 0;
  int cursorCalculado = kSinCursor;
  int modo3D = 0;
  bool play = false;
  bool pintaLanza = false;
  bool* borrado = nullptr;

  ~VisorFalso() override {
    if (borrado) *borrado = true;
  }
  void OnEventoGPS(long long, long long) override {}
  bool Visor2DVacio() const override { return false; }
  int Get3DMode() const override { return modo3D; }
  bool HayTimerPlayOn() const override { return play; }
  void Pinta(bool force) override {
    llamadas.push_back("Pinta");
    TVisor_Vornaliswin::Pinta(force);
    if (pintaLanza) throw std::runtime_error("drawing failed");
  }
  void EndPaint() override {
    llamadas.push_back("EndPaint");
    TVisor_Vornaliswin::EndPaint();
  }
  void LButtonDown(const TPointIG& p, TVectorComandas&, TPointIG&, int&) override { Anota("LButtonDown", p); }
  void LButtonUp(const TPointIG& p, TVectorComandas*, TPointIG&) override { Anota("LButtonUp", p); }
  void RButtonDown(const TPointIG& p) override { Anota("RButtonDown", p); }
  void MouseMove(const TPointIG& p, int, bool, int&) override { ultimoPunto = p; }
  void CalculaCursor(const TPointIG&, int& cursor, bool) override { cursor = cursorCalculado; }
  void ZoomWheel(int delta, const TPointIG& p, float factor) override {
    Anota("ZoomWheel", p);
    ultimoDelta = delta;
    ultimoFactor = factor;
  }
  void ZoomDins(const TPointIG*, bool, float, float) override { llamadas.push_back("ZoomDins"); }
  void ZoomFora(const TPointIG*, bool, float, float) override { llamadas.push_back("ZoomFora"); }
  void CursorFlechas_KeyUp(int key, int, int step) override {
    llamadas.push_back("Flechas");
    ultimaTecla = key;
    ultimoPaso = step;
  }
  void Key_Delete() override { llamadas.push_back("Key_Delete"); }
  bool SetMenuPopup1(TVectorComandas& lista, EFlagsContextMenuElemGPS, TElementoGPS*) override {
    llamadas.push_back("SetMenuPopup1");
    lista.Anyade_Comanda(TComandasVornalis(157), false, "x", nullptr);
    return true;
  }
  void StartComandaRepetitiva(TComandasVornalis c, TFrameFlotante*) override { repeticiones.push_back(c); }
  // What lies under the pointer: false, or these elements.
  bool buscaOk = true;
  std::vector<TElementoGPS*> bajoPuntero;
  std::vector<TElementoGPS*> propiedades;
  bool Busca_Objetos_en_P(const TPointIG&, std::vector<TElementoGPS*>& found) override {
    found = bajoPuntero;
    return buscaOk;
  }
  void Muestra_Propiedades(TElementoGPS* e) override { propiedades.push_back(e); }

  int Cuenta(const std::string& s) const {
    int n = 0;
    for (const auto& l : llamadas) n += l == s;
    return n;
  }

 private:
  void Anota(const char* s, const TPointIG& p) {
    llamadas.push_back(s);
    ultimoPunto = p;
  }
};

// The frame with its menus recorded instead of shown and a clock the test
// sets.
class FramePrueba : public TFrame_2D {
 public:
  using TFrame_2D::TFrame_2D;
  std::vector<TPointIG> menus;
  double ahora = 100000;

 protected:
  void MuestraMenu(TVectorComandas&, const TPointIG& p) override { menus.push_back(p); }
  double Ahora() const override { return ahora; }
};

TFrame_2D* Fabrica(QWidget* owner, TCFrame_2D& c) { return new FramePrueba(owner, c); }

class MapFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    parent.resize(400, 300);
    cframe = new TCFrame_2D(&parent, &Fabrica);
    frame = static_cast<FramePrueba*>(cframe->Frame());
    frame->resize(400, 300);
    frame->Init(&visor);
    frame->Actu_Botones();
    parent.show();
  }
  void TearDown() override { delete cframe; }

  QWidget* Box() { return platform::vcl::Widget(frame->PaintBoxGPS()); }
  void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(p), QPointF(Box()->mapToGlobal(p)), b, held, mods);
    QApplication::sendEvent(Box(), &e);
  }
  void Click(QPoint p, Qt::MouseButton b) {
    Mouse(QEvent::MouseButtonPress, p, b, b);
    Mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
  }

  QApplication& app = vornalis_test::WidgetApp();
  VisorFalso visor;
  QWidget parent;
  TCFrame_2D* cframe = nullptr;
  FramePrueba* frame = nullptr;
};

TEST_F(MapFrame, OneWheelNotchZoomsWithFactor076AtThePointer) {
  const QPoint p(120, 80);
  QWheelEvent e(QPointF(p), QPointF(Box()->mapToGlobal(p)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(Box(), &e);
  ASSERT_EQ(visor.Cuenta("ZoomWheel"), 1);
  EXPECT_EQ(visor.ultimoDelta, 120);
  EXPECT_FLOAT_EQ(visor.ultimoFactor, 0.76f);
  EXPECT_EQ(visor.ultimoPunto.x, 120);
  EXPECT_EQ(visor.ultimoPunto.y, 80);
  EXPECT_TRUE(e.isAccepted());
}

TEST_F(MapFrame, WheelOutsideTheMapOrWithTheMiddleButtonDoesNotZoom) {
  bool handled = false;
  const QPoint fuera = Box()->mapToGlobal(QPoint(-5, 10));
  frame->FrameMouseWheel(TShiftState(), 120, TPointIG(fuera.x(), fuera.y()), handled);
  EXPECT_FALSE(handled);
  const QPoint dentro = Box()->mapToGlobal(QPoint(10, 10));
  frame->FrameMouseWheel(TShiftState() << ssMiddle, 120, TPointIG(dentro.x(), dentro.y()), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(visor.Cuenta("ZoomWheel"), 0);
}

TEST_F(MapFrame, KeysActOnPressReleaseOrBothAsEachOneShould) {
  frame->setFocus();
  QTest::keyClick(frame, Qt::Key_PageUp);
  QTest::keyClick(frame, Qt::Key_PageDown);
  QTest::keyClick(frame, Qt::Key_Delete);
  EXPECT_EQ(visor.Cuenta("ZoomDins"), 2);
  EXPECT_EQ(visor.Cuenta("ZoomFora"), 2);
  EXPECT_EQ(visor.Cuenta("Key_Delete"), 1);

  // Arrows pan on the press only, with steps of at most 300 ms.
  QTest::keyClick(frame, Qt::Key_Left);
  EXPECT_EQ(visor.Cuenta("Flechas"), 1);
  EXPECT_EQ(visor.ultimaTecla, 37);
  EXPECT_EQ(visor.ultimoPaso, 300);
  frame->ahora += 40;
  QTest::keyClick(frame, Qt::Key_Down);
  EXPECT_EQ(visor.ultimaTecla, 40);
  EXPECT_EQ(visor.ultimoPaso, 40);

  QTest::keyClick(frame, Qt::Key_Space);
  EXPECT_EQ(frame->ModoScroll(), TFrame_2D::kModoPanning);
}

TEST_F(MapFrame, RightClickOpensTheMenuFourPixelsRightAndBelow) {
  QTest::mouseClick(Box(), Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
  EXPECT_EQ(visor.Cuenta("RButtonDown"), 1);
  EXPECT_EQ(visor.Cuenta("SetMenuPopup1"), 1);
  ASSERT_EQ(frame->menus.size(), 1u);
  EXPECT_EQ(frame->menus[0].x, 54);
  EXPECT_EQ(frame->menus[0].y, 64);
}

TEST_F(MapFrame, RightDragOpensNoMenuIn3DButDoesInTheFlatView) {
  for (int modo : {1, 0}) {
    SCOPED_TRACE(modo);
    visor.modo3D = modo;
    frame->menus.clear();
    Mouse(QEvent::MouseButtonPress, QPoint(50, 60), Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseMove, QPoint(54, 60), Qt::NoButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(54, 60), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(frame->menus.size(), modo == 0 ? 1u : 0u);
    EXPECT_FALSE(frame->rightDragMoved);
  }
}

TEST_F(MapFrame, TheClicksOfADoubleClickDoNotReachTheController) {
  Mouse(QEvent::MouseButtonDblClick, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(visor.Cuenta("LButtonDown"), 0);
  EXPECT_EQ(visor.Cuenta("LButtonUp"), 0);
  // 350 ms on: presses pass again, releases not yet.
  frame->ahora += 350;
  Click(QPoint(30, 30), Qt::LeftButton);
  EXPECT_EQ(visor.Cuenta("LButtonDown"), 1);
  EXPECT_EQ(visor.Cuenta("LButtonUp"), 0);
  frame->ahora += 100;
  Click(QPoint(30, 30), Qt::LeftButton);
  EXPECT_EQ(visor.Cuenta("LButtonUp"), 1);
}

TEST_F(MapFrame, APressOnAnEdgeArrowRepeatsItsPanUntilReleaseAndKeepsTheMode) {
  const struct {
    int cursor, comanda;
  } casos[] = {{crCursorUp, 132},     {crCursorDown, 133},     {crCursorLeft, 134},      {crCursorRight, 135},
               {crCursorUpLeft, 158}, {crCursorUpRight, 160}, {crCursorDownLeft, 159}, {crCursorDownRight, 161},
               {crCursorMano, -1},    {crArrow, -1}};
  for (const auto& c : casos) EXPECT_EQ(TFrame_2D::GetComandaPorCursor(c.cursor), c.comanda) << c.cursor;

  frame->SetModoScroll(7);
  visor.cursorCalculado = crCursorUp;
  Mouse(QEvent::MouseButtonPress, QPoint(200, 2), Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(visor.repeticiones, std::vector<int>({132}));
  EXPECT_TRUE(frame->repeatRunning);
  EXPECT_EQ(frame->ModoScroll(), 0);
  EXPECT_EQ(visor.Cuenta("LButtonDown"), 0);
  Mouse(QEvent::MouseButtonRelease, QPoint(200, 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(frame->repeatRunning);
  EXPECT_EQ(frame->ModoScroll(), 7);
  EXPECT_EQ(visor.Cuenta("LButtonUp"), 0);
}

// A paint that throws still ends the paint and gives the canvas back; the
// error text is drawn on the view.
TEST_F(MapFrame, APaintThatThrowsStillEndsThePaint) {
  const int antes = TFrame_2D::paintErrorCount;
  visor.pintaLanza = true;
  frame->Repintarse2(true);
  EXPECT_EQ(TFrame_2D::paintErrorCount, antes + 1);
  EXPECT_EQ(TFrame_2D::paintStep, 1);
  EXPECT_EQ(visor.Cuenta("EndPaint"), 1);
  EXPECT_EQ(frame->Vista()->hdc, nullptr);
  EXPECT_EQ(frame->Vista()->rasterizer, nullptr);
  // The next paint attaches the canvas anew and succeeds.
  visor.pintaLanza = false;
  frame->Repintarse2(true);
  EXPECT_EQ(TFrame_2D::paintStep, 4);
  EXPECT_EQ(visor.Cuenta("EndPaint"), 2);
}

TEST_F(MapFrame, APlainPaintWaitsWhileReplayRunsUnlessForced) {
  visor.play = true;
  frame->Repintarse2(false);
  EXPECT_EQ(visor.Cuenta("Pinta"), 0);
  TTipoInvalidate ahora;
  ahora.inmediato = true;
  frame->Invalidate2(&ahora);
  EXPECT_EQ(visor.Cuenta("Pinta"), 1);
  TTipoInvalidate nada;
  nada.ignorar_repintado = true;
  frame->Invalidate2(&nada);
  EXPECT_EQ(visor.Cuenta("Pinta"), 1);
}

TEST_F(MapFrame, Command2908ReportsCheckedAndDoesNothingElse) {
  TCommandVornalisadv c(TComandasVornalis(2908), "");
  int marcado = 0;
  bool visible = true, activo = true;
  EXPECT_TRUE(frame->Obten_Estado_Boton_2D(c, marcado, visible, activo));
  EXPECT_EQ(marcado, 1);
  EXPECT_TRUE(cframe->Ejecuta_Comanda(c));
  EXPECT_TRUE(c.ejecutada);
  TCommandVornalisadv otro(TComandasVornalis(101), "");
  EXPECT_FALSE(cframe->Ejecuta_Comanda(otro));
  EXPECT_FALSE(frame->Obten_Estado_Boton_2D(otro, marcado, visible, activo));
}

// On screen: the vertical strip's buttons at the left, the empty map, and
// the slim scroll bars painted over it once the pointer is on the map.
TEST_F(MapFrame, TheFrameShowsItsToolbarAndPaintedScrollBars) {
  TVectorComandas lista;
  lista.Anyade_Comanda(TComandasVornalis(101), false, "x", nullptr);
  TToolBarQOR* bar = frame->ToolBarV().Crea_Botones(0, 16, &lista, &visor, 24, false, true, 38, true);
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->Count(), 0);
  TDibIG& icono = *bar->GetTool(0);
  ASSERT_TRUE(icono.Crea(24, 24, 32));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) icono.SetPixel(x, y, TColorIG(0, 160, 0), 255);
  Mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
  (void)frame->ToolBarV().grab();
  (void)Box()->grab();
  const QImage shot = frame->grab().toImage();

  // Map paper in the middle of the map.
  const QPoint mapa = Box()->mapTo(frame, QPoint(100, 100));
  EXPECT_EQ(QColor(shot.pixel(mapa)), QColor(240, 240, 236));
  // A green button in the left strip.
  bool verde = false;
  for (int y = 38; y < 120 && !verde; ++y)
    for (int x = 0; x < 38 && !verde; ++x) verde = QColor(shot.pixel(x, y)) == QColor(0, 160, 0);
  EXPECT_TRUE(verde);
  // Both bars' thumbs darken the paper.
  for (TScrollBarAdv* b : {&frame->BarraV(), &frame->BarraH()}) {
    const TRectIG t = b->Thumb();
    ASSERT_FALSE(t.EsVacio());
    const QPoint c = Box()->mapTo(frame, QPoint((t.left + t.right) / 2, (t.top + t.bottom) / 2));
    EXPECT_LT(QColor(shot.pixel(c)).red(), 230) << c.x() << "," << c.y();
  }
}

TEST_F(MapFrame, WithViewScrollsOffNoBarIsPaintedAndTheBarsTakeNoPress) {
  TConfig config;
  Config = &config;
  // Laid out and shown while the setting is on.
  Mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
  (void)Box()->grab();
  const TRectIG t = frame->BarraV().Thumb();
  ASSERT_FALSE(t.EsVacio());
  const QPoint c((t.left + t.right) / 2, (t.top + t.bottom) / 2);
  EXPECT_NE(QColor(Box()->grab().toImage().pixel(c)), QColor(240, 240, 236));

  TboolConfig(true, "Vistas", "View_Scrolls", config, true) = false;
  EXPECT_EQ(QColor(Box()->grab().toImage().pixel(c)), QColor(240, 240, 236));
  EXPECT_FALSE(frame->ScrollBarVertical().Visible());
  EXPECT_FALSE(frame->ScrollBarHorizontal().Visible());
  // A press on the thumb's place reaches the controller.
  Click(c, Qt::LeftButton);
  EXPECT_EQ(visor.Cuenta("LButtonDown"), 1);
  Config = nullptr;
}

TEST_F(MapFrame, InThePropertiesModeAClickShowsWhatLiesThere) {
  VisorFalso otro;  // stands for an element of the map
  TElementoGPS* e = &otro;
  frame->SetModoScroll(TFrame_2D::kModoPropiedades);
  visor.SetSeleccionado(nullptr);
  visor.bajoPuntero = {e};
  Click(QPoint(40, 40), Qt::LeftButton);
  EXPECT_EQ(visor.GetSeleccionado(), e);
  ASSERT_EQ(visor.propiedades.size(), 1u);
  EXPECT_EQ(visor.propiedades[0], e);
  EXPECT_EQ(visor.Cuenta("LButtonDown"), 0);
  EXPECT_EQ(visor.Cuenta("LButtonUp"), 0);
  // Nothing found: nothing changes; no map position: the empty target.
  visor.bajoPuntero.clear();
  Click(QPoint(40, 40), Qt::LeftButton);
  EXPECT_EQ(visor.GetSeleccionado(), e);
  EXPECT_EQ(visor.propiedades.size(), 1u);
  visor.buscaOk = false;
  Click(QPoint(40, 40), Qt::LeftButton);
  EXPECT_EQ(visor.GetSeleccionado(), nullptr);
  EXPECT_EQ(visor.propiedades.size(), 2u);
}

TEST(MapFrameController, OnlyFurtherViewsAreStoredClosedAndMovedAndOwnTheirCore) {
  QApplication& app = vornalis_test::WidgetApp();
  (void)app;
  TConfig config;
  Config = &config;
  {
    TCFrame_2D principal(nullptr);
    DString nombre;
    EXPECT_FALSE(principal.GetFrameName(nombre));
    EXPECT_EQ(principal.GetConfigPos(), nullptr);
    EXPECT_FALSE(principal.CanClose());
    EXPECT_FALSE(principal.PuedeMoverse());
    EXPECT_EQ(principal.GetDefaultPos(), epfCentral);
  }
  bool borradoSegundo = false, borradoPrincipal = false;
  VisorFalso nucleoPrincipal;
  nucleoPrincipal.borrado = &borradoPrincipal;
  {
    TCFrame_2D primera(nullptr);
    primera.Frame()->Init(&nucleoPrincipal);
  }
  EXPECT_FALSE(borradoPrincipal);
  {
    auto* nucleo = new VisorFalso;
    nucleo->borrado = &borradoSegundo;
    TCFrame_2D segunda(nullptr);
    segunda.Set_nFrame(2);
    segunda.Frame()->Init(nucleo);
    EXPECT_TRUE(segunda.CanClose());
    EXPECT_TRUE(segunda.PuedeMoverse());
    ASSERT_NE(segunda.GetConfigPos(), nullptr);
    EXPECT_STREQ(segunda.GetFrameNameStored().c_str(), "TFrame_2D-2");
    int w = 0, h = 0;
    segunda.GetRecomendedSizes(w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
  }
  EXPECT_TRUE(borradoSegundo);
  Config = nullptr;
}

}  // namespace
