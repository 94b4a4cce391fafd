// Large images: zones of a paged image, an image in memory cut into cells,
// the own tiled rasters and tile sets behind their (fake) services, SVG
// pictures rendered at their painted size, and striped writing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dibformat_fakes.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace large_images_test {

using namespace dibformat_fakes;

// A reader whose zone reads fail in a chosen way.
class FailingReader : public TVisorGrandesBitmaps {
 public:
  enum Way { kSilent, kSecondText, kThrows };
  explicit FailingReader(Way way) : way_(way) {
    ancho = alto = 100;
    abierto = paginado = true;
  }
  bool Lee_Zona_Ex(const TRectIG&, const TRectIG&, TParamsSubTDib& params) override {
    if (way_ == kThrows) throw std::runtime_error("reader broke");
    if (way_ == kSecondText) params.err2 = "fallback text";
    return false;
  }

 private:
  Way way_;
};

// Inverts every pixel of a 24-bit image.
class Negative : public TFiltroDib {
 public:
  int Bits_Per_Pixel_Salida(const TDibIG&) override { return 24; }
  bool Aplica_Filtro(const TDibIG& src, TDibIG& dst, VectorP<TDibIG>*, double, TMonitorProc*, int mode,
                     const TMatriz3*) override {
    lastMode = mode;
    if (!dst.Asigna(src)) return false;
    for (int y = 0; y < dst.AHeight(); ++y)
      for (int x = 0; x < dst.Width(); ++x) {
        const TColorIG c = dst.GetPixel(x, y);
        dst.SetPixel(x, y, TColorIG(uint8_t(255 - c.Red()), uint8_t(255 - c.Green()), uint8_t(255 - c.Blue())), -1);
      }
    return true;
  }
  int lastMode = 0;
};

class LargeImages : public WithFakeServices {
 protected:
  // A w × h pattern image cut into cells (no cell cache unless asked).
  void Fragmented(TDibIGformat& dib, int w, int h, bool cache = false) {
    Log().cacheService = cache;
    Install();
    ASSERT_TRUE(dib.Crea(w, -h, 24, 0, nullptr));
    FillPattern(dib);
    dib.file_name = "/maps/big.bmp";
    ASSERT_TRUE(dib.FragmentaEnCeldas());
  }
};

// ---- Zones ----

TEST_F(LargeImages, ZoneIsNeverEnlargedAndTheZoneArgumentSaysWhereItLies) {
  TDibIGformat dib;
  Fragmented(dib, 400, 400);
  TDibIG target;
  TParamsSubTDib params;
  params.dibDestino = &target;
  TRectIG destination(0, 0, 400, 400), zone(100, 50, 200, 150);
  ASSERT_TRUE(dib.Genera_SubTdib2(destination, zone, params)) << params.err.c_str();
  EXPECT_EQ(zone, TRectIG(0, 0, 100, 100));
  EXPECT_EQ(target.Width(), 100);
  EXPECT_EQ(target.AHeight(), 100);
  EXPECT_EQ(target.GetPixel(0, 0), Pattern(100, 50));
  EXPECT_EQ(target.GetPixel(99, 99), Pattern(199, 149));

  // Reduced: one pixel of four, each way.
  destination = TRectIG(0, 0, 50, 25);
  zone = TRectIG(0, 0, 200, 100);
  ASSERT_TRUE(dib.Genera_SubTdib2(destination, zone, params));
  EXPECT_EQ(zone, TRectIG(0, 0, 50, 25));
  EXPECT_EQ(target.GetPixel(10, 10), Pattern(40, 40));
}

