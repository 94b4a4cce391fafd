// Textured drawing, bitmap blits and the frame read-back of the OpenGL back
// end.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/glarrays.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/matrices.h"
#include "platform/gl/wgl.h"

namespace gl_blit {

// Textures need at least this depth of the pixel format.
constexpr int kTexturedColourBits = 16;
// Bitmaps wider than this grow their transformed quad by a pixel each way.
constexpr int kAdvGrowWidth = 32;
// The alpha of a transformed blit that asks for the inverting blend.
constexpr int kAlphaInvertingBlend = 257;
// A projection this far out failed.
constexpr double kProjectionFailed = -1000000.0;

const TColorIG kWhite(255, 255, 255);

// The texture rows of a source rectangle: a bitmap's texture holds its rows
// in memory order, and a bottom-up bitmap counts the rectangles it is drawn
// from in those rows too (from the picture's bottom, as GDI does), so that
// the picture's top is the rectangle's bottom.
struct RowsOf {
  explicit RowsOf(const TDibIG& dib) : bottomUp(dib.Height() > 0) {}
  bool bottomUp;
  // The texture rows shown at the top and at the bottom of the drawing.
  int Top(const TRectIG& src) const { return bottomUp ? src.bottom : src.top; }
  int Bottom(const TRectIG& src) const { return bottomUp ? src.top : src.bottom; }
};

// Rows of `bytes` bytes, `rows` of them, in the opposite order.
void ReverseRows(uint8_t* bits, int rows, int bytes) {
  std::vector<uint8_t> keep(size_t(bytes > 0 ? bytes : 0));
  for (int a = 0, b = rows - 1; a < b; ++a, --b) {
    uint8_t* ra = bits + size_t(a) * size_t(bytes);
    uint8_t* rb = bits + size_t(b) * size_t(bytes);
    std::memcpy(keep.data(), ra, size_t(bytes));
    std::memcpy(ra, rb, size_t(bytes));
    std::memcpy(rb, keep.data(), size_t(bytes));
  }
}

// Reads the frame's lower-left w × h, bottom row first, rows padded to 4.
void ReadFrame(void* bits, int w, int h, GLenum format) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, w, h, format, GL_UNSIGNED_BYTE, bits);
}

}  // namespace gl_blit

// ---- textured geometry ------------------------------------------------------------

void IDCOpenGL::Polygon_Textura(const vector3D* points, const vector2D* positions, int n, TTexturaIG& tex,
                                bool convert) {
  if (!points || n < 1) return;
  bool textured = colour_bits >= gl_blit::kTexturedColourBits && positions;
  // Texture coordinates of vertex i; false when a clamped texture refuses it.
  auto coords = [&](int i, vector2D& uv) {
    if (convert) return tex.cvar(positions[i], uv);
    uv = vector2D(positions[i].x, positions[i].y);
    return true;
  };
  vector2D uv;
  for (int i = 0; textured && i < n; ++i) textured = coords(i, uv);
  if (textured) {
    SetColor(gl_blit::kWhite);
    Enable_Textura(tex);
  }
  glBegin(GL_POLYGON);
  for (int i = 0; i < n; ++i) {
    if (textured) {
      coords(i, uv);
      glTexCoord2d(uv.x, uv.y);
    }
    glVertex3d(points[i]);
  }
  glEnd();
  if (textured) Disable_Textura(tex);
}

void IDCOpenGL::Quad_Textura(int n, vector3D* points, vector3D*, vector2D* positions, TTexturaIG& tex, int mode,
                             TColorIG* colours, bool perVertex, TCalidadQuadText* quality) {
  if (!points || n < 1) return;
  const bool textured = mode == 0 && tex.Cargada() && colour_bits >= gl_blit::kTexturedColourBits && positions;
  if (textured) Enable_Textura(tex);
  if (!perVertex && colours) SetColor(colours[0]);
  GLenum primitive = n == 3 ? GL_POLYGON : GL_QUADS;
  if (mode == 3) primitive = GL_LINE_STRIP;
  glBegin(primitive);
  for (int i = 0; i < n; ++i) {
    if (textured) {
      // Coordinates outside a clamped texture are used all the same.
      vector2D uv;
      tex.cvar(positions[i], uv);
      glTexCoord2d(uv.x, uv.y);
    }
    if (perVertex && colours) SetColor(colours[i]);
    glVertex3d(points[i]);
  }
  glEnd();
  if (textured) Disable_Textura(tex);

  if (!quality) return;
  quality->area = quality->factor = 1.0;
  if (n < 3) return;
  vector2D p[3];
  bool anyVisible = false;
  for (int i = 0; i < 3; ++i) {
    bool visible = false;
    cvar_a2D(points[i], p[i], visible, true);
    anyVisible = anyVisible || visible;
  }
  if (anyVisible) {
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[1].x, by = p[2].y - p[1].y;
    quality->area = std::fabs(ax * by - ay * bx);
  }
}

