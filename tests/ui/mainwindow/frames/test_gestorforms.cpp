// The frame manager: placing, floating, docking back, closing, focus,
// searching and routing to the frames.
#include <QApplication>
#include <QTest>

#include <thread>

#include "tests/ui/mainwindow/frames/frames_fixture.h"

namespace frames_test {
namespace {

TEST_F(FramesTest, SideFramesNeverStartWiderThanTheAreaLess75) {
  const int area = Panel_Ppal->width();
  ASSERT_GT(area, 200);
  TCFake* l = Add("L", epfIzquierda, 5000, 100);
  EXPECT_EQ(Left->width(), area - 75);
  EXPECT_EQ(gestor->GetCjto(epfIzquierda)->sizeRecordado, area - 75);
  EXPECT_FALSE(Left->isHidden());
  Left->setFixedWidth(300);

  // The right one also leaves room for the left panel already open.
  Add("R", epfDerecha, 5000, 100);
  EXPECT_EQ(Right->width(), area - 75 - 300);

  Add("B", epfInferior, 100, 5000);
  EXPECT_EQ(Bottom->height(), Panel_Ppal->height() - 75);
  EXPECT_EQ(gestor->BuscaFrameDocked(l->GetFrame()), gestor->GetCjto(epfIzquierda));
  EXPECT_EQ(gestor->Numero(), 3);
}

TEST_F(FramesTest, BannerIs40HighUnlessAsked) {
  TCFake* b = Add("Banner", epfTopBanner, 300, 300);
  EXPECT_EQ(Banner->height(), 40);
  gestor->Cierra_Frame_8s(b, true, false, false);
  EXPECT_TRUE(Banner->isHidden());

  auto* c = new TCFake("Banner2", &log, epfTopBanner);
  TGestorFormsPpal::TParamsAnyade p;
  p.bannerHeight = 55;
  gestor->AnyadeFrame8s(c, p);
  EXPECT_EQ(Banner->height(), 55);
  // A banner position is never taken from storage.
  TDatosFrame d;
  EXPECT_FALSE(d.Lee_Config(c));
}

TEST_F(FramesTest, StoredFloatingFrameReopensFloatingAndDocksWhereAsked) {
  Config->WritePrivateProfileString2("FramePos", "Flo", "3,10,20,400,300,1");
  TCFake* c = Add("Flo", epfDerecha);
  TForm_Flotante* f = gestor->isInFloatingForm(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->frameGeometry().topLeft(), QPoint(10, 20));
  EXPECT_EQ(f->size(), QSize(400, 300));
  EXPECT_EQ(f->posAnclaje, epfDerecha);
  EXPECT_TRUE(f->transparente);
  EXPECT_TRUE(c->isFloatingForm());
  EXPECT_TRUE(gestor->EsVisible(c->GetFrame()));

  TCommandVornalisadv dock(TComandasVornalis(3102), "");
  dock.frameOrigen = c;
  EXPECT_TRUE(gestor->Ejecuta_Comanda(dock));
  EXPECT_NE(gestor->isInFloatingForm(c), nullptr);  // the move waits for the next turn
  pump.PumpMessages();
  EXPECT_EQ(gestor->isInFloatingForm(c), nullptr);
  EXPECT_EQ(gestor->BuscaFrameDocked(c->GetFrame()), gestor->GetCjto(epfDerecha));
  EXPECT_EQ(gestor->NumeroFlotantes(), 0);
  // Docked by a move: the new place is stored at once (the set's size
  // follows as soon as it is laid out).
  EXPECT_EQ(Stored("Flo").rfind("2,0,0,", 0), 0u) << Stored("Flo");
}

TEST_F(FramesTest, FloatingFramesDockBackWhereTheyCameFrom) {
  TCFake* c = Add("Side", epfIzquierda, 180, 100);
  const int setWidth = gestor->GetCjto(epfIzquierda)->width();
  TPointIG at(30, 40);
  gestor->Mueve_Frame(c, epfFlotante, &at, false);
  TForm_Flotante* f = gestor->isInFloatingForm(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->posAnclaje, epfIzquierda);
  EXPECT_EQ(f->width(), setWidth);  // keeps the size of the set it left
  EXPECT_EQ(gestor->GetCjto(epfIzquierda)->Numero(), 0);
  EXPECT_TRUE(Left->isHidden());

  TCommandVornalisadv dock(TComandasVornalis(3102), "");
  dock.frameOrigen = c;
  gestor->Ejecuta_Comanda(dock);
  pump.PumpMessages();
  EXPECT_EQ(gestor->BuscaFrameDocked(c->GetFrame()), gestor->GetCjto(epfIzquierda));

  // A window opened straight as floating docks back on the left.
  TCFake* g = Add("Loose", epfFlotante);
  ASSERT_NE(gestor->isInFloatingForm(g), nullptr);
  EXPECT_EQ(gestor->isInFloatingForm(g)->posAnclaje, epfFlotante);
  dock.frameOrigen = g;
  gestor->Ejecuta_Comanda(dock);
  pump.PumpMessages();
  EXPECT_EQ(gestor->BuscaFrameDocked(g->GetFrame()), gestor->GetCjto(epfIzquierda));
}

TEST_F(FramesTest, MovesOfFramesGoneOrNowhereDoNothing) {
  TCFake* c = Add("M", epfInferior);
  TPointIG at(0, 0);
  gestor->Mueve_Frame(c, epfDerecha, &at, true);
  EXPECT_TRUE(gestor->Cierra_Frame_8s(c, true, false, true));  // before the move runs
  pump.PumpMessages();
  EXPECT_EQ(gestor->Numero(), 0);

  TCFake outside("X", nullptr);
  gestor->Mueve_Frame(&outside, epfDerecha, nullptr, false);
  EXPECT_EQ(gestor->Numero(), 0);
}

TEST_F(FramesTest, ClosingAsksTheControllerAndDeletesOrHandsBack) {
  TCFake* a = Add("A");
  a->canClose = false;
  EXPECT_FALSE(a->Close(true));
  EXPECT_TRUE(gestor->Busca(a));
  EXPECT_TRUE(gestor->Busca(a->GetFrame()));
  EXPECT_TRUE(gestor->Cierra_Frame_8s(a, true, true, false));  // forced
  EXPECT_EQ(log.back(), "~A");

  TCFake* b = Add("B");
  EXPECT_TRUE(b->Close(false));
  EXPECT_FALSE(gestor->Busca(b));
  EXPECT_EQ(b->gestor, nullptr);
  EXPECT_EQ(b->GetFrame()->parentWidget(), nullptr);
  std::unique_ptr<TCFake> back(b);  // ours again

  TCFake* c = Add("C");
  log.clear();
  EXPECT_TRUE(c->CloseFrame8_delay());
  EXPECT_TRUE(gestor->Busca(c));  // runs on the next turn only
  pump.PumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"C Closing", "~C"}));
  EXPECT_EQ(gestor->Numero(), 0);
}

