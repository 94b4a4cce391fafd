#pragma once
// Boolean operations on polygons with holes, and triangle strips.
//
// Polygon records are plain C-style structures whose arrays come from malloc:
// whoever builds a record with malloc may hand it here, and gpc_free_polygon
// and gpc_free_tristrip release every array with free. Contours are read with
// the even-odd rule; the hole flags of an input are not consulted. A result
// flags each contour that bounds a hole.

#include <cstdint>

struct gpc_vertex {
  double x, y;
};

struct gpc_vertex_list {
  int32_t num_vertices;
  gpc_vertex* vertex;
};

struct gpc_polygon {
  int32_t num_contours;
  int32_t* hole;  // one flag per contour, non-zero for a hole; may be null
  gpc_vertex_list* contour;
};

struct gpc_tristrip {
  int32_t num_strips;
  gpc_vertex_list* strip;
};

enum gpc_op { GPC_DIFF = 0, GPC_INT = 1, GPC_XOR = 2, GPC_UNION = 3 };

// result (empty on entry) = subject op clip.
void gpc_polygon_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* result);
// t (empty on entry) receives strips covering the polygon's area.
void gpc_polygon_to_tristrip(gpc_polygon* p, gpc_tristrip* t);
// Release the arrays and leave the record empty.
void gpc_free_polygon(gpc_polygon* p);
void gpc_free_tristrip(gpc_tristrip* t);
