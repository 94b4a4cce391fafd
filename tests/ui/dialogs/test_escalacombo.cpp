// The scale box: what it shows for a scale, and the scale it hands to its
// owner for each way of choosing one (menu, typed answers, double click).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "dialogs_fixture.h"
#include "ui/dialogs/escalacombo.h"
#include "ui/dialogs/inputdlgs.h"

namespace {

struct DuenoEscala {
  std::optional<float> recibida;
  int llamadas = 0;
  static void OnEscala(void* d, float e) {
    auto* o = static_cast<DuenoEscala*>(d);
    o->recibida = e;
    ++o->llamadas;
  }
};

// Answers the next input dialog with `texto` (or cancels it when null).
void ResponderEntrada(const char* texto) {
  QTimer::singleShot(0, [texto] {
    auto* form = dynamic_cast<TForm_InputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    if (!texto) {
      QTest::mouseClick(form->BotCancel, Qt::LeftButton);
      return;
    }
    form->EditRespuesta->clear();
    QTest::keyClicks(form->EditRespuesta, QString::fromUtf8(texto));
    QTest::mouseClick(form->BotOk, Qt::LeftButton);
  });
}

// Opens one of the frame's typed-answer dialogs and answers it.
std::function<void(TFrame_Combo_Escala&)> PorDialogo(const char* texto, void (TFrame_Combo_Escala::*pide)()) {
  return [texto, pide](TFrame_Combo_Escala& f) {
    ResponderEntrada(texto);
    (f.*pide)();
  };
}

}  // namespace

class EscalaComboTest : public DialogsTest {
 protected:
  void SetUp() override {
    frame.Init();
    frame.onEscala = &DuenoEscala::OnEscala;
    frame.onEscalaOwner = &dueno;
  }
  TFrame_Combo_Escala frame;
  DuenoEscala dueno;
};

TEST_F(EscalaComboTest, ShowsTheScaleAsAPercentageOfTheBase) {
  struct Caso {
    double escala, base;
    const char* etiqueta;
  } const casos[] = {
      {0.5, 1.0, "50%"}, {0.0333, 1.0, "3%"}, {2.0, 4.0, "50%"}, {1.0, 1.0, "100%"}, {3.0, 0.3, "1000%"},
      {0.0, 1.0, ""},    {1.0, 0.0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.etiqueta);
    frame.Set_Escala(0.75, 1.0, nullptr);
    frame.Set_Escala(c.escala, c.base, nullptr);
    EXPECT_EQ(frame.LabelComboEscala->text(), c.etiqueta);
    // An empty box keeps the base it had.
    EXPECT_DOUBLE_EQ(frame.EscalaBase(), *c.etiqueta ? c.base : 1.0);
  }
}

TEST_F(EscalaComboTest, HintNamesTheMapAndTheScaleText) {
  frame.Set_Escala(0.5, 1.0, "Alps");
  const QString hint = frame.toolTip();
  EXPECT_TRUE(hint.startsWith("Menu 115\r\n50% Mapas 75 Alps\r\n")) << hint.toStdString();
  EXPECT_STREQ(frame.TextoEscala().c_str(), "2.00");  // 1 / 0.5 metres a pixel
  frame.Set_Escala(0.000001, 1.0, "");
  EXPECT_FALSE(frame.toolTip().contains("Mapas 75"));
  EXPECT_STREQ(frame.TextoEscala().c_str(), "0.00");  // too small to invert
}

TEST_F(EscalaComboTest, HandsOnTheChosenScale) {
  struct Caso {
    const char* nombre;
    std::function<void(TFrame_Combo_Escala&)> elige;
    std::optional<float> esperada;
  };
  const Caso casos[] = {
      {"menu 200%", [](TFrame_Combo_Escala& f) { f.Items[5]->trigger(); }, 4.0f},
      {"menu 10%", [](TFrame_Combo_Escala& f) { f.MenuClick(0); }, 0.2f},
      {"menu out of range", [](TFrame_Combo_Escala& f) { f.MenuClick(8); }, std::nullopt},
      {"typed 200%", PorDialogo("200%", &TFrame_Combo_Escala::SelectEscalaPorcClick), 4.0f},
      {"typed 50%", PorDialogo("50%", &TFrame_Combo_Escala::SelectEscalaPorcClick), 1.0f},
      {"percentage cancelled", PorDialogo(nullptr, &TFrame_Combo_Escala::SelectEscalaPorcClick), std::nullopt},
      {"metres a pixel 2.5", PorDialogo("2.5", &TFrame_Combo_Escala::SelectEscalaMxPClick), 0.4f},
      {"metres a pixel 2,5 reads 2", PorDialogo("2,5", &TFrame_Combo_Escala::SelectEscalaMxPClick), 0.5f},
      {"metres a pixel 0 ignored", PorDialogo("0", &TFrame_Combo_Escala::SelectEscalaMxPClick), std::nullopt},
      {"double click",
       [](TFrame_Combo_Escala& f) { QTest::mouseDClick(f.LabelComboEscala, Qt::LeftButton); },
       2.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    frame.Set_Escala(2.0, 2.0, nullptr);
    dueno = {};
    c.elige(frame);
    ASSERT_EQ(dueno.recibida.has_value(), c.esperada.has_value());
    if (c.esperada) {
      EXPECT_FLOAT_EQ(*dueno.recibida, *c.esperada);
      EXPECT_EQ(dueno.llamadas, 1);
    }
    // The box shows only what the owner sets.
    EXPECT_EQ(frame.LabelComboEscala->text(), "100%");
  }
}

TEST_F(EscalaComboTest, TypedAnswersBecomeTheNextProposal) {
  frame.Set_Escala(0.5, 1.0, nullptr);
  ResponderEntrada("75");
  frame.SelectEscalaPorcClick();
  EXPECT_STREQ(frame.TextoPorcentaje().c_str(), "75");
  ResponderEntrada(nullptr);
  frame.SelectEscalaMxPClick();
  EXPECT_STREQ(frame.TextoEscala().c_str(), "2.00");
}

TEST_F(EscalaComboTest, WithoutOwnerTheBoxShowsTheChoice) {
  frame.onEscala = nullptr;
  frame.Set_Escala(2.0, 2.0, nullptr);
  frame.MenuClick(5);  // 200% of base 2
  EXPECT_EQ(frame.LabelComboEscala->text(), "400%");
  EXPECT_DOUBLE_EQ(frame.EscalaBase(), 1.0);
  frame.LabelComboEscalaDblClick();
  EXPECT_EQ(frame.LabelComboEscala->text(), "100%");
}

TEST_F(EscalaComboTest, MenuTextsAndHover) {
  EXPECT_EQ(frame.Items[0]->text(), "10%");
  EXPECT_EQ(frame.Items[7]->text(), "1000%");
  EXPECT_EQ(frame.SelectEscalaMxP->text(), "VeduzIZU 111");
  frame.show();
  frame.resize(140, 25);
  EXPECT_EQ(frame.PanelBordes->width(), 131);
  frame.colorSel = TColorIG(0x0000FF);
  frame.Activa_Sel();
  EXPECT_EQ(frame.PanelEscala->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(frame.PanelEscala->frameShadow(), QFrame::Raised);
  frame.Desactiva_Sel();
  EXPECT_EQ(frame.PanelEscala->frameShape(), QFrame::NoFrame);
}