TEST_F(LargeImages, ZoneRequestsThatCannotBeServed) {
  TDibIGformat dib;
  TDibIG target;
  TParamsSubTDib params;
  params.dibDestino = &target;
  TRectIG destination(0, 0, 10, 10), zone(0, 0, 10, 10);
  // Held whole: nothing paged to ask.
  ASSERT_TRUE(dib.Crea(20, -20, 24, 0, nullptr));
  EXPECT_FALSE(dib.Genera_SubTdib2(destination, zone, params));
  EXPECT_STREQ(params.err.c_str(), "Genera_SubTdib2-err1");

  Fragmented(dib, 20, 20);
  TRectIG flat(5, 0, 5, 10);
  params.err = "";
  EXPECT_FALSE(dib.Genera_SubTdib2(destination, flat, params));
  EXPECT_STREQ(params.err.c_str(), "Genera_SubTdib2-err2");

  struct Case {
    FailingReader::Way way;
    const char* error;
  } cases[] = {{FailingReader::kSilent, "Genera_SubTdib2-err3"},
               {FailingReader::kSecondText, "fallback text"},
               {FailingReader::kThrows, "Exception in pVisorGrandesBitmaps->Lee_Zona_Ex"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    TDibIGformat failing;
    failing.visor = new FailingReader(c.way);
    TParamsSubTDib p;
    p.dibDestino = &target;
    TRectIG z(0, 0, 10, 10);
    EXPECT_FALSE(failing.Genera_SubTdib2(destination, z, p));
    EXPECT_STREQ(p.err.c_str(), c.error);
    EXPECT_EQ(z, TRectIG(0, 0, 10, 10));  // left as it was
  }
}

TEST_F(LargeImages, ZonePastTheEdgeIsClippedAndTheDestinationShrinksInProportion) {
  TDibIGFragmenterGrandesBitmaps fragments;
  ASSERT_TRUE(fragments.imagen.Crea(200, -100, 24, 0, nullptr));
  FillPattern(fragments.imagen);
  TDibIG target;
  TParamsSubTDib params;
  params.dibDestino = &target;
  // 50 pixels past the right edge, 20 past the bottom.
  ASSERT_TRUE(fragments.Lee_Zona_Ex(TRectIG(100, 40, 250, 120), TRectIG(0, 0, 150, 80), params));
  EXPECT_EQ(target.Width(), 100);
  EXPECT_EQ(target.AHeight(), 60);
  EXPECT_EQ(target.GetPixel(99, 59), Pattern(199, 99));
  params.dibDestino = nullptr;
  EXPECT_FALSE(fragments.Lee_Zona_Ex(TRectIG(0, 0, 10, 10), TRectIG(0, 0, 10, 10), params));
}

TEST_F(LargeImages, ReadersFilterIsAppliedToEveryZone) {
  TDibIGformat dib;
  Fragmented(dib, 40, 40);
  Negative negative;
  ASSERT_TRUE(dib.Aplica_Filtro(&negative));
  TDibIG target;
  target.file_name = "cell";
  TParamsSubTDib params;
  params.dibDestino = &target;
  params.argumentoFiltro = 3;
  TRectIG destination(0, 0, 10, 10), zone(0, 0, 10, 10);
  ASSERT_TRUE(dib.Genera_SubTdib2(destination, zone, params));
  const TColorIG c = Pattern(4, 6);
  EXPECT_EQ(target.GetPixel(4, 6), TColorIG(uint8_t(255 - c.Red()), uint8_t(255 - c.Green()), uint8_t(255 - c.Blue())));
  EXPECT_EQ(negative.lastMode, 3);
  EXPECT_STREQ(target.file_name.c_str(), "cell");
  dib.ResetFiltro();
  zone = TRectIG(0, 0, 10, 10);
  ASSERT_TRUE(dib.Genera_SubTdib2(destination, zone, params));
  EXPECT_EQ(target.GetPixel(4, 6), c);
}

// ---- An image in memory cut into cells ----

TEST_F(LargeImages, ImageInMemoryBecomesPagedThroughTheCellCache) {
  TDibIGformat dib;
  Fragmented(dib, 300, 200, true);
  ASSERT_EQ(Log().caches.size(), 1u);
  EXPECT_EQ(Log().caches[0], (CacheArgs{256, 256, true, 0.75f, false, false, true, 0, 0, true}));
  EXPECT_TRUE(dib.EsDinamico());
  EXPECT_TRUE(dib.visor->paginado);
  EXPECT_EQ(dib.Width(), 300);
  EXPECT_EQ(dib.Height(), -200);
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_STREQ(dib.file_name.c_str(), "/maps/big.bmp");
  EXPECT_FALSE(dib.FragmentaEnCeldas());  // paged already
  TDibIGformat empty;
  EXPECT_FALSE(empty.FragmentaEnCeldas());
}

TEST_F(LargeImages, FragmentsServeThemselvesWithoutACellCacheAndReadBackWhole) {
  TDibIGformat dib;
  Fragmented(dib, 300, 200);
  EXPECT_TRUE(Log().caches.empty());
  ASSERT_TRUE(dib.EsDinamico());
  EXPECT_EQ(dib.GetPixel(299, 199), Pattern(299, 199));
  EXPECT_EQ(dib.Bits_Per_Pixel(), 24);
  TDibIG same;  // the memory of the pixels counts through the reader
  ASSERT_TRUE(same.Crea(300, -200, 24, 0, nullptr));
  EXPECT_GT(dib.MemoriaUsada(), same.MemoriaUsada());

  TStringErr_i err;
  ASSERT_TRUE(dib.Carga_GranBitmapEntero(dib.file_name, err, nullptr)) << err.c_str();
  EXPECT_FALSE(dib.EsDinamico());
  EXPECT_EQ(dib.Width(), 300);  // the last column and row too
  EXPECT_EQ(dib.AHeight(), 200);
  EXPECT_EQ(dib.GetPixel(299, 199), Pattern(299, 199));
}

// ---- Own tiled rasters and tile sets ----

TEST_F(LargeImages, OwnTiledRastersThroughTheirServices) {
  const TStringNomFitx map = Picture("m.rmap");
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_FALSE(dib.Lee(map, err, nullptr));
  EXPECT_NE(std::string(err.c_str()).find("not available"), std::string::npos) << err.c_str();

  Log().rmapService = true;
  Log().width = 5000;
  Install();
  ASSERT_TRUE(dib.Lee(map, err, nullptr)) << err.c_str();
  ASSERT_EQ(Log().caches.size(), 1u);
  EXPECT_EQ(Log().caches[0].cellWidth, 128);  // the file's own tiles
  EXPECT_EQ(Log().caches[0].cellHeight, 64);
  EXPECT_TRUE(Log().caches[0].diskCache);
  EXPECT_TRUE(dib.EsDinamico());
  EXPECT_EQ(dib.GetNumLevels(), 1);
  // "/nocache" loads it whole.
  ASSERT_TRUE(dib.Lee(map, err, nullptr, "/nocache")) << err.c_str();
  EXPECT_FALSE(dib.EsDinamico());
  EXPECT_EQ(dib.Width(), 5000);
  // Without a cell cache the reader serves its zones.
  Log().cacheService = false;
  Install();
  ASSERT_TRUE(dib.Lee(map, err, nullptr)) << err.c_str();
  EXPECT_TRUE(dib.EsDinamico());
}

TEST_F(LargeImages, TileSetsFromAFileOrAnXmlItem) {
  Log().tilesService = true;
  Log().width = 3000;  // too large to recommend reading it whole
  Install();
  const TStringNomFitx set = Picture("s.rmapt");
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(set, err, nullptr)) << err.c_str();
  ASSERT_EQ(Log().caches.size(), 1u);
  EXPECT_FALSE(Log().caches[0].showErrorImage);
  ASSERT_TRUE(dib.Lee(set, err, nullptr, "/OnlyHeader")) << err.c_str();
  EXPECT_EQ(Log().caches.size(), 1u);  // the set's reader itself
  EXPECT_TRUE(dib.visor->paginado);

  TItemXML rtile("rtile");
  TItemXML* layer = rtile.NewItem("layer");
  ASSERT_TRUE(dib.Lee_XML(rtile, set, err, nullptr)) << err.c_str();
  ASSERT_EQ(Log().tileItems.size(), 3u);
  EXPECT_EQ(Log().tileItems.back(), layer);
  rtile.NewItem("second");
  EXPECT_FALSE(dib.Lee_XML(rtile, set, err, nullptr));
  TItemXML other("other");
  other.NewItem("layer");
  EXPECT_FALSE(dib.Lee_XML(other, set, err, nullptr));
  EXPECT_EQ(Log().tileItems.size(), 3u);
}

