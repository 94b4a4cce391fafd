// Textures of the OpenGL back end: texture objects fitted from bitmaps,
// bitmap textures made on the painting thread or on a worker, binding and
// the texture matrix.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/drawing/openglshared.h"
#include "foundation/runtime/logfile.h"
#include "platform/gl/wgl.h"

namespace gl_tex {

constexpr int kBitmapTextureMaxWidth = 16384;
constexpr int kBitmapTextureMaxHeight = 8192;
constexpr int kSmallestDirectSide = 16;
// Probing for the largest side the driver takes stops below this.
constexpr int kSmallestProbedSide = 500;

}  // namespace gl_tex

// ---- texture objects ----------------------------------------------------------

int IDCOpenGL::Maximo_Tamanyo_Textura() const {
  const int ok = maxima_textura_ok.load();
  if (maxima_textura > 0) return ok > 0 ? std::min(maxima_textura, ok) : maxima_textura;
  if (ok > 0) return ok;
  GLint most = 512;  // what a query that writes nothing leaves
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  return most;
}

bool IDCOpenGL::CreaTextura(TDibIG& dib, const TRectIG* rect, TTexturaIG& tex, int bits, DString& error) {
  int step = 0;
  try {
    if (bits < 0) bits = colour_bits;
    MakeCurrent();
    textura_bound = -1;  // the upload binds another texture
    tex.CreaID2();
    tex.kind = 2;
    step = 1;
    const TRectIG full(0, 0, dib.Width(), dib.AHeight());
    TRectIG r = full;
    if (rect && !Interseccion_Rect(*rect, full, r)) r = TRectIG(0, 0, 0, 0);
    if (r.Width() <= 0 || r.Height() <= 0) {
      error = "TextureError: No rect intersection";
      return false;
    }
    step = 2;
    tex.width = r.Width();
    tex.height = r.Height();
    tex.sourceHeight = dib.AHeight();
    const int larger = std::max(tex.width, tex.height);
    int most = maxima_textura;
    bool probing = false;
    if (most <= 0) most = maxima_textura_ok.load();
    if (most <= 0) {
      GLint v = 0;
      glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
      most = v;
      probing = true;
    }

    step = 3;
    if (Es2n2m(r, most, gl_tex::kSmallestDirectSide)) {
      tex.side = tex.width;
      tex.texelRows = tex.height;
      tex.scale = 1.0;
      tex.left = r.left;
      tex.top = r.top;
      const int code = tex.CreateOpenGL(dib, bits, nullptr);
      if (code == 0 || code == GL_INVALID_VALUE || code == GL_STACK_OVERFLOW) return true;
      error.Dsprintf("Texture error %d", code);
      return false;
    }

    // The rectangle as the GDI blit counts it: rows in memory order, from
    // the picture's bottom for a bottom-up bitmap.
    TRectIG source = r;
    if (dib.Height() > 0) source.FlipaY(dib.AHeight());
    for (;;) {
      step = 4;
      int side = 1;
      while (side < larger && side * 2 <= most) side *= 2;
      tex.side = side;
      tex.texelRows = side;
      TImagenIG image;
      if (!image.CreaCompatible_a_HDC(dc, side, side)) break;
      IDCdir paint;
      paint.BeginPaint(image, nullptr);
      const TColorIG grey(119, 119, 119);
      paint.SetBrush(grey);
      paint.SetPen(grey, 1);
      paint.Rectangle(TRectIG(0, 0, side, side));
      step = 5;
      double f = 1.0;
      if (side < larger) f = std::max(double(tex.width) / side, double(tex.height) / side);
      TRectIG target(0, side - int(tex.height / f), int(tex.width / f), side);
      paint.SetHalftoneMode(true);
      paint.StretchDIBits(target, source, dib, platform::gdi::SRCCOPY);
      target.right--;
      target.bottom--;
      if (tex.clamp) paint.Rectangle_Vacio(target);
      paint.EndPaint();
      step = 6;
      tex.scale = 1.0 / f;
      tex.left = r.left;
      tex.top = r.top;
      TDibIG square;
      if (!square.Crea_de_Bitmap(image.bitmap, false, true)) break;
      square.ConvertDIB_Bits(bits, -1);
      const int code = tex.CreateOpenGL(square, bits, nullptr);
      step = 7;
      if (probing && code == GL_INVALID_VALUE) {
        most /= 2;
        if (most >= gl_tex::kSmallestProbedSide) continue;
      }
      break;
    }
    if (probing) maxima_textura_ok = most;
    return true;
  } catch (...) {
    error.Dsprintf("Undefined Error creating the texture tr=%d", step);
    RegistraComun(error.c_str());
    return false;
  }
}

