// The find bar driven as a user would, with an owner whose search answers
// the hits the test sets.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "dialogs_fixture.h"
#include "ui/dialogs/buscarstring.h"

namespace {

struct Busqueda {
  std::string texto;
  bool soloResultados;
  uint64_t mascara;
};

// The owner: every search answers `hits` and `current`.
struct Dueno {
  int hits = 0, current = 0;
  std::vector<Busqueda> busquedas;
  std::vector<int> pasos;
  int cierres = 0;

  static void Buscar(void* d, const char* texto, int& n, int& actual, bool solo, uint64_t mascara) {
    auto* o = static_cast<Dueno*>(d);
    o->busquedas.push_back({texto, solo, mascara});
    n = o->hits;
    actual = o->current;
  }
  static void Paso(void* d, int dir, int& actual) {
    static_cast<Dueno*>(d)->pasos.push_back(dir);
    actual += dir;
  }
  static void Cerrar(void* d) { ++static_cast<Dueno*>(d)->cierres; }
};

class FindBar : public DialogsTest {
 protected:
  void SetUp() override {
    frame.userData = &owner;
    frame.funcBuscar = &Dueno::Buscar;
    frame.funcPaso = &Dueno::Paso;
    frame.funcCerrar = &Dueno::Cerrar;
    VectorS<DString> columnas(0, 4);
    columnas << DString("Name") << DString("Type") << DString("Length");
    frame.Init(DString("Find in the table"), columnas);
  }
  void Teclea(const char* text) { frame.EditSearch->setText(QString::fromUtf8(text)); }

  Dueno owner;
  TFrame_Buscar_String frame;
};

}  // namespace

TEST_F(FindBar, InitSetsTextsAndLeavesTheResultEmptyUntilTheFirstSearch) {
  EXPECT_TRUE(owner.busquedas.empty());
  EXPECT_TRUE(frame.LabelResult->text().isEmpty());
  EXPECT_EQ(frame.LabelTittle->text(), "Find in the table");
  EXPECT_EQ(frame.Button_Previous->text(), "VeduzIZU 312");
  EXPECT_EQ(frame.Button_Next->text(), "Windows 9");
  EXPECT_EQ(frame.ButtonCerrar->text(), "Windows 4");
  EXPECT_EQ(frame.CheckBoxViewOnlyResults->text(), "VeduzIZU 314");
  EXPECT_EQ(frame.LeeMaskCampos(), 7u);
  EXPECT_FALSE(frame.Button_Next->isEnabled());
  EXPECT_FALSE(frame.Button_Previous->isEnabled());

  Teclea("ab");
  ASSERT_EQ(owner.busquedas.size(), 1u);
  EXPECT_EQ(owner.busquedas[0].texto, "ab");
  EXPECT_EQ(frame.LabelResult->text(), "Menu 414");
  owner.hits = 4, owner.current = 2;
  Teclea("abc");
  EXPECT_EQ(frame.LabelResult->text(), "2 of 4");

  // A second Init starts over without searching.
  VectorS<DString> una(0, 4);
  una << DString("Name");
  frame.Init(DString("Again"), una);
  EXPECT_EQ(owner.busquedas.size(), 2u);
  EXPECT_TRUE(frame.EditSearch->text().isEmpty());
  EXPECT_TRUE(frame.LabelResult->text().isEmpty());
  EXPECT_EQ(frame.CheckListBoxCampos->count(), 1);
  EXPECT_EQ(frame.numResultados, 0);
}

TEST_F(FindBar, StepButtonsFollowTheHits) {
  struct Caso {
    int hits, current;
    bool next, previous;
  };
  const Caso casos[] = {{0, 0, false, false}, {1, 1, false, false}, {2, 1, true, false},
                        {2, 2, false, true},  {3, 2, true, true}};
  int n = 0;
  for (const Caso& c : casos) {
    owner.hits = c.hits, owner.current = c.current;
    Teclea(std::to_string(++n).c_str());
    EXPECT_EQ(frame.Button_Next->isEnabled(), c.next) << c.hits << "/" << c.current;
    EXPECT_EQ(frame.Button_Previous->isEnabled(), c.previous) << c.hits << "/" << c.current;
  }
}

TEST_F(FindBar, StepsAndCloseReachTheOwner) {
  owner.hits = 3, owner.current = 1;
  Teclea("x");
  frame.Button_Next->click();
  EXPECT_EQ(owner.pasos, std::vector<int>{+1});
  EXPECT_EQ(frame.LabelResult->text(), "2 of 3");
  EXPECT_TRUE(frame.Button_Previous->isEnabled());
  frame.Button_Next->click();
  EXPECT_FALSE(frame.Button_Next->isEnabled());
  frame.Button_Previous->click();
  EXPECT_EQ(owner.pasos, (std::vector<int>{+1, +1, -1}));
  EXPECT_EQ(frame.LabelResult->text(), "2 of 3");
  EXPECT_EQ(owner.busquedas.size(), 1u);  // stepping searches nothing

  frame.ButtonCerrar->click();
  EXPECT_EQ(owner.cierres, 1);
}

TEST_F(FindBar, ColumnsAndOnlyHitsSearchAgain) {
  frame.CheckListBoxCampos->item(1)->setCheckState(Qt::Unchecked);
  ASSERT_EQ(owner.busquedas.size(), 1u);
  EXPECT_EQ(owner.busquedas.back().mascara, 5u);

  frame.CheckBoxViewOnlyResults->click();
  EXPECT_TRUE(owner.busquedas.back().soloResultados);

  // With every column cleared the text is still searched, over none.
  for (int i = 0; i < 3; ++i) frame.CheckListBoxCampos->item(i)->setCheckState(Qt::Unchecked);
  Teclea("road");
  EXPECT_EQ(owner.busquedas.back().texto, "road");
  EXPECT_EQ(owner.busquedas.back().mascara, 0u);
  EXPECT_EQ(frame.LeeMaskCampos(), 0u);
}

TEST_F(FindBar, AnchoredControlsFollowTheFrame) {
  frame.show();
  frame.resize(551, 405);
  EXPECT_EQ(frame.EditSearch->geometry(), QRect(3, 16, 545, 21));
  EXPECT_EQ(frame.Button_Next->geometry(), QRect(474, 43, 74, 25));
  EXPECT_EQ(frame.Button_Previous->geometry(), QRect(3, 43, 81, 25));
  EXPECT_EQ(frame.CheckListBoxCampos->geometry(), QRect(3, 116, 545, 224));
  EXPECT_EQ(frame.ButtonCerrar->geometry(), QRect(430, 364, 105, 25));
}
