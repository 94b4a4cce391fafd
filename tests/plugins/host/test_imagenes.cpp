// The built-in raster plug-in against the reference tools: JPEG and PNG
// files made by cjpeg and pnmtopng decode pixel-equal to djpeg and pngtopam,
// zones of a large JPEG equal djpeg's scaled-down whole, PNG alpha survives
// writing and reading, and memory names resolve only through this process's
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/listamapas.h"
#include "plugins/host/visorimagenes.h"
#include "tests/plugins/host/referencias.h"
#include "tests/temp_folder.h"

namespace {

using referencias::Ejecuta;
using referencias::Iguales;
using referencias::Pnm;
using referencias::Px;

// Reads a zone of the open viewer; dst gets dw × dh at most.
bool Zona(TVisorPlugInImagenes& v, const TRectIG& zone, int dw, int dh, TDibIG& dst, std::string* err = nullptr) {
  TParamsSubTDib p;
  p.dibDestino = &dst;
  const bool ok = v.Lee_Zona_Ex(zone, TRectIG(0, 0, dw, dh), p);
  if (err) *err = p.err.c_str();
  return ok;
}

bool Abre(TVisorPlugInImagenes& v, const std::string& name, const char* options = nullptr, std::string* err = nullptr) {
  TStringErr_i e;
  const bool ok = v.Abre(TStringNomFitx(name.c_str()), e, true, options, nullptr);
  if (err) *err = e.c_str();
  return ok;
}

class Imagenes : public ::testing::Test {
 protected:
  TempFolder dir;
  std::string P(const char* name) const { return dir / name; }
};

TEST_F(Imagenes, JpegFilesOfTheReferenceEncoderDecodePixelEqual) {
  const Pnm src = referencias::Prueba(173, 61, 3);
  referencias::EscribePnm(P("src.ppm"), src);
  const std::vector<std::vector<std::string>> options = {
      {}, {"-sample", "1x1"}, {"-sample", "2x1"}, {"-progressive"}, {"-grayscale"}, {"-optimize", "-restart", "1"},
  };
  for (const auto& o : options) {
    std::vector<std::string> argv = {"cjpeg"};
    argv.insert(argv.end(), o.begin(), o.end());
    argv.insert(argv.end(), {"-outfile", P("a.jpg"), P("src.ppm")});
    ASSERT_TRUE(Ejecuta(argv));
    ASSERT_TRUE(Ejecuta({"djpeg", "-outfile", P("ref.pnm"), P("a.jpg")}));
    Pnm ref;
    ASSERT_TRUE(referencias::LeePnm(P("ref.pnm"), ref));

    TVisorPlugInImagenes v;
    ASSERT_TRUE(Abre(v, P("a.jpg")));
    EXPECT_EQ(v.Width(), 173);
    EXPECT_EQ(v.Height(), -61) << "rows come top-down";
    EXPECT_EQ(v.Bits_Per_Pixel(), 24);
    TDibIG d;
    ASSERT_TRUE(Zona(v, TRectIG(0, 0, 173, 61), 173, 61, d));
    ASSERT_EQ(d.Width(), 173);
    ASSERT_EQ(d.Height(), -61);
    EXPECT_TRUE(d.bgr);
    EXPECT_TRUE(Iguales(d, ref)) << (o.empty() ? "defaults" : o[0]);
  }
}

TEST_F(Imagenes, ZonesOfALargeJpegEqualTheScaledDownWhole) {
  referencias::EscribePnm(P("big.ppm"), referencias::Prueba(1500, 1100, 3));
  ASSERT_TRUE(Ejecuta({"cjpeg", "-outfile", P("big.jpg"), P("big.ppm")}));
  TVisorPlugInImagenes v;
  ASSERT_TRUE(Abre(v, P("big.jpg")));

  struct Case {
    int m;                         // libjpeg's scale m/8
    int x0, y0, w, h;              // zone
    int outW, outH;                // asked
  } cases[] = {
      {8, 333, 77, 211, 190, 211, 190},   // 1:1, nowhere near a block edge
      {8, 1400, 1000, 100, 100, 100, 100},  // the bottom-right corner
      {4, 256, 320, 512, 384, 256, 192},
      {2, 256, 320, 512, 384, 128, 96},
      {1, 512, 256, 640, 512, 80, 64},
      {3, 256, 512, 512, 384, 192, 144},
      // Not a scale of libjpeg: decoded at 2/8, then every output pixel
      // takes the sample under its centre.
      {2, 256, 320, 512, 384, 100, 75},
  };
  for (const Case& c : cases) {
    const std::string ref = P(("ref" + std::to_string(c.m) + ".pnm").c_str());
    if (!std::filesystem::exists(ref)) {
      ASSERT_TRUE(Ejecuta({"djpeg", "-scale", std::to_string(c.m) + "/8", "-outfile", ref, P("big.jpg")}));
    }
    Pnm whole;
    ASSERT_TRUE(referencias::LeePnm(ref, whole));
    TDibIG d;
    ASSERT_TRUE(Zona(v, TRectIG(c.x0, c.y0, c.x0 + c.w, c.y0 + c.h), c.outW, c.outH, d));
    ASSERT_EQ(d.Width(), c.outW);
    ASSERT_EQ(d.AHeight(), c.outH);
    if (c.outW * 8 == c.w * c.m) {
      EXPECT_TRUE(Iguales(d, whole, c.x0 * c.m / 8, c.y0 * c.m / 8)) << "scale " << c.m << "/8 at " << c.x0;
      continue;
    }
    for (int y = 0; y < c.outH; ++y)
      for (int x = 0; x < c.outW; ++x) {
        const int sx = int(plugins::Muestra(c.x0, c.w, c.outW, x, c.m, 8));
        const int sy = int(plugins::Muestra(c.y0, c.h, c.outH, y, c.m, 8));
        const uint8_t* p = Px(d, x, y);
        ASSERT_EQ(p[2], whole.at(sx, sy, 0)) << x << "," << y;
        ASSERT_EQ(p[0], whole.at(sx, sy, 2)) << x << "," << y;
      }
  }
}

TEST_F(Imagenes, PngFilesOfTheReferenceEncoderDecodePixelEqual) {
  const Pnm rgb = referencias::Prueba(97, 45, 3), grey = referencias::Prueba(97, 45, 1);
  Pnm few = rgb;  // five colours: written with a palette
  for (size_t i = 0; i < few.v.size(); ++i) few.v[i] = uint16_t((few.v[i] / 52) * 52);
  Pnm mask = grey;
  for (size_t i = 0; i < mask.v.size(); ++i) mask.v[i] = uint16_t((i * 37) % 256);
  referencias::EscribePnm(P("rgb.ppm"), rgb);
  referencias::EscribePnm(P("grey.pgm"), grey);
  referencias::EscribePnm(P("few.ppm"), few);
  referencias::EscribePnm(P("mask.pgm"), mask);
  referencias::EscribePnm(P("deep.ppm"), referencias::Prueba(97, 45, 3, 65535));
  const std::string alpha = "-alpha=" + P("mask.pgm");
  struct Case {
    const char* src;
    std::vector<std::string> options;
    int bpp;
  } cases[] = {
      {"rgb.ppm", {}, 24},       {"grey.pgm", {}, 24},   {"few.ppm", {}, 24}, {"deep.ppm", {}, 24},
      {"rgb.ppm", {"-interlace"}, 24}, {"rgb.ppm", {alpha}, 32}, {"grey.pgm", {alpha}, 32},
      {"few.ppm", {alpha, "-interlace"}, 32},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {"pnmtopng"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(P(c.src));
    ASSERT_TRUE(Ejecuta(argv, P("a.png")));
    ASSERT_TRUE(Ejecuta({"pngtopam", "-alphapam", P("a.png")}, P("ref.pam")));
    Pnm ref;
    ASSERT_TRUE(referencias::LeePnm(P("ref.pam"), ref));
    const std::string what = std::string(c.src) + (c.options.empty() ? "" : " " + c.options.back());

    TVisorPlugInImagenes v;
    ASSERT_TRUE(Abre(v, P("a.png"))) << what;
    EXPECT_EQ(v.Bits_Per_Pixel(), c.bpp) << what;
    TDibIG d;
    ASSERT_TRUE(Zona(v, TRectIG(0, 0, 97, 45), 97, 45, d)) << what;
    EXPECT_TRUE(Iguales(d, ref)) << what;
    // A zone: rows below it are never needed.
    TDibIG z;
    ASSERT_TRUE(Zona(v, TRectIG(10, 5, 60, 30), 50, 25, z)) << what;
    EXPECT_TRUE(Iguales(z, ref, 10, 5)) << what;
  }
}

TEST_F(Imagenes, WrittenPicturesReadBackThroughTheReferenceDecoders) {
  TDibIGformat img;
  ASSERT_TRUE(img.Crea(64, 40, 32, 123));  // bottom-up, red first
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) img.SetPixel(x, y, TColorIG(x * 4, y * 6, 255 - x * 2), (x * 5 + y) % 256);
  TStringErr_i err;
  ASSERT_TRUE(TListaMapasPlugIn::Guarda_Raster(&img, TStringNomFitx(P("out.png").c_str()), err, nullptr))
      << err.c_str();
  ASSERT_TRUE(Ejecuta({"pngtopam", "-alphapam", P("out.png")}, P("ref.pam")));
  Pnm ref;
  ASSERT_TRUE(referencias::LeePnm(P("ref.pam"), ref));
  ASSERT_EQ(ref.canales, 4) << "the alpha is kept";
  // The file's top row is the bitmap's last stored row.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      const TColorIG c = img.GetPixel(x, 39 - y);
      ASSERT_EQ(ref.at(x, y, 0), c.Red());
      ASSERT_EQ(ref.at(x, y, 3), (x * 5 + (39 - y)) % 256) << x << "," << y;
    }
  TVisorPlugInImagenes v;
  ASSERT_TRUE(Abre(v, P("out.png")));
  TDibIG back;
  ASSERT_TRUE(Zona(v, TRectIG(0, 0, 64, 40), 64, 40, back));
  EXPECT_EQ(back.Bits_Per_Pixel(), 32);
  EXPECT_TRUE(Iguales(back, ref));

