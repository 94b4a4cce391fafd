// Pictures read and written by extension: the dispatch and its options, the
// plug-in path (paged or whole, with or without a cell cache), memory names
// for members of containers and zips, web addresses, zip members standing
// for their folder, DEM9 tiles, the writers' table and the clipboard.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "dibformat_fakes.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/multiple_files.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"

namespace dibformat_test {

using namespace dibformat_fakes;
namespace fs = std::filesystem;

class ImageFiles : public WithFakeServices {
 protected:
  // A 24-bit BMP of the pattern, w × h, rows top-down.
  TStringNomFitx Bmp(const char* name, int w = 6, int h = 4) const {
    TDibIG d;
    EXPECT_TRUE(d.Crea(w, -h, 24, 0, nullptr));
    FillPattern(d);
    EXPECT_TRUE(d.SaveFile_BMP(Path(name), nullptr));
    return Path(name);
  }
  static bool Empty(const std::string& folder) { return fs::is_empty(folder); }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

// ---- The dispatch ----

TEST_F(ImageFiles, DispatchByExtensionAndOptions) {
  struct Case {
    const char* file;
    const char* options;
    bool ok;
    bool plugIn;      // the plug-in was asked to open the real file
    bool emptyError;  // a failure without text: the picture cannot be had paged
  } cases[] = {
      {"a.fake", nullptr, true, true, false},
      {"b.FAKE", nullptr, true, true, false},
      {"c.bin", "/ftype=fake;/other", true, true, false},
      {"d.bin", "/ftype=fake\r\n", true, true, false},
      {"e.bin", nullptr, false, false, false},
      {"f.bmp", "/onlyPaged", false, false, true},
      {"g.gif", "/onlyPaged", false, false, true},
      {"h.dem9", "/onlyPaged", false, false, true},
      {"i.fake", "/onlyPaged", false, true, true},  // read whole: no cache asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Log().opened.clear();
    const TStringNomFitx name = Picture(c.file);
    TDibIGformat dib;
    TStringErr_i err;
    EXPECT_EQ(dib.Lee(name, err, nullptr, c.options), c.ok) << err.c_str();
    EXPECT_EQ(!Log().opened.empty(), c.plugIn);
    // The plug-in opens the real file, never the "/ftype=" name.
    if (c.plugIn) {
      EXPECT_EQ(Log().opened.front(), name.c_str());
    }
    if (!c.ok) {
      EXPECT_EQ(err.IsEmpty(), c.emptyError) << err.c_str();
    }
    if (c.ok) {
      EXPECT_STREQ(dib.file_name.c_str(), name.c_str());
    }
  }
}

TEST_F(ImageFiles, UnknownExtensionNamesTheFileOnce) {
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_FALSE(dib.Lee(Picture("odd.qqq"), err, nullptr));
  EXPECT_EQ(std::string(err.c_str()).rfind("Unknown bitmap file extension: ", 0), 0u) << err.c_str();
  EXPECT_EQ(Count(err.c_str(), "odd.qqq"), 1);
  // Other failures get the name appended.
  EXPECT_FALSE(dib.Lee(Path("missing.bmp"), err, nullptr));
  EXPECT_EQ(Count(err.c_str(), "missing.bmp"), 1) << err.c_str();
}

TEST_F(ImageFiles, WaitsForPlugInsStillLoadingOnlyWithAMonitor) {
  Log().lateExtension = "late";
  const TStringNomFitx name = Picture("x.late");
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_FALSE(dib.Lee2(name, err, nullptr));
  EXPECT_EQ(Log().waits, 0);
  TMonitorProc monitor;
  EXPECT_TRUE(dib.Lee2(name, err, &monitor)) << err.c_str();
  EXPECT_EQ(Log().waits, 1);
  // Waiting that changes nothing ends with the unknown extension.
  EXPECT_FALSE(dib.Lee2(Picture("x.none"), err, &monitor));
  EXPECT_EQ(Log().waits, 2);
}

TEST_F(ImageFiles, BmpReadsWholeAndWritesBack) {
  const TStringNomFitx name = Bmp("p.bmp");
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(name, err, nullptr)) << err.c_str();
  EXPECT_FALSE(dib.EsDinamico());
  EXPECT_EQ(dib.GetNumLevels(), -1);
  EXPECT_EQ(dib.Width(), 6);
  EXPECT_EQ(dib.AHeight(), 4);
  EXPECT_EQ(dib.GetPixel(5, 3), Pattern(5, 3));
  ASSERT_TRUE(dib.Guarda(Path("q.bmp"), err, nullptr)) << err.c_str();
  EXPECT_STREQ(dib.file_name.c_str(), Path("q.bmp").c_str());
  TDibIGformat again;
  ASSERT_TRUE(again.Lee(Path("q.bmp"), err, nullptr));
  EXPECT_EQ(again.GetPixel(2, 1), Pattern(2, 1));
}

// ---- The plug-in path ----

TEST_F(ImageFiles, PlugInRastersStayPagedOrAreReadWhole) {
  struct Case {
    const char* label;
    const char* options;
    int width, height;
    bool askCache, cacheService;
    bool ok, cache, paged, pixels;
  } cases[] = {
      {"small: whole", nullptr, 64, 48, false, true, true, false, false, true},
      {"large: paged", nullptr, 2000, 8, false, true, true, false, true, false},
      {"forced tiles", "/forcetiles", 64, 48, false, true, true, true, true, false},
      {"declared cache, large", nullptr, 3000, 8, true, true, true, true, true, false},
      {"declared cache, small: read whole through it", nullptr, 64, 48, true, true, true, true, false, true},
      {"no tiles", "/notiles", 3000, 8, true, true, true, false, false, true},
      {"only paged, no cache", "/onlyPaged", 3000, 8, false, true, false, false, false, false},
      {"header only", "/nobits", 64, 48, true, true, true, false, false, false},
      {"forced tiles, no cell cache", "/forcetiles", 64, 48, false, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Log().width = c.width;
    Log().height = c.height;
    Log().askCache = c.askCache;
    Log().cacheService = c.cacheService;
    Log().caches.clear();
    Install();
    TDibIGformat dib;
    TStringErr_i err;
    EXPECT_EQ(dib.Lee(Picture("r.fake"), err, nullptr, c.options), c.ok) << err.c_str();
    if (!c.ok) {
      EXPECT_TRUE(err.IsEmpty());
    }
    EXPECT_EQ(Log().caches.size(), c.cache ? 1u : 0u);
    EXPECT_EQ(dib.EsDinamico(), c.paged);
    if (c.paged) {
      EXPECT_TRUE(dib.visor->paginado);
      EXPECT_EQ(dib.Width(), c.width);
      EXPECT_EQ(dib.Height(), -c.height);
    }
    EXPECT_EQ(dib.GetBits() != nullptr, c.pixels);
    if (c.pixels) {
      EXPECT_EQ(dib.Width(), c.width);
      EXPECT_EQ(dib.AHeight(), c.height);  // the whole image, last row and column too
      EXPECT_EQ(dib.GetPixel(c.width - 1, c.height - 1), Pattern(c.width - 1, c.height - 1));
    }
  }
}

TEST_F(ImageFiles, CellCacheGetsThePlugInsSettingsOrTheDefaults) {
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(Picture("s.fake"), err, nullptr, "/forcetiles"));
  ASSERT_EQ(Log().caches.size(), 1u);
  // multithreaded, quality 0.5, progress bars, showing the error image.
  EXPECT_EQ(Log().caches[0], (CacheArgs{0, 0, true, 0.5f, false, true, false, 0, 0, true}));

  Log().askCache = true;
  Log().width = 4000;
  Log().declared = CacheArgs{512, 256, false, 0.25f, true, false, true, 3, -1, false};
  ASSERT_TRUE(dib.Lee(Picture("s.fake"), err, nullptr));
  ASSERT_EQ(Log().caches.size(), 2u);
  CacheArgs passed = Log().declared;
  passed.border = 0;
  EXPECT_EQ(Log().caches[1], passed);
}

TEST_F(ImageFiles, SvgIsOnlyCheckedUntilASizeIsAsked) {
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_TRUE(dib.Lee(Picture("icon.svg"), err, nullptr));
  EXPECT_TRUE(Log().opened.empty());
  EXPECT_TRUE(dib.Es_Vacio(15));
  EXPECT_FALSE(dib.Lee(Path("none.svg"), err, nullptr));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_TRUE(dib.Lee(Picture("icon.svg"), err, nullptr, " /x=20 /y=10"));
  EXPECT_EQ(dib.Width(), 20);
  EXPECT_EQ(dib.AHeight(), 10);
}

TEST_F(ImageFiles, WithoutThePlugInHostNothingIsRead) {
  Log().plugInService = false;
  Install();
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_FALSE(dib.Lee(Picture("a.fake"), err, nullptr));
  EXPECT_NE(std::string(err.c_str()).find("not available"), std::string::npos) << err.c_str();
}

// ---- Memory names ----

class MemoryNames : public ImageFiles {
 protected:
  // The plug-in saw a memory name of this process, holding these bytes, and
  // the name means nothing once the read is over.
  void ExpectMemoryName(const std::string& bytes) {
    ASSERT_EQ(Log().opened.size(), 1u);
    const std::string seen = Log().opened[0];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(seen, m, std::regex("rmap:([0-9]+),([0-9]+)\\.fake"))) << seen;
    EXPECT_LT(std::stoull(m[1].str()), 1ull << 32) << "a token, not an address";
    EXPECT_EQ(std::stoull(m[2].str()), bytes.size());
    ASSERT_EQ(Log().memoryBytes.size(), 1u);
    EXPECT_EQ(Log().memoryBytes[0], bytes);
    const uint8_t* data = nullptr;
    size_t size = 0;
    EXPECT_FALSE(TNombresMemoria::Busca(seen.c_str(), data, size));
    // No temporary file was made for the member.
    EXPECT_TRUE(Log().temporaryExtensions.empty());
    EXPECT_TRUE(Empty(Log().temporal2));
  }
};

