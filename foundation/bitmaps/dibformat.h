#pragma once
// The bitmap that knows image files: read by extension (BMP, VBMP, DEM9,
// icons and cursors, Sun raster, GIF; the own tiled rasters, tile sets and
// every format of the raster plug-ins, JPEG and PNG among them) and written
// by extension. Large images stay open behind a paged reader and are read
// zone by zone.
//
// What lives above this library (the plug-in host, the temporary files,
// downloads, elevation tiles, the own tiled rasters, tile sets and the cell
// cache, three settings) is reached through TServiciosImagenes, which the
// program installs at start; a service left unset answers "not available".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/files/nom_fitx.h"

class TItemXML;
class TMonitorProc;
class TStringErr;
class TDibIGformat;

struct TServiciosImagenes {
  // ---- Raster plug-ins ----
  // A loaded plug-in reads (forWriting: writes) the name's extension.
  bool (*EsFicheroRaster)(const TStringNomFitx& name, bool forWriting) = nullptr;
  bool (*Guarda_Raster)(TDibIGformat* image, const TStringNomFitx& name, TStringErr& err,
                        TMonitorProc* monitor) = nullptr;
  // With a monitor, waits for background plug-in loading; true when it had to.
  bool (*WaitUntillAllLoaded)(TMonitorProc* monitor) = nullptr;
  // A new, unopened viewer of a plug-in raster; the caller owns it.
  TVisorPlugInRasters* (*CreaVisorPlugIn)() = nullptr;
  // ---- Temporary files ----
  // A new temporary file name with that extension, deleted at the end.
  TStringNomFitx (*NuevoTemporal)(const char* extension) = nullptr;
  void (*FinTemporal)(const TStringNomFitx& name) = nullptr;
  // ---- Downloads ----
  bool (*DescargaHTTP)(const char* url, const TStringNomFitx& local, TStringErr& err,
                       TMonitorProc* monitor) = nullptr;
  // ---- Elevation tiles ----
  int (*DecodificaDEM9)(const uint8_t* data, size_t size, TDibIG& dib) = nullptr;
  bool (*ComprimeDEM9)(const TDibIG& dib, std::vector<uint8_t>& out) = nullptr;
  // ---- Own tiled rasters, tile sets and the cell cache ----
  TVisorGrandesBitmaps* (*CreaVisorVornalisFormat)() = nullptr;
  bool (*Guarda_Formato_Vornalis)(TDibIGformat* image, const TStringNomFitx& name, TStringErr& err,
                                  TMonitorProc* monitor) = nullptr;
  // A new tile-set reader; made with an XML item, its Abre opens the set
  // that item describes (the name is then only the set's folder).
  TVisorGrandesBitmaps* (*CreaRasterTiles)(const TItemXML* item) = nullptr;
  // Wraps (and then owns) source; null, source left to the caller, when
  // there is no cell cache. With showErrorImage a cell that cannot be read
  // paints the error image. Without it the readers serve zones themselves.
  TVisorGrandesBitmaps* (*CreaCache)(TVisorGrandesBitmaps* source, int cellWidth, int cellHeight,
                                     bool multithreaded, float quality, bool diskCache, bool progressBars,
                                     bool cutBorders, int integer, int border, bool showErrorImage) = nullptr;
  // ---- Settings ----
  bool (*SaveDownloadsPermanent)() = nullptr;  // "Internet"/"Save_Downloads_Permanent"
  DString (*DirDownloads)() = nullptr;         // "Directorios"/"dir_downloads", expanded
  DString (*DirTemporal)() = nullptr;          // "Directorios"/"Temporal2", expanded
};
void SetServiciosImagenes(const TServiciosImagenes& services);
const TServiciosImagenes& ServiciosImagenes();

