// The options window over a small options description: the page tree with
// the first page shown, a named page alone, the tree's choice reaching the
// panel, and the search narrowing the tree.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "model/document/opciones/configmanager.h"
#include "tests/model/config/opciones/opciones_fixture.h"
#include "tests/qt_app.h"
#include "ui/dialogs/topforms.h"
#include "ui/mainwindow/modales/opciones.h"
#include "ui/mainwindow/modales/paneltabla.h"

namespace {

class VisorOpciones : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
  void CheckConfigFolderChanges() override { ++comprobaciones; }
  int comprobaciones = 0;
};

class VentanaOpciones : public OpcionesTest {
 protected:
  void SetUp() override {
    OpcionesTest::SetUp();
    vornalis_test::WidgetApp();
    IDC::SetDefaultScreenScale(1.0f);
    TConfigManagerMain* m = visor.GetConfigManagerMain(false);
    ASSERT_EQ(m, nullptr);
  }
  void TearDown() override {
    w.reset();
    OpcionesTest::TearDown();
  }
  // The manager reads the test's description instead of the program's.
  void Abre(const char* page) {
    if (!visor.GetConfigManagerMain(false)) {
      TConfigManagerMain* m = visor.GetConfigManagerMain(true);
      m->Vacia();
      m->SetXMLOptionsPath(TStringNomFitx(VORNALIS_TEST_DATA "/opciones/options.cxml"));
      TStringErr err;
      ASSERT_TRUE(m->Load_XML(err)) << err.c_str();
    }
    if (!w) w = std::make_unique<TForm_Opciones_New>();
    w->Init(visor, page);
  }
  std::vector<std::string> Arbol() const {
    std::vector<std::string> out;
    for (QTreeWidgetItemIterator it(w->ArbolPaginas); *it; ++it) out.push_back((*it)->text(0).toStdString());
    return out;
  }
  std::vector<std::string> Filas() const {
    std::vector<std::string> out;
    TPropertyTableQOR& t = w->Propiedades->Tabla();
    for (int i = 0; i < t.Count(); ++i) out.push_back(t.Item(i)->caption.c_str());
    return out;
  }
  std::string NombreActual() const {
    DString n;
    w->PaginaActual()->Nom__Elemento(n);
    return n.c_str();
  }
  VisorOpciones visor;
  std::unique_ptr<TForm_Opciones_New> w;
};

struct CasoPagina {
  const char* page;
  bool arbol;
  const char* actual;
};

TEST_F(VentanaOpciones, PageNameChoosesTreeOrSinglePage) {
  for (const CasoPagina c : {CasoPagina{"", true, "Map view"}, {"recording", false, "Recording"},
                             {"relief", false, "Relief"}, {"no-such-page", true, "Map view"}}) {
    SCOPED_TRACE(c.page);
    Abre(c.page);
    EXPECT_EQ(w->Panel1->isVisibleTo(w.get()), c.arbol);
    EXPECT_EQ(NombreActual(), c.actual);
    EXPECT_EQ(w->Propiedades->Elemento(), w->PaginaActual());
    if (c.arbol) {
      EXPECT_EQ(w->PaginaTop(), w->Raiz());
      EXPECT_EQ(Arbol(), (std::vector<std::string>{"Map view", "Relief", "Recording"}));
      EXPECT_EQ(w->ArbolPaginas->currentItem()->text(0).toStdString(), c.actual);
    }
  }
  // Opened again and again, the window stays once on the stack of top forms.
  EXPECT_EQ(TopForms.Numero(), 1);
  w->close();
  EXPECT_EQ(TopForms.Numero(), 0);
  EXPECT_EQ(visor.comprobaciones, 1);
}

TEST_F(VentanaOpciones, TreeChoiceReachesThePanel) {
  Abre(nullptr);
  EXPECT_EQ(Filas(), (std::vector<std::string>{"Scroll bars", "Label colour", "Relief"}));
  QTreeWidgetItem* recording = w->ArbolPaginas->topLevelItem(1);
  w->ArbolPaginas->setCurrentItem(recording);
  EXPECT_EQ(NombreActual(), "Recording");
  EXPECT_EQ(Filas(), (std::vector<std::string>{"Seconds between points", "Shading"}));
  // The root stands for every page: the panel keeps its page.
  w->EvCambiaSelect(w->Raiz());
  EXPECT_EQ(NombreActual(), "Recording");
  // The wheel never reaches the window behind.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.get(), &wheel);
  EXPECT_TRUE(wheel.isAccepted());
}

TEST_F(VentanaOpciones, EnterEditsTheSelectedRowAndTheRowShowsTheNewValue) {
  Abre("recording");
  TPanelTablaPropiedades& panel = *w->Propiedades;
  TPropertyTableQOR& t = panel.Tabla();
  ASSERT_EQ(Filas(), (std::vector<std::string>{"Seconds between points", "Shading"}));
  ASSERT_TRUE(t.SetSelected(t.Item(0)->campo));
  ASSERT_TRUE(panel.ExecKeyDownUp(Qt::Key_Return, true));
  QPlainTextEdit* memo = panel.Editor().memo;
  ASSERT_TRUE(IsCntrVisible(memo));
  memo->setPlainText("12");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(memo, &enter);
  EXPECT_FALSE(panel.Editor().IsActive(-1));
  EXPECT_EQ(Valor("TiempoReal", "Intervalo_Grabacion"), "12");
  EXPECT_EQ(std::string(DString(t.Item(0)->valor).Trim().c_str()), "12");
}

struct CasoBusqueda {
  const char* texto;
  const char* filtro;
  std::vector<std::string> arbol;
};

TEST_F(VentanaOpciones, SearchFiltersByTheTrimmedUpperCaseText) {
  Abre(nullptr);
  for (const CasoBusqueda& c : {CasoBusqueda{"  contour  ", "CONTOUR", {"Map view", "Relief"}},
                                CasoBusqueda{" keys ", "KEYS", {"Support"}},
                                CasoBusqueda{"recording", "RECORDING", {"Recording"}},
                                CasoBusqueda{"", "", {"Map view", "Relief", "Recording", "Support"}}}) {
    SCOPED_TRACE(c.texto);
    w->EditSearch->setText(c.texto);
    EXPECT_EQ(w->Busqueda(), c.filtro);
    EXPECT_EQ(Arbol(), c.arbol);
    // The panel shows a page the tree still lists; a cleared search lists
    // every page, the one the description kept out too.
    ASSERT_NE(w->ArbolPaginas->currentItem(), nullptr);
  }
}

}  // namespace
