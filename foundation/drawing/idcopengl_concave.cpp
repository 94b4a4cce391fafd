// Concave polygons and wide polylines of the OpenGL back end: OpenGL fills
// only convex polygons and draws lines of limited width without joins, so
// both are turned into triangles here.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/linestyles.h"
#include "foundation/drawing/glarrays.h"
#include "foundation/drawing/glconcave.h"
#include "foundation/drawing/idcopengl.h"

// ---- The triangulator ----

namespace gl_concavo {

// Turns are exact: 64-bit products for shorts, 128-bit ones for ints, whose
// differences already take 33 bits.
template <typename T>
using Ancho = std::conditional_t<(sizeof(T) > 2), __int128, int64_t>;

template <typename T>
bool Reflejo(const T* a, const T* b, const T* c) {
  using W = Ancho<T>;
  const W turn = W(int64_t(b[0]) - a[0]) * (int64_t(c[1]) - b[1]) - W(int64_t(b[1]) - a[1]) * (int64_t(c[0]) - b[0]);
  return turn > 0;
}

template <typename T>
bool Iguales(const T* a, const T* b) {
  return a[0] == b[0] && a[1] == b[1];
}

template <typename T>
bool Interior(const T* p, const T* a, const T* b, const T* c) {
  if (Reflejo(a, b, p) || Reflejo(b, c, p) || Reflejo(c, a, p)) return false;
  return !Iguales(p, a) && !Iguales(p, b) && !Iguales(p, c);
}

// Twice the signed area; positive for the orientation the ear clipping does
// not expect.
template <typename T>
Ancho<T> AreaDoble(const T* v, int n, int comps) {
  Ancho<T> sum = 0;
  for (int i = 0; i < n; i++) {
    const T* p = v + size_t(i) * comps;
    const T* q = v + size_t((i + 1) % n) * comps;
    sum += Ancho<T>(p[0]) * q[1] - Ancho<T>(q[0]) * p[1];
  }
  return sum;
}

}  // namespace gl_concavo

bool ES_CONCAVO(const short* a, const short* b, const short* c) { return gl_concavo::Reflejo(a, b, c); }
bool IGUALES(const short* a, const short* b) { return gl_concavo::Iguales(a, b); }
bool esInterior(const short* p, const short* a, const short* b, const short* c) {
  return gl_concavo::Interior(p, a, b, c);
}

int siguienteSinTratar(const std::vector<char>& done, int i, int n) {
  if (i < 0 || n <= 0) return -1;
  for (int k = (i + 1) % n; k != i; k = (k + 1) % n)
    if (!done[size_t(k)]) return k;
  return -1;
}

namespace gl_concavo {

template <typename T>
void Triangula(const T* v, int n, int comps, TTriangulacion& out) {
  out.indices.clear();
  out.fan = false;
  out.concave = false;
  if (n <= 3) {
    out.fan = true;
    for (int i = 0; i < n; i++) out.indices.push_back(i);
    return;
  }
  // Walking the other orientation backwards lets the reflex test hold for
  // both; each triangle is then written back in the polygon's own turn, so
  // culling treats it as the polygon. The walk still starts at vertex 0: a
  // polygon found convex is drawn later as the fan from vertex 0.
  const bool atras = AreaDoble(v, n, comps) > 0;
  auto id = [&](int i) { return atras ? (n - i) % n : i; };
  auto V = [&](int i) { return v + size_t(id(i)) * comps; };
  auto triangulo = [&](int a, int b, int c) {
    if (atras) std::swap(a, c);
    out.indices.push_back(id(a));
    out.indices.push_back(id(b));
    out.indices.push_back(id(c));
  };

  if (n == 4) {
    if (Reflejo(V(0), V(1), V(2)) || Reflejo(V(2), V(3), V(0))) {
      triangulo(0, 1, 3);
      triangulo(1, 2, 3);
      out.concave = true;
    } else if (Reflejo(V(1), V(2), V(3))) {
      triangulo(0, 2, 3);
      triangulo(0, 1, 2);
      out.concave = true;
    } else {
      // A reflex corner at vertex 0 is one the fan starts from.
      out.fan = true;
      out.indices = {0, 1, 2, 3};
    }
    return;
  }

  std::vector<char> done(size_t(n), 0);
  int restantes = n, a = 0, pasos = 0;
  bool terminado = false;
  while (!terminado) {
    int b = siguienteSinTratar(done, a, n);
    bool bloqueado = false;
    while (!bloqueado && !terminado) {
      const int c = siguienteSinTratar(done, b, n);
      if (b < 0 || c < 0) {
        terminado = true;
      } else if (restantes == 3) {
        triangulo(a, b, c);
        done[size_t(a)] = done[size_t(b)] = done[size_t(c)] = 1;
        terminado = true;
      } else if (Reflejo(V(a), V(b), V(c))) {
        out.concave = true;
        bloqueado = true;
      } else {
        for (int k = siguienteSinTratar(done, c, n); k >= 0 && k != a; k = siguienteSinTratar(done, k, n)) {
          if (Interior(V(k), V(a), V(b), V(c))) {
            out.concave = true;
            bloqueado = true;
            break;
          }
        }
        if (!bloqueado) {
          triangulo(a, b, c);
          done[size_t(b)] = 1;
          restantes--;
          b = siguienteSinTratar(done, b, n);
        }
      }
    }
    if (!terminado) {
      a = siguienteSinTratar(done, a, n);
      if (a < 0 || pasos++ > 8 * n) terminado = true;
    }
  }
}

}  // namespace gl_concavo