// ---- bitmap textures ----------------------------------------------------------

bool IDCOpenGL::Convert_Texture_GL_S(TDibIG& dib, bool freePixels, bool keepAlpha) {
  // Without pixels there is nothing to upload; an upload from none would
  // make a texture of whatever the driver leaves in it.
  if (!dib.GetBits()) return false;
  const int w = dib.Width(), h = dib.AHeight(), storedHeight = dib.Height();
  const bool use24 = ConfigVista().Usar_Texturas_24;
  const bool mask = EsMascaraAlfa(dib);
  int out = 16;
  TDibIG* source = &dib;
  TDibIG scratch;
  if (!mask) {
    const int depth = dib.Bits_Per_Pixel();
    if (depth < 16) dib.ConvertDIB_Bits(use24 ? 24 : 16, -1);
    if (use24 || dib.alpha_plane || depth >= 24) {
      if (!scratch.Asigna(dib, false)) return false;
      if (depth == 16 && scratch.alpha_plane) {
        scratch.ConvertDIB_Bits(32, -1);
        if (!keepAlpha) {
          TColorIG white(255, 255, 255);
          scratch.ConvertDIB_32_24(&white);
        }
      } else if (depth == 16) {
        scratch.ConvertDIB_Bits(24, -1);
      } else if (depth < 16) {
        scratch.ConvertDIB_Bits(use24 ? 24 : 16, -1);
      }
      source = &scratch;
      out = scratch.Bits_Per_Pixel();
    }
  }

  TTexturaIG tex;
  tex.makeBottomUp = false;
  tex.width = w;
  tex.height = h;
  tex.id = dib.texture_id;
  const bool fresh = tex.id == 0;
  if (fresh) tex.CreaID2();
  if (tex.id == 0) return false;
  int code = tex.CreateOpenGL(*source, out, &scratch);

  const int larger = std::max(w, h);
  if (esperando_primera_textura_NOPOT2.load() && !Es2n2m(TRectIG(0, 0, w, h), 2 * larger, 1) &&
      esperando_primera_textura_NOPOT2.exchange(false)) {
    char text[112];
    if (code != 0) {
      std::snprintf(text, sizeof text, "IDCOpenGL ERROR %d con la primera textura NOPOT2: %d x %d", code, w, h);
      RegistraComun(text);
    }
    // The driver takes no other sides: every bitmap texture is padded from
    // now on, this one included.
    if (code == GL_INVALID_VALUE && !wFORCE_TEXTURES_2N2M.exchange(true)) {
      RegistraComun("errT=1281 => Activando wFORCE_TEXTURES_2N2M");
      code = tex.CreateOpenGL(*source, out, &scratch);
    }
  }

  const unsigned name = tex.id;
  tex.id = 0;  // the bitmap's from here, or given up
  if (code != 0) {
    if (fresh) QorOpenGL_DeleteTexture(name);
    return false;
  }
  // Out of the bitmap while its pixels go, so that freeing them does not
  // condemn the texture just made.
  dib.texture_id = 0;
  if (freePixels) dib.Deletea();
  dib.texture_id = name;
  dib.texture_bytes = int(std::min<int64_t>(int64_t(w) * h * out / 8, INT_MAX));
  dib.texture_alpha = out == 32 || mask;
  dib.kept_width = w;
  dib.kept_height = storedHeight;
  dib.Modificado();
  return true;
}

bool IDCOpenGL::Convert_Texture_GL(TDibIG& dib, bool freePixels, bool keepAlpha) {
  // The upload binds the new texture and leaves texturing off: whatever was
  // recorded as bound is not any more.
  textura_bound = -1;
  if (!Convert_Texture_GL_S(dib, freePixels, keepAlpha)) return false;
  dib.texture_context = idgl;
  return true;
}