// ---- Vector pictures ----

TEST_F(LargeImages, SvgRendersAtThePaintedSizeOnlyWhenItChanges) {
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(Picture("icon.svg"), err, nullptr));
  TRectIG rect;
  ASSERT_TRUE(dib.PrepareToPaint(500, 80, &rect));
  ASSERT_EQ(Log().options.size(), 1u);
  EXPECT_EQ(Log().options[0], " /x=300 /y=80");
  EXPECT_EQ(dib.Width(), 300);
  EXPECT_EQ(dib.AHeight(), 80);
  EXPECT_EQ(rect, TRectIG(0, 0, 300, 80));

  // One side unchanged: not rendered again.
  ASSERT_TRUE(dib.PrepareToPaint(300, 120, &rect));
  EXPECT_EQ(Log().options.size(), 1u);
  EXPECT_EQ(rect, TRectIG(0, 0, 300, 120));

  // The colour it has changes nothing; a new one renders again.
  dib.SetForegroundColor(TColorIG(255, 0, 16));
  ASSERT_TRUE(dib.PrepareToPaint(300, 120, &rect));
  ASSERT_EQ(Log().options.size(), 2u);
  EXPECT_EQ(Log().options[1], " /x=300 /y=120 /color=#ff0010");
  dib.SetForegroundColor(TColorIG(255, 0, 16));
  ASSERT_TRUE(dib.PrepareToPaint(300, 120, &rect));
  EXPECT_EQ(Log().options.size(), 2u);

  // Nothing to do without a rectangle or for other pictures.
  EXPECT_TRUE(dib.PrepareToPaint(100, 100, nullptr));
  TDibIGformat bmp;
  ASSERT_TRUE(bmp.Crea(4, 4, 24, 0, nullptr));
  bmp.file_name = "x.bmp";
  EXPECT_TRUE(bmp.PrepareToPaint(100, 100, &rect));
  EXPECT_EQ(Log().options.size(), 2u);
}

