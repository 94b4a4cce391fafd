// Regions over QRegion. Polygons are scan-converted here rather than by
// QRegion, so that the pixels taken are GDI's by construction: pixel (x, y)
// is in when the point (x, y) is inside, an edge crossing row y at x0
// counting for every x >= x0 (so a left edge is taken and a right edge
// left out), and an edge covering the rows from its top to just above its
// bottom.

#include <algorithm>
#include <new>
#include <vector>

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

namespace {

int32_t Limit(int64_t v) { return int32_t(std::clamp<int64_t>(v, -kRegionLimit, kRegionLimit)); }

HRGN NewRegion(const QRegion& area) {
  auto* r = new (std::nothrow) Region;
  if (r) r->area = area;
  return r;
}

int Kind(const QRegion& area) {
  const int n = area.rectCount();
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

struct Edge {
  int64_t x0, y0, x1, y1;  // y0 < y1
  int direction;           // +1 downwards as given, -1 upwards
};

// ceil(a / b) for b > 0.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

QRegion ScanPolygons(const GdiPoint* points, const int* counts, int polygons, int mode) {
  std::vector<Edge> edges;
  int64_t first = 0;
  for (int p = 0; p < polygons; ++p) {
    const int n = counts[p];
    for (int i = 0; i < n; ++i) {
      const GdiPoint& a = points[first + i];
      const GdiPoint& b = points[first + (i + 1) % n];
      const int64_t ax = Limit(a.x), ay = Limit(a.y), bx = Limit(b.x), by = Limit(b.y);
      if (ay == by) continue;  // a horizontal edge crosses no row
      if (ay < by) edges.push_back({ax, ay, bx, by, 1});
      else edges.push_back({bx, by, ax, ay, -1});
    }
    first += n;
  }
  if (edges.empty()) return {};
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  int64_t yEnd = 0;
  for (const Edge& e : edges) yEnd = std::max(yEnd, e.y1);

  std::vector<QRect> rects;
  std::vector<int32_t> band, spans;  // span pairs [x0, x1) of the open band
  int64_t bandTop = 0, bandRows = 0;
  auto closeBand = [&] {
    for (size_t i = 0; i < band.size(); i += 2)
      rects.emplace_back(band[i], int32_t(bandTop), band[i + 1] - band[i], int32_t(bandRows));
    band.clear();
    bandRows = 0;
  };
  std::vector<const Edge*> active;
  std::vector<std::pair<int64_t, int>> cross;
  size_t next = 0;
  for (int64_t y = edges.front().y0; y < yEnd; ++y) {
    while (next < edges.size() && edges[next].y0 == y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
    cross.clear();
    for (const Edge* e : active)
      cross.emplace_back(e->x0 + CeilDiv((y - e->y0) * (e->x1 - e->x0), e->y1 - e->y0), e->direction);
    std::sort(cross.begin(), cross.end());
    spans.clear();
    int winding = 0;
    bool inside = false;
    for (size_t i = 0; i < cross.size();) {
      const int64_t x = cross[i].first;
      for (; i < cross.size() && cross[i].first == x; ++i) winding += cross[i].second;
      const bool now = mode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (now != inside) spans.push_back(int32_t(x));
      inside = now;
    }
    if (spans == band && bandRows > 0) {
      ++bandRows;
      continue;
    }
    closeBand();
    band.swap(spans);
    bandTop = y;
    bandRows = 1;
  }
  closeBand();
  QRegion area;
  area.setRects(rects.data(), int(rects.size()));
  return area;
}

}  // namespace

QRegion PolygonArea(const GdiPoint* points, const int* counts, int polygons, int mode) {
  return ScanPolygons(points, counts, polygons, mode);
}

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int32_t l = Limit(std::min(left, right)), r = Limit(std::max(left, right));
  const int32_t t = Limit(std::min(top, bottom)), b = Limit(std::max(top, bottom));
  return NewRegion(l < r && t < b ? QRegion(l, t, r - l, b - t) : QRegion());
}

HRGN CreatePolygonRgn(const GdiPoint* points, int n, int mode) {
  return CreatePolyPolygonRgn(points, &n, 1, mode);
}

HRGN CreatePolyPolygonRgn(const GdiPoint* points, const int* counts, int polygons, int mode) {
  if (polygons < 0 || (polygons > 0 && (!counts || !points))) return nullptr;
  for (int p = 0; p < polygons; ++p)
    if (counts[p] < 0) return nullptr;
  if (mode != WINDING && mode != ALTERNATE) return NewRegion({});
  return NewRegion(PolygonArea(points, counts, polygons, mode));
}

bool DeleteObject(HRGN region) {
  if (!region) return false;
  delete region;
  return true;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  if (!dest || !a || (mode != RGN_COPY && !b)) return RGN_ERROR;
  switch (mode) {
    case RGN_AND: dest->area = a->area.intersected(b->area); break;
    case RGN_OR: dest->area = a->area.united(b->area); break;
    case RGN_XOR: dest->area = a->area.xored(b->area); break;
    case RGN_DIFF: dest->area = a->area.subtracted(b->area); break;
    case RGN_COPY: dest->area = a->area; break;
    default: return RGN_ERROR;
  }
  return Kind(dest->area);
}

bool RectInRegion(HRGN region, const GdiRect& r) {
  if (!region) return false;
  const int32_t l = Limit(std::min(r.left, r.right)), rr = Limit(std::max(r.left, r.right));
  const int32_t t = Limit(std::min(r.top, r.bottom)), b = Limit(std::max(r.top, r.bottom));
  return l < rr && t < b && region->area.intersects(QRect(l, t, rr - l, b - t));
}

bool PtInRegion(HRGN region, int32_t x, int32_t y) { return region && region->area.contains(QPoint(x, y)); }

int GetRgnBox(HRGN region, GdiRect& box) {
  if (!region) return RGN_ERROR;
  const QRect r = region->area.boundingRect();
  if (region->area.isEmpty()) box = GdiRect{};
  else box = GdiRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return Kind(region->area);
}

}  // namespace platform::gdi