// Pictures held in memory, handed to the raster plug-ins by name. A name is
// "rmap:" + an opaque token + "," + size + "." + extension; the token means
// something only inside this process, so a name from outside never reaches
// memory.
class TNombresMemoria {
 public:
  // Registers the bytes (kept by the caller until Quita) and gives the name.
  static DString Registra(const uint8_t* data, size_t size, const char* extension);
  // The bytes of a registered name; false for any other text.
  static bool Busca(const char* name, const uint8_t*& data, size_t& size);
  static void Quita(const char* name);
  static bool EsNombreMemoria(const char* name);
};

// A file name that deletes its file when destroyed with `borrar` set.
class TStringNomFitxDel : public TStringNomFitx {
 public:
  TStringNomFitxDel() = default;
  explicit TStringNomFitxDel(const TStringNomFitx& name) : TStringNomFitx(name) {}
  TStringNomFitxDel(const TStringNomFitxDel& o) : TStringNomFitx(o), borrar(o.borrar) {}
  TStringNomFitxDel& operator=(const TStringNomFitxDel& o);
  ~TStringNomFitxDel();
  bool borrar = false;
};

class TDibIGformat : public TDibIG {
 public:
  TDibIGformat() { Init_NULLs(); }
  TDibIGformat(const TBitmapIG& bitmap, bool bottomUp);
  explicit TDibIGformat(platform::gdi::Bitmap* handle);
  ~TDibIGformat() override;

  // ---- TDibIG's slots ----
  const uint32_t* GetPallete() const override;
  int GetNumColorsPallete() const override;
  int Width() const override;
  int Height() const override;
  TColorIG GetPixel(int x, int y) const override;
  TColorIG GetPixel_Ex(int x, int y, TParamsSubTDib& params) const override;
  bool RecellImage(int a, int b) override;
  int64_t MemoriaUsada() const override;
  void Deletea() override;
  bool Genera_SubTdib2(TRectIG& destination, TRectIG& zone, TParamsSubTDib& params) override;
  bool EsDinamico() const override { return visor != nullptr; }
  int Bits_Per_Pixel() const override;
  bool Aplica_Filtro(TFiltroDib* filter) override;
  void ResetFiltro() override;
  bool PrepareToPaint(int width, int height, TRectIG* rect) override;
  void SetTransparentColor(TParansTransparentColor& params) override;
  // ---- New slots ----
  virtual bool EsTransparente() const;
  virtual TColorIG GetPixelL(int x, int y, TParamsSubTDib& params) const;

  // ---- Reading ----
  // Every reader answers false with the reason in err; an empty text means
  // only that the picture cannot be had as asked ("/onlyPaged").
  // Lee: by extension, after downloading an "http://" address (kept in the
  // downloads folder or a temporary file) and, when that fails, as a member
  // of a zip standing for its folder; the file name becomes the given name.
  // Memory names ("rmap:...") are read only when this process registered
  // them (TNombresMemoria); any other is refused.
  bool Lee(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options = nullptr);
  // The dispatch by extension ("/ftype=" replaces it) without downloads
  // or zip members.
  bool Lee2(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options = nullptr);
  bool Lee_XML(TItemXML& item, const TStringNomFitx& name, TStringErr& err, const char* options);
  // Width, stored height (negative for a top-down picture) and bits per
  // pixel from the header of a picture file, without loading the picture.
  static bool Lee_Cabecera_File(const TStringNomFitx& file, int& width, int& height, int& bitsPerPixel,
                                const char* options);
  bool Lee_VBMP(const TStringNomFitx& name, TStringErr& err);
  bool Lee_DEM9(const TStringNomFitx& name, TStringErr& err);
  bool Lee_ICO(const TStringNomFitx& name, TStringErr& err);
  bool Lee_RAS(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);
  bool Lee_GIF(const TStringNomFitx& name, TStringErr& err);
  bool Lee_Vornalis_Format(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options);
  bool Lee_PlugInR(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options);
  bool Lee_Tiles_Format(const TStringNomFitx& name, TItemXML* item, TStringErr& err, TMonitorProc* monitor,
                        const char* options);
  bool Lee_PlugIn(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options,
                  const char* unused);
  static bool Lee_PlugIn_Cabecera(const TStringNomFitx& name, int& width, int& height, int& bitsPerPixel,
                                  const char* options);

