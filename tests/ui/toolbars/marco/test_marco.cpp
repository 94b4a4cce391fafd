// The toolbar frame over a fake controller: bars built from command lists,
// the more button's menu, clicks, disabled buttons, checked states, held
// repeating buttons, submenu buttons and their ids, and drops.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "platform/vcl/controls_qt.h"
#include "ui/dialogs/editsearchbutton.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/toolbars/marco/marco.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

using Cmd = std::pair<int, std::string>;  // command, parameter

struct Estado {
  int marcado = 0;
  bool visible = true, activo = true;
};

// A controller whose states a test sets, recording what the frame asks it
// to do.
class VisorFalso : public TVisor_Vornalis {
 public:
  std::map<int, Estado> estados;
  std::vector<Cmd> ejecutadas;
  std::vector<int> repeticiones;  // started command; -1 a stop
  std::map<int, std::vector<int>> variantes;  // a drop-down's commands
  TElementoGPS* arrastrado = nullptr;
  int favoritos = 0;

  void OnEventoGPS(long long, long long) override {}
  void Obten_Estado_Boton_2(TCommandVornalisadv& c, int& tipo, int& marcado, bool& visible,
                            bool& activo) override {
    tipo = 0;
    const auto it = estados.find(c.comanda);
    const Estado e = it == estados.end() ? Estado{} : it->second;
    marcado = e.marcado;
    visible = e.visible;
    activo = e.activo;
  }
  bool Ejecuta_Comanda_ObjD(TCommandVornalisadv& c) override {
    ejecutadas.emplace_back(c.comanda, c.param.c_str());
    return true;
  }
  void StartComandaRepetitiva(TComandasVornalis c, TFrameFlotante*) override { repeticiones.push_back(c); }
  void StopComandaRepetitiva(TFrameFlotante*) override { repeticiones.push_back(-1); }
  bool ObtenSubMenu_Boton(TComandasVornalis c, const char*, TVectorComandas& lista) override {
    const auto it = variantes.find(c);
    if (it == variantes.end()) return false;
    for (int v : it->second) lista.Anyade_Comanda(TComandasVornalis(v));
    return true;
  }
  TElementoGPS* LeeElementoDrag_VCL(TControl*) override { return arrastrado; }
  bool Actu_Favoritos(bool, bool) override {
    ++favoritos;
    return true;
  }
};

// The frame with its menus recorded instead of shown.
class Marco : public TFrame_ToolBarVorna {
 public:
  using TFrame_ToolBarVorna::TFrame_ToolBarVorna;
  std::vector<std::vector<Cmd>> menus;

 protected:
  void MuestraMenu(TVectorComandas& lista, const TPointIG&) override {
    std::vector<Cmd> m;
    for (int i = 0; i < lista.Numero(); ++i) m.emplace_back(lista[i].comanda, lista[i].param.c_str());
    menus.push_back(std::move(m));
  }
};

// One bar of 24-pixel icons, 48 pixels a button, 49 high, on a frame in a
// parent widget; the skin's pictures are stood in for by plain squares.
class ToolBarFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    parent.resize(400, 100);
    frame = new Marco(&parent);
  }

  TToolBarQOR* Build(TVectorComandas& lista, int width, int tipo = tcBotones) {
    TToolBarQOR* bar = frame->Crea_Botones(0, tipo, &lista, &visor, 24, false, true, 48, true);
    for (int i = 0; i < bar->Count(); ++i) {
      TToolButtonQOR* b = bar->GetTool(i);
      if (b->kind == TToolButtonQOR::eIcon) Solid(*b);
    }
    Solid(bar->moreImage);
    frame->resize(width, 49);
    parent.show();
    Paint();
    return bar;
  }
  static void Solid(TDibIG& dib) {
    ASSERT_TRUE(dib.Crea(24, 24, 32));
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) dib.SetPixel(x, y, TColorIG(0, 128, 0), 255);
  }
  QWidget* Box() { return platform::vcl::Widget(frame->PaintBox()); }
  void Paint() { (void)Box()->grab(); }
  void Mouse(QEvent::Type type, int x, Qt::MouseButton b = Qt::LeftButton) {
    const QPointF p(x, 20);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::NoButton;
    QMouseEvent e(type, p, QPointF(Box()->mapToGlobal(p.toPoint())), b, held, Qt::NoModifier);
    QApplication::sendEvent(Box(), &e);
  }
  void Click(int x, Qt::MouseButton b = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, x, b);
    Mouse(QEvent::MouseButtonRelease, x, b);
  }
  static void Add(TVectorComandas& l, int comanda, const char* param = nullptr) {
    l.Anyade_Comanda(TComandasVornalis(comanda), false, "x", param);
  }

  QApplication& app = vornalis_test::WidgetApp();
  VisorFalso visor;
  QWidget parent;
  Marco* frame = nullptr;  // owned by parent
};

