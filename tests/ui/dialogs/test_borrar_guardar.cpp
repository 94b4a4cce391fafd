// The delete and save-all questions, answered by clicks on their buttons
// while they run modally.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "model/document/datosvornalis_pc.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "tests/ui/dialogs/dialogs_fixture.h"
#include "ui/controls/butonadv.h"
#include "ui/dialogs/borrarguardar.h"

namespace borrar_guardar_test {

// Runs `act` on the modal form once its loop is up, then clicks `button`.
template <class Form>
void Answer(const char* button, std::function<void(Form&)> act = nullptr) {
  QTimer::singleShot(0, [=] {
    auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    if (act) act(*form);
    auto* b = form->template findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  });
}

template <class Form>
void CloseByWindow() {
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->close();
  });
}

class BorrarGuardar : public DialogsTest {
 protected:
  void SetUp() override { TForm_Eliminar::SetUltimaEliminarTotal(false); }
};

TEST_F(BorrarGuardar, DeleteAnswersTheChoiceAndRemembersItForTheRun) {
  {
    TForm_Eliminar form;
    Answer<TForm_Eliminar>("ButtonOk", [](TForm_Eliminar& f) {
      EXPECT_TRUE(f.RadioButSoloLocal->isChecked());  // first time: the local copy only
      EXPECT_EQ(f.LabelEliminar->text().toStdString(), "Menu 1939track.gpx");
      EXPECT_EQ(f.ButtonCancel->text().toStdString(), "Windows 1");
      f.RadioButEliminarTotal->setChecked(true);
    });
    EXPECT_EQ(form.Ejecuta("track.gpx"), TForm_Eliminar::kEliminarTotal);
    ASSERT_NE(form.ButtonOkAdv, nullptr);
    EXPECT_EQ(form.ButtonOkAdv->background.valor, TColorIG(0xfa, 0x68, 0x55).valor);
  }
  {
    TForm_Eliminar form;
    Answer<TForm_Eliminar>("ButtonOk", [](TForm_Eliminar& f) {
      EXPECT_TRUE(f.RadioButEliminarTotal->isChecked());
      f.RadioButSoloLocal->setChecked(true);
    });
    EXPECT_EQ(form.Ejecuta("a"), TForm_Eliminar::kSoloLocal);
  }
  EXPECT_FALSE(TForm_Eliminar::UltimaEliminarTotal());
}

TEST_F(BorrarGuardar, DeleteCancelledByButtonOrWindowKeepsTheChoice) {
  TForm_Eliminar::SetUltimaEliminarTotal(true);
  TForm_Eliminar form;
  Answer<TForm_Eliminar>("ButtonCancel", [](TForm_Eliminar& f) { f.RadioButSoloLocal->setChecked(true); });
  EXPECT_EQ(form.Ejecuta("a"), TForm_Eliminar::kCancelar);
  CloseByWindow<TForm_Eliminar>();
  EXPECT_EQ(form.Ejecuta("a"), TForm_Eliminar::kCancelar);
  EXPECT_TRUE(TForm_Eliminar::UltimaEliminarTotal());
}

// Elements a, b, c, d: d is saved without asking and never listed; b and c
// share a file name in different folders.
struct SaveFixture {
  std::vector<std::unique_ptr<TElementoGPS>> owned;
  VectorP<TElementoGPS> list{4, 4, false};
  SaveFixture() {
    for (const char* path : {"/x/a.gpx", "/x/b.gpx", "/y/b.gpx", "/x/d.gpx"}) {
      owned.push_back(std::make_unique<TElementoGPS>(togBaliza, nullptr));
      owned.back()->nom = path;
      list.Anyade(owned.back().get(), -1);
    }
    owned[3]->SetGuardarSinPreguntar(true);
  }
  std::vector<TElementoGPS*> Items() {
    std::vector<TElementoGPS*> r;
    for (int i = list.Base(); i < list.Base() + list.Numero(); ++i) r.push_back(&list[i]);
    return r;
  }
};

std::vector<std::string> Entries(TForm_Guardar_Todo& f) {
  std::vector<std::string> r;
  for (int i = 0; i < f.CheckListBoxArchivos->count(); ++i) {
    auto* it = f.CheckListBoxArchivos->item(i);
    r.push_back(it->text().toStdString() + (it->checkState() == Qt::Checked ? "+" : "-"));
  }
  return r;
}

TEST_F(BorrarGuardar, SaveAllYesKeepsTheCheckedEntriesMatchedByPosition) {
  SaveFixture s;
  TForm_Guardar_Todo form;
  Answer<TForm_Guardar_Todo>("BotSi", [](TForm_Guardar_Todo& f) {
    EXPECT_EQ(Entries(f), (std::vector<std::string>{"a.gpx+", "b.gpx+", "b.gpx+"}));
    EXPECT_FALSE(f.BotNo->isVisibleTo(&f));
    f.CheckListBoxArchivos->item(1)->setCheckState(Qt::Unchecked);
  });
  ASSERT_TRUE(form.Ejecuta(s.list, false));
  EXPECT_EQ(s.Items(), (std::vector<TElementoGPS*>{s.owned[0].get(), s.owned[2].get(), s.owned[3].get()}));
}

TEST_F(BorrarGuardar, SaveAllNoDropsEveryListedElementAndCancelChangesNothing) {
  SaveFixture s;
  TForm_Guardar_Todo form;
  CloseByWindow<TForm_Guardar_Todo>();
  EXPECT_FALSE(form.Ejecuta(s.list, true));
  EXPECT_EQ(s.list.Numero(), 4);
  Answer<TForm_Guardar_Todo>("BotCancel");
  EXPECT_FALSE(form.Ejecuta(s.list, true));
  EXPECT_EQ(s.list.Numero(), 4);
  Answer<TForm_Guardar_Todo>("BotNo");
  ASSERT_TRUE(form.Ejecuta(s.list, true));
  EXPECT_EQ(s.Items(), (std::vector<TElementoGPS*>{s.owned[3].get()}));
}

// The document's callback: the answer and the boxes it hands back.
TEST_F(BorrarGuardar, DocumentCallbackAnswersYesNoCancelWithTheBoxes) {
  struct Case {
    const char* button;
    bool uncheckFirst;
    int answer;
    std::vector<bool> boxes;
  };
  const Case cases[] = {
      {"BotSi", true, TElemsIO::kIDYES, {false, true, true, true}},
      {"BotNo", false, TElemsIO::kIDNO, {false, false, false, false}},
      {"BotCancel", true, TElemsIO::kIDCANCEL, {true, true, true, true}},
  };
  const TDatos_Vornalis_PC::TCallbackGuardarTodo callback = &TForm_Guardar_Todo::Pregunta;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SaveFixture s;
    std::vector<bool> boxes(4, true);
    const bool uncheck = c.uncheckFirst;
    Answer<TForm_Guardar_Todo>(c.button, [uncheck](TForm_Guardar_Todo& f) {
      EXPECT_EQ(f.CheckListBoxArchivos->count(), 4);  // the document chose whom to list
      EXPECT_TRUE(f.BotNo->isVisibleTo(&f));
      if (uncheck) f.CheckListBoxArchivos->item(0)->setCheckState(Qt::Unchecked);
    });
    EXPECT_EQ(callback(nullptr, s.list, boxes, true), c.answer);
    EXPECT_EQ(boxes, c.boxes);
  }
}

}  // namespace borrar_guardar_test