TEST_F(LargeImages, SvgOfOneColourBecomesAMaskOfThatColour) {
  Log().monochrome = true;
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(Picture("symbol.svg"), err, nullptr));
  dib.SetForegroundColor(TColorIG(128, 128, 128));
  TRectIG rect;
  ASSERT_TRUE(dib.PrepareToPaint(16, 12, &rect));
  ASSERT_EQ(Log().options.size(), 1u);
  EXPECT_EQ(Log().options[0], " /x=16 /y=12 /color=#808080");
  EXPECT_TRUE(dib.pure_alpha);
  ASSERT_EQ(dib.Bits_Per_Pixel(), 8);
  EXPECT_EQ(dib.GetBits()[0], 255 - (255 * 255 >> 8));  // opaque, inverted

  // A picture of several colours stays as it is.
  Log().monochrome = false;
  TDibIGformat colours;
  ASSERT_TRUE(colours.Lee(Picture("map.svg"), err, nullptr));
  colours.SetForegroundColor(TColorIG(128, 128, 128));
  ASSERT_TRUE(colours.PrepareToPaint(16, 12, &rect));
  EXPECT_FALSE(colours.pure_alpha);
  EXPECT_EQ(colours.Bits_Per_Pixel(), 24);
}

// ---- Striped writing ----