TEST_F(ToolBarFrame, KeysSplitAtTheFirstComma) {
  const struct {
    const char* key;
    int comanda;
    const char* param;
  } cases[] = {{"103,a,b", 103, "a,b"}, {"103,", 103, ""}, {"0,x", -1, "x"}, {"103", -1, ""}, {"1,", -1, ""},
               {"", -1, ""}, {"more", -1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    TComandasVornalis comanda;
    DString param = "old";
    GetCommandButton(DString(c.key), comanda, param);
    EXPECT_EQ(comanda, c.comanda);
    EXPECT_STREQ(param.c_str(), c.param);
  }
}

TEST_F(ToolBarFrame, EveryItemMakesOneButtonOfItsKind) {
  TVectorComandas l;
  Add(l, 103, "p");
  Add(l, 10);
  Add(l, 13);
  Add(l, 14);
  l.Anyade_Comanda(TComandasVornalis(15), false, nullptr, "Label text");
  Add(l, 1335);
  Add(l, 759);
  TToolBarQOR* bar = Build(l, 400);
  ASSERT_EQ(bar->Count(), l.Numero());
  const int kinds[] = {TToolButtonQOR::eIcon,      TToolButtonQOR::eSeparator,  TToolButtonQOR::eSeparatorRight,
                       TToolButtonQOR::eSeparatorAncho, TToolButtonQOR::eLabel, TToolButtonQOR::eTextButton,
                       TToolButtonQOR::eIconLink};
  for (int i = 0; i < bar->Count(); ++i) EXPECT_EQ(bar->GetTool(i)->kind, kinds[i]) << i;
  EXPECT_STREQ(bar->GetTool(0)->key.c_str(), "103,p");
  EXPECT_STREQ(bar->GetTool(4)->caption.c_str(), "Label text");
  EXPECT_EQ(bar->GetTool(5)->boxColor, TColorIG(21, 133, 255));
  EXPECT_EQ(bar->listKind, int(tcBotones));
  EXPECT_EQ(bar->commands, &l);
}

TEST_F(ToolBarFrame, NarrowFrameHidesButtonsAndTheMoreMenuListsThem) {
  TVectorComandas l;
  Add(l, 103, "p0");
  Add(l, 104, "p1");
  Add(l, 14);
  Add(l, 105, "p3");
  Add(l, 106, "p4");
  TToolBarQOR* bar = Build(l, 150);
  TToolButtonQOR& more = bar->MoreButton();
  ASSERT_TRUE(more.visible);
  EXPECT_EQ(more.firstHidden, 3);
  EXPECT_EQ(more.rectPainted.left, 150 - 40);
  EXPECT_TRUE(bar->GetTool(3)->rectPainted.EsVacio());
  EXPECT_TRUE(bar->GetTool(4)->rectPainted.EsVacio());

  Click(130);
  ASSERT_EQ(frame->menus.size(), 1u);
  EXPECT_EQ(frame->menus[0], (std::vector<Cmd>{{105, "p3"}, {106, "p4"}}));
  EXPECT_TRUE(visor.ejecutadas.empty()) << "a menu's press runs nothing";

  // Wide enough: no more button, nothing hidden.
  frame->resize(400, 49);
  Paint();
  EXPECT_FALSE(more.visible);
  EXPECT_FALSE(bar->GetTool(4)->rectPainted.EsVacio());
}

TEST_F(ToolBarFrame, MoreMenuLeavesOutFlexibleSeparatorsPropertyAndLogin) {
  TVectorComandas l;
  Add(l, 103);
  Add(l, 104);
  Add(l, 14);
  Add(l, 105);
  Add(l, 14);
  Add(l, 106);
  Add(l, 107);
  Build(l, 150);
  Click(130);
  ASSERT_EQ(frame->menus.size(), 1u);
  EXPECT_EQ(frame->menus[0], (std::vector<Cmd>{{105, ""}, {106, ""}, {107, ""}}));
}

TEST_F(ToolBarFrame, ClickRunsExactlyTheButtonsCommandOnce) {
  TVectorComandas l;
  Add(l, 103, "a,b");
  Add(l, 104, "q");
  Build(l, 400);
  Click(20);
  EXPECT_EQ(visor.ejecutadas, (std::vector<Cmd>{{103, "a,b"}}));

  // Pressed on one button, released on another: nothing.
  Mouse(QEvent::MouseButtonPress, 20);
  Mouse(QEvent::MouseButtonRelease, 70);
  // The right button never runs a command.
  Click(70, Qt::RightButton);
  EXPECT_EQ(visor.ejecutadas.size(), 1u);

  // With a command event the controller hears nothing.
  std::vector<Cmd> evento;
  frame->onComanda.fn = [](TParamsFuncEvent& p) {
    auto* c = static_cast<TCommandVornalisadv*>(p.arg);
    static_cast<std::vector<Cmd>*>(p.event->user2)->emplace_back(c->comanda, c->param.c_str());
  };
  frame->onComanda.user2 = &evento;
  Click(70);
  EXPECT_EQ(evento, (std::vector<Cmd>{{104, "q"}}));
  EXPECT_EQ(visor.ejecutadas.size(), 1u);
}

TEST_F(ToolBarFrame, DisabledButtonsDoNothingAndStatesFollowTheController) {
  visor.estados[104].activo = false;
  TVectorComandas l;
  Add(l, 103);
  Add(l, 104);
  Add(l, 105);
  TToolBarQOR* bar = Build(l, 400);
  EXPECT_FALSE(bar->GetTool(1)->enabled);
  EXPECT_FALSE(bar->GetTool(0)->checked);
  Click(70);
  EXPECT_TRUE(visor.ejecutadas.empty());

  visor.estados[103].marcado = 2;
  visor.estados[104].activo = true;
  visor.estados[105].visible = false;
  frame->Actu_Botones(false);
  EXPECT_TRUE(bar->GetTool(0)->checked);
  EXPECT_TRUE(bar->GetTool(1)->enabled);
  EXPECT_FALSE(bar->GetTool(2)->visible);
  // Nothing changed since: no button reports a change.
  for (int i = 0; i < bar->Count(); ++i) EXPECT_FALSE(frame->Actu_Tool(*bar->GetTool(i))) << i;
  Click(70);
  EXPECT_EQ(visor.ejecutadas, (std::vector<Cmd>{{104, ""}}));
}

TEST_F(ToolBarFrame, HeldRepeatingButtonRepeatsUntilAnyRelease) {
  TVectorComandas l;
  Add(l, 101);  // repeats while held
  Add(l, 103);
  Build(l, 400);
  Mouse(QEvent::MouseButtonPress, 20);
  EXPECT_EQ(visor.repeticiones, (std::vector<int>{101}));
  EXPECT_EQ(frame->ComandaRepitiendo(), 101);
  Mouse(QEvent::MouseButtonRelease, 20);
  EXPECT_EQ(visor.repeticiones, (std::vector<int>{101, -1}));
  EXPECT_EQ(frame->ComandaRepitiendo(), -1);
  EXPECT_TRUE(visor.ejecutadas.empty()) << "the repetition is the run";

  // A release of the right button stops it too; a plain button does not repeat.
  frame->EjecutaComandaRep(TComandasVornalis(101));
  Mouse(QEvent::MouseButtonRelease, 300, Qt::RightButton);
  Click(70);
  EXPECT_EQ(visor.repeticiones, (std::vector<int>{101, -1, 101, -1}));
  EXPECT_EQ(visor.ejecutadas, (std::vector<Cmd>{{103, ""}}));
}

TEST_F(ToolBarFrame, DropDownArrowOpensTheControllersVariants) {
  visor.variantes[103] = {510, 511};
  TVectorComandas l;
  Add(l, 103);
  TToolBarQOR* bar = Build(l, 400);
  ASSERT_TRUE(bar->GetTool(0)->arrow);
  Click(20);  // on the icon: the command
  EXPECT_EQ(visor.ejecutadas, (std::vector<Cmd>{{103, ""}}));
  EXPECT_TRUE(frame->menus.empty());
  Click(bar->GetTool(0)->rectPainted.right - 2);  // on the arrow: the variants
  ASSERT_EQ(frame->menus.size(), 1u);
  EXPECT_EQ(frame->menus[0], (std::vector<Cmd>{{510, ""}, {511, ""}}));
  EXPECT_EQ(visor.ejecutadas.size(), 1u);
}

TEST_F(ToolBarFrame, ContextMenuOfAButtonAndBetweenButtons) {
  TVectorComandas l;
  Add(l, 103, "/data/a.gpx");
  Build(l, 400, tcToolBarArchivos);
  frame->PaintBoxContextPopup(20, 20);   // a file button: open it, remove it...
  frame->PaintBoxContextPopup(200, 20);  // between file buttons: nothing to offer
  frame->PaintBoxContextPopup(20, 90);   // outside every bar: nothing
  ASSERT_EQ(frame->menus.size(), 1u);
  ASSERT_FALSE(frame->menus[0].empty());
  EXPECT_EQ(frame->menus[0][0], Cmd(103, "/data/a.gpx"));

  // Between the buttons of another bar: the editing of that bar.
  Build(l, 400, tcBotones);
  frame->PaintBoxContextPopup(200, 20);
  ASSERT_EQ(frame->menus.size(), 2u);
  EXPECT_EQ(frame->menus[1], (std::vector<Cmd>{{3020, "0"}}));
  EXPECT_TRUE(visor.ejecutadas.empty());
}

TEST_F(ToolBarFrame, SubmenuButtonCarriesAnIdThatOnlyItsBarResolves) {
  TVectorComandas l;
  auto* sub = new TVectorComandas;
  Add(*sub, 105, "s");
  l.Anyade_Popup("Sub", *sub);
  TToolBarQOR* bar = Build(l, 400);
  DString key = bar->GetTool(0)->key, param;
  TComandasVornalis comanda;
  GetCommandButton(key, comanda, param);
  EXPECT_EQ(comanda, TComandasVornalis(3029));
  EXPECT_EQ(ResuelveSubMenuToolBar(param), sub);

  Click(20);  // the button's own menu
  ASSERT_EQ(frame->menus.size(), 1u);
  EXPECT_EQ(frame->menus[0], (std::vector<Cmd>{{105, "s"}}));
  EXPECT_TRUE(frame->Click_Command_Submenu(param));
  EXPECT_EQ(frame->menus.size(), 2u);

  for (const char* unknown : {"999999", "", "-1", "1x", " 1", "0x10"}) {
    EXPECT_EQ(ResuelveSubMenuToolBar(DString(unknown)), nullptr) << unknown;
    EXPECT_FALSE(frame->Click_Command_Submenu(DString(unknown))) << unknown;
  }
  // A rebuilt bar's old id names nothing any more.
  Build(l, 400);
  EXPECT_EQ(ResuelveSubMenuToolBar(param), nullptr);
  EXPECT_FALSE(frame->Click_Command_Submenu(param));
  EXPECT_EQ(frame->menus.size(), 2u);
}

TEST_F(ToolBarFrame, DroppedTextReachesTheSearchBoxOfItsButton) {
  TVectorComandas l;
  Add(l, 103);
  TToolBarQOR* bar = Build(l, 400);
  TWinControl host;
  host.SetBounds(0, 0, 150, 30);
  platform::vcl::Widget(host)->setParent(Box());
  auto* search = new TFrame_EditSearchButton(platform::vcl::Widget(host));
  bar->AddWinControl(&host, "9999,");
  Paint();
  const TRectIG r = bar->GetTool(1)->rectPainted;
  ASSERT_FALSE(r.EsVacio());

  TDragDropDataQOR data;
  data.tipo = TDragDropDataQOR::tdString;
  data.texto = "Everest";
  const QPoint g = Box()->mapToGlobal(QPoint(r.left + 5, 20));
  data.point = TPointIG(g.x(), g.y());
  EXPECT_TRUE(frame->iDragOver(data));
  EXPECT_TRUE(data.accept);
  EXPECT_TRUE(frame->DropFiles(data));
  EXPECT_EQ(search->EditSearch->text().toStdString(), "Everest");

  // Over the plain button the text is refused.
  TDragDropDataQOR other;
  other.tipo = TDragDropDataQOR::tdString;
  other.texto = "K2";
  const QPoint g2 = Box()->mapToGlobal(QPoint(20, 20));
  other.point = TPointIG(g2.x(), g2.y());
  EXPECT_FALSE(frame->iDragOver(other));
  EXPECT_FALSE(frame->DropFiles(other));
  EXPECT_EQ(search->EditSearch->text().toStdString(), "Everest");
  bar->Clear();
}

TEST_F(ToolBarFrame, OneDroppedFileOnTheFavouritesBarBecomesAFavourite) {
  TConfig config;
  Config = &config;
  TVectorComandas l;
  Add(l, 103);
  TToolBarQOR* bar = Build(l, 400, tcToolBarArchivos);
  auto datos = [&](std::vector<const char*> files) {
    auto d = std::make_unique<TDragDropDataQOR>();
    d->tipo = TDragDropDataQOR::tdFiles;
    for (const char* f : files) d->files.Anyade(TStringNomFitx(f), -1);
    const QPoint g = Box()->mapToGlobal(QPoint(200, 20));
    d->point = TPointIG(g.x(), g.y());
    return d;
  };

  auto dos = datos({"/data/a.gpx", "/data/b.gpx"});
  EXPECT_TRUE(frame->iDragOver(*dos));
  EXPECT_FALSE(dos->accept);
  EXPECT_FALSE(bar->dragHighlight);
  EXPECT_FALSE(frame->DropFiles(*dos));
  EXPECT_EQ(visor.favoritos, 0);

  auto uno = datos({"/data/a.gpx"});
  EXPECT_TRUE(frame->iDragOver(*uno));
  EXPECT_TRUE(uno->accept);
  EXPECT_TRUE(bar->dragHighlight);
  EXPECT_TRUE(frame->DropFiles(*uno));
  EXPECT_FALSE(bar->dragHighlight);
  EXPECT_STREQ(config.Favorites_Files[0].c_str(), "/data/a.gpx");
  EXPECT_EQ(visor.favoritos, 1);

  // The drag left: the highlight goes.
  EXPECT_TRUE(frame->iDragOver(*uno));
  TDragDropDataQOR fuera;
  fuera.tipo = TDragDropDataQOR::tdLeave;
  EXPECT_FALSE(frame->iDragOver(fuera));
  EXPECT_FALSE(bar->dragHighlight);
  Config = nullptr;
}

TEST_F(ToolBarFrame, ParentTakesTheBarsHeightAndHidesWithoutBars) {
  TVectorComandas l;
  Add(l, 103);
  Build(l, 400);
  EXPECT_EQ(parent.height(), 49);
  EXPECT_TRUE(parent.isVisible());
  EXPECT_TRUE(frame->SetBarVisible(0, false));
  EXPECT_FALSE(parent.isVisible());
  EXPECT_TRUE(frame->SetBarVisible(0, true));
  EXPECT_TRUE(parent.isVisible());
  EXPECT_EQ(parent.height(), 49);
}

}  // namespace
