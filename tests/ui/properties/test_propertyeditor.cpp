// The property editor: which editor a field gets, and how an edit starts,
// ends and is written back.

#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>

#include "tests/ui/properties/propertyeditor_fixture.h"
#include "tests/temp_folder.h"
#include "ui/controls/folderbrowser.h"

using namespace propeditor_test;

namespace {

struct Eleccion {
  int magnitud;
  TEnumCampo campo;
  bool typed, command, flying, list;
  TEditorPropiedad esperado;
};

TEST(PropertyEditorChoice, MagnitudeFieldAndListPickTheEditor) {
  const Eleccion casos[] = {
      {14, 1, false, false, false, false, epColores},
      {14, 1, true, false, false, false, epNinguno},        // a letter on a colour starts nothing
      {18, 1, false, false, false, false, epDlgCoords},
      {34, 1, true, false, false, false, epFrameCoords},    // typed keys open the coordinate frame
      {33, 1, true, false, false, false, epFrameCoords},
      {40, 1, false, false, false, false, epSlider},
      {52, 1, true, false, false, false, epNinguno},
      {28, 1, true, false, false, false, epDlgCarpeta},     // a typed key opens the folder dialog
      {0, 332, false, false, false, false, epDlgArchivo},   // by field number
      {14, 1, false, true, false, true, epColores},         // the magnitude wins over a command
      {0, 1, true, true, false, false, epComanda},
      {26, 1, false, false, false, false, epComanda},
      {0, 102, false, false, true, true, epDespegues},      // take-off sites in the flying edition
      {0, 102, true, false, true, true, epLista},           // ... a typed start goes on down
      {0, 102, false, false, false, false, epTexto},
      {16, 1, false, false, false, false, epFecha},
      {20, 1, true, false, false, true, epNinguno},
      {20, 1, false, false, false, false, epTexto},
      {107, 1, true, false, false, true, epCheckList},
      {107, 1, false, false, false, false, epTexto},
      {5, 1, true, false, false, true, epLista},             // a letter opens the list
      {5, 1, true, false, false, false, epTexto},
  };
  for (const Eleccion& c : casos)
    EXPECT_EQ(TPropertyEditorQOR::EligeEditor(c.magnitud, c.campo, c.typed, c.command, c.flying, c.list),
              c.esperado)
        << "magnitude " << c.magnitud << " field " << c.campo << " typed " << c.typed;
}

using PropertyEditor = EditorTest;

TEST_F(PropertyEditor, ATextChangedTo1Comma5WritesTheNumberWithTheText) {
  LocaleComa coma;
  TLocalCountryParams::SetInfoSource(&coma);
  elem.Con(7, 1, "3", 3.0);
  ASSERT_TRUE(Activa(7));
  ASSERT_TRUE(IsCntrVisible(ed.memo));
  ed.memo->setPlainText("1,5");
  ed.ControlExit();
  TLocalCountryParams::SetInfoSource(nullptr);
  EXPECT_FALSE(IsCntrVisible(ed.memo));
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].campo, 7);
  EXPECT_DOUBLE_EQ(ctrl.escritas[0].numero, 1.5);
  EXPECT_EQ(ctrl.escritas[0].texto, "1,5");
}

TEST_F(PropertyEditor, AnUnchangedTextWritesNothing) {
  elem.Con(7, 1, "abc");
  ASSERT_TRUE(Activa(7));
  ed.ControlExit();
  EXPECT_TRUE(ctrl.escritas.empty());
}

TEST_F(PropertyEditor, ATypedLetterStartsTheTextWithJustThatLetter) {
  elem.Con(7, 0, "old");
  ASSERT_TRUE(Activa(7, 'x'));
  EXPECT_EQ(ed.memo->toPlainText().toStdString(), "x");
  EXPECT_EQ(ed.memo->textCursor().position(), 1);
  EXPECT_FALSE(ed.memo->textCursor().hasSelection());
  // On a colour field a letter starts nothing.
  elem.Con(8, 14, "255");
  EXPECT_FALSE(Activa(8, 'x'));
  EXPECT_FALSE(ed.IsActive(-1));
  // Starting the second edit wrote the first one: the lone letter is a change.
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].texto, "x");
}