TEST_F(FramesTest, CloseAllKeepsTheOneAsked) {
  TCFake* a = Add("A");
  Add("B", epfInferior);
  Add("C", epfDerecha);
  log.clear();
  gestor->Cierra_Todos(a);
  EXPECT_EQ(log, (std::vector<std::string>{"C Closing", "~C", "B Closing", "~B"}));
  EXPECT_EQ(gestor->NumeroControladores(), 1);
}

TEST_F(FramesTest, PostedCloseOutlivingTheManagerIsDropped) {
  TCFake* a = Add("A");
  a->CloseFrame8_delay();
  EXPECT_EQ(PostExecutePendingCount(), 1);
  gestor.reset();  // deletes A and withdraws the close
  EXPECT_EQ(PostExecutePendingCount(), 0);
  pump.PumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"~A"}));
}

TEST_F(FramesTest, FocusedFrameModalThenFloatingThenActiveControl) {
  TCFake* docked = Add("Docked", epfIzquierda);
  TCFake* flo = Add("Flo", epfFlotante);
  TCFake* modal = new TCFake("Modal", &log);
  std::unique_ptr<TCFake> ownModal(modal);

  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  docked->GetFrame()->setFocus();
  EXPECT_EQ(gestor->GetFocusedFrame(3), docked);
  EXPECT_EQ(gestor->GetFocusedFrame(1), nullptr);

  TForm_Flotante* f = gestor->isInFloatingForm(flo);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  EXPECT_EQ(gestor->GetFocusedFrame(1), flo);
  EXPECT_EQ(gestor->GetFocusedFrame(3), flo);

  gestor->Set_Form_Modal(nullptr, modal);
  EXPECT_EQ(gestor->GetFocusedFrame(3), modal);
  EXPECT_EQ(gestor->GetFocusedFrame(0), modal);
  EXPECT_TRUE(gestor->ValidaTCFrame(modal));
  gestor->Set_Form_Modal(nullptr, nullptr);
  EXPECT_FALSE(gestor->ValidaTCFrame(modal));
  EXPECT_EQ(gestor->GetFocusedFrame(0), nullptr);
}

