#pragma once
// Paged images: the viewer that hands out zones of an image too large to
// hold whole (map rasters, plug-in rasters, an in-memory image cut into
// cells), the parameter block of a zone request, and the pixel filter a
// viewer may apply. The viewers themselves live with the map set, the map
// formats and the plug-in host; they reach this library through
// TDibIGformat's services (dibformat.h).

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"

class IDC;
class TMatriz3;
class TMonitorProc;
class TStringNomFitx;

// A pixel filter.
class TFiltroDib {
 public:
  virtual ~TFiltroDib() = default;
  // Depth of the output for src; 0 when the filter does not apply to it.
  virtual int Bits_Per_Pixel_Salida(const TDibIG& src) = 0;
  // Writes the filtered src into dst.
  virtual bool Aplica_Filtro(const TDibIG& src, TDibIG& dst, VectorP<TDibIG>* bands, double factor,
                             TMonitorProc* monitor, int mode, const TMatriz3* matrix) = 0;
};

// What travels with a zone request and with the painting of an element.
// Fields without a stated use belong to the raster-cell painting.
struct TParamsSubTDib {
  TDibIG* dibDestino = nullptr;  // receives the zone; required
  IDC* idc = nullptr;            // the context being painted
  TMonitorProc* monitor = nullptr;
  int32_t flags = 0;
  bool completo = true;  // cleared by a whole-image read
  int32_t entero1 = 0;
  int32_t celdaPixel = -1;
  TStringErr err;
  DString err2;  // fallback text of err
  uint8_t byteNivel = 0;
  double proporcion = 1.0;
  int32_t entero2 = 0;
  int32_t leidoPlugIn = 0;  // 1 after a plug-in zone read
  double resolucion = -1.0;
  int32_t entero3 = 1;
  TStringNomFitx* nombre = nullptr;
  bool plugInOut = false;
  bool plugInIn = false;
  bool flag1 = false;
  bool leerPorCopia = true;  // read into a copy, then swap into the target
  int32_t entero4 = 0;
  int32_t opacidad = 255;
  int32_t argumentoFiltro = 1;
  int32_t entero5 = 0;
  int32_t entero6 = 0;
  int32_t modoCeldasOpenGL = 0;
  void* puntero1 = nullptr;
  const TMatriz3* matrizVista = nullptr;
  int32_t entero7 = 0;
  int32_t modoZoom = 0;  // 2: zoomFactor times a setting
  void* puntero2 = nullptr;
  void* puntero3 = nullptr;
  float zoomFactor = 1.0f;
  vector2D esquinas[5];
  uint8_t flagsCeldas[2] = {1, 1};
  uint8_t bitsDeseados = 32;
  int64_t valor = 0;

  TParamsSubTDib() = default;
  TParamsSubTDib(const TParamsSubTDib&) = default;
  TParamsSubTDib& operator=(const TParamsSubTDib&) = default;
  // A finished request's error is not logged again.
  ~TParamsSubTDib();
};

// The viewer of a paged image. Defaults here answer as an empty viewer.
class TVisorGrandesBitmaps {
 public:
  virtual ~TVisorGrandesBitmaps() = default;

  virtual bool Abre(const TStringNomFitx& name, TStringErr& err, bool flag, const char* options,
                    TMonitorProc* monitor);
  // Reads `zone` of the image into params.dibDestino at the size of
  // `destination` (never larger than 1:1).
  // Zones are half-open: (0, 0, width, height) is the whole image. Fails
  // here, with a text in the request's error.
  virtual bool Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params);
  virtual bool Abierto() const { return abierto; }
  // Small images are better read whole: both sides under 2000 pixels.
  virtual bool RecomendableLeerloTodo() const;
  virtual int Bits_Per_Pixel() const { return 24; }
  virtual TColorIG GetPixel(int x, int y, int level) const;
  virtual TColorIG GetPixelL(int x, int y, TParamsSubTDib& params) const;
  virtual TColorIG GetPixel_Ex(int x, int y, TParamsSubTDib& params) const;
  virtual bool Aplica_Filtro(TFiltroDib* filter);
  virtual void ResetFiltro() { filtro = nullptr; }
  virtual void SetTransparentColor(TDibIG::TParansTransparentColor&) {}
  virtual const uint32_t* GetPallete() const { return nullptr; }
  virtual int GetNumColorsPallete() const { return 0; }
  virtual bool EsTransparente() const { return false; }
  virtual int64_t MemoriaUsada() const { return static_cast<int64_t>(sizeof *this); }
  virtual int GetNumLevels() const { return 1; }
  virtual bool RecellImage(int, int) { return false; }
  virtual void Deletea() {}
  // The size of one tile of a tiled reader (stored: as kept in the file);
  // 0 × 0 for an image that is not cut into tiles.
  virtual TSizeIG GetTileSize(bool) const { return TSizeIG(0, 0); }
  // Striped writing: create, add stripes top to bottom, close each scale
  // level asked for, close.
  virtual bool CreateBig(const TStringNomFitx& name, int width, int height, int& bitsPerPixel, int coloursOrOrder,
                         const unsigned* palette, double quality, DString& extraText, bool& stripes,
                         int& stripeHeight, int& stripeWidth, int& scaleLevels, TStringErr& err,
                         TMonitorProc* monitor);
  virtual bool SaveNextLines(TDibIG& lines, TStringErr& err, TMonitorProc* monitor);
  virtual bool CloseNextScale(bool flag, TStringErr& err, TMonitorProc* monitor);
  virtual bool CloseSaving(bool stop, TStringErr& err, TMonitorProc* monitor);

  int Width() const { return ancho; }
  int Height() const { return alto; }  // stored: negative when top-down
  int AHeight() const { return alto < 0 ? -alto : alto; }

  int32_t ancho = 0;
  int32_t alto = 0;
  bool paginado = false;  // set when an image stays paged
  bool abierto = false;
  TFiltroDib* filtro = nullptr;
};

// The viewer of a raster read or written by a map plug-in. The plug-in
// host makes them (TDibIGformat's services).
class TVisorPlugInRasters : public TVisorGrandesBitmaps {
 public:
  // Fills the cell-cache settings the plug-in declared and answers whether
  // it asked for a cell cache; without one the arguments keep their values.
  virtual bool Usar_Cache_Params(bool& multithreaded, double& quality, int& cellWidth, int& cellHeight,
                                 bool& progressBars, bool& cutBorders, int& integer, bool& diskCache,
                                 bool& showErrorImage) = 0;
};
