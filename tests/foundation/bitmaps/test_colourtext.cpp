#include "foundation/bitmaps/colourtext.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

namespace {

constexpr TColorIG kUntouched{0x12345678u};

// ---- Hexadecimal forms ----

struct DecodeCase {
  const char* text;
  bool ok;
  uint32_t colour;  // raw value; kUntouched when refused
  int alpha;        // -1: the alpha pointer is left alone
};

TEST(ColourText, DecodeFromStringTable) {
  const DecodeCase cases[] = {
      {"#FF8000", true, 0x000080FF, -1},
      {"FF8000", true, 0x000080FF, -1},
      {"#80FF8000", true, 0x000080FF, 0x80},  // alpha only handed back
      {"  #00ff80  ", true, 0x0080FF00, -1},
      {"12", true, 0x00000012, -1},  // missing groups read 0
      {"123", true, 0x00000312, -1},
      {"", true, 0x00000000, -1},
      {"FF0000trailing", true, 0x000000FF, -1},  // only six characters read
      // Refused: the lenient digit rule would let these carry into the next
      // channel or the alpha byte.
      {"#GG0000", false, kUntouched, -1},
      {"#zz", false, kUntouched, -1},
      {"FF 00 00", false, kUntouched, -1},  // 8 characters: " 0" as red
      {"FF00-1", false, kUntouched, -1},
  };
  for (const DecodeCase& k : cases) {
    TColorIG c = kUntouched;
    int alpha = -1;
    EXPECT_EQ(DecodeFromString(c, k.text, &alpha), k.ok) << k.text;
    EXPECT_EQ(c.valor, k.colour) << k.text;
    EXPECT_EQ(alpha, k.alpha) << k.text;
  }
}

TEST(ColourText, DecodeFromStringNullArguments) {
  TColorIG c = kUntouched;
  EXPECT_TRUE(DecodeFromString(c, "#80FF8000", nullptr));  // alpha group skipped
  EXPECT_EQ(c, TColorIG(255, 128, 0));
  EXPECT_TRUE(DecodeFromString(c, nullptr));
  EXPECT_EQ(c, TColoresIG::F_clBtnFace());
}

TEST(ColourText, EncodeToStringAndBack) {
  DString s;
  EncodeToString(TColoresIG::LtRed, s);
  EXPECT_STREQ(s.c_str(), "#ff0000");
  TColorIG c(0xFF, 0, 0, 0x80);
  EncodeToString(c, s, true);
  EXPECT_STREQ(s.c_str(), "#80ff0000");
  EncodeToString(TColorIG(1, 0xAB, 0xCD), s);
  EXPECT_STREQ(s.c_str(), "#01abcd");
  TColorIG back;
  int alpha = 0;
  EncodeToString(TColorIG(9, 8, 7, 6), s, true);
  ASSERT_TRUE(DecodeFromString(back, s.c_str(), &alpha));
  EXPECT_EQ(back, TColorIG(9, 8, 7));
  EXPECT_EQ(alpha, 6);
}

TEST(ColourText, As0xStr) {
  EXPECT_STREQ(As0xStr(TColoresIG::LtRed, "0x", true).c_str(), "0x000000FF");
  EXPECT_STREQ(As0xStr(TColoresIG::LtRed, "0x", false).c_str(), "0x0000FF");
  EXPECT_STREQ(As0xStr(TColorIG(1, 2, 3, 0x12), "0x", false).c_str(), "0x12030201");
  EXPECT_STREQ(As0xStr(TColoresIG::Transparent, nullptr, true).c_str(), "FFFFFFFF");
}

// ---- GPX display colour ----

TEST(ColourText, DecodeFromStringAdvNames) {
  const struct {
    const char* text;
    TColorIG colour;
  } names[] = {
      {"black", TColoresIG::Black},       {"darkred", TColoresIG::DarkRed},
      {"darkgreen", TColoresIG::DarkGreen}, {"darkyellow", TColoresIG::DarkYellow},
      {"darkblue", TColoresIG::DarkBlue}, {"darkmagenta", TColorIG(119, 0, 119)},
      {"darkcyan", TColoresIG::DarkCyan}, {"lightgrey", TColorIG(211, 211, 211)},
      {"lightgray", TColorIG(211, 211, 211)}, {"darkgray", TColorIG(128, 128, 128)},
      {"darkgrey", TColorIG(128, 128, 128)}, {"red", TColoresIG::LtRed},
      {"green", TColoresIG::LtGreen},     {"  Lime  ", TColoresIG::LtGreen},
      {"YELLOW", TColoresIG::Yellow},     {"blue", TColoresIG::LtBlue},
      {"magenta", TColoresIG::Magenta},   {"fuchsia", TColoresIG::Magenta},
      {"cyan", TColoresIG::LtCyan},       {"Aqua", TColoresIG::LtCyan},
      {"white", TColoresIG::White},       {"transparent", TColoresIG::Transparent},
  };
  for (const auto& k : names) {
    TColorIG c = kUntouched;
    EXPECT_TRUE(DecodeFromStringAdv(c, k.text)) << k.text;
    EXPECT_EQ(c, k.colour) << k.text;
  }
}

TEST(ColourText, DecodeFromStringAdvNumbers) {
  const struct {
    const char* text;
    bool ok;
    TColorIG colour;
  } cases[] = {
      {"rgb(10,20,30)", true, TColorIG(10, 20, 30)},
      {"RGB( 10 , 20 , 30 )", true, TColorIG(10, 20, 30)},
      {"rgb(0,0,255)tail", true, TColorIG(0, 0, 255)},  // cut at ")"
      {"#ff0000", true, TColoresIG::LtRed},             // red first in "#" forms
      {"00FF80", true, TColorIG(0, 255, 128)},
      {"rgb(10,20)", false, kUntouched},
      {"rgb(10,20,30,40)", false, kUntouched},
      {"rgb(10,,30)", false, kUntouched},
      {"rgb(300,0,0)", false, kUntouched},  // would wrap to red 44
      {"rgb(-1,0,0)", false, kUntouched},
      {"rgb(a,b,c)", false, kUntouched},
      {"#12345", false, kUntouched},
      {"#1234567", false, kUntouched},
      // Six-letter names of other colour sets are not numbers.
      {"orange", false, kUntouched},
      {"purple", false, kUntouched},
      {"maroon", false, kUntouched},
      {"", false, kUntouched},
  };
  for (const auto& k : cases) {
    TColorIG c = kUntouched;
    EXPECT_EQ(DecodeFromStringAdv(c, k.text), k.ok) << k.text;
    EXPECT_EQ(c, k.colour) << k.text;
  }
  TColorIG c = kUntouched;
  EXPECT_FALSE(DecodeFromStringAdv(c, nullptr));
  EXPECT_EQ(c, kUntouched);
}

TEST(ColourText, EncodeToStringAdvTable) {
  const struct {
    TColorIG colour;
    const char* name;
  } cases[] = {
      {TColoresIG::Black, "Black"},
      {TColoresIG::DarkRed, "DarkRed"},
      {TColoresIG::DarkGreen, "DarkGreen"},
      {TColoresIG::DarkYellow, "DarkYellow"},
      {TColoresIG::DarkBlue, "DarkBlue"},
      {TColorIG(119, 0, 119), "DarkMagenta"},
      {TColoresIG::DarkCyan, "DarkCyan"},
      {TColorIG(211, 211, 211), "LightGray"},
      {TColorIG(128, 128, 128), "DarkGray"},
      {TColoresIG::LtRed, "Red"},
      {TColoresIG::LtGreen, "Green"},
      {TColoresIG::Yellow, "Yellow"},
      {TColoresIG::LtBlue, "Blue"},
      {TColoresIG::Magenta, "Magenta"},
      {TColorIG(255, 0, 128), "Magenta"},
      {TColoresIG::LtCyan, "Cyan"},
      {TColoresIG::White, "White"},
      {TColoresIG::Transparent, "Transparent"},
      {TColoresIG::Brown, "DarkRed"},
      {TColoresIG::Orange, "DarkYellow"},
      {TColorIG(255, 134, 0), "DarkYellow"},
  };
  for (const auto& k : cases) {
    DString s;
    EXPECT_TRUE(EncodeToStringAdv(k.colour, s, false)) << k.name;
    EXPECT_STREQ(s.c_str(), k.name);
  }
  // All 32 bits compared: red with alpha 1 has no name.
  DString s("kept");
  EXPECT_FALSE(EncodeToStringAdv(TColorIG(255, 0, 0, 1), s, false));
  EXPECT_STREQ(s.c_str(), "kept");
  EXPECT_TRUE(EncodeToStringAdv(TColorIG(255, 0, 0, 1), s, true));
  EXPECT_STREQ(s.c_str(), "Blue");
  // Every name written reads back through the GPX reader.
  for (const auto& k : cases) {
    DString name;
    EncodeToStringAdv(k.colour, name, false);
    TColorIG c;
    EXPECT_TRUE(DecodeFromStringAdv(c, name.c_str())) << name.c_str();
  }
}

TEST(ColourText, LeeStrNom) {
  const struct {
    const char* name;
    TColorIG colour;
  } cases[] = {
      {"cyan", TColoresIG::LtCyan},           {"Black", TColoresIG::Black},
      {"Dark Red", TColoresIG::DarkRed},      {"Dark Green", TColoresIG::DarkGreen},
      {"Dark Yellow", TColoresIG::DarkYellow}, {"Dark Blue", TColoresIG::DarkBlue},
      {"Dark Magenta", TColorIG(119, 0, 119)}, {"dark cyan", TColoresIG::DarkCyan},
      {"Light Gray", TColoresIG::LtGray},     {"Dark Gray", TColoresIG::Gray},
      {"RED", TColoresIG::LtRed},             {"Green", TColoresIG::LtGreen},
      {"Yellow", TColoresIG::Yellow},         {"Blue", TColoresIG::LtBlue},
      {"Magenta", TColoresIG::Magenta},       {"white", TColoresIG::White},
  };
  for (const auto& k : cases) {
    TColorIG c = kUntouched;
    EXPECT_TRUE(Lee_StrNom(c, k.name)) << k.name;
    EXPECT_EQ(c, k.colour) << k.name;
  }
  for (const char* bad : {"Purple", "DarkCyan", "", "Dark  Red"}) {
    TColorIG c = kUntouched;
    EXPECT_FALSE(Lee_StrNom(c, bad)) << bad;
    EXPECT_EQ(c, kUntouched);
  }
  TColorIG c = kUntouched;
  EXPECT_FALSE(Lee_StrNom(c, nullptr));
}

// ---- Default-colour list ----

class DefaultColours : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    for (TColorIG& c : predeterminados) c = TColorIG();
    num_colores_predeterminados = 0;
    num_predeterminado_select = 0;
  }
};

