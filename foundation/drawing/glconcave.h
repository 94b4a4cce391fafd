#pragma once
// The geometry behind the OpenGL back end's concave polygons and wide
// polylines, free of OpenGL: an ear-clipping triangulator for simple
// polygons in pixel coordinates, and the triangle strip of a wide polyline.

#include <cstdint>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"

// Vertices are read as x, y from vertex buffers of any stride. The
// corner at b of a → b → c is reflex when the turn is positive; polygons are
// expected in the orientation whose convex corners give a turn of 0 or less.
bool ES_CONCAVO(const short* a, const short* b, const short* c);
bool IGUALES(const short* a, const short* b);
// p inside a, b, c or on an edge, and none of its corners.
bool esInterior(const short* p, const short* a, const short* b, const short* c);
// The first index after i, cyclically, whose done flag is clear; -1 when i is
// -1 or none is left.
int siguienteSinTratar(const std::vector<char>& done, int i, int n);

struct TTriangulacion {
  // With fan: the n vertex indices of one triangle fan; otherwise three
  // indices a triangle. Every triangle turns the way the polygon does.
  std::vector<int> indices;
  bool fan = false;
  bool concave = false;
};

// Triangulates the polygon of n vertices of `comps` shorts each. A polygon
// given in the other orientation is walked backwards. One that cannot be
// cleared within 8 n + 2 start vertices (self-intersecting) is left with the
// triangles found so far.
void Triangula_Poligono(const short* v, int n, int comps, TTriangulacion& out);
void Triangula_Poligono(const int* v, int n, int comps, TTriangulacion& out);

// The triangle strip of a wide polyline: two floats a vertex, and, when
// asked, a colour and a running length (pixels) a vertex.
struct TStripPolyline {
  std::vector<float> xy;
  std::vector<TColorIG> colours;
  std::vector<int> lengths;
  bool closed = false;
  int Count() const { return int(xy.size() / 2); }
};

// Builds the strip of the polyline of width `width`: mitred joins, bevelled
// ones past a turn of about 61 degrees, pointed caps on an open line; a
// closed line (first point = last) has no caps. Points closer than a quarter
// width (from width 16) to the last kept one are dropped. colours: one a
// point or null; each vertex gets its point's colour OR alpha << 24. False,
// with nothing built, when fewer than 2 points are kept.
bool CreaPolygonPolyline(const TPointIG* points, int n, int width, TStripPolyline& strip, const TColorIG* colours,
                         int alpha, bool lengths);
