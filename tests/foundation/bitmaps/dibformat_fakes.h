#pragma once
// Fake services above the bitmap library for the image-file tests: a raster
// plug-in that serves a picture built in memory for made-up extensions, a
// cell cache that only passes zones on, downloads, temporary files, DEM9
// tiles, own tiled rasters and tile sets. Every call is recorded in Log().

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "tests/temp_folder.h"

namespace dibformat_fakes {

struct CacheArgs {
  int cellWidth = 0, cellHeight = 0;
  bool multithreaded = false;
  float quality = 0;
  bool diskCache = false, progressBars = false, cutBorders = false;
  int integer = -1, border = -1;
  bool showErrorImage = false;
  bool operator==(const CacheArgs&) const = default;
};

inline void PrintTo(const CacheArgs& a, std::ostream* out) {
  *out << "cell " << a.cellWidth << "x" << a.cellHeight << " threads " << a.multithreaded << " quality " << a.quality
       << " disk " << a.diskCache << " bars " << a.progressBars << " cut " << a.cutBorders << " int " << a.integer
       << " border " << a.border << " error image " << a.showErrorImage;
}

// What the fakes answer and what they saw.
struct FakeLog {
  // ---- Answers ----
  std::string readable = "fake;svg";  // extensions the plug-in reads
  std::string writable = "fake;png;jpg";
  int width = 64, height = 48;  // the plug-in's picture (/x= and /y= override)
  bool monochrome = false;      // 32 bits, opaque, all in the "/color=" colour
  bool askCache = false;        // the plug-in declares a cell cache
  CacheArgs declared;           // ...with these values
  bool cacheService = true;     // CreaCache installed
  bool plugInService = true;    // CreaVisorPlugIn installed
  bool permanent = false;
  std::string downloads, temporal2, temporaries;
  std::string downloadBody = "downloaded";
  bool downloadFails = false;
  std::string lateExtension;  // readable once WaitUntillAllLoaded waited
  int dem9Result = 1;
  TSizeIG tiles{128, 64};  // tile size of the own tiled rasters
  bool rmapService = false, tilesService = false;

