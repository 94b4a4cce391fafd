#include "foundation/runtime/stylesettings/fontpenconfig.h"

#include "foundation/runtime/settings/configuracion.h"
#include "tests/foundation/runtime/settings/settings_test_env.h"

using namespace settings_test;

namespace {

class FontPenTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    WriteFile(Path("s.ini"),
              "[S]\r\n"
              "tahoma=\"Tahoma\" -13 700 1 0 0 34 0\r\n"
              "open=\"Unclosed face 20 400\r\n"
              "short=\"Short\" 12 400\r\n"
              "pen3=0x0000FF,3,0\r\n"
              "pen4=0x0000FF,3,0,x\r\n"
              "pen5=\"0xFF00FF\",2,5,doble,0x000080\r\n");
    store_.reset(new TConfiguracion(Path("s.ini").c_str(), 0));
    store_->Init();
  }
  std::string Stored(const char* key) {
    DString out;
    return store_->GetPrivateProfileString2(out, "S", key) ? std::string(out.c_str()) : "<none>";
  }
  static std::u16string Face(const LOGFONTW& lf) { return std::u16string(lf.lfFaceName); }
  std::unique_ptr<TConfiguracion> store_;
};

TEST_F(FontPenTest, FontTexts) {
  TFontConfig builtIn(true, "S", "missing", *store_);
  EXPECT_EQ(Face(builtIn.f()), u"Arial");
  EXPECT_EQ(builtIn.GetFontSize(), 20);
  builtIn.SetFontSize(12);
  EXPECT_EQ(Stored("missing"), "\"Arial\" 12 0 0 0 0 0 0");

  TFontConfig t(true, "S", "tahoma", *store_);
  LOGFONTW lf = t.f();
  EXPECT_EQ(Face(lf), u"Tahoma");
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfPitchAndFamily, 34);

  TFontConfig open(true, "S", "open", *store_);
  EXPECT_EQ(Face(open.f()), u"Unclosed face 20 400");
  EXPECT_EQ(open.f().lfHeight, 0);
  TFontConfig shortText(true, "S", "short", *store_);
  EXPECT_EQ(shortText.f().lfHeight, 12);
  EXPECT_EQ(shortText.f().lfWeight, 400);
  EXPECT_EQ(shortText.f().lfItalic, 0);

  // A long face name is cut to 31 characters; assignment writes at once.
  LOGFONTW big{};
  for (int k = 0; k < 31; ++k) big.lfFaceName[k] = u'x';
  big.lfHeight = 9;
  t = big;
  EXPECT_EQ(Stored("tahoma"), "\"" + std::string(31, 'x') + "\" 9 0 0 0 0 0 0");
  store_->Flush();
  WriteFile(Path("s.ini"), "[S]\r\ntahoma=\"" + std::string(40, 'y') + "\" 1\r\n");
  store_->Init();
  EXPECT_EQ(Face(t.f()), std::u16string(31, u'y'));
  // Reset stores the default text, parsed at the next read.
  t.ResetValor();
  EXPECT_EQ(Stored("tahoma"), "@");
  t.AsVar()->ReInit();
  EXPECT_EQ(Face(t.f()), u"Arial");
}

TEST_F(FontPenTest, PenTexts) {
  TPenConfig p3(true, "S", "pen3", *store_, "@");
  EXPECT_EQ(p3.get()->color.valor, 0u);
  EXPECT_EQ(p3.get()->width, 1);
  EXPECT_EQ(p3.get()->style, 1);
  EXPECT_EQ(p3.get()->extStyle, 0);

  TPenConfig p4(true, "S", "pen4", *store_, "@");
  EXPECT_EQ(p4.get()->color.valor, 0x0000FFu);
  EXPECT_EQ(p4.get()->width, 3);
  EXPECT_EQ(p4.get()->style, 0);
  EXPECT_EQ(p4.get()->extStyle, 1);
  EXPECT_TRUE(p4.get()->colorBrush.EsNull());

  TPenConfig p5(true, "S", "pen5", *store_, "@");
  EXPECT_EQ(p5.get()->width, 2);
  EXPECT_EQ(p5.get()->style, 5);
  EXPECT_EQ(p5.get()->colorBrush.valor, 0x80u);

  TPenConfig def(true, "S", "missing", *store_, "0x00FFFF,7,6,doble,0x000000");
  EXPECT_EQ(def.get()->color.valor, 0x00FFFFu);
  EXPECT_EQ(def.get()->width, 7);
  EXPECT_EQ(def.get()->colorBrush.valor, 0u);
  // A text set by name reaches the held pen at the next read only.
  ASSERT_TRUE(store_->SetValorStr("S", "missing", "0x000001,2,2,x", true));
  EXPECT_EQ(def.get()->width, 7);
  def.AsVar()->ReInit();
  EXPECT_EQ(def.get()->width, 2);
}

}  // namespace
