// Colouring by field value: the heart-rate preset, legend labels and
// layout, the painted legend, and the hypsometric tints file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "model/fields/atributos.h"
#include "model/fields/colorvariable.h"
#include "tests/model/fields/fields_fixture.h"

namespace colorvariable_test {

using Colouring = FieldsTest;

constexpr int kAltitud = 6;  // any field that is not a time
constexpr int kTiempo = 35;

// (colour, fixed, value in force) of every stop.
struct Stop {
  uint32_t colour;
  bool fixed;
  double value;
  bool operator==(const Stop&) const = default;
};

std::vector<Stop> Stops(const TColorVariableParamsMC& g) {
  std::vector<Stop> out;
  for (int i = 0; i < g.colores.Numero(); ++i)
    out.push_back({g.colores[i].color.valor, g.colores[i].fijo, g.colores[i].getValor()});
  return out;
}

TEST_F(Colouring, HeartRatePresetBreaksSharplyAtTheMaximumHeartRate) {
  TColorVariableParamsMC normal;
  normal.SetDegradadoNormal();
  struct Case {
    int maxHeartRate;
    double a, b;
    bool preset;
  } cases[] = {
      {200, 90, 180, false},  // 200 is outside the range
      {200, 90, 200, false},  // on its edge is not inside
      {200, 90, 210, true},
      {200, 210, 90, true},   // either order
      {150, 90, 180, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxHeartRate) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
    config_->HRM_Max_Piloto = c.maxHeartRate;
    TColorVariableParams g;
    g.SetDegradadoGrises();
    g.SetDegradadoPulso(c.a, c.b);
    EXPECT_EQ(g.minimo, std::min(c.a, c.b));
    EXPECT_EQ(g.maximo, std::max(c.a, c.b));
    if (!c.preset) {
      EXPECT_EQ(Stops(g), Stops(normal));
      continue;
    }
    const double m = c.maxHeartRate;
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{TColoresIG::LtBlue.valor, false, 1.0},
                                           {TColoresIG::LtCyan.valor, false, 2.0},
                                           {TColoresIG::LtGreen.valor, false, 3.0},
                                           {TColoresIG::Yellow.valor, true, m},
                                           {TColoresIG::LtRed.valor, true, m},
                                           {TColoresIG::Black.valor, false, 1000.0}}));
    // Spread over the range, the relative stops move; the break stays.
    g.SetExtremos(g.minimo, g.maximo);
    EXPECT_EQ(g.ColorParam(m).valor, TColoresIG::LtRed.valor);
    const TColorIG below = g.ColorParam(m - 0.01);
    EXPECT_GE(below.Red(), 250);
    EXPECT_GE(below.Green(), 250);
    EXPECT_EQ(g.ColorParam(g.minimo).valor, TColoresIG::LtBlue.valor);
  }
}

TEST_F(Colouring, LegendLabels) {
  const double t = TTemps(2024, 3, 5, 8, 5, 9).Segs1970();
  struct Case {
    int field;
    double maximum, value, step;
    int precision;  // of the text handed in; -1: a text that never held a value
    const char* text;
  } cases[] = {
      {kAltitud, 3000, 1000, 1000, -1, "1000"},
      {kAltitud, 20.5, 2.4, 1, 3, "2"},        // above 20: no decimals
      {kAltitud, 20, 2.5, 1, -1, "2.5"},       // the text's own precision
      {kAltitud, 20, 2.5, 1, 3, "2.500"},
      {kTiempo, t + 7200, t, 600, -1, "08:05:09"},
      {kTiempo, t + 7200, t, 86400, -1, "05-03-24"},
      {2, t + 7200, t + 3600, 60, -1, "09:05:09"},
  };
  for (const Case& c : cases) {
    TColorVariableParams g;
    g.SetExtremos(0, c.maximum);
    DString text;
    if (c.precision >= 0) text.SetPrecision_Floats(c.precision);
    EXPECT_STREQ(g.GetStringYLegend(c.field, c.value, c.step, text).c_str(), c.text) << c.field << " " << c.value;
  }
  // Times are not rounded to what a float holds (2 minutes at this date).
  TColorVariableParams g;
  DString text;
  EXPECT_STREQ(g.GetStringYLegend(kTiempo, t + 1, 1, text).c_str(), "08:05:10");
}

