#include "foundation/bitmaps/gradient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/maths/rect_ig.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

struct Stop {
  TColorIG colour;
  bool fixed;
  double value;
};

void ExpectStops(const TColorVariableParamsMC& g, const std::vector<Stop>& want) {
  ASSERT_EQ(g.colores.Numero(), int(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    const TColorDeg& d = g.colores[int(i)];
    EXPECT_EQ(d.color, want[i].colour) << "stop " << i;
    EXPECT_EQ(d.fijo, want[i].fixed) << "stop " << i;
    EXPECT_DOUBLE_EQ(d.getValor(), want[i].value) << "stop " << i;
  }
}

void SetStops(TColorVariableParamsMC& g, const std::vector<Stop>& stops) {
  g.colores.Vacia_Delete();
  for (const Stop& s : stops) g.AnyadeColor(s.colour, s.fixed, s.value);
}

TColorIG Grey(int v) { return TColorIG(v, v, v); }

// ---- Stops, presets and the range ----

TEST(Gradient, ConstructedAsNormalPresetWithEmptyRange) {
  TColorVariableParamsMC g;
  EXPECT_EQ(g.minimo, 0);
  EXPECT_EQ(g.maximo, 0);
  EXPECT_TRUE(g.nombre.IsEmpty());
  EXPECT_TRUE(g.nombre_fichero.IsEmpty());
  EXPECT_FALSE(g.HayFast());
  ExpectStops(g, {{TColoresIG::LtBlue, false, 1},
                  {TColoresIG::LtCyan, false, 2},
                  {TColoresIG::LtGreen, false, 3},
                  {TColoresIG::Yellow, false, 4},
                  {TColorIG(255, 150, 0), false, 5},
                  {TColoresIG::LtRed, false, 6}});
  TStringErr_i err;
  EXPECT_FALSE(g.Guarda(err));
}

TEST(Gradient, Presets) {
  TColorVariableParamsMC g;
  g.SetDegradadoMarMontanya(true);
  ExpectStops(g, {{TColoresIG::Black, true, -10000},
                  {TColoresIG::DarkBlue, true, -5000},
                  {TColoresIG::LtBlue, true, -10},
                  {TColoresIG::LtBlue, true, 1},
                  {TColoresIG::LtGreen, true, 1.001},
                  {TColoresIG::Yellow, true, 1000},
                  {TColoresIG::Brown, true, 2000},
                  {TColoresIG::White, true, 3000},
                  {TColoresIG::LtCyan, true, 4000}});
  g.SetDegradadoMarMontanya(false);
  EXPECT_EQ(g.colores.Numero(), 6);
  EXPECT_EQ(g.colores[0].color, TColoresIG::LtBlue);
  g.SetDegradadoVario();
  ExpectStops(g, {{TColoresIG::LtBlue, false, -1},
                  {TColoresIG::LtCyan, true, 0},
                  {TColoresIG::Yellow, true, 0},
                  {TColoresIG::LtRed, false, 2}});
  g.SetDegradadoDifSpeedToFly();
  ExpectStops(g, {{TColoresIG::LtRed, false, -1},
                  {TColoresIG::Yellow, true, 0},
                  {TColoresIG::Yellow, true, 0},
                  {TColoresIG::LtGreen, false, 1}});
  g.SetDegradadoGrises();
  ExpectStops(g, {{TColoresIG::White, false, 0}, {TColoresIG::Black, false, 1}});
  g.SetDegradadoEnteros();
  ASSERT_EQ(g.colores.Numero(), 21);
  const TColorIG categories[] = {TColoresIG::LtRed,    TColoresIG::Yellow,  TColoresIG::LtGreen, TColoresIG::LtCyan,
                                 TColoresIG::LtBlue,   TColoresIG::Brown,   TColoresIG::DarkGreen,
                                 TColoresIG::DarkBlue, TColoresIG::DarkRed, TColoresIG::Magenta};
  for (int i = 0; i < 21; ++i) {
    EXPECT_DOUBLE_EQ(g.colores[i].getValor(), i - 1);
    EXPECT_EQ(g.colores[i].fijo, i >= 10);
    if (i < 10) EXPECT_EQ(g.colores[i].color, categories[i]);
    else EXPECT_EQ(g.colores[i].color.Alpha(), 0);
  }
}

TEST(Gradient, PresetsKeepTheRangeAndFreeTheFastTables) {
  TColorVariableParamsMC g;
  g.SetExtremos(-7, 70);
  g.InitFast();
  ASSERT_TRUE(g.HayFast());
  g.SetDegradadoGrises();
  EXPECT_FALSE(g.HayFast());
  EXPECT_EQ(g.minimo, -7);
  EXPECT_EQ(g.maximo, 70);
  // Relative stops keep their listed values until the next SetExtremos.
  EXPECT_DOUBLE_EQ(g.colores[1].getValor(), 1);
}

TEST(Gradient, SetExtremosSpreadsRelativeStops) {
  TColorVariableParamsMC g;
  g.SetDegradadoNormalInv();
  g.SetExtremos(10, 0);
  EXPECT_EQ(g.minimo, 0);
  EXPECT_EQ(g.maximo, 10);
  const double want[] = {0, 2, 4, 6, 8, 10};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(g.colores[i].getValor(), want[i]) << i;

  // A fixed first stop and a relative last one.
  SetStops(g, {{Grey(0), true, 0}, {Grey(1), false, 1}, {Grey(2), false, 2}});
  g.SetExtremos(0, 9);
  EXPECT_DOUBLE_EQ(g.colores[1].getValor(), 4.5);
  EXPECT_DOUBLE_EQ(g.colores[2].getValor(), 9);

  // Relative stops on both sides of a fixed inner anchor.
  SetStops(g, {{Grey(0), false, 0}, {Grey(1), false, 10}, {Grey(2), true, 40}, {Grey(3), false, 50},
               {Grey(4), false, 60}});
  g.SetExtremos(0, 100);
  const double spread[] = {0, 20, 40, 70, 100};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(g.colores[i].getValor(), spread[i]) << i;

  // Fewer than two stops: only the range changes.
  SetStops(g, {{Grey(9), false, 3}});
  g.SetExtremos(5, -5);
  EXPECT_EQ(g.minimo, -5);
  EXPECT_DOUBLE_EQ(g.colores[0].getValor(), 3);
}

TEST(Gradient, SetExtremosResortsAndKeepsBreaks) {
  TColorVariableParamsMC g;
  // The range puts the relative last stop below the fixed one.
  SetStops(g, {{Grey(0), false, 0}, {Grey(1), true, 50}, {Grey(2), false, 60}});
  g.SetExtremos(0, 20);
  EXPECT_DOUBLE_EQ(g.colores[1].getValor(), 20);
  EXPECT_EQ(g.colores[1].color, Grey(2));
  EXPECT_EQ(g.colores[2].color, Grey(1));

  g.SetDegradadoVario();
  g.SetExtremos(-3, 5);
  ExpectStops(g, {{TColoresIG::LtBlue, false, -3},
                  {TColoresIG::LtCyan, true, 0},
                  {TColoresIG::Yellow, true, 0},
                  {TColoresIG::LtRed, false, 5}});
  // Stops added at an existing value go above it.
  g.AnyadeColor(Grey(7), true, 0);
  EXPECT_EQ(g.colores[3].color, Grey(7));
  g.AnyadeColor(Grey(8), true, -100);
  EXPECT_EQ(g.colores[0].color, Grey(8));
}

TEST(Gradient, RecalculaExtremosOnlyWidens) {
  TColorVariableParamsMC g;
  SetStops(g, {{Grey(0), true, -5}, {Grey(1), true, 3}});
  g.minimo = 0;
  g.maximo = 10;
  g.RecalculaExtremos();
  EXPECT_EQ(g.minimo, -5);
  EXPECT_EQ(g.maximo, 10);
}

// ---- Look-ups ----

struct LookUp {
  double v;
  TColorIG colour;
  int index;
};

TEST(Gradient, ColorParamBetweenAtAndOutsideStops) {
  TColorVariableParamsMC g;
  SetStops(g, {{TColoresIG::Black, true, 0}, {TColoresIG::White, true, 100}});
  const LookUp cases[] = {
      {50, Grey(127), 0},  // g = 128
      {0, TColoresIG::Black, 0},
      {25, Grey(63), 0},
      {99.99, Grey(254), 0},
      {100, TColoresIG::White, 1},  // at the last stop: the last colour
      {1e300, TColoresIG::White, 1},
      {-5, TColoresIG::Black, 0},
      {-1e300, TColoresIG::Black, 0},
  };
  for (const LookUp& k : cases) {
    int index = -9;
    EXPECT_EQ(g.ColorParam(k.v, TColoresIG::LtRed, &index), k.colour) << k.v;
    EXPECT_EQ(index, k.index) << k.v;
  }
  EXPECT_EQ(g.ColorParam(std::nan("")), TColoresIG::White);  // no interval, not below
}

TEST(Gradient, ColorParamBetweenStopsWhoseDistanceOverflows) {
  // A gradient file may hold stops near the ends of the double range: their
  // difference is infinite, and the blend weight once came out of a NaN.
  TColorVariableParamsMC g;
  SetStops(g, {{TColoresIG::Black, true, -1.5e308}, {TColoresIG::White, true, 1.5e308}});
  int index = -9;
  EXPECT_EQ(g.ColorParam(0, TColoresIG::LtRed, &index), Grey(127));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(g.ColorParam(-1.5e308), TColoresIG::Black);
  EXPECT_EQ(g.ColorParam(1.4e308), Grey(246));
}

TEST(Gradient, ColorParamAtABreak) {
  TColorVariableParamsMC g;
  g.SetDegradadoVario();
  g.SetExtremos(-3, 5);
  int index = -1;
  // Just below 0 the colour blends towards cyan: green 255 * 255 >> 8.
  EXPECT_EQ(g.ColorParam(-1e-9, TColorIG(), &index), TColorIG(0, 254, 255));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(g.ColorParam(0, TColorIG(), &index), TColoresIG::Yellow);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(g.ColorParam(5, TColorIG(), &index), TColoresIG::LtRed);
  EXPECT_EQ(index, 3);
  // Two stops closer than 0.00001: the lower one's colour.
  SetStops(g, {{TColoresIG::LtRed, true, 0}, {TColoresIG::LtBlue, true, 0.000001}, {TColoresIG::White, true, 1}});
  EXPECT_EQ(g.ColorParam(0), TColoresIG::LtRed);
}

TEST(Gradient, EmptyAndSingleStopGiveBlack) {
  TColorVariableParamsMC g;
  for (int n : {0, 1}) {
    SetStops(g, {});
    if (n == 1) g.AnyadeColor(TColoresIG::LtRed, true, 5);
    int index = -1;
    for (double v : {-10.0, 5.0, 10.0}) {
      EXPECT_EQ(g.ColorParam(v, TColorIG(), &index), TColoresIG::Black) << n << " " << v;
      EXPECT_EQ(index, 0);
    }
    g.InitFast();
    for (int v : {-10, 5, 10}) EXPECT_EQ(g.ColorParamFi(v), TColoresIG::Black) << n << " " << v;
    TColorIG below, above;
    double value = 0;
    EXPECT_FALSE(g.ColorBreak(0, 5, below, above, value));
  }
  SetStops(g, {});
  EXPECT_EQ(g.ColorParam256inv(100), TColoresIG::Black);
  g.AnyadeColor(TColorIG(1, 2, 3, 4), true, 5);
  EXPECT_EQ(g.ColorParam256inv(0), TColorIG(1, 2, 3));
  EXPECT_EQ(g.ColorParam256inv(255), TColorIG(1, 2, 3));
}

TEST(Gradient, ColorParamFiMatchesTheExactLookUp) {
  TColorVariableParamsMC g;
  SetStops(g, {{TColoresIG::Black, true, 0}, {TColoresIG::White, true, 100}});
  EXPECT_EQ(g.ColorParamFi(50), TColoresIG::Black);  // no tables yet
  g.InitFast();
  const LookUp cases[] = {{50, Grey(127), 0}, {0, TColoresIG::Black, 0}, {99, Grey(252), 0},
                          {100, TColoresIG::White, 0}, {-5, TColoresIG::Black, 0}, {1000000, TColoresIG::White, 0}};
  for (const LookUp& k : cases) EXPECT_EQ(g.ColorParamFi(int(k.v)), k.colour) << k.v;
  EXPECT_EQ(g.ColorParamFi(INT32_MIN), TColoresIG::Black);
  EXPECT_EQ(g.ColorParamFi(INT32_MAX), TColoresIG::White);

  // Over a hypsometric table, close to the exact look-up: the inverse width
  // of a 5000 m interval is 13 for 13.1, so wide intervals lose about 1 %.
  g.SetDegradadoMarMontanya(true);
  g.InitFast();
  for (int v = -10500; v <= 4500; v += 7) {
    const TColorIG fast = g.ColorParamFi(v), exact = g.ColorParam(v);
    ASSERT_TRUE(Compara_Colores(fast, exact, 4)) << v << " " << std::hex << fast.valor << " " << exact.valor;
  }
}

TEST(Gradient, ColorParamFiDoesNotWrapWhenTruncationWidensAnInterval) {
  // Stops 0.9 and 2.1 truncate to 0 and 2, wider than the 1.2 the inverse
  // width was taken from; 32-bit sums gave channel 169 between two whites.
  TColorVariableParamsMC g;
  SetStops(g, {{TColoresIG::White, true, 0.9}, {TColoresIG::White, true, 2.1}});
  g.InitFast();
  EXPECT_EQ(g.ColorParamFi(1), TColoresIG::White);
  // Stop values beyond the int range are saturated, not undefined.
  SetStops(g, {{TColoresIG::Black, true, -1e30}, {TColoresIG::White, true, 1e30}});
  g.InitFast();
  EXPECT_EQ(g.ColorParamFi(0).Red(), g.ColorParamFi(0).Blue());
}

TEST(Gradient, FastTablesFollowEveryChange) {
  TColorVariableParamsMC g, other;
  auto changes = std::vector<void (*)(TColorVariableParamsMC&, TColorVariableParamsMC&)>{
      [](TColorVariableParamsMC& a, TColorVariableParamsMC&) { a.SetExtremos(0, 1); },
      [](TColorVariableParamsMC& a, TColorVariableParamsMC&) { a.SetDegradadoVario(); },
      [](TColorVariableParamsMC& a, TColorVariableParamsMC& b) { a = b; },
      [](TColorVariableParamsMC& a, TColorVariableParamsMC&) { a.AnyadeColor(TColoresIG::LtRed, true, 3); },
      [](TColorVariableParamsMC& a, TColorVariableParamsMC&) { a.VaciaFast(); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    g.InitFast();
    ASSERT_TRUE(g.HayFast());
    changes[i](g, other);
    EXPECT_FALSE(g.HayFast()) << i;
  }
}

TEST(Gradient, ColorBreak) {
  TColorVariableParamsMC g;
  g.SetDegradadoVario();
  g.SetExtremos(-3, 5);
  TColorIG below, above;
  double value = 99;
  for (auto ends : {std::pair{0, 3}, std::pair{3, 0}}) {
    ASSERT_TRUE(g.ColorBreak(ends.first, ends.second, below, above, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(below, TColoresIG::LtCyan);
    EXPECT_EQ(above, TColoresIG::Yellow);  // the fixed stop after it
  }
  EXPECT_FALSE(g.ColorBreak(0, 1, below, above, value));  // nothing strictly between
  EXPECT_FALSE(g.ColorBreak(2, 3, below, above, value));

  g.SetDegradadoMarMontanya(true);
  ASSERT_TRUE(g.ColorBreak(2, 4, below, above, value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(below, TColoresIG::LtBlue);
  EXPECT_EQ(above, TColoresIG::LtGreen);

  // A relative neighbour leaves the stop's own colour on that side.
  SetStops(g, {{Grey(0), false, 0}, {Grey(5), true, 5}, {Grey(9), false, 9}});
  ASSERT_TRUE(g.ColorBreak(0, 2, below, above, value));
  EXPECT_EQ(below, Grey(5));
  EXPECT_EQ(above, Grey(5));
  // Indices outside the list are clipped to it.
  ASSERT_TRUE(g.ColorBreak(-50, 50, below, above, value));
  EXPECT_EQ(value, 5);
}

TEST(Gradient, ColorParam256) {
  TColorVariableParamsMC g;
  g.SetExtremos(0, 10);
  const struct {
    double v;
    int level;
  } cases[] = {{10, 255}, {9.99, 255}, {5, 128}, {11, 255}, {0, 0}, {-1, 0}, {2.5, 64}};
  for (const auto& k : cases) EXPECT_EQ(g.ColorParam256(k.v, 77), k.level) << k.v;
  g.SetExtremos(3, 3.0005);
  EXPECT_EQ(g.ColorParam256(3.0002, 77), 77);
  EXPECT_EQ(g.ColorParam256(2, 77), 0);
  EXPECT_EQ(g.ColorParam256(4, 77), 255);
}

TEST(Gradient, ColorParam256inv) {
  TColorVariableParamsMC g;
  SetStops(g, {{TColoresIG::Black, false, 0}, {TColoresIG::White, false, 1}, {TColoresIG::LtRed, false, 2}});
  EXPECT_EQ(g.ColorParam256inv(0), TColoresIG::Black);
  EXPECT_EQ(g.ColorParam256inv(255), TColoresIG::LtRed);
  EXPECT_EQ(g.ColorParam256inv(51), Grey(102));  // 0.4 of the way to white
  EXPECT_EQ(g.ColorParam256inv(-5), TColoresIG::Black);
  EXPECT_EQ(g.ColorParam256inv(1000), TColoresIG::LtRed);
  for (int level = 0; level < 256; ++level) EXPECT_EQ(g.ColorParam256inv(level).Alpha(), 0);
}

TEST(Gradient, ParamAPixY) {
  TColorVariableParamsMC g;
  g.SetExtremos(0, 100);
  const TRectIG r(0, 0, 50, 200);
  const struct {
    double v;
    int mode;
    int y;
  } cases[] = {{0, 0, 167}, {100, 0, 33}, {50, 0, 100}, {0, 2, 190}, {100, 2, 10}, {0, 1, 167}};
  for (const auto& k : cases) EXPECT_EQ(g.ParamAPixY(r, k.v, k.mode), k.y) << k.v << " " << k.mode;
  EXPECT_EQ(g.ParamAPixY(TRectIG(0, 20, 50, 220), 0, 0), 187);  // shifted by the top
  g.SetExtremos(4, 4 + 1e-8);
  EXPECT_EQ(g.ParamAPixY(r, 4, 0), 0);
}

TEST(Gradient, AssignmentCopiesStopsOnly) {
  TColorVariableParamsMC a, b;
  b.SetDegradadoMarMontanya(true);
  b.SetExtremos(-1, 1);
  b.nombre = "b";
  b.nombre_fichero = "/x/b.hipcolrs";
  a.SetExtremos(10, 20);
  a = b;
  EXPECT_EQ(a.colores.Numero(), 9);
  EXPECT_EQ(a.colores[8].color, TColoresIG::LtCyan);
  EXPECT_EQ(a.minimo, 10);
  EXPECT_TRUE(a.nombre.IsEmpty());
  EXPECT_TRUE(a.nombre_fichero.IsEmpty());
  a.colores[0].color = TColoresIG::White;  // deep copies
  EXPECT_EQ(b.colores[0].color, TColoresIG::Black);
  a = a;
  EXPECT_EQ(a.colores.Numero(), 9);
}

TEST(Gradient, LookUpsWhileAnotherThreadChangesTheStops) {
  TColorVariableParamsMC g;
  g.SetExtremos(0, 100);
  std::thread painter([&g] {
    for (int i = 0; i < 20000; ++i) g.ColorParam(i % 120);
  });
  for (int i = 0; i < 500; ++i) {
    if (i % 2) g.SetDegradadoMarMontanya(true);
    else g.SetDegradadoVario();
    g.SetExtremos(-i, i);
  }
  painter.join();
}

// ---- Gradient file ----

class GradientFile : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "gradientXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    for (const std::string& f : written) std::remove(f.c_str());
    rmdir(dir.c_str());
  }
  std::string Path(const char* name) {
    written.push_back(dir + "/" + name);
    return written.back();
  }
  std::string WriteBytes(const char* name, const std::string& bytes) {
    const std::string p = Path(name);
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return p;
  }
  static std::string ReadBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void I32(std::string& b, uint32_t v) {
    char t[4];
    platform::StoreLE32(t, v);
    b.append(t, 4);
  }
  static void F64(std::string& b, double d) {
    char t[8];
    platform::StoreLE64(t, std::bit_cast<uint64_t>(d));
    b.append(t, 8);
  }
  // A version 1 file: no name field.
  static std::string Version1(int count) {
    std::string b;
    I32(b, 1);
    F64(b, -2);
    F64(b, 8);
    I32(b, uint32_t(count));
    for (int i = 0; i < count; ++i) {
      I32(b, TColorIG(i, 0, 0).valor);
      b.push_back(char(i % 2));
      F64(b, i * 10.0);
      F64(b, i * 100.0);
    }
    return b;
  }
  std::vector<std::string> written;
};

TEST_F(GradientFile, RoundTripKeepsEveryField) {
  TColorVariableParamsMC g;
  g.SetDegradadoVario();
  g.SetExtremos(-3, 5);
  g.nombre = "Climb ñ";
  const std::string p = Path("climb.hipcolrs");
  TStringErr_i err;
  ASSERT_TRUE(g.GuardaBin(TStringNomFitx(p.c_str()), err)) << err.c_str();
  EXPECT_STREQ(g.nombre_fichero.c_str(), p.c_str());

  const std::string bytes = ReadBytes(p);
  const size_t nameLen = std::strlen("Climb ñ");
  ASSERT_EQ(bytes.size(), 4 + 16 + 2 + nameLen + 1 + 4 + 4 * 21);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(uint8_t(bytes[20]), nameLen);
  EXPECT_EQ(bytes[22 + nameLen], '\0');

  TColorVariableParamsMC h;
  h.SetDegradadoGrises();
  h.InitFast();
  ASSERT_TRUE(h.LeeBin(TStringNomFitx(p.c_str()), err));
  EXPECT_FALSE(h.HayFast());
  EXPECT_EQ(h.minimo, -3);
  EXPECT_EQ(h.maximo, 5);
  EXPECT_STREQ(h.nombre.c_str(), "Climb ñ");
  ExpectStops(h, {{TColoresIG::LtBlue, false, -3},
                  {TColoresIG::LtCyan, true, 0},
                  {TColoresIG::Yellow, true, 0},
                  {TColoresIG::LtRed, false, 5}});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h.colores[i].valor, g.colores[i].valor);
    EXPECT_EQ(h.colores[i].valor_fijo, g.colores[i].valor_fijo);
  }
  // Saving with an empty name uses the file name last taken.
  g.nombre = "second";
  ASSERT_TRUE(g.GuardaBin(TStringNomFitx(), err));
  ASSERT_TRUE(h.LeeBin(TStringNomFitx(p.c_str()), err));
  EXPECT_STREQ(h.nombre.c_str(), "second");
}

TEST_F(GradientFile, Version1HasNoName) {
  const std::string p = WriteBytes("old.hipcolrs", Version1(3));
  TColorVariableParamsMC g;
  g.nombre = "before";
  TStringErr_i err;
  ASSERT_TRUE(g.LeeBin(TStringNomFitx(p.c_str()), err)) << err.c_str();
  EXPECT_TRUE(g.nombre.IsEmpty());
  EXPECT_EQ(g.minimo, -2);
  EXPECT_EQ(g.maximo, 8);
  ExpectStops(g, {{TColorIG(0, 0, 0), false, 0}, {TColorIG(1, 0, 0), true, 10}, {TColorIG(2, 0, 0), false, 200}});
}

TEST_F(GradientFile, NewerVersionIsRefusedAndLeavesNoStops) {
  std::string b = Version1(2);
  b[0] = 3;
  const std::string p = WriteBytes("new.hipcolrs", b);
  TColorVariableParamsMC g;
  g.SetExtremos(1, 2);
  TStringErr_i err;
  EXPECT_FALSE(g.LeeBin(TStringNomFitx(p.c_str()), err));
  EXPECT_EQ(g.colores.Numero(), 0);
  EXPECT_EQ(g.minimo, 1);
  EXPECT_EQ(g.maximo, 2);
  EXPECT_STREQ(err.c_str(), ("Version error in " + p).c_str());
  EXPECT_STREQ(g.nombre_fichero.c_str(), p.c_str());
}

TEST_F(GradientFile, MissingFileKeepsTheStops) {
  TColorVariableParamsMC g;
  TStringErr_i err;
  EXPECT_FALSE(g.LeeBin(TStringNomFitx(Path("none.hipcolrs").c_str()), err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(g.colores.Numero(), 6);
  err.Vacia();
  EXPECT_FALSE(g.GuardaBin(TStringNomFitx((dir + "/no/such/folder/x.hipcolrs").c_str()), err));
  EXPECT_FALSE(err.IsEmpty());
}

TEST_F(GradientFile, TruncatedAndCorruptFilesAreRefused) {
  // Every cut of a good version 2 file is refused, without a crash.
  TColorVariableParamsMC g;
  g.SetDegradadoMarMontanya(true);
  g.nombre = "sea";
  const std::string good = Path("good.hipcolrs");
  TStringErr_i err;
  ASSERT_TRUE(g.GuardaBin(TStringNomFitx(good.c_str()), err));
  const std::string bytes = ReadBytes(good);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::string p = WriteBytes("cut.hipcolrs", bytes.substr(0, cut));
    TColorVariableParamsMC h;
    h.SetExtremos(4, 5);
    err.Vacia();
    EXPECT_FALSE(h.LeeBin(TStringNomFitx(p.c_str()), err)) << cut;
    EXPECT_FALSE(err.IsEmpty()) << cut;
    EXPECT_EQ(h.colores.Numero(), 0) << cut;
    EXPECT_EQ(h.minimo, 4) << cut;
    EXPECT_TRUE(h.nombre.IsEmpty()) << cut;
  }

  std::string huge = Version1(0);
  huge.replace(20, 4, std::string("\xFF\xFF\xFF\x7F", 4));  // 2^31 - 1 stops, none present
  std::string negative = Version1(1);
  negative.replace(20, 4, std::string("\xFF\xFF\xFF\xFF", 4));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::string nanValue = Version1(2);
  platform::StoreLE64(&nanValue[24 + 21 + 5], std::bit_cast<uint64_t>(nan));  // second stop's fixed value
  std::string nanRange = Version1(1);
  platform::StoreLE64(&nanRange[4], std::bit_cast<uint64_t>(nan));
  std::string longName("\x02\0\0\0", 4);
  F64(longName, 0);
  F64(longName, 1);
  longName += std::string("\x00\x80", 2);  // 32768 > 32767
  longName += std::string(32769, 'a');
  I32(longName, 0);
  for (const std::string& bad : {huge, negative, nanValue, nanRange, longName}) {
    const std::string p = WriteBytes("bad.hipcolrs", bad);
    TColorVariableParamsMC h;
    err.Vacia();
    EXPECT_FALSE(h.LeeBin(TStringNomFitx(p.c_str()), err)) << bad.size();
    EXPECT_EQ(h.colores.Numero(), 0);
  }
}

TEST_F(GradientFile, UnsortedStopsAreSortedKeepingBreaks) {
  std::string b;
  I32(b, 1);
  F64(b, 0);
  F64(b, 10);
  I32(b, 3);
  auto stop = [&](TColorIG c, double v) {
    I32(b, c.valor);
    b.push_back(1);
    F64(b, v);
    F64(b, v);
  };
  stop(TColoresIG::White, 10);
  stop(TColoresIG::LtCyan, 0);
  stop(TColoresIG::Yellow, 0);
  const std::string p = WriteBytes("unsorted.hipcolrs", b);
  TColorVariableParamsMC g;
  TStringErr_i err;
  ASSERT_TRUE(g.LeeBin(TStringNomFitx(p.c_str()), err));
  ExpectStops(g, {{TColoresIG::LtCyan, true, 0}, {TColoresIG::Yellow, true, 0}, {TColoresIG::White, true, 10}});
}

}  // namespace
