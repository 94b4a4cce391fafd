#pragma once
// TDibIG: the in-memory bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel.
// Rows are padded to 32-bit words; a positive height stores the rows
// bottom-up, a negative one top-down. Pixel operations address rows in
// memory order. Pixels live in plain memory, or in a DIB section of the
// platform's GDI layer for a native bitmap (dib_gdi.cpp).
//
// Operations that rebuild the pixels build them in a second bitmap and
// exchange contents with Swap, so a failure leaves the old image unless the
// operation says otherwise. No operation writes outside the pixel block: a
// size that cannot be held is refused with false.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/vectors.h"

class TBitmapIG;
class TDibIG;
class TFicheroQOR;
class TJpegExif;
class TMatriz3;
class TStringErr;
class TTempsLocal;
class TMonitorProc;
class TFiltroDib;
struct TParamsSubTDib;
namespace platform::gdi {
struct Bitmap;
struct DeviceContext;
struct Icon;
}
class TStringErr;

// Pixel blocks: New never throws (null on failure) and zero-fills, so a
// fresh bitmap never exposes old memory; Realocate does not copy.
class TMemory {
 public:
  static void* New(int64_t bytes);
  static void Free(void* p);
  static void* Realocate(void* p, int64_t bytes);
};

// The plain form: size, depth, pixel rows and palette (RGBQUAD order).
class TDibMem16 {
 public:
  int32_t width = 0, height = 0, bpp = 0;
  uint8_t* pixels = nullptr;
  std::vector<uint32_t> palette;
  int64_t block_bytes = 0;  // size of the block behind pixels
  bool owns_block = true;   // false: outside memory, never freed here

  TDibMem16() = default;
  ~TDibMem16();
  TDibMem16(const TDibMem16&) = delete;
  TDibMem16& operator=(const TDibMem16&) = delete;

  // false, with nothing allocated, for a size that cannot be held.
  bool Create(int32_t w, int32_t h, int32_t bits);
  int64_t MemoriaUsada() const;
};

// What a bitmap without pixels of its own keeps of a header (banded images).
struct TDibHeaderIG {
  int32_t width = 0, height = 0;
  int16_t planes = 1, bit_count = 0;
  uint32_t compression = 0, image_size = 0;
  int32_t clr_used = 0, clr_important = 0;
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

// Row helpers. Packs n 3-byte pixels into 5-6-5 words (byte 0 in the low
// bits) and returns n.
int ConvierteFila_24_16(uint16_t* dst, const uint8_t* src, int n);
// Only 24 to 16 bits (5-5-5); false and nothing written for other depths.
bool ConvertBBP_Linea(const uint8_t* src, uint8_t* dst, int n, int fromBpp, int toBpp);
// n 5-6-5 words to 32-bit pixels: bytes low field, middle, high, 0.
void ConvertDIB_16_32b_c(int n, const uint16_t* src, uint32_t* dst);

// One palette entry: blue, green, red, reserved.
struct TRgbQuadIG {
  uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
  TRgbQuadIG() {}  // bytes left as they are
  operator TColorIG() const { return TColorIG(rgbRed, rgbGreen, rgbBlue); }
  TRgbQuadIG& operator=(const TColorIG& c) {
    rgbBlue = uint8_t(c.Blue());
    rgbGreen = uint8_t(c.Green());
    rgbRed = uint8_t(c.Red());
    rgbReserved = 0;
    return *this;
  }
  bool operator==(const TColorIG& c) const {
    return rgbRed == c.Red() && rgbGreen == c.Green() && rgbBlue == c.Blue();
  }
};

// Colour to palette-index memory for one palette: 2^24 entries, -1 unknown.
// Indexed by the colour in palette byte order (blue in the low byte).
class TMatrizDibPaleta {
 public:
  TMatrizDibPaleta();
  ~TMatrizDibPaleta();
  TMatrizDibPaleta(const TMatrizDibPaleta&) = delete;
  TMatrizDibPaleta& operator=(const TMatrizDibPaleta&) = delete;
  int IndexColorPal(const TColorIG& colour) const { return table_ ? table_[colour.valor & 0xFFFFFFu] : -1; }
  void SetIndexColorPal(const TColorIG& colour, int index) {
    if (table_) table_[colour.valor & 0xFFFFFFu] = int16_t(index);
  }
  bool Es_Ok() const { return table_ != nullptr; }