TEST_F(FramesTest, SearchByClassElementKindAndVisibility) {
  Config->FrameFlags.Set(epfInferior, "0;0");  // tabs: one frame shown at a time
  TCFake* hidden = Add("Hidden", epfInferior);
  TCFake* shown = Add("Shown", epfInferior);  // the selected tab: the other is hidden
  auto* otra = new TCFakeOtra("Otra", &log);
  TGestorFormsPpal::TParamsAnyade p;
  gestor->AnyadeFrame8s(otra, p);
  auto* elem = reinterpret_cast<TElementoGPS*>(0x1000);
  hidden->elem = elem;
  hidden->atipo = 2;

  EXPECT_EQ(gestor->Busca(typeid(TCFake), nullptr, -1, false), hidden);
  EXPECT_EQ(gestor->Busca(typeid(TCFake), nullptr, -1, true), shown);
  EXPECT_EQ(gestor->Busca(typeid(TCFake), elem, -1, false), hidden);
  EXPECT_EQ(gestor->Busca(typeid(TCFake), elem, -1, true), nullptr);
  EXPECT_EQ(gestor->Busca(typeid(TCFake), nullptr, 3, false), shown);  // its kind -1 matches any
  EXPECT_EQ(gestor->Busca(typeid(TCFake), elem, 3, false), nullptr);
  EXPECT_EQ(gestor->Busca(typeid(TCFakeOtra), nullptr, -1, true), otra);
  EXPECT_EQ(gestor->Busca(typeid(TFrameFlotante), nullptr, -1, false), nullptr);  // exact class only

  gestor->SetVisible(hidden->GetFrame());
  EXPECT_TRUE(gestor->EsVisible(hidden->GetFrame()));
  EXPECT_FALSE(gestor->EsVisible(shown->GetFrame()));
  EXPECT_EQ(gestor->Busca(typeid(TCFake), elem, -1, true), hidden);
}

TEST_F(FramesTest, CommandsAndKeysReachOnlyTheFocusedFrame) {
  TCFake* a = Add("A", epfIzquierda);
  TCFake* b = Add("B", epfDerecha);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  a->GetFrame()->setFocus();
  log.clear();

  TCommandVornalisadv cmd(TComandasVornalis(500), "");
  cmd.frameOrigen = b;  // not the focused one
  EXPECT_FALSE(gestor->Ejecuta_Comanda(cmd));
  cmd.frameOrigen = nullptr;
  EXPECT_FALSE(gestor->Ejecuta_Comanda(cmd));
  EXPECT_TRUE(log.empty());
  cmd.frameOrigen = a;
  EXPECT_TRUE(gestor->Ejecuta_Comanda(cmd));
  a->cmdResult = false;
  EXPECT_FALSE(gestor->Ejecuta_Comanda(cmd));

  int key = 0x4000 | 'C';
  EXPECT_TRUE(gestor->ExecKeyDownUp(key, true));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A cmd", "A cmd", "A key 16451 down"}));

  a->GetFrame()->clearFocus();
  Map->setFocusPolicy(Qt::StrongFocus);
  Map->setFocus();
  key = 'C';
  EXPECT_FALSE(gestor->ExecKeyDownUp(key, false));
  EXPECT_EQ(key, 'C');
}

TEST_F(FramesTest, NotificationsHintsAndTimersGoToEveryFrameInOrder) {
  TCFake* a = Add("A", epfIzquierda);
  TCFake* b = Add("B", epfInferior);
  TCFake* c = Add("C", epfDerecha);
  log.clear();
  gestor->Datos_Modificados(nullptr, EFlgaDatosModificados(0));
  gestor->InvalidateAll(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"C mod", "B mod", "A mod", "A inv", "B inv", "C inv"}));

  log.clear();
  b->timerResult = true;
  EXPECT_TRUE(gestor->EvTimer());
  EXPECT_EQ(log, (std::vector<std::string>{"A timer", "B timer", "C timer"}));

  // A true answer without text does not win the hint.
  log.clear();
  a->hintAnswer = true;
  b->hint_ = "from B";
  c->hint_ = "from C";
  DString hint;
  EXPECT_TRUE(gestor->DoShowHint(hint, nullptr));
  EXPECT_STREQ(hint.c_str(), "from B");
  EXPECT_EQ(log, (std::vector<std::string>{"A hint", "B hint"}));
}

