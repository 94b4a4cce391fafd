#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/monitor.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/splash/splash.h"

namespace {

TEST(SplashSize, FollowsPictureOnlyWhenBothSidesExceed200) {
  const QSize design(563, 294);
  struct Case {
    int w, h;
    float s;
    QSize want;
  } const cases[] = {
      {400, 300, 1.0f, {400, 299}}, {400, 300, 1.5f, {600, 447}}, {200, 600, 1.0f, design}, {600, 200, 2.0f, design},
  };
  for (const Case& c : cases) EXPECT_EQ(TForm_Splash::SizeForPicture(c.w, c.h, c.s, design), c.want) << c.w << "x" << c.h;
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TForm_Splash::NewRun();
    TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    hooks.ActivateSplash = [this] { ++activated; };
    hooks.DeleteSplash = [this] { ++deleted; };
    hooks.AskLanguage = [this] {
      ++asked;
      timerRanWhileAsking = splash->TimerSplash->isActive();
      return false;
    };
    hooks.ShowTerms = [this](const char* file) {
      terms = file;
      return termsAccepted;
    };
    hooks.CloseMainForm = [this] { ++closed; };
  }
  void TearDown() override {
    splash.reset();
    Config = nullptr;
    IDC::SetDefaultScreenScale(scale_);
  }

  void Make() {
    splash = std::make_unique<TForm_Splash>(nullptr, hooks);
    splash->FormActivate();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) splash->TimerSplashTimer();
  }
  std::string Setting(const char* section, const char* key) {
    DString v;
    return Config->GetPrivateProfileString2(v, section, key) ? v.c_str() : "";
  }

  bool app_ = (vornalis_test::WidgetApp(), true);
  float scale_ = IDC::GetDefaultScreenScale();
  TempFolder dir;
  std::unique_ptr<TConfig> config_;
  TSplashHooks hooks;
  std::unique_ptr<TForm_Splash> splash;
  int activated = 0, deleted = 0, asked = 0;
  bool timerRanWhileAsking = true;
  std::string terms;
  bool termsAccepted = true;
  int closed = 0;
};

TEST_F(SplashTest, WindowTakesThePictureSizeAtTheScreenScale) {
  ASSERT_TRUE(QImage(400, 300, QImage::Format_RGB32).save(QString::fromStdString(dir / "splash.png")));
  IDC::SetDefaultScreenScale(1.5f);
  Make();
  EXPECT_EQ(splash->size(), QSize(600, 447));
  EXPECT_TRUE(splash->TimerSplash->isActive());
}

TEST_F(SplashTest, MissingPictureKeepsDesignHeight) {
  Make();
  EXPECT_TRUE(splash->Fondo().isNull());
  EXPECT_EQ(splash->height(), TForm_Splash::kDesignHeight);
}

TEST_F(SplashTest, AsksLanguageOnceThenActivatesMainFormAndEnds) {
  Make();
  Ticks(3);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(activated, 0);
  Ticks(1);  // 2000 ms
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(timerRanWhileAsking);
  EXPECT_EQ(activated, 1);
  Ticks(5);
  EXPECT_FALSE(splash->Ended());
  Ticks(1);  // 5000 ms
  EXPECT_TRUE(splash->Ended());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_TRUE(terms.empty());
  EXPECT_EQ(Setting("Registro", "Show_Disclaimer"), "0");
  splash->Fin();
  EXPECT_EQ(deleted, 1);
}

TEST_F(SplashTest, ChosenLanguageSkipsQuestionAndTermsFileIsOffered) {
  Config->WritePrivateProfileString2("General", "num_idioma", "3");
  std::ofstream(dir / "Vornalis-demo.rtf") << "{\\rtf1 terms}";
  Make();
  Ticks(10);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(terms, dir / "Vornalis-demo.rtf");
  EXPECT_EQ(Setting("Registro", "Show_Disclaimer"), "1");
  EXPECT_EQ(closed, 0);
}

// Refusing the terms ends the program: the splash does not just go away.
TEST_F(SplashTest, RefusedTermsCloseTheProgram) {
  Config->WritePrivateProfileString2("General", "num_idioma", "3");
  std::ofstream(dir / "Vornalis-demo.rtf") << "{\\rtf1 terms}";
  termsAccepted = false;
  Make();
  Ticks(10);
  EXPECT_EQ(terms, dir / "Vornalis-demo.rtf");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(splash->Ended());
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(deleted, 1);
}

TEST_F(SplashTest, WaitsForAttachedTaskAndShowsItsProgressLate) {
  Config->WritePrivateProfileString2("Windows", "Preguntar_Idiomas_Inicio", "0");
  TMonitorProc task;
  task.Start(10);
  Make();
  splash->show();
  splash->AttachTask(&task);
  Ticks(4);
  EXPECT_FALSE(splash->ProgressBarMapas->isVisible());
  Ticks(1);
  EXPECT_TRUE(splash->ProgressBarMapas->isVisible());
  Ticks(10);
  EXPECT_EQ(splash->Estado(), 1);
  EXPECT_EQ(activated, 0);
  EXPECT_FALSE(splash->Ended());
  task.finished = true;
  Ticks(1);
  EXPECT_EQ(splash->Estado(), 2);
  EXPECT_FALSE(splash->ProgressBarMapas->isVisible());
  EXPECT_EQ(activated, 1);
  EXPECT_TRUE(splash->Ended());
}

TEST_F(SplashTest, DestroyingAnUnfinishedSplashAsksNothingOfTheMainForm) {
  Make();
  Ticks(2);
  splash.reset();
  EXPECT_EQ(activated, 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(Form_Splash, nullptr);
}

TEST_F(SplashTest, ClosingTheWindowIsRefused) {
  Make();
  splash->show();
  EXPECT_FALSE(splash->close());
  EXPECT_TRUE(splash->isVisible());
}

}  // namespace
