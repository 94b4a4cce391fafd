#pragma once
// TDibIG: the in-memory bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel.
// Rows are padded to 32-bit words; a positive height stores the rows
// bottom-up, a negative one top-down. Pixel operations address rows in
// memory order. Only the plain memory form lives here; the window-system
// forms come with the GDI layer.

#include <cstdint>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"

class TDibIG;

// The plain form: size, depth, pixel rows and palette (RGBQUAD order).
class TDibMem16 {
 public:
  int32_t width = 0, height = 0, bpp = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> palette;

  // false, with nothing allocated, for a size that cannot be held.
  bool Create(int32_t w, int32_t h, int32_t bits);
  int64_t MemoriaUsada() const;
};

class TDibIGModifyEvent {
 public:
  virtual ~TDibIGModifyEvent() = default;
  virtual void DibIGModified(TDibIG* dib) = 0;
};

// 1, 4, 8 give 2, 16, 256; 16, 24, 32 give 0; anything else -1.
int NColors(unsigned short bpp);
// The index of pixel x of a row of 1, 4, 8 or 16 bits.
int GetColorIndexLine(const char* row, int x, int bpp);

class TDibIG {
 public:
  bool premultiplied = false;
  int32_t transparent_index = -1;
  uint32_t texture_id = 0;
  int32_t texture_context = 0, texture_bytes = 0, kept_width = 0, kept_height = 0;
  bool texture_alpha = false, pure_alpha = false, foreground_changed = false;
  TDibIGModifyEvent* modify_listener = nullptr;
  TColorIG foreground = TColorIG(TColorIG::kNull);
  TDibIG* next_frame = nullptr;  // owned: the rest of an animation
  int32_t frame_time_ms = 0;
  bool native = false;
  int16_t order_code = 0;
  bool bgr = false;
  int32_t line_bytes = -1;

  TDibIG() = default;
  TDibIG(const TDibIG&) = delete;
  TDibIG& operator=(const TDibIG&) = delete;
  virtual ~TDibIG();

  // Row bytes padded to 32 bits; -1 when width × bpp overflows.
  static int ScanBytes(long width, int bpp);

  // Creates the pixels. code: palette entries at 8 bits or fewer, else the
  // channel order (123, 321, 565). A request of the current size and depth
  // keeps the pixels. False for a size or depth that cannot be held.
  bool Crea(int width, int height, int bpp, int code = 0, const unsigned* palette = nullptr,
            bool windows_form = false);
  // Deep copy; false when the source has no pixels.
  bool Asigna(const TDibIG& source, bool windows_form = false);
  virtual void Deletea();
  void Deletea_Textura();
  void Vacia() { Deletea(); }

  virtual bool Es_Ok(int flags) const;
  bool Es_Vacio(int flags) const { return !Es_Ok(flags); }
  virtual int BitsSize() const;
  virtual const uint32_t* GetPallete() const;
  virtual int GetNumColorsPallete() const;
  virtual int Width() const;
  virtual int Height() const;
  int AHeight() const { int h = Height(); return h < 0 ? -h : h; }
  virtual int Bits_Per_Pixel() const;
  int LineSizeBytes() const;
  TSizeIG Size() const { return {Width(), Height()}; }
  TRectIG Rect() const { return {0, 0, Width(), AHeight()}; }
  uint8_t* GetBits() { return mem16_ && !mem16_->pixels.empty() ? mem16_->pixels.data() : nullptr; }
  const uint8_t* GetBits() const { return mem16_ && !mem16_->pixels.empty() ? mem16_->pixels.data() : nullptr; }
  void Calc_rgbOrder(int code);
  int GetRGBOrder_i() const;
  void Modificado() { if (modify_listener) modify_listener->DibIGModified(this); }
  void SetYDirection(bool bottom_up, int height = 0);
  virtual int64_t MemoriaUsada() const;

  // Pixel access in memory order.
  virtual TColorIG GetPixel(int x, int y) const;
  int GetPixelIndex(int x, int y) const;
  bool SetPixel(int x, int y, int value);
  bool SetPixelIndex(int x, int y, unsigned index) { return SetPixel(x, y, int(index)); }
  bool SetPixel(int x, int y, TColorIG colour, int alpha);
  bool SetPixelAlpha(int x, int y, int alpha) { return SetPixel(x, y, GetPixel(x, y), alpha); }
  void SetAllPixels(TColorIG colour);
  void SetAllIndexs(int index);
  void SetAllBytes8(int value);
  void SetAllAlphas(int alpha);
  int IndexColorPal(const TColorIG& colour, bool nearest) const;
  void Calcula_Color_Medio_Rect(const TRectIG& rect, TColorIG& mean, int& variance) const;
  TColorIG Calcula_Color_Triangulo(const vector2D* corners) const;

 private:
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < AHeight(); }
  TDibMem16* mem16_ = nullptr;
};

// Colour sums; the sums are 64-bit so that large areas cannot overflow.
class TMediaColores {
 public:
  int64_t count = 0, sumR = 0, sumG = 0, sumB = 0;
  int64_t devCount = 0, devR = 0, devG = 0, devB = 0;
  void Anyade(const TColorIG& c);
  TColorIG Media() const;
  void AnyadeVarianza(const TColorIG& c, const TColorIG& mean);
  int Varianza() const;
};