TEST_F(FramesTest, DragOverGoesToTheFrameUnderThePointOthersLeave) {
  TCFake* a = Add("A", epfIzquierda);
  Add("B", epfDerecha);
  QCoreApplication::processEvents();
  QPoint inA = gestor->GetCjto(epfIzquierda)->mapToGlobal(QPoint(5, 5));
  TDragDropDataQOR d;
  d.tipo = TDragDropDataQOR::tdFiles;
  d.point = TPointIG(inA.x(), inA.y());
  log.clear();
  EXPECT_TRUE(gestor->iDragOver(d));
  EXPECT_EQ(log, (std::vector<std::string>{"A drag 1", "B drag 64"}));
  EXPECT_EQ(gestor->BuscaEnPos(d.point), a);
}

TEST_F(FramesTest, MapKeepsItsRoomWhenTheWindowShrinks) {
  Add("L", epfIzquierda, 400, 100);
  Add("R", epfDerecha, 400, 100);
  Add("B", epfInferior, 100, 400);
  Left->setFixedWidth(480);
  Right->setFixedWidth(490);
  Bottom->setFixedHeight(680);
  // 1000 - 480 - 490 = 30 free: 34 missing, 17 from each side.
  gestor->FormMainMoved();
  EXPECT_EQ(Left->width(), 463);
  EXPECT_EQ(Right->width(), 473);
  EXPECT_EQ(Bottom->height(), Panel_Ppal->height() - 64);

  Left->setFixedWidth(40);
  Right->setFixedWidth(990);
  gestor->FormMainMoved();
  // 94 missing, 47 each; the left stops at 32.
  EXPECT_EQ(Left->width(), 32);
  EXPECT_EQ(Right->width(), 943);
}

TEST_F(FramesTest, SplitterDragsAreClamped) {
  Add("L", epfIzquierda, 200, 100);
  Add("R", epfDerecha, 200, 100);
  Right->setFixedWidth(300);
  const int parent = Left->parentWidget()->width();
  struct {
    int ask, min, want;
    bool ok;
  } cases[] = {{10, 0, 64, false}, {10, 100, 100, false}, {200, 0, 200, true}, {5000, 0, parent - 300 - 64, false}};
  for (auto& k : cases) {
    int size = k.ask;
    EXPECT_EQ(gestor->PuedeMoverSplitter(Left, size, true, k.min), k.ok) << k.ask;
    EXPECT_EQ(size, k.want) << k.ask;
  }
}

TEST_F(FramesTest, HeaderOfTheOnlyCentralFrameHidesInFullScreen) {
  TCFake* m = Add("Map2", epfCentral);
  TFrame_Cjto_Frames* central = gestor->GetCjto(epfCentral);
  ASSERT_NE(central, nullptr);
  EXPECT_EQ(central->objectName(), "Frame_Cjto_4");
  gestor->Actu_Ocultar_Botones(true);
  EXPECT_TRUE(central->TabBar()->isHidden());
  EXPECT_EQ(central->PanelCentral()->y(), 0);  // the map takes the header's room
  gestor->Actu_Ocultar_Botones(false);
  EXPECT_FALSE(central->TabBar()->isHidden());
  EXPECT_EQ(central->PanelCentral()->y(), 3);
  // The central frame can not be put in a sized window.
  EXPECT_FALSE(m->Set_Frame_Size(200, 200, false));
  bool l, r, b, c, t;
  gestor->GetHayFrames(l, r, b, c, t);
  EXPECT_TRUE(c);
  EXPECT_FALSE(l || r || b || t);
}

