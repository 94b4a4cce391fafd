#pragma once
// Bitmaps to texture from, the texels a texture holds and the texture
// settings, for the texture and blit tests.

#include <cstdint>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idcopengl.h"
#include "platform/gl/wgl.h"

namespace gltest {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

inline TColorIG ColourOf(uint32_t rgb) { return TColorIG(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)); }

// A w × h bitmap, blue first as GDI lays pixels, in four quarters: red top
// left, green top right, blue bottom left, yellow bottom right (as the
// picture is seen). Rows top-down unless bottomUp.
inline void Quarters(TDibIG& dib, int w, int h, int bpp = 24, bool bottomUp = false, int alpha = 255) {
  dib.Crea(w, bottomUp ? h : -h, bpp, 321);
  for (int y = 0; y < h; ++y) {
    const int row = bottomUp ? h - 1 - y : y;  // the stored row of picture row y
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, lower = y >= h / 2;
      const uint32_t rgb = lower ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
      dib.SetPixel(x, row, ColourOf(rgb), alpha);
    }
  }
}

inline uint32_t QuarterColour(int x, int y, int w, int h) {
  const bool right = x >= w / 2, lower = y >= h / 2;
  return lower ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
}

// A texture object of a 32 × 32 picture in quarters, as it is uploaded.
inline bool QuarterTexture(IDCOpenGL& gl, TTexturaIG& tex) {
  TDibIG dib;
  Quarters(dib, 32, 32);
  DString error;
  return gl.CreaTextura(dib, nullptr, tex, -1, error);
}

// The texels of a 2D texture as 0x00RRGGBB, OpenGL's row 0 first.
struct TexImage {
  int width = 0, height = 0;
  std::vector<uint32_t> texels;
  std::vector<uint8_t> alpha;

  explicit TexImage(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> bgra(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!bgra.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    for (size_t i = 0; i + 4 <= bgra.size(); i += 4) {
      texels.push_back(uint32_t(bgra[i + 2]) << 16 | uint32_t(bgra[i + 1]) << 8 | bgra[i]);
      alpha.push_back(bgra[i + 3]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  uint32_t At(int x, int y) const { return texels[size_t(y) * size_t(width) + size_t(x)]; }
  uint8_t AlphaAt(int x, int y) const { return alpha[size_t(y) * size_t(width) + size_t(x)]; }
};

// The texture settings for the life of the object.
class TextureSettings {
 public:
  TextureSettings(bool use24, bool multithread) {
    config().Usar_Texturas_24 = use24;
    config().MultithreadTextureLoads = multithread;
    TServiciosVista s;
    s.Config = [] { return config(); };
    SetServiciosVista(s);
  }
  ~TextureSettings() { SetServiciosVista(TServiciosVista()); }
  TextureSettings(const TextureSettings&) = delete;
  TextureSettings& operator=(const TextureSettings&) = delete;

 private:
  static TConfigVista& config() {
    static TConfigVista c;
    return c;
  }
};

}  // namespace gltest
