// The docking layout comes back on the next run from what gps.ini keeps.
#include <QSplitter>

#include "tests/ui/mainwindow/frames/frames_fixture.h"
#include "ui/mainwindow/frames/formflotante.h"

namespace frames_test {
namespace {

struct Layout {
  int left, right, bottom;
  bool bottomStacked;
  int bottomPanes;
  QRect floating;
  bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Layout& l) {
  return os << l.left << "/" << l.right << "/" << l.bottom << " stacked " << l.bottomStacked << " x"
            << l.bottomPanes << " float " << l.floating.x() << "," << l.floating.y() << " " << l.floating.width()
            << "x" << l.floating.height();
}

class FrameLayoutTest : public FramesTest {
 protected:
  // Every frame asks for its default place, as a program start does.
  void AddAll() {
    Add("L", epfIzquierda, 200, 100);
    Add("R", epfDerecha, 400, 100);
    Add("B1", epfInferior, 100, 120);
    Add("B2", epfInferior, 100, 120);
    f = Add("F", epfIzquierda, 150, 150);
  }
  Layout Now() {
    QCoreApplication::processEvents();
    TFrame_Cjto_Frames* bottom = gestor->GetCjto(epfInferior);
    TForm_Flotante* fl = gestor->isInFloatingForm(f);
    return {Left->width(),
            Right->width(),
            Bottom->height(),
            bottom && bottom->ModoApilados(),
            bottom ? bottom->NumeroApilados() : -1,
            fl ? QRect(fl->pos(), fl->size()) : QRect()};
  }
  TCFake* f = nullptr;
};

TEST_F(FrameLayoutTest, DockedStackedAndFloatingFramesComeBackWhereTheyWere) {
  AddAll();
  gestor->Mueve_Frame(f, epfFlotante, nullptr, false);
  TForm_Flotante* fl = gestor->isInFloatingForm(f);
  ASSERT_NE(fl, nullptr);
  fl->move(120, 130);
  fl->resize(350, 250);
  Left->setFixedWidth(260);  // as a splitter drag leaves it
  const Layout before = Now();
  EXPECT_TRUE(before.bottomStacked);
  EXPECT_EQ(before.bottomPanes, 2);
  EXPECT_EQ(Stored("F"), "3,120,130,350,250,0");

  CierraVentana();
  ASSERT_TRUE(Config->Flush());
  // A new run reads the file the last one wrote.
  config_ = std::make_unique<TConfig>();
  Config = config_.get();
  config_->Init();
  AbreVentana();
  AddAll();
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(gestor->BuscaFrameDocked(gestor->GetControlador(1)->GetFrame()), gestor->GetCjto(epfDerecha));
}

TEST_F(FrameLayoutTest, HandEditedHostilePositionsOpenWhereTheFrameAsks) {
  const char* const values[] = {"9,5,5,300,300", "-2,5,5,300,300", "2,0,0,0,300",       "3,10,10,-400,300,1",
                                "3,10,10,400,0", "abc",           "3,1,1,99999999999,5", "3,2147483000,1,5000,5"};
  for (const char* v : values) {
    SCOPED_TRACE(v);
    Config->WritePrivateProfileString2("FramePos", "H", v);
    TCFake* h = Add("H", epfNinguna, 170, 100);
    EXPECT_EQ(gestor->BuscaFrameDocked(h->GetFrame()), gestor->GetCjto(epfIzquierda));
    EXPECT_EQ(gestor->NumeroFlotantes(), 0);
    EXPECT_EQ(Left->width(), 170);
    gestor->Cierra_Frame_8s(h, true, true, false);
  }
}

}  // namespace
}  // namespace frames_test