  // JPEG: what djpeg decodes of our file, we decode the same.
  ASSERT_TRUE(TListaMapasPlugIn::Guarda_Raster(&img, TStringNomFitx(P("out.jpg").c_str()), err, nullptr))
      << err.c_str();
  ASSERT_TRUE(Ejecuta({"djpeg", "-outfile", P("ref.ppm"), P("out.jpg")}));
  ASSERT_TRUE(referencias::LeePnm(P("ref.ppm"), ref));
  TVisorPlugInImagenes j;
  ASSERT_TRUE(Abre(j, P("out.jpg")));
  ASSERT_TRUE(Zona(j, TRectIG(0, 0, 64, 40), 64, 40, back));
  EXPECT_TRUE(Iguales(back, ref));
  EXPECT_NEAR(ref.at(10, 0, 0), img.GetPixel(10, 39).Red(), 12) << "the colours survive the encoding";

  // Nothing written for an image without pixels or a format only read.
  TDibIGformat empty;
  EXPECT_FALSE(TListaMapasPlugIn::Guarda_Raster(&empty, TStringNomFitx(P("e.png").c_str()), err, nullptr));
  EXPECT_FALSE(TListaMapasPlugIn::Guarda_Raster(&img, TStringNomFitx(P("e.svg").c_str()), err, nullptr));
  EXPECT_STREQ(err.c_str(), "This PlugIn cannot save images.");
  EXPECT_FALSE(std::filesystem::exists(P("e.png")));
}

