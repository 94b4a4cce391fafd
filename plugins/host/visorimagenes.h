#pragma once
// The built-in raster plug-in: JPEG, PNG and SVG pictures read zone by zone
// and JPEG and PNG pictures written stripe by stripe.
//
// Names are local files or memory names ("rmap:" + token + "," + size +
// "." + extension) registered in this process with TNombresMemoria; any
// other "rmap:" name is refused. The bytes of a memory name are copied when
// the picture opens, so the picture stays readable after the caller frees
// its block. The format is "/ftype=" of the options, else the name's
// extension; a JPEG or PNG signature in the bytes wins over both.
//
// Zones come out top-down, blue first, 24 bits (32 for a PNG with alpha,
// and for SVG), never larger than the zone.
//
// SVG options: "/x=" and "/y=" give the size it is rendered at (the
// picture's own size, or its aspect, for what is missing); "/color=#rrggbb"
// paints every painted pixel in that colour, keeping its alpha, so a symbol
// drawn in any colours shows as a silhouette in the foreground colour.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/files/nom_fitx.h"
#include "plugins/host/codecs.h"

class TFicheroQOR;

class TVisorPlugInImagenes : public TVisorPlugInRasters {
 public:
  enum class Formato { Ninguno, Jpeg, Png, Svg };

  TVisorPlugInImagenes();
  ~TVisorPlugInImagenes() override;

  // False, with the reason in err, for a missing file, an unregistered
  // memory name, a format not served here or bytes that are not a picture.
  // True at once when already open.
  bool Abre(const TStringNomFitx& name, TStringErr& err, bool flag, const char* options,
            TMonitorProc* monitor) override;
  // The zone (clipped to the picture, the destination shrinking with it)
  // into params.dibDestino at the destination's size, at most 1:1; with
  // params.leerPorCopia it is read aside and swapped in, the target keeping
  // its file name. Sets params.leidoPlugIn and plugInOut on success; the
  // reason goes to params.err on failure ("params.dib==NULL !" without a
  // target).
  bool Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params) override;
  bool RecomendableLeerloTodo() const override;
  int Bits_Per_Pixel() const override { return bpp_; }
  int64_t MemoriaUsada() const override;
  void Deletea() override;
  // No cell cache is asked for: false, the arguments as they were.
  bool Usar_Cache_Params(bool& multithreaded, double& quality, int& cellWidth, int& cellHeight, bool& progressBars,
                         bool& cutBorders, int& integer, bool& diskCache, bool& showErrorImage) override;

  // Striped writing of a JPEG or PNG file ("jpg", "jpeg", "png"): the file
  // is replaced only by CloseSaving(false) after every line was given.
  // bitsPerPixel comes back 24, or 32 for a PNG asked 32; stripes true,
  // stripe height and width as given (at least 1), no scale levels.
  bool CreateBig(const TStringNomFitx& name, int width, int height, int& bitsPerPixel, int coloursOrOrder,
                 const unsigned* palette, double quality, DString& extraText, bool& stripes, int& stripeHeight,
                 int& stripeWidth, int& scaleLevels, TStringErr& err, TMonitorProc* monitor) override;
  // Lines of any depth, the picture's width, top to bottom.
  bool SaveNextLines(TDibIG& lines, TStringErr& err, TMonitorProc* monitor) override;
  // stop: the file is left as it was, "STOP". A picture with lines missing
  // is not written either.
  bool CloseSaving(bool stop, TStringErr& err, TMonitorProc* monitor) override;

  // How a name is read: "/ftype=" of the options, else its extension.
  static Formato FormatoDe(const TStringNomFitx& name, const char* options);
  // JPEG quality of the files written.
  static int& CalidadJpeg();

 private:
  bool AbreSvg(const char* options, std::string& error);
  bool Falla(TStringErr& err, const std::string& text);
  void TerminaEscritura();

  Formato formato_ = Formato::Ninguno;
  plugins::TOrigen origen_;
  std::vector<uint8_t> copia_;  // the bytes of a memory name or an SVG file
  std::vector<uint8_t> svg_;    // the rendered SVG, blue, green, red, alpha
  int bpp_ = 24;
  std::mutex lock_;  // one zone read at a time: cell readers share a viewer

  std::unique_ptr<TFicheroQOR> salida_;
  std::unique_ptr<plugins::TEscritorImagen> escritor_;
  int anchoSalida_ = 0, bppSalida_ = 24;
  int64_t filasEsperadas_ = 0, filasEscritas_ = 0;
  std::vector<uint8_t> fila_;
};