  // ---- Seen ----
  std::vector<std::string> opened, options;
  std::vector<std::string> memoryBytes;  // what a memory name resolved to while open
  std::vector<std::string> downloadsTo, temporaryExtensions, written;
  std::vector<int> writtenBits;
  std::vector<CacheArgs> caches;
  std::vector<const TItemXML*> tileItems;
  int zones = 0, waits = 0, linesSaved = 0, closed = 0;
};

inline FakeLog& Log() {
  static FakeLog log;
  return log;
}

// Pixel (x, y) of every fake picture: a colour no two neighbours share.
inline TColorIG Pattern(int x, int y) { return TColorIG(uint8_t(x * 3), uint8_t(y * 5), uint8_t(x + y)); }

inline void FillPattern(TDibIG& dib) {
  for (int y = 0; y < dib.AHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x) dib.SetPixel(x, y, Pattern(x, y), -1);
}

inline int Option(const char* options, const char* key, int otherwise) {
  const char* p = options ? std::strstr(options, key) : nullptr;
  return p ? std::atoi(p + std::strlen(key)) : otherwise;
}

// The plug-in reader and writer.
class FakePlugIn : public TVisorPlugInRasters {
 public:
  bool Abre(const TStringNomFitx& name, TStringErr& err, bool, const char* options, TMonitorProc*) override {
    FakeLog& log = Log();
    log.opened.push_back(name.c_str());
    log.options.push_back(options ? options : "");
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (TNombresMemoria::Busca(name.c_str(), data, size)) {
      log.memoryBytes.emplace_back(reinterpret_cast<const char*>(data), size);
    } else if (!TFitxUtils::Verifica_Existencia_Archivo(name)) {
      err = "Fake plug-in: no such picture";
      return false;
    }
    const int w = Option(options, "/x=", log.width), h = Option(options, "/y=", log.height);
    if (!image.Crea(w, -h, log.monochrome ? 32 : 24, 0, nullptr)) return false;
    if (log.monochrome) {
      const char* c = options ? std::strstr(options, "/color=#") : nullptr;
      const unsigned rgb = c ? unsigned(std::strtoul(c + 8, nullptr, 16)) : 0xFFFFFFu;
      image.SetAllPixels(TColorIG(int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF), 255));
    } else {
      FillPattern(image);
    }
    ancho = w;
    alto = -h;
    abierto = true;
    return true;
  }
  bool Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params) override {
    ++Log().zones;
    return params.dibDestino && image.Genera_SubTdib_dir(destination, zone, *params.dibDestino, false, nullptr);
  }
  bool Usar_Cache_Params(bool& multithreaded, double& quality, int& cellWidth, int& cellHeight, bool& progressBars,
                         bool& cutBorders, int& integer, bool& diskCache, bool& showErrorImage) override {
    const FakeLog& log = Log();
    if (!log.askCache) return false;
    const CacheArgs& d = log.declared;
    multithreaded = d.multithreaded;
    quality = d.quality;
    cellWidth = d.cellWidth;
    cellHeight = d.cellHeight;
    progressBars = d.progressBars;
    cutBorders = d.cutBorders;
    integer = d.integer;
    diskCache = d.diskCache;
    showErrorImage = d.showErrorImage;
    return true;
  }
  TColorIG GetPixel(int x, int y, int) const override { return image.GetPixel(x, y); }
  bool CreateBig(const TStringNomFitx& name, int width, int height, int& bitsPerPixel, int, const unsigned*, double,
                 DString&, bool& stripes, int& stripeHeight, int& stripeWidth, int& scaleLevels, TStringErr&,
                 TMonitorProc*) override {
    Log().written.push_back(name.c_str());
    ancho = width;
    alto = height;
    bitsPerPixel = 24;
    stripes = true;
    stripeHeight = 16;
    stripeWidth = width;
    scaleLevels = 0;
    return true;
  }
  bool SaveNextLines(TDibIG&, TStringErr&, TMonitorProc*) override {
    ++Log().linesSaved;
    return true;
  }
  bool CloseSaving(bool stop, TStringErr& err, TMonitorProc*) override {
    ++Log().closed;
    if (stop) err = "stopped";
    return !stop;
  }

  TDibIG image;
};

// A cell cache that passes zones to the reader it wraps.
class FakeCache : public TVisorGrandesBitmaps {
 public:
  explicit FakeCache(TVisorGrandesBitmaps* source) : source_(source) {}
  ~FakeCache() override { delete source_; }
  bool Abre(const TStringNomFitx& name, TStringErr& err, bool flag, const char* options,
            TMonitorProc* monitor) override {
    if (!source_->Abierto() && !source_->Abre(name, err, flag, options, monitor)) return false;
    ancho = source_->Width();
    alto = source_->Height();
    abierto = true;
    return true;
  }
  bool Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params) override {
    return source_->Lee_Zona_Ex(zone, destination, params);
  }
  bool RecomendableLeerloTodo() const override { return source_->RecomendableLeerloTodo(); }
  int Bits_Per_Pixel() const override { return source_->Bits_Per_Pixel(); }
  TVisorGrandesBitmaps* source() const { return source_; }

 private:
  TVisorGrandesBitmaps* source_;
};

// The own tiled rasters and tile sets: a picture that reports tiles.
class FakeTiled : public FakePlugIn {
 public:
  bool Usar_Cache_Params(bool&, double&, int&, int&, bool&, bool&, int&, bool&, bool&) override { return false; }
  TSizeIG GetTileSize(bool) const override { return Log().tiles; }
  void Deletea() override { abierto = false; }
};