TEST_F(Imagenes, StripedWritingReplacesTheFileOnlyWhenComplete) {
  for (const char* name : {"s.png", "s.jpg"}) {
    const TStringNomFitx file(P(name).c_str());
    std::ofstream(P(name)) << "OLD";
    TDibIG stripe;
    ASSERT_TRUE(stripe.Crea(30, -10, 24, 321));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 30; ++x) stripe.SetPixel(x, y, TColorIG(x * 8, 100, 90), -1);

    auto Escribe = [&](int stripes, bool stop, TStringErr& err) {
      TVisorPlugInImagenes w;
      int bpp = 24, sh = 1, sw = 1, levels = 7;
      bool inStripes = false;
      DString extra;
      if (!w.CreateBig(file, 30, -30, bpp, 0, nullptr, 0.0, extra, inStripes, sh, sw, levels, err, nullptr))
        return false;
      EXPECT_TRUE(inStripes);
      EXPECT_EQ(levels, 0);
      for (int i = 0; i < stripes; ++i)
        if (!w.SaveNextLines(stripe, err, nullptr)) return false;
      return w.CloseSaving(stop, err, nullptr);
    };
    TStringErr_i err;
    EXPECT_FALSE(Escribe(3, true, err)) << name;
    EXPECT_STREQ(err.c_str(), "STOP");
    EXPECT_FALSE(Escribe(2, false, err)) << name << ": a line missing";
    EXPECT_EQ(referencias::LeeTodo(P(name)), "OLD") << name;
    EXPECT_FALSE(Escribe(4, false, err)) << name << ": more lines than the picture has";
    EXPECT_EQ(referencias::LeeTodo(P(name)), "OLD") << name;

    ASSERT_TRUE(Escribe(3, false, err)) << name << ": " << err.c_str();
    TVisorPlugInImagenes v;
    ASSERT_TRUE(Abre(v, P(name)));
    EXPECT_EQ(v.Width(), 30);
    EXPECT_EQ(v.AHeight(), 30);
    TDibIG back;
    ASSERT_TRUE(Zona(v, TRectIG(0, 0, 30, 30), 30, 30, back));
    const int tolerance = name[2] == 'p' ? 0 : 16;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_NEAR(Px(back, x, y)[2], std::min(x * 8, 255), tolerance) << name << " " << x << "," << y;
  }
}

