// The video page: options 60 to 68 over the "Video" settings, its recorder
// and preview window reached through the services.
#include <string>
#include <vector>

#include "model/config/opciones/opciones_video.h"
#include "tests/model/config/opciones/pages_fixture.h"

namespace opciones_test {

// The page's recorder and window as the services would hold them.
class ServiciosVideo : public ServiciosFalsos {
 public:
  std::string nombres[5];
  bool hayGrabadora = false;
  bool ventana = false;
  bool preview = false;
  bool seleccionando = false;
  int creadas = 0;
  std::vector<std::string> llamadas;

  bool Video_Crea() override {
    if (!hayGrabadora) creadas++;
    hayGrabadora = true;
    return true;
  }
  bool Video_Existe() override { return hayGrabadora; }
  void Video_Destruye() override { hayGrabadora = false; }
  DString Video_Nombres(int lista) override { return DString(nombres[lista].c_str()); }
  void Video_Selecciona_Dispositivo(int device, bool selectInput) override {
    seleccionando = true;
    llamadas.push_back("select " + std::to_string(device) + (selectInput ? " input" : ""));
  }
  bool Video_Seleccionando() override { return seleccionando; }
  void Video_Fin_Seleccion() override { seleccionando = false; }
  void Video_Preview(bool on) override {
    preview = on;
    llamadas.push_back(on ? "preview on" : "preview off");
  }
  void Video_Ventana(bool show) override { ventana = show; }
  void Video_Fuente_Captura() override { llamadas.push_back("source"); }
};

class VideoTest : public PaginasTest {
 protected:
  void SetUp() override {
    PaginasTest::SetUp();
    Reinicia_Pagina_Video();
    for (int i = 9; i <= 15; i++) Texto(IdiomaDefGPS.secVideo, i, ("text " + std::to_string(i)).c_str());
    video_.Instala();
  }
  // The first filling of the page ends with the frame rate.
  void Rellena() {
    VectorP<TValCampo> list(4, 4, true);
    Get_Lista_Campo_Raro_Video(60, list);
    TValCampo v;
    Retorna_Val_Campo_Global0_Raro_Video(68, v);
  }
  std::vector<std::pair<int, std::string>> Lista(int codigo, bool* result = nullptr) {
    VectorP<TValCampo> list(4, 4, true);
    const bool r = Get_Lista_Campo_Raro_Video(codigo, list);
    if (result) *result = r;
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < list.Numero(); i++) out.emplace_back(static_cast<int>(list[i].number), list[i].text.c_str());
    return out;
  }
  TValCampo Valor(int codigo, double number = -99) {
    TValCampo v;
    v.number = number;
    v.text = "stale";
    EXPECT_TRUE(Retorna_Val_Campo_Global0_Raro_Video(codigo, v)) << codigo;
    return v;
  }
  bool Cambia(int codigo, double number, const char* text = "") {
    TValCampo v(number, text, nullptr);
    return Modifica_Campo_Global_Raro_Video(codigo, v);
  }
  ServiciosVideo video_;
};

using Entradas = std::vector<std::pair<int, std::string>>;

TEST_F(VideoTest, WithoutCaptureHardwareTheListsShowPlaceholders) {
  bool r = false;
  EXPECT_EQ(Lista(60, &r), (Entradas{{0, "text 14"}}));
  EXPECT_TRUE(r);
  EXPECT_TRUE(video_.llamadas.empty()) << "no device may be selected";
  EXPECT_EQ(Lista(61, &r), Entradas{});
  EXPECT_TRUE(r);
  EXPECT_FALSE(Campo_Global_Editable_Raro_Video(61));
  EXPECT_EQ(Lista(62), (Entradas{{0, "text 15"}}));
  EXPECT_EQ(Lista(63), (Entradas{{0, "text 12"}}));
  EXPECT_EQ(Lista(64), (Entradas{{0, "text 13"}}));
  EXPECT_EQ(Lista(65), (Entradas{{0, "text 9"}, {1, "text 10"}, {2, "text 11"}}));
  EXPECT_EQ(video_.creadas, 1);
  // The value of a device shows the placeholder's text, selecting nothing.
  EXPECT_STREQ(Valor(60).text.c_str(), "text 14");
  EXPECT_TRUE(video_.llamadas.empty());
}