 private:
  int16_t* table_ = nullptr;
};

// Where a bitmap hands the name of an OpenGL texture it drops. The drawing
// library installs it and deletes the names later on its painting thread,
// so a bitmap may drop its texture on any thread. Without one the name is
// only forgotten (no texture can have been made).
using TDibTextureRelease = void (*)(uint32_t name);
void SetDibTextureRelease(TDibTextureRelease release);

class TDibIG {
 public:
  bool premultiplied = false;
  // One byte a pixel, or one a 16-bit word (row padding included) at 16
  // bits; owned. Its size is AlphaBytes().
  uint8_t* alpha_plane = nullptr;
  int32_t transparent_index = -1;
  uint32_t texture_id = 0;
  int32_t texture_context = 0, texture_bytes = 0, kept_width = 0, kept_height = 0;
  bool texture_alpha = false, pure_alpha = false, foreground_changed = false;
  TDibIGModifyEvent* modify_listener = nullptr;
  TStringNomFitx file_name;
  TJpegExif* exif = nullptr;  // the picture's EXIF data, or null
  TColorIG foreground = TColorIG(TColorIG::kNull);
  bool owns_exif = true;
  TDibIG* next_frame = nullptr;  // owned: the rest of an animation
  int32_t frame_time_ms = 0;
  bool native = false;
  // Horizontal stripes of a tall image, top stripe first; owned.
  VectorP<TDibIG> bands{10, 10, true};
  int16_t order_code = 0;
  bool owns_pixels = true;
  bool bgr = false;
  int32_t line_bytes = -1;
  // A name the drawing code gives a bitmap it made (the recoloured line
  // style is "dibStyle_ST2").
  DString texto;

  TDibIG() = default;
  // Empty, then Crea_de_Bitmap.
  TDibIG(const TBitmapIG& bitmap, bool to24, bool bottom_up);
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
  // A bitmap with a palette of n entries (0: 2, 16 or 256 by depth) and,
  // without a palette given, the grey ramp i × 255 / (n − 1). Without
  // withBits the bitmap keeps only the header. False when it cannot be had.
  bool Crea_Info2(int w, int h, int bpp, int n, const unsigned* palette, bool withBits);
  // Wraps outside pixel memory of rowLength bytes a row (at least the
  // computed row length; the caller guarantees |h| such rows). owned: the
  // bitmap frees it with TMemory::Free. False for a bad size or row length.
  bool Crea3(int w, int h, int bpp, int n, const unsigned* palette, void* bits, int rowLength, bool owned);
  // Copies a GDI bitmap (rows top-down unless bottom_up); with to24 a
  // 16-bit one becomes 24-bit. False when the bitmap cannot be read.
  bool Crea_de_Bitmap(const TBitmapIG& bitmap, bool to24, bool bottom_up);
  bool Crea_de_hBitmap(platform::gdi::Bitmap* handle, bool to24, bool bottom_up);
  // The DIB section of a native bitmap, made native first (SetNative);
  // null when that fails.
  platform::gdi::Bitmap* Get_HBITMAP();
  // A memory device context with the section selected, made on first use;
  // null without a section.
  platform::gdi::DeviceContext* Get_memDC(platform::gdi::DeviceContext* reference);
  // Moves the pixels into a DIB section (the animation chain stays); true
  // when the bitmap has one afterwards.
  bool SetNative();
  bool IsNative() const { return Width() > 0 && section_ != nullptr; }
  // Deep copy; false when the source has no pixels.
  bool Asigna(const TDibIG& source, bool windows_form = false);
  virtual void Deletea();
  // Drops the texture: its name goes to the installed release, and the
  // size fields are cleared.
  void Deletea_Textura();
  void DeleteExif();
  // Drops the current EXIF data (when owned) and takes the given one.
  void UseThisExif(TJpegExif* data, bool owns);
  // The picture's EXIF data: read from the JPEG when there is none yet.
  bool LeeOrientacion_Exif(const TStringNomFitx& jpeg);
  bool GuardaOrientacion_Exif(const TStringNomFitx& jpeg, TStringErr& err);
  bool LeeMarkPoint_Exif(TPointIG& p);
  // Sets the mark and writes the EXIF data into `file_name`.
  bool SetMarkPoint_Exif(TPointIG& p, TStringErr& err);
  // True only when a mark was removed and `file_name` written; a failed
  // write is logged.
  bool RemoveMarkPoint_Exif();
  bool Get_Date_Exif(TTempsLocal& date);
  // In memory only; nothing is written to the file.
  bool Set_Date_Exif(TTempsLocal& date);
  void Vacia() {
    Deletea();
    file_name = "";
  }
  // Exchanges the image state (pixels, header, palette, row override,
  // texture, alpha plane, flags, file name, next frame, bands). The order
  // code, foreground, texture byte count and listener stay.
  void Swap(TDibIG& other);

