#include "foundation/maths/polilinea.h"
#include "foundation/maths/polygons.h"
#include "platform/polyclip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void Llena(TPoligono2D& p, std::initializer_list<vector2D> pts) {
  for (const vector2D& v : pts) p.Anyade(v, -1);
}

void Contorno(Tgpc_polygon& g, std::initializer_list<vector2D> pts) {
  const int n = static_cast<int>(pts.size());
  g.Crea(1, &n);
  int j = 0;
  for (const vector2D& v : pts) g.SetPoint(0, j++, v);
}

double AreaContorno(const Tgpc_polygon& g, int c) {
  double s = 0;
  int n = g.Num_Points(c);
  for (int j = 0; j < n; j++) {
    vector2D a, b;
    g.GetPoint(c, j, a);
    g.GetPoint(c, (j + 1) % n, b);
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) / 2;
}

double AreaTotal(const Tgpc_polygon& g) {
  double s = 0;
  for (int c = 0; c < g.Num_Contours(); c++) s += g.EsHole(c) ? -AreaContorno(g, c) : AreaContorno(g, c);
  return s;
}

}  // namespace

TEST(Polygon2D, PointInside) {
  TPoligono2D sq;
  Llena(sq, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  struct Case { vector2D p; bool in; } cases[] = {
      {{0.25, 0.5}, true}, {{3, 0.5}, false}, {{0.5, 0.5}, true},  // the ray passes the corner (1, 1)
      {{-0.5, -0.5}, false}, {{0.5, 1.5}, false}, {{0.99, 0.01}, true}};
  for (auto& c : cases) EXPECT_EQ(sq.Punto_Interior(c.p), c.in) << c.p.x << "," << c.p.y;
  // A concave polygon whose vertices line up with the test ray.
  TPoligono2D u;
  Llena(u, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_TRUE(u.Punto_Interior(vector2D(0.5, 2)));
  EXPECT_FALSE(u.Punto_Interior(vector2D(1.5, 2)));
  EXPECT_TRUE(u.Punto_Interior(vector2D(1.5, 0.5)));
  TPoligono2D two;
  Llena(two, {{0, 0}, {1, 1}});
  EXPECT_FALSE(two.Punto_Interior(vector2D(0.5, 0.5)));
}

TEST(Polygon2D, RectangleClipping) {
  TPoligono2D sq;
  Llena(sq, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  VectorP<TPoligono2D> out(1, 1, false);
  ASSERT_TRUE(sq.Inteseccion_Rect(TRectIGd(2, 2, 5, 5), out));
  ASSERT_EQ(out.Numero(), 1);
  const TPoligono2D& r = out[0];
  ASSERT_EQ(r.Numero(), 4);
  for (int i = 0; i < 4; i++) {
    EXPECT_TRUE(r[i].x == 2 || r[i].x == 5);
    EXPECT_TRUE(r[i].y == 2 || r[i].y == 5);
  }
  EXPECT_FALSE(sq.Inteseccion_Rect(TRectIGd(20, 20, 30, 30), out));
  EXPECT_EQ(out.Numero(), 0);
  TPoligono2D one;
  Llena(one, {{3, 3}});
  EXPECT_FALSE(one.Inteseccion_Rect(TRectIGd(0, 0, 10, 10), out));
}

TEST(Polygon2D, VertexDirections) {
  // Clockwise and counter-clockwise squares both move their corners along
  // the diagonals.
  TPoligono2D cw, ccw;
  Llena(cw, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  Llena(ccw, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (TPoligono2D* p : {&cw, &ccw}) {
    vector2D b;
    p->CalculaBisectrizOut(0, b);
    EXPECT_NEAR(b.x, -M_SQRT1_2, 1e-12);
    EXPECT_NEAR(b.y, -M_SQRT1_2, 1e-12);
  }
  // A straight vertex takes the edge normal, turned outward.
  TPoligono2D st;
  Llena(st, {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  vector2D b;
  st.CalculaBisectrizOut(1, b);
  EXPECT_NEAR(b.x, 0, 1e-12);
  EXPECT_NEAR(b.y, -1, 1e-12);
}

TEST(Polygon2D, CopySkipsNothingAndRect4d) {
  TRect4d q;
  q.Set_Extremos(vector2D(0, 0), vector2D(2, 1));
  EXPECT_EQ(q.p[1].x, 0);
  EXPECT_EQ(q.p[1].y, 1);
  EXPECT_EQ(q.p[3].x, 2);
  EXPECT_DOUBLE_EQ(std::fabs(q.Area()), 2);
  TPoligono2D p(q), c;
  c = p;
  EXPECT_EQ(c.Numero(), 4);
  TRect4d y;
  y.Importa(TRectIG(0, 0, 4, 3));
  EXPECT_LT(y.Area(), 0);
  TRect4d h;
  h.Set_Extremos(vector2D(2.5, -1.5), vector2D(7.4, 3.6));
  TRectIG r;
  h.Rect_Excrito(r);
  EXPECT_EQ(r.left, 2);   // halves round down
  EXPECT_EQ(r.top, -2);
  EXPECT_EQ(r.right, 7);
  EXPECT_EQ(r.bottom, 4);
  // A square of side 10 turned 45 degrees: about 10 by 10 at the same centre.
  TRect4d rot;
  const double s = 5 * M_SQRT2;
  rot.p[0] = vector2D(100, 100 - s);
  rot.p[1] = vector2D(100 + s, 100);
  rot.p[2] = vector2D(100, 100 + s);
  rot.p[3] = vector2D(100 - s, 100);
  rot.Rect_Medio(r);
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 10);
  EXPECT_EQ(r.Centro().x, 100);
}

TEST(ClipperPolygon, BooleanOperations) {
  Tgpc_polygon a, b;
  Contorno(a, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Contorno(b, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
  const double expect[] = {75, 25, 150, 175};  // difference, intersection, xor, union
  for (int op = 0; op < 4; op++) {
    Tgpc_polygon r;
    EXPECT_TRUE(gpc_polygon_clip(op, a, b, r));
    EXPECT_NEAR(AreaTotal(r), expect[op], 1e-9) << op;
  }
  EXPECT_FALSE(a.EsHole(0));
  TRectIGd R;
  a.GetRectExterior(R);
  EXPECT_EQ(R.right, 10);
  Tgpc_polygon vacio;
  TRectIGd keep(1, 2, 3, 4);
  vacio.GetRectExterior(keep);
  EXPECT_EQ(keep.left, 1);
}

TEST(ClipperPolygon, InflateMovesCornersOutward) {
  Tgpc_polygon g;
  Contorno(g, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  g.Inflate(1);
  const double k = M_SQRT1_2;
  const vector2D expect[] = {{-k, -k}, {-k, 10 + k}, {10 + k, 10 + k}, {10 + k, -k}};
  for (int j = 0; j < 4; j++) {
    vector2D v;
    g.GetPoint(0, j, v);
    EXPECT_NEAR(v.x, expect[j].x, 1e-12);
    EXPECT_NEAR(v.y, expect[j].y, 1e-12);
  }
}

TEST(ClipperPolygon, HolesRemoved) {
  Tgpc_polygon outer, hole;
  Contorno(outer, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Contorno(hole, {{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  auto* ring = new Tgpc_polygon;
  gpc_polygon_clip(0, outer, hole, *ring);
  ASSERT_EQ(ring->Num_Contours(), 2);
  EXPECT_TRUE(ring->EsHole(0) || ring->EsHole(1));
  EXPECT_NEAR(AreaTotal(*ring), 96, 1e-9);

  VectorP<Tgpc_polygon> list(4, 4, true);
  list.Anyade(ring, -1);
  Elimina_Holes(list);
  ASSERT_EQ(list.Numero(), 2);
  TRectIGd lo, hi;
  list[0].GetRectExterior(lo);
  list[1].GetRectExterior(hi);
  EXPECT_LT(lo.top, hi.top);  // the lower piece first
  for (int i = 0; i < 2; i++)
    for (int c = 0; c < list[i].Num_Contours(); c++) EXPECT_FALSE(list[i].EsHole(c));
  EXPECT_NEAR(AreaTotal(list[0]) + AreaTotal(list[1]), 96, 1e-9);

  Tgpc_polygon g;
  const int counts[2] = {4, 3};
  g.Crea(2, counts);
  EXPECT_FALSE(g.EsHole(0));
  EXPECT_FALSE(g.EsHole(1));  // Crea sets no hole flags
}

// Strips of four points, two triangles each, cover exactly the area.
TEST(ClipperPolygon, StripsCoverTheArea) {
  Tgpc_polygon outer, hole, ring;
  Contorno(outer, {{0, 0}, {10, 0}, {12, 10}, {0, 8}});
  Contorno(hole, {{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  gpc_polygon_clip(0, outer, hole, ring);
  gpc_tristrip t{0, nullptr};
  gpc_polygon_to_tristrip(ring.Poligono(), &t);
  ASSERT_GT(t.num_strips, 0);
  auto tri = [](const gpc_vertex& a, const gpc_vertex& b, const gpc_vertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  };
  double area = 0;
  for (int s = 0; s < t.num_strips; s++) {
    const gpc_vertex_list& l = t.strip[s];
    for (int j = 2; j < l.num_vertices; j++) area += tri(l.vertex[j - 2], l.vertex[j - 1], l.vertex[j]);
  }
  EXPECT_NEAR(area, AreaTotal(ring), 1e-9);
  gpc_free_tristrip(&t);
  ring.ConvertToTristrip();  // kept beside the contours, released with the object
  vector2D v(-7, -7);
  ring.GetPoint(0, 0, v);
  EXPECT_NE(v.x, -7);
}

TEST(Polyline2D, EditingAndCrossings) {
  TPoliLinea2D p;
  p.Cierrate();
  EXPECT_EQ(p.Numero(), 0);
  p.Anyade(vector2D(0, 0));
  p.Anyade(vector2D(4, 0));
  p.Anyade(vector2D(4, 4));
  TPoliLinea2D q;
  q << p;
  q.Cierrate();
  ASSERT_EQ(q.Numero(), 4);
  EXPECT_EQ(q[3].x, 0);
  q.Invierte();
  EXPECT_EQ(q[1].y, 4);
  segmento2D s;
  s.SetExtremos(vector2D(2, -1), vector2D(2, 5));
  vector2D X, X2;
  ASSERT_TRUE(Interseccion(q, s, X));
  EXPECT_EQ(q.Interseccion2(s, X, X2), 2);
  s.SetExtremos(vector2D(-1, 2), vector2D(3, 2));
  EXPECT_EQ(p.Interseccion2(s, X, X2), 0);
  s.SetExtremos(vector2D(3, 2), vector2D(6, 2));
  EXPECT_EQ(p.Interseccion2(s, X, X2), 1);
  EXPECT_DOUBLE_EQ(X.x, 4);
}
