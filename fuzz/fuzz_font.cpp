// Fuzz target of font files: the input is loaded through the font manager
// as a TrueType file, then a short text is measured and drawn with it,
// across and down, wrapped and cut, into a small picture on the rasterizer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/bitmaps/rasterizer.h"
#include "foundation/drawing/idc.h"
#include "fuzz_scratch.h"
#include "ui/fonts/pdauiengine_font.h"
#include "ui/fonts/pdauiengine_fontmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  const std::string path = fuzz::ScratchFile("font.ttf", data, size);
  TPDAUIEngineFontManager manager;
  if (!manager.LoadFont(TStringNomFitx(path.c_str()), DString(), DString("Fuzz"))) return 0;

  constexpr int w = 96, h = 48;
  std::vector<uint32_t> pixels(size_t(w) * h, 0xFFFFFFu);
  TRasterizerQOR16s rasterizer;
  rasterizer.Init16(w, h, 321, pixels.data());
  IDC dc;
  dc.BeginPaintRasterizer(&rasterizer);

  TPDAUIEngineFont font;
  font.name = "Fuzz";
  struct Pass {
    int size, orientation, flags;
  };
  const Pass passes[] = {{14, 0, 0}, {9, 0, 0x10 | 0x8000}, {40, 0, 0x40000}, {20, 90, 0x5}, {20, -90, 0}};
  for (const Pass& p : passes) {
    font.size = p.size;
    font.Orientation = int16_t(p.orientation);
    (void)manager.Measure(font, DString("Ag \xC3\xA4\t1-2"), 30, p.flags, nullptr);
    DString text("Ag \xC3\xA4\t1-2 gA");
    TRectIG rect(2, 2, w - 2, h - 2);
    manager.Draw(&dc, font, TColorIG(0, 0, 0), nullptr, text, rect, p.flags, -1, -1);
  }
  int advance = 0, top = 0;
  TRectIG part;
  (void)manager.GetFontCharBitmap("Fuzz", u'g', 16, &part, advance, top);
  dc.EndPaint();
  return 0;
}