  virtual bool Es_Ok(int flags) const;
  bool Es_Vacio(int flags) const { return !Es_Ok(flags); }
  virtual int BitsSize() const;
  virtual const uint32_t* GetPallete() const;
  virtual int GetNumColorsPallete() const;
  virtual int Width() const;
  virtual int Height() const;
  int HeightNoWarn() const { return Height(); }
  int AHeight() const { int h = Height(); return h < 0 ? -h : h; }
  virtual int Bits_Per_Pixel() const;
  int LineSizeBytes() const;
  TSizeIG Size() const { return {Width(), Height()}; }
  TRectIG Rect() const { return {0, 0, Width(), AHeight()}; }
  uint8_t* GetBits() { return mem16_ ? mem16_->pixels : nullptr; }
  const uint8_t* GetBits() const { return mem16_ ? mem16_->pixels : nullptr; }
  uint8_t* GetBitsMem16() { return GetBits(); }
  const uint8_t* GetBitsMem16() const { return GetBits(); }
  // Bytes of the alpha plane (0 without one).
  int AlphaBytes() const { return alpha_plane ? alpha_bytes_ : 0; }
  bool Tiene_Alphas() const { return alpha_plane != nullptr || Bits_Per_Pixel() == 32; }
  void Calc_rgbOrder(int code);
  int GetRGBOrder_i() const;
  // 888 but at 16 bits, where own memory is always 5-6-5.
  int GetPixelFormat() const;
  void Modificado() { if (modify_listener) modify_listener->DibIGModified(this); }
  void SetYDirection(bool bottom_up, int height = 0);
  virtual int64_t MemoriaUsada() const;
  const TDibHeaderIG* GetInfo() const { return info_; }

  // The key colour and tolerance of SetTransparentColor.
  struct TParansTransparentColor {
    TColorIG color = TColorIG(TColorIG::kNull);
    int32_t tolerancia = 0;
    void* puntero = nullptr;
    int32_t entero = 0;
  };

  // Hooks that derived images (tiled, paged, vector) override. The slots
  // keep this order: plug-ins and the paged readers rely on it.
  virtual TColorIG GetPixel_Ex(int x, int y, TParamsSubTDib& params) const;
  virtual bool RecellImage(int, int) { return false; }
  // A zone of a paged image into params' target bitmap; false here.
  virtual bool Genera_SubTdib2(TRectIG& destination, TRectIG& zone, TParamsSubTDib& params);
  virtual bool EsDinamico() const { return false; }
  virtual bool Aplica_Filtro(TFiltroDib* filter);
  virtual void ResetFiltro() {}
  virtual bool PrepareToPaint(int, int, TRectIG*) { return true; }
  virtual void SetTransparentColor(TParansTransparentColor& params);
  // A new foreground makes a vector image render again, unless it is a mask.
  virtual void SetForegroundColor(const TColorIG& colour) {
    if (colour == foreground) return;  // the same colour needs no new rendering
    foreground = colour;
    if (!pure_alpha) foreground_changed = true;
  }
  int GetNumClrs() const { return mem16_ ? int(mem16_->palette.size()) : 0; }
  int16_t Usage() const { return 0; }  // RGB colours always

  // ---- Alpha, masks and colour operations ----
  // Alpha is byte 3 of a 32-bit pixel (255 opaque) or, at 16 bits, the
  // plane beside the words, which holds a transparency (0 opaque). The
  // 32-bit operations read the bytes as blue, green, red, alpha, the layout
  // GDI and the rasterizer use. An operation that needs another depth does
  // nothing (or answers false).