TEST_F(VideoTest, PreviewAndFrameRateHaveNoListButStillCreateTheRecorder) {
  for (int codigo : {67, 68, 59, 69}) {
    video_.hayGrabadora = false;
    bool r = true;
    EXPECT_TRUE(Lista(codigo, &r).empty());
    EXPECT_FALSE(r) << codigo;
    EXPECT_TRUE(video_.hayGrabadora) << codigo;
  }
  TValCampo v(0, "x", nullptr);
  EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Video(69, v));
  EXPECT_STREQ(v.text.c_str(), "");
}

TEST_F(VideoTest, NamesSplitAtLineEndsButNotInsideQuotes) {
  video_.nombres[0] = "Cam A\r\n\r\n\"Cam\nB\"\nCam C\n";
  EXPECT_EQ(Lista(60), (Entradas{{0, "Cam A"}, {1, "\"Cam\nB\""}, {2, "Cam C"}}));
  // Listing the devices selects the stored one without its input.
  EXPECT_EQ(video_.llamadas, std::vector<std::string>{"select 0"});
  EXPECT_FALSE(video_.seleccionando);
}

TEST_F(VideoTest, ChoosingTheThirdInputStoresItAndShowsItsName) {
  video_.nombres[0] = "Cam";
  video_.nombres[1] = "Composite\nS-Video\nTuner";
  Rellena();
  EXPECT_EQ(Lista(61), (Entradas{{0, "Composite"}, {1, "S-Video"}, {2, "Tuner"}}));
  EXPECT_TRUE(Campo_Global_Editable_Raro_Video(61));
  EXPECT_TRUE(Cambia(61, 2.7));
  EXPECT_EQ(static_cast<int>(Config->Canal_capturadora_Audio), 2);
  TValCampo v = Valor(61);
  EXPECT_EQ(v.number, 2);
  EXPECT_STREQ(v.text.c_str(), "Tuner");
  EXPECT_TRUE(Cambia(61, -3));
  EXPECT_EQ(static_cast<int>(Config->Canal_capturadora_Audio), 0);
  // A stored device that is gone shows its number with no text.
  Config->Capturadora_Video = 4;
  v = Valor(60);
  EXPECT_EQ(v.number, 4);
  EXPECT_STREQ(v.text.c_str(), "");
  EXPECT_EQ(video_.llamadas.back(), "select 4");
}

TEST_F(VideoTest, CompressionModeGreysTheCompressionOptions) {
  Rellena();
  struct Caso {
    int number;
    const char* stored;
    bool editable;
  };
  for (const Caso& c : {Caso{2, "nocompress", false}, Caso{0, "onthefly", true}, Caso{2, "nocompress", false},
                        Caso{1, "aftercapture", true}}) {
    EXPECT_TRUE(Cambia(65, c.number));
    EXPECT_STREQ(Config->Modo_compresion.c_str(), c.stored);
    TValCampo v = Valor(65);
    EXPECT_EQ(v.number, c.number);
    EXPECT_STREQ(v.text.c_str(), ("text " + std::to_string(9 + c.number)).c_str());
    for (int codigo : {63, 64, 66}) EXPECT_EQ(Campo_Global_Editable_Raro_Video(codigo), c.editable) << c.stored;
    EXPECT_TRUE(Campo_Global_Editable_Raro_Video(62));
  }
  // An unknown number stores nothing; an unknown word keeps number and flag.
  EXPECT_TRUE(Cambia(65, 7));
  EXPECT_STREQ(Config->Modo_compresion.c_str(), "aftercapture");
  Config->Modo_compresion = "zip";
  TValCampo v = Valor(65, 5);
  EXPECT_EQ(v.number, 5);
  EXPECT_STREQ(v.text.c_str(), "");
}