TEST_F(MemoryNames, ContainerMembersReachThePlugInFromMemory) {
  StartMultipeFiles();
  const std::string pack = tmp / "pack.btrk";
  {
    TArchivoMultipleWrite w;
    DString e;
    TStringNomFitx out;
    ASSERT_TRUE(w.Create(TStringNomFitx(pack.c_str()), e, 1));
    ASSERT_TRUE(w.AddFile(TStringNomFitx("pic.fake"), "member bytes", 12, out, e, nullptr, false));
    ASSERT_TRUE(w.CloseCreate());
  }
  TDibIGformat dib;
  TStringErr_i err;
  const TStringNomFitx name((pack + "!/pic.fake").c_str());
  EXPECT_TRUE(dib.Lee(name, err, nullptr)) << err.c_str();
  ExpectMemoryName("member bytes");
  EXPECT_STREQ(dib.file_name.c_str(), name.c_str());
  CloseMultipleFiles();
}

TEST_F(MemoryNames, ZipMembersReachThePlugInFromMemory) {
  TFicheroQOR_zip::Registra();
  WriteText(tmp / "pic.fake", "zipped picture");
  TStringNomFitx zip((tmp / "arch.zip").c_str()), member("pic.fake"), file((tmp / "pic.fake").c_str());
  ASSERT_TRUE(Enzipa(zip, member, file));
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_TRUE(dib.Lee(TStringNomFitx((tmp / "arch.zip!/pic.fake").c_str()), err, nullptr)) << err.c_str();
  ExpectMemoryName("zipped picture");
  TListaZips3::Vacia();
  TFicheroQOR::QuitaBackEnd("zip");
}