TEST_F(PropertyEditor, AUnitGetsALabelOfFortyPixels) {
  Campo& c = elem.Con(7, 1, "12");
  c.valor.unit = 30;  // degrees Celsius: named without a language file
  ASSERT_TRUE(Activa(7));
  ASSERT_TRUE(IsCntrVisible(ed.unitLabel));
  EXPECT_EQ(ed.memo->geometry().right() + 1, celda.right - 40);
  elem.Con(9, 1, "x");
  ASSERT_TRUE(Activa(9));
  EXPECT_FALSE(IsCntrVisible(ed.unitLabel));
  EXPECT_EQ(ed.memo->geometry().right() + 1, celda.right);
}

TEST_F(PropertyEditor, EnterAndEscapeEndTheEditAndWrite) {
  elem.Con(7, 1, "a");
  for (int key : {13, 27}) {
    ctrl.escritas.clear();
    ASSERT_TRUE(Activa(7));
    ed.memo->setPlainText("typed");
    EXPECT_TRUE(ed.MemoPropKeyDown(key));
    EXPECT_FALSE(ed.IsActive(-1));
    ASSERT_EQ(ctrl.escritas.size(), 1u) << key;
    EXPECT_EQ(ctrl.escritas[0].texto, "typed");
  }
  // A memo takes Enter as a new line and grows.
  elem.Con(8, 32, "a");
  ASSERT_TRUE(Activa(8));
  const int alto = ed.memo->height();
  EXPECT_FALSE(ed.MemoPropKeyDown(13));
  EXPECT_TRUE(ed.IsActive(-1));
  EXPECT_EQ(ed.memo->height(), alto + 20);
}

TEST_F(PropertyEditor, NumericFieldsDropOtherCharacters) {
  elem.Con(7, 21, "1");
  ASSERT_TRUE(Activa(7));
  for (int ch : {int('0'), int('9'), int('.'), int(','), int('-'), 8}) EXPECT_TRUE(ed.MemoPropKeyPress(ch)) << ch;
  for (int ch : {'a', ' ', '+'}) EXPECT_FALSE(ed.MemoPropKeyPress(ch)) << ch;
}

TEST_F(PropertyEditor, IsActiveAnswersForTheFieldBeingEdited) {
  elem.Con(8, 1, "a");
  EXPECT_FALSE(ed.IsActive(-1));
  ASSERT_TRUE(Activa(8));
  EXPECT_FALSE(ed.IsActive(7));
  EXPECT_TRUE(ed.IsActive(8));
  EXPECT_TRUE(ed.IsActive(-1));
  // Hiding drops the edit: nothing is written.
  ed.memo->setPlainText("dropped");
  ed.Oculta_Controles();
  EXPECT_FALSE(ed.IsActive(-1));
  ed.ControlExit();
  EXPECT_TRUE(ctrl.escritas.empty());
}

TEST_F(PropertyEditor, AFieldThatIsNotEditableStartsNothing) {
  EXPECT_FALSE(Activa(99));
  TRectIG r(0, 0, 10, 10);
  EXPECT_FALSE(ed.Activate(r, nullptr, 7, &padre, &ctrl, 0));
}

TEST_F(PropertyEditor, TransparencyAndOpacityOpenTheSliderAndMovesWriteDirectly) {
  elem.Con(7, 40, "100", 100);
  ASSERT_TRUE(Activa(7));
  ASSERT_TRUE(IsCntrVisible(ed.slider));
  EXPECT_EQ(ed.slider->value(), 100);
  EXPECT_EQ(ed.slider->maximum(), 255);
  EXPECT_TRUE(elem.directas.empty());  // setting it up writes nothing

  elem.Con(8, 52, "100", 100);
  ASSERT_TRUE(Activa(8));
  EXPECT_EQ(ed.slider->value(), 155);
  ed.slider->setValue(55);
  ASSERT_EQ(elem.directas.size(), 1u);
  EXPECT_EQ(elem.directas[0].campo, 8);
  EXPECT_DOUBLE_EQ(elem.directas[0].numero, 200);
  // Ending the edit writes nothing more, and nothing went through the undo path.
  ed.ControlExit();
  EXPECT_EQ(elem.directas.size(), 1u);
  EXPECT_TRUE(ctrl.escritas.empty());
  EXPECT_FALSE(IsCntrVisible(ed.slider));
}