TEST_F(LargeImages, BmpIsWrittenFromOneStripeHeldInMemory) {
  TDibIGformat dib;
  TStringErr_i err;
  int bits = 24, stripeHeight = 0, stripeWidth = 0, levels = 0;
  bool stripes = true;
  DString text;
  ASSERT_TRUE(dib.CreateBig(Path("big.bmp"), 30, -20, bits, 0, nullptr, 0.9, text, stripes, stripeHeight, stripeWidth,
                            levels, err, nullptr));
  EXPECT_FALSE(stripes);
  EXPECT_EQ(stripeHeight, -1);
  EXPECT_EQ(stripeWidth, -1);

  TDibIG wrong;
  ASSERT_TRUE(wrong.Crea(30, -10, 24, 0, nullptr));
  EXPECT_FALSE(dib.SaveNextLines(wrong, err, nullptr));
  EXPECT_STREQ(err.c_str(), "Error in stripe size");

  // Lines of another depth are converted first.
  TDibIG lines;
  ASSERT_TRUE(lines.Crea(30, -20, 32, 0, nullptr));
  FillPattern(lines);
  ASSERT_TRUE(dib.SaveNextLines(lines, err, nullptr)) << err.c_str();
  EXPECT_FALSE(dib.CloseNextScale(false, err, nullptr));
  ASSERT_TRUE(dib.CloseSaving(false, err, nullptr)) << err.c_str();
  TDibIGformat back;
  ASSERT_TRUE(back.Lee(Path("big.bmp"), err, nullptr)) << err.c_str();
  EXPECT_EQ(back.Width(), 30);
  EXPECT_EQ(back.GetPixel(29, 19), Pattern(29, 19));

  TDibIGformat stopped;
  ASSERT_TRUE(stopped.CreateBig(Path("stop.bmp"), 8, -8, bits, 0, nullptr, 0.9, text, stripes, stripeHeight,
                                stripeWidth, levels, err, nullptr));
  EXPECT_FALSE(stopped.CloseSaving(true, err, nullptr));
  EXPECT_STREQ(err.c_str(), "STOP");
}

TEST_F(LargeImages, StripedWritersAndTheirRefusals) {
  int bits = 24, stripeHeight = 0, stripeWidth = 0, levels = 0;
  bool stripes = false;
  DString text;
  TStringErr_i err;
  struct Case {
    const char* file;
    const char* error;  // start of the text; "" none
  } refusals[] = {{"m.rmap", "Writing RMAP maps not available"}, {"m.ecw", ""}, {"m.qqq", "Unknown extension: m.qqq"}};
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.file);
    TDibIGformat dib;
    err = "";
    EXPECT_FALSE(dib.CreateBig(Path(c.file), 10, -10, bits, 0, nullptr, 0, text, stripes, stripeHeight, stripeWidth,
                               levels, err, nullptr));
    EXPECT_EQ(std::string(err.c_str()).rfind(c.error, 0), 0u) << err.c_str();
    EXPECT_FALSE(dib.EsDinamico());
  }

  // A plug-in writer takes the stripes and goes when closed.
  TDibIGformat dib;
  ASSERT_TRUE(dib.CreateBig(Path("w.fake"), 100, -64, bits, 0, nullptr, 0, text, stripes, stripeHeight, stripeWidth,
                            levels, err, nullptr));
  EXPECT_TRUE(stripes);
  EXPECT_EQ(stripeHeight, 16);
  ASSERT_EQ(Log().written.size(), 1u);
  EXPECT_FALSE(dib.CreateBig(Path("again.fake"), 1, 1, bits, 0, nullptr, 0, text, stripes, stripeHeight, stripeWidth,
                             levels, err, nullptr));
  EXPECT_STREQ(err.c_str(), "Error, bitmap should be void!");
  TDibIG stripe;
  ASSERT_TRUE(stripe.Crea(100, -16, 24, 0, nullptr));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(dib.SaveNextLines(stripe, err, nullptr));
  EXPECT_EQ(Log().linesSaved, 4);
  ASSERT_TRUE(dib.CloseSaving(false, err, nullptr));
  EXPECT_EQ(Log().closed, 1);
  EXPECT_FALSE(dib.EsDinamico());
  EXPECT_EQ(dib.GetNumLevels(), -1);
}

}  // namespace large_images_test