TEST_F(MemoryNames, OnlyNamesRegisteredHereAreRead) {
  for (const char* outside : {"rmap:1,13.fake", "rmap:140737488355328,13.jpg", "RMAP:2,4.fake"}) {
    SCOPED_TRACE(outside);
    TDibIGformat dib;
    TStringErr_i err;
    EXPECT_FALSE(dib.Lee(TStringNomFitx(outside), err, nullptr));
    EXPECT_EQ(std::string(err.c_str()).find("1407374"), std::string::npos) << err.c_str();
    int w = 0, h = 0, bpp = 0;
    EXPECT_FALSE(TDibIGformat::Lee_Cabecera_File(TStringNomFitx(outside), w, h, bpp, nullptr));
  }
  EXPECT_TRUE(Log().opened.empty());

  // A raster cell hands a tile it holds in memory.
  const std::string tile = "tile bytes";
  const DString name = TNombresMemoria::Registra(reinterpret_cast<const uint8_t*>(tile.data()), tile.size(), "fake");
  TDibIGformat dib;
  TStringErr_i err;
  EXPECT_TRUE(dib.Lee(TStringNomFitx(name), err, nullptr)) << err.c_str();
  ASSERT_EQ(Log().memoryBytes.size(), 1u);
  EXPECT_EQ(Log().memoryBytes[0], tile);
  TNombresMemoria::Quita(name.c_str());
}

