#pragma once
// Set-up of the skin tests: a program folder of the test's own with a
// "symbols/skins" folder, PNG sheets written into it through the raster
// plug-in, and the reports of the channel collected.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/callbackwarnings.h"
#include "tests/foundation/runtime/reportes.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/listamapas.h"
#include "tests/temp_folder.h"

namespace skin_test {

// Colour and alpha of a pixel of a generated sheet.
struct Px {
  TColorIG colour;
  int alpha = 255;
};
using PixelFn = std::function<Px(int x, int y)>;

// Frame f of a sheet: red tells the frame, green and blue the place in it.
inline Px FramePixel(int x, int y, int side) {
  return {TColorIG(10 * (x / side) + 5, 4 * (x % side), 4 * y), 255};
}

class SkinFolder : public ::testing::Test {
 protected:
  TempFolder program;
  Reports reports;

  void SetUp() override {
    ASSERT_TRUE(program.ok());
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    SetServiciosImagenes(s);
    std::filesystem::create_directories(Skins());
    TStringNomFitx::Set_this_Path_Exe((program / "Vornalis").c_str());
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_Exe("");
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }

  std::string Skins() const { return program / "symbols/skins"; }

  // Writes a PNG of w × h below the skins folder: 32-bit, or 24-bit (no
  // alpha) when bpp says so.
  void Write(const char* name, int w, int h, const PixelFn& pixel, int bpp = 32) {
    TDibIGformat img;
    ASSERT_TRUE(img.Crea(w, -h, bpp));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const Px p = pixel(x, y);
        img.SetPixel(x, y, p.colour, p.alpha);
      }
    const std::string path = Skins() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TStringErr_i err;
    ASSERT_TRUE(img.Guarda(TStringNomFitx(path.c_str()), err, nullptr)) << err.c_str();
  }
  // A row of square frames as high as the sheet.
  void WriteSheet(const char* name, int side, int frames, int bpp = 32) {
    Write(name, side * frames, side, [side](int x, int y) { return FramePixel(x, y, side); }, bpp);
  }
  void WriteSolid(const char* name, int w, int h, TColorIG c) {
    Write(name, w, h, [c](int, int) { return Px{c, 255}; });
  }
};

}  // namespace skin_test