void Triangula_Poligono(const short* v, int n, int comps, TTriangulacion& out) {
  gl_concavo::Triangula(v, n, comps, out);
}
void Triangula_Poligono(const int* v, int n, int comps, TTriangulacion& out) {
  gl_concavo::Triangula(v, n, comps, out);
}

// ---- The strip of a wide polyline ----

namespace gl_concavo {

struct V2 {
  double x = 0, y = 0;
};

V2 Unit(double x, double y) {
  const double l = std::sqrt(x * x + y * y);
  if (l <= 0) return {0, 0};
  return {x / l, y / l};
}

// Half the width along d, rounded per axis with ties away from zero and then
// halved by an arithmetic shift.
int Cap(int width, int64_t d, int64_t len) {
  const long r = std::lround(double(width) * double(d) / double(len));
  return int(r >> 1);
}

}  // namespace gl_concavo

bool CreaPolygonPolyline(const TPointIG* points, int n, int width, TStripPolyline& strip, const TColorIG* colours,
                         int alpha, bool lengths) {
  using namespace gl_concavo;
  strip = TStripPolyline();
  if (!points || n < 2) return false;
  const int half = width >> 1;
  int paso = width >> 2;
  if (paso < 4) paso = 0;

  // Only repeated points go below width 16; wider lines also drop points
  // closer than a quarter width to the last one kept.
  std::vector<int> kept{0};
  for (int i = 1; i < n; i++) {
    const int64_t d = Distancia2_64(points[i], points[kept.back()]);
    if (d != 0 && d >= paso) kept.push_back(i);
  }
  const int m = int(kept.size());
  if (m < 2) return false;
  auto P = [&](int j) { return points[kept[size_t(j)]]; };
  strip.closed = P(0) == P(m - 1);
  strip.xy.reserve(size_t(6 * m + 2) * 2);

  const uint32_t alfa = uint32_t(alpha) << 24;
  TColorIG colour(0u);
  // 64 bits: points may lie anywhere in the int range, so differences and
  // lengths take more than 32.
  int64_t R = 0;
  auto emite = [&](double x, double y, int64_t len) {
    strip.xy.push_back(float(x));
    strip.xy.push_back(float(y));
    if (colours) strip.colours.push_back(colour);
    if (lengths) strip.lengths.push_back(int(std::clamp<int64_t>(len, INT32_MIN, INT32_MAX)));
  };

  int cx = 0, cy = 0;
  for (int j = 0; j < m; j++) {
    const TPointIG p = P(j);
    bool hayNext = true;
    TPointIG next;
    if (j < m - 1)
      next = P(j + 1);
    else if (strip.closed)
      next = P(1);
    else
      hayNext = false;
    int64_t prevX, prevY;
    if (j > 0 || strip.closed) {
      const TPointIG q = P(j > 0 ? j - 1 : m - 2);
      prevX = q.x;
      prevY = q.y;
    } else {
      prevX = 2 * int64_t(p.x) - next.x;
      prevY = 2 * int64_t(p.y) - next.y;
    }
    if (colours) colour = TColorIG(colours[kept[size_t(j)]].valor | alfa);

    const int64_t d1x = int64_t(p.x) - prevX, d1y = int64_t(p.y) - prevY;
    const int64_t d2x = hayNext ? int64_t(next.x) - p.x : d1x;
    const int64_t d2y = hayNext ? int64_t(next.y) - p.y : d1y;
    const int64_t L = std::llround(std::hypot(double(d1x), double(d1y)));
    if (j > 0) R += L;
    if (L == 0) {
      cx = cy = 0;
    } else {
      cx = Cap(width, d1x, L);
      cy = Cap(width, d1y, L);
    }
    if (j == 0) {
      if (strip.closed)
        emite(p.x, p.y, 0);
      else
        emite(double(p.x) - cx, double(p.y) - cy, 0);
    }

    const V2 u = Unit(-double(d1x), -double(d1y));
    const V2 v = Unit(double(d2x), double(d2y));
    V2 b{u.x + v.x, u.y + v.y};
    if (std::sqrt(b.x * b.x + b.y * b.y) < 1e-9)
      b = {u.y, -u.x};  // straight on
    else
      b = Unit(b.x, b.y);
    const float x = float(u.x * b.y - u.y * b.x);
    V2 s = b;
    double k = 1;
    if (std::fabs(x) > 0.0001f) {
      // The mitre, no longer than the segment before it.
      k = half / double(x);
      if (std::fabs(k) > double(L)) k = k < 0 ? -double(L) : double(L);
      s = {k * b.x, k * b.y};
    }
    if (std::fabs(x) >= 0.86f) {
      emite(p.x - s.x, p.y - s.y, R);
      emite(p.x + s.x, p.y + s.y, R);
    } else {
      // A sharp turn: the inner side meets at the mitre point Q, the outer
      // side is bevelled through a point half a width from P. Q is rounded:
      // truncating 43.99999 would skew the inner edge by a pixel.
      const V2 o1{half * u.y, -half * u.x}, o2{half * v.y, -half * v.x};
      const V2 us = Unit(s.x, s.y);
      const V2 e{half * us.x, half * us.y};
      if (k < 0) {
        const double qx = std::round(p.x - s.x), qy = std::round(p.y - s.y);
        emite(qx, qy, R);
        emite(qx - 2 * o1.x, qy - 2 * o1.y, R);
        emite(qx, qy, R + half);
        emite(p.x + e.x, p.y + e.y, R + half);
        emite(qx, qy, R + 2 * half);
        emite(qx + 2 * o2.x, qy + 2 * o2.y, R + 2 * half);
      } else {
        const double qx = std::round(p.x + s.x), qy = std::round(p.y + s.y);
        emite(qx + 2 * o1.x, qy + 2 * o1.y, R);
        emite(qx, qy, R);
        emite(p.x - e.x, p.y - e.y, R + half);
        emite(qx, qy, R + half);
        emite(qx - 2 * o2.x, qy - 2 * o2.y, R + 2 * half);
        emite(p.x + s.x, p.y + s.y, R + 2 * half);
      }
      R += 3 * half;
    }
  }
  if (!strip.closed) {
    const TPointIG p = P(m - 1);
    const int len = lengths ? strip.lengths.back() : 0;
    emite(double(p.x) + cx, double(p.y) + cy, len);
  }
  return true;
}