inline bool EsRaster(const TStringNomFitx& name, bool forWriting) {
  const FakeLog& log = Log();
  return name.es_extensiones((forWriting ? log.writable : log.readable).c_str());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline TServiciosImagenes FakeServices() {
  const FakeLog& log = Log();
  TServiciosImagenes s;
  s.EsFicheroRaster = EsRaster;
  s.Guarda_Raster = [](TDibIGformat* image, const TStringNomFitx& name, TStringErr&, TMonitorProc*) {
    Log().written.push_back(name.c_str());
    Log().writtenBits.push_back(image->Bits_Per_Pixel());
    WriteText(name.c_str(), "FAKE " + std::to_string(image->Width()) + "x" + std::to_string(image->AHeight()));
    return true;
  };
  s.WaitUntillAllLoaded = [](TMonitorProc*) {
    FakeLog& l = Log();
    ++l.waits;
    if (l.lateExtension.empty()) return false;
    l.readable += ";" + l.lateExtension;
    l.lateExtension.clear();
    return true;
  };
  if (log.plugInService) s.CreaVisorPlugIn = []() -> TVisorPlugInRasters* { return new FakePlugIn; };
  s.NuevoTemporal = [](const char* extension) {
    static int n = 0;
    Log().temporaryExtensions.push_back(extension ? extension : "");
    return TStringNomFitx((Log().temporaries + "/tmp" + std::to_string(++n) + "." + extension).c_str());
  };
  s.FinTemporal = [](const TStringNomFitx& name) { std::remove(name.c_str()); };
  s.DescargaHTTP = [](const char*, const TStringNomFitx& local, TStringErr& err, TMonitorProc*) {
    FakeLog& l = Log();
    l.downloadsTo.push_back(local.c_str());
    WriteText(local.c_str(), l.downloadFails ? "partial" : l.downloadBody);
    if (!l.downloadFails) return true;
    err = "Fake download failed";
    return false;
  };
  s.DecodificaDEM9 = [](const uint8_t*, size_t, TDibIG& dib) {
    dib.SetAllBytes8(7);
    return Log().dem9Result;
  };
  s.ComprimeDEM9 = [](const TDibIG&, std::vector<uint8_t>& out) {
    out.assign({'D', 'E', 'M', '9'});
    return true;
  };
  if (log.rmapService) s.CreaVisorVornalisFormat = []() -> TVisorGrandesBitmaps* { return new FakeTiled; };
  if (log.tilesService)
    s.CreaRasterTiles = [](const TItemXML* item) -> TVisorGrandesBitmaps* {
      Log().tileItems.push_back(item);
      return new FakeTiled;
    };
  if (log.cacheService)
    s.CreaCache = [](TVisorGrandesBitmaps* source, int cellWidth, int cellHeight, bool multithreaded, float quality,
                     bool diskCache, bool progressBars, bool cutBorders, int integer, int border,
                     bool showErrorImage) -> TVisorGrandesBitmaps* {
      Log().caches.push_back(CacheArgs{cellWidth, cellHeight, multithreaded, quality, diskCache, progressBars,
                                       cutBorders, integer, border, showErrorImage});
      return new FakeCache(source);
    };
  s.SaveDownloadsPermanent = [] { return Log().permanent; };
  s.DirDownloads = [] { return DString(Log().downloads.c_str()); };
  s.DirTemporal = [] { return DString(Log().temporal2.c_str()); };
  return s;
}

// Installs the fakes for one test (after the test body has set Log()'s
// answers, call Install() again) and puts the program's services back.
class WithFakeServices : public ::testing::Test {
 protected:
  TempFolder tmp;
  TServiciosImagenes saved = ServiciosImagenes();

  void SetUp() override {
    Log() = FakeLog();
    Log().downloads = tmp / "downloads";
    Log().temporal2 = tmp / "t2";
    Log().temporaries = tmp.path();
    std::filesystem::create_directory(Log().downloads);
    std::filesystem::create_directory(Log().temporal2);
    Install();
  }
  void TearDown() override { SetServiciosImagenes(saved); }
  static void Install() { SetServiciosImagenes(FakeServices()); }
  TStringNomFitx Path(const char* name) const { return TStringNomFitx((tmp / name).c_str()); }
  // A file the plug-in accepts (it only checks that the file exists).
  TStringNomFitx Picture(const char* name) const {
    WriteText(tmp / name, "picture bytes");
    return Path(name);
  }
};

}  // namespace dibformat_fakes