  // 16 bits: a new plane takes the red of reddish pixels as transparency
  // (above 240: 255), and each word's colour (or `colour`) is premultiplied
  // by the opacity left. 32 bits: the red of reddish pixels becomes the
  // alpha, the others 0; the premultiplied flag is cleared. extra > 0 is
  // added to the value, up to 255.
  void CreaAlphaCanalRojo(int extra, const TColorIG* colour);
  // 32 bits: each pixel laid over the background by its alpha; a background
  // of value 0 only premultiplies. Alpha and the flag stay.
  void SetBkColorAlpha(TColorIG background);
  // To 5-6-5 with a plane of 255 − alpha, premultiplied or not as asked
  // (the flag says which); a bitmap without alpha only changes depth.
  void ConvertDIB_16xAlpha(bool premultiply);
  // Premultiplies the colours once (32 bits, or 16 with a plane). With
  // toNative the bitmap then becomes a native 32-bit bitmap with
  // premultiplied colours, as AlphaBlend takes it.
  void Set_PreMultiplied(bool toNative);
  // Undoes the premultiplication the flag tells of; the flag is cleared.
  TDibIG* Cancel_PreMultiplied();
  // 24 bits become 32 with alpha 0; then every pixel whose whole value is
  // not key (taken blue first when the bitmap is) gets alpha |= alpha.
  // False unless the bitmap is 32-bit.
  bool ConvertDIB_Alpha_conColTransp(TColorIG key, int alpha);
  // The colour of the last column of the last stored row becomes
  // transparent: the bitmap turns 32-bit and top-down. True, with nothing
  // done, for a vector image; false when the bitmap has alpha already, is
  // wider than maxWidth (when ≥ 1) or cannot be made 24-bit first.
  bool Crea_Alphas_RightBottom(int maxWidth);
  // The least and greatest alpha of a 32-bit bitmap; false at other depths.
  bool GetIntervalAlphas(int& min, int& max) const;
  // Every alpha a becomes a × factor + offset, limited to 0..255.
  void Tranform_Alphas(int offset, float factor);
  // A 32-bit bitmap whose alpha is 0 everywhere or 255 everywhere has none
  // worth keeping: it becomes 24-bit.
  void ArreglaAlphaSiTodoZeros();
  // 32 bits: colours inverted, alpha kept; an 8-bit pure alpha mask has its
  // bytes inverted.
  void Negative();
  void AlphaNegative();
  // Calls fn(TColorIG&) on every 32-bit pixel in memory order; what fn
  // leaves in the colour is stored back.
  template <class F>
  void ForAllPixels(F&& fn) {
    if (Bits_Per_Pixel() != 32 || !GetBits()) return;
    uint8_t* p = GetBits();
    const int64_t bytes = BitsSize() < BlockBytes() ? BitsSize() : BlockBytes();
    for (int64_t i = 0; i + 4 <= bytes; i += 4) {
      TColorIG c;
      std::memcpy(&c.valor, p + i, 4);
      fn(c);
      std::memcpy(p + i, &c.valor, 4);
    }
  }
  // A new icon (x < 0: hot spot in the centre) or cursor (hot spot x, y)
  // of a native copy of the bitmap, with a mask that makes every pixel
  // opaque or, with maskFromAlpha, the pixels of alpha 0 transparent. Null
  // for an empty bitmap; the caller destroys the icon.
  platform::gdi::Icon* Exporta_a_Icon(int x, int y, bool maskFromAlpha = false) const;
  // 32 bits: a grey picture (byte 0 read as the level) recoloured from
  // forBlack at 0 to forWhite at 255; alpha kept.
  void SustituyeColoresBN(TColorIG forWhite, TColorIG forBlack);
  // Palette depths: every entry grey within tolerance. 32 bits: tolerance 0,
  // every pixel exactly grey; above 0, the mean of |r−g|+|r−b|+|b−g| below
  // it; below 0, true. False for other depths and for an empty bitmap.
  bool EsSoloGrises(int tolerance) const;
  // A 32-bit bitmap, wholly opaque, whose pixels scaled by their channel of
  // the colour's strongest one lie within 10 of the colour in each channel.
  bool EsMonocromo(TColorIG colour) const;
  // This bitmap becomes a 1-bit mask of src's size (palette black, white):
  // 1 where src's pixel is colour, and those pixels of src turn black.
  void Crea_Mascara(TDibIG& src, TColorIG colour);
  // Reduces the bitmap to a coverage mask, once (the pure-alpha flag). With
  // toAlpha8 a 32-bit bitmap becomes a top-down 8-bit grey bitmap of a × a /
  // 256; otherwise the colours are laid over the background (white when
  // null) and turned grey.
  void ConvertDIB_pureAlpha(const TColorIG* background, bool toAlpha8);
  // The alpha bytes of src, a 32-bit bitmap of the same size as this 32-bit
  // one; false otherwise.
  bool SetAlphaChanel(const TDibIG& src);