TEST_F(Imagenes, MemoryNamesResolveOnlyThroughTheTable) {
  referencias::EscribePnm(P("src.ppm"), referencias::Prueba(40, 30, 3));
  ASSERT_TRUE(Ejecuta({"cjpeg", "-outfile", P("m.jpg"), P("src.ppm")}));
  const std::string bytes = referencias::LeeTodo(P("m.jpg"));
  std::vector<uint8_t> block(bytes.begin(), bytes.end());
  const DString name = TNombresMemoria::Registra(block.data(), block.size(), "jpg");

  TVisorPlugInImagenes v;
  std::string err;
  ASSERT_TRUE(Abre(v, name.c_str(), nullptr, &err)) << err;
  EXPECT_EQ(v.Width(), 40);
  // The caller may free its block once the picture is open.
  TNombresMemoria::Quita(name.c_str());
  std::fill(block.begin(), block.end(), 0);
  TDibIG d;
  ASSERT_TRUE(Zona(v, TRectIG(0, 0, 40, 30), 40, 30, d));
  ASSERT_TRUE(Ejecuta({"djpeg", "-outfile", P("ref.ppm"), P("m.jpg")}));
  Pnm ref;
  ASSERT_TRUE(referencias::LeePnm(P("ref.ppm"), ref));
  EXPECT_TRUE(Iguales(d, ref));

  const std::string address =
      "rmap:" + std::to_string(uintptr_t(block.data())) + "," + std::to_string(block.size()) + ".jpg";
  for (const std::string& bad : std::vector<std::string>{name.c_str(), "rmap:999999999,10.jpg", address}) {
    TVisorPlugInImagenes w;
    EXPECT_FALSE(Abre(w, bad, nullptr, &err)) << bad;
    EXPECT_EQ(err, "Memory image name not registered in this process") << bad;
  }
}

