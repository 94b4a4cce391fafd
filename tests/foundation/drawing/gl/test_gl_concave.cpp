// Concave polygons and wide polylines: the triangulation and the strip as
// geometry, then drawn and read back from the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/glconcave.h"
#include "gl_fixture.h"

namespace gl_concave_test {

using Poly = std::vector<std::pair<int, int>>;

std::vector<short> Buffer(const Poly& p, int comps) {
  std::vector<short> v;
  for (auto [x, y] : p) {
    v.push_back(short(x));
    v.push_back(short(y));
    for (int k = 2; k < comps; k++) v.push_back(0);
  }
  return v;
}

// Twice the signed area of a triangle or polygon.
double Area2(const std::vector<std::pair<double, double>>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); i++) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return s;
}

bool InsidePolygon(const Poly& p, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const double xi = p[i].first, yi = p[i].second, xj = p[j].first, yj = p[j].second;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

bool InsideTriangle(double ax, double ay, double bx, double by, double cx, double cy, double x, double y) {
  const double d1 = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
  const double d2 = (cx - bx) * (y - by) - (cy - by) * (x - bx);
  const double d3 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// The triangles of a result as index triples.
std::vector<std::array<int, 3>> Triangles(const TTriangulacion& t) {
  std::vector<std::array<int, 3>> out;
  if (t.fan) {
    for (size_t i = 1; i + 1 < t.indices.size(); i++) out.push_back({t.indices[0], t.indices[i], t.indices[i + 1]});
  } else {
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3)
      out.push_back({t.indices[i], t.indices[i + 1], t.indices[i + 2]});
  }
  return out;
}

// Sample points that never lie on an edge between integer points: every
// one inside the polygon must be covered by exactly one triangle, every one
// outside by none; and each triangle turns the polygon's way.
void ExpectExactCover(const Poly& p, const TTriangulacion& t, const std::string& name) {
  const auto tris = Triangles(t);
  std::vector<std::pair<double, double>> pd(p.begin(), p.end());
  const double polySign = Area2(pd);
  for (const auto& tr : tris) {
    for (int k : tr) ASSERT_TRUE(k >= 0 && k < int(p.size())) << name;
    const double a = Area2({pd[size_t(tr[0])], pd[size_t(tr[1])], pd[size_t(tr[2])]});
    EXPECT_GE(a * polySign, 0) << name << ": a triangle turns against the polygon";
  }
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
  for (auto [x, y] : p) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  const double ox = 0.5 + 1e-3 * std::sqrt(2.0), oy = 0.5 + 1e-3 * std::sqrt(3.0);
  int wrong = 0;
  for (int gy = minY - 1; gy <= maxY; gy++) {
    for (int gx = minX - 1; gx <= maxX; gx++) {
      const double x = gx + ox, y = gy + oy;
      int covered = 0;
      for (const auto& tr : tris)
        covered += InsideTriangle(pd[size_t(tr[0])].first, pd[size_t(tr[0])].second, pd[size_t(tr[1])].first,
                                  pd[size_t(tr[1])].second, pd[size_t(tr[2])].first, pd[size_t(tr[2])].second, x, y);
      if (covered != (InsidePolygon(p, x, y) ? 1 : 0)) wrong++;
    }
  }
  EXPECT_EQ(wrong, 0) << name << ": sample points covered other than once inside and never outside";
}

struct Case {
  const char* name;
  Poly points;  // in the orientation the ear clipping expects
};

// Counter-clockwise on the screen (y downwards): the expected orientation.
const Case kCases[] = {
    {"triangle", {{0, 0}, {0, 10}, {10, 10}}},
    {"square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
    {"L", {{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}}},
    {"comb",
     {{0, 0}, {0, 10}, {4, 10}, {4, 3}, {8, 3}, {8, 10}, {12, 10}, {12, 3}, {16, 3}, {16, 10}, {20, 10}, {20, 0}}},
    {"star",
     {{20, 0}, {14, 13}, {0, 14}, {11, 23}, {8, 38}, {20, 30}, {32, 38}, {29, 23}, {40, 14}, {26, 13}}},
    {"square with points along its sides", {{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 5}, {10, 0}, {5, 0}}},
    {"L with points along its sides", {{0, 0}, {0, 5}, {0, 10}, {4, 10}, {4, 4}, {7, 4}, {10, 4}, {10, 0}, {5, 0}}},
    {"L with repeated points", {{0, 0}, {0, 10}, {0, 10}, {4, 10}, {4, 4}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}},
    {"dart, reflex at vertex 1", {{0, 0}, {5, 3}, {10, 0}, {5, 10}}},
    {"dart, reflex at vertex 2", {{5, 10}, {0, 0}, {5, 3}, {10, 0}}},
    {"dart, reflex at vertex 3", {{10, 0}, {5, 10}, {0, 0}, {5, 3}}},
};

TEST(GlConcaveTriangulation, CoversEachPolygonExactlyInBothOrientations) {
  for (const Case& c : kCases) {
    for (bool reversed : {false, true}) {
      Poly p = c.points;
      if (reversed) std::reverse(p.begin(), p.end());
      for (int comps : {2, 3}) {
        const std::vector<short> v = Buffer(p, comps);
        TTriangulacion t;
        Triangula_Poligono(v.data(), int(p.size()), comps, t);
        const std::string name = std::string(c.name) + (reversed ? " (reversed)" : "") + " comps " +
                                 std::to_string(comps);
        ExpectExactCover(p, t, name);
      }
    }
  }
}

// "Convex" means that the fan from vertex 0 covers the polygon: that fan is
// what a polygon found convex is drawn as on later paints.
TEST(GlConcaveTriangulation, ConvexMeansTheFanFromVertexZeroServes) {
  for (bool reversed : {false, true}) {
    // An L-shaped hexagon starting beside its notch: four triangles.
    Poly l = {{4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}, {0, 10}};
    if (reversed) std::reverse(l.begin() + 1, l.end());
    std::vector<short> v = Buffer(l, 3);
    TTriangulacion t;
    Triangula_Poligono(v.data(), 6, 3, t);
    EXPECT_TRUE(t.concave);
    EXPECT_FALSE(t.fan);
    EXPECT_EQ(t.indices.size(), 12u);

    // Starting at its outer corner, the fan serves.
    l = kCases[2].points;
    if (reversed) std::reverse(l.begin() + 1, l.end());
    v = Buffer(l, 3);
    Triangula_Poligono(v.data(), 6, 3, t);
    EXPECT_FALSE(t.concave);

    const Poly square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    v = Buffer(square, 3);
    Triangula_Poligono(v.data(), 4, 3, t);
    EXPECT_FALSE(t.concave);
    EXPECT_TRUE(t.fan);
  }
}

TEST(GlConcaveTriangulation, QuadWithReflexVertexZeroIsOneFan) {
  TTriangulacion t;
  std::vector<short> v;

  // A quad whose reflex corner is vertex 0 is the fan from that corner.
  const Poly dart0 = {{5, 3}, {10, 0}, {5, 10}, {0, 0}};
  v = Buffer(dart0, 3);
  Triangula_Poligono(v.data(), 4, 3, t);
  EXPECT_TRUE(t.fan);
  EXPECT_FALSE(t.concave);
  EXPECT_EQ(t.indices, (std::vector<int>{0, 1, 2, 3}));
  ExpectExactCover(dart0, t, "dart, reflex at vertex 0");
}

TEST(GlConcaveTriangulation, IntCoordinatesFarOutTriangulateAsNearOnes) {
  // Scaled towards 2^31, where differences of ints take 33 bits and their
  // products more than 64.
  for (const Case& c : kCases) {
    for (bool reversed : {false, true}) {
      Poly p = c.points;
      if (reversed) std::reverse(p.begin(), p.end());
      const std::vector<short> near = Buffer(p, 3);
      std::vector<int> far;
      for (auto [x, y] : p) far.insert(far.end(), {x * 50000000 - 1000000000, y * 50000000 - 1000000000, 0});
      TTriangulacion a, b;
      Triangula_Poligono(near.data(), int(p.size()), 3, a);
      Triangula_Poligono(far.data(), int(p.size()), 3, b);
      EXPECT_EQ(a.indices, b.indices) << c.name << (reversed ? " (reversed)" : "");
      EXPECT_EQ(a.fan, b.fan) << c.name;
      EXPECT_EQ(a.concave, b.concave) << c.name;
    }
  }
}

TEST(GlConcaveTriangulation, DegenerateInputEndsWithoutFault) {
  const Poly cases[] = {
      {},
      {{3, 3}},
      {{0, 0}, {5, 5}},
      {{7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}},
      {{0, 0}, {10, 10}, {10, 0}, {0, 10}},                     // bow tie
      {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}},          // pentagram
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}},    // a line
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {10, 0}, {0, 0}},    // crossing back
  };
  for (const Poly& p : cases) {
    const std::vector<short> v = Buffer(p, 3);
    TTriangulacion t;
    Triangula_Poligono(v.data(), int(p.size()), 3, t);
    for (int k : t.indices) EXPECT_TRUE(k >= 0 && k < int(p.size()));
    if (t.fan)
      EXPECT_EQ(t.indices.size(), p.size());
    else
      EXPECT_EQ(t.indices.size() % 3, 0u);
    EXPECT_LE(t.indices.size(), 3 * p.size());
  }
}

