#include "foundation/drawing/texturaig.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/configvista.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "platform/gl/wgl.h"

std::atomic<bool> esperando_primera_textura_NOPOT2{true};
std::atomic<bool> wFORCE_TEXTURES_2N2M{false};

namespace gl_texturas {

constexpr int kNameFailuresReported = 20;
constexpr int kUploadFailuresReported = 10;
std::atomic<int> g_nameFailures{0};
std::atomic<int> g_uploadFailures{0};

// Guards the list pointer, so that condemning on a worker cannot meet the
// list being destroyed at the end of the program.
TCriticalSectionQOR g_condemnedGuard;
TTexturasCondenadas* g_condemned = nullptr;
std::atomic<bool> g_globalsDeleted{false};

// Bitmaps reach the list from below the drawing library; a texture exists
// only once this library is linked in, so a static initialiser is soon
// enough.
[[maybe_unused]] const bool g_releaseInstalled = (SetDibTextureRelease(QorOpenGL_DeleteTexture), true);

// Under g_condemnedGuard.
TTexturasCondenadas* CondemnedList() {
  if (!g_condemned && !g_globalsDeleted.load()) g_condemned = new TTexturasCondenadas;
  return g_condemned;
}

bool IsPowerOfTwoFrom(int side, int first) { return side >= first && Siguiente2n(side) == side; }

}  // namespace gl_texturas

// ---- texture objects --------------------------------------------------------

void TTexturaIG::Vacia() {
  // The name is the object's even before anything was loaded into it.
  if (id != 0) glDeleteTextures(1, &id);
  side = -1;
  id = 0;
  kind = 0;
}

void TTexturaIG::CreaID2() {
  if (id != 0) return;
  glGenTextures(1, &id);
  if (id == 0 && gl_texturas::g_nameFailures.fetch_add(1) < gl_texturas::kNameFailuresReported) {
    char text[96];
    std::snprintf(text, sizeof text, "Error, glGenTextures=0 errorGL %d, error %d", int(glGetError()),
                  int(GlGetLastError()));
    RegistraComun(text);
  }
}

int TTexturaIG::CreateOpenGL(TDibIG& bitmap, int, TDibIG* scratch) {
  TDibIG own;  // room for conversions when the caller gave none
  TDibIG* work = &bitmap;
  // The work moved off the caller's bitmap, for changes it must not see
  // (the scratch itself may be what the caller hands in). False when no
  // copy could be made.
  auto workOnCopy = [&] {
    TDibIG* room = scratch ? scratch : &own;
    PrepareDibModif(bitmap, work, room);
    return work != &bitmap || &bitmap == room;
  };
  const bool mask = EsMascaraAlfa(bitmap);
  if (!mask && ConfigVista().Usar_Texturas_24) {
    PrepareDibModif(bitmap, work, scratch);
    if (work->Bits_Per_Pixel() == 16) work->ConvertDIB_16_24(-1);
  }
  if (bitmap.Height() < 0 && makeBottomUp) bitmap.SetYDirection(true);
  // Rows of palette indices would be read as three bytes a pixel, past
  // their end.
  if (!mask && work->Bits_Per_Pixel() < 16) {
    if (!workOnCopy()) return GL_OUT_OF_MEMORY;
    work->ConvertDIB_Bits(24, -1);
  }
  if (!work->GetBits() || (!mask && work->Bits_Per_Pixel() < 16)) return GL_INVALID_OPERATION;

  GLint internal = 3;
  GLenum format = GL_BGR, type = GL_UNSIGNED_BYTE;
  bitsPerPixel = 24;
  if (mask) {
    internal = GL_ALPHA;
    format = GL_ALPHA;
  } else if (work->Bits_Per_Pixel() == 32) {
    internal = 4;
    format = GL_BGRA;
    bitsPerPixel = 32;
  } else if (work->Bits_Per_Pixel() == 16) {
    bitsPerPixel = 16;
    if (work->GetPixelFormat() == 555) {
      internal = GL_RGB5_A1;
      format = GL_BGRA;
      type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
    } else {
      // Red in the top five bits, blue in the low ones: the layout of BGR
      // in reversed 5-6-5, in the pairing OpenGL takes.
      internal = GL_RGB5;
      format = GL_RGB;
      type = GL_UNSIGNED_SHORT_5_6_5;
    }
  }

  // A rectangle fitted into a square goes up as the whole square.
  int w = side > 0 ? side : width, h = texelRows > 0 ? texelRows : height;
  const bool forced = wFORCE_TEXTURES_2N2M.load();
  if (forced && !(gl_texturas::IsPowerOfTwoFrom(w, 1) && gl_texturas::IsPowerOfTwoFrom(h, 1))) {
    // Padded, never stretched: texels keep their source pixels. Never the
    // caller's bitmap, which would lose its size.
    w = Siguiente2n(w);
    h = Siguiente2n(h);
    TStringErr_i err;
    if (!workOnCopy() || !work->Resize(w, h, err, false, true)) return GL_OUT_OF_MEMORY;
  }
  // Never more rows than the pixels hold.
  if (w > work->Width() || h > work->AHeight()) return GL_INVALID_VALUE;

  work->Cancel_PreMultiplied();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLfloat wrap = clamp ? GLfloat(GL_CLAMP_TO_EDGE) : GLfloat(GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, work->GetBits());
  const int error = int(glGetError());
  if (error != 0 && gl_texturas::g_uploadFailures.fetch_add(1) < gl_texturas::kUploadFailuresReported) {
    char text[96];
    std::snprintf(text, sizeof text, "glTexImage2D err=%d id=%u%s", error, id, forced ? " wFORCE_TEXTURES_2N2M" : "");
    Warning_Vornalis(20001, text, eWarnDebug);
  }
  glDisable(GL_TEXTURE_2D);
  return error;
}

