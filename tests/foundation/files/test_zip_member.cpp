// Zip members read through the stream class, and the listing cache.

#include <gtest/gtest.h>

#include <string>

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/text/stringerr.h"
#include "zip_test_util.h"

namespace {

std::string Pattern(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('A' + (i * 7 + i / 26) % 26);
  return s;
}

class ZipMemberTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string zip = dir("pack.zip");
  void SetUp() override {
    TFicheroQOR_zip::Registra();
    TListaZips3::Vacia();
  }
  void TearDown() override {
    TListaZips3::Vacia();
    TFicheroQOR::QuitaBackEnd("zip");
  }
  std::string ReadMember(const std::string& path, bool* ok = nullptr) {
    TFicheroQOR f;
    TStringErr_i err;
    bool opened = f.Abre(TStringNomFitx(path.c_str()), FQ_READ | FQ_BINARY, &err);
    if (ok) *ok = opened;
    if (!opened) return std::string("ERR:") + err.c_str();
    std::string s(size_t(f.FileSize64()), '\0');
    if (!s.empty() && !f.LeeBytes(&s[0], int32_t(s.size()))) return "SHORT";
    return s;
  }
};

TEST_F(ZipMemberTest, ReadsMembersIgnoringCaseAndSeparators) {
  ASSERT_TRUE(MakeZip(zip, {{"maps/Tile.dat", "tile bytes"}, {"readme", "r"}}));
  EXPECT_EQ(ReadMember(zip + "!/MAPS\\tile.DAT"), "tile bytes");
  EXPECT_EQ(ReadMember(zip + "!\\maps\\tile.dat"), "tile bytes");
  bool ok = true;
  std::string e = ReadMember(zip + "!/maps/none.dat", &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(e.find("none.dat"), std::string::npos);
  e = ReadMember(dir("missing.zip") + "!/x", &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(e.find("missing.zip"), std::string::npos);
  EXPECT_TRUE(TFicheroQOR_zip::Verifica_Existencia_Archivo(TStringNomFitx((zip + "!/maps/TILE.dat").c_str())));
  EXPECT_FALSE(TFicheroQOR_zip::Verifica_Existencia_Archivo(TStringNomFitx((zip + "!/maps/x.dat").c_str())));
}

TEST_F(ZipMemberTest, StoredMemberSeeksDirectly) {
  const std::string data = Pattern(3000);
  ASSERT_TRUE(MakeZip(zip, {{"pad.txt", "some bytes before"}, {"raw.bin", data, 0}, {"after.txt", "XXXXXXXX"}}));
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx((zip + "!/raw.bin").c_str()), FQ_READ | FQ_BINARY));
  char b[16];
  ASSERT_TRUE(f.LeeBytes(b, 10));
  EXPECT_EQ(std::string(b, 10), data.substr(0, 10));
  ASSERT_TRUE(f.Posicionate64(100));
  ASSERT_TRUE(f.LeeBytes(b, 4));
  EXPECT_EQ(std::string(b, 4), data.substr(100, 4));
  EXPECT_EQ(f.PosActual64(), 104);
  ASSERT_TRUE(f.Posicionate64(40));
  ASSERT_TRUE(f.LeeBytes(b, 4));
  EXPECT_EQ(std::string(b, 4), data.substr(40, 4));
  // Never past the member's end into the next record.
  ASSERT_TRUE(f.Posicionate64(2996));
  EXPECT_FALSE(f.LeeBytes(b, 8));
  EXPECT_TRUE(f.eof());
}

TEST_F(ZipMemberTest, CompressedMemberSeeksByRereading) {
  const std::string data = Pattern(5000);
  ASSERT_TRUE(MakeZip(zip, {{"c.bin", data}}));
  TStringNomFitx p((zip + "!/c.bin").c_str());
  TFicheroQOR_zip z;
  int mode = FQ_READ | FQ_BINARY;
  ASSERT_TRUE(z.Abre(p, mode, nullptr, nullptr));
  EXPECT_FALSE(z.AceptasRandomPos());
  EXPECT_EQ(z.FileSize64(), 5000);
  char b[8];
  int32_t n = 0;
  for (int64_t pos : {int64_t(2500), int64_t(10), int64_t(4990), int64_t(0), int64_t(1234)}) {
    ASSERT_TRUE(z.Posicionate64(pos)) << pos;
    EXPECT_EQ(z.PosActual64(), pos);
    ASSERT_TRUE(z.LeeBytes(b, 6, n));
    EXPECT_EQ(std::string(b, 6), data.substr(size_t(pos), 6)) << pos;
  }
  EXPECT_FALSE(z.Posicionate64(6000));
  EXPECT_FALSE(z.GuardaBytes("x", 1));
  EXPECT_TRUE(z.Cierra(nullptr));
  EXPECT_FALSE(z.Abierto());

  // Any mode but plain reading is refused, with no text.
  TFicheroQOR_zip w;
  TStringErr_i err;
  int wmode = FQ_READ | FQ_WRITE;
  EXPECT_FALSE(w.Abre(p, wmode, &err, nullptr));
  EXPECT_TRUE(err.IsEmpty());
}