constexpr const char* kBasicColours =
    "000000,FFFFFF,00FFFF,0086FF,0000FF,FF00FF,8000FF,000077,770077,770000,FF0000,FFFF00,00FF00,007700,007777,"
    "777700";

TEST_F(DefaultColours, SettingsValueRoundTrip) {
  ASSERT_TRUE(Lee_Predeterminados(kBasicColours));
  EXPECT_EQ(num_colores_predeterminados, 16);
  EXPECT_EQ(predeterminados[0], TColoresIG::Black);
  EXPECT_EQ(predeterminados[4], TColoresIG::LtRed);  // raw values: "0000FF" is red
  EXPECT_EQ(predeterminados[3], TColorIG(255, 134, 0));
  EXPECT_EQ(predeterminados[15], TColoresIG::DarkCyan);
  DString out;
  Guarda_Prederminados(out);
  EXPECT_STREQ(out.c_str(), kBasicColours);
  num_colores_predeterminados = 0;
  Guarda_Prederminados(out);
  EXPECT_STREQ(out.c_str(), "");
}

TEST_F(DefaultColours, ReadingIsBoundedAndRefusesGarbage) {
  // 20 parts keep 16.
  ASSERT_TRUE(Lee_Predeterminados("1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,10,11,12,13,14"));
  EXPECT_EQ(num_colores_predeterminados, 16);
  EXPECT_EQ(predeterminados[15].valor, 0x10u);
  EXPECT_EQ(predeterminados[16].valor, 0u);
  // Blanks, "0x" and empty parts as a hand-edited settings file has them.
  ASSERT_TRUE(Lee_Predeterminados(" 0x0000FF ,,FFFFFF,"));
  EXPECT_EQ(num_colores_predeterminados, 2);
  EXPECT_EQ(predeterminados[0], TColoresIG::LtRed);
  EXPECT_EQ(predeterminados[1], TColoresIG::White);
  // A refused value leaves the list as it was.
  for (const char* bad : {"0000FF,red", "0000FF,123456789", "0000FF, ,FFFFFF", "0x", "12 34"}) {
    EXPECT_FALSE(Lee_Predeterminados(bad)) << bad;
    EXPECT_EQ(num_colores_predeterminados, 2) << bad;
    EXPECT_EQ(predeterminados[0], TColoresIG::LtRed) << bad;
  }
  // The 17th part is never read, so it cannot spoil the value.
  EXPECT_TRUE(Lee_Predeterminados("1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,10,garbage"));
  EXPECT_TRUE(Lee_Predeterminados(""));
  EXPECT_EQ(num_colores_predeterminados, 0);
  EXPECT_TRUE(Lee_Predeterminados(nullptr));
}

