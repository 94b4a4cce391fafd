// Fuzz target of the names and options that reach the image reader from
// outside: web addresses (the downloaded file must be one safe name inside
// the downloads folder), picture names (a memory name reaches a plug-in
// only when this process registered it), the options text of a read, and
// the headers and tiles read by extension (VBMP header, DEM9 tile). The
// first byte chooses; the services above the library are fakes.
#include <strings.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

namespace {

std::string g_downloads;

bool IsMemoryLike(const char* name) { return strncasecmp(name, "rmap:", 5) == 0; }

// Opens nothing; a memory name handed to it must be one this process made.
class Plugin : public TVisorPlugInRasters {
 public:
  bool Abre(const TStringNomFitx& name, TStringErr&, bool, const char*, TMonitorProc*) override {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (IsMemoryLike(name.c_str()) && !TNombresMemoria::Busca(name.c_str(), data, size)) __builtin_trap();
    return false;
  }
  bool Usar_Cache_Params(bool&, double&, int&, int&, bool&, bool&, int&, bool&, bool&) override { return false; }
};

bool g_permanent = true;

void Install() {
  static const bool done = [] {
    g_downloads = fuzz::ScratchPath("downloads");
    std::filesystem::create_directories(g_downloads);
    TServiciosImagenes s;
    s.EsFicheroRaster = [](const TStringNomFitx&, bool) { return true; };
    s.CreaVisorPlugIn = []() -> TVisorPlugInRasters* { return new Plugin; };
    s.SaveDownloadsPermanent = [] { return g_permanent; };
    s.DirDownloads = [] { return DString(g_downloads.c_str()); };
    s.DirTemporal = [] { return DString(); };
    s.NuevoTemporal = [](const char* extension) {
      for (const char* c = extension; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) __builtin_trap();
      return TStringNomFitx((g_downloads + "/temporary." + extension).c_str());
    };
    // Nothing is downloaded: only where it would go is checked.
    s.DescargaHTTP = [](const char*, const TStringNomFitx& local, TStringErr& err, TMonitorProc*) {
      const std::filesystem::path p(local.c_str());
      const std::string base = p.filename().string();
      if (g_permanent && p.parent_path() != std::filesystem::path(g_downloads)) __builtin_trap();
      if (base.empty() || base[0] == '.' || base.find("..") != std::string::npos ||
          base.find_first_of("/\\") != std::string::npos)
        __builtin_trap();
      err = "not downloaded";
      return false;
    };
    s.DecodificaDEM9 = [](const uint8_t*, size_t size, TDibIG& dib) {
      if (size == 0 || dib.Width() != 128 || dib.AHeight() != 128) __builtin_trap();
      return 1;
    };
    SetServiciosImagenes(s);
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  Install();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (text.find('\0') != std::string::npos && (data[0] & 3) != 3) return 0;
  TStringErr_i err;
  TDibIGformat dib;
  switch (data[0] & 3) {
    case 0: {  // a web address
      g_permanent = (data[0] & 4) == 0;
      dib.Lee(TStringNomFitx(("http://example.org/" + text).c_str()), err, nullptr);
      break;
    }
    case 1: {  // a picture name: outside text never names memory
      const std::string name = IsMemoryLike(text.c_str()) ? text : fuzz::ScratchPath("p") + "/" + text;
      dib.Lee(TStringNomFitx(name.c_str()), err, nullptr);
      int w = 0, h = 0, bpp = 0;
      TDibIGformat::Lee_Cabecera_File(TStringNomFitx(name.c_str()), w, h, bpp, nullptr);
      break;
    }
    case 2: {  // the options of a read
      const TStringNomFitx name(fuzz::ScratchPath("picture.png").c_str());
      dib.Lee2(name, err, nullptr, text.c_str());
      dib.Lee(name, err, nullptr, text.c_str());
      break;
    }
    default: {  // file contents read by extension
      const char* ext = (data[0] & 4) ? "x.dem9" : "x.vbmp";
      const TStringNomFitx name(fuzz::ScratchFile(ext, data + 1, size - 1).c_str());
      int w = 0, h = 0, bpp = 0;
      TDibIGformat::Lee_Cabecera_File(name, w, h, bpp, nullptr);
      if (data[0] & 4) dib.Lee(name, err, nullptr);
      break;
    }
  }
  return 0;
}