TEST_F(ZipMemberTest, StaleListingIsRebuiltExceptForApk) {
  for (const char* ext : {"zip", "apk"}) {
    std::string a = dir(std::string("r.") + ext);
    ASSERT_TRUE(MakeZip(a, {{"one.txt", "1"}}));
    EXPECT_EQ(ReadMember(a + "!/one.txt"), "1");
    // Rewritten: a member before the old one moves its directory entry too.
    ASSERT_TRUE(MakeZip(a, {{"aaaa/zero.txt", "0"}, {"one.txt", "uno"}, {"two.txt", "2"}}));
    bool ok = false;
    std::string got = ReadMember(a + "!/two.txt", &ok);
    if (std::string(ext) == "zip") {
      EXPECT_EQ(got, "2");
      EXPECT_EQ(ReadMember(a + "!/one.txt"), "uno");
    } else {
      EXPECT_FALSE(ok);
    }
  }
}

TEST_F(ZipMemberTest, CacheKeepsTheThreeBuiltLast) {
  std::vector<std::string> zips;
  for (int i = 0; i < 4; ++i) {
    zips.push_back(dir("c" + std::to_string(i) + ".zip"));
    ASSERT_TRUE(MakeZip(zips.back(), {{"m.txt", "m"}}));
  }
  for (int i = 0; i < 3; ++i) ASSERT_NE(TListaZips3::GetListaZipsB(TStringNomFitx(zips[size_t(i)].c_str())), nullptr);
  // Used a moment ago, still evicted first.
  ASSERT_NE(TListaZips3::GetListaZipsB(TStringNomFitx(zips[0].c_str())), nullptr);
  ASSERT_NE(TListaZips3::GetListaZipsB(TStringNomFitx(zips[3].c_str())), nullptr);
  EXPECT_EQ(TListaZips3::Numero(), 3);
  EXPECT_EQ(TListaZips3::GetListaZips(nullptr, TStringNomFitx(zips[0].c_str()), false), nullptr);
  EXPECT_NE(TListaZips3::GetListaZips(nullptr, TStringNomFitx(zips[1].c_str()), false), nullptr);
  EXPECT_EQ(TListaZips3::GetListaZipsB(TStringNomFitx(dir("none.zip").c_str())), nullptr);
}

TEST_F(ZipMemberTest, ListsMembersThenFolders) {
  ASSERT_TRUE(MakeZip(zip, {{"c.txt", "c"}, {"a/", ""}, {"a/b.txt", "b"}}));
  TStringNomFitx z(zip.c_str()), name;
  int32_t i = 0;
  bool folder = true;
  std::vector<std::string> got;
  while (TFicheroQOR_zip::Siguiente3(z, i, name, folder)) got.push_back(std::string(name.c_str()) + (folder ? "/D" : ""));
  EXPECT_EQ(got, (std::vector<std::string>{"a/b.txt", "c.txt", "a/D"}));
  EXPECT_EQ(i, 3);
}

TEST_F(ZipMemberTest, GarbageArchiveFailsCleanly) {
  WriteFile(zip, B(std::string(4096, 'P')));
  bool ok = true;
  ReadMember(zip + "!/x.txt", &ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(TFicheroQOR_zip::Verifica_Existencia_Archivo(TStringNomFitx((zip + "!/x.txt").c_str())));
  EXPECT_EQ(unzQORFileGetPCent(nullptr), -102);
  EXPECT_EQ(unzQORGoToFile(nullptr, 0, 0), -102);
  EXPECT_EQ(unzQORFileStartPos(nullptr), -102);
}

}  // namespace
