// The search of a position on one polyline: the radius it derives, vertex
// against segment, the closing side of a polygon, and what it reports of
// the hit (position, distance along, bearing).
#include <gtest/gtest.h>

#include <cmath>

#include "elements/polylines/polilineacoords.h"
#include "foundation/coords/distancias.h"

namespace {

TPuntoCoord PuntoBP(double x, double y, float z = 0) {
  TPuntoCoord p;
  p.Set_x(x);
  p.Set_y(y);
  p.SetAltura(z);
  return p;
}

// Three points east along the equator, 0.001 degrees apart (about 111 m).
struct LineaBP : TPolilineaCoords {
  LineaBP() {
    Anyade_Punto(PuntoBP(0, 0, 100));
    Anyade_Punto(PuntoBP(0.001, 0, 200));
    Anyade_Punto(PuntoBP(0.002, 0, 300));
  }
};

TEST(BuscarPunto, RadiusFromPixelsScaleOrTenMetresInDegrees) {
  struct Caso {
    float distMax, escala;
    int pixels;
    double metros;
  };
  for (const Caso& c : {Caso{-1, -1, 10, 10}, Caso{-1, 2, 10, 20}, Caso{5, 2, 10, 5}, Caso{-1, 2, 0, 10}}) {
    TDatosBuscarPunto d;
    d.DistMax = c.distMax;
    d.EscalaMpix = c.escala;
    d.NumPixels = c.pixels;
    d.CalcDistMax();
    const double grados = c.metros * 180 / 20420352.248333655;
    EXPECT_FLOAT_EQ(d.DistMaxGrados, float(grados)) << c.metros;
    EXPECT_FLOAT_EQ(d.DistMax, float(grados));
    EXPECT_FLOAT_EQ(d.DistMax2, d.DistMax * d.DistMax);
  }
}

TEST(BuscarPunto, NothingOnAnEmptyLineOrOutsideTheRadius) {
  TPolilineaCoords vacia;
  TDatosBuscarPunto d;
  d.Flags = TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kSegmentos;
  EXPECT_FALSE(vacia.Localiza_Punto_Polilinea(PuntoBP(0, 0), d));

  LineaBP l;
  TDatosBuscarPunto lejos;
  lejos.Flags = TDatosBuscarPunto::kVertices;
  EXPECT_FALSE(l.Localiza_Punto_Polilinea(PuntoBP(0.0005, 0.00001), lejos));
  EXPECT_EQ(lejos.IdxPunto, -1);
}

TEST(BuscarPunto, NearestVertexWithinTheRadius) {
  LineaBP l;
  TDatosBuscarPunto d;
  d.Flags = TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kDistRecorrida;
  d.DistRumbo = 1;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(PuntoBP(0.00102, 0.00001), d));
  EXPECT_EQ(d.IdxPunto, 1);
  EXPECT_EQ(d.IdxSegmento, -1);
  EXPECT_EQ(d.PuntoEncontrado.Get_x(), l.Punto(1).Get_x());
  EXPECT_NEAR(d.DistRecorrida, Distancia(l.Punto(0), l.Punto(1), DISTANCIA_POR_DEFECTO), 0.01);
  EXPECT_EQ(d.Rumbo, -1.0f);  // a vertex has no bearing of its own
}

TEST(BuscarPunto, SegmentHitReportsFootHeightDistanceAndBearing) {
  LineaBP l;
  TDatosBuscarPunto d;
  d.Flags = TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kSegmentos | TDatosBuscarPunto::kDistRecorrida;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(PuntoBP(0.0015, 0.00005), d));
  EXPECT_EQ(d.IdxPunto, -1);
  EXPECT_EQ(d.IdxSegmento, 1);
  EXPECT_NEAR(d.PuntoEncontrado.Get_x(), 0.0015, 1e-6);
  EXPECT_NEAR(d.PuntoEncontrado.Get_y(), 0.0, 1e-6);
  EXPECT_EQ(d.PuntoEncontrado.GetAltura(), 250.0f);
  // One and a half legs along an equator of constant legs.
  EXPECT_NEAR(d.DistRecorrida, 1.5 * Distancia(l.Punto(0), l.Punto(1), DISTANCIA_POR_DEFECTO), 0.05);
  EXPECT_NEAR(d.Rumbo, M_PI / 2, 0.01);  // east
}

TEST(BuscarPunto, ASegmentOnlyReplacesAVertexWhenStrictlyNearer) {
  LineaBP l;
  TDatosBuscarPunto d;
  d.Flags = TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kSegmentos;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(l.Punto(1), d));
  EXPECT_EQ(d.IdxPunto, 1);
  EXPECT_EQ(d.IdxSegmento, -1);

  // Segments only as a fall-back: a vertex hit keeps them out.
  TDatosBuscarPunto f;
  f.Flags = TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kSegmentosSiNoVertice;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(PuntoBP(0.0015, 0), f));
  EXPECT_EQ(f.IdxSegmento, 1);
  TDatosBuscarPunto g;
  g.Flags = f.Flags;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(PuntoBP(0.00201, 0.00001), g));
  EXPECT_EQ(g.IdxPunto, 2);
  EXPECT_EQ(g.IdxSegmento, -1);
}

TEST(BuscarPunto, OnlyAClosedShapeIsSearchedOnItsClosingSide) {
  // A triangle whose closing side runs from (0.002, 0.001) back to (0, 0).
  for (uint8_t tipo : {TPolilineaCoords::kPoligono, TPolilineaCoords::kLineaCerrada, TPolilineaCoords::kLinea}) {
    TPolilineaCoords l(nullptr, tipo);
    l.Anyade_Punto(PuntoBP(0, 0));
    l.Anyade_Punto(PuntoBP(0.002, 0));
    l.Anyade_Punto(PuntoBP(0.002, 0.001));
    TDatosBuscarPunto d;
    d.Flags = TDatosBuscarPunto::kSegmentos;
    const bool hit = l.Localiza_Punto_Polilinea(PuntoBP(0.001, 0.00052), d);
    if (tipo == TPolilineaCoords::kLinea) {
      EXPECT_FALSE(hit);
    } else {
      ASSERT_TRUE(hit) << int(tipo);
      EXPECT_EQ(d.IdxSegmento, 2);
    }
  }
}

TEST(BuscarPunto, NoSegmentJoinsTwoRings) {
  // An open kind, so that the closing side does not cross the gap.
  TPolilineaCoords l(nullptr, TPolilineaCoords::kLinea);
  l.Anyade_Punto(PuntoBP(0, 0));
  l.Anyade_Punto(PuntoBP(0.001, 0));
  l.Anyade_Punto(PuntoBP(0.003, 0));  // first point of the second ring
  l.Anyade_Punto(PuntoBP(0.004, 0));
  l.anillos.Anyade(2, -1);
  TDatosBuscarPunto d;
  d.Flags = TDatosBuscarPunto::kSegmentos;
  EXPECT_FALSE(l.Localiza_Punto_Polilinea(PuntoBP(0.002, 0.00001), d));
  TDatosBuscarPunto e;  // the radius of a used record is in degrees already
  e.Flags = TDatosBuscarPunto::kSegmentos;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(PuntoBP(0.0035, 0.00001), e));
  EXPECT_EQ(e.IdxSegmento, 2);
}

}  // namespace
