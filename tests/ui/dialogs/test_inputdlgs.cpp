// The three questions answered as a user would: typed keys and clicks on
// the dialogs' own buttons, the answer read when the dialog finishes.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "dialogs_fixture.h"
#include "ui/dialogs/inputdlgs.h"

namespace {

// A list of choices the test owns.
struct OpcionesDe : VectorS<DString> {
  OpcionesDe(std::initializer_list<const char*> textos) : VectorS<DString>(0, 4) {
    for (const char* t : textos) *this << DString(t);
  }
};

void TecleaEn(QWidget* w, const char* texto) { QTest::keyClicks(w, QString::fromUtf8(texto)); }

}  // namespace

class InputDialogTest : public DialogsTest {};

struct CasoInputRespuesta {
  const char* nombre;
  const char* inicial;
  const char* tecleado;  // after clearing the box
  bool aceptaVacio;
  bool cierra;
  const char* respuesta;  // the caller's text afterwards
};

TEST_F(InputDialogTest, OkChecksAndTrimsTheAnswer) {
  const CasoInputRespuesta casos[] = {
      {"word", "old", "  word\t ", false, true, "word"},
      {"empty refused", "old", "", false, false, "old"},
      {"empty accepted", "old", "", true, true, ""},
      {"blanks only", "old", "   ", false, true, ""},
  };
  for (const CasoInputRespuesta& c : casos) {
    SCOPED_TRACE(c.nombre);
    DString texto = c.inicial;
    TForm_InputDialog form;
    form.Prepara("Name of the track", "Rename", texto, nullptr, false, false, false, c.aceptaVacio);
    form.open();
    ASSERT_EQ(form.ControlRespuesta(), form.EditRespuesta);
    // The whole answer is selected, so typing replaces it.
    EXPECT_EQ(form.EditRespuesta->selectedText(), QString::fromUtf8(c.inicial));
    form.EditRespuesta->clear();
    TecleaEn(form.EditRespuesta, c.tecleado);
    QTest::mouseClick(form.BotOk, Qt::LeftButton);
    EXPECT_EQ(form.isVisible(), !c.cierra);
    if (c.cierra) {
      EXPECT_EQ(form.result(), TForm_InputDialog::mrOk);
    }
    EXPECT_STREQ(texto.c_str(), c.respuesta);
  }
}

TEST_F(InputDialogTest, FormShowsTheCallersTextsAndTranslatedButtons) {
  DString texto = "abc";
  TForm_InputDialog form;
  form.Prepara("Prompt text", "Title text", texto, nullptr, false, false, true, false);
  form.open();
  EXPECT_EQ(form.windowTitle(), "Title text");
  EXPECT_EQ(form.LabelPregunta->text(), "Prompt text");
  EXPECT_EQ(form.BotOk->text(), "Windows 0");
  EXPECT_EQ(form.BotCancel->text(), "Windows 1");
  EXPECT_EQ(form.EditRespuesta->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(form.ComboBoxRespuesta->isVisible());
  EXPECT_FALSE(form.MemoRespuesta->isVisible());
}

TEST_F(InputDialogTest, CancelAndCloseLeaveTheAnswer) {
  for (bool porTecla : {false, true}) {
    DString texto = "keep";
    TForm_InputDialog form;
    form.Prepara("p", "t", texto, nullptr, false, false, false, true);
    form.open();
    TecleaEn(form.EditRespuesta, "changed");
    if (porTecla)
      QTest::keyClick(&form, Qt::Key_Escape);
    else
      QTest::mouseClick(form.BotCancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), TForm_InputDialog::mrCancel);
    EXPECT_STREQ(texto.c_str(), "keep");
  }
}

TEST_F(InputDialogTest, ChoicesUseTheComboAndMultiLineTheMemo) {
  OpcionesDe opciones({"alpha", "beta"});
  DString texto = "beta";
  TForm_InputDialog combo;
  combo.Prepara("p", "t", texto, &opciones, false, false, false, false);
  combo.open();
  ASSERT_EQ(combo.ControlRespuesta(), combo.ComboBoxRespuesta);
  EXPECT_FALSE(combo.EditRespuesta->isVisible());
  ASSERT_EQ(combo.ComboBoxRespuesta->count(), 2);
  EXPECT_EQ(combo.ComboBoxRespuesta->itemText(1), "beta");
  EXPECT_EQ(combo.ComboBoxRespuesta->currentText(), "beta");
  combo.ComboBoxRespuesta->setCurrentIndex(0);
  QTest::mouseClick(combo.BotOk, Qt::LeftButton);
  EXPECT_STREQ(texto.c_str(), "alpha");
  EXPECT_EQ(combo.ComboBoxRespuesta->count(), 2);

  DString bloque = "line 1";
  TForm_InputDialog memo;
  memo.Prepara("p", "t", bloque, &opciones, false, true, false, false);
  memo.open();
  ASSERT_EQ(memo.ControlRespuesta(), memo.MemoRespuesta);
  EXPECT_FALSE(memo.ComboBoxRespuesta->isVisible());
  memo.MemoRespuesta->moveCursor(QTextCursor::End);
  QTest::keyClick(memo.MemoRespuesta, Qt::Key_Return);
  TecleaEn(memo.MemoRespuesta, "line 2  ");
  QTest::mouseClick(memo.BotOk, Qt::LeftButton);
  EXPECT_STREQ(bloque.c_str(), "line 1\nline 2");
}

