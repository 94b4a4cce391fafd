#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/splash/disclaimer.h"
#include "ui/mainwindow/splash/seleccionidioma.h"

namespace {

class TermsTest : public ::testing::Test {
 protected:
  bool app_ = (vornalis_test::WidgetApp(), true);
  TempFolder dir;
  TForm_Disclaimer form;
};

TEST_F(TermsTest, ShowsTheRtfTextInATextBrowserWithOneAcceptButton) {
  const auto file = dir / "terms.rtf";
  std::ofstream(file) << "{\\rtf1\\ansi \\b Use at your own risk\\b0\\par second line}";
  form.fichero = file.c_str();
  form.FormActivate();
  QTextBrowser* browser = form.RichEditInfo;
  EXPECT_TRUE(browser->isReadOnly());
  EXPECT_TRUE(browser->toPlainText().contains("Use at your own risk"));
  EXPECT_TRUE(browser->toPlainText().contains("second line"));
  EXPECT_TRUE(form.ButtonNoAcepto->isHidden());
  EXPECT_FALSE(form.ButtonAcepto->isHidden());
  EXPECT_EQ(form.width(), 640);
}

TEST_F(TermsTest, AnUnreadableFileLeavesTheTextAndCanStillBeAccepted) {
  form.RichEditInfo->setPlainText("design text");
  form.fichero = (dir / "missing.rtf").c_str();
  QTimer::singleShot(0, &form, [this] { form.ButtonAcepto->click(); });
  EXPECT_TRUE(form.Ejecuta());
  EXPECT_EQ(form.RichEditInfo->toPlainText(), "design text");
}

// Escape is swallowed; closing the window another way is a refusal.
TEST_F(TermsTest, EscapeDoesNothingAndClosingIsNoAcceptance) {
  bool openAfterEscape = false;
  QTimer::singleShot(0, &form, [&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &esc);
    openAfterEscape = form.isVisible();
    form.close();
  });
  EXPECT_FALSE(form.Ejecuta());
  EXPECT_TRUE(openAfterEscape);
}

TEST_F(TermsTest, TheProgramWideWindowIsMadeOnceAndReused) {
  const auto file = dir / "t.rtf";
  std::ofstream(file) << "{\\rtf1 terms}";
  ASSERT_EQ(Form_Disclaimer, nullptr);
  QTimer::singleShot(0, [] { Form_Disclaimer->ButtonAcepto->click(); });
  EXPECT_TRUE(Muestra_Terminos(file.c_str()));
  TForm_Disclaimer* first = Form_Disclaimer;
  QTimer::singleShot(0, [] { Form_Disclaimer->close(); });
  EXPECT_FALSE(Muestra_Terminos(file.c_str()));
  EXPECT_EQ(Form_Disclaimer, first);
  delete Form_Disclaimer;
  EXPECT_EQ(Form_Disclaimer, nullptr);
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->num_idioma = 0;
    Config->Preguntar_Idiomas_Inicio = 1;
    IdiomaDefGPS.languages.lines.Vacia();
    for (const char* n : {"English", "Espa&nol|Spanish", "|hidden", "Deutsch"})
      IdiomaDefGPS.languages.Anyade_Linea("", n);
    form = std::make_unique<TForm_Seleccion_Idioma>();
    form->cambiaIdioma = [this](int n) {
      loaded.push_back(n);
      return true;
    };
  }
  void TearDown() override {
    form.reset();
    IdiomaDefGPS.languages.lines.Vacia();
    // The settings outlive the object: later tests start from the defaults.
    Config->num_idioma = 0;
    Config->Preguntar_Idiomas_Inicio = 1;
    Config = nullptr;
  }
  // Runs the window choosing the row; -1 closes it without OK.
  bool Choose(int row) {
    QTimer::singleShot(0, form.get(), [this, row] {
      if (row < 0) {
        form->close();
        return;
      }
      form->ListBoxIdiomas->setCurrentRow(row);
      form->ButtonOk->click();
    });
    return form->Ejecuta();
  }

  bool app_ = (vornalis_test::WidgetApp(), true);
  std::unique_ptr<TConfig> config_;
  std::unique_ptr<TForm_Seleccion_Idioma> form;
  std::vector<int> loaded;
};

TEST(LanguageName, CutAtTheBarWithoutAmpersands) {
  struct Case {
    const char* in;
    const char* want;
  } const cases[] = {{"English", "English"}, {"Espa&nol|Spanish", "Espanol"}, {"|x", ""}, {"A&&B", "A&B"}, {"", ""}};
  for (const Case& c : cases) EXPECT_STREQ(TForm_Seleccion_Idioma::NombreListado(c.in).c_str(), c.want) << c.in;
}

TEST_F(LanguageTest, ListsNamedLanguagesKeepingTheirNumbersAndSelectsTheCurrentOne) {
  Config->num_idioma = 3;
  form->FormActivate();
  QListWidget* list = form->ListBoxIdiomas;
  ASSERT_EQ(list->count(), 3);
  const int numbers[] = {0, 1, 3};
  for (int r = 0; r < 3; ++r) EXPECT_EQ(list->item(r)->data(Qt::UserRole).toInt(), numbers[r]);
  EXPECT_EQ(list->item(1)->text(), "Espanol");
  EXPECT_EQ(list->currentRow(), 2);
  // A later activation leaves the list as it is.
  list->clear();
  form->FormActivate();
  EXPECT_EQ(list->count(), 0);
}

TEST_F(LanguageTest, ChoosingAnotherLanguageSwitchesItAndStopsTheQuestion) {
  EXPECT_TRUE(Choose(2));  // "Deutsch", number 3
  EXPECT_EQ(int(Config->num_idioma), 3);
  EXPECT_EQ(loaded, std::vector<int>{3});
  EXPECT_EQ(int(Config->Preguntar_Idiomas_Inicio), 0);
}

TEST_F(LanguageTest, ChoosingTheLanguageInUseAnswersFalseButStopsTheQuestion) {
  Config->num_idioma = 1;
  EXPECT_FALSE(Choose(1));
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(int(Config->num_idioma), 1);
  EXPECT_EQ(int(Config->Preguntar_Idiomas_Inicio), 0);
}

TEST_F(LanguageTest, ClosingWithoutOkChangesNothing) {
  EXPECT_FALSE(Choose(-1));
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(int(Config->Preguntar_Idiomas_Inicio), 1);
}

}  // namespace