TEST_F(PropertyEditor, ACheckListTextChecksTheListedPositions) {
  Campo& c = elem.Con(7, 107, "2,4,");
  c.lista = {"one", "two", "three", "four", "five"};
  ASSERT_TRUE(Activa(7, 'q'));
  ASSERT_TRUE(IsCntrVisible(ed.checkList));
  EXPECT_EQ(celda.bottom, 42 + 150);  // the list drops below the cell
  std::string marcados;
  for (int i = 0; i < ed.checkList->count(); ++i)
    marcados += ed.checkList->item(i)->checkState() == Qt::Checked ? 'x' : '.';
  EXPECT_EQ(marcados, ".x.x.");
  ed.checkList->item(0)->setCheckState(Qt::Checked);
  ed.ControlExit();
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].texto, "1,2,4,");
  // Unchecking all writes an empty text.
  ASSERT_TRUE(Activa(7));
  for (int i = 0; i < ed.checkList->count(); ++i) ed.checkList->item(i)->setCheckState(Qt::Unchecked);
  ed.ControlExit();
  ASSERT_EQ(ctrl.escritas.size(), 2u);
  EXPECT_EQ(ctrl.escritas[1].texto, "");
}

TEST_F(PropertyEditor, ADateFieldAtZeroOpensOnNowAndWritesThePickedTime) {
  elem.Con(7, 16, "", 0);
  ASSERT_TRUE(Activa(7));
  ASSERT_TRUE(IsCntrVisible(ed.datePicker));
  EXPECT_LE(std::abs(ed.datePicker->dateTime().secsTo(QDateTime::currentDateTime())), 5);
  ed.datePicker->setDateTime(QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)));
  ed.ControlExit();
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_DOUBLE_EQ(ctrl.escritas[0].numero, TTempsLocal(2020, 3, 4, 5, 6, 7).Segs1970());
  // A stored time opens the picker on it.
  elem.Con(8, 10, "", TTempsLocal(2021, 6, 7, 8, 9, 10).Segs1970());
  ASSERT_TRUE(Activa(8));
  EXPECT_EQ(ed.datePicker->dateTime(), QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10)));
}

// The folder browser answers as the test says.
bool carpetaElegida = false;
bool RunnerCarpeta(const TSelectDirectoryRequest&, DString& chosen) {
  if (carpetaElegida) chosen = "/data/maps";
  return carpetaElegida;
}

TEST_F(PropertyEditor, ACancelledFolderDialogWritesNothingAndReportsFalse) {
  SetSelectDirectoryRunner(&RunnerCarpeta);
  elem.Con(7, 28, "/old");
  carpetaElegida = false;
  EXPECT_FALSE(Activa(7));
  EXPECT_TRUE(ctrl.escritas.empty());
  carpetaElegida = true;
  EXPECT_TRUE(Activa(7, 'k'));
  SetSelectDirectoryRunner(nullptr);
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].texto, "/data/maps");
}

TEST_F(PropertyEditor, AWriteFromTheChangeCallbackIsIgnored) {
  elem.Con(7, 1, "a");
  struct Dueno {
    TPropertyEditorQOR* ed;
    int llamadas = 0;
  } dueno{&ed};
  ed.owner = &dueno;
  ed.onValueChanged = [](void* o) {
    auto* d = static_cast<Dueno*>(o);
    ++d->llamadas;
    TValCampo v;
    v.SetString("again");
    d->ed->Modifica_Campo_Global2(v, true);
  };
  ASSERT_TRUE(Activa(7));
  ed.memo->setPlainText("b");
  ed.ControlExit();
  EXPECT_EQ(dueno.llamadas, 1);
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].texto, "b");
  ed.onValueChanged = nullptr;
}