// The whole entry point, run modally and answered from inside its loop.
TEST_F(InputDialogTest, ExecuteDialogInputRunsModally) {
  for (bool ok : {true, false}) {
    DString texto = "x";
    QTimer::singleShot(0, [ok] {
      auto* form = dynamic_cast<TForm_InputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      form->EditRespuesta->clear();
      TecleaEn(form->EditRespuesta, "typed");
      QTest::mouseClick(ok ? form->BotOk : form->BotCancel, Qt::LeftButton);
    });
    EXPECT_EQ(Execute_Dialog_Input("p", "t", texto, nullptr, false, false, false, false), ok);
    EXPECT_STREQ(texto.c_str(), ok ? "typed" : "x");
  }
}

// Dragging a text over the form at a point of the form: whether the drag is
// taken there and, when drop, whether the drop is.
struct ArrastreTexto {
  QWidget& form;
  QMimeData datos;
  explicit ArrastreTexto(QWidget& f, const char* texto) : form(f) { datos.setText(QString::fromUtf8(texto)); }
  bool Sobre(QPoint p) {
    QDragEnterEvent enter(p, Qt::CopyAction, &datos, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &enter);
    QDragMoveEvent move(p, Qt::CopyAction, &datos, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &move);
    return move.isAccepted();
  }
  bool Suelta(QPoint p) {
    QDropEvent drop(QPointF(p), Qt::CopyAction, &datos, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &drop);
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
  }
};

TEST_F(InputDialogTest, DroppedTextReplacesTheAnswerOnlyOverATextBox) {
  for (bool multiLinea : {false, true}) {
    SCOPED_TRACE(multiLinea);
    DString texto = "old answer";
    TForm_InputDialog form;
    form.Prepara("p", "t", texto, nullptr, false, multiLinea, false, false);
    form.open();
    ArrastreTexto arrastre(form, "Dropped");
    const QPoint sobreLabel = form.LabelPregunta->geometry().center();
    const QPoint sobreCaja = form.ControlRespuesta()->geometry().center();
    EXPECT_FALSE(arrastre.Sobre(sobreLabel));
    EXPECT_FALSE(arrastre.Suelta(sobreLabel));
    EXPECT_TRUE(arrastre.Sobre(sobreCaja));
    EXPECT_TRUE(arrastre.Suelta(sobreCaja));
    QTest::mouseClick(form.BotOk, Qt::LeftButton);
    EXPECT_STREQ(texto.c_str(), "Dropped");
  }
}

class ListDialogTest : public DialogsTest {};

TEST_F(ListDialogTest, AnswersTheChosenIndexOrMinusOne) {
  OpcionesDe opciones({"COM1", "COM2", "COM3"});
  TForm_Preguntar_Lista form;
  form.Prepara(opciones, "Port", 1, "Device");
  form.open();
  EXPECT_EQ(form.ListBoxSelect->count(), 3);
  EXPECT_EQ(form.windowTitle(), "Device");
  EXPECT_EQ(form.LabelPreg->text(), "Port");
  // The form ends 16 pixels past the Cancel button.
  EXPECT_EQ(form.width(), 142 + 99 + 16);
  EXPECT_EQ(form.height(), 156 + 25 + 16);
  QTest::keyClick(form.ListBoxSelect, Qt::Key_Down);
  QTest::mouseClick(form.BotOk, Qt::LeftButton);
  EXPECT_EQ(form.result(), TForm_Preguntar_Lista::mrOk);
  EXPECT_EQ(form.Resultado(), 2);

  form.Prepara(opciones, "Port", 0, "Device");
  form.open();
  QTest::mouseClick(form.BotCancel, Qt::LeftButton);
  EXPECT_EQ(form.result(), TForm_Preguntar_Lista::mrCancel);
  EXPECT_EQ(form.Resultado(), -1);

  // OK with nothing chosen closes with -1.
  form.Prepara(opciones, "Port", 7, "Device");
  form.open();
  QTest::mouseClick(form.BotOk, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Resultado(), -1);
}