bool IDCOpenGL::Convert_Texture_GL_thread(TDibIG& dib) {
  if (!ConfigVista().MultithreadTextureLoads) return false;
  // Held for the whole upload: one worker at a time has the loading context.
  TOpenGL_Shared::TCargaTexturas carga(OpenGL_Shared);
  if (!carga.Activa()) return false;
  return Convert_Texture_GL_S(dib, false, true);
}

bool IDCOpenGL::BindTexture(TDibIG& dib, bool freePixels, bool blend) {
  if (dib.texture_id == 0) {
    if (dib.Width() > gl_tex::kBitmapTextureMaxWidth || dib.AHeight() > gl_tex::kBitmapTextureMaxHeight) return false;
    if (!Convert_Texture_GL(dib, freePixels, true)) return false;
  } else if (dib.texture_context != idgl && modo_opengl != 1 && dib.GetBits()) {
    // Made elsewhere for a bitmap context: made again here. Every context
    // shares one list space, so the old name is valid still: it is deleted
    // once the new one exists, or kept when no new one could be made.
    const unsigned old = dib.texture_id;
    dib.texture_id = 0;
    if (Convert_Texture_GL(dib, freePixels, true)) QorOpenGL_DeleteTexture(old);
    else dib.texture_id = old;
  }
  if (dib.texture_id == 0) return false;
  if (textura_bound >= 1 && unsigned(textura_bound) == dib.texture_id) return true;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, dib.texture_id);
  textura_bound = int(dib.texture_id);
  if (blend && dib.texture_alpha) {
    glEnable(GL_BLEND);
    if (dib.pure_alpha) glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    if (dib.pure_alpha) SetHalftoneMode(false);
  }
  return true;
}

// ---- enabling -------------------------------------------------------------------

void IDCOpenGL::Enable_Textura(const TTexturaIG& tex) {
  if (tex.kind == 2) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    if (tex.blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDisable(GL_DEPTH_TEST);
      glColor4ub(255, 255, 255, 255);
    }
  } else {
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, tex.id);
  }
}

void IDCOpenGL::Disable_Textura(const TTexturaIG& tex) {
  if (tex.kind == 2) {
    glDisable(GL_TEXTURE_2D);
    if (tex.blend) {
      glDisable(GL_BLEND);
      glEnable(GL_DEPTH_TEST);
    }
  } else {
    glDisable(GL_TEXTURE_1D);
  }
  textura_bound = -1;
}

void IDCOpenGL::UnBindTexture() {
  textura_bound = -1;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
}

void IDCOpenGL::CancelPolygonTexture() {
  if (!polygonTexture) return;
  UnBindTexture();
  polygonTexture = false;
}

// ---- the texture matrix -----------------------------------------------------------

void IDCOpenGL::SetMatrixTextureIntsD(float sx, float sy) {
  if (sx < 0.01f || sy < 0.01f) return;
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScalef(1.0f / sx, 1.0f / sy, 1.0f);
  glMatrixMode(GL_MODELVIEW);
}

void IDCOpenGL::SetMatrixTextureInts(int w, int h) {
  // A padded texture spans the powers of two its bitmap was padded to.
  if (wFORCE_TEXTURES_2N2M.load() && !Es2n2m(TRectIG(0, 0, w, h), 2 * std::max(w, h), 2)) {
    w = Siguiente2n(w);
    h = Siguiente2n(h);
  }
  SetMatrixTextureIntsD(float(w), float(h));
}

bool IDCOpenGL::SetMatrixTextureCyCx(int levels, int divisor, int cy, int cx) {
  if (levels < 1 || levels > 20) return false;
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  for (int i = levels - 1; i >= 0; --i) {
    glScalef(0.5f, 0.5f, 1.0f);
    glTranslatef(float((cx >> i) & 1), float((cy >> i) & 1), 0.0f);
  }
  if (divisor != 0) glScalef(1.0f / float(divisor), 1.0f / float(divisor), 1.0f);
  glMatrixMode(GL_MODELVIEW);
  return true;
}

void IDCOpenGL::PushMatrixTexture() {
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void IDCOpenGL::PopMatrixTexture() {
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
