// The search box: its button and the Enter key run the controller's find
// command with the text; dropped text fills it.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "dialogs_fixture.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/comandas/comandas.h"
#include "ui/dialogs/editsearchbutton.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"

namespace {

struct Llamada {
  int comanda;
  std::string texto;
  bool conRect;
  bool operator==(const Llamada&) const = default;
};

class Visor : public TVisor_Vornalis {
 public:
  std::vector<Llamada> llamadas;
  void OnEventoGPS(long long, long long) override {}
  int Click_Comand_Popup_Vistas_Buscar(TComandasVornalis comanda, const char* texto, TRectCoord* rect) override {
    llamadas.push_back({int(comanda), texto ? texto : "", rect != nullptr});
    return -1;
  }
};

void Tecla(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

class SearchBox : public DialogsTest {
 protected:
  TPostExecutePump pump;
  Visor visor;
  TFrame_EditSearchButton box;
};

}  // namespace

TEST_F(SearchBox, EnterRunsTheSameSearchAsTheButtonOtherKeysOnlyEdit) {
  box.EditSearch->setText("Everest");
  box.BotBuscarD->click();
  EXPECT_TRUE(visor.llamadas.empty()) << "no controller: nothing runs";

  box.visor = &visor;
  box.BotBuscarD->click();
  ASSERT_EQ(visor.llamadas.size(), 1u);
  EXPECT_EQ(visor.llamadas[0], (Llamada{195, "Everest", false}));

  box.EditSearch->clear();
  Tecla(box.EditSearch, Qt::Key_E, "E");
  Tecla(box.EditSearch, Qt::Key_V, "v");
  Tecla(box.EditSearch, Qt::Key_Backspace);
  Tecla(box.EditSearch, Qt::Key_V, "verest");
  EXPECT_EQ(box.EditSearch->text(), "Everest");
  EXPECT_EQ(visor.llamadas.size(), 1u);
  Tecla(box.EditSearch, Qt::Key_Return);
  ASSERT_EQ(visor.llamadas.size(), 2u);
  EXPECT_EQ(visor.llamadas[1], visor.llamadas[0]);
}

TEST_F(SearchBox, DroppedTextReplacesTheEditText) {
  box.EditSearch->setText("old");
  TDragDropDataQOR files;
  files.tipo = TDragDropDataQOR::tdFiles;
  files.files << TStringNomFitx("/tmp/a.gpx");
  EXPECT_TRUE(box.DropFiles(files));
  EXPECT_EQ(box.EditSearch->text(), "old");

  TDragDropDataQOR text;
  text.tipo = TDragDropDataQOR::tdString;
  text.texto = "Mont Blanc";
  EXPECT_TRUE(box.DropFiles(text));
  EXPECT_EQ(box.EditSearch->text(), "Mont Blanc");
}

TEST_F(SearchBox, HintNamesTheFindCommandAndHoverRaisesThePanel) {
  DString nombre;
  NomComanda(cmd_195, nombre, nullptr, false);
  EXPECT_EQ(box.toolTip().toStdString(), nombre.c_str());
  EXPECT_FALSE(box.Seleccionado());
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(box.EditSearch, &enter);
  EXPECT_TRUE(box.Seleccionado());
  EXPECT_EQ(box.Panel->frameShadow(), QFrame::Raised);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&box, &leave);
  EXPECT_FALSE(box.Seleccionado());
  EXPECT_EQ(box.Panel->frameShape(), QFrame::NoFrame);
}
