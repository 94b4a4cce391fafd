#include <gtest/gtest.h>

#include <cmath>

#include "config_prueba.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"

namespace {

const char* const G = "\xC2\xBA";  // U+00BA in UTF-8

std::string Txt(const DString& s) { return s.c_str(); }

TEST(PuntoGrados, DegreeSignIsUtf8) { EXPECT_STREQ(TPuntoGrados::CharGrados(), G); }

TEST(PuntoGrados, NotationsInEveryMode) {
  struct Caso {
    bool latitud;
    double valor;
    int modo;
    std::string texto;
  };
  const std::string g = G;
  const Caso casos[] = {
      {true, -41.4, 0, "41.400000" + g + "S"},
      {true, -41.4, 1, "41" + g + "24.000'S"},
      {true, -41.4, 2, "41" + g + "24'00.00\"S"},
      {true, -41.4, 3, "46.0000000gr S"},
      {true, -41.4, 4, "-41.4000000"},
      {true, -0.5, 1, "00" + g + "30.000'S"},
      {false, 2.5, 1, "002" + g + "30.000'E"},
      {false, -2.5, 2, "002" + g + "30'00.00\"W"},
      {false, -2.5, 4, "-2.5000000"},
      {true, 45, 3, "50.0000000gr N"},
      {false, 2.337229166666667, 3, "0.0000000gr E"},
      {true, 23.99999999, 1, "24" + g + "00.000'N"},   // minutes carry
      {true, 59.9999997, 2, "60" + g + "00'00.00\"N"},  // seconds carry twice
      {true, 10, 5, ""},                                // no such mode
  };
  for (const Caso& k : casos) {
    TPuntoGrados p(k.latitud ? 0 : k.valor, k.latitud ? k.valor : 0);
    DString s;
    if (k.latitud)
      p.A_Str_Y(s, k.modo);
    else
      p.A_Str_X(s, k.modo);
    EXPECT_EQ(Txt(s), k.texto) << k.valor << " mode " << k.modo;
  }
}

TEST(PuntoGrados, ModesZeroToTwoAppendThreeAndFourReplace) {
  TPuntoGrados p(2.5, 41.4);
  DString s("a:");
  p.A_Str_Y(s, 0);
  EXPECT_EQ(Txt(s), std::string("a:41.400000") + G + "N");
  s = "a:";
  p.A_Str_Y(s, 4);
  EXPECT_EQ(Txt(s), "41.4000000");
  s = "";
  p.A_Str(s, true, 0);
  EXPECT_EQ(Txt(s), std::string("41.400000") + G + "N\t2.500000" + G + "E");
}

TEST(PuntoGrados, NegativeModeReadsTheSetting) {
  TConfigPrueba cfg;
  cfg.modo = 2;
  TPuntoGrados p(0, -41.4);
  DString s, d, m, sg;
  p.A_Str_Y(s, -1);
  EXPECT_EQ(Txt(s), std::string("41") + G + "24'00.00\"S");
  cfg.modo = 4;
  p.A_Str_Y_GGMMSS(d, m, sg);
  EXPECT_EQ(Txt(d), "41.4000000");  // magnitude here, sign only in A_Str_Y
  EXPECT_EQ(Txt(m), "");
  cfg.modo = 2;
  TPuntoGrados q(0, 59.9999997);
  q.A_Str_Y_GGMMSS(d, m, sg);
  EXPECT_EQ(Txt(d), "60");
  EXPECT_EQ(Txt(m), "00");
  EXPECT_EQ(Txt(sg), "00.00");
}

TEST(PuntoGrados, FixedDecimalsWithCarry) {
  struct Caso {
    double v;
    int n, limite;
    std::string texto;
    int carry;
  };
  const Caso casos[] = {{23.99960, 3, 100, "24.000", 0}, {59.9996, 3, 60, "00.000", 1},
                        {5.12345, 2, 60, "05.12", 0},   {5.125, 2, 60, "05.13", 0}};
  for (const Caso& k : casos) {
    DString s;
    int carry = -1;
    TPuntoGrados::A_Str2Format(s, k.v, k.n, k.limite, carry);
    EXPECT_EQ(Txt(s), k.texto) << k.v;
    EXPECT_EQ(carry, k.carry) << k.v;
  }
}

TEST(PuntoGrados, IgcField) {
  DString s;
  TPuntoGrados(-2.25, 41.4).A_Str_IGC(s);
  EXPECT_EQ(Txt(s), "4124000N00215000W");
  TPuntoGrados(2.999999, -0.0166665).A_Str_IGC(s);  // minutes truncated
  EXPECT_EQ(Txt(s), "0000999S00259999E");
  TPuntoGrados p;
  DString err;
  EXPECT_TRUE(p.Lee_IGC("4124000N00215000W", err));
  EXPECT_NEAR(p.y, 41.4, 1e-12);
  EXPECT_NEAR(p.x, -2.25, 1e-12);
  EXPECT_TRUE(p.Lee_IGC("0000999S00259999Exyz", err));
  EXPECT_NEAR(p.y, -999 / 60000.0, 1e-12);
  EXPECT_NEAR(p.x, 2 + 59999 / 60000.0, 1e-12);
  // Short texts are refused instead of read past their end.
  p = TPuntoGrados(5, 6);
  EXPECT_FALSE(p.Lee_IGC("4124000N00215000", err));
  EXPECT_FALSE(p.Lee_IGC(nullptr, err));
  EXPECT_EQ(p.x, 5);
}

TEST(PuntoGrados, ReadOneAngle) {
  struct Caso {
    const char* texto;
    bool ok, latitud;
    double valor;
  };
  const Caso casos[] = {
      {"41\xC2\xBA"
       "24'30N",
       true, true, 41.408333333},
      {"41\xBA"
       "24'30N",
       true, true, 41.408333333},
      {"W2.5", true, false, -2.5},
      {"41\xC2\xBA"
       "24.5'S",
       true, true, -41.408333333},
      {"41 24 30 N", true, true, 41},  // no "'": only the first number
      {"s 41 30", true, true, -41},
      {" 2\xC2\xB0 30' e ", true, false, 2.5},
      {"41\xC2\xBAN", true, true, 41},
      {"41.5", false, false, 0},
      {"", false, false, 0},
  };
  for (const Caso& k : casos) {
    bool lat = !k.latitud;
    double v = 0;
    DString err;
    EXPECT_EQ(TPuntoGrados::Lee_Coord(k.texto, lat, v, err), k.ok) << k.texto;
    if (k.ok) {
      EXPECT_EQ(lat, k.latitud) << k.texto;
      EXPECT_NEAR(v, k.valor, 1e-8) << k.texto;
    } else {
      EXPECT_EQ(Txt(err), "NO quadrant leter found: (N,S,E,W)");
    }
  }
}

TEST(PuntoGrados, ReadGradsAndPairs) {
  TConfigPrueba cfg;
  cfg.modo = 3;
  bool lat = false;
  double v = 0;
  DString err;
  EXPECT_TRUE(TPuntoGrados::Lee_Coord("50gr N", lat, v, err));
  EXPECT_NEAR(v, 45, 1e-12);
  EXPECT_TRUE(TPuntoGrados::Lee_Coord("0GR W", lat, v, err));
  EXPECT_NEAR(v, -2.337229166666667, 1e-12);
  TPuntoGrados p;
  for (auto par : {std::pair{"2.5E", "41N"}, std::pair{"41N", "2.5E"}}) {
    p = TPuntoGrados();
    cfg.modo = 1;
    EXPECT_TRUE(p.Lee_X_Y(par.first, par.second, err));
    EXPECT_EQ(p.x, 2.5);
    EXPECT_EQ(p.y, 41);
  }
  p = TPuntoGrados();
  EXPECT_FALSE(p.Lee_X_Y("41N", "2.5", err));
  EXPECT_EQ(p.y, 41);  // the first stays stored
}

TEST(PuntoGrados, ReadSeparateFields) {
  TConfigPrueba cfg;
  struct Caso {
    int modo;
    const char *g, *m, *s;
    double signo;
    bool ok;
    double valor;
  };
  const Caso casos[] = {
      {0, "41.5", "", "", 1, true, 41.5},        {4, "-3.25", nullptr, nullptr, 1, true, -3.25},
      {1, "41.9", "30", "", -1, true, -41.5},    {1, "41", "61", "", 1, false, 0},
      {1, "41", "60", "", 1, true, 42},          {1, "41", "-1", "", 1, false, 0},
      {2, "41", "24", "30", 1, true, 41.408333333}, {2, "41", "24", "60.5", 1, false, 0},
      {2, "41", "61", "0", 1, false, 0},         {3, "50", "", "", 1, true, 45},
  };
  for (const Caso& k : casos) {
    cfg.modo = k.modo;
    double v = 0;
    DString err;
    EXPECT_EQ(TPuntoGrados::Lee_GGMMSS(true, v, k.g, k.m, k.s, k.signo, err, false), k.ok) << k.modo << k.m;
    if (k.ok)
      EXPECT_NEAR(v, k.valor, 1e-8);
    else
      EXPECT_EQ(Txt(err), "Minutes and seconds must be between 0 and 60");
  }
  cfg.modo = 0;
  double v = 0;
  DString err;
  EXPECT_TRUE(TPuntoGrados::Lee_GGMMSS(true, v, "41,5", "", "", 1, err, true));
  EXPECT_EQ(v, 41.5);
  cfg.modo = 3;
  TPuntoGrados p;
  EXPECT_TRUE(p.Lee_X_Y_GGMMSS("0", "", "", 1, "50", "", "", -1, err));
  EXPECT_NEAR(p.x, 2.337229166666667, 1e-12);
  EXPECT_NEAR(p.y, -45, 1e-12);
}

TEST(PuntoGrados, ReadFreeText) {
  struct Caso {
    const char* texto;
    bool ok;
    double x, y;
  };
  const Caso casos[] = {
      {"N41\xC2\xBA"
       "24' E2\xC2\xBA"
       "10'",
       true, 2.1666666667, 41.4},
      {"41\xC2\xBA 24' N 2\xC2\xBA 10' E", true, 2.1666666667, 41.4},
      {"41\xC2\xBA 24' n 2\xC2\xBA 10' w", true, -2.1666666667, 41.4},
      {"s41\xB0 30\xB4 e2\xC2\xB0 0` 36\xB4\xB4", true, 2.01, -41.5},
      {"41N 2E", true, 0, 0},  // numbers without unit signs add nothing
      {"41\xC2\xBA N", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Caso& k : casos) {
    TPuntoGrados p(7, 7);
    DString err("x");
    EXPECT_EQ(p.LeeEx(k.texto, err), k.ok) << k.texto;
    EXPECT_EQ(Txt(err), "x");
    if (k.ok) {
      EXPECT_NEAR(p.x, k.x, 1e-9) << k.texto;
      EXPECT_NEAR(p.y, k.y, 1e-9) << k.texto;
    }
  }
}

TEST(PuntoGrados, ReadAprs) {
  struct Caso {
    const char* texto;
    bool ok;
    double x, y;
  };
  const Caso casos[] = {
      {"41.24.30N,2.10.15E", true, 2.1708333333, 41.4083333333},
      {"2.10.15W,41.24.30S", true, -2.1708333333, -41.4083333333},
      {"41.24.30N", false, 0, 0},
      {"41.24.30N,2.10.15E,1", false, 0, 0},
      {"41.24.30N,2.10.15N", false, 0, 0},
      {"41.24N,2.10.15E", false, 0, 0},
      {"41.24.30.1N,2.10.15E", false, 0, 0},
  };
  for (const Caso& k : casos) {
    TPuntoGrados p;
    EXPECT_EQ(p.Lee_X_Y_APRS(k.texto), k.ok) << k.texto;
    if (k.ok) {
      EXPECT_NEAR(p.x, k.x, 1e-9);
      EXPECT_NEAR(p.y, k.y, 1e-9);
    }
  }
}

TEST(PuntoGrados, PartsOfTheAngle) {
  TPuntoGrados p(-2.25, 41.4);
  EXPECT_EQ(p.NorteSur(), 'N');
  EXPECT_EQ(p.EsteOeste(), 'W');
  EXPECT_EQ(TPuntoGrados(0, 0).NorteSur(), 'N');
  EXPECT_EQ(TPuntoGrados(0, 0).EsteOeste(), 'E');
  EXPECT_EQ(p.GradosY(), 41);
  EXPECT_EQ(p.GradosX(), 2);
  EXPECT_NEAR(p.MinutosY_fl(), 24, 1e-9);
  EXPECT_NEAR(p.MinutosX_fl(), 15, 1e-9);
}

}  // namespace