TEST_F(VideoTest, QualityListAndValues) {
  std::vector<std::string> texts;
  for (auto& e : Lista(66)) texts.push_back(e.second);
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9",
                                             "1.0"}));
  struct Caso {
    float stored;
    const char* text;
    int number;
  };
  for (const Caso& c : {Caso{1.0f, "1.0", 10}, Caso{0.25f, "0.3", 3}, Caso{0.0f, "0", 0}, Caso{1.5f, "1.5", -99}}) {
    Config->Calidad_video = c.stored;
    TValCampo v = Valor(66);
    EXPECT_STREQ(v.text.c_str(), c.text) << c.stored;
    EXPECT_EQ(v.number, c.number) << c.stored;
  }
  Rellena();
  EXPECT_TRUE(Cambia(66, 7, "0.7"));
  EXPECT_FLOAT_EQ(static_cast<float>(Config->Calidad_video), 0.7f);
}

TEST_F(VideoTest, FrameRateBelowOneStoresFifteen) {
  Rellena();
  for (auto [typed, stored] : {std::pair{0.0, 15}, {-4.0, 15}, {25.0, 25}, {30.9, 30}}) {
    EXPECT_TRUE(Cambia(68, typed));
    EXPECT_EQ(static_cast<int>(Config->Frame_rate), stored) << typed;
  }
  Config->Frame_rate = 25;
  TValCampo v = Valor(68);
  EXPECT_EQ(v.number, 25);
  EXPECT_STREQ(v.text.c_str(), "25");
  EXPECT_EQ(video_.llamadas.back(), "source");
}

TEST_F(VideoTest, ChangesBeforeTheFrameRateIsReadAreIgnored) {
  EXPECT_TRUE(Cambia(68, 25));
  EXPECT_TRUE(Cambia(60, 3));
  EXPECT_TRUE(Cambia(200, 3));
  EXPECT_EQ(static_cast<int>(Config->Frame_rate), 15);
  EXPECT_EQ(static_cast<int>(Config->Capturadora_Video), 0);
  Rellena();
  EXPECT_FALSE(Cambia(200, 3));
  EXPECT_TRUE(Cambia(60, 3));
  EXPECT_EQ(static_cast<int>(Config->Capturadora_Video), 3);
}

TEST_F(VideoTest, PreviewFollowsTheOptionAndClosingFreesTheRecorder) {
  Rellena();
  EXPECT_EQ(Valor(67).number, 0);
  video_.llamadas.clear();
  EXPECT_TRUE(Cambia(67, 1));
  EXPECT_TRUE(video_.ventana);
  EXPECT_TRUE(video_.preview);
  EXPECT_EQ(Valor(67).number, 1);
  // Any later change restarts the preview.
  video_.llamadas.clear();
  EXPECT_TRUE(Cambia(62, 1));
  EXPECT_EQ(video_.llamadas, (std::vector<std::string>{"preview off", "preview on"}));
  Tanca_Video();
  EXPECT_FALSE(video_.ventana);
  EXPECT_FALSE(video_.preview);
  EXPECT_FALSE(video_.hayGrabadora);
  EXPECT_EQ(Valor(67).number, 0);
  Lista(63);
  EXPECT_EQ(video_.creadas, 2);
}

TEST_F(VideoTest, WithoutServicesThePageStillAnswers) {
  ServiciosFalsos::Desinstala();
  EXPECT_EQ(Lista(60), (Entradas{{0, "text 14"}}));
  Rellena();
  EXPECT_TRUE(Cambia(67, 1));
  Tanca_Video();
  EXPECT_EQ(Valor(67).number, 0);
}

}  // namespace opciones_test