void IDCOpenGL::Quad_Textura_Fst(vector3D* points[4], vector2D* coords[4], TTexturaIG& tex, int mode,
                                 TColorF* colours[4]) {
  const bool textured = mode == 0 && tex.Cargada() && colour_bits >= gl_blit::kTexturedColourBits && coords;
  glBegin(mode == 3 ? GL_LINE_STRIP : GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    if (textured) glTexCoord2d(coords[i]->x, coords[i]->y);
    if (colours && colours[i]) glColor3f(colours[i]->r, colours[i]->g, colours[i]->b);
    glVertex3d(*points[i]);
  }
  glEnd();
}

void IDCOpenGL::Quad_Strip_Textura_Fst(int n, const vector3D* points, const vector2D* coords, TTexturaIG* tex,
                                       int mode, const TColorF* colours) {
  if (!points || n < 1) return;
  const bool textured =
      tex && mode == 0 && tex->Cargada() && colour_bits >= gl_blit::kTexturedColourBits && coords;
  auto vertex = [&](int i) {
    if (textured) glTexCoord2d(coords[i].x, coords[i].y);
    if (colours) glColor3f(colours[i].r, colours[i].g, colours[i].b);
    glVertex3d(points[i]);
  };
  if (mode == 3) {
    // Round the strip's outline: every other pair of vertices backwards,
    // 0, 1, 3, 2, 4, 5, 7, 6...
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) {
      int j = i;
      if ((i / 2) % 2 == 1) j = i % 2 == 0 ? i + 1 : i - 1;
      vertex(j < n ? j : i);  // a lone last vertex has no partner
    }
  } else {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < n; ++i) vertex(i);
  }
  glEnd();
}

void IDCOpenGL::Rectangle_Textura(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d,
                                  TTexturaIG& tex) {
  // The share of the texture the picture fills: a rectangle fitted into a
  // square fills only its lower left.
  const double s = tex.side > 0 ? tex.width * tex.scale / tex.side : 1.0;
  const int rows = tex.texelRows > 0 ? tex.texelRows : tex.side;
  const double t = rows > 0 ? tex.height * tex.scale / rows : 1.0;
  SetColor(gl_blit::kWhite);
  Enable_Textura(tex);
  glBegin(GL_QUADS);
  glTexCoord2d(0, t);
  glVertex3d(a);
  glTexCoord2d(s, t);
  glVertex3d(b);
  glTexCoord2d(s, 0);
  glVertex3d(c);
  glTexCoord2d(0, 0);
  glVertex3d(d);
  glEnd();
  Disable_Textura(tex);
}

void IDCOpenGL::Triangulo_Textura(const vector3D* points[3], const vector2D* positions[3], TTexturaIG& tex,
                                  const TColorIG& colour, double shade) {
  const bool textured = colour_bits >= gl_blit::kTexturedColourBits && positions;
  vector2D uv[3];
  if (textured) {
    for (int i = 0; i < 3; ++i) tex.cvar(*positions[i], uv[i]);
    const int grey = std::clamp(int(255 * shade), 0, 255);
    SetColor(TColorIG(grey, grey, grey));
    Enable_Textura(tex);
  } else {
    SetColor(colour);
  }
  glBegin(GL_POLYGON);
  for (int i = 0; i < 3; ++i) {
    if (textured) glTexCoord2d(uv[i].x, uv[i].y);
    glVertex3d(*points[i]);
  }
  glEnd();
  if (textured) Disable_Textura(tex);
}

