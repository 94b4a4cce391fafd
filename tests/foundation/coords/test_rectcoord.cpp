#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/vectors.h"
#include "punto_prueba.h"

namespace {

TRectCoord R(double w, double s, double e, double n) { return TRectCoord(P(w, s), P(e, n)); }

TProyeccion ProyGeo() {
  TProyeccion p;
  p.Set_Proyeccion(EProyeccion(26));
  return p;
}

TProyeccion Utm31() {
  TProyeccion p;
  p.Set_Proyeccion(DString("UTM 31N"));
  return p;
}

TEST(RectCoord, EmptyRectangle) {
  TRectCoord r;
  EXPECT_FALSE(r.lleno);
  EXPECT_EQ(r.Tamanyo(), 0);
  EXPECT_EQ(r.Alto(), 0);
  double w = 1, s = 1, e = 1, n = 1;
  r.Exporta_LatLon84(w, s, e, n);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(n, 0);
  TPuntoCoord c;
  EXPECT_FALSE(r.PuntoCentral(c));
  EXPECT_EQ(r, TRectCoord());
  TRectCoord lista;
  EXPECT_FALSE(lista.Incrementa(r));
  EXPECT_FALSE(lista.lleno);
}

TEST(RectCoord, TwoPointsAreClampedAndOrdered) {
  const TRectCoord r(P(5, 95), P(-3, 40));
  EXPECT_TRUE(r.lleno);
  EXPECT_EQ(r.extremoSW.Get_x(), P(-3, 0).Get_x());
  EXPECT_EQ(r.extremoNE.Get_x(), P(5, 0).Get_x());
  EXPECT_EQ(r.extremoSW.Get_y(), P(0, 40).Get_y());
  EXPECT_EQ(r.extremoNE.Get_y(), 90);
  EXPECT_EQ(r.extremoSW.GetTipoCoord(), 1);
}

TEST(RectCoord, GrowthByPoints) {
  TRectCoord r;
  r.Incrementa(P(2, 41, 100));
  ASSERT_TRUE(r.lleno);
  EXPECT_EQ(r.ExtremoSW(), P(2, 41));
  EXPECT_EQ(r.ExtremoNE(), P(2, 41));
  EXPECT_TRUE(r.Solo_1_Punto());

  r.Incrementa(P(1.5, 41.2, 50));
  EXPECT_EQ(r.ExtremoSW(), P(1.5, 41));
  EXPECT_EQ(r.ExtremoNE(), P(2, 41.2));
  EXPECT_EQ(r.extremoSW.GetAltura(), 50);
  EXPECT_EQ(r.extremoNE.GetAltura(), 100);
  EXPECT_EQ(r.Tamanyo_Vertical(), 50);
  EXPECT_FALSE(r.Solo_1_Punto());

  // An implausible position is ignored when checked.
  TRectCoord antes = r;
  r.Incrementa(P(0, 95));
  EXPECT_EQ(r, antes);
  TPuntoCoord vacia;
  r.Incrementa(vacia);
  EXPECT_EQ(r, antes);
}

TEST(RectCoord, AntimeridianIsNotWrapped) {
  TRectCoord r;
  r.Incrementa(P(179, 10));
  r.Incrementa(P(-179, 12));
  EXPECT_NEAR(r.extremoSW.Get_x(), -179, kUnidad);
  EXPECT_NEAR(r.extremoNE.Get_x(), 179, kUnidad);
  TPuntoCoord c;
  ASSERT_TRUE(r.PuntoCentral(c));
  EXPECT_NEAR(c.Get_x(), 0, kUnidad);
  EXPECT_NEAR(c.Get_y(), 11, kUnidad);
  EXPECT_NEAR(r.Ancho(), kA * std::cos(10 * kGradARad) * 358 * kGradARad, 1.0);
}

TEST(RectCoord, MarginTurnsCornersIntoUtm) {
  TRectCoord a;
  a.Incrementa(P(2, 41), 0.05, true);
  EXPECT_EQ(a.extremoSW.GetTipoCoord(), 1);

  TRectCoord r;
  const TPuntoCoord p = P(2, 41, 7);
  r.Incrementa(p, 0.1, true);
  ASSERT_EQ(r.extremoSW.GetTipoCoord(), 0);
  ASSERT_EQ(r.extremoNE.GetTipoCoord(), 0);
  TPuntoUTM u;
  ASSERT_TRUE(p.A_UTM(u, -1));
  EXPECT_NEAR(r.extremoSW.Get_x(), u.x - 0.1, 1e-6);
  EXPECT_NEAR(r.extremoNE.Get_x(), u.x + 0.1, 1e-6);
  EXPECT_NEAR(r.extremoSW.Get_y(), u.y - 0.1, 1e-6);
  EXPECT_NEAR(r.extremoNE.Get_y(), u.y + 0.1, 1e-6);
  EXPECT_NEAR(r.Ancho(), 0.2, 1e-6);
  EXPECT_NEAR(r.Alto(), 0.2, 1e-6);
  EXPECT_TRUE(r.Punto_Interior(p));

  // A second point with a margin widens in metres too.
  r.Incrementa(P(2.01, 41.01), 10, true);
  TPuntoUTM v;
  P(2.01, 41.01).A_UTM(v, -1);
  EXPECT_NEAR(r.extremoNE.Get_x(), v.x + 10, 1e-6);
  EXPECT_NEAR(r.extremoNE.Get_y(), v.y + 10, 1e-6);
  EXPECT_NEAR(r.extremoSW.Get_x(), u.x - 0.1, 1e-6);
}

TEST(RectCoord, Containment) {
  const TRectCoord r = R(1, 40, 3, 42);
  EXPECT_TRUE(r.Punto_Interior(P(1, 41)));   // on the border
  EXPECT_TRUE(r.Punto_Interior(P(3, 42)));   // a corner
  EXPECT_TRUE(r.Punto_Interior(P(2, 41)));
  EXPECT_FALSE(r.Punto_Interior(P(0.99, 41)));
  EXPECT_FALSE(r.Punto_Interior(P(2, 42.01)));

  // UTM corners of one zone compare in the grid.
  TRectCoord u;
  u.Incrementa(P(1, 40), 1, true);
  u.Incrementa(P(3, 42), 1, true);
  EXPECT_TRUE(u.Punto_Interior(P(2, 41)));
  EXPECT_FALSE(u.Punto_Interior(P(0.5, 41)));

  EXPECT_FALSE(r.Rect_Interior(r));
  EXPECT_TRUE(r.Rect_Interior(R(1.5, 40.5, 2.5, 41.5)));
  EXPECT_FALSE(r.Rect_Interior(R(1, 40.5, 2.5, 41.5)));
}

TEST(RectCoord, EmptiedRectangleContainsNothing) {
  TRectCoord r = R(1, 40, 3, 42);
  r.Vacia();
  EXPECT_FALSE(r.Punto_Interior(P(2, 41)));
  EXPECT_FALSE(r.Rect_Contacto(R(1, 40, 3, 42)));
  EXPECT_FALSE(R(1, 40, 3, 42).Rect_Contacto(r));
  EXPECT_FALSE(R(0, 39, 4, 43).Rect_Interior(r));
  EXPECT_EQ(r.Distancia(P(2, 41)), -1.0f);
}

TEST(RectCoord, OverlapAndIntersection) {
  const TRectCoord a = R(1, 40, 3, 42), b = R(3, 41, 5, 43), c = R(3.1, 40, 4, 42);
  EXPECT_TRUE(a.Rect_Contacto(b));
  EXPECT_TRUE(b.Rect_Contacto(a));
  EXPECT_FALSE(a.Rect_Contacto(c));
  EXPECT_TRUE(a.Rect_Contacto(R(0, 0, 10, 50)));

  // Shared edge: a filled rectangle of zero width.
  const TProyeccion g = ProyGeo();
  TRectCoord i = Interseccion_Rect_Coord(a, b, g);
  ASSERT_TRUE(i.lleno);
  EXPECT_EQ(i.extremoSW.Get_x(), i.extremoNE.Get_x());
  EXPECT_EQ(i.ExtremoSW(), P(3, 41));
  EXPECT_EQ(i.ExtremoNE(), P(3, 42));
  EXPECT_FALSE(Interseccion_Rect_Coord(a, c, g).lleno);
  EXPECT_FALSE(Interseccion_Rect_Coord(a, TRectCoord(), g).lleno);
  EXPECT_FALSE(Interseccion_Rect_Coord(a, b, TProyeccion()).lleno);

  // In UTM the overlap is the projected one, back in degrees.
  i = Interseccion_Rect_Coord(R(1, 40, 3, 42), R(2, 41, 4, 43), Utm31());
  ASSERT_TRUE(i.lleno);
  EXPECT_TRUE(i.Punto_Interior(P(2.5, 41.5)));
  EXPECT_FALSE(i.Punto_Interior(P(1.5, 41.5)));
}

TEST(RectCoord, WidthHeightAndSize) {
  // Straddling the equator: the reference latitude is 0.
  // (Corners keep whole fixed-point units: 2 cm.)
  TRectCoord r = R(10, -5, 12, 3);
  EXPECT_NEAR(r.Ancho(), kA * 2 * kGradARad, 0.05);
  r = R(10, 40, 12, 50);
  EXPECT_NEAR(r.Ancho(), kA * std::cos(40 * kGradARad) * 2 * kGradARad, 0.05);
  // Height is the difference of the corners' UTM northings.
  const double alto = r.Alto();
  TPuntoUTM us, un;
  ASSERT_TRUE(P(10, 40).A_UTM(us, -1));
  ASSERT_TRUE(P(12, 50).A_UTM(un, -1));
  EXPECT_NEAR(alto, un.y - us.y, 1e-6);
  TRectCoord sur = R(10, -50, 12, -40);
  ASSERT_TRUE(P(10, -50).A_UTM(us, -1));
  ASSERT_TRUE(P(12, -40).A_UTM(un, -1));
  EXPECT_NEAR(sur.Alto(), un.y - us.y, 1e-6);
  EXPECT_EQ(r.Tamanyo(), std::max(r.Ancho(), alto));

  // UTM corners of neighbouring zones: the east corner is moved west.
  TRectCoord u;
  u.Incrementa(P(-0.5, 40), 1, true);
  u.Incrementa(P(0.5, 40), 1, true);
  ASSERT_EQ(u.extremoSW.GetZona().numero, 30);
  ASSERT_EQ(u.extremoNE.GetZona().numero, 31);
  EXPECT_FALSE(u.Enorme());
  EXPECT_NEAR(u.Ancho(), 2 + kA * std::cos(40 * kGradARad) * kGradARad, 300);  // about 85 km

  // Five zones apart: huge, worked in degrees.
  TRectCoord h;
  h.Incrementa(P(-3, 40), 1, true);
  h.Incrementa(P(27, 40), 1, true);
  ASSERT_EQ(h.extremoSW.GetTipoCoord(), 0);
  EXPECT_TRUE(h.Enorme());
  TPuntoGrados a, b;
  ASSERT_TRUE(h.extremoSW.A_Grados(a, -1));
  ASSERT_TRUE(h.extremoNE.A_Grados(b, -1));
  const double lat = std::min(std::fabs(a.y), std::fabs(b.y));
  EXPECT_NEAR(h.Ancho(), kA * std::cos(lat * kGradARad) * std::fabs(b.x - a.x) * kGradARad, 1e-6);
  TPuntoCoord c;
  ASSERT_TRUE(h.PuntoCentral(c));
  EXPECT_NEAR(c.Get_x(), (a.x + b.x) / 2, kUnidad);
}

TEST(RectCoord, ExpandShiftAndClamp) {
  TRectCoord r = R(1, 40, 3, 42);
  r.Expandete(1000);
  const double d = 1000 / 6300000.0 / kGradARad;
  EXPECT_NEAR(d, 0.0090946, 1e-7);
  EXPECT_NEAR(r.extremoSW.Get_x(), 1 - d, 1e-6);
  EXPECT_NEAR(r.extremoNE.Get_y(), 42 + d, 1e-6);
  r.Despazate(0, 1e9);
  EXPECT_EQ(r.extremoNE.Get_y(), 90);

  TRectCoord u;
  u.Incrementa(P(2, 41), 1, true);
  const double x = u.extremoSW.Get_x();
  u.Expandete(10);
  EXPECT_NEAR(u.extremoSW.Get_x(), x - 10, 1e-6);
  u.Despazate(5, 0);
  EXPECT_NEAR(u.extremoSW.Get_x(), x - 5, 1e-6);

  // Clamps leave geographic corners.
  u.Excluye_Lats(41.00001, 50);
  EXPECT_EQ(u.extremoSW.GetTipoCoord(), 1);
  EXPECT_EQ(u.extremoSW.Get_y(), 41.00001);
  r = R(-10, -89, 10, 89.5);
  r.Excluye_Polos(5);
  EXPECT_EQ(r.extremoSW.Get_y(), -85);
  EXPECT_EQ(r.extremoNE.Get_y(), 85);
  r.Excluye_Longs(-3, 4);
  EXPECT_EQ(r.extremoSW.Get_x(), -3);
  EXPECT_EQ(r.extremoNE.Get_x(), 4);
  EXPECT_FALSE(r.Llega_Polos());
}

TEST(RectCoord, EdgesZonesAndWorld) {
  TRectCoord r = R(1, 40, 3, 42);
  r.SetExtremoW(P(0.5, 10));
  r.SetExtremoN(P(50, 43));
  r.SetExtremoE(P(4, 60));
  r.SetExtremoS(P(-20, 39));
  EXPECT_EQ(r.ExtremoSW(), P(0.5, 39));
  EXPECT_EQ(r.ExtremoNE(), P(4, 43));
  EXPECT_EQ(r.ExtremoNW(), P(0.5, 43));
  EXPECT_EQ(r.ExtremoSE(), P(4, 39));
  TPuntoCoord per[4];
  r.Exporta_Perimetro(per);
  EXPECT_EQ(per[1], P(4, 39));
  EXPECT_EQ(per[3], P(0.5, 43));
  EXPECT_NEAR(r.Centro().Get_x(), 2.25, kUnidad);

  TRectCoord u;
  u.Incrementa(P(-0.5, 40), 1, true);
  u.Incrementa(P(0.5, 41), 1, true);
  TZona z;
  z.numero = 31;
  z.letra = 'T';
  u.Cambia_USO(z);
  EXPECT_EQ(u.extremoSW.GetZona().numero, 31);
  EXPECT_EQ(u.extremoNE.GetZona().numero, 31);
  EXPECT_TRUE(u.Punto_Interior(P(0, 40.5)));

  TRectCoord w;
  w.SetAllWorld();
  EXPECT_TRUE(w.lleno);
  EXPECT_TRUE(w.Punto_Interior(P(-180, -90)));
  EXPECT_TRUE(w.Punto_Interior(P(179.9, 89.9)));
}

TEST(RectCoord, Wgs84AndProjectedBounds) {
  TRectCoord r;
  r.Importa_LatLon84(5, 40, 3, 42);  // west beyond east is kept
  EXPECT_EQ(r.ExtremoSW(), P(5, 40));
  EXPECT_EQ(r.ExtremoNE(), P(3, 42));
  double w, s, e, n;
  r.Exporta_LatLon84(w, s, e, n);
  EXPECT_NEAR(w, 5, kUnidad);
  EXPECT_NEAR(n, 42, kUnidad);
  TRectIGd g;
  R(1, 40, 3, 42).Exporta_LatLon84(g);
  EXPECT_NEAR(g.left, 1, kUnidad);
  EXPECT_NEAR(g.right, 3, kUnidad);
  EXPECT_NEAR(g.TopLeft(false).y, 42, kUnidad);
  EXPECT_NEAR(g.BottomRight(false).y, 40, kUnidad);
  TRectIGd d;
  r.Exporta_Rect_Dir(d);
  EXPECT_NEAR(d.left, 3, kUnidad);
  EXPECT_NEAR(d.right, 5, kUnidad);

  const TProyeccion utm = Utm31();
  const TRectCoord a = R(1, 40, 3, 42);
  TRectIGd p;
  ASSERT_TRUE(a.Exporta_Rect(p, utm));
  vector2D sw, ne;
  utm.Coords_a_Proyeccion(P(1, 40), sw, -1);
  utm.Coords_a_Proyeccion(P(3, 42), ne, -1);
  EXPECT_EQ(p.left, sw.x);
  EXPECT_EQ(p.right, ne.x);
  // Only the top-left and bottom-right corners come back.
  TRectCoord b;
  ASSERT_TRUE(b.Importa_Rect(p, utm, -1));
  EXPECT_TRUE(b.lleno);
  TPuntoCoord tl, br;
  ASSERT_TRUE(utm.Proyeccion_a_Coords(p.TopLeft(false), tl, -1));
  ASSERT_TRUE(utm.Proyeccion_a_Coords(p.BottomRight(false), br, -1));
  EXPECT_EQ(b.ExtremoSW(), P(tl.Get_x(), br.Get_y()));
  EXPECT_EQ(b.ExtremoNE(), P(br.Get_x(), tl.Get_y()));
  EXPECT_TRUE(b.Punto_Interior(P(2, 41)));
  EXPECT_FALSE(b.Importa_Rect(TRectIGd(0, 0, 3e15, 3e15), utm, -1));
  EXPECT_FALSE(b.lleno);
  EXPECT_FALSE(a.Exporta_Rect(p, TProyeccion()));
}

// Stands in for the 3D polyline of the 3D objects.
struct TPolilineaPrueba {
  std::vector<vector3D> puntos{vector3D(9, 9, 9)};
  void Vacia() { puntos.clear(); }
  void Anyade(vector3D& p, int) { puntos.push_back(p); }
};

TEST(RectCoord, ProjectedOutline) {
  const TProyeccion utm = Utm31();
  TPolilineaPrueba pol;
  R(1, 40, 3, 42).Exporta_Perimetro(pol, utm);
  ASSERT_EQ(pol.puntos.size(), 5u);
  const TPuntoCoord orden[] = {P(1, 40), P(3, 40), P(3, 42), P(1, 42), P(1, 40)};
  for (int i = 0; i < 5; ++i) {
    vector2D v;
    utm.Coords_a_Proyeccion(orden[i], v, -1);
    EXPECT_EQ(pol.puntos[i].x, v.x) << i;
    EXPECT_EQ(pol.puntos[i].y, v.y) << i;
    EXPECT_EQ(pol.puntos[i].z, 0) << i;
  }
  R(1, 40, 3, 42).Exporta_Perimetro(pol, TProyeccion());
  EXPECT_TRUE(pol.puntos.empty());
}

TEST(RectCoord, SegmentMeetsBorder) {
  const TRectCoord r = R(1, 40, 3, 42);
  TPuntoCoord x;
  ASSERT_TRUE(r.Interseccion(P(0, 41), P(2, 41), x, ProyGeo()));
  EXPECT_NEAR(x.Get_x(), 1, kUnidad);
  EXPECT_NEAR(x.Get_y(), 41, kUnidad);
  EXPECT_FALSE(r.Interseccion(P(1.5, 40.5), P(2, 41), x, ProyGeo()));
  EXPECT_FALSE(TRectCoord().Interseccion(P(0, 41), P(2, 41), x, ProyGeo()));
}

TEST(RectCoord, HalvesAndBoxes) {
  TRectCoord a = R(0, 40, 4, 41), b;
  a.Divide_Mitad(b);
  EXPECT_NEAR(a.extremoNE.Get_x(), 2, kUnidad);
  EXPECT_NEAR(b.extremoSW.Get_x(), 2, kUnidad);
  EXPECT_NEAR(b.extremoNE.Get_x(), 4, kUnidad);

  // UTM corners: the halves come back geographic and still cover it.
  TRectCoord u;
  u.Incrementa(P(1, 40), 1, true);
  u.Incrementa(P(1.5, 42), 1, true);
  TRectCoord v;
  u.Divide_Mitad(v);
  EXPECT_EQ(u.extremoSW.GetTipoCoord(), 1);
  EXPECT_EQ(v.extremoNE.GetTipoCoord(), 1);
  EXPECT_TRUE(u.Punto_Interior(P(1.2, 40.5)));
  EXPECT_TRUE(v.Punto_Interior(P(1.2, 41.5)));
  EXPECT_FALSE(u.Punto_Interior(P(1.2, 41.5)));

  VectorS<TRectCoord> cajas(10, 10);
  R(0, 0, 2, 2).Divide_en_Cajas(cajas, 4);
  ASSERT_EQ(cajas.Numero(), 4);
  EXPECT_EQ(cajas[0].ExtremoSW(), P(0, 0));
  EXPECT_EQ(cajas[1].ExtremoSW(), P(1, 0));
  EXPECT_EQ(cajas[3].ExtremoNE(), P(2, 2));

  VectorS<TRectCoord> linea(10, 10);
  R(2, 0, 2, 10).Divide_en_Cajas(linea, 3);
  EXPECT_GE(linea.Numero(), 1);
  TRectCoord todo;
  for (int i = 0; i < linea.Numero(); ++i) todo.Incrementa(linea[i]);
  EXPECT_EQ(todo.ExtremoNE(), P(2, 10));
  VectorS<TRectCoord> nada(10, 10);
  TRectCoord().Divide_en_Cajas(nada, 4);
  EXPECT_EQ(nada.Numero(), 0);
}

TEST(RectCoord, DistanceToCentre) {
  const TRectCoord r = R(0, 0, 2, 2);
  EXPECT_EQ(r.Distancia(P(1, 1.5)), -1.0f);
  const float d = r.Distancia(P(1, 3));
  EXPECT_NEAR(d, 2 * 111195, 500);
}

}  // namespace
