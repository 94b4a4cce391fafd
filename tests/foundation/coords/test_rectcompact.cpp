#include <gtest/gtest.h>

#include <cmath>

#include "foundation/coords/rectcompact.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/angles.h"
#include "punto_prueba.h"

namespace {

TEST(RectCoordf, GrowthAndMerge) {
  TRectCoordf r;
  EXPECT_FALSE(r.Lleno());
  TPuntoCoord c;
  EXPECT_FALSE(r.PuntoCentral(c));
  r.Incrementa(P(2, 41));
  EXPECT_TRUE(r.Lleno());
  EXPECT_FLOAT_EQ(r.oeste, 2);
  EXPECT_FLOAT_EQ(r.este, 2);
  r.Incrementa(P(-1, 43), 5000.0f);  // the margin has no effect
  EXPECT_FLOAT_EQ(r.oeste, -1);
  EXPECT_FLOAT_EQ(r.este, 2);
  EXPECT_FLOAT_EQ(r.sur, 41);
  EXPECT_FLOAT_EQ(r.norte, 43);

  TRectCoordf copia = r;
  copia.Incrementa(TRectCoordf());  // empty other: unchanged
  EXPECT_FLOAT_EQ(copia.oeste, -1);
  EXPECT_FLOAT_EQ(copia.norte, 43);

  TRectCoordf vacio;
  vacio.Incrementa(r);  // empty this: a copy
  EXPECT_FLOAT_EQ(vacio.oeste, -1);
  EXPECT_FLOAT_EQ(vacio.sur, 41);

  TRectCoordf otro;
  otro.oeste = 5, otro.sur = 40, otro.este = 6, otro.norte = 42;
  r.Incrementa(otro);
  EXPECT_FLOAT_EQ(r.este, 6);
  EXPECT_FLOAT_EQ(r.sur, 40);
  EXPECT_FLOAT_EQ(r.norte, 43);
  ASSERT_TRUE(r.PuntoCentral(c));
  EXPECT_NEAR(c.Get_x(), 2.5, 1e-6);
  EXPECT_NEAR(c.Get_y(), 41.5, 1e-6);
  EXPECT_NEAR(r.Centro().Get_x(), 2.5, 1e-6);
}

TEST(RectCoordf, ContainmentIsStrictAndContactInclusive) {
  TRectCoordf r;
  r.oeste = 0, r.sur = 0, r.este = 10, r.norte = 10;
  EXPECT_TRUE(r.Punto_Interior(P(5, 5), 0));
  EXPECT_FALSE(r.Punto_Interior(P(10, 5), 0));
  EXPECT_FALSE(r.Punto_Interior(P(5, 0), 0));
  EXPECT_TRUE(r.Punto_Interior(P(10, 5), 0.001f));

  struct {
    double ax, ay, bx, by;
    bool toca;
  } lineas[] = {
      {-5, 5, -1, 7, false}, {11, 5, 12, 20, false}, {3, -1, 4, -2, false}, {3, 11, 4, 12, false},
      // Crossing the corner region counts: the test is only a quick filter.
      {-1, 12, 12, 5, true}, {-5, 5, 15, 5, true},
  };
  for (const auto& l : lineas)
    EXPECT_EQ(r.Linea_Contacto(P(l.ax, l.ay), P(l.bx, l.by)), l.toca) << l.ax << "," << l.ay;

  TRectCoordf lado;
  lado.oeste = 10, lado.sur = 2, lado.este = 20, lado.norte = 3;
  EXPECT_TRUE(r.Rect_Contacto(lado));
  lado.oeste = 10.5f;
  EXPECT_FALSE(r.Rect_Contacto(lado));
}

TEST(RectCoordf, SizesInMetres) {
  struct {
    float sur, norte;
    double latRef;
  } casos[] = {{40, 42, 40}, {-42, -40, 40}, {-1, 3, 0}};
  for (const auto& c : casos) {
    TRectCoordf r;
    r.oeste = 1, r.este = 3, r.sur = c.sur, r.norte = c.norte;
    EXPECT_NEAR(r.Ancho(), kA * std::cos(c.latRef * kGradARad) * 2 * kGradARad, 1e-3) << c.sur;
    EXPECT_NEAR(r.Alto(), kA * (c.norte - c.sur) * kGradARad, 1e-3);
    EXPECT_DOUBLE_EQ(r.Tamanyo(), std::max(r.Ancho(), r.Alto()));
  }
}

TEST(RectCoordi, EmptyFormsConvert) {
  TRectCoordi i;
  EXPECT_FALSE(i.Lleno());
  TRectCoordf f;
  f = i;
  EXPECT_FLOAT_EQ(f.sur, 360.0f);
  EXPECT_FLOAT_EQ(f.norte, 360.0f);
  EXPECT_FLOAT_EQ(f.oeste, 0.0f);
  EXPECT_FALSE(f.Lleno());

  TRectCoordi desdeVacio{TRectCoordf()};
  EXPECT_FALSE(desdeVacio.Lleno());
  EXPECT_EQ(desdeVacio.sur, INT32_MAX);

  TRectCoordf g;
  g.oeste = -3.5f, g.sur = 40, g.este = 2, g.norte = 44;
  TRectCoordi j(g);
  EXPECT_TRUE(j.Lleno());
  EXPECT_EQ(j.oeste, RoundInt(-3.5 * TPuntoCoord::kUnidadesPorGrado));
  EXPECT_EQ(j.norte, RoundInt(44 * TPuntoCoord::kUnidadesPorGrado));
}

TEST(RectCoordi, GrowthContainmentCentre) {
  TRectCoordi r;
  TPuntoCoord c;
  EXPECT_FALSE(r.PuntoCentral(c));
  const TPuntoCoord a = P(1, 1), b = P(3, 5);
  r.Incrementa(a);
  r.Incrementa(b);
  TPointIG ua, ub;
  a.Get_xy_i(ua);
  b.Get_xy_i(ub);
  EXPECT_EQ(r.oeste, ua.x);
  EXPECT_EQ(r.norte, ub.y);
  EXPECT_TRUE(r.Punto_Interior(P(2, 2)));
  EXPECT_FALSE(r.Punto_Interior(a));  // on the border
  EXPECT_TRUE(r.Punto_Interior(a, 1));
  EXPECT_TRUE(r.ExtremoSW() == a);
  EXPECT_TRUE(r.ExtremoNE() == b);
  ASSERT_TRUE(r.PuntoCentral(c));
  EXPECT_NEAR(c.Get_x(), 2, 1e-6);
  EXPECT_NEAR(c.Get_y(), 3, 1e-6);

  TRectCoordi lado;
  lado.oeste = ub.x, lado.este = ub.x + 10, lado.sur = ua.y, lado.norte = ub.y;
  EXPECT_TRUE(r.Rect_Contacto(lado));
  lado.oeste = ub.x + 1;
  EXPECT_FALSE(r.Rect_Contacto(lado));
}

// Extents near the antimeridian must not wrap when summed or widened.
TEST(RectCoordi, NoOverflowNearTheWordLimits) {
  TRectCoordi r;
  r.Incrementa(P(170, 10));
  r.Incrementa(P(180, 20));
  TPuntoCoord c;
  ASSERT_TRUE(r.PuntoCentral(c));
  EXPECT_NEAR(c.Get_x(), 175, 1e-6);
  EXPECT_NEAR(c.Get_y(), 15, 1e-6);

  TRectCoordi vacio;
  EXPECT_FALSE(vacio.Punto_Interior(P(0, 10), 100));
}

TEST(RectCompact, ToAndFromCoordinateRectangles) {
  TRectCoord r(P(-1.5, 40.25), P(3, 42.5));
  TRectCoordf f;
  f.Importa_RectCoord(r);
  EXPECT_FLOAT_EQ(f.oeste, -1.5f);
  EXPECT_FLOAT_EQ(f.norte, 42.5f);
  TRectCoord back;
  f.Exporta_RectCoord(back);
  ASSERT_TRUE(back.lleno);
  EXPECT_EQ(back.extremoSW.GetTipoCoord(), 1);
  EXPECT_EQ(back.ExtremoSW(), P(-1.5, 40.25));
  EXPECT_EQ(back.ExtremoNE(), P(3, 42.5));

  TRectCoordi i;
  i.Importa_RectCoord(r);
  EXPECT_EQ(i.ExtremoSW(), r.ExtremoSW());
  EXPECT_EQ(i.ExtremoNE(), r.ExtremoNE());
  back.Vacia();
  i.Exporta_RectCoord(back);
  EXPECT_EQ(back, r);

  // Empty forms: importing empties, exporting only clears the flag.
  TRectCoord vacio;
  f.Importa_RectCoord(vacio);
  i.Importa_RectCoord(vacio);
  EXPECT_FALSE(f.Lleno());
  EXPECT_FALSE(i.Lleno());
  back = r;
  TRectCoordf().Exporta_RectCoord(back);
  EXPECT_FALSE(back.lleno);
  EXPECT_EQ(back.extremoSW, r.extremoSW);
  back.lleno = true;
  TRectCoordi().Exporta_RectCoord(back);
  EXPECT_FALSE(back.lleno);
}

TEST(RectCompact, UtmCornersComeInAsDegrees) {
  // A margin leaves UTM corners: eastings must not pass for longitudes.
  TRectCoord u;
  u.Incrementa(P(2, 41), 100, true);
  ASSERT_EQ(u.extremoSW.GetTipoCoord(), 0);
  TRectCoordf f;
  f.Importa_RectCoord(u);
  ASSERT_TRUE(f.Lleno());
  EXPECT_NEAR(f.oeste, 2, 0.01);
  EXPECT_NEAR(f.norte, 41, 0.01);
  EXPECT_TRUE(f.Punto_Interior(P(2, 41), 0));
  TRectCoordi i;
  i.Importa_RectCoord(u);
  EXPECT_TRUE(i.Punto_Interior(P(2, 41)));
}

TEST(RectCompact, CoordinateRectangleTakesCompactForms) {
  TRectCoord r(P(0, 0), P(1, 1));
  const TRectCoord antes = r;
  EXPECT_FALSE(r.Incrementa(TRectCoordf()));
  EXPECT_FALSE(r.Incrementa(TRectCoordi()));
  EXPECT_EQ(r, antes);

  TRectCoordf f;
  f.Incrementa(P(1, 0.5));
  f.Incrementa(P(2, 3));
  EXPECT_TRUE(r.Incrementa(f));
  EXPECT_EQ(r.ExtremoNE(), P(2, 3));
  TRectCoordi i;
  i.Incrementa(P(-1, -2));
  EXPECT_TRUE(r.Incrementa(i));
  EXPECT_EQ(r.ExtremoSW(), P(-1, -2));

  // Shared edges touch; an empty compact rectangle touches nothing.
  const TRectCoord a(P(0, 0), P(1, 1));
  TRectCoordf b;
  b.Incrementa(P(1, 0.5));
  b.Incrementa(P(2, 2));
  EXPECT_TRUE(a.Rect_Contacto(b));
  EXPECT_TRUE(a.Rect_Contacto(TRectCoordi(b)));
  TRectCoordf c;
  c.Incrementa(P(1.01, 0.5));
  c.Incrementa(P(2, 2));
  EXPECT_FALSE(a.Rect_Contacto(c));
  EXPECT_FALSE(a.Rect_Contacto(TRectCoordf()));
  EXPECT_FALSE(a.Rect_Contacto(TRectCoordi()));
}

}  // namespace