TEST_F(Imagenes, BadInputIsRefusedWithAReason) {
  referencias::EscribePnm(P("src.ppm"), referencias::Prueba(40, 30, 3));
  ASSERT_TRUE(Ejecuta({"cjpeg", "-outfile", P("ok.jpg"), P("src.ppm")}));
  ASSERT_TRUE(Ejecuta({"pnmtopng", P("src.ppm")}, P("ok.png")));
  const std::string jpg = referencias::LeeTodo(P("ok.jpg")), png = referencias::LeeTodo(P("ok.png"));
  std::ofstream(P("text.jpg")) << "not a picture at all";
  std::ofstream(P("head.png"), std::ios::binary) << png.substr(0, 40);
  std::ofstream(P("head.jpg"), std::ios::binary) << jpg.substr(0, 30);
  std::ofstream(P("x.tif")) << "II*";
  for (const char* name : {"text.jpg", "head.png", "head.jpg", "missing.png", "x.tif"}) {
    TVisorPlugInImagenes v;
    std::string err;
    EXPECT_FALSE(Abre(v, P(name), nullptr, &err)) << name;
    EXPECT_FALSE(err.empty()) << name;
    EXPECT_FALSE(v.Abierto());
  }

  // A file cut short after its header: the header opens, the zone is read
  // as far as the data goes (as djpeg does) or refused, never past it.
  std::ofstream(P("cut.jpg"), std::ios::binary) << jpg.substr(0, jpg.size() - 20);
  std::ofstream(P("cut.png"), std::ios::binary) << png.substr(0, png.size() / 2);
  for (const char* name : {"cut.jpg", "cut.png"}) {
    TVisorPlugInImagenes v;
    ASSERT_TRUE(Abre(v, P(name))) << name;
    TDibIG d;
    std::string err;
    if (!Zona(v, TRectIG(0, 0, 40, 30), 40, 30, d, &err)) {
      EXPECT_FALSE(err.empty()) << name;
    }
  }

  // A JPEG or PNG signature decides whatever the name says; bytes without
  // one (SVG) go by "/ftype=", else by the extension.
  std::ofstream(P("photo.png"), std::ios::binary) << jpg;
  std::ofstream(P("symbol.bin")) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
  TVisorPlugInImagenes a, b, c;
  EXPECT_TRUE(Abre(a, P("photo.png")));
  EXPECT_FALSE(Abre(b, P("symbol.bin")));
  EXPECT_TRUE(Abre(c, P("symbol.bin"), "/ftype=svg;"));

  TVisorPlugInImagenes v;
  ASSERT_TRUE(Abre(v, P("ok.jpg")));
  TParamsSubTDib p;
  EXPECT_FALSE(v.Lee_Zona_Ex(TRectIG(0, 0, 10, 10), TRectIG(0, 0, 10, 10), p));
  EXPECT_STREQ(p.err.c_str(), "params.dib==NULL !");
  TDibIG d;
  EXPECT_FALSE(Zona(v, TRectIG(0, 0, 10, 10), 0, 10, d)) << "an empty destination";
  EXPECT_FALSE(Zona(v, TRectIG(50, 0, 60, 10), 10, 10, d)) << "a zone outside the picture";
  // A zone running 20 pixels past the right edge is clipped, and the
  // destination narrows in proportion.
  ASSERT_TRUE(Zona(v, TRectIG(30, 0, 60, 30), 15, 15, d));
  EXPECT_EQ(d.Width(), 5);
  EXPECT_EQ(d.AHeight(), 15);
}

