// Flat geometry of the OpenGL back end: colour state, brush patterns, clip
// planes, immediate geometry and the vertex-array batches of the map layers.
// Everything acts on the calling thread's current context.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/glarrays.h"
#include "foundation/drawing/idcopengl.h"

namespace gl_prims {

std::vector<float> Floats(const vector3D* p, int n) {
  std::vector<float> f(size_t(std::max(n, 0)) * 3);
  for (int i = 0; i < n; i++) {
    f[size_t(i) * 3] = float(p[i].x);
    f[size_t(i) * 3 + 1] = float(p[i].y);
    f[size_t(i) * 3 + 2] = float(p[i].z);
  }
  return f;
}

std::vector<float> Floats(const TPointIG* p, int n) {
  std::vector<float> f(size_t(std::max(n, 0)) * 3, 0.0f);
  for (int i = 0; i < n; i++) {
    f[size_t(i) * 3] = float(p[i].x);
    f[size_t(i) * 3 + 1] = float(p[i].y);
  }
  return f;
}

// A fan of the points, with a colour a vertex when given.
void Abanico(const std::vector<float>& f, int n, const TColorIG* colours) {
  if (n < 1) return;
  TglVertexArray vertices(f.data());
  TglColorArray colourArray;
  if (colours) colourArray.Start(colours);
  glDrawArrays(GL_TRIANGLE_FAN, 0, n);
}

}  // namespace gl_prims

IDCOpenGL::TPatronesBrush::TPatronesBrush() : dib{} {}
IDCOpenGL::TPatronesBrush::~TPatronesBrush() {
  for (TDibIG* d : dib) delete d;
}

// ---- Colour and state ----

void IDCOpenGL::SetColor(const TColorIG& c) {
  glColor4f(float(c.Red() / 256.0), float(c.Green() / 256.0), float(c.Blue() / 256.0), float(c.Alpha() / 256.0));
}

void IDCOpenGL::SetColor3(float r, float g, float b) { glColor3f(r, g, b); }

void IDCOpenGL::GetColor(TColorIG& colour) const {
  float f[4] = {0, 0, 0, 0};
  glGetFloatv(GL_CURRENT_COLOR, f);
  int c[4];
  for (int i = 0; i < 4; i++) c[i] = std::clamp(int(f[i] * 256.0f), 0, 255);
  colour = TColorIG(c[0], c[1], c[2], c[3]);
}

void IDCOpenGL::ColorMask(bool r, bool g, bool b, bool a) { glColorMask(r, g, b, a); }

void IDCOpenGL::LineWidth(float width) {
  lineWidth = int(width);
  glLineWidth(width);
}