// ---- Drawing ----

namespace gl_concavo {

int BytesCoordenada(int type) {
  switch (type) {
    case GL_SHORT: return 2;
    case GL_INT:
    case GL_FLOAT: return 4;
    case GL_DOUBLE: return 8;
    default: return 0;
  }
}

}  // namespace gl_concavo

namespace gl_concavo {

template <typename T>
constexpr int kTipoGL = sizeof(T) == sizeof(short) ? GL_SHORT : GL_INT;

// Triangulates and draws v; true when it was found concave. Each triangle's
// texture coordinates follow its vertices.
template <typename T>
bool DibujaPoligono(IDCOpenGL& gl, const T* v, int n, const void* st, int stType, int comps) {
  if (!v || n < 1) return false;
  TTriangulacion t;
  Triangula(v, n, comps, t);
  const int count = int(t.indices.size());
  const int stBytes = st ? 2 * BytesCoordenada(stType) : 0;
  std::vector<T> vertices(size_t(count) * 3, 0);
  std::vector<char> coords(size_t(count) * size_t(stBytes));
  for (int i = 0; i < count; i++) {
    const int k = t.indices[size_t(i)];
    const T* p = v + size_t(k) * comps;
    vertices[size_t(i) * 3] = p[0];
    vertices[size_t(i) * 3 + 1] = p[1];
    if (comps >= 3) vertices[size_t(i) * 3 + 2] = p[2];
    if (stBytes)
      std::memcpy(&coords[size_t(i) * stBytes], static_cast<const char*>(st) + size_t(k) * stBytes, size_t(stBytes));
  }
  gl.DrawElementsV_t(vertices.data(), kTipoGL<T>, stBytes ? coords.data() : nullptr, stType, count,
                     t.fan ? GL_TRIANGLE_FAN : GL_TRIANGLES, 0);
  // The buffers go with this call: no array may point at them afterwards.
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  return t.concave;
}

}  // namespace gl_concavo

