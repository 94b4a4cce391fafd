#pragma once
// Keys of quadtree cells of the square spherical-Mercator plane, one digit
// per level: bit 0 set = east half, bit 1 set = south half (the web tile
// key order: 0 NW, 1 NE, 2 SW, 3 SE).

#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"

// Half side of the plane, metres (pi * 6378137 in single precision).
constexpr double kQuadTreeSemilado = 20037508.0;

// r = the cell of key, whose digits are base..base+3 (r.bottom is north,
// r.top south). False at the first other character, r then holding the
// cell reached so far. An empty key gives the whole square.
bool QuadTreeStr_to_Rect(const char* key, TRectIGd& r, char base);
// key = the n digits '0'..'3' of the level-n cell holding p. A point on a
// dividing line goes west or south. Always true.
bool CoordM_to_QuadTreeStr(int n, const vector2D& p, DString& key);