bool TTexturaIG::cvar(const vector2D& p, double& u, double& v) const {
  if (side < 1) return false;
  const int ix = int(p.x - left);
  int iy = int(p.y - top);
  if (flipRows) iy = height - iy;
  // Over the texture's own size: a rectangle fitted into a square fills
  // only part of it.
  u = ix * scale / side;
  v = iy * scale / (texelRows > 0 ? texelRows : side);
  if (clamp && (u < 0 || u > 1 || v < 0 || v > 1)) return false;
  return true;
}

bool TTexturaIG::cvar(const vector2D& p, vector2D& uv) const { return cvar(p, uv.x, uv.y); }

void TTexturaIG::Obten_Rect_Extremos(vector2D c[4]) const {
  const double b = side / scale;
  c[0] = vector2D(left, height - top);
  c[1] = vector2D(left + b, height - top);
  c[2] = vector2D(left + b, top + height - b);
  c[3] = vector2D(left, top + height - b);
}

double TTexturaIG::Memoria_Usada() const { return double(width * height * bitsPerPixel / 8); }

bool TTexturaIG::EsResidente() const {
  GLboolean resident = GL_FALSE;
  return glAreTexturesResident(1, &id, &resident) == GL_TRUE && resident == GL_TRUE;
}

void TTexturaIG::IncreInfoEstado(TEstadoTexturas& estado) const {
  if (!Cargada()) return;
  estado.loaded++;
  if (EsResidente()) estado.resident++;
  estado.bytes += Memoria_Usada();
}

bool Es2n2m(const TRectIG& r, int max, int min) {
  const int w = r.Width(), h = r.Height();
  if (w < min || w > max || h < min || h > max) return false;
  return gl_texturas::IsPowerOfTwoFrom(w, 1) && gl_texturas::IsPowerOfTwoFrom(h, 1);
}

bool Es2n2n(const TRectIG& r, int max, int min) {
  const int w = r.Width();
  if (w != r.Height() || w < min || w > max) return false;
  return gl_texturas::IsPowerOfTwoFrom(w, 2);
}

int Siguiente2n(int side) {
  int n = 1;
  while (n < side && n <= (1 << 29)) n *= 2;
  return n;
}

bool EsMascaraAlfa(const TDibIG& dib) { return dib.pure_alpha && dib.Bits_Per_Pixel() == 8; }

void PrepareDibModif(const TDibIG& source, TDibIG*& work, TDibIG* scratch) {
  if (scratch && work == &source && scratch->Asigna(source, false)) work = scratch;
}

// ---- condemned names --------------------------------------------------------

void TTexturasCondenadas::CondenaTextura(unsigned id) {
  if (gl_texturas::g_globalsDeleted.load()) return;
  TCriticalSectionQOREntra guard(lock_);
  if (count_ == capacity_) {
    auto* grown = new unsigned[size_t(capacity_) + 100];
    if (count_ > 0) std::memcpy(grown, ids_, sizeof(unsigned) * size_t(count_));
    delete[] ids_;
    ids_ = grown;
    capacity_ += 100;
  }
  ids_[count_++] = id;
}

void TTexturasCondenadas::Borra_Texturas_Condenadas() {
  TCriticalSectionQOREntra guard(lock_);
  if (count_ == 0) return;
  glDeleteTextures(count_, ids_);
  count_ = 0;
}

void TTexturasCondenadas::Reset() {
  // Under the lock all the same: a worker may be condemning meanwhile.
  TCriticalSectionQOREntra guard(lock_);
  count_ = 0;
}

int TTexturasCondenadas::Numero() const {
  TCriticalSectionQOREntra guard(lock_);
  return count_;
}

int TTexturasCondenadas::Capacidad() const {
  TCriticalSectionQOREntra guard(lock_);
  return capacity_;
}

void QorOpenGL_DeleteTexture(unsigned id) {
  if (id == 0 || gl_texturas::g_globalsDeleted.load()) return;
  TCriticalSectionQOREntra guard(gl_texturas::g_condemnedGuard);
  if (TTexturasCondenadas* list = gl_texturas::CondemnedList()) list->CondenaTextura(id);
}

void TexturasCondenadas_Borra() {
  // Without a context the names would be dropped undeleted: keep them.
  if (!wglGetCurrentContext()) return;
  TCriticalSectionQOREntra guard(gl_texturas::g_condemnedGuard);
  if (gl_texturas::g_condemned) gl_texturas::g_condemned->Borra_Texturas_Condenadas();
}

void TexturasCondenadas_Reset() {
  TCriticalSectionQOREntra guard(gl_texturas::g_condemnedGuard);
  if (gl_texturas::g_condemned) gl_texturas::g_condemned->Reset();
}

void TexturasCondenadas_Create() {
  TCriticalSectionQOREntra guard(gl_texturas::g_condemnedGuard);
  gl_texturas::g_globalsDeleted.store(false);
  gl_texturas::CondemnedList();
}

void TexturasCondenadas_Delete() {
  TCriticalSectionQOREntra guard(gl_texturas::g_condemnedGuard);
  gl_texturas::g_globalsDeleted.store(true);
  delete gl_texturas::g_condemned;
  gl_texturas::g_condemned = nullptr;
}

int TexturasCondenadas_Pendientes() {
  TCriticalSectionQOREntra guard(gl_texturas::g_condemnedGuard);
  return gl_texturas::g_condemned ? gl_texturas::g_condemned->Numero() : 0;
}
