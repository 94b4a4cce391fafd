// The symbol cache: names found in the symbol folders once, paths read as
// local pictures only, composed pictures kept under their key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "ui/fonts/cachesimbolos.h"

namespace {

class CacheSimbolos : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    char t[] = "/tmp/simbolos_XXXXXX";
    dir = mkdtemp(t);
    mkdir((dir + "/symbols").c_str(), 0755);
    mkdir((dir + "/symbols/internal").c_str(), 0755);
    Guarda(dir + "/symbols/Flag.bmp");
    Guarda(dir + "/symbols/internal/wf_repose.bmp");
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  static void Guarda(const std::string& path) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(4, 6, 24));
    ASSERT_TRUE(d.SaveFile_BMP(TStringNomFitx(path.c_str()), nullptr));
  }
};

TEST_F(CacheSimbolos, NamesAreFoundOnceInTheSymbolFolders) {
  TCacheSimbolos c(TStringNomFitx(dir.c_str()), {TStringNomFitx((dir + "/symbols").c_str())});
  TDibIG* a = c.Carga_DIB_nomfitx(TStringNomFitx("Flag"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Width(), 4);
  EXPECT_EQ(a->AHeight(), 6);
  EXPECT_EQ(c.Carga_DIB_nomfitx(TStringNomFitx("Flag")), a);
  EXPECT_EQ(c.Carga_DIB_nomfitx(TStringNomFitx((dir + "/symbols/Flag.bmp").c_str())), a);  // one picture per file
  EXPECT_EQ(c.Carga_DIB_nomfitx(TStringNomFitx("Nothing")), nullptr);
  EXPECT_FALSE(c.EstaCacheada(TStringNomFitx("Nothing")));
  EXPECT_NE(c.Carga_DIB_symbols_internal("wf_repose.bmp"), nullptr);
  EXPECT_EQ(c.Carga_DIB_symbols_internal("../Flag.bmp"), nullptr);
}

TEST_F(CacheSimbolos, OnlyLocalFilesAreRead) {
  TCacheSimbolos c(TStringNomFitx(dir.c_str()), {TStringNomFitx((dir + "/symbols").c_str())});
  EXPECT_EQ(c.Carga_DIB_nomfitx(TStringNomFitx("http://example.org/Flag.bmp")), nullptr);
  EXPECT_EQ(c.Carga_DIB_nomfitx(TStringNomFitx("/dev/zero")), nullptr);
  EXPECT_EQ(c.Carga_DIB_nomfitx(TStringNomFitx((dir + "/symbols").c_str())), nullptr);
}

TEST_F(CacheSimbolos, StoredPicturesAreKeptUnderTheirKey) {
  TCacheSimbolos c(TStringNomFitx(dir.c_str()), {});
  TDibIG d;
  ASSERT_TRUE(d.Crea(8, 8, 32));
  EXPECT_FALSE(c.EstaCacheada(TStringNomFitx("Flag_3")));
  c.SetDIB("Flag_3", d);
  EXPECT_TRUE(c.EstaCacheada(TStringNomFitx("Flag_3")));
  TDibIG* k = c.Carga_DIB_nomfitx(TStringNomFitx("Flag_3"));
  ASSERT_NE(k, nullptr);
  EXPECT_NE(k, &d);
  EXPECT_EQ(k->Width(), 8);
}

}  // namespace