TEST_F(DefaultColours, CycleWrapsAndSkipsWhite) {
  ASSERT_TRUE(Lee_Predeterminados("0000FF,FFFFFF,00FF00"));
  EXPECT_EQ(Siguiente_Color_Predeterminado(), TColoresIG::LtRed);
  EXPECT_EQ(Siguiente_Color_Predeterminado_NoW(), TColoresIG::LtGreen);  // white skipped
  EXPECT_EQ(Siguiente_Color_Predeterminado(), TColoresIG::LtRed);        // wrapped
  EXPECT_EQ(Siguiente_Color_Predeterminado(), TColoresIG::White);
  // Reading does not reset the position.
  EXPECT_EQ(num_predeterminado_select, 2);
  ASSERT_TRUE(Lee_Predeterminados("FFFFFF"));
  // One retry only: the one-entry white list gives white again.
  EXPECT_EQ(Siguiente_Color_Predeterminado_NoW(), TColoresIG::White);
}

TEST_F(DefaultColours, ShorterListRestartsTheCycle) {
  ASSERT_TRUE(Lee_Predeterminados(kBasicColours));
  for (int i = 0; i < 10; ++i) Siguiente_Color_Predeterminado();
  ASSERT_TRUE(Lee_Predeterminados("0000FF,00FF00"));
  // The position 10 lies past the two slots: it must not walk on through the
  // stale and unused slots.
  for (int i = 0; i < 200; ++i) {
    const TColorIG c = Siguiente_Color_Predeterminado();
    ASSERT_TRUE(c == TColoresIG::LtRed || c == TColoresIG::LtGreen) << i;
    ASSERT_LT(num_predeterminado_select, 2);
  }
}