  // Pixel access in memory order.
  virtual TColorIG GetPixel(int x, int y) const;
  int GetPixelIndex(int x, int y) const;
  bool SetPixel(int x, int y, int value);
  bool SetPixelIndex(int x, int y, unsigned index) { return SetPixel(x, y, int(index)); }
  bool SetPixel(int x, int y, TColorIG colour, int alpha);
  bool SetPixelAlpha(int x, int y, int alpha) { return SetPixel(x, y, GetPixel(x, y), alpha); }
  // Fills every pixel (each stripe of a banded bitmap the same way). The
  // channel order is not the same at every depth, and callers rely on it:
  // 32 bits: each word of the whole buffer, row padding included, is the
  //   colour (bytes R, G, B, A), red and blue exchanged when `bgr` is set;
  // 24 bits: each pixel's bytes are B, G, R whatever `bgr` says — unlike
  //   SetPixel, which writes R, G, B while `bgr` is clear;
  // 16 bits: 5-6-5 with red in the top bits whatever `bgr` says, as SetPixel
  //   writes it (GetPixel then reads red and blue exchanged unless `bgr`);
  // 8 bits or fewer: the palette index nearest the colour (0 when none).
  void SetAllPixels(TColorIG colour);
  void SetAllIndexs(int index);
  void SetAllBytes8(int value);
  void SetAllAlphas(int alpha);
  int IndexColorPal(const TColorIG& colour, bool nearest) const;
  void Calcula_Color_Medio_Rect(const TRectIG& rect, TColorIG& mean, int& variance) const;
  TColorIG Calcula_Color_Triangulo(const vector2D* corners) const;

  // Formats and channel order.
  void SetColorIndex(int i, TColorIG colour);
  // Changes the flag and the bytes together, so the picture keeps its colours.
  void SetRGBOrder_b(bool blueFirst);
  void SetRGBOrder_i(int) {}
  // Exchanges bytes 0 and 2 of every pixel at 24 and 32 bits.
  void Invierte_Rojo_Azul();
  void Modifica_Bytes_Fila(int n) { line_bytes = n; }
  // Re-lays the rows with n bytes each (at least the computed row length;
  // a shorter n is refused). False when refused or out of memory.
  bool SetLineSizeBytes(int n);
  // Plain memory is the only form here: nothing to do.
  void CBitmap_To_Mem16() {}
  // The BMP reader decodes 8-bit run-length data before its rows are
  // flipped, so a bitmap never holds compressed pixels: nothing to do.
  void Descomprime() {}
  // Frees and makes the alpha plane; at 32 bits it holds 255 − alpha.
  void CreaAlphaBuffer();
  void Rellena_alphas(unsigned char* plane, bool invert) const;

  // Depth conversions. format: -1 or 565 for 5-6-5, 555 for 5-5-5.
  void ConvertDIB_Bits(int bpp, int format);
  void ConvertDIB_Bits(int bpp, TDibIG& dst);
  void ConvierteDIB_Pal_24o16(TDibIG& dst, int bpp, int format) const;
  void ConvierteDIB_Pal_32(int alpha);
  void ConvertDIB_16_24(int format);
  void ConvertDIB_16_32(int format);
  void ConvertDIB_24_16(int format);
  void ConvertDIB_24_32(int alpha);
  void ConvertDIB_32_16(int format, TColorIG* unused);
  // Alpha dropped; with a background each pixel is laid over it by its alpha.
  void ConvertDIB_32_24(TColorIG* background);
  void ConvertDIB_16_32b(TDibIG& dst, int format) const;
  void ConvertDIB_48_24();