TEST_F(PropertyEditor, MissingServicesLeaveTheirFieldsReadOnly) {
  elem.Con(7, 34, "", 1.0);  // angle frame
  elem.Con(8, 102, "");      // colour scale
  elem.Con(9, 47, "");       // address search
  for (TEnumCampo f : {7, 8, 9}) {
    EXPECT_FALSE(Activa(f)) << f;
    EXPECT_FALSE(ed.IsActive(-1));
  }
  EXPECT_TRUE(ctrl.escritas.empty());
}

TEST_F(PropertyEditor, AFieldCommandRunsOnTheElement) {
  elem.Con(7, 1, "x").comanda = 1234;
  EXPECT_TRUE(Activa(7, 'a'));
  ASSERT_EQ(ctrl.comandas.size(), 1u);
  EXPECT_EQ(ctrl.comandas[0].first, 1234);
  EXPECT_EQ(ctrl.comandas[0].second, &elem);
  EXPECT_FALSE(ed.IsActive(-1));
}

// The file dialog of the test: what it was asked, what it answers.
struct PeticionArchivo {
  int kind = -1;
  std::string folder, title;
  const char* elegido = nullptr;
} peticion;
bool DialogoArchivo(int kind, DString& path, const char* title, const char* folder) {
  peticion.kind = kind;
  peticion.folder = folder;
  peticion.title = title;
  if (peticion.elegido) path = peticion.elegido;
  return peticion.elegido != nullptr;
}

TEST_F(PropertyEditor, AFileFieldWithoutPathStartsInTheElementsOwnFolder) {
  TempFolder dir;
  const std::string propio = dir / "own.gpx";
  FILE* f = fopen(propio.c_str(), "w");
  ASSERT_TRUE(f);
  fclose(f);
  ElementoFalso archivo;
  archivo.nom = propio.c_str();
  elem.persistente = &archivo;
  PropertyEditorHooks().nombreArchivo = &DialogoArchivo;
  elem.Con(140, 29, "");
  peticion = {};
  EXPECT_TRUE(Activa(140));
  EXPECT_EQ(peticion.kind, 34);  // polar files
  EXPECT_EQ(peticion.folder, dir.path());
  EXPECT_TRUE(ctrl.escritas.empty());  // cancelled
  // A path of its own starts there; a chosen file is written.
  elem.Con(7, 29, "/maps/a/b.tif");
  peticion = {};
  peticion.elegido = "/maps/c.tif";
  EXPECT_TRUE(Activa(7));
  EXPECT_EQ(peticion.kind, 44);
  EXPECT_EQ(peticion.folder, "/maps/a");
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].texto, "/maps/c.tif");
}

TEST_F(PropertyEditor, PastedTextIsWrittenWithItsNumber) {
  elem.Con(7, 1, "");
  ed.controller = &ctrl;
  ed.PasteStr(&elem, 7, "12.5 km");
  ed.PasteStr(&elem, 99, "3");  // not editable: nothing
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_EQ(ctrl.escritas[0].campo, 7);
  EXPECT_DOUBLE_EQ(ctrl.escritas[0].numero, 12.5);
  EXPECT_EQ(ctrl.escritas[0].texto, "12.5 km");
}

// An angle frame of the test: a widget whose number the test sets.
double anguloLeido = 0;
bool anguloBueno = true;
TEST_F(PropertyEditor, TheAngleFrameWritesOnlyAGoodReading) {
  PropertyEditorHooks().creaFrameAngular = [](QWidget* parent, bool, double, int) {
    auto* w = new QWidget(parent);
    w->setMinimumWidth(300);
    return w;
  };
  PropertyEditorHooks().leeFrameAngular = [](QWidget*, double& n) {
    n = anguloLeido;
    return anguloBueno;
  };
  elem.Con(7, 33, "", 1.0);
  ASSERT_TRUE(Activa(7, '4'));
  EXPECT_EQ(celda.left, 0);  // widened to the frame's minimum, not below 0
  anguloLeido = 12.5;
  ed.ControlExit();
  ASSERT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_DOUBLE_EQ(ctrl.escritas[0].numero, 12.5);
  anguloBueno = false;
  ASSERT_TRUE(Activa(7));
  ed.ControlExit();
  EXPECT_EQ(ctrl.escritas.size(), 1u);
  EXPECT_FALSE(ed.IsActive(-1));
}

}  // namespace
