// The property editor over a painted table: the panel's road from a
// selected row to a write through the controller, with real key events.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "foundation/drawing/imagenig.h"
#include "foundation/drawing/idc.h"
#include "model/fields/campos.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/tree/campos_fixture.h"
#include "tests/ui/properties/propertyeditor_fixture.h"
#include "ui/properties/propertytable.h"
#include "ui/properties/propertytable_rellena.h"

using namespace propeditor_test;

namespace {

// A track whose one listed field is an editable text.
class TrackNombre : public TTrackPrueba {
 public:
  static constexpr TEnumCampo kNombre = 6;
  void Obten_Campos_Props(TCampos& c) override { c << kNombre; }
  bool Campo_Global_Editable(TEnumCampo f) const override { return f == kNombre; }
  int Magnitud_Campo(TEnumCampo) const override { return 0; }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != kNombre) return TTrackPrueba::Retorna_Val_Campo_Global2(f, v, p);
    v.SetString("Morning ride");
    return true;
  }
};

class PropertyEditorOverTable : public CamposTest {
 protected:
  static void SetUpTestSuite() {
    CamposTest::SetUpTestSuite();
    vornalis_test::WidgetApp();
  }
  void SetUp() override {
    CamposTest::SetUp();
    IDC::SetDefaultScreenScale(1.0f);
    track.AnyadePunto(1.7e9, 2.0, 41.0, 100.0f);
    Rellena_PropertyTable(table, track, nullptr);
    panel.resize(300, 400);
    panel.show();
    // The rows' rectangles come from a paint.
    table.Resize(TRectIG(0, 0, 300, 400));
    ASSERT_TRUE(dib.Crea(TRectIG(0, 0, 300, 400)));
    dc.BeginPaint(dib);
    table.Paint(dc);
    dc.EndPaint();
  }

  void Tecla(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
  }

  // Opens the editor over the selected row as the panel does.
  bool Abre() {
    int field = 0;
    TRectIG rect;
    void* element = nullptr;
    if (!table.SetSelected(TrackNombre::kNombre) || !table.GetSelectedEx(field, rect, &element)) return false;
    celda = rect;
    return ed.Activate(celda, static_cast<TElementoGPS*>(element), field, &panel, &ctrl, 0);
  }

  TrackNombre track;
  TPropertyTableQOR table;
  TDibIGrasterizable dib;
  IDC dc;
  QWidget panel;
  ControladorFalso ctrl;
  TPropertyEditorQOR ed;
  TRectIG celda{0, 0, 0, 0};
};

TEST_F(PropertyEditorOverTable, KeysTypedIntoTheRowAreWrittenOnEnter) {
  ASSERT_TRUE(Abre());
  ASSERT_TRUE(IsCntrVisible(ed.memo));
  EXPECT_EQ(ed.memo->geometry(), QRect(celda.left, celda.top, celda.Width(), celda.Height()));
  EXPECT_EQ(ed.memo->toPlainText().toStdString(), "Morning ride");
  EXPECT_TRUE(ed.memo->textCursor().hasSelection());  // the whole text, to be typed over
  for (QChar c : QString("Climb"))
    Tecla(ed.memo, c.toUpper().unicode(), QString(c));
  EXPECT_TRUE(ctrl.escritas.empty());  // nothing before the edit ends
  Tecla(ed.memo, Qt::Key_Return);
  EXPECT_FALSE(ed.IsActive(-1));
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].campo, TrackNombre::kNombre);
  EXPECT_EQ(ctrl.escritas[0].texto, "Climb");
}

TEST_F(PropertyEditorOverTable, LeavingTheBoxEndsTheEditAndWrites) {
  QLineEdit otro(&panel);
  otro.show();
  QApplication::setActiveWindow(&panel);
  ASSERT_TRUE(Abre());
  ed.memo->setFocus();
  if (!ed.memo->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
  Tecla(ed.memo, 'X', "X");
  otro.setFocus();
  EXPECT_FALSE(ed.IsActive(-1));
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].texto, "X");
}

}  // namespace
