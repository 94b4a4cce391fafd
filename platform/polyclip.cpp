#include "platform/polyclip.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

namespace CL = ClipperLib;

// Clipper works on integers: coordinates are scaled by a power of two chosen
// from the largest magnitude, so that it keeps about 50 bits of precision.
double Escala(const gpc_polygon* a, const gpc_polygon* b) {
  double m = 0;
  for (const gpc_polygon* p : {a, b}) {
    if (!p) continue;
    for (int32_t c = 0; c < p->num_contours; c++)
      for (int32_t v = 0; v < p->contour[c].num_vertices; v++) {
        const gpc_vertex& q = p->contour[c].vertex[v];
        if (std::isfinite(q.x)) m = std::max(m, std::fabs(q.x));
        if (std::isfinite(q.y)) m = std::max(m, std::fabs(q.y));
      }
  }
  if (m < 1e-300) return 1.0;
  int e = 0;
  std::frexp(m, &e);  // m < 2^e
  return std::ldexp(1.0, 50 - e);
}

CL::Paths APaths(const gpc_polygon* p, double k) {
  CL::Paths out;
  if (!p) return out;
  for (int32_t c = 0; c < p->num_contours; c++) {
    CL::Path path;
    const gpc_vertex_list& l = p->contour[c];
    for (int32_t v = 0; v < l.num_vertices; v++) {
      double x = l.vertex[v].x, y = l.vertex[v].y;
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      path.emplace_back(static_cast<CL::cInt>(std::llround(x * k)), static_cast<CL::cInt>(std::llround(y * k)));
    }
    if (path.size() >= 3) out.push_back(std::move(path));
  }
  return out;
}

template <class T>
T* Reserva(size_t n) {
  return n ? static_cast<T*>(std::calloc(n, sizeof(T))) : nullptr;
}

void LlenaLista(gpc_vertex_list& l, const CL::Path& path, double k) {
  l.num_vertices = static_cast<int32_t>(path.size());
  l.vertex = Reserva<gpc_vertex>(path.size());
  for (size_t i = 0; i < path.size(); i++) {
    l.vertex[i].x = static_cast<double>(path[i].X) / k;
    l.vertex[i].y = static_cast<double>(path[i].Y) / k;
  }
}

void DesdeArbol(const CL::PolyTree& tree, double k, gpc_polygon* result) {
  std::vector<const CL::PolyNode*> nodos;
  for (const CL::PolyNode* n = tree.GetFirst(); n; n = n->GetNext())
    if (n->Contour.size() >= 3) nodos.push_back(n);
  result->num_contours = static_cast<int32_t>(nodos.size());
  result->hole = Reserva<int32_t>(nodos.size());
  result->contour = Reserva<gpc_vertex_list>(nodos.size());
  for (size_t i = 0; i < nodos.size(); i++) {
    result->hole[i] = nodos[i]->IsHole() ? 1 : 0;
    LlenaLista(result->contour[i], nodos[i]->Contour, k);
  }
}

CL::ClipType Tipo(gpc_op op) {
  switch (op) {
    case GPC_DIFF: return CL::ctDifference;
    case GPC_INT: return CL::ctIntersection;
    case GPC_XOR: return CL::ctXor;
    default: return CL::ctUnion;
  }
}

struct Lado {
  double x0, y0, x1, y1;  // y0 < y1
  double XEn(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

}  // namespace

void gpc_polygon_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* result) {
  result->num_contours = 0;
  result->hole = nullptr;
  result->contour = nullptr;
  const double k = Escala(subject, clip);
  CL::Clipper c;
  try {
    c.AddPaths(APaths(subject, k), CL::ptSubject, true);
    c.AddPaths(APaths(clip, k), CL::ptClip, true);
    CL::PolyTree tree;
    if (c.Execute(Tipo(op), tree, CL::pftEvenOdd, CL::pftEvenOdd)) DesdeArbol(tree, k, result);
  } catch (const CL::clipperException&) {
    // Coordinates out of the kit's range leave the result empty.
  }
}

void gpc_polygon_to_tristrip(gpc_polygon* p, gpc_tristrip* t) {
  t->num_strips = 0;
  t->strip = nullptr;
  // Simplify first, so that no two edges cross; then cut the area into
  // trapezoids between consecutive vertex heights, each one strip of four.
  gpc_polygon simple{0, nullptr, nullptr};
  gpc_polygon vacio{0, nullptr, nullptr};
  gpc_polygon_clip(GPC_UNION, p, &vacio, &simple);
  std::vector<Lado> lados;
  std::vector<double> ys;
  for (int32_t c = 0; c < simple.num_contours; c++) {
    const gpc_vertex_list& l = simple.contour[c];
    for (int32_t v = 0; v < l.num_vertices; v++) {
      const gpc_vertex& a = l.vertex[v];
      const gpc_vertex& b = l.vertex[(v + 1) % l.num_vertices];
      ys.push_back(a.y);
      if (a.y == b.y) continue;
      lados.push_back(a.y < b.y ? Lado{a.x, a.y, b.x, b.y} : Lado{b.x, b.y, a.x, a.y});
    }
  }
  gpc_free_polygon(&simple);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<gpc_vertex> quads;
  for (size_t s = 0; s + 1 < ys.size(); s++) {
    const double y0 = ys[s], y1 = ys[s + 1], ym = (y0 + y1) / 2;
    std::vector<const Lado*> cruzan;
    for (const Lado& l : lados)
      if (l.y0 <= y0 && l.y1 >= y1) cruzan.push_back(&l);
    std::sort(cruzan.begin(), cruzan.end(), [ym](const Lado* a, const Lado* b) { return a->XEn(ym) < b->XEn(ym); });
    for (size_t i = 0; i + 1 < cruzan.size(); i += 2) {
      const Lado *izq = cruzan[i], *der = cruzan[i + 1];
      quads.push_back({izq->XEn(y0), y0});
      quads.push_back({der->XEn(y0), y0});
      quads.push_back({izq->XEn(y1), y1});
      quads.push_back({der->XEn(y1), y1});
    }
  }
  const size_t n = quads.size() / 4;
  t->num_strips = static_cast<int32_t>(n);
  t->strip = Reserva<gpc_vertex_list>(n);
  for (size_t i = 0; i < n; i++) {
    t->strip[i].num_vertices = 4;
    t->strip[i].vertex = Reserva<gpc_vertex>(4);
    std::copy(quads.begin() + 4 * i, quads.begin() + 4 * i + 4, t->strip[i].vertex);
  }
}

void gpc_free_polygon(gpc_polygon* p) {
  if (!p) return;
  for (int32_t c = 0; p->contour && c < p->num_contours; c++) std::free(p->contour[c].vertex);
  std::free(p->contour);
  std::free(p->hole);
  p->contour = nullptr;
  p->hole = nullptr;
  p->num_contours = 0;
}

void gpc_free_tristrip(gpc_tristrip* t) {
  if (!t) return;
  for (int32_t s = 0; t->strip && s < t->num_strips; s++) std::free(t->strip[s].vertex);
  std::free(t->strip);
  t->strip = nullptr;
  t->num_strips = 0;
}
