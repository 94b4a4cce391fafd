// The view transform: the three modes' conversions and their inverses, the
// fixed-point copies and paths, and the transform stacks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/drawing/cvar.h"
#include "foundation/drawing/vistaidc.h"
#include "foundation/runtime/tickcount.h"

namespace {

class Transform : public TInterfaceGraficoCVAR {
 public:
  float escala = 1.0f;
  float Escala() const override { return escala; }
};

TMatriz3 Matriz3(std::initializer_list<double> v) {
  TMatriz3 m;
  std::copy(v.begin(), v.end(), m.m);
  return m;
}

TMatriz4 Matriz4(std::initializer_list<double> v) {
  TMatriz4 m;
  std::copy(v.begin(), v.end(), m.m);
  return m;
}

// A camera 10 units above the ground looking along +y: pixel x = 100 x / y
// + 200, pixel y = 100 + (1000 - 100 z) / y; in front when y > 0; screen
// depth 0 at y = 1 and 1 at y = 2.
TMatriz4 Camara() { return Matriz4({100, 200, 0, 0, 0, 100, -100, 1000, 0, 2, 0, -2, 0, 1, 0, 0}); }
// The same camera on the ground z = 0 (its x, y and w rows, x, y and
// translation columns), as the map view keeps matriz2D in mode 2.
TMatriz3 Suelo() { return Matriz3({100, 200, 0, 0, 100, 1000, 0, 1, 0}); }
TMatriz3 Plano() { return TMatriz3Desp(vector2D(50, -20)) * TMatriz3Giro(0.3) * TMatrizEscala(2); }

void Configura(Transform& t, int mode) {
  t.modo_3D = mode;
  t.matriz2D = mode == 0 ? Plano() : Suelo();
  ASSERT_TRUE(t.matriz2D.Inversa(t.matriz2D_inv));
  t.matriz4 = Camara();
  ASSERT_TRUE(t.matriz4.Inversa(t.matriz4_inv));
}

bool Iguales(const TMatriz3& a, const TMatriz3& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
bool Iguales(const TMatriz4& a, const TMatriz4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

// ---- world to screen ------------------------------------------------------------------------

TEST(CvarForward, PlanViewRoundsPerspectiveRoundsRealViewTruncates) {
  Transform t;
  TPointIG px;
  EXPECT_TRUE(t.cvar_matrix(vector2D(2.5, -1.7), px));
  EXPECT_EQ(px, TPointIG(3, -1));  // the half added before truncation toward zero
  EXPECT_TRUE(t.cvar_matrix(vector2Df(2.5f, -1.7f), px));
  EXPECT_EQ(px, TPointIG(3, -1));

  // The pixel of (3.14, 20, -0.12) is (215.7, 150.6); without height
  // (216, 150) rounded.
  const struct {
    int mode;
    TPointIG expected;
  } cases[] = {{1, {216, 150}}, {2, {215, 150}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mode);
    Configura(t, k.mode);
    EXPECT_TRUE(t.cvar_matrix(vector3D(3.14, 20, -0.12), px));
    EXPECT_EQ(px, k.expected);
    EXPECT_TRUE(t.cvar_matrix(vector3Df(3.14f, 20, -0.12f), px));
    EXPECT_EQ(px, k.expected);
  }
}

TEST(CvarForward, PointsOnOrBehindTheEye) {
  Transform t;
  Configura(t, 1);
  TPointIG px;
  vector2D v;
  // W = 0 exactly: only the vector2Df to vector2D form answers true.
  EXPECT_FALSE(t.cvar_matrix(vector2D(3, 0), px));
  EXPECT_FALSE(t.cvar_matrix(vector2Df(3, 0), px));
  EXPECT_FALSE(t.cvar_matrix(vector2D(3, 0), v));
  EXPECT_TRUE(t.cvar_matrix(vector2Df(3, 0), v));
  // Behind: W < 0.
  EXPECT_FALSE(t.cvar_matrix(vector2D(3, -5), px));
  EXPECT_FALSE(t.cvar_matrix(vector3D(3, -5, 2), px));
  EXPECT_TRUE(t.cvar_matrix(vector2Df(3, -5), v));

  // Mode 2 leaves a 2D output alone when W vanishes.
  Configura(t, 2);
  v = vector2D(-7, -7);
  EXPECT_FALSE(t.cvar_matrix(vector3D(3, 0, 1), v));
  EXPECT_EQ(v.x, -7);
  EXPECT_EQ(v.y, -7);
  vector3D w;
  EXPECT_FALSE(t.cvar_matrix(vector3D(3, -2, 1), w));
}

TEST(CvarForward, ThreeDInputByModeAndOpenGLSwitches) {
  const vector3D p(3.14, 20, -0.12);
  const struct {
    int mode;
    bool activa, puntos3D;
    vector2D expected;
  } cases[] = {
      {1, false, false, {215.7, 150.0}},  // the ground homography: height ignored
      {1, true, false, {215.7, 150.0}},
      {1, true, true, {215.7, 150.6}},    // both switches: the 4x4 matrix in any mode
      {2, false, false, {215.7, 150.6}},
      {0, true, true, {215.7, 150.6}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.mode << k.activa << k.puntos3D);
    Transform t;
    Configura(t, k.mode);
    t.activa_matriz4_opengl = k.activa;
    t.puntos3D_por_matriz4 = k.puntos3D;
    vector2D v;
    EXPECT_TRUE(t.cvar_matrix(p, v));
    EXPECT_NEAR(v.x, k.expected.x, 1e-9);
    EXPECT_NEAR(v.y, k.expected.y, 1e-9);
    vector3D v3;
    EXPECT_TRUE(t.cvar_matrix(p, v3));
    EXPECT_NEAR(v3.y, k.expected.y, 1e-9);
  }
  // Mode 0, no switches: matriz2D times (x, y, z) as a plain 3x3 product.
  Transform t;
  t.matriz2D = Matriz3({1, 0, 2, 0, 1, 3, 0, 0, 1});
  vector3D v3;
  EXPECT_TRUE(t.cvar_matrix(vector3D(1, 1, 5), v3));
  EXPECT_EQ(v3.x, 11);
  EXPECT_EQ(v3.y, 16);
  EXPECT_EQ(v3.z, 5);
}

TEST(CvarForward, HomogeneousPointsForClipping) {
  const struct {
    int mode;
    vector3D in, expected;
  } cases[] = {
      {0, {3, 4, 9}, {7, 9, 1}},              // affine, w = 1
      {1, {3, 20, 5}, {4300, 3000, 20}},      // homography, not divided
      {2, {3, 20, 0.5}, {4300, 3000, 20}},    // near the ground: the homography
      {2, {3, 20, 5}, {4300, 2500, 20}},      // the 4x4 matrix, Z dropped
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mode);
    Transform t;
    Configura(t, k.mode);
    if (k.mode == 0) t.matriz2D = TMatriz3Desp(vector2D(1, 1)) * TMatrizEscala(2);
    vector3D out;
    EXPECT_TRUE(t.cvarw_matrix(k.in, out));
    EXPECT_DOUBLE_EQ(out.x, k.expected.x);
    EXPECT_DOUBLE_EQ(out.y, k.expected.y);
    EXPECT_DOUBLE_EQ(out.z, k.expected.z);
  }
}

// ---- screen to world ------------------------------------------------------------------------

TEST(CvarInverse, EachModeRoundTrips) {
  const std::vector<vector3D> points = {{0.5, 1, 0}, {10.5, -3.25, 0}, {-1000, 250, 0}, {3, 20, 0}, {100, 250, 0}};
  for (int mode = 0; mode < 3; mode++) {
    SCOPED_TRACE(mode);
    Transform t;
    Configura(t, mode);
    for (const vector3D& p : points) {
      if (mode != 0 && p.y <= 0) continue;
      vector2D px, back;
      t.cvar_matrix(p.vecXY(), px);
      EXPECT_TRUE(t.cvar_inv_matrix(px, back));
      EXPECT_NEAR(back.x, p.x, 1e-9);
      EXPECT_NEAR(back.y, p.y, 1e-9);
      // The integer pixel lands within a pixel's worth of world units.
      TPointIG ip;
      t.cvar_matrix(p.vecXY(), ip);
      vector3D back3;
      EXPECT_TRUE(t.cvar_inv_matrix(ip, back3));
      vector2D again;
      t.cvar_matrix(back3.vecXY(), again);
      EXPECT_NEAR(again.x, ip.x, 1e-6);
      EXPECT_NEAR(again.y, ip.y, 1e-6);
      EXPECT_NEAR(back3.z, mode == 0 ? 0.0 : 1.0, 1e-9);
    }
  }
}

TEST(CvarInverse, RealViewAndGroundRay) {
  Transform t;
  Configura(t, 2);
  for (const vector3D& p : {vector3D(3, 20, 5), vector3D(-7.5, 4, 0), vector3D(100, 250, -30)}) {
    vector3D screen, back;
    EXPECT_TRUE(t.cvar_matrix(p, screen));
    EXPECT_TRUE(t.cvar_inv_matrix(screen, back));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    EXPECT_NEAR(back.z, p.z, 1e-9);
  }
  // With the 4x4 OpenGL matrix active a pixel is cast as a ray onto z = 0.
  t.activa_matriz4_opengl = true;
  for (const vector2D& g : {vector2D(3, 20), vector2D(-40, 7.5)}) {
    vector2D px, back;
    EXPECT_TRUE(t.cvar_matrix(g, px));
    EXPECT_TRUE(t.cvar_inv_matrix(px, back));
    EXPECT_NEAR(back.x, g.x, 1e-6);
    EXPECT_NEAR(back.y, g.y, 1e-6);
  }
  vector2D ground;
  EXPECT_TRUE(t.cvar_inv_matrix(TPointIG(215, 150), ground));
  EXPECT_NEAR(ground.y, 20, 1e-6);
  // A ray parallel to the ground: no answer, output untouched. This inverse
  // puts both depths at height 1.
  t.matriz4_inv = Matriz4({1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1});
  vector2D out(-3, -3);
  EXPECT_FALSE(t.cvar_inv_matrix(vector2D(5, 5), out));
  EXPECT_EQ(out.x, -3);
}

// ---- fixed-point copies -------------------------------------------------------------------------

TEST(CvarInts, FractionBitsByModeAndScale) {
  const struct {
    const char* name;
    int mode;
    bool menos;
    TMatriz3 m;
    int bits, estado;
  } cases[] = {
      {"identity plan view: 4080 * 2^18 fits, 4080 * 2^19 not", 0, false, TMatriz3(), 18, 1},
      {"identity plan view, one bit less allowed", 0, true, TMatriz3(), 18, 1},
      {"identity perspective", 1, false, TMatriz3(), 18, 1},
      {"perspective needing 17 bits", 1, false, TMatrizEscala(1.5), 17, 0},
      {"perspective with one bit less", 1, true, TMatrizEscala(1.5), 17, 1},
      {"plan view needing 16 bits", 0, false, TMatrizEscala(3), 16, 0},
      {"plan view with one bit less", 0, true, TMatrizEscala(3), 16, 1},
      {"translation beyond 2^30 at 18 bits", 0, false, TMatriz3Desp(vector2D(5000, 0)), 17, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Transform t;
    t.modo_3D = k.mode;
    t.matriz2D = k.m;
    t.CalculaMatrixInts(k.menos);
    EXPECT_EQ(t.bits_matriz2D_int, k.bits);
    EXPECT_EQ(t.estado_matriz2D_int, k.estado);
  }
}

TEST(CvarInts, RoundingOfTheCopies) {
  Transform t;
  t.modo_3D = 2;
  const double half = 2.5 / 262144;  // 2.5 units at 18 bits
  t.matriz2D(0, 1) = -half;
  t.matriz2D(1, 0) = half;
  t.matriz4(0, 1) = -half;
  t.matriz4(1, 0) = half;
  t.matriz4_modelo_vista = Matriz4({1, 0, 0, 0, 0, 1, 0, 0, 0.5, -0.25, 1.0, -100.7, 0, 0, 0, 1});
  t.CalculaMatrixInts(false);
  ASSERT_EQ(t.bits_matriz2D_int, 18);
  ASSERT_EQ(t.bits_matriz4_int, 18);
  ASSERT_TRUE(t.valida_matriz4_int);
  // The 2D copy rounds half away from zero, the 4x4 one adds the half.
  const int32_t i2[9] = {262144, -3, 0, 3, 262144, 0, 0, 0, 262144};
  for (int i = 0; i < 9; i++) EXPECT_EQ(t.matriz2D_int[i], i2[i]) << i;
  EXPECT_EQ(t.matriz4_int[0], 262144);
  EXPECT_EQ(t.matriz4_int[1], -2);
  EXPECT_EQ(t.matriz4_int[4], 3);
  EXPECT_TRUE(t.valida_profundidad_int);
  const int32_t depth[4] = {128, -64, 256, -25779};
  for (int j = 0; j < 4; j++) EXPECT_EQ(t.profundidad_int[j], depth[j]) << j;

  const struct {
    double diagonal;
    int bits;
    bool valid;
  } cases4[] = {{1, 18, true}, {4, 16, true}, {5, 15, false}};
  for (const auto& k : cases4) {
    SCOPED_TRACE(k.diagonal);
    Transform u;
    u.modo_3D = 2;
    u.matriz4 = TMatriz4Escala(k.diagonal);
    u.matriz4(3, 3) = k.diagonal;
    u.CalculaMatrixInts(false);
    EXPECT_EQ(u.bits_matriz4_int, k.bits);
    EXPECT_EQ(u.valida_matriz4_int, k.valid);
  }
}

TEST(CvarInts, TwoDPathsByMode) {
  TMatriz3 flagged = Matriz3({1, 0, 0, 0, 1, 0, 0, 0, 2});
  flagged.proyectiva = 1;
  // The integer copy is made to double every point, so that its use shows.
  auto doubling = [](Transform& t) {
    t.matriz2D_int[0] *= 2;
    t.matriz2D_int[4] *= 2;
  };
  const struct {
    const char* name;
    int mode;
    TMatriz3 m;
    bool tamper;
    TPointIG p;
    int limite;
    TPointIG expected;
    bool result;
  } cases[] = {
      {"near the low edge: doubles", 1, TMatriz3(), true, {3, 100}, 500, {3, 100}, true},
      {"at the bound: doubles", 1, TMatriz3(), true, {100, 500}, 500, {100, 500}, true},
      {"inside: integers", 1, TMatriz3(), true, {4, 100}, 500, {8, 200}, true},
      {"inside near the bound", 1, TMatriz3(), true, {100, 499}, 500, {200, 998}, true},
      {"behind the eye", 1, Matriz3({1, 0, 0, 0, 1, 0, 0, -1, 50}), false, {10, 60}, 500, {-1, -6}, false},
      // The arithmetic shift floors where the double path rounds (-1, 3).
      {"plan view shifts", 0, TMatrizEscala(0.5), false, {-3, 5}, 0, {-2, 2}, true},
      {"plan view with a projective flag: doubles", 0, flagged, false, {-3, 5}, 0,
       {-1, 3}, true},
      // 5000 + 4090 at 18 bits overflows 32 bits; it was a pixel at -7294.
      {"beyond 4080 units", 0, TMatriz3Desp(vector2D(4090, 0)), false, {5000, 10}, 0, {9090, 10}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Transform t;
    t.modo_3D = k.mode;
    t.matriz2D = k.m;
    t.CalculaMatrixInts(false);
    ASSERT_EQ(t.estado_matriz2D_int, 1);
    if (k.tamper) doubling(t);
    TPointIG out;
    EXPECT_EQ(t.cvar_matrixInt(k.p, out, k.limite), k.result);
    EXPECT_EQ(out, k.expected);
  }
}

TEST(CvarInts, ZeroWKeepsTheUnscaledSums) {
  Transform t;
  t.modo_3D = 1;
  t.CalculaMatrixInts(false);
  t.matriz2D_int[6] = 1;
  t.matriz2D_int[7] = -1;
  t.matriz2D_int[8] = 0;
  TPointIG out;
  EXPECT_FALSE(t.cvar_matrixInt(TPointIG(50, 50), out, 500));
  EXPECT_EQ(out, TPointIG(50 << 18, 50 << 18));
}

TEST(CvarInts, ThreeDPaths) {
  // J: pixel = ((j0 x + z) / w, y / w), with w = j15.
  auto configura = [](Transform& t, int32_t j0, int32_t j15) {
    t.modo_3D = 2;
    t.valida_matriz4_int = true;
    std::memset(t.matriz4_int, 0, sizeof t.matriz4_int);
    t.matriz4_int[0] = j0;
    t.matriz4_int[2] = 1;
    t.matriz4_int[5] = 1;
    t.matriz4_int[15] = j15;
  };
  const struct {
    const char* name;
    int32_t j0, j15;
    bool valid;
    TPointIG p;
    int z;
    TPointIG expected;
    bool result;
  } cases[] = {
      {"no height: the 2D path", 2, 1, true, {10, 20}, 0, {10, 20}, true},
      {"integers", 2, 1, true, {10, 20}, 7, {27, 20}, true},
      {"near the low edge: the 4x4 in doubles", 2, 1, true, {3, 20}, 7, {3, 20}, true},
      {"no valid copy: doubles", 2, 1, false, {10, 20}, 7, {10, 20}, true},
      {"division truncates toward zero", 2, 2, true, {4, 20}, -15, {-3, 10}, true},
      {"W = 0: the unscaled sums", 2, 0, true, {10, 20}, 7, {27, 20}, false},
      {"behind the eye", 2, -1, true, {10, 20}, 7, {-27, -20}, false},
      // 2^30 * 4 overflows 32 bits.
      {"large products", 1 << 30, 1 << 20, true, {4, 20}, 7, {4096, 0}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Transform t;
    configura(t, k.j0, k.j15);
    t.valida_matriz4_int = k.valid;
    TPointIG out;
    EXPECT_EQ(t.cvar_matrixInt4(k.p, k.z, out, 500), k.result);
    EXPECT_EQ(out, k.expected);
  }
}

// ---- transform stacks ---------------------------------------------------------------------------

TEST(CvarStacks, PushCombinesPopRestoresExactly) {
  const TMatriz3 base = TMatriz3Giro(0.7) * TMatrizEscala(3);
  const TMatriz3 m = TMatriz3Desp(vector2D(10, -4));
  const struct {
    bool antes, combinar;
    TMatriz3 expected;
  } cases[] = {{false, false, m}, {true, true, m * base}, {false, true, base * m}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.antes << k.combinar);
    Transform t;
    t.Empila_Transformacion(base, false, false, 0);
    const TMatriz3 before = t.matriz2D, beforeInv = t.matriz2D_inv;
    t.Empila_Transformacion(m, k.antes, k.combinar, 0);
    EXPECT_TRUE(Iguales(t.matriz2D, k.expected));
    const TMatriz3 id = t.matriz2D * t.matriz2D_inv;
    for (int i = 0; i < 9; i++) EXPECT_NEAR(id.m[i], i % 4 == 0 ? 1 : 0, 1e-12);
    t.Empila_Transformacion(TMatrizEscala(0.1), false, true, 0);
    EXPECT_EQ(t.pila2D.Numero(), 3);
    t.Desempila_Transformacion();
    t.Desempila_Transformacion();
    EXPECT_TRUE(Iguales(t.matriz2D, before));
    EXPECT_TRUE(Iguales(t.matriz2D_inv, beforeInv));
  }
}

TEST(CvarStacks, EmptyAndSingular) {
  Transform t;
  EXPECT_THROW(t.Desempila_Transformacion(), TXErrorVectoresDG);

  // A singular matrix is taken, its inverse is not: the old one stays.
  t.Empila_Transformacion(TMatrizEscala(2), false, false, 0);
  const TMatriz3 inv = t.matriz2D_inv;
  const TMatriz3 singular = Matriz3({1, 2, 0, 2, 4, 0, 0, 0, 1});
  t.Empila_Transformacion(singular, false, false, 0);
  EXPECT_TRUE(Iguales(t.matriz2D, singular));
  EXPECT_TRUE(Iguales(t.matriz2D_inv, inv));

  t.matriz4 = TMatriz4Escala(2);
  ASSERT_TRUE(t.matriz4.Inversa(t.matriz4_inv));
  const TMatriz4 inv4 = t.matriz4_inv;
  t.Empila_Transformacion4(singular, false, true);
  EXPECT_TRUE(Iguales(t.matriz4_inv, inv4));
}

TEST(CvarStacks, FourByFourPushAndPop) {
  Transform t;
  t.matriz4 = Camara();
  t.matriz4_modelo_vista = TMatriz4Escala(0.5);
  ASSERT_TRUE(t.matriz4.Inversa(t.matriz4_inv));
  const TMatriz4 m4 = t.matriz4, mv = t.matriz4_modelo_vista, inv = t.matriz4_inv;

  t.Desempila_Transformacion4();  // nothing pushed: nothing changes
  EXPECT_TRUE(Iguales(t.matriz4, m4));
  EXPECT_TRUE(Iguales(t.matriz4_modelo_vista, mv));

  // A local frame moved by (10, 20) and scaled by 2 in x, y and w.
  const TMatriz3 local = Matriz3({2, 0, 10, 0, 2, 20, 0, 0, 1});
  t.Empila_Transformacion4(local, false, true);
  TMatriz4 e;
  e.Lee_SubMatrix3(local, 0, 0);
  EXPECT_EQ(e(2, 2), 1);
  EXPECT_EQ(e(0, 3), 10);
  EXPECT_TRUE(Iguales(t.matriz4, m4 * e));
  EXPECT_TRUE(Iguales(t.matriz4_modelo_vista, mv * e));
  // The local point (1, 1) at height 5 is the world point (12, 22, 5).
  TPointIG a, b;
  t.modo_3D = 2;
  t.cvar_matrix(vector3D(1, 1, 5), a);
  Transform world;
  world.modo_3D = 2;
  world.matriz4 = m4;
  world.cvar_matrix(vector3D(12, 22, 5), b);
  EXPECT_EQ(a, b);
  const TMatriz4 id = t.matriz4 * t.matriz4_inv;
  for (int i = 0; i < 16; i++) EXPECT_NEAR(id.m[i], i % 5 == 0 ? 1 : 0, 1e-9);

  t.Desempila_Transformacion4();
  EXPECT_TRUE(Iguales(t.matriz4, m4));
  EXPECT_TRUE(Iguales(t.matriz4_modelo_vista, mv));
  EXPECT_TRUE(Iguales(t.matriz4_inv, inv));  // recomputed from the restored matrix
  EXPECT_EQ(t.pila4.Numero(), 0);
  EXPECT_EQ(t.pila4_modelo_vista.Numero(), 0);
}

// ---- saved views, scales, horizon, counters ----------------------------------------------------

TEST(CvarMisc, SavedViewCarriesTheTwoMatrices) {
  Transform t;
  t.Empila_Transformacion(Plano(), false, false, 0);
  TVistaIDC vista;
  t.Guarda_Vista(vista);
  EXPECT_TRUE(Iguales(vista.matriz2D, t.matriz2D));
  EXPECT_TRUE(Iguales(vista.matriz2D_inv, t.matriz2D_inv));
  Transform u;
  u.Restaura_Vista(vista);
  EXPECT_TRUE(Iguales(u.matriz2D, t.matriz2D));
  EXPECT_TRUE(Iguales(u.matriz2D_inv, t.matriz2D_inv));
}

TEST(CvarMisc, UniformScalesHorizonAndCounters) {
  Transform t;
  t.escala = 0.3f;
  int untouched = 77;
  EXPECT_EQ(t.EscalaPunt3Dii_mpix(1, 2, 3, 4, untouched), 3);
  EXPECT_EQ(untouched, 77);
  t.escala = 2.5f;
  EXPECT_EQ(t.EscalaPuntY(400), 2.5f);
  EXPECT_EQ(t.EscalaPuntY16(0), 163840);
  EXPECT_EQ(t.EscalaPuntY16_64(0), 163840);
  EXPECT_EQ(t.GetCoefPuntY16(), 16);
  EXPECT_EQ(t.Rumbo(), 0.0f);

  t.fila_horizonte = 120;
  t.fila_horizonte2 = 80;
  const struct {
    int mode, horizonte, zf;
  } cases[] = {{0, 0, 0}, {1, 120, 120}, {2, 120, 80}};
  for (const auto& k : cases) {
    t.modo_3D = k.mode;
    EXPECT_EQ(t.GetYHorizonte(), k.horizonte) << k.mode;
    EXPECT_EQ(t.GetYHorizonte_zf(), k.zf) << k.mode;
    EXPECT_EQ(t.vista_3D_real(), k.mode == 2);
  }

  struct Ticks : TTickSource {
    double NowMs() const override { return 12345.0; }
  } ticks;
  SetTickSource(&ticks);
  t.contador_polilineas = 20001;
  t.ResetCountsTimers();
  SetTickSource(nullptr);
  EXPECT_EQ(t.contador_polilineas, 0);
  EXPECT_EQ(t.tick_contador, 12345u);
}