TEST_F(Colouring, LegendLayoutAndGraduation) {
  const double t = TTemps(2024, 3, 5, 8, 0, 0).Segs1970();
  struct Case {
    const char* name;
    int field;
    double lo, hi;
    int height, mode;
    float scale;
    bool bar;
    int margin, barHeight;
    double step, first;
  } cases[] = {
      {"altitudes 0-3000 m in 400 px", kAltitud, 0, 3000, 400, 0, 1, true, 33, 334, 1000, 1000},
      {"the same compact", kAltitud, 0, 3000, 400, 2, 1, true, 10, 380, 1000, 1000},
      {"at scale 2", kAltitud, 0, 3000, 400, 0, 2, true, 66, 268, 1000, 1000},
      {"below 1", kAltitud, 0.25, 1.25, 400, 0, 1, true, 33, 334, 0.1, 0.3},
      // The integer part of -1.5 is -1: the first label is -100.
      {"negative", kAltitud, -250, 250, 400, 1, 1, true, 33, 334, 100, -100},
      {"two hours", kTiempo, t, t + 7200, 400, 0, 1, true, 33, 334, 600, t + 600},
      {"ten minutes", kTiempo, t, t + 600, 400, 0, 1, true, 33, 334, 60, t + 60},
      {"forty seconds", 2, t, t + 40, 400, 0, 1, true, 33, 334, 10, t + 10},
      {"a day's worth of hours", kTiempo, t, t + 77000, 400, 0, 1, true, 33, 334, 3600, t + 3600},
      {"two days", kTiempo, t, t + 172800, 400, 0, 1, true, 33, 334, 86400, t - 8 * 3600 + 86400},
      {"span below 0.01", kAltitud, 5, 5.005, 400, 0, 1, false, 33, 334, 0, 0},
      {"bar below 10 px", kAltitud, 0, 3000, 75, 0, 1, false, 33, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TColorVariableParams g;
    g.SetExtremos(c.lo, c.hi);
    const TColorVariableParams::TEscala e = g.Calcula_Escala(TRectIG(0, 0, 200, c.height), c.field, c.mode, c.scale);
    EXPECT_EQ(e.barra, c.bar);
    EXPECT_EQ(e.margen, c.margin);
    EXPECT_EQ(e.alto, c.barHeight);
    if (!c.bar) continue;
    EXPECT_DOUBLE_EQ(e.paso, c.step);
    EXPECT_NEAR(e.primero, c.first, 1e-6 * std::max(1.0, std::abs(c.first)));
  }
  TColorVariableParams g;
  g.SetExtremos(0, 3000);
  const TColorVariableParams::TEscala left = g.Calcula_Escala(TRectIG(100, 0, 300, 400), kAltitud, 1, 1);
  EXPECT_EQ(std::vector<int>({left.barraIzq, left.barraDer, left.marcaIzq, left.marcaDer, left.textoX}),
            std::vector<int>({110, 130, 110, 140, 145}));
  const TColorVariableParams::TEscala right = g.Calcula_Escala(TRectIG(100, 0, 300, 400), kAltitud, 0, 1.5f);
  EXPECT_EQ(std::vector<int>({right.barraIzq, right.barraDer, right.marcaIzq, right.marcaDer, right.textoX}),
            std::vector<int>({255, 278, 255, 262, 248}));
}

// Text goes through recording font callbacks; everything else is painted
// into a 32-bit bitmap.
class Legend : public FieldsTest {
 protected:
  struct Text {
    std::string text;
    TRectIG rect;
  };

  void SetUp() override {
    FieldsTest::SetUp();
    IDC::SetFontFunctionCallbacks(&Draw, &Extents, &SetFont, nullptr, this);
    ASSERT_TRUE(dib_.Crea(TRectIG(0, 0, 200, 400)));
    dib_.rasterizer->Clear16(0x123456);
    dc_.BeginPaint(dib_);
    dc_.screenScale = 1;
    dc_.UseFontCallbacks(true);
  }
  void TearDown() override {
    dc_.EndPaint();
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    FieldsTest::TearDown();
  }
  uint32_t At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(dib_.GetBits())[y * dib_.Width() + x] & 0xFFFFFFu;
  }
  // A white-to-black gradient over 0..3000.
  static void Grey(TColorVariableParams& g, double hi = 3000) {
    g.SetDegradadoGrises();
    g.SetExtremos(0, hi);
  }

  TDibIGrasterizable dib_;
  IDC dc_;
  std::vector<Text> texts_;

 private:
  static bool Draw(void* data, IDC&, const TColorIG&, const TColorIG*, DString& utf8, TRectIG& rect, int, int, int,
                   int, const DString&, bool) {
    static_cast<Legend*>(data)->texts_.push_back({utf8.c_str(), rect});
    return true;
  }
  static TSizeIG Extents(void*, const char* utf8, int length, int, int, bool) {
    return TSizeIG(7 * int(length < 0 ? std::strlen(utf8) : size_t(length)), 12);
  }
  static int SetFont(void*, int, const DString&, int, bool, int, bool) { return 1; }
};