TEST_F(ListDialogTest, DoubleClickOnAnEntryActsAsOk) {
  OpcionesDe opciones({"a", "b", "c"});
  TForm_Preguntar_Lista form;
  form.Prepara(opciones, "p", -1, "t");
  form.open();
  QWidget* vista = form.ListBoxSelect->viewport();
  // Below the last entry: nothing happens.
  QTest::mouseDClick(vista, Qt::LeftButton, {}, QPoint(5, vista->height() - 3));
  EXPECT_TRUE(form.isVisible());
  const QRect fila = form.ListBoxSelect->visualItemRect(form.ListBoxSelect->item(1));
  QTest::mouseClick(vista, Qt::LeftButton, {}, fila.center());
  QTest::mouseDClick(vista, Qt::LeftButton, {}, fila.center());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Resultado(), 1);
}

class RadioDialogTest : public DialogsTest {};

TEST_F(RadioDialogTest, OkNeedsAnOptionAndSetsTheIndex) {
  OpcionesDe opciones({"Metres", "Feet", "Miles"});
  TForm_Pregunta_Radios form;
  form.Prepara(opciones, -1, "Units", "Altitude");
  form.open();
  const QList<QAbstractButton*> radios = form.Radios->buttons();
  ASSERT_EQ(radios.size(), 3);
  EXPECT_EQ(radios[2]->text(), "Miles");
  QTest::mouseClick(form.BotOk, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());  // nothing chosen yet
  QTest::mouseClick(radios[1], Qt::LeftButton, {}, QPoint(4, radios[1]->height() / 2));
  QTest::mouseClick(form.BotOk, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), TForm_Pregunta_Radios::mrOk);
  EXPECT_EQ(form.Seleccionado(), 1);
}

TEST_F(RadioDialogTest, GroupStretchesAndButtonsKeepToTheCorner) {
  TForm_Pregunta_Radios form;
  const QRect grupo = form.RadioGroup->geometry(), ok = form.BotOk->geometry(), cancel = form.BotCancel->geometry();
  form.show();
  form.resize(form.width() + 40, form.height() + 30);
  EXPECT_EQ(form.RadioGroup->geometry(), grupo.adjusted(0, 0, 40, 30));
  EXPECT_EQ(form.BotOk->geometry(), ok.translated(40, 30));
  EXPECT_EQ(form.BotCancel->geometry(), cancel.translated(40, 30));
}

TEST_F(RadioDialogTest, EjecutaKeepsTheIndexOnCancel) {
  OpcionesDe opciones({"a", "b", "c"});
  for (bool ok : {true, false}) {
    int indice = 0;
    QTimer::singleShot(0, [ok] {
      auto* form = dynamic_cast<TForm_Pregunta_Radios*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(form->Radios->button(0)->isChecked());
      form->Radios->button(2)->click();
      QTest::mouseClick(ok ? form->BotOk : form->BotCancel, Qt::LeftButton);
    });
    TForm_Pregunta_Radios form;
    EXPECT_EQ(form.Ejecuta(opciones, indice, "t", "g"), ok);
    EXPECT_EQ(indice, ok ? 2 : 0);
  }
}

class EditMemoTest : public DialogsTest {};

TEST_F(EditMemoTest, TextComesBackOnlyWhenChangedAndClosedWithOk) {
  struct Caso {
    bool cambia, ok;
    const char* queda;
  } const casos[] = {{true, true, "log text!"}, {false, true, "log text"}, {true, false, "log text"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.cambia << c.ok);
    DString texto = "log text";
    QTimer::singleShot(0, [&c] {
      auto* form = dynamic_cast<TForm_Edit_Memo*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      EXPECT_FALSE(form->Modificado());
      if (c.cambia) {
        form->Memo->moveCursor(QTextCursor::End);
        TecleaEn(form->Memo, "!");
      }
      QTest::mouseClick(c.ok ? form->BotOk : form->BotCancel, Qt::LeftButton);
    });
    TForm_Edit_Memo form;
    EXPECT_EQ(form.Ejecuta(texto, true, nullptr), c.ok);
    EXPECT_STREQ(texto.c_str(), c.queda);
    EXPECT_EQ(form.BotOk->text(), "Windows 0");
  }
}

TEST_F(EditMemoTest, FindSelectsTheFirstOccurrenceAndNoCancelMeansOk) {
  DString texto = "one two one two";
  TForm_Edit_Memo form;
  form.BotCancel->hide();
  EXPECT_TRUE(form.Ejecuta(texto, false, "two"));
  EXPECT_TRUE(form.isVisible());
  const QTextCursor c = form.Memo->textCursor();
  EXPECT_EQ(c.selectionStart(), 4);
  EXPECT_EQ(c.selectedText(), "two");
  form.Memo->insertPlainText("2");
  form.close();
  EXPECT_EQ(form.result(), TForm_Edit_Memo::mrOk);
  EXPECT_STREQ(texto.c_str(), "one 2 one two");
}