// ---- Zip members standing for their folder ----

TEST_F(ImageFiles, ZipBesideTheFolderIsExtractedIntoAPrivateFolder) {
  TStringNomFitx bmp = Bmp("pic.bmp"), member("pic.bmp");
  WriteText(tmp / "pic.fake", "fake in zip");
  TStringNomFitx fake((tmp / "pic.fake").c_str()), fakeMember("pic.fake");
  VectorS<TStringNomFitx> names(2, 2), files(2, 2);
  names.Anyade(member, -1);
  files.Anyade(bmp, -1);
  names.Anyade(fakeMember, -1);
  files.Anyade(fake, -1);
  ASSERT_TRUE(Enzipa(TStringNomFitx((tmp / "album.zip").c_str()), names, files, nullptr));

  TDibIGformat dib;
  TStringErr_i err;
  const TStringNomFitx inFolder((tmp / "album/pic.bmp").c_str());
  ASSERT_TRUE(dib.Lee(inFolder, err, nullptr)) << err.c_str();
  EXPECT_EQ(dib.GetPixel(3, 2), Pattern(3, 2));
  EXPECT_STREQ(dib.file_name.c_str(), inFolder.c_str());

  ASSERT_TRUE(dib.Lee(TStringNomFitx((tmp / "album/pic.fake").c_str()), err, nullptr)) << err.c_str();
  ASSERT_FALSE(Log().opened.empty());
  const fs::path extracted(Log().opened.back());
  // In a folder of its own inside "Temporal2", gone afterwards.
  EXPECT_EQ(extracted.parent_path().parent_path(), fs::path(Log().temporal2));
  EXPECT_NE(extracted.parent_path().filename(), "temp");
  EXPECT_TRUE(Empty(Log().temporal2));

  // Without "Temporal2" the data folder's temporary folder serves.
  Log().temporal2.clear();
  Install();
  EXPECT_TRUE(dib.Lee(inFolder, err, nullptr)) << err.c_str();
  // No zip: the first error stands.
  EXPECT_FALSE(dib.Lee(TStringNomFitx((tmp / "nowhere/pic.bmp").c_str()), err, nullptr));
  EXPECT_FALSE(err.IsEmpty());
}

// ---- Web addresses ----

TEST_F(ImageFiles, DownloadsAreKeptUnderOneSafeNameInTheirFolder) {
  Log().permanent = true;
  // A long name is cut keeping its extension, and the cut makes no "..".
  const std::string longBase = std::string(195, 'a') + "." + std::string(20, 'c');
  struct Case {
    std::string url;
    std::string name;
  } cases[] = {
      {"http://example.org/" + longBase + ".png", std::string(195, 'a') + ".png"},
      {"http://example.org/maps/a.fake?zoom=3#top", "a.fake"},
      {"http://example.org/.hidden.fake", "hidden.fake"},
      {"http://example.org/x/..%2F..%2Fup.fake", "%2F.%2Fup.fake"},
      {"http://example.org/a\\..\\..\\b.fake", "b.fake"},
      {"http://example.org/a..fake", "a.fake"},
      {"http://example.org/q?name=../../x.fake", "q"},
      {"http://example.org/", "download"},
      {"http://example.org", "download"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Log().downloadsTo.clear();
    TDibIGformat dib;
    TStringErr_i err;
    dib.Lee(TStringNomFitx(c.url.c_str()), err, nullptr);
    ASSERT_EQ(Log().downloadsTo.size(), 1u);
    EXPECT_EQ(fs::path(Log().downloadsTo[0]), fs::path(Log().downloads) / c.name);
    fs::remove(Log().downloadsTo[0]);
  }
}

TEST_F(ImageFiles, KeptDownloadIsNotFetchedAgain) {
  Log().permanent = true;
  const char* url = "http://example.org/tiles/k.fake";
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(TStringNomFitx(url), err, nullptr)) << err.c_str();
  EXPECT_STREQ(dib.file_name.c_str(), url);
  ASSERT_TRUE(dib.Lee(TStringNomFitx(url), err, nullptr)) << err.c_str();
  EXPECT_EQ(Log().downloadsTo.size(), 1u);

  // A failed download leaves nothing that could pass for the picture later.
  Log().downloadFails = true;
  EXPECT_FALSE(dib.Lee(TStringNomFitx("http://example.org/tiles/broken.fake"), err, nullptr));
  EXPECT_NE(std::string(err.c_str()).find("Fake download failed"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(Log().downloads) / "broken.fake"));
}