bool IDCOpenGL::DrawElements_sh_concavos(const short* v, int n, const void* st, int stType, int comps) {
  return gl_concavo::DibujaPoligono(*this, v, n, st, stType, comps);
}

namespace gl_concavo {

bool PoligonoAdv(IDCOpenGL& gl, const TPointIG* points, int n, const void* st, int stType, const uint8_t* flagsIn,
                 uint8_t* flagsOut) {
  if (!points || n < 1) return false;
  const bool convexo = flagsIn && (*flagsIn & 3) == 1;
  const bool atras = flagsIn && (*flagsIn & 0x0C) == 8;
  // Ints, not shorts: OpenGL clips coordinates of any size for the callers,
  // and a short would wrap a point 32768 pixels away to the other side.
  int stBytes = st ? 2 * BytesCoordenada(stType) : 0;
  std::vector<int> vertices;
  std::vector<char> coords;
  vertices.reserve(size_t(n) * 3);
  const TPointIG* anterior = nullptr;
  for (int j = 0; j < n; j++) {
    const int i = atras ? n - 1 - j : j;
    const TPointIG& p = points[i];
    if (anterior && *anterior == p) continue;
    anterior = &p;
    vertices.insert(vertices.end(), {p.x, p.y, 0});
    if (stBytes) {
      const char* c = static_cast<const char*>(st) + size_t(i) * stBytes;
      coords.insert(coords.end(), c, c + stBytes);
    }
  }
  const int kept = int(vertices.size() / 3);
  // A brush pattern anchored at the polygon's bounding box, one texel a
  // pixel.
  std::vector<int> patron;
  if (gl.polygonTexture && !stBytes) {
    int minX = points[0].x, minY = points[0].y;
    for (int i = 1; i < n; i++) {
      minX = std::min(minX, points[i].x);
      minY = std::min(minY, points[i].y);
    }
    patron.resize(size_t(kept) * 2);
    for (int i = 0; i < kept; i++) {
      patron[size_t(i) * 2] = vertices[size_t(i) * 3] - minX;
      patron[size_t(i) * 2 + 1] = vertices[size_t(i) * 3 + 1] - minY;
    }
    stType = GL_INT;
    stBytes = 2 * BytesCoordenada(GL_INT);
    coords.assign(reinterpret_cast<const char*>(patron.data()),
                  reinterpret_cast<const char*>(patron.data() + patron.size()));
  }
  const void* texturas = stBytes ? coords.data() : nullptr;
  bool concavo = false;
  if (convexo) {
    gl.DrawElementsV_t(vertices.data(), GL_INT, texturas, stType, kept, GL_TRIANGLE_FAN, 0);
  } else {
    concavo = DibujaPoligono(gl, vertices.data(), kept, texturas, stType, 3);
    if (flagsOut) *flagsOut = uint8_t((*flagsOut & ~3) | (concavo ? 2 : 1));
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  return concavo;
}

}  // namespace gl_concavo

bool IDCOpenGL::Polygon_Adv(const TPointIG* points, int n, const void* st, int stType, const uint8_t* flags, bool) {
  // Callers through the interface may hand a byte that is not theirs to
  // write: the convexity is read from it, never stored.
  return gl_concavo::PoligonoAdv(*this, points, n, st, stType, flags, nullptr);
}

bool IDCOpenGL::Polygon_Adv(const TPointIG* points, int n, const void* st, int stType, uint8_t* flags, bool) {
  return gl_concavo::PoligonoAdv(*this, points, n, st, stType, flags, flags);
}

// ---- Polylines ----

namespace gl_concavo {

constexpr int kPerfilPrimero = 1240, kPerfilUltimo = 1242;  // the tube profiles

bool EsPerfil(int style) { return style >= kPerfilPrimero && style <= kPerfilUltimo; }

void ApagaArrays() {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace gl_concavo

void IDCOpenGL::Polyline_Adv(const TPointIG* points, int n, const TColorIG* colours, bool antialias) {
  using namespace gl_concavo;
  if (!points || n < 2) return;
  int width = lineWidth;
  if (EsPerfil(penStyle)) width = int(width * 1.3);
  TDibIG* pattern = penPattern ? penPattern : GetStandardIDCStyles()->GetDibLineStyleId(penStyle, width);
  const int alpha = penColour.Alpha() ? penColour.Alpha() : 255;

  bool dash = false, plano = false;
  if (pattern) {
    antialias = false;
    dash = pattern->AHeight() == 1 && pattern->Width() > 1;
    plano = !dash;
  } else {
    dash = penStyle >= 1 && penStyle <= 12;
    plano = EsPerfil(penStyle);
  }
  if (lineWidth > 6 || plano) {
    Polyline_Adv_Gorda(points, n, colours, antialias, pattern, alpha, width);
    return;
  }

  // A thin line strip through the pixel centres.
  bool textured = false;
  std::vector<float> s;
  if (dash && pattern && BindTexture(*pattern, false, true)) {
    textured = true;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSetHalftone(false);
    TColorIG opaque = penColour;
    opaque.SetAlpha(255);
    SetColor(opaque);
    // One pattern period covers its width times the line width, measured
    // in Manhattan length along the line.
    s.resize(size_t(n));
    float along = 0;
    for (int i = 0; i < n; i++) {
      if (i > 0) along += float(DistanciaTx(points[i - 1], points[i]));
      s[size_t(i)] = along;
    }
    SetMatrixTextureIntsD(float(pattern->Width()) * float(width), 1.0f);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(1, GL_FLOAT, 0, s.data());
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  if (colours) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  SetBlend(alpha < 255 || antialias || textured);

  std::vector<float> xy(size_t(n) * 2);
  for (int i = 0; i < n; i++) {
    xy[size_t(i) * 2] = float(points[i].x) + 0.5f;
    xy[size_t(i) * 2 + 1] = float(points[i].y) + 0.5f;
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, xy.data());
  if (antialias) SetAntiAliasLines(true);
  glDrawArrays(GL_LINE_STRIP, 0, n);
  if (antialias) SetAntiAliasLines(false);

  ApagaArrays();
  if (textured) {
    SetBlend(false);
    UnBindTexture();
  } else if (alpha < 255 || antialias) {
    SetBlend(false);
  }
}

bool IDCOpenGL::Polyline_Adv_Gorda(const TPointIG* points, int n, const TColorIG* colours, bool antialias,
                                   TDibIG* pattern, int alpha, int width) {
  using namespace gl_concavo;
  if (pattern) {
    SetBlend(true);
    BindTexture(*pattern, false, true);
    if (pattern->pure_alpha) {
      TColorIG opaque = penColour;
      opaque.SetAlpha(255);
      SetColor(opaque);
    } else {
      // White lets the pattern's own colours show.
      SetColor(TColorIG(0xFFFFFFFFu));
    }
    if (pattern->Width() > 1) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    alpha = 255;
    width = std::max(width, 2);
  } else {
    SetBlend(alpha < 255);
  }

  const bool largo = pattern && pattern->Width() > 1;
  TStripPolyline strip;
  if (CreaPolygonPolyline(points, n, width, strip, colours, alpha, largo)) {
    const int count = strip.Count();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, strip.xy.data());
    std::vector<float> st;
    if (pattern) {
      // t runs from one edge (0) to the other (2, halved by the matrix); the
      // caps sit on the centre line.
      st.resize(size_t(count) * 2);
      for (int i = 0; i < count; i++) {
        st[size_t(i) * 2] = largo ? float(strip.lengths[size_t(i)]) : 0.0f;
        float t = (i % 2) ? 2.0f : 0.0f;
        if (i == 0 || (!strip.closed && i == count - 1)) t = 1.0f;
        st[size_t(i) * 2 + 1] = t;
      }
      const float sx = largo ? float(pattern->Width()) * float(width) / float(std::max(pattern->AHeight(), 1)) : 1.0f;
      SetMatrixTextureIntsD(sx, 2.0f);
      glSetHalftone(false);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, 0, st.data());
    }
    if (!strip.colours.empty()) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(4, GL_UNSIGNED_BYTE, 0, strip.colours.data());
    }
    if (antialias) glEnable(GL_POLYGON_SMOOTH);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    if (antialias) glDisable(GL_POLYGON_SMOOTH);
    trianglesPainted += count;
  }
  if (pattern) {
    SetBlend(false);
    UnBindTexture();
  }
  ApagaArrays();
  return true;
}