TEST(GlConcaveHelpers, OrientationInsideAndNextUndone) {
  const short a[2] = {0, 0}, b[2] = {0, 10}, c[2] = {10, 10};
  EXPECT_FALSE(ES_CONCAVO(a, b, c));  // convex in the expected turn
  EXPECT_TRUE(ES_CONCAVO(c, b, a));
  // Far corners: the turn takes more than 32 bits.
  const short f1[2] = {-32000, -32000}, f2[2] = {32000, -32000}, f3[2] = {32000, 32000};
  EXPECT_TRUE(ES_CONCAVO(f1, f2, f3));
  EXPECT_FALSE(ES_CONCAVO(f3, f2, f1));

  const short inside[2] = {2, 8}, edge[2] = {0, 5}, outside[2] = {8, 2};
  EXPECT_TRUE(esInterior(inside, a, b, c));
  EXPECT_TRUE(esInterior(edge, a, b, c));
  EXPECT_FALSE(esInterior(outside, a, b, c));
  EXPECT_FALSE(esInterior(b, a, b, c));

  const std::vector<char> done = {0, 1, 1, 0};
  EXPECT_EQ(siguienteSinTratar(done, 0, 4), 3);
  EXPECT_EQ(siguienteSinTratar(done, 3, 4), 0);
  EXPECT_EQ(siguienteSinTratar(done, -1, 4), -1);
  EXPECT_EQ(siguienteSinTratar({1, 0, 1}, 1, 3), -1);
}