TEST_F(FramesTest, WheelGoesToTheFloatingWindowUnderItElseToTheSetsInOrder) {
  TCFake* flo = Add("Flo", epfFlotante);
  Add("L", epfIzquierda);
  Add("B", epfInferior);
  TForm_Flotante* f = gestor->isInFloatingForm(flo);
  ASSERT_NE(f, nullptr);
  std::vector<std::string> calls;
  f->OnMouseWheel = [&](TControl*, TShiftState, int delta, int, int, bool&) {
    calls.push_back("flo " + std::to_string(delta));
  };
  gestor->GetCjto(epfIzquierda)->OnMouseWheel = [&](TControl*, TShiftState, int, int, int, bool& handled) {
    calls.push_back("left");
    handled = true;
  };
  gestor->GetCjto(epfInferior)->OnMouseWheel = [&](TControl*, TShiftState, int, int, int, bool&) {
    calls.push_back("bottom");
  };
  QPoint inFlo = f->frameGeometry().center();
  bool handled = false;
  gestor->OnMouseWheel(nullptr, TShiftState(), 120, TPointIG(inFlo.x(), inFlo.y()), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(calls, (std::vector<std::string>{"flo 120"}));

  // Away from it: bottom first, then the left set, which takes it.
  f->hide();
  calls.clear();
  handled = false;
  gestor->OnMouseWheel(nullptr, TShiftState(), -120, TPointIG(inFlo.x(), inFlo.y()), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(calls, (std::vector<std::string>{"bottom", "left"}));
}

TEST_F(FramesTest, FloatingWindowOffEveryScreenOpensAtTheOrigin) {
  Config->WritePrivateProfileString2("FramePos", "Far", "3,-90000,-90000,320,240,0");
  TCFake* c = Add("Far", epfInferior);
  TForm_Flotante* f = gestor->isInFloatingForm(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->frameGeometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(f->size(), QSize(320, 240));
  EXPECT_EQ(f->windowTitle(), "Far");
  gestor->Set_Floating_Title_Ex(c, "(2)");
  EXPECT_EQ(f->windowTitle(), "Far (2)");
}

TEST_F(FramesTest, FrameOfAGivenSizeFloatsInSizedModeAndBack) {
  TCFake* c = Add("S", epfDerecha);
  const QSize setSize = gestor->GetCjto(epfDerecha)->size();
  EXPECT_TRUE(c->Set_Frame_Size(640, 480, false));
  TForm_Flotante* f = gestor->isInFloatingForm(c);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->sizedMode);
  EXPECT_EQ(f->size(), QSize(640, 480));
  EXPECT_EQ(f->posAnclaje, epfDerecha);
  EXPECT_TRUE(Right->isHidden());
  EXPECT_TRUE(c->Set_Frame_Size(300, 200, true));
  EXPECT_EQ(gestor->isInFloatingForm(c), f);  // the same window, normal again
  EXPECT_FALSE(f->sizedMode);
  // Back in the rectangle it had before, where the set stood.
  EXPECT_EQ(f->size(), setSize);
}

TEST_F(FramesTest, FocusEnteringAFrameIsRememberedAndLayoutChangesAreTold) {
  int cambios = 0;
  gestor->onCambiosFrames.fn = [](TParamsFuncEvent& p) { ++*static_cast<int*>(p.user); };
  gestor->onCambiosFrames.user1 = &cambios;
  TCFake* a = Add("A", epfIzquierda);
  EXPECT_EQ(cambios, 1);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  a->GetFrame()->setFocus();
  EXPECT_EQ(gestor->lastFocused, a);
  EXPECT_TRUE(a->Close(true));
  EXPECT_EQ(gestor->lastFocused, nullptr);
  EXPECT_EQ(cambios, 2);
}

TEST_F(FramesTest, CloseFromAWorkerWaitsForTheMainThread) {
  TCFake* a = Add("A");
  bool result = true;
  std::thread worker([&] { result = gestor->Cierra_Frame_8s(a, true, false, true); });
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_TRUE(gestor->Busca(a));  // no window was touched from the worker
  pump.PumpMessages();
  EXPECT_FALSE(gestor->Busca(a));
  EXPECT_EQ(log.back(), "~A");
}

TEST_F(FramesTest, TranslationRenamesTheTabs) {
  Config->FrameFlags.SetValorStr("0;0", true);  // tabs, not panes
  Add("A", epfInferior);
  TCFake* b = Add("B", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  auto captions = [&] {
    VectorS<TStrPestanyaLee> list(0, 4);
    set->DescripcionesTabs(list);
    std::vector<std::string> out;
    for (int i = 0; i < list.Numero(); ++i) out.push_back(list[i].texto.c_str());
    return out;
  };
  EXPECT_EQ(captions(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(set->GetSelFrameIndex(), 1);  // the frame added last is shown
  b->title = "Bé";
  gestor->Traduce_Todo();
  EXPECT_EQ(captions(), (std::vector<std::string>{"A", "Bé"}));
  // Pressing a painted tab shows its frame.
  (void)set->TabBar()->grab();
  ASSERT_EQ(set->Pestanyas().tabs.Numero(), 2);
  const TRectIG r = set->Pestanyas().tabs[0].rect;
  set->PaintBoxHeaderMouseDown(set->PaintBoxHeader(), mbLeft, TShiftState() << ssLeft, r.left + 3, r.CenterY());
  set->PaintBoxHeaderMouseUp(set->PaintBoxHeader(), mbLeft, TShiftState(), r.left + 3, r.CenterY());
  EXPECT_EQ(set->GetSelFrame(), gestor->GetControlador(0)->GetFrame());
  EXPECT_TRUE(b->Close(true));
  EXPECT_EQ(captions(), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace frames_test
