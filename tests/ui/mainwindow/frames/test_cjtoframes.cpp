// The frame sets: their stored flags, tabs and stacked panes.
#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>

#include "tests/ui/mainwindow/frames/frames_fixture.h"

namespace frames_test {
namespace {

std::string FlagsStored() {
  DString v;
  return Config->GetPrivateProfileString2(v, "Windows", "FrameFlags") ? v.c_str() : "<none>";
}

TEST_F(FramesTest, FrameFlagsAreReadPerPositionWithTheirDefaults) {
  Config->FrameFlags.SetValorStr("0;1,1;0", true);
  struct Case {
    EPosFrames pos;
    bool apilados, autoHide;
  } const cases[] = {
      {epfInferior, false, true},
      {epfIzquierda, true, false},
      {epfDerecha, true, false},  // no entry: stacked, no auto-hide
      {epfCentral, false, false},  // never stacked
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.pos));
    TFrame_Cjto_Frames set(form.get(), k.pos, gestor.get());
    EXPECT_EQ(bool(set.apilados), k.apilados);
    EXPECT_EQ(bool(set.autoHide), k.autoHide);
    // A pane answers with its parent's flags.
    TFrame_Cjto_Frames pane(&set, k.pos, gestor.get());
    EXPECT_EQ(pane.ParentCjto(), &set);
    EXPECT_EQ(bool(pane.apilados), k.apilados);
    EXPECT_EQ(bool(pane.autoHide), k.autoHide);
  }
}

TEST_F(FramesTest, FrameFlagsAreReadOnceAndWrittenWhenTheyChange) {
  Config->FrameFlags.SetValorStr("0;1,1;0", true);
  TFrame_Cjto_Frames left(form.get(), epfIzquierda, gestor.get());
  EXPECT_TRUE(bool(left.apilados));
  Config->FrameFlags.SetValorStr("0;1,0;1", true);
  EXPECT_TRUE(bool(left.apilados));  // kept from the first read
  EXPECT_FALSE(bool(left.autoHide));

  TFrame_Cjto_Frames right(form.get(), epfDerecha, gestor.get());
  right.autoHide = true;
  EXPECT_EQ(FlagsStored(), "0;1,0;1,1;1");
  right.apilados = false;
  EXPECT_EQ(FlagsStored(), "0;1,0;1,0;1");
  EXPECT_FALSE(bool(right.apilados));
  TFrame_Cjto_Frames pane(&right, epfDerecha, gestor.get());
  pane.autoHide = false;  // goes to its parent
  EXPECT_FALSE(bool(right.autoHide));
  EXPECT_EQ(FlagsStored(), "0;1,0;1,0;0");
}

TEST_F(FramesTest, StackedSetGivesEachFrameAPaneAndFallsBackToTabs) {
  TCFake* a = Add("A", epfIzquierda);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(bool(set->apilados));  // the default
  EXPECT_FALSE(set->ModoApilados());  // one frame: a tab

  TCFake* b = Add("B", epfIzquierda);
  TCFake* c = Add("C", epfIzquierda);
  QCoreApplication::processEvents();
  ASSERT_TRUE(set->ModoApilados());
  ASSERT_EQ(set->NumeroApilados(), 3);
  EXPECT_TRUE(set->TabBar()->isHidden());
  const int first = set->GetApilado(0)->objectName().mid(18).toInt();
  for (int i = 0; i < 3; ++i) {
    TFrame_Cjto_Frames* pane = set->GetApilado(i);
    EXPECT_EQ(pane->objectName(), QString("Frame_Cjto_Frames_%1").arg(first + i));
    EXPECT_EQ(pane->ParentCjto(), set);
    EXPECT_EQ(pane->GetFrame(0), set->GetFrame(i));
    EXPECT_TRUE(set->GetFrame(i)->isVisible());
  }
  // Vertical set: panes one above the other, of equal height.
  EXPECT_EQ(set->SplitterApilados()->orientation(), Qt::Vertical);
  const QList<int> sizes = set->SplitterApilados()->sizes();
  EXPECT_LE(sizes.front() - sizes.back(), 1);
  EXPECT_LE(sizes.back() - sizes.front(), 1);
  EXPECT_GT(sizes.front(), 0);

  TDatosFrame out;
  EXPECT_FALSE(set->Elimina(new QWidget(form.get()), &out));
  EXPECT_TRUE(set->Elimina(b->GetFrame(), &out));
  EXPECT_EQ(out.posicion, epfIzquierda);
  EXPECT_EQ(set->NumeroApilados(), 2);
  EXPECT_EQ(set->GetApilado(1)->GetFrame(0), c->GetFrame());

  // The last-but-one frame gone: the other returns to a tab, selected.
  EXPECT_TRUE(set->Elimina(c->GetFrame(), &out));
  EXPECT_FALSE(set->ModoApilados());
  EXPECT_EQ(set->NumeroApilados(), 0);
  EXPECT_FALSE(set->TabBar()->isHidden());
  EXPECT_EQ(set->GetSelFrame(), a->GetFrame());
  EXPECT_EQ(a->GetFrame()->parentWidget(), set->PanelCentral());
  EXPECT_TRUE(bool(set->apilados));  // falling back keeps the stored choice
}

