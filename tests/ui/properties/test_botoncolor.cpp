// The colour button frame: menu choices and the dialog reach the owner
// through the change event, the check box never does, and the swatch shows
// the colour with an outline that stays visible.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <vector>

#include "foundation/bitmaps/colourtext.h"
#include "tests/qt_app.h"
#include "ui/properties/botoncolor.h"

namespace {

class BotonColor : public testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }
  void SetUp() override {
    guardados_ = num_colores_predeterminados;
    for (int i = 0; i < kMaxColoresPredeterminadosUsados; ++i) copia_[i] = predeterminados[i];
    ASSERT_TRUE(Lee_Predeterminados("0000FF,00FF00,123456"));
    frame.OnChange = [this](TFrame_Boton_Color* f) {
      cambios.push_back(f->GetColor());
      transparenteEnCambio.push_back(f->GetTransparente() || f->CheckBoxTranspa->isChecked());
    };
  }
  void TearDown() override {
    TFrame_Boton_Color::SetDialogoColor(nullptr);
    num_colores_predeterminados = guardados_;
    for (int i = 0; i < kMaxColoresPredeterminadosUsados; ++i) predeterminados[i] = copia_[i];
  }
  QList<QAction*> Menu() {
    frame.ConstruyeMenu();
    return frame.PopupMenuColores->actions();
  }

  TFrame_Boton_Color frame;
  std::vector<TColorIG> cambios;
  std::vector<bool> transparenteEnCambio;

 private:
  int guardados_ = 0;
  TColorIG copia_[kMaxColoresPredeterminadosUsados];
};

TEST_F(BotonColor, ActivaShowsCaptionOrMovesTheButtonLeft) {
  frame.Activa(TColorIG(10, 20, 30), false, "Line", true);
  EXPECT_FALSE(frame.LabelColor->isHidden());
  EXPECT_EQ(frame.LabelColor->text(), "Line");
  EXPECT_EQ(frame.BotColor->x(), 120);
  EXPECT_FALSE(frame.CheckBoxTranspa->isHidden());

  frame.Activa(TColorIG(10, 20, 30), false, nullptr, false);
  EXPECT_TRUE(frame.LabelColor->isHidden());
  EXPECT_EQ(frame.BotColor->x(), 3);
  EXPECT_TRUE(frame.CheckBoxTranspa->isHidden());
  EXPECT_TRUE(cambios.empty());
}

// The swatch is the button's height less 6, outlined in black, or in white
// for black itself; transparent shows no swatch but keeps the colour.
TEST_F(BotonColor, SwatchOutlineAndTransparency) {
  struct Caso {
    TColorIG color;
    QColor borde;
  } casos[] = {{TColorIG(200, 10, 10), Qt::black}, {TColorIG(0), Qt::white}};
  for (const Caso& c : casos) {
    frame.Activa(c.color, false, "x", false);
    ASSERT_NE(frame.Swatch(), nullptr);
    const QImage img = frame.Swatch()->toImage();
    EXPECT_EQ(img.width(), 19);
    EXPECT_EQ(img.height(), 19);
    EXPECT_EQ(img.pixelColor(0, 0), c.borde);
    EXPECT_EQ(img.pixelColor(18, 18), c.borde);
    EXPECT_EQ(img.pixelColor(9, 9), QColor(c.color.Red(), c.color.Green(), c.color.Blue()));
  }
  frame.Activa(TColorIG(1, 2, 3), true, "x", true);
  EXPECT_EQ(frame.Swatch(), nullptr);
  EXPECT_TRUE(frame.BotColor->icon().isNull());
  EXPECT_EQ(frame.GetColor(), TColorIG(1, 2, 3));
  EXPECT_TRUE(frame.CheckBoxTranspa->isChecked());
}

TEST_F(BotonColor, MenuHoldsThePredefinedColoursThenTheDialog) {
  QList<QAction*> a = Menu();
  ASSERT_EQ(a.size(), 4);
  EXPECT_EQ(a[0]->data().toString(), QString("^%1").arg(TColorIG(0x0000FFu).valor));

  num_colores_predeterminados = 0;
  EXPECT_EQ(Menu().size(), 1);
}

// A menu colour clears transparency before the owner hears of it.
TEST_F(BotonColor, ChoosingAMenuColourFiresTheChangeWithIt) {
  frame.Activa(TColorIG(1, 2, 3), true, "x", true);
  Menu()[1]->trigger();
  ASSERT_EQ(cambios.size(), 1u);
  EXPECT_EQ(cambios[0], predeterminados[1]);
  EXPECT_FALSE(transparenteEnCambio[0]);
  EXPECT_EQ(frame.GetColor(), predeterminados[1]);
  ASSERT_NE(frame.Swatch(), nullptr);
}

TEST_F(BotonColor, TheDialogsColourFiresTheChangeAndKeepsItsCustomColours) {
  TColorIG inicial;
  TFrame_Boton_Color::SetDialogoColor([&](QWidget*, TColorIG& c, VectorS<DString>& custom) {
    inicial = c;
    custom.Vacia();
    custom.Anyade(DString("ColorA=ABCDEF"), -1);
    c = TColorIG(9, 8, 7);
    return true;
  });
  frame.Activa(TColorIG(1, 2, 3), false, "x", true);
  Menu().back()->trigger();
  EXPECT_EQ(inicial, TColorIG(1, 2, 3));
  ASSERT_EQ(cambios.size(), 1u);
  EXPECT_EQ(cambios[0], TColorIG(9, 8, 7));
  EXPECT_EQ(predeterminados[0], TColorIG(0xABCDEFu));
}

// Cancelling keeps the colour and tells nobody; the frame is opaque after.
TEST_F(BotonColor, CancellingTheDialogChangesNoColourAndFiresNothing) {
  TFrame_Boton_Color::SetDialogoColor([](QWidget*, TColorIG& c, VectorS<DString>&) {
    c = TColorIG(9, 8, 7);
    return false;
  });
  frame.Activa(TColorIG(1, 2, 3), true, "x", true);
  frame.Ejec_Dlg_Colores();
  EXPECT_TRUE(cambios.empty());
  EXPECT_EQ(frame.GetColor(), TColorIG(1, 2, 3));
  EXPECT_EQ(predeterminados[0], TColorIG(0x0000FFu));
  EXPECT_FALSE(frame.GetTransparente());
  EXPECT_FALSE(frame.CheckBoxTranspa->isChecked());
}

TEST_F(BotonColor, TheCheckBoxChangesTheSwatchButFiresNothing) {
  frame.Activa(TColorIG(1, 2, 3), false, "x", true);
  frame.CheckBoxTranspa->click();
  EXPECT_TRUE(frame.GetTransparente());
  EXPECT_EQ(frame.Swatch(), nullptr);
  frame.CheckBoxTranspa->click();
  EXPECT_NE(frame.Swatch(), nullptr);
  EXPECT_TRUE(cambios.empty());
}

}  // namespace