TEST_F(ImageFiles, PassingDownloadsGoToTemporaryFiles) {
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(TStringNomFitx("http://example.org/t.fake?v=2"), err, nullptr)) << err.c_str();
  EXPECT_FALSE(dib.Lee(TStringNomFitx("http://example.org/t.f%2Fx"), err, nullptr));
  ASSERT_EQ(Log().temporaryExtensions.size(), 2u);
  EXPECT_EQ(Log().temporaryExtensions[0], "fake");
  EXPECT_EQ(Log().temporaryExtensions[1], "");  // not a plain extension
  EXPECT_TRUE(Empty(Log().downloads));
}

// ---- DEM9 tiles ----

TEST_F(ImageFiles, Dem9TilesThroughTheElevationServices) {
  WriteText(tmp / "t.dem9", "packed tile");
  TDibIGformat dib;
  TStringErr_i err;
  ASSERT_TRUE(dib.Lee(Path("t.dem9"), err, nullptr)) << err.c_str();
  EXPECT_EQ(dib.Width(), 128);
  EXPECT_EQ(dib.Height(), -128);
  EXPECT_EQ(dib.Bits_Per_Pixel(), 16);
  EXPECT_EQ(dib.GetBits()[0], 7);

  Log().dem9Result = 0;
  EXPECT_FALSE(dib.Lee(Path("t.dem9"), err, nullptr));
  EXPECT_NE(std::string(err.c_str()).find("Error decompessing DEM9"), std::string::npos);
  WriteText(tmp / "empty.dem9", "");
  EXPECT_FALSE(dib.Lee(Path("empty.dem9"), err, nullptr));
  EXPECT_NE(std::string(err.c_str()).find("Error reading dem9 file"), std::string::npos);

  TDibIGformat tile;
  ASSERT_TRUE(tile.Crea(128, -127, 16, 0, nullptr));
  err = "";
  EXPECT_FALSE(tile.Guarda(Path("short.dem9"), err, nullptr));
  EXPECT_TRUE(err.IsEmpty());
  ASSERT_TRUE(tile.Crea(128, -128, 16, 0, nullptr));
  ASSERT_TRUE(tile.Guarda(Path("out.dem9"), err, nullptr)) << err.c_str();
  EXPECT_EQ(ReadText(tmp / "out.dem9"), "DEM9");

  SetServiciosImagenes(TServiciosImagenes());
  EXPECT_FALSE(dib.Lee(Path("t.dem9"), err, nullptr));
  EXPECT_NE(std::string(err.c_str()).find("not available"), std::string::npos);
}

// ---- Writing ----