// ---- The strip of a wide polyline ----

std::vector<std::pair<float, float>> Vertices(const TStripPolyline& s) {
  std::vector<std::pair<float, float>> v;
  for (size_t i = 0; i + 1 < s.xy.size(); i += 2) v.emplace_back(s.xy[i], s.xy[i + 1]);
  return v;
}

bool StripCovers(const TStripPolyline& s, double x, double y) {
  const auto v = Vertices(s);
  for (size_t i = 0; i + 2 < v.size(); i++) {
    const auto &a = v[i], &b = v[i + 1], &c = v[i + 2];
    const double d1 = (b.first - a.first) * (y - a.second) - (b.second - a.second) * (x - a.first);
    const double d2 = (c.first - b.first) * (y - b.second) - (c.second - b.second) * (x - b.first);
    const double d3 = (a.first - c.first) * (y - c.second) - (a.second - c.second) * (x - c.first);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) {
      if (d1 != 0 || d2 != 0 || d3 != 0) return true;
    }
  }
  return false;
}

TEST(GlWidePolyline, StraightLineHasPointedCaps) {
  const TPointIG p[2] = {{0, 0}, {100, 0}};
  TStripPolyline s;
  ASSERT_TRUE(CreaPolygonPolyline(p, 2, 10, s, nullptr, 255, true));
  const std::vector<std::pair<float, float>> want = {{-5, 0}, {0, 5}, {0, -5}, {100, 5}, {100, -5}, {105, 0}};
  EXPECT_EQ(Vertices(s), want);
  EXPECT_EQ(s.lengths, (std::vector<int>{0, 0, 0, 100, 100, 100}));
  EXPECT_FALSE(s.closed);
  EXPECT_TRUE(s.colours.empty());
}