void IDCOpenGL::SetBlend(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

namespace gl_prims {

// Smoothing needs blending, and blending an alpha of 0 would hide the pen.
void Suavizado(IDCOpenGL& gl, GLenum cap, bool on) {
  if (on) {
    glEnable(cap);
    gl.SetBlend(true);
    if (gl.penColour.Alpha() == 0) {
      gl.penColour.SetAlpha(255);
      gl.SetColor(gl.penColour);
    }
  } else {
    glDisable(cap);
    gl.SetBlend(false);
  }
}

}  // namespace gl_prims

void IDCOpenGL::SetAntiAliasLines(bool on) { gl_prims::Suavizado(*this, GL_LINE_SMOOTH, on); }
void IDCOpenGL::SetAntiAliasPolygons(bool on) { gl_prims::Suavizado(*this, GL_POLYGON_SMOOTH, on); }

void IDCOpenGL::CullFace(int mode) {
  if (mode == 0) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(mode > 0 ? GL_FRONT : GL_BACK);
}

void IDCOpenGL::glSetHalftone(bool on) {
  const GLint filter = on ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void IDCOpenGL::SetOrigin(int x, int y) {
  origin = TPointIG(x, y);
  SetMatrix_IdentityPant(false);
}

// ---- Brush ----

namespace gl_prims {

// The 8 x 8 pattern (a byte a row, the leftmost pixel in the top bit) tiled
// into a 32 x 32 alpha mask: set bits opaque, clear bits transparent.
bool CreaPatronBrush(TDibIG& dib, const uint8_t* pattern8x8) {
  if (!dib.Crea(32, 32, 1)) return false;
  uint8_t* bits = dib.GetBits();
  const int scan = TDibIG::ScanBytes(32, 1);
  // Rows are stored bottom-up: the pattern's first row goes to the top.
  for (int r = 0; r < 32; r++)
    for (int k = 0; k < 4; k++) bits[size_t(r) * scan + k] = pattern8x8[7 - r % 8];
  dib.ConvertDIB_Bits(24, -1);
  if (!dib.ConvertDIB_Grises()) return false;
  dib.pure_alpha = true;
  return true;
}

}  // namespace gl_prims

void IDCOpenGL::SetBrush(const TColorIG& colour, const uint8_t* pattern8x8, int index, TDibIG* dib) {
  SetColor(colour);
  TDibIG* source = dib;
  // An index past the eight patterns draws solid.
  if (!source && pattern8x8 && index >= 0 && index < 8) {
    TDibIG*& patron = patrones_brush.dib[index];
    if (!patron) {
      patron = new TDibIG;
      if (!gl_prims::CreaPatronBrush(*patron, pattern8x8)) {
        delete patron;
        patron = nullptr;
      }
    }
    source = patron;
  }
  if (!source) {
    if (polygonTexture) UnBindTexture();
    polygonTexture = false;
    return;
  }
  int w = 32, h = 32;
  if (dib) {
    w = dib->Width();
    h = dib->AHeight();
  }
  // One texel a pixel, repeated over the polygon.
  SetMatrixTextureInts(w, h);
  BindTexture(*source, false, true);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  TColorIG opaque = colour;
  opaque.SetAlpha(255);
  SetColor(opaque);
  polygonTexture = true;
}

// ---- Clip ----

void IDCOpenGL::SetClipRectXY(const TRectIGd& r) {
  // The planes are fixed in the coordinates current now: OpenGL keeps them
  // in eye space, so later model-view changes leave the rectangle in place.
  // TRectIGd keeps its largest y in `bottom`.
  const GLdouble planes[4][4] = {
      {0, -1, 0, r.bottom}, {0, 1, 0, -r.top}, {-1, 0, 0, r.right}, {1, 0, 0, -r.left}};
  for (int i = 0; i < 4; i++) {
    glClipPlane(GLenum(GL_CLIP_PLANE0 + i), planes[i]);
    glEnable(GLenum(GL_CLIP_PLANE0 + i));
  }
}

void IDCOpenGL::CancelClipRectXY() {
  for (int i = 0; i < 4; i++) glDisable(GLenum(GL_CLIP_PLANE0 + i));
}

// ---- Immediate geometry ----

void IDCOpenGL::Line(const vector3D& a, const vector3D& b) {
  const float f[6] = {float(a.x), float(a.y), float(a.z), float(b.x), float(b.y), float(b.z)};
  TglVertexArray vertices(f);
  glDrawArrays(GL_LINES, 0, 2);
}

void IDCOpenGL::Polyline(const vector3D* points, int n) {
  if (!points || n < 1) return;
  const std::vector<float> f = gl_prims::Floats(points, n);
  TglVertexArray vertices(f.data());
  glDrawArrays(GL_LINE_STRIP, 0, n);
}

void IDCOpenGL::PolylineStart() { glBegin(GL_LINE_STRIP); }
void IDCOpenGL::AddVertex(const vector3D& p) { ::glVertex3f(float(p.x), float(p.y), float(p.z)); }
void IDCOpenGL::PolylineEnd() { glEnd(); }
void IDCOpenGL::glVertex3d(const vector3D& p) { ::glVertex3d(p.x, p.y, p.z); }
void IDCOpenGL::glVertex3f(const vector3Df& p) { ::glVertex3f(p.x, p.y, p.z); }

void IDCOpenGL::Rectangle(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d) {
  glBegin(GL_QUADS);
  glVertex3d(a);
  glVertex3d(b);
  glVertex3d(c);
  glVertex3d(d);
  glEnd();
}

namespace gl_prims {
const GLubyte kQuad[6] = {0, 1, 2, 0, 2, 3};
}

void IDCOpenGL::Quadf(const vector3Df& a, const vector3Df& b, const vector3Df& c, const vector3Df& d) {
  const float f[12] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z};
  TglVertexArray vertices(f);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, gl_prims::kQuad);
}

void IDCOpenGL::Quad_sh(const short* v12) {
  TglVertexArray vertices(v12);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, gl_prims::kQuad);
}

void IDCOpenGL::Circle(const vector3D& centre, const vector3D&, double radius, int segments) {
  const int n = std::max(segments, 16);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(float(centre.x), float(centre.y), float(centre.z));
  std::vector<vector3D> p(size_t(n) + 1);
  for (int i = 0; i <= n; i++) {
    const double a = i * 2 * M_PI / n;
    p[size_t(i)] = vector3D(radius * std::cos(a), radius * std::sin(a), 0);
  }
  p[size_t(n)] = p[0];
  Polyline(p.data(), n + 1);
  glPopMatrix();
}

// ---- Filled shapes ----

void IDCOpenGL::Polygon(const vector3D* points, int n, const TColorIG* colours, EModoRenderObjs, bool) {
  if (!points || n < 1) return;
  gl_prims::Abanico(gl_prims::Floats(points, n), n, colours);
  trianglesPainted += n;
}

void IDCOpenGL::Polygon(const TPointIG* points, int n, const TColorIG* colours, EModoRenderObjs, bool) {
  if (!points || n < 1) return;
  gl_prims::Abanico(gl_prims::Floats(points, n), n, colours);
  trianglesPainted += n;
}