TEST_F(Legend, BarRunsFromTheMinimumAtTheBottomWithTicksAndLabels) {
  TColorVariableParams g;
  Grey(g);
  g.Pinta_Escala_Colores(dc_, TRectIG(0, 0, 200, 400), kAltitud, 0, nullptr);
  // Bar from x 170 to 185, rows 367 (minimum, white) up to 34.
  EXPECT_EQ(At(175, 367), 0xFFFFFFu);
  EXPECT_LT(At(175, 34) & 0xFF, 0x08u);
  EXPECT_EQ(At(175, 368), 0x123456u);
  EXPECT_EQ(At(175, 33), 0x123456u);
  EXPECT_EQ(At(169, 200), 0x123456u);
  EXPECT_EQ(At(185, 200), 0x123456u);
  // Ticks at 1000 and 2000: rows 255 and 144, from the bar's edge 5 px on.
  EXPECT_EQ(At(172, 255), 0u);
  EXPECT_EQ(At(172, 144), 0u);
  EXPECT_NE(At(180, 255), 0u);
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0].text, "1000");
  EXPECT_EQ(texts_[0].rect.left, 165);
  EXPECT_EQ(texts_[0].rect.top, 247);
  EXPECT_EQ(texts_[1].text, "2000");
  EXPECT_EQ(texts_[1].rect.top, 136);
}

TEST_F(Legend, ModesPlaceLabelsTitleAndImage) {
  TColorVariableParams g;
  Grey(g);
  // Compact: labels end 5 px left of the bar.
  g.Pinta_Escala_Colores(dc_, TRectIG(0, 0, 200, 400), kAltitud, 2, nullptr);
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0].rect.right, 165);
  EXPECT_EQ(dc_.SetTextAlign(0), 0);  // put back

  // Left edge, with the field's name and unit under the bar.
  texts_.clear();
  g.Pinta_Escala_Colores(dc_, TRectIG(0, 0, 200, 400), kAltitud, 1, nullptr);
  ASSERT_EQ(texts_.size(), 4u);
  EXPECT_EQ(texts_[0].rect.left, 45);
  EXPECT_EQ(texts_[2].text, Name(kAltitud));
  EXPECT_EQ(texts_[2].rect.left, 10);
  EXPECT_EQ(texts_[2].rect.top, 370);
  EXPECT_EQ(texts_[3].text, std::string("[") + Str_Unidad_Campo(kAltitud) + "]");
  EXPECT_EQ(texts_[3].rect.top, 385);

  // A range too narrow: no bar, no labels; the title and image still come.
  TColorVariableParams flat;
  Grey(flat, 0.005);
  TDibIG red;
  ASSERT_TRUE(red.Crea(1, -1, 24));
  std::memset(red.GetBits(), 0, 4);
  red.GetBits()[2] = 0xFF;
  texts_.clear();
  dib_.rasterizer->Clear16(0x123456);
  flat.Pinta_Escala_Colores(dc_, TRectIG(0, 0, 200, 400), kAltitud, 1, &red);
  EXPECT_EQ(texts_.size(), 2u);
  // The image covers the bar's place: x 10 to 29, rows 33 to 366.
  EXPECT_EQ(At(15, 200), 0xFF0000u);
  EXPECT_EQ(At(15, 33), 0xFF0000u);
  EXPECT_EQ(At(15, 366), 0xFF0000u);
  EXPECT_EQ(At(15, 32), 0x123456u);
  EXPECT_EQ(At(15, 367), 0x123456u);
  EXPECT_EQ(At(30, 200), 0x123456u);
}

