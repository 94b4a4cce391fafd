// The video options page through the controller's services: the preview
// window and the page's recorder, made on the first list and freed when the
// options window closes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "controller/core/visor_opciones.h"
#include "model/config/config.h"
#include "model/config/opciones/opciones_video.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"
#include "tests/qt_app.h"
#include "ui/mediadialogs/opciones_video_preview.h"

namespace {

class VisorVideo : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    std::filesystem::create_directories(platform::DataFolder());
    std::filesystem::remove(platform::DataFolder() + "/gps.ini");
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Init();
    Reinicia_Pagina_Video();
    Instala_Servicios_Opciones_Visor();
  }
  void TearDown() override {
    Tanca_Video();
    Quita_Servicios_Opciones_Visor();
    Config = nullptr;
    config_.reset();
  }
  std::unique_ptr<TConfig> config_;
};

TEST_F(VisorVideo, PreviewWindowFollowsThePageAndClosingEndsTheRecorder) {
  VectorP<TValCampo> list(4, 4, true);
  ASSERT_TRUE(Get_Lista_Campo_Raro_Video(60, list));
  ASSERT_GE(list.Numero(), 1);
  EXPECT_EQ(list[0].number, 0);
  ASSERT_NE(Form_Opciones_Video_Preview, nullptr);
  EXPECT_FALSE(Form_Opciones_Video_Preview->isVisible());
  EXPECT_TRUE(Servicios_Opciones_Raro().Video_Existe());
  // The recorder lists compressors the AVI files can hold.
  VectorP<TValCampo> codecs(4, 4, true);
  ASSERT_TRUE(Get_Lista_Campo_Raro_Video(63, codecs));
  EXPECT_GE(codecs.Numero(), 1);

  TValCampo v;
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Video(68, v));
  TValCampo on(1, "", nullptr);
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Video(67, on));
  EXPECT_TRUE(Form_Opciones_Video_Preview->isVisible());

  // The user closes the window: the option goes off, the window stays hidden
  // when the options window opens again.
  Form_Opciones_Video_Preview->close();
  EXPECT_FALSE(Get_PreviewVideoActiva());
  Form_Opciones_Video_Preview->Msg_WM_OPCIONES_VIDEO_PREVIEW_HIDE_FORM(1, 1);
  EXPECT_FALSE(Form_Opciones_Video_Preview->isVisible());

  // The options window closes: the recorder goes; the next list makes one.
  Form_Opciones_Video_Preview->Msg_WM_OPCIONES_VIDEO_PREVIEW_HIDE_FORM(0, 0);
  EXPECT_FALSE(Servicios_Opciones_Raro().Video_Existe());
  VectorP<TValCampo> again(4, 4, true);
  Get_Lista_Campo_Raro_Video(65, again);
  EXPECT_TRUE(Servicios_Opciones_Raro().Video_Existe());
}

}  // namespace
