// A folder through a zip and back, byte for byte; members read through the
// stream class; hostile archives (escaping names, lying sizes) unpacked
// without a byte landing outside the destination.

#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"
#include "zip_test_util.h"

namespace {

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Every regular file below root, as path -> bytes.
std::map<std::string, std::string> Tree(const std::string& root) {
  static std::map<std::string, std::string>* out;
  std::map<std::string, std::string> files;
  out = &files;
  nftw(
      root.c_str(),
      [](const char* p, const struct stat* st, int, struct FTW*) {
        if (S_ISREG(st->st_mode)) (*out)[p] = Str(ReadFile(p));
        return 0;
      },
      16, FTW_PHYS);
  return files;
}

std::string ReadThroughStream(const std::string& path, TStringErr* err = nullptr) {
  TFicheroQOR f;
  if (!f.Abre(TStringNomFitx(path.c_str()), FQ_READ | FQ_BINARY, err)) return "<fail>";
  std::string s(static_cast<size_t>(f.FileSize64()), '\0');
  if (!s.empty() && !f.LeeBytes(&s[0], static_cast<int32_t>(s.size()))) return "<short>";
  return s;
}

class ZipRoundTrip : public ::testing::Test {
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
};

TEST_F(ZipRoundTrip, FolderPacksListsUnpacksAndReadsByteForByte) {
  // Compressible and incompressible files, empty ones, deep ones and one
  // larger than the copy buffer so that members cross buffer boundaries.
  std::mt19937 rng(7);
  auto random = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
  };
  std::string text;
  while (text.size() < 700000) text += "lat 41." + std::to_string(rng() % 100000) + " lon 2.1 ele 120\n";
  const std::string src = dir("src");
  for (const char* d : {"src", "src/a", "src/a/b", "src/a/b/c", "src/sp ace"}) ASSERT_EQ(::mkdir(dir(d).c_str(), 0700), 0);
  WriteFile(src + "/track.txt", B(text));
  WriteFile(src + "/noise.bin", B(random(300001)));
  WriteFile(src + "/empty.dat", {});
  WriteFile(src + "/README", B("plain"));
  WriteFile(src + "/a/b/c/deep.bin", B(random(1)));
  WriteFile(src + "/a/b/zeros", Bytes(70000, 0));
  WriteFile(src + "/sp ace/name with blanks.txt", B("blank names"));
  const auto before = Tree(src);
  ASSERT_EQ(before.size(), 7u);

  TStringNomFitx folder(src.c_str());
  ASSERT_TRUE(EnzipaDir(TStringNomFitx(zip.c_str()), folder));

  // Listed once each, under the file's path less its leading "/", with its size.
  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  ASSERT_TRUE(GetListaZipZSize(TStringNomFitx(zip.c_str()), names, sizes));
  std::map<std::string, long long> listed;
  for (int i = 0; i < names.Numero(); ++i) listed[names[i].c_str()] = sizes[i];
  ASSERT_EQ(listed.size(), size_t(names.Numero()));
  std::map<std::string, long long> expected;
  for (const auto& [path, bytes] : before) expected[path.substr(1)] = static_cast<long long>(bytes.size());
  EXPECT_EQ(listed, expected);
  EXPECT_TRUE(Verifica_ZIP(TStringNomFitx(zip.c_str())));

  TStringNomFitx dest(dir("out").c_str());
  DString err;
  VectorS<TStringNomFitx> written(10, 10);
  ASSERT_TRUE(Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), dest, err, nullptr, &written)) << err.c_str();
  EXPECT_EQ(written.Numero(), 7);
  std::map<std::string, std::string> after;
  for (const auto& [path, bytes] : Tree(dir("out"))) after[path.substr(dir("out").size())] = bytes;
  EXPECT_TRUE(after == before) << "unpacked tree differs";  // no dump of 1 MB of bytes
  EXPECT_TRUE(Verifica_ZIP_Unzipped(TStringNomFitx(zip.c_str()), dest));

  // Each member through "container!/member" equals its file, with the stream
  // class and with the memory reader (which gives null for an empty member).
  for (const auto& [path, bytes] : before) {
    const std::string member = zip + "!/" + path.substr(1);
    EXPECT_TRUE(ReadThroughStream(member) == bytes) << member;
    int size = -1;
    uint8_t* p = Desenzipa_Mem(TStringNomFitx(member.c_str()), false, size);
    if (bytes.empty()) {
      EXPECT_EQ(p, nullptr);
    } else {
      ASSERT_NE(p, nullptr) << member;
      EXPECT_TRUE(std::string(reinterpret_cast<char*>(p), size_t(size)) == bytes) << member;
    }
    delete[] p;
  }
}