void IDCOpenGL::Rectangle(const TRectIG& r, const TColorIG* colour) {
  if (colour) {
    SetBlend(true);
    SetColor(*colour);
  }
  // Ints: a side 32768 pixels away would wrap round as a short.
  const int v[12] = {r.left, r.top, 0, r.right, r.top, 0, r.right, r.bottom, 0, r.left, r.bottom, 0};
  DrawElementsV_t(v, GL_INT, nullptr, 0, 4, GL_TRIANGLE_FAN, 0);
  if (colour) SetBlend(false);
}

// The corners are drawn square.
void IDCOpenGL::Rectangle_Arrodonit(const TRectIG& r, int) { Rectangle(r, nullptr); }

void IDCOpenGL::SetPixel(int x, int y, const TColorIG& colour) {
  // At the pixel's centre: its corner lies on the edge between four pixels,
  // and with y downwards the rasterizer took the one above.
  const float v[3] = {float(x) + 0.5f, float(y) + 0.5f, 0};
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, v);
  TglColorArray colourArray;
  colourArray.Start(&colour);
  glDrawArrays(GL_POINTS, 0, 1);
  trianglesPainted += 1;
}

void IDCOpenGL::SetPixelA(int x, int y, const TColorIG& colour, int alpha) {
  SetBlend(true);
  SetPixel(x, y, TColorIG(colour.valor | uint32_t(alpha) << 24));
  SetBlend(false);
}

// ---- Vertex-array batches ----

void IDCOpenGL::DrawElements_sh(const short* v, int n, int mode, int comps) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(comps, GL_SHORT, 0, v);
  if (n > 0) glDrawArrays(GLenum(mode), 0, n);
  trianglesPainted += n;
}

void IDCOpenGL::DrawElements_f(const float* v, int n, int mode) {
  TglVertexArray vertices(v);
  if (n > 0) glDrawArrays(GLenum(mode), 0, n);
  trianglesPainted += n;
}

namespace gl_prims {

void Triangulos(const void* v, int n, int mode, int comps, int ints) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(comps, ints ? GL_INT : GL_SHORT, 0, v);
  if (mode == GL_TRIANGLES) {
    if (n > 0) glDrawArrays(GL_TRIANGLES, 0, n);
  } else if (mode == GL_TRIANGLE_FAN) {
    for (int i = 0; i + 3 <= n; i += 3) glDrawArrays(GL_TRIANGLE_FAN, i, 3);
  }
}

}  // namespace gl_prims

void IDCOpenGL::DrawTriangles_sh(const void* v, int n, int mode, int comps, int ints) {
  gl_prims::Triangulos(v, n, mode, comps, ints);
  trianglesPainted += n;
}

void IDCOpenGL::DrawTriangles_sh_tsh(const void* v, int n, int mode, int comps, const short* st, int ints) {
  TglTexCoordArray coords(st);
  gl_prims::Triangulos(v, n, mode, comps, ints);
  trianglesPainted += n;
}

void IDCOpenGL::DrawElementsV_t(const void* v, int vType, const void* st, int stType, int n, int mode, int) {
  InitDrawElementsV_ptr(v, vType, st, stType, nullptr);
  DrawElementsDir(n, mode);
}

void IDCOpenGL::DrawElementsV_c(const void* v, int vType, const TColorIG* colours, int n, int mode) {
  InitDrawElementsV_ptr(v, vType, nullptr, 0, colours);
  DrawElementsDir(n, mode);
  if (colours) glDisableClientState(GL_COLOR_ARRAY);
}

void IDCOpenGL::DrawElementsV_t_c(const void* v, int vType, const void* st, int stType, const TColorIG* colours,
                                  int n, int mode) {
  InitDrawElementsV_ptr(v, vType, st, stType, colours);
  DrawElementsDir(n, mode);
}

void IDCOpenGL::InitDrawElementsV_ptr(const void* v, int vType, const void* st, int stType,
                                      const TColorIG* colours) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GLenum(vType), 0, v);
  if (colours) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  if (st) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GLenum(stType), 0, st);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
}

void IDCOpenGL::DrawElementsDir(int n, int mode) {
  if (n > 0) glDrawArrays(GLenum(mode), 0, n);
  trianglesPainted += n;
}

// ---- Screen and world ----

float IDCOpenGL::ReadDepthComponent(int x, int y) {
  float depth = 33.0f;
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return depth;
}

bool IDCOpenGL::cvar_inv(const vector3D& screen, vector3D& world, bool viewport) {
  GLdouble model[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLint vp[4] = {-1, -1, 2, 2};
  if (viewport) glGetIntegerv(GL_VIEWPORT, vp);
  const double y = rect.Height() - screen.y;
  GLdouble wx = 0, wy = 0, wz = 0;
  if (gluUnProject(screen.x, y, screen.z, model, projection, vp, &wx, &wy, &wz) != GL_TRUE) return false;
  world = vector3D(wx, wy, wz);
  return true;
}