TEST_F(ImageFiles, WritersByExtension) {
  struct Case {
    const char* file;
    int bits;
    bool premultiplied;
    bool ok;
    const char* error;  // the start of the text
    int bitsWritten;    // what the plug-in writer was handed; 0 none
  } cases[] = {
      {"a.bmp", 24, true, false, "Cannot save PreMultiplied Images", 0},
      {"b.jpg", 32, false, true, "", 24},
      {"c.png", 32, false, true, "", 32},
      {"d.fake", 16, false, true, "", 24},
      {"e.bmp", 16, false, true, "", 0},
      {"f.qqq", 24, false, false, "Error saving image: Extension not recognized: f.qqq", 0},
      {"g.ecw", 24, false, false, "", 0},
      {"h.rmap", 24, false, false, "Writing RMAP maps not available", 0},
      {"i.gif", 24, false, false, "Error saving the GIF file", 0},
      {"j.gif", 8, false, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Log().writtenBits.clear();
    TDibIGformat dib;
    ASSERT_TRUE(dib.Crea(5, -3, c.bits, 0, nullptr));
    dib.premultiplied = c.premultiplied;
    TStringErr_i err;
    EXPECT_EQ(dib.Guarda(Path(c.file), err, nullptr), c.ok) << err.c_str();
    EXPECT_EQ(std::string(err.c_str()).rfind(c.error, 0), 0u) << err.c_str();
    if (!*c.error) {
      EXPECT_TRUE(err.IsEmpty()) << err.c_str();
    }
    if (c.bitsWritten) {
      ASSERT_EQ(Log().writtenBits.size(), 1u);
      EXPECT_EQ(Log().writtenBits[0], c.bitsWritten);
    } else {
      EXPECT_TRUE(Log().writtenBits.empty());
    }
    if (c.ok) {
      EXPECT_STREQ(dib.file_name.c_str(), Path(c.file).c_str());
    }
  }
  // A 16-bit BMP is written with 24 bits.
  int w = 0, h = 0, bpp = 0;
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(Path("e.bmp"), w, h, bpp, nullptr));
  EXPECT_EQ(bpp, 24);
}

TEST_F(ImageFiles, HeadersWithoutLoadingThePicture) {
  int w = 0, h = 0, bpp = 0;
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(Bmp("h.bmp", 9, 7), w, h, bpp, nullptr));
  EXPECT_EQ(w, 9);
  EXPECT_EQ(h, -7);
  EXPECT_EQ(bpp, 24);
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(Picture("h.fake"), w, h, bpp, nullptr));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, -48);
  EXPECT_EQ(bpp, 24);
  EXPECT_FALSE(TDibIGformat::Lee_Cabecera_File(Picture("h.qqq"), w, h, bpp, nullptr));
}

// ---- Clipboard ----

TEST_F(ImageFiles, ClipboardGetsPngThroughTheWriterOrAHeaderlessBmp) {
  TDibIGformat dib;
  ASSERT_TRUE(dib.Crea(5, -3, 24, 0, nullptr));
  FillPattern(dib);
  dib.file_name = "/somewhere/photo.jpg";
  auto png = dib.CopyToClipboard(false, "PNG");
  ASSERT_TRUE(png);
  EXPECT_EQ(std::string(png->begin(), png->end()), "FAKE 5x3");
  ASSERT_EQ(Log().written.size(), 1u);
  EXPECT_EQ(fs::path(Log().written[0]).filename(), "photo.png");
  EXPECT_FALSE(fs::exists(Log().written[0]));  // the temporary copy is gone
  EXPECT_STREQ(dib.file_name.c_str(), "/somewhere/photo.jpg");
  // Premultiplied colours are undone first: such a picture cannot be saved.
  dib.premultiplied = true;
  ASSERT_TRUE(dib.CopyToClipboard(false, "PNG"));
  EXPECT_FALSE(dib.premultiplied);

  for (const char* format : {"CF_DIB", static_cast<const char*>(nullptr)}) {
    auto bmp = dib.CopyToClipboard(false, format);
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->size(), 40u + 3 * 16 + 1);
    const uint8_t* b = bmp->data();
    EXPECT_EQ(platform::LoadLE32(b), 40u);
    EXPECT_EQ(int32_t(platform::LoadLE32(b + 4)), 5);
    EXPECT_EQ(int32_t(platform::LoadLE32(b + 8)), 3);  // bottom-up
    // The first row stored is the picture's last: blue, green, red.
    const TColorIG last = Pattern(0, 2);
    EXPECT_EQ(b[40], last.Blue());
    EXPECT_EQ(b[42], last.Red());
    TFicheroQORdatos in(FQ_READ | FQ_BINARY, b, int32_t(bmp->size() - 1));
    TDibIG back;
    TStringErr_i err;
    ASSERT_TRUE(back.Read_BMP_FicheroQOR(in, false, err, nullptr, nullptr)) << err.c_str();
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(back.GetPixel(x, y), Pattern(x, y)) << x << "," << y;
  }
  EXPECT_EQ(dib.Height(), -3);  // the picture itself is untouched
}

}  // namespace dibformat_test
