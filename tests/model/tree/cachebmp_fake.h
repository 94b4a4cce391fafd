#pragma once
// A bitmap cache of the tests' own, installed for its lifetime: images are
// put under a key (or a skin symbol's name) by the test, copies kept by
// SetDIB, and every key asked of Carga_DIB_nomfitx is recorded.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "model/tree/cachebmp.h"

// dib = a top-down 24-bit image of w × h whose pixel (x, y) holds the
// bytes of colour(x, y) lowest first, as a drawing context's 32-bit pixel
// then reads it.
template <class F>
void CreaDib24(TDibIG& dib, int w, int h, F colour) {
  dib.Crea(w, -h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colour(x, y);
      uint8_t* p = dib.GetBits() + size_t(y) * dib.LineSizeBytes() + 3 * size_t(x);
      p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
    }
}

class TFakeCacheBMP : public TCacheBMP {
 public:
  std::map<std::string, std::unique_ptr<TDibIG>> images;
  std::vector<std::string> loaded;  // keys asked of Carga_DIB_nomfitx
  int stored = 0;                   // SetDIB calls

  TFakeCacheBMP() { Set_CacheBMP(this); }
  ~TFakeCacheBMP() override { Set_CacheBMP(nullptr); }

  // A new image of w × h under key, made by CreaDib24.
  template <class F>
  TDibIG& Put(const std::string& key, int w, int h, F colour) {
    auto dib = std::make_unique<TDibIG>();
    CreaDib24(*dib, w, h, colour);
    TDibIG& ref = *dib;
    images[key] = std::move(dib);
    return ref;
  }
  TDibIG* Find(const std::string& key) {
    auto it = images.find(key);
    return it == images.end() ? nullptr : it->second.get();
  }

  TDibIG* Carga_buttonsCampos16() override { return Find("buttonsCampos16"); }
  TDibIG* Carga_DIB_symbols_internal(const char* name) override { return Find(name); }
  TDibIG* Carga_DIB_symbols_skins(const char* name) override { return Find(name); }
  bool EstaCacheada(const TStringNomFitx& key) override { return Find(key.c_str()) != nullptr; }
  void SetDIB(const char* key, const TDibIG& image) override {
    ++stored;
    auto dib = std::make_unique<TDibIG>();
    dib->Asigna(image);
    images[key] = std::move(dib);
  }
  TDibIG* Carga_DIB_nomfitx(const TStringNomFitx& key) override {
    loaded.push_back(key.c_str());
    return Find(key.c_str());
  }
};
