// Web images against a server on 127.0.0.1: the download is read on its
// thread and shown from the next paint, the server's content type names the
// file only through the known picture types, addresses name cache files
// that stay in the temporary folder, and an image destroyed or reloaded
// during a download is never reached by that download again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/locks.h"
#include "foundation/text/stringerr.h"
#include "online/network/webimage/dibigurl.h"
#include "plugins/host/listamapas.h"
#include "tests/online/network/net_test_support.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Counts the on-loaded calls and wakes a waiting test.
struct Loaded {
  TEventQOR event;
  std::atomic<int> calls{0};

  void Watch(TDibIGurl& image) { image.onLoaded = TFuncEvent(&Loaded::Run, this); }
  static void Run(TParamsFuncEvent& p) {
    auto* self = static_cast<Loaded*>(p.user);
    ++self->calls;
    self->event.SetEvent();
  }
  bool Wait() { return event.WaitForSingleObject(20000) == TEventQOR::kWaitSignalled; }
};

TColorIG Pattern(int x, int y) { return TColorIG(x * 6, y * 12, 100); }

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class WebImage : public ::testing::Test {
 protected:
  TempFolder served;
  std::unique_ptr<WebServer> server;
  std::string temp;  // the program's temporary folder

  void SetUp() override {
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    SetServiciosImagenes(s);
    WritePicture("pic.png", 40, 20);
    // A picture with the wrong extension: only its content type tells.
    fs::copy_file(served / "pic.png", served / "photo.jpg");
    server = std::make_unique<WebServer>(served.path());
    ASSERT_TRUE(server->ok());
    temp = TStringNomFitx::Ret_Path_Temp().c_str();
  }
  void TearDown() override {
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }
  void WritePicture(const char* name, int w, int h) {
    TDibIGformat picture;
    ASSERT_TRUE(picture.Crea(w, -h, 24));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) picture.SetPixel(x, y, Pattern(x, y), -1);
    TStringErr_i err;
    ASSERT_TRUE(picture.Guarda(TStringNomFitx((served / name).c_str()), err, nullptr)) << err.c_str();
  }
  // A 5 x 5 picture to show while loading.
  static void SetPlaceholder(TDibIGurl& image) {
    TDibIG placeholder;
    ASSERT_TRUE(placeholder.Crea(5, -5, 24));
    image.SetLoadingImg(&placeholder);
    ASSERT_EQ(image.Width(), 5);
  }
  DString Url(const std::string& path) const { return DString(server->Url(path).c_str()); }
  // Paints (swapping a download in) and checks the picture of WritePicture.
  void ExpectPicture(TDibIGurl& image, int w, int h) {
    TRectIG rect(0, 0, w, h);
    image.PrepareToPaint(w, h, &rect);
    ASSERT_EQ(image.Width(), w);
    ASSERT_EQ(image.AHeight(), h);
    // A paged picture shows its pixels once read whole from its reader.
    TStringErr_i err;
    if (image.visor) {
      ASSERT_TRUE(image.Carga_GranBitmapEntero(image.file_name, err, nullptr)) << err.c_str();
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {3, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(image.GetPixel(x, y).valor & 0xFFFFFFu, Pattern(x, y).valor) << x << ", " << y;
  }
};

TEST_F(WebImage, TheDownloadShowsFromTheNextPaint) {
  TDibIGurl image;
  Loaded loaded;
  loaded.Watch(image);
  SetPlaceholder(image);
  EXPECT_FALSE(image.isInit());

  ASSERT_TRUE(image.StartLoad(Url("/file/pic.png"), nullptr, 0));
  EXPECT_TRUE(image.isInit());
  EXPECT_FALSE(image.isOk());
  ASSERT_TRUE(loaded.Wait());
  EXPECT_EQ(image.GetState(), TDibIGurl::eDownloaded);
  EXPECT_FALSE(image.isOk());
  EXPECT_EQ(image.Width(), 5);  // the placeholder until painted
  ExpectPicture(image, 40, 20);
  EXPECT_EQ(image.GetState(), TDibIGurl::eLoaded);
  EXPECT_TRUE(image.isOk());
  EXPECT_EQ(loaded.calls, 1);
  const TStringNomFitx& local = image.GetLocalFile();
  EXPECT_STREQ(local.npath().c_str(), temp.c_str());
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(local.nom_fitx_ext()[0]))) << local.c_str();
  EXPECT_STREQ(local.extension(), "png");

  // Reloading a picture of the alternative address keeps showing it.
  image.fromAlternativeAddress = true;
  EXPECT_FALSE(image.StartLoad(Url("/file/pic.png"), nullptr, TDibIGurl::eNoDownload));
  EXPECT_EQ(image.GetState(), TDibIGurl::eReloading);
  EXPECT_TRUE(image.isOk());
  EXPECT_EQ(image.Width(), 40);
}

