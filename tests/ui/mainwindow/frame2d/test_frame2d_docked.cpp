// Map views in the docking shell: the main view in the central set cannot
// be closed and keeps no stored position; a second view closes, is stored
// under its numbered name and takes its own controller core with it.
#include "controller/core/visor.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"

#include "tests/ui/mainwindow/frames/frames_fixture.h"

namespace frames_test {

class NucleoDock : public TVisor_Vornaliswin {
 public:
  bool* borrado = nullptr;
  ~NucleoDock() override {
    if (borrado) *borrado = true;
  }
  void OnEventoGPS(long long, long long) override {}
};

TEST_F(FramesTest, MapViewsDockInTheCentreAndOnlyFurtherOnesCloseAndAreStored) {
  bool borradoPrincipal = false, borradoSegundo = false;
  NucleoDock principal;
  principal.borrado = &borradoPrincipal;
  auto* c1 = new TCFrame_2D(form.get());
  c1->Frame()->Init(&principal);
  TGestorFormsPpal::TParamsAnyade p;
  gestor->AnyadeFrame8s(c1, p);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Map->isAncestorOf(c1->GetFrame()));
  EXPECT_TRUE(c1->isVisible());
  EXPECT_GT(c1->Frame()->PaintBoxGPS().Width(), 0);
  // The main view refuses a plain close.
  EXPECT_FALSE(gestor->Cierra_Frame_8s(c1, true, false, true));
  EXPECT_EQ(Stored("TFrame_2D-1"), "<none>");

  auto* nucleo = new NucleoDock;
  nucleo->borrado = &borradoSegundo;
  auto* c2 = new TCFrame_2D(form.get());
  c2->Set_nFrame(2);
  c2->Frame()->Init(nucleo);
  TGestorFormsPpal::TParamsAnyade p2;
  gestor->AnyadeFrame8s(c2, p2);
  EXPECT_TRUE(Map->isAncestorOf(c2->GetFrame()));
  // Moved to the right: stored at once under its numbered name.
  gestor->Mueve_Frame(c2, epfDerecha, nullptr, false);
  EXPECT_EQ(Stored("TFrame_2D-2").substr(0, 2), "2,");
  EXPECT_TRUE(gestor->Cierra_Frame_8s(c2, true, false, true));
  EXPECT_TRUE(borradoSegundo);
  EXPECT_FALSE(borradoPrincipal);
  gestor.reset();
  EXPECT_FALSE(borradoPrincipal);
}

}  // namespace frames_test