TEST_F(Legend, WidthIsTheWiderEndLabelAndRoomForTheBar) {
  TColorVariableParams g;
  Grey(g, 12345);
  EXPECT_EQ(g.GetWidthEscala(dc_, kAltitud), 7 * 5 + 42);
  dc_.screenScale = 1.5f;
  EXPECT_EQ(g.GetWidthEscala(dc_, kAltitud), 7 * 5 + 63);
  TColorVariableParams times;
  times.SetExtremos(0, 7200);
  EXPECT_EQ(times.GetWidthEscala(dc_, kTiempo), 7 * 8 + 63);  // "hh:mm:ss"
}

// The hypsometric tints in the data folder of the test's home.
class HypsometricTints : public FieldsTest {
 protected:
  static std::string InData(const char* name) { return platform::DataFolder() + "/" + name; }
  void TearDown() override {
    std::filesystem::remove(InData("default.hipcolrs"));
    std::filesystem::remove(InData("alps.hipcolrs"));
    FieldsTest::TearDown();
  }
};

TEST_F(HypsometricTints, WithoutAReadableFileTheBuiltInTintsHold) {
  TColorVariableParamsMC builtIn;
  builtIn.SetDegradadoMarMontanya(true);
  builtIn.SetExtremos(0, 4000);
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
  } cases[] = {
      {"no file", ""},
      {"newer version", std::string("\x03\0\0\0", 4) + std::string(16, '\0') + std::string("\0\0\0\0\0\0", 6)},
      {"cut short", std::string("\x02\0\0\0\0\0", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(InData("default.hipcolrs"));
    if (!c.bytes.empty()) std::ofstream(InData("default.hipcolrs"), std::ios::binary) << c.bytes;
    TColorVariableHipsometrico h;
    h.SetDegradadoGrises();
    h.Lee();
    EXPECT_EQ(Stops(h), Stops(builtIn));
    EXPECT_EQ(h.minimo, 0);
    EXPECT_EQ(h.maximo, 4000);
  }
}

TEST_F(HypsometricTints, SavedTintsReadBackFromTheFileTheSettingNames) {
  struct Case {
    const char* setting;
    const char* file;
  } cases[] = {
      {"default.hipcolrs", "default.hipcolrs"},
      {"alps.hipcolrs", "alps.hipcolrs"},
      {"../../elsewhere/alps.hipcolrs", "alps.hipcolrs"},  // always in the data folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    config_->Hypsometric_Colors = c.setting;
    std::filesystem::remove(InData(c.file));
    TColorVariableHipsometrico h;
    h.SetDegradadoVario();
    h.SetExtremos(-5, 5);
    TStringErr err;
    ASSERT_TRUE(h.Guarda(err)) << err.c_str();
    EXPECT_TRUE(std::filesystem::exists(InData(c.file)));
    TColorVariableHipsometrico back;
    back.Lee();
    EXPECT_EQ(Stops(back), Stops(h));
    EXPECT_EQ(back.minimo, -5);
    EXPECT_EQ(back.maximo, 5);
  }
}

TEST_F(HypsometricTints, TheShippedFileIsTheBuiltInTints) {
  std::filesystem::copy_file(VORNALIS_TINTS_FILE, InData("default.hipcolrs"));
  TColorVariableHipsometrico shipped, builtIn;
  shipped.Lee();
  builtIn.SetDefault();
  EXPECT_EQ(Stops(shipped), Stops(builtIn));
  EXPECT_EQ(shipped.minimo, builtIn.minimo);
  EXPECT_EQ(shipped.maximo, builtIn.maximo);
  EXPECT_FALSE(shipped.nombre.IsEmpty());
}

TEST_F(HypsometricTints, TheGlobalTintsLiveBetweenStartAndShutDown) {
  EXPECT_EQ(ColorHipsometrico(), nullptr);
  ColorHipsometrico_CreateGlobals();
  TColorVariableHipsometrico* h = ColorHipsometrico();
  ASSERT_NE(h, nullptr);
  ColorHipsometrico_CreateGlobals();
  EXPECT_EQ(ColorHipsometrico(), h);
  ColorHipsometrico_DeleteGlobals();
  EXPECT_EQ(ColorHipsometrico(), nullptr);
}

}  // namespace colorvariable_test