TEST_F(Imagenes, SvgRendersAtTheAskedSizeInTheForegroundColour) {
  std::ofstream(P("s.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                            << R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/></svg>)";
  struct Case {
    const char* options;
    int w, h;
  } cases[] = {{nullptr, 40, 20}, {"/x=80 /y=10", 80, 10}, {" /x=20", 20, 10}, {" /y=40", 80, 40}};
  for (const Case& c : cases) {
    TVisorPlugInImagenes v;
    ASSERT_TRUE(Abre(v, P("s.svg"), c.options)) << (c.options ? c.options : "no options");
    EXPECT_EQ(v.Width(), c.w);
    EXPECT_EQ(v.AHeight(), c.h);
    EXPECT_EQ(v.Bits_Per_Pixel(), 32);
    EXPECT_TRUE(v.RecomendableLeerloTodo());
  }
  TVisorPlugInImagenes v;
  ASSERT_TRUE(Abre(v, P("s.svg"), " /x=40 /y=20 /color=#00ff80"));
  TDibIG d;
  ASSERT_TRUE(Zona(v, TRectIG(0, 0, 40, 20), 40, 20, d));
  const uint8_t* left = Px(d, 5, 5);
  const uint8_t* right = Px(d, 35, 5);
  EXPECT_EQ(std::vector<int>(left, left + 4), (std::vector<int>{0x80, 0xFF, 0x00, 255})) << "recoloured";
  EXPECT_EQ(right[3], 0) << "transparent where nothing is painted";

  TVisorPlugInImagenes plain;
  ASSERT_TRUE(Abre(plain, P("s.svg"), "/x=40 /y=20"));
  ASSERT_TRUE(Zona(plain, TRectIG(0, 0, 40, 20), 40, 20, d));
  EXPECT_EQ(std::vector<int>(Px(d, 5, 5), Px(d, 5, 5) + 4), (std::vector<int>{0, 0, 0xFF, 255})) << "own colours";

  std::ofstream(P("bad.svg")) << "<svg";
  TVisorPlugInImagenes bad;
  EXPECT_FALSE(Abre(bad, P("bad.svg"), "/x=10 /y=10"));
}

TEST(ListaMapasPlugIn, AnswersForTheBuiltInFormatsAndInstallsItsServices) {
  struct Case {
    const char* name;
    bool read, write;
  } cases[] = {{"a.jpg", true, true}, {"a.JPEG", true, true}, {"a.Png", true, true}, {"a.svg", true, false},
               {"rmap:12,300.jpg", true, true}, {"a.tif", false, false}, {"a", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(TListaMapasPlugIn::EsFicheroRaster(TStringNomFitx(c.name), false), c.read) << c.name;
    EXPECT_EQ(TListaMapasPlugIn::EsFicheroRaster(TStringNomFitx(c.name), true), c.write) << c.name;
  }
  TMonitorProc monitor;
  EXPECT_FALSE(TListaMapasPlugIn::WaitUntillAllLoaded(&monitor)) << "nothing loads in the background";

  TServiciosImagenes s;
  InstalaServiciosPlugIns(s);
  EXPECT_TRUE(s.EsFicheroRaster && s.Guarda_Raster && s.WaitUntillAllLoaded && s.CreaVisorPlugIn && s.NuevoTemporal &&
              s.FinTemporal && s.DescargaHTTP);
  EXPECT_FALSE(s.SaveDownloadsPermanent || s.DirDownloads || s.DirTemporal) << "the settings are the start's";
  std::unique_ptr<TVisorPlugInRasters> viewer(s.CreaVisorPlugIn());
  ASSERT_TRUE(viewer);
  EXPECT_FALSE(viewer->Abierto());
  const TStringNomFitx tmp = s.NuevoTemporal("png");
  EXPECT_TRUE(std::filesystem::exists(tmp.c_str()));
  s.FinTemporal(tmp);
  EXPECT_FALSE(std::filesystem::exists(tmp.c_str()));
  QuitaServiciosPlugIns(s);
  EXPECT_FALSE(s.EsFicheroRaster || s.CreaVisorPlugIn || s.NuevoTemporal || s.DescargaHTTP);
}

}  // namespace