  // Bytes a copy rotated by angle (radians) would take; -1 when empty.
  int Tamanyo_Girado(double angle) const;
  // This bitmap becomes source rotated by angle (radians) about its corner,
  // with the source's depth, palette and channel order. Pixels outside the
  // source take fill when fill_outside, else background. False for an
  // empty source, a size that cannot be held or a stop request (the rows
  // made so far stay).
  bool Copia_Girando(TDibIG& source, double angle, TColorIG fill, bool fill_outside, TColorIG background,
                     TMonitorProc* monitor);
  // Quarter turns of a square source: 'E', 'S', 'W'; any other letter
  // copies it. False as Copia_Girando, and for a source that is not square.
  bool Copia_Girando_NSEW(TDibIG& source, char direction, TColorIG fill, bool fill_outside, TColorIG background,
                          TMonitorProc* monitor);

  // Rotates by degrees about the corner into the rotated bounding box,
  // uncovered pixels black; file name, EXIF data and the frames behind stay.
  // Nothing changes when the rotated copy cannot be made.
  void Girate(double degrees);
  // The EXIF orientation (1 normal, 3 half turn, 6 and 8 quarter turns);
  // 255 without EXIF data.
  char GetOrientation() const;
  // Makes EXIF data for a value above 0 when there is none.
  void SetOrientation(char o);
  // Turns the pixels upright for orientations 3, 6 and 8 and clears the
  // value; other values leave the bitmap as it is.
  void DesOrienta();
  // Rect() with the sides exchanged for orientations 6 and 8.
  TRectIG RectRot() const;

  // Windows BMP files. Readers take outside data: every failure returns
  // false with "Error reading the BMP file." and the detail of the step in
  // err (the detail also in err.detail); this bitmap is left as it was.
  // Images are read top-down (negative height), blue first; 8-bit
  // run-length data is decoded; 16-bit pixels become 5-6-5.
  bool ReadFile_BMP(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);
  // From the file's position; with_file_header: the stream starts with the
  // 14-byte "BM" header. size, when given, replaces the header's size.
  bool Read_BMP_FicheroQOR(TFicheroQOR& file, bool with_file_header, TStringErr& err, TMonitorProc* monitor,
                           TSizeIG* size);
  // Rows are written in memory order with the signed height; 16-bit images
  // are written as 24-bit. False, with nothing reported, when empty or a
  // write fails; the file is replaced only when everything was written.
  bool SaveFile_BMP(const TStringNomFitx& name, TMonitorProc* monitor) const;
  bool Save_BMP_FicheroQOR(TFicheroQOR& file, bool with_file_header, TMonitorProc* monitor) const;
  // Width, signed height and bits per pixel of a BMP file; false, with no
  // message, when it is not one.
  static bool Lee_Cabecera_File_BMP(const TStringNomFitx& name, int& width, int& height, int& bpp);

  // ---- VBMP files ----
  // The program's own bitmap file: the pixels as held in memory and the
  // alpha plane, each compressed with zlib, and an optional text (a given
  // empty text is stored too). Palette depths keep their depth when the
  // palette is the grey one a read rebuilds; any other palette is written
  // as 24 bits, red first, so its colours survive.
  // Writes at the stream's position. False for an empty bitmap or a block
  // that cannot be compressed (no message), or for a short write (the file
  // layer's message in err).
  bool Guarda_VBMP(TFicheroQOR& file, TStringErr& err, const DString* text) const;
  // Reads from the stream's position; text, when given, gets the stored text
  // (without text the stream stays in front of it). A malformed file (a
  // block whose raw size is not the header's) gives false with no message
  // and leaves this bitmap as it was. The pixel bytes
  // come back as written, red first (no channel order is stored); versions
  // 1 and 2 read as premultiplied; an all-zero alpha plane is dropped.
  bool Lee_VBMP(TFicheroQOR& file, TStringErr& err, DString* text);
  // Width, stored height and bits per pixel of a VBMP file (magic and a
  // version of 3 or less); false, with no message, otherwise.
  static bool Lee_Cabecera_File_VBMP(const TStringNomFitx& name, int& width, int& height, int& bpp);