TEST(GlWidePolyline, SharpCornersAreBevelledGentleOnesMitred) {
  struct Row {
    const char* name;
    std::vector<TPointIG> points;
    int vertices;
  };
  const Row rows[] = {
      {"90 degrees", {{0, 0}, {100, 0}, {100, 100}}, 1 + 2 + 6 + 2 + 1},
      {"90 degrees the other way", {{0, 0}, {100, 0}, {100, -100}}, 1 + 2 + 6 + 2 + 1},
      {"150 degrees", {{0, 0}, {100, 0}, {187, 50}}, 1 + 2 + 2 + 2 + 1},
  };
  for (const Row& r : rows) {
    TStripPolyline s;
    ASSERT_TRUE(CreaPolygonPolyline(r.points.data(), int(r.points.size()), 10, s, nullptr, 255, false)) << r.name;
    EXPECT_EQ(s.Count(), r.vertices) << r.name;
    // The band along each segment is covered, joins included.
    for (size_t k = 0; k + 1 < r.points.size(); k++) {
      const double ax = r.points[k].x, ay = r.points[k].y, bx = r.points[k + 1].x, by = r.points[k + 1].y;
      const double len = std::hypot(bx - ax, by - ay), nx = -(by - ay) / len, ny = (bx - ax) / len;
      for (double t = 0; t <= 1.0; t += 0.05)
        for (double d = -3.7; d <= 3.7; d += 0.5) {
          const double x = ax + t * (bx - ax) + d * nx, y = ay + t * (by - ay) + d * ny;
          EXPECT_TRUE(StripCovers(s, x, y)) << r.name << " at " << x << ", " << y;
        }
    }
    // Nothing strays far from the line.
    for (auto [x, y] : Vertices(s)) {
      double best = 1e9;
      for (size_t k = 0; k + 1 < r.points.size(); k++) {
        const double ax = r.points[k].x, ay = r.points[k].y, bx = r.points[k + 1].x, by = r.points[k + 1].y;
        const double l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / l2, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))));
      }
      EXPECT_LE(best, 5 * 1.2 + 1) << r.name;
    }
  }
}

TEST(GlWidePolyline, PointsAcrossTheWholeIntRange) {
  // Differences and lengths past 32 bits: the strip still follows the line.
  const TPointIG p[3] = {{-2000000000, 0}, {2000000000, 0}, {2000000000, -2000000000}};
  TStripPolyline s;
  ASSERT_TRUE(CreaPolygonPolyline(p, 3, 10, s, nullptr, 255, true));
  EXPECT_EQ(s.Count(), 12);
  for (auto [x, y] : Vertices(s)) {
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    EXPECT_GE(x, -2.1e9f);
    EXPECT_LE(y, 10.0f);
  }
  EXPECT_GT(s.lengths.back(), 0);
}

TEST(GlWidePolyline, ClosedRingHasNoCaps) {
  const TPointIG p[5] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  const TColorIG colours[5] = {TColorIG(1, 2, 3), TColorIG(4, 5, 6), TColorIG(7, 8, 9), TColorIG(10, 11, 12),
                               TColorIG(13, 14, 15)};
  TStripPolyline s;
  ASSERT_TRUE(CreaPolygonPolyline(p, 5, 10, s, colours, 128, false));
  EXPECT_TRUE(s.closed);
  ASSERT_GE(s.Count(), 1);
  EXPECT_EQ(Vertices(s)[0], std::make_pair(0.0f, 0.0f));
  ASSERT_EQ(int(s.colours.size()), s.Count());
  EXPECT_EQ(s.colours[0], TColorIG(1, 2, 3, 128));
  EXPECT_EQ(s.colours.back(), TColorIG(13, 14, 15, 128));
  // The corner at the start is joined like every other: its inside is
  // covered.
  EXPECT_TRUE(StripCovers(s, 2.5, 2.5));
}

TEST(GlWidePolyline, ShortOrCrowdedLinesBuildNothing) {
  TStripPolyline s;
  const TPointIG one[1] = {{5, 5}};
  EXPECT_FALSE(CreaPolygonPolyline(one, 1, 10, s, nullptr, 255, false));
  const TPointIG same[3] = {{5, 5}, {5, 5}, {5, 5}};
  EXPECT_FALSE(CreaPolygonPolyline(same, 3, 10, s, nullptr, 255, false));
  // Width 20: points within a quarter width (5, Manhattan) of the first go.
  const TPointIG crowded[4] = {{0, 0}, {2, 1}, {1, 3}, {3, 1}};
  EXPECT_FALSE(CreaPolygonPolyline(crowded, 4, 20, s, nullptr, 255, false));
  EXPECT_EQ(s.Count(), 0);
  // Below width 16 only repeats go.
  EXPECT_TRUE(CreaPolygonPolyline(crowded, 4, 12, s, nullptr, 255, false));
}