TEST_F(WebImage, PaintingWhileTheDownloadEndsTakesThePictureWhole) {
  TDibIGurl image;
  SetPlaceholder(image);
  ASSERT_TRUE(image.StartLoad(Url("/file/pic.png"), nullptr, 0));
  // Paints as a view would, racing the download thread's hand-over.
  TRectIG rect(0, 0, 40, 20);
  for (int i = 0; i < 20000 && !image.isOk(); i++) {
    image.PrepareToPaint(40, 20, &rect);
    ASSERT_TRUE(image.Width() == 5 || image.Width() == 40);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(image.isOk());
  ExpectPicture(image, 40, 20);
}

TEST_F(WebImage, OnlyAKnownPictureTypeRenamesTheDownload) {
  const std::set<std::string> dataFolder = Names(fs::path(temp).parent_path().string());
  struct Case {
    const char* type;
    const char* extension;
  } cases[] = {
      {"image/png", "png"},
      {"image/jpeg", "jpg"},  // a JPEG keeps the address's extension
      {"image/../../escaped", "jpg"},
      {"image/png/../../escaped", "jpg"},
      {"image/x-unknown", "jpg"},
      {"text/html", "jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::set<std::string> before = Names(temp);
    TDibIGurl image;
    Loaded loaded;
    loaded.Watch(image);
    ASSERT_TRUE(image.StartLoad(Url(std::string("/file/photo.jpg?type=") + c.type), nullptr, 0));
    ASSERT_TRUE(loaded.Wait());
    const TStringNomFitx local = image.GetLocalFile();
    EXPECT_STREQ(local.npath().c_str(), temp.c_str());
    EXPECT_STREQ(local.extension(), c.extension);
    // The picture under its final name is all the download leaves.
    std::set<std::string> want = before;
    want.insert(local.nom_fitx_ext());
    EXPECT_EQ(Names(temp), want);
    ExpectPicture(image, 40, 20);
  }
  EXPECT_EQ(Names(fs::path(temp).parent_path().string()), dataFolder);
}

TEST_F(WebImage, AnAddressNamesACacheFileReadInsteadOfDownloading) {
  const std::string host = "127-0-0-1:" + std::to_string(server->port());
  const std::string cache = temp + "/" + host + "_file_pic-png.png";
  {
    TDibIGurl image;
    Loaded loaded;
    loaded.Watch(image);
    ASSERT_TRUE(image.StartLoad(Url("/file/pic.png"), nullptr, TDibIGurl::eCacheByAddress));
    ASSERT_TRUE(loaded.Wait());
    EXPECT_STREQ(image.GetLocalFile().c_str(), cache.c_str());
    ExpectPicture(image, 40, 20);
  }
  TDibIGurl again;
  ASSERT_TRUE(again.StartLoad(Url("/file/pic.png"), nullptr, TDibIGurl::eCacheByAddress));
  EXPECT_EQ(again.GetState(), TDibIGurl::eLoaded);
  ExpectPicture(again, 40, 20);
  EXPECT_EQ(server->Hits("/file/pic.png"), 1);

  // No address climbs out of the temporary folder.
  for (const char* url : {"http://h/../../../escaped.png", "http://h/..\\..\\escaped.png",
                          "https://h/a/../../../escaped.png", "http://../../x"}) {
    SCOPED_TRACE(url);
    TDibIGurl image;
    EXPECT_FALSE(image.StartLoad(DString(url), nullptr, TDibIGurl::eCacheByAddress | TDibIGurl::eNoDownload));
    EXPECT_STREQ(image.GetLocalFile().npath().c_str(), temp.c_str());
    EXPECT_EQ(std::string(image.GetLocalFile().nom_fitx_ext()).find(".."), std::string::npos);
  }
}

TEST_F(WebImage, RefusedAddressesAndForbiddenDownloadsAskNothing) {
  Reports reports(82002);
  TDibIGurl image;
  for (const char* url : {"ftp://127.0.0.1/x.png", "file:///etc/passwd", ""})
    EXPECT_FALSE(image.StartLoad(DString(url), nullptr, 0)) << url;
  EXPECT_EQ(image.GetState(), TDibIGurl::eNotSet);
  const std::vector<std::string> seen = reports.Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "TDibIGurl bad url: ftp://127.0.0.1/x.png");

  EXPECT_FALSE(image.StartLoad(Url("/file/pic.png"), nullptr, TDibIGurl::eNoDownload));
  EXPECT_EQ(image.GetState(), TDibIGurl::eLoading);
  EXPECT_EQ(server->Hits("/file/pic.png"), 0);
}

TEST_F(WebImage, AnUnreadableDownloadIsLoggedAndKeepsThePlaceholder) {
  Reports reports(53004);
  TDibIGurl image;
  Loaded loaded;
  loaded.Watch(image);
  SetPlaceholder(image);
  ASSERT_TRUE(image.StartLoad(Url("/pic/bad.png?type=image/png"), nullptr, 0));  // "PICTURE" is no PNG
  ASSERT_TRUE(loaded.Wait());
  EXPECT_EQ(reports.Seen().size(), 1u);
  TRectIG rect(0, 0, 5, 5);
  image.PrepareToPaint(5, 5, &rect);
  EXPECT_EQ(image.GetState(), TDibIGurl::eLoading);
  EXPECT_FALSE(image.isOk());
  EXPECT_EQ(image.Width(), 5);
}

TEST_F(WebImage, LargePicturesAreShrunkOrKeptWhole) {
  TDibIGurl small;
  small.maximumSize = 16;
  Loaded loaded;
  loaded.Watch(small);
  ASSERT_TRUE(small.StartLoad(Url("/file/pic.png"), nullptr, 0));
  ASSERT_TRUE(loaded.Wait());
  small.Refresh();
  EXPECT_EQ(small.Width(), 10);  // halved until no side is above 16
  EXPECT_EQ(small.AHeight(), 5);

  // Wide enough to stay behind a paged reader, which must come along.
  WritePicture("wide.png", 2100, 4);
  TDibIGurl wide;
  Loaded wideLoaded;
  wideLoaded.Watch(wide);
  ASSERT_TRUE(wide.StartLoad(Url("/file/wide.png"), nullptr, 0));
  ASSERT_TRUE(wideLoaded.Wait());
  ExpectPicture(wide, 2100, 4);
}

TEST_F(WebImage, ADownloadNeverReachesAnImageDestroyedOrReloadedMeanwhile) {
  Loaded loaded;
  {
    TDibIGurl image;
    loaded.Watch(image);
    ASSERT_TRUE(image.StartLoad(Url("/slow"), nullptr, 0));
    for (int i = 0; i < 200 && server->Hits("/slow") < 1; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(server->Hits("/slow"), 1);
  }
  EXPECT_EQ(loaded.calls, 0);

  TDibIGurl image;
  loaded.Watch(image);
  ASSERT_TRUE(image.StartLoad(Url("/slow"), nullptr, 0));
  for (int i = 0; i < 200 && server->Hits("/slow") < 2; i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(image.StartLoad(Url("/file/pic.png"), nullptr, 0));
  ASSERT_TRUE(loaded.Wait());
  ExpectPicture(image, 40, 20);
  EXPECT_EQ(loaded.calls, 1);
}

}  // namespace