  // Geometry.
  bool Copia_Trozo(TDibIG& dst, const TRectIG& rect) const;
  bool Genera_SubTdib_dir(const TRectIG& dstRect, const TRectIG& srcRect, TDibIG& dst, bool flag,
                          TMonitorProc* monitor) const;
  bool StretchDIBits(const TRectIG& dstRect, const TRectIG& srcRect, const TDibIG& src);
  // Both bitmaps 5-6-5: src's srcRect onto dstRect through m (source to
  // destination pixels). False when a bitmap is not 16 bits or the
  // rasterizer draws nothing.
  bool StretchDIBitsMatrix16(const TRectIG& dstRect, const TRectIG& srcRect, const TDibIG& src, const TMatriz3& m);
  bool CopiaBits(const TRectIG& rect, const TPointIG& point, const TDibIG& src);
  // Moves the pixel memory of a native bitmap of 8 bits or more by dy rows
  // and dx pixels; uncovered bytes keep their contents. Plain bitmaps and
  // shifts beyond the image are left alone.
  void Desplaza(int dx, int dy);
  bool Resize(int w, int h, TStringErr& err, bool stretch, bool keepDirection);
  bool IncreDoubleSize();
  void ReduceHalfSize(TMatrizDibPaleta* matrix);
  bool ReduceImageSizeMax(int max, bool halving);
  bool IsPower2() const;
  bool ConvertToPower2();
  bool CropToRect(const TRectIG& rect);
  void FlipX();
  void FlipY();
  void Separa_Bandas(int64_t limit);
  // Bands of at most 200,000,000 bytes for an empty bitmap; the array of
  // their pixel blocks (the caller frees it with delete[]) or null.
  uint8_t** Crea_Con_Bandas(int w, int h, int bpp, int n, const unsigned* palette, int& nBands, int& rows);

  // Palettes and grey levels.
  void Crea_Paleta_Grises();
  void Verifica_Paleta_Negro();
  bool ConvertDIB_Grises();
  bool ConvertDIB_Grises(TDibIG& dst) const;
  bool ConvertDIB_a_Paleta(TDibIG& dst) const;
  bool ConvertDIB_a_Paleta(int bpp, int n, const unsigned* palette, TMatrizDibPaleta* matrix);
  bool GetAllPixelsColor(TColorIG& colour) const;
  bool es_Vect() const { return file_name.es_extension("svg"); }

 private:
  // Swap that leaves the animation chain with this bitmap: an operation
  // that rebuilds the pixels must not drop the frames behind it.
  // Hands the EXIF data to another bitmap (the rebuilt pixels' owner).
  void MoveExifTo(TDibIG& other) {
    other.DeleteExif();
    other.exif = exif;
    other.owns_exif = owns_exif;
    exif = nullptr;
    owns_exif = true;
  }
  void Replace(TDibIG& rebuilt) {
    Swap(rebuilt);
    std::swap(next_frame, rebuilt.next_frame);
  }
  // Takes the pixels of a bitmap built aside (with its depth and channel
  // order); this bitmap's other parts stay.
  void TakePixels(TDibIG& t) {
    std::swap(mem16_, t.mem16_);
    std::swap(section_, t.section_);  // an old section leaves with its pixels
    std::swap(memory_dc_, t.memory_dc_);
    std::swap(old_object_, t.old_object_);
    std::swap(native, t.native);
    std::swap(owns_pixels, t.owns_pixels);
    order_code = t.order_code;
    bgr = t.bgr;
    line_bytes = -1;
  }
  // Every row, at the stride in use, lies in the pixel block.
  bool RowsInBlock() const;
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < AHeight(); }
  // Bytes the pixel block really has (the row override may exceed BitsSize).
  int64_t BlockBytes() const { return mem16_ ? mem16_->block_bytes : 0; }
  // The window-system forms. A native bitmap's pixels are the section's,
  // reached through a TDibMem16 that does not own them.
  bool CreaWindows(int width, int height, int bpp, int code, const unsigned* palette);
  void Deletea_Native();
  TDibMem16* mem16_ = nullptr;
  TDibHeaderIG* info_ = nullptr;
  platform::gdi::Bitmap* section_ = nullptr;
  platform::gdi::DeviceContext* memory_dc_ = nullptr;
  platform::gdi::Bitmap* old_object_ = nullptr;
  int32_t alpha_bytes_ = 0;
};

// Scoped access to the pixels of one bitmap.
class TGetTDibBits {
 public:
  explicit TGetTDibBits(const TDibIG& dib) : dib_(const_cast<TDibIG&>(dib)) {}
  ~TGetTDibBits() { Close(); }
  uint8_t* GetBits() { return dib_.GetBits(); }
  uint8_t* GetBitsAlpha() { return dib_.alpha_plane; }
  void Close() {}

 private:
  TDibIG& dib_;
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