// ---- Drawn ----

using gltest::GlTest;
constexpr uint32_t kRed = 0xFF0000u;
const TColorIG kRedIG(255, 0, 0, 255);

TEST_F(GlTest, ConcavePolygonFillsExactlyItsArea) {
  // An L of 48 x 16 and 16 x 16 pixels whose notch must stay clear, in both
  // orientations, walked forwards (order bits 4) and backwards (8); then
  // drawn again with the convexity it cached.
  const std::vector<TPointIG> l = {{24, 40}, {24, 24}, {56, 24}, {56, 8}, {8, 8}, {8, 40}};
  for (int run = 0; run < 4; run++) {
    std::vector<TPointIG> p = l;
    if (run & 1) std::reverse(p.begin() + 1, p.end());
    const uint8_t order = (run & 2) ? 8 : 4;
    uint8_t flags = order;
    for (int paint = 0; paint < 2; paint++) {
      gltest::GlSurface g(64, 48);
      ASSERT_TRUE(g.ok);
      g.gl->SetColor(kRedIG);
      const bool concave = g.gl->Polygon_Adv(p.data(), 6, nullptr, 0, &flags, false);
      EXPECT_EQ(flags & 0x0C, order);
      if (paint == 0) {
        EXPECT_EQ(flags & 3, concave ? 2 : 1);
      }
      g.Frame();
      EXPECT_EQ(g.CountNear(kRed, 8, 8, 56, 24), 48 * 16) << run << " " << paint;
      EXPECT_EQ(g.CountNear(kRed, 8, 24, 24, 40), 16 * 16) << run << " " << paint;
      EXPECT_EQ(g.CountNear(kRed, 24, 24, 64, 48), 0) << "the notch, " << run << " " << paint;
      EXPECT_EQ(g.CountNear(kRed), 48 * 16 + 16 * 16) << run << " " << paint;
    }
  }
}

TEST_F(GlTest, ShapesReachingPastTheShortRangeKeepTheirShape) {
  s->gl->SetColor(kRedIG);
  // Its far corner would wrap to x = -25536 as a short.
  const TPointIG l[6] = {{8, 30}, {8, 40}, {40000, 40}, {40000, 34}, {16, 34}, {16, 30}};
  EXPECT_TRUE(s->gl->Polygon_Adv(l, 6, nullptr, 0, nullptr, false));
  s->gl->Rectangle(TRectIG(-40000, 4, 40000, 10), nullptr);
  s->Frame();
  EXPECT_EQ(s->CountNear(kRed, 0, 4, 64, 10), 64 * 6);
  EXPECT_EQ(s->CountNear(kRed, 8, 30, 16, 34) + s->CountNear(kRed, 8, 34, 64, 40), 8 * 4 + 56 * 6);
  EXPECT_EQ(s->CountNear(kRed), 64 * 6 + 8 * 4 + 56 * 6);
}

TEST_F(GlTest, ConvexityIsKeptInTheCallersByte) {
  const TPointIG square[5] = {{4, 4}, {4, 20}, {20, 20}, {20, 20}, {20, 4}};  // a repeated point
  uint8_t flags = 0xF0;
  EXPECT_FALSE(s->gl->Polygon_Adv(square, 5, nullptr, 0, &flags, false));
  EXPECT_EQ(flags, 0xF1);  // the other bits stay
  // Known convex: one fan of the kept vertices.
  const int before = s->gl->GetTriangsPainted();
  EXPECT_FALSE(s->gl->Polygon_Adv(square, 5, nullptr, 0, &flags, false));
  EXPECT_EQ(s->gl->GetTriangsPainted(), before + 4);
  // Through the interface the byte is only read.
  const uint8_t unknown = 0;
  IDCbase3D& base = *s->gl;
  const TPointIG l[6] = {{44, 40}, {44, 34}, {60, 34}, {60, 28}, {38, 28}, {38, 40}};
  EXPECT_TRUE(base.Polygon_Adv(l, 6, nullptr, 0, &unknown, false));
  EXPECT_EQ(unknown, 0);
  s->Frame();
  EXPECT_EQ(s->CountNear(kRed, 0, 0, 64, 48), 0);  // drawn in the current colour, black
}

