#pragma once
// Texture objects of the OpenGL back end, owned by their callers
// (TTexturaIG), and the list of texture names that any thread may condemn
// and only the painting thread deletes (TTexturasCondenadas).
//
// A bitmap's own texture lives in the bitmap (TDibIG::texture_id); a bitmap
// that drops it hands the name to QorOpenGL_DeleteTexture, which this
// library installs as the bitmaps' texture release.

#include <atomic>
#include <cstdint>

#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/runtime/locks.h"

class TDibIG;

// Statistics of texture objects, summed by IncreInfoEstado.
struct TEstadoTexturas {
  int loaded = 0;
  int resident = 0;
  double bytes = 0;
};

class TTexturaIG {
 public:
  int kind = 0;           // 2: two-dimensional; anything else the one-dimensional target
  int width = 0;          // of the source rectangle
  int height = 0;
  int sourceHeight = 0;   // of the whole source bitmap
  int side = -1;          // texture width; loaded when above 0
  int left = 0, top = 0;  // origin of the source rectangle in the bitmap
  double scale = 1.0;     // texels per source pixel: 1, or 1 / the downscale factor
  bool clamp = true;      // edges clamped; coordinates outside 0..1 refused
  bool blend = false;     // drawn with alpha blending
  int bitsPerPixel = 0;   // what was uploaded, for memory figures
  bool flipRows = true;   // texture rows count from the bottom of the source rectangle
  bool makeBottomUp = true;  // a top-down source is turned bottom-up before upload
  unsigned id = 0;        // OpenGL name, 0 for none
  // Texel rows of the texture: the height when the rectangle was uploaded
  // as it is, the side when it was fitted into a square.
  int texelRows = 0;

  TTexturaIG() = default;
  ~TTexturaIG() { Vacia(); }
  TTexturaIG(const TTexturaIG&) = delete;
  TTexturaIG& operator=(const TTexturaIG&) = delete;

  // Deletes the name at once, on whatever context is current, and empties.
  void Vacia();
  // A name when there is none; a failure is logged a bounded number of times.
  void CreaID2();
  // Uploads the bitmap into the name: side × texelRows pixels from the
  // start of its rows once those are set, else width × height. scratch, when given, takes the copy conversions work
  // on, so the bitmap keeps its depth. bits has no effect. The OpenGL error
  // of the upload, 0 on success; GL_INVALID_OPERATION for a bitmap without
  // pixels. Failures are reported with code 20001, at most 10 a run.
  int CreateOpenGL(TDibIG& bitmap, int bits, TDibIG* scratch);
  // Texture coordinates of a source pixel position; false for a texture
  // never loaded and, when clamped, for a position outside it.
  bool cvar(const vector2D& p, double& u, double& v) const;
  bool cvar(const vector2D& p, vector2D& uv) const;
  // The corners of the source region the whole texture covers.
  void Obten_Rect_Extremos(vector2D corners[4]) const;
  double Memoria_Usada() const;
  bool EsResidente() const;
  void IncreInfoEstado(TEstadoTexturas& estado) const;
  int GetID() const { return int(id); }
  bool Cargada() const { return side > 0; }
};

// What Quad_Textura tells of a quadrilateral it drew: area is twice the
// area on screen, in pixels, of its first three corners (1 when none of
// them is visible).
struct TCalidadQuadText {
  double area = 1.0;
  double factor = 1.0;
};

// Both sides in min..max and powers of two.
bool Es2n2m(const TRectIG& r, int max, int min);
// Square, its side in min..max and a power of two of at least 2.
bool Es2n2n(const TRectIG& r, int max, int min);
// The least power of two at or above side (1 below that).
int Siguiente2n(int side);
// An 8-bit bitmap reduced to coverage (TDibIG::pure_alpha), uploaded as
// alpha only.
bool EsMascaraAlfa(const TDibIG& dib);
// Moves the work to the scratch copy of source when a scratch is given and
// the work is still the source.
void PrepareDibModif(const TDibIG& source, TDibIG*& work, TDibIG* scratch);

// Texture names waiting for deletion. Condemning takes the lock; deleting
// needs an OpenGL context current on the calling thread.
class TTexturasCondenadas {
 public:
  TTexturasCondenadas() = default;
  ~TTexturasCondenadas() { delete[] ids_; }
  TTexturasCondenadas(const TTexturasCondenadas&) = delete;
  TTexturasCondenadas& operator=(const TTexturasCondenadas&) = delete;

  void CondenaTextura(unsigned id);
  // One glDeleteTextures of every name queued.
  void Borra_Texturas_Condenadas();
  // Forgets the queued names without deleting them.
  void Reset();
  int Numero() const;
  int Capacidad() const;

 private:
  unsigned* ids_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
  mutable TCriticalSectionQOR lock_;
};

// The process's condemned list: made on first use, none once the OpenGL
// globals are deleted, after which condemning does nothing.
// Condemns a texture name, from any thread.
void QorOpenGL_DeleteTexture(unsigned id);
// The painting thread, its context current: deletes every name condemned.
void TexturasCondenadas_Borra();
// A context that closes forgets the queued names.
void TexturasCondenadas_Reset();
// The end of the program: the list is destroyed for good.
// Makes the list at start (again after a stop: textures condemned from then
// on are deleted again).
void TexturasCondenadas_Create();
void TexturasCondenadas_Delete();
// Names waiting; 0 once deleted.
int TexturasCondenadas_Pendientes();

// Changed at most once a run, from whichever thread uploads.
// No bitmap texture with a side other than a power of two was made yet.
extern std::atomic<bool> esperando_primera_textura_NOPOT2;
// Bitmap textures are padded to power-of-two sides: set when the driver
// refused the first other one; never cleared.
extern std::atomic<bool> wFORCE_TEXTURES_2N2M;
