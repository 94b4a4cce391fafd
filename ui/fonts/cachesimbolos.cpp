#include "ui/fonts/cachesimbolos.h"

#include <sys/stat.h>

#include <cstring>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/text/stringerr.h"

namespace {

bool EsFicheroSimbolo(const std::string& p) {
  struct stat st {};
  return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Une(const TStringNomFitx& carpeta, const std::string& nombre) {
  std::string c = carpeta.c_str();
  if (!c.empty() && c.back() != '/') c += '/';
  return c + nombre;
}

}  // namespace

TCacheSimbolos::TCacheSimbolos(const TStringNomFitx& carpetaPrograma, std::vector<TStringNomFitx> carpetasSimbolos)
    : programa_(carpetaPrograma), carpetas_(std::move(carpetasSimbolos)) {}

TCacheSimbolos::~TCacheSimbolos() = default;

TDibIG* TCacheSimbolos::Lee(const std::string& path) {
  auto i = imagenes_.find(path);
  if (i != imagenes_.end()) return i->second.get();
  if (!EsFicheroSimbolo(path)) return nullptr;
  auto d = std::make_unique<TDibIGformat>();
  TStringErr_i err;
  if (!d->Lee2(TStringNomFitx(path.c_str()), err, nullptr) || d->Width() <= 0) return nullptr;
  d->file_name = path.c_str();
  TDibIG* r = d.get();
  imagenes_[path] = std::move(d);
  return r;
}

TDibIG* TCacheSimbolos::Carga_DIB_nomfitx(const TStringNomFitx& key) {
  const std::string k = key.c_str();
  if (k.empty()) return nullptr;
  auto n = nombres_.find(k);
  if (n != nombres_.end()) return n->second;
  TDibIG* r = nullptr;
  if (k.find('/') != std::string::npos) {
    r = Lee(k);
  } else {
    const bool conExtension = *key.extension() != 0;
    for (const TStringNomFitx& c : carpetas_) {
      for (const char* ext : {"", ".png", ".bmp"}) {
        if (conExtension && *ext) continue;
        if ((r = Lee(Une(c, k + ext))) != nullptr) break;
      }
      if (r) break;
    }
  }
  nombres_[k] = r;
  return r;
}

TDibIG* TCacheSimbolos::Carga_DIB_symbols_internal(const char* name) {
  if (!name || !*name || std::strchr(name, '/')) return nullptr;
  TStringNomFitx carpeta(Une(programa_, "symbols/internal").c_str());
  return Carga_DIB_nomfitx(TStringNomFitx(Une(carpeta, name).c_str()));
}

TDibIG* TCacheSimbolos::Carga_DIB_symbols_skins(const char*) { return nullptr; }
TDibIG* TCacheSimbolos::Carga_buttonsCampos16() { return nullptr; }

bool TCacheSimbolos::EstaCacheada(const TStringNomFitx& key) {
  auto n = nombres_.find(key.c_str());
  return (n != nombres_.end() && n->second) || imagenes_.count(key.c_str()) > 0;
}

void TCacheSimbolos::SetDIB(const char* key, const TDibIG& image) {
  auto d = std::make_unique<TDibIG>();
  const int w = image.Width(), h = image.Height();
  if (!key || w <= 0 || image.Bits_Per_Pixel() != 32 || !image.GetBits() || !d->Crea(w, h, 32) || !d->GetBits()) return;
  std::memcpy(d->GetBits(), image.GetBits(), size_t(TDibIG::ScanBytes(w, 32)) * size_t(image.AHeight()));
  d->file_name = key;
  nombres_[key] = d.get();
  imagenes_[key] = std::move(d);
}