void IDCOpenGL::SetBitmapFondo(TTexturaIG& tex) {
  if (!tex.Cargada()) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Just in front of the far plane, behind whatever is drawn after.
  constexpr double kDepth = 0.995;
  const vector3D corners[4] = {vector3D(-1, -1, kDepth), vector3D(1, -1, kDepth), vector3D(1, 1, kDepth),
                               vector3D(-1, 1, kDepth)};
  const vector2D sources[4] = {vector2D(0, tex.height), vector2D(tex.width, tex.height), vector2D(tex.width, 0),
                               vector2D(0, 0)};
  SetColor(gl_blit::kWhite);
  Enable_Textura(tex);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    vector2D uv;
    tex.cvar(sources[i], uv);
    if (tex.kind == 2) glTexCoord2f(float(uv.x), float(uv.y));
    else glTexCoord1f(float(uv.y));
    glVertex3d(corners[i]);
  }
  glEnd();
  Disable_Textura(tex);
}

// ---- bitmap blits ---------------------------------------------------------------------

bool IDCOpenGL::StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour,
                              int alpha) {
  if (dib.Width() == 0 || dib.Height() == 0 || !BindTexture(dib, false, true)) return false;
  if (colour) {
    TColorIG opaque = *colour;
    opaque.SetAlpha(255);
    SetColor(opaque);
  } else {
    glColor4f(1, 1, 1, alpha >= 0 ? float(alpha / 255.0) : 1.0f);
  }
  if (alpha > 0 && alpha < 255) SetBlend(true);

  const gl_blit::RowsOf rows(dib);
  const float vertices[12] = {float(dst.right), float(dst.bottom), 0, float(dst.right), float(dst.top), 0,
                              float(dst.left),  float(dst.bottom), 0, float(dst.left),  float(dst.top), 0};
  const short st[8] = {short(src.right), short(rows.Bottom(src)), short(src.right), short(rows.Top(src)),
                       short(src.left),  short(rows.Bottom(src)), short(src.left),  short(rows.Top(src))};
  SetMatrixTextureInts(dib.Width(), dib.AHeight());
  {
    TglVertexArray vertexArray(vertices);
    TglTexCoordArray texArray(st);
    glDisableClientState(GL_COLOR_ARRAY);
    static const GLushort kStrip[4] = {0, 1, 2, 3};
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, kStrip);
  }
  glDisable(GL_TEXTURE_2D);
  SetBlend(false);
  UnBindTexture();
  return true;
}

bool IDCOpenGL::StretchDIBits_Adv(const TRectIG&, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* data,
                                  const TColorIG* colour) {
  if (dib.Width() < 2 || dib.Height() == 0 || !BindTexture(dib, false, true)) return false;
  const int w = dib.Width(), h = dib.AHeight();
  // Corners as the picture is seen, y from its top: the record's matrix
  // takes them so.
  const gl_blit::RowsOf rows(dib);
  TRectIG seen = src;
  if (rows.bottomUp) seen.FlipaY(h);
  int l = seen.left, t = seen.top, r = seen.right, b = seen.bottom;
  if (w > gl_blit::kAdvGrowWidth) {
    // A pixel more each way where the bitmap has one: neighbouring cells
    // drawn so leave no seam.
    if (l > 0) --l;
    if (r < w) ++r;
    if (t > 0) --t;
    if (b < h) ++b;
  }
  const vector2D corners[4] = {vector2D(l, t), vector2D(l, b), vector2D(r, b), vector2D(r, t)};
  SetMatrixTextureInts(w, h);
  const short st[8] = {short(src.left),  short(rows.Top(src)),    short(src.left),  short(rows.Bottom(src)),
                       short(src.right), short(rows.Bottom(src)), short(src.right), short(rows.Top(src))};

  float vertices[12];
  std::fill(vertices, vertices + 12, -1.0f);  // nothing visible without a matrix
  const bool projective = data && (data->flags & 0x100);
  for (int i = 0; i < 4; ++i) {
    vector2D p(-1, -1);
    if (data && data->matrix) {
      if (projective) {
        p = data->matrix->cvarT(corners[i]);
      } else {
        const vector3D q = *data->matrix * vector3D(corners[i].x, corners[i].y, 1);
        p = vector2D(q.x, q.y);
      }
    } else if (data && data->matrix3D) {
      const TPointIG q =
          data->matrix3D->cvar(TPointIG(int(std::floor(corners[i].x)), int(std::floor(corners[i].y))));
      p = vector2D(q.x, q.y);
    } else {
      continue;
    }
    vertices[3 * i] = float(p.x);
    vertices[3 * i + 1] = float(p.y);
    vertices[3 * i + 2] = 0;
  }

  int alpha = 255;
  if (data && (data->flags & 2)) {
    alpha = data->alpha;
    SetBlend(true);
    if (alpha == gl_blit::kAlphaInvertingBlend) {
      alpha = 255;
      glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_COLOR);
    }
  }
  TColorIG tint = colour ? *colour : gl_blit::kWhite;
  tint.valor |= uint32_t(alpha & 0xFF) << 24;
  SetColor(tint);
  {
    TglVertexArray vertexArray(vertices);
    TglTexCoordArray texArray(st);
    // A colour array another drawing left on would be read past its end.
    glDisableClientState(GL_COLOR_ARRAY);
    static const GLubyte kTriangles[6] = {0, 1, 2, 0, 2, 3};
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kTriangles);
  }
  UnBindTexture();
  return true;
}