  // ---- Writing ----
  // Guarda2 writes by extension; it converts this bitmap to 24 bits first
  // for every format but PNG (and from 16 bits for every one). Guarda also
  // keeps the file name and a JPEG's EXIF orientation.
  bool Guarda(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);
  bool Guarda2(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);
  bool Guarda_VBMP(const TStringNomFitx& name, TStringErr& err);
  bool Guarda_DEM9(const TStringNomFitx& name, TStringErr& err);
  bool Guarda_PlugIn(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);

  // The image for the clipboard or a drop: "PNG" file bytes, or (any other
  // format, null too) a BMP without its 14-byte file header. Null on failure.
  std::unique_ptr<std::vector<uint8_t>> CopyToClipboard(bool flag, const char* format);

  static void FlipaLong(unsigned long& value);
  static void FlipaLong(uint32_t& value);

  // ---- Large images ----
  // After a reader is set: mode 0 stays paged unless the reader recommends
  // reading whole, 1 stays paged, 2 reads whole.
  bool Lee_GranBitmap(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, int mode,
                      const char* options);
  // Reads the paged image whole into this bitmap; the reader goes.
  bool Carga_GranBitmapEntero(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);
  // An image in memory becomes paged, cut into 256-pixel cells through the
  // cell cache (served whole by its fragments without one). False when it
  // is paged already or holds no pixels.
  bool FragmentaEnCeldas();
  int GetNumLevels() const;
  // Striped writing: CreateBig, SaveNextLines per stripe top to bottom,
  // CloseNextScale per scale level the writer asked for, CloseSaving. JPEG,
  // PNG and BMP are held whole in memory: one stripe, the whole image.
  bool CreateBig(const TStringNomFitx& name, int width, int height, int& bitsPerPixel, int coloursOrOrder,
                 unsigned* palette, double quality, DString& extraText, bool& stripes, int& stripeHeight,
                 int& stripeWidth, int& scaleLevels, TStringErr& err, TMonitorProc* monitor);
  bool SaveNextLines(TDibIG& lines, TStringErr& err, TMonitorProc* monitor);
  bool CloseNextScale(bool flag, TStringErr& err, TMonitorProc* monitor);
  bool CloseSaving(bool stop, TStringErr& err, TMonitorProc* monitor);

  // The paged reader (or, while writing, the writer); null when the image
  // is held whole.
  TVisorGrandesBitmaps* visor = nullptr;
  bool visorPropio = true;  // Deletea deletes the reader

 private:
  void Init_NULLs() {
    visor = nullptr;
    visorPropio = true;
  }
};

// An in-memory image handed out zone by zone, so that it paints through
// the same cell cache as map files.
class TDibIGFragmenterGrandesBitmaps : public TVisorGrandesBitmaps {
 public:
  TDibIGFragmenterGrandesBitmaps() = default;
  ~TDibIGFragmenterGrandesBitmaps() override = default;
  bool Abre(const TStringNomFitx&, TStringErr&, bool, const char*, TMonitorProc*) override {
    abierto = true;  // nothing to open
    return true;
  }
  // Clips a zone past the image's right or bottom edge, shrinking the
  // destination in proportion, then copies it at most 1:1.
  bool Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params) override;
  bool RecomendableLeerloTodo() const override { return false; }
  // Answered from the image: without a cell cache nothing else would.
  TColorIG GetPixel(int x, int y, int) const override { return imagen.GetPixel(x, y); }
  int Bits_Per_Pixel() const override { return imagen.Bits_Per_Pixel(); }
  const uint32_t* GetPallete() const override { return imagen.GetPallete(); }
  int GetNumColorsPallete() const override { return imagen.GetNumColorsPallete(); }
  int64_t MemoriaUsada() const override { return static_cast<int64_t>(sizeof *this) + imagen.MemoriaUsada(); }

  TDibIG imagen;
};