// ---- Hostile archives ----

size_t Find(const Bytes& b, const char* sig) {
  for (size_t i = 0; i + 4 <= b.size(); ++i)
    if (std::memcmp(&b[i], sig, 4) == 0) return i;
  return std::string::npos;
}

// Rewrites a size of the first member in both its local header and its
// central-directory entry, so that the two agree on the lie.
enum class Field { kCompressed, kUncompressed };
void Lie(Bytes& z, Field f, int64_t delta) {
  const size_t local = Find(z, "PK\x03\x04"), central = Find(z, "PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  const size_t l = local + (f == Field::kCompressed ? 18 : 22), c = central + (f == Field::kCompressed ? 20 : 24);
  platform::StoreLE32(&z[l], uint32_t(int64_t(platform::LoadLE32(&z[l])) + delta));
  platform::StoreLE32(&z[c], uint32_t(int64_t(platform::LoadLE32(&z[c])) + delta));
}

// The paths written below root other than keep.
std::set<std::string> Strays(const std::string& root, const std::string& keep) {
  std::set<std::string> out;
  for (const auto& [path, bytes] : Tree(root))
    if (path != keep && path.rfind(root + "/out/in/", 0) != 0) out.insert(path);
  return out;
}

TEST_F(ZipRoundTrip, EscapingNamesArePassedOverAndNothingLandsOutside) {
  const std::string abs = dir("abs.txt");
  ASSERT_TRUE(MakeZip(zip, {{"../up1.txt", "x"},
                            {"sub/../../up2.txt", "x"},
                            {"sub/../../../out/up3.txt", "x"},
                            {abs, "x"},
                            {"..\\up4.txt", "x"},
                            {"C:\\drive.txt", "x"},
                            {"../", ""},
                            {"ok/kept.txt", "kept"}}));
  ASSERT_EQ(::mkdir(dir("out").c_str(), 0700), 0);
  TStringNomFitx dest(dir("out/in").c_str());
  DString err;
  VectorS<TStringNomFitx> written(10, 10);
  EXPECT_FALSE(Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), dest, err, nullptr, &written));
  EXPECT_NE(std::string(err.c_str()).find("Unsafe member name refused: "), std::string::npos) << err.c_str();
  EXPECT_EQ(written.Numero(), 1);
  EXPECT_EQ(Str(ReadFile(dir("out/in/ok/kept.txt"))), "kept");
  EXPECT_EQ(Strays(dir.path(), zip), std::set<std::string>{});
  EXPECT_FALSE(Exists(abs));
}

TEST_F(ZipRoundTrip, LyingSizesFailWithAMessageAndStayInside) {
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "waypoint " + std::to_string(i) + "\n";
  ASSERT_TRUE(MakeZip(zip, {{"liar.txt", text}}));
  const Bytes good = ReadFile(zip);
  struct Case {
    const char* what;
    Field field;
    int64_t delta;
  };
  const Case cases[] = {
      {"uncompressed size short", Field::kUncompressed, -1000},
      {"uncompressed size long", Field::kUncompressed, +1000},
      {"compressed size short", Field::kCompressed, -100},
      {"compressed size past the end", Field::kCompressed, +100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes z = good;
    Lie(z, c.field, c.delta);
    WriteFile(zip, z);
    TListaZips3::Vacia();
    ::mkdir(dir("out").c_str(), 0700);
    TStringNomFitx dest(dir("out/in").c_str());
    DString err;
    const bool ok = Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), dest, err, nullptr, nullptr);
    EXPECT_FALSE(ok) << "unpacked " << Str(ReadFile(dir("out/in/liar.txt"))).size() << " bytes";
    EXPECT_NE(std::string(err.c_str()).find("liar.txt"), std::string::npos) << err.c_str();
    EXPECT_EQ(Strays(dir.path(), zip), std::set<std::string>{});
    // The memory reader and the stream refuse too: neither hands out a
    // block of the lied size as the member.
    int size = -1;
    uint8_t* p = Desenzipa_Mem(TStringNomFitx((zip + "!/liar.txt").c_str()), false, size);
    EXPECT_EQ(p, nullptr) << size;
    delete[] p;
    const std::string viaStream = ReadThroughStream(zip + "!/liar.txt");
    EXPECT_TRUE(viaStream != text.substr(0, viaStream.size())) << viaStream.size() << " bytes read as the member";
    nftw(dir("out").c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }
}

}  // namespace