TEST_F(DefaultColours, EmptyListGivesRandomColours) {
  std::srand(7);
  TColorIG expected;
  expected.SetRandom();
  std::srand(7);
  EXPECT_EQ(Siguiente_Color_Predeterminado(), expected);
  EXPECT_EQ(expected.Alpha(), 0);
  EXPECT_EQ(num_predeterminado_select, 0);
}

TEST_F(DefaultColours, CustomColourDialogLines) {
  ASSERT_TRUE(Lee_Predeterminados("0000FF,FF00FF"));
  VectorS<DString> lines(4, 4);
  lines.Anyade(DString("kept"), -1);
  ExportaCustomColors_Dialog(lines);
  ASSERT_EQ(lines.Numero(), 3);
  EXPECT_STREQ(lines[0].c_str(), "kept");  // existing lines stay
  EXPECT_STREQ(lines[1].c_str(), "ColorA=0000FF");
  EXPECT_STREQ(lines[2].c_str(), "ColorB=FF00FF");

  // 20 slots in use are cut to 16 on export.
  for (int i = 0; i < 20; ++i) predeterminados[i] = TColorIG(i);
  num_colores_predeterminados = 20;
  VectorS<DString> all(20, 4);
  ExportaCustomColors_Dialog(all);
  EXPECT_EQ(num_colores_predeterminados, 16);
  ASSERT_EQ(all.Numero(), 16);
  EXPECT_STREQ(all[15].c_str(), "ColorP=00000F");

  VectorS<DString> dialog(20, 4);
  for (int i = 0; i < 18; ++i) {
    DString line;
    line.Dsprintf("Color%c=%06X", 'A' + i, 0x100 + i);
    dialog.Anyade(line, -1);
  }
  ImportaCustomColors_Dialog(dialog);
  EXPECT_EQ(num_colores_predeterminados, 16);
  EXPECT_EQ(predeterminados[0].valor, 0x100u);
  EXPECT_EQ(predeterminados[15].valor, 0x10Fu);
  VectorS<DString> shortList(2, 2);
  shortList.Anyade(DString("Col"), -1);  // too short: reads as 0
  ImportaCustomColors_Dialog(shortList);
  EXPECT_EQ(num_colores_predeterminados, 1);
  EXPECT_EQ(predeterminados[0].valor, 0u);
}

}  // namespace