TEST_F(GlTest, WidePolylineCoversItsBandAndJoin) {
  s->gl->SetPen(kRedIG, 9, 0, nullptr, TColorIG(TColorIG::kNull));
  const TPointIG p[3] = {{8, 12}, {48, 12}, {48, 44}};
  const int before = s->gl->GetTriangsPainted();
  s->gl->Polyline_Adv(p, 3, nullptr, false);
  EXPECT_GT(s->gl->GetTriangsPainted(), before);  // a strip, not a thin line
  s->Frame();
  // Width 9 draws 8 pixels across: 4 each side of the centre line.
  EXPECT_EQ(s->CountNear(kRed, 10, 8, 44, 16), 34 * 8);
  EXPECT_EQ(s->CountNear(kRed, 44, 16, 52, 42), 8 * 26);
  EXPECT_EQ(s->CountNear(kRed, 10, 0, 44, 7) + s->CountNear(kRed, 10, 17, 43, 48), 0);
  // The join: everything within 3 pixels of the corner.
  for (int y = 9; y < 15; y++)
    for (int x = 45; x < 51; x++) EXPECT_TRUE(gltest::Near(s->Pixel(x, y), kRed, 8)) << x << ", " << y;
}

TEST_F(GlTest, ThinPolylineIsOnePixelStrip) {
  s->gl->SetPen(kRedIG, 1, 0, nullptr, TColorIG(TColorIG::kNull));
  const TPointIG p[3] = {{8, 12}, {48, 12}, {48, 40}};
  const int before = s->gl->GetTriangsPainted();
  s->gl->Polyline_Adv(p, 3, nullptr, false);
  EXPECT_EQ(s->gl->GetTriangsPainted(), before);
  s->Frame();
  EXPECT_GE(s->CountNear(kRed, 8, 12, 48, 13), 39);
  EXPECT_GE(s->CountNear(kRed, 48, 13, 49, 40), 27);
  EXPECT_LE(s->CountNear(kRed), 40 + 29);
}

TEST_F(GlTest, PenWidthAndStyleChooseStripOrThinLine) {
  struct Row {
    int style, width;
    bool strip;
    int rows;  // rows the horizontal line covers
  };
  // A thin line is as wide as OpenGL draws lines of that width.
  const Row rows[] = {{0, 6, false, 6}, {0, 7, true, 6}, {1240, 5, true, 6}, {0, 2, false, 2}};
  for (const Row& r : rows) {
    gltest::GlSurface g(64, 32);
    ASSERT_TRUE(g.ok);
    g.gl->SetPen(kRedIG, r.width, r.style, nullptr, TColorIG(TColorIG::kNull));
    const TPointIG p[2] = {{8, 16}, {56, 16}};
    const int before = g.gl->GetTriangsPainted();
    g.gl->Polyline_Adv(p, 2, nullptr, false);
    EXPECT_EQ(g.gl->GetTriangsPainted() > before, r.strip) << r.style << " " << r.width;
    g.Frame();
    int covered = 0;
    for (int y = 0; y < 32; y++) covered += g.Pixel(32, y) != 0;
    EXPECT_EQ(covered, r.rows) << r.style << " " << r.width;
  }
}

TEST_F(GlTest, DashPatternRepeatsAlongAThinLine) {
  // 4 pixels on, 4 off; one period spans pattern width x line width.
  TDibIG dash;
  ASSERT_TRUE(dash.Crea(8, 1, 8));
  for (int x = 0; x < 8; x++) dash.SetPixelIndex(x, 0, x < 4 ? 255 : 0);
  dash.pure_alpha = true;
  s->gl->SetPen(kRedIG, 1, 1, &dash, TColorIG(TColorIG::kNull));
  const TPointIG p[2] = {{8, 20}, {56, 20}};
  s->gl->Polyline_Adv(p, 2, nullptr, false);
  s->Frame();
  int lit = 0, runs = 0;
  bool previous = false;
  for (int x = 8; x < 56; x++) {
    const bool on = gltest::Near(s->Pixel(x, 20), kRed, 16);
    lit += on;
    runs += on && !previous;
    previous = on;
  }
  EXPECT_NEAR(lit, 24, 3);
  EXPECT_EQ(runs, 6);
  EXPECT_EQ(s->CountNear(kRed, 0, 0, 64, 20) + s->CountNear(kRed, 0, 21, 64, 48), 0);
}

}  // namespace gl_concave_test