TEST_F(FramesTest, TabbedSetShowsOneFrameAndSelectsTheOneBeforeTheRemovedLast) {
  Config->FrameFlags.SetValorStr("0;0", true);
  TCFake* a = Add("A", epfInferior);
  TCFake* b = Add("B", epfInferior);
  TCFake* c = Add("C", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  EXPECT_FALSE(set->ModoApilados());
  EXPECT_EQ(set->GetSelFrame(), c->GetFrame());
  EXPECT_FALSE(a->GetFrame()->isVisible());
  EXPECT_TRUE(set->Elimina(c->GetFrame(), nullptr));
  EXPECT_EQ(set->GetSelFrame(), b->GetFrame());
  EXPECT_EQ(set->Busca(c->GetFrame()), -1);
}

TEST_F(FramesTest, StackedSetReplacingItsFramesClosesTheOthersOnTheNextTurn) {
  Add("A", epfDerecha);
  Add("B", epfDerecha);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfDerecha);
  ASSERT_TRUE(set->ModoApilados());
  EXPECT_EQ(set->SplitterApilados()->orientation(), Qt::Vertical);
  auto* n = new TCFake("N", &log, epfDerecha);
  TGestorFormsPpal::TParamsAnyade p;
  p.posicion = epfDerecha;
  p.keepOthers = false;
  gestor->AnyadeFrame8s(n, p);
  pump.PumpMessages();
  EXPECT_EQ(set->Numero(), 1);
  EXPECT_EQ(set->GetFrame(0), n->GetFrame());
  EXPECT_FALSE(set->ModoApilados());
}

QAction* Item(TFrame_Cjto_Frames* set, const char* name) {
  return set->PopupMenuOpciones()->findChild<QAction*>(name);
}

TEST_F(FramesTest, OptionsMenuFollowsTheSetAndSwitchesBetweenTabsAndPanes) {
  Config->FrameFlags.SetValorStr("0;0", true);
  Add("A", epfInferior);
  Add("B", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  set->PopupMenuOpcionesPopup();
  EXPECT_TRUE(Item(set, "PopupMenuHorizontal")->isChecked());
  EXPECT_FALSE(Item(set, "PopupMenuVertical")->isChecked());
  EXPECT_TRUE(Item(set, "PopupMenuTabs")->isVisible());
  EXPECT_TRUE(Item(set, "PopupMenuTabs")->isChecked());
  EXPECT_TRUE(Item(set, "MenuMinimizar")->isVisible());
  EXPECT_FALSE(Item(set, "MenuMaximizar")->isVisible());
  EXPECT_FALSE(Item(set, "PopupMenuDebug_SlowAnims")->isVisible());

  Item(set, "PopupMenuTabs")->trigger();
  EXPECT_TRUE(set->ModoApilados());
  EXPECT_EQ(FlagsStored(), "1;0");
  EXPECT_EQ(set->NumeroApilados(), 2);
  TFrame_Cjto_Frames* pane = set->GetApilado(1);
  pane->PopupMenuOpcionesPopup();  // a pane speaks for its parent
  EXPECT_TRUE(Item(pane, "PopupMenuTabs")->isVisible());
  EXPECT_FALSE(Item(pane, "PopupMenuTabs")->isChecked());
  Item(pane, "PopupMenuTabs")->trigger();
  EXPECT_FALSE(set->ModoApilados());
  EXPECT_EQ(FlagsStored(), "0;0");

  // Narrower than 16 pixels: collapsed by the user, no moves offered.
  set->resize(15, 200);
  set->PopupMenuOpcionesPopup();
  EXPECT_TRUE(set->userCollapsed);
  EXPECT_FALSE(Item(set, "PopupMenuVertical")->isVisible());
  EXPECT_FALSE(Item(set, "PopupMenuFloat")->isVisible());
}

TEST_F(FramesTest, CentralSetIsNeverStackedNorMinimised) {
  Add("M1", epfCentral);
  Add("M2", epfCentral);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfCentral);
  EXPECT_FALSE(set->ModoApilados());
  set->PopupMenuOpcionesPopup();
  EXPECT_FALSE(Item(set, "PopupMenuTabs")->isVisible());
  EXPECT_FALSE(Item(set, "MenuMinimizar")->isVisible());
  EXPECT_TRUE(Item(set, "PopupMenuCentral")->isChecked());
}

}  // namespace
}  // namespace frames_test