// ---- projection to the window ----------------------------------------------------------------

void IDCOpenGL::cvar_a2D(const vector3D& point, vector3D& out, bool& visible, bool window) {
  GLdouble model[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLint viewport[4] = {-1, -1, 2, 2};
  if (window) glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx = 0, wy = 0, wz = 0;
  if (gluProject(point.x, point.y, point.z, model, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
    wx = wy = 2 * gl_blit::kProjectionFailed;
  const double width = rect.right, height = rect.bottom;
  if (window) {
    out = vector3D(wx, height - wy, wz);
  } else {
    out = vector3D(wx, wy, wz);
    if (!perspectiva) out.z -= 0.5;
  }
  if (wx < gl_blit::kProjectionFailed || wy < gl_blit::kProjectionFailed) visible = false;
  else visible = ReadDepthComponent(int(std::floor(wx)), int(std::floor(wy))) > wz;
  if (window && (wx < 0 || wy < 0 || wx > width || wy > height)) visible = false;
  if (perspectiva && wz > 1) visible = false;
}

void IDCOpenGL::cvar_a2D(const vector3D& point, vector2D& out, bool& visible, bool window) {
  vector3D p;
  cvar_a2D(point, p, visible, window);
  out = vector2D(p.x, p.y);
}

// ---- frame read-back ------------------------------------------------------------------------

bool IDCOpenGL::Exporta_Dib(TDibIG& dib) {
  const int w = rect.Width(), h = rect.Height();
  if (w < 1 || h < 1) return false;
  // A bitmap of this size and depth would keep its pixels as they are laid
  // out: only a plain bottom-up one takes the rows as OpenGL packs them.
  if (dib.Width() == w && dib.AHeight() == h && dib.Bits_Per_Pixel() == 24 &&
      (dib.Height() < 0 || dib.LineSizeBytes() != TDibIG::ScanBytes(w, 24)))
    dib.Deletea();
  if (!dib.Crea(w, h, 24, 321) || !dib.GetBits()) return false;
  dib.Calc_rgbOrder(321);
  gl_blit::ReadFrame(dib.GetBits(), w, h, GL_BGR);
  dib.SetYDirection(false);
  return true;
}

bool IDCOpenGL::Exporta_hBitmap(TImagenIG& image) {
  const TBitmapIG& bitmap = image.bitmap;
  const int w = bitmap.width, rowsAsked = bitmap.height, rows = rowsAsked < 0 ? -rowsAsked : rowsAsked;
  if (!bitmap.bits || w < 1 || rows < 1 || (bitmap.bpp != 24 && bitmap.bpp != 32)) return false;
  // The pixels in the image's own layout: three bytes a pixel read into a
  // 32-bit image, or the bottom row first into a top-down one, would
  // scramble the frame.
  auto* bits = static_cast<uint8_t*>(bitmap.bits);
  gl_blit::ReadFrame(bits, w, rows, bitmap.bpp == 32 ? GL_BGRA : GL_BGR);
  const int line = TDibIG::ScanBytes(w, bitmap.bpp);
  if (bitmap.bpp == 32) {
    // Opaque, as the frame copied at SwapBuffers is.
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < w; ++x) bits[size_t(y) * size_t(line) + size_t(x) * 4 + 3] = 0xFF;
  }
  if (rowsAsked < 0) gl_blit::ReverseRows(bits, rows, line);
  return true;
}
