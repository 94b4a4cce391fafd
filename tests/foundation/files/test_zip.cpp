// Zip archives: unpacking (including hostile member names), listings,
// validation, packing and the zlib memory compressors.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "files_test_util.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"
#include "zip_test_util.h"

namespace {

bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class ZipTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string zip = dir("a.zip");
};

TEST(ZipMemory, RoundTripAndRefusals) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "track point " + std::to_string(i % 37) + ";";
  int outSize = 0;
  uint8_t* packed = Enzipa_MEM_MEM(text.data(), int(text.size()), outSize);
  ASSERT_NE(packed, nullptr);
  EXPECT_LT(outSize, int(text.size()));
  // Every algorithm number gives the same zlib stream.
  for (int alg : {0, 1, 7}) {
    int n2 = 0;
    uint8_t* p2 = Enzipa_MEM_MEM_Adv(alg, text.data(), int(text.size()), n2);
    ASSERT_EQ(n2, outSize);
    EXPECT_EQ(0, std::memcmp(p2, packed, size_t(outSize)));
    delete[] p2;
  }
  std::vector<char> back(text.size());
  int backSize = int(back.size());
  ASSERT_TRUE(Desenzipa_MEM_MEM_Adv(3, packed, outSize, back.data(), backSize));
  EXPECT_EQ(std::string(back.data(), size_t(backSize)), text);

  int small = 10;
  EXPECT_FALSE(Desenzipa_MEM_MEM(packed, outSize, back.data(), small));  // no room
  backSize = int(back.size());
  EXPECT_FALSE(Desenzipa_MEM_MEM(packed, outSize / 2, back.data(), backSize));  // truncated
  const char junk[] = "not a zlib stream at all";
  backSize = int(back.size());
  EXPECT_FALSE(Desenzipa_MEM_MEM(junk, int(sizeof junk), back.data(), backSize));
  EXPECT_EQ(Enzipa_MEM_MEM(text.data(), -1, outSize), nullptr);
  delete[] packed;
}

TEST_F(ZipTest, UnpacksFilesFoldersAndEmptyMembers) {
  ASSERT_TRUE(MakeZip(zip, {{"dir/", ""},
                            {"dir/a.txt", "alpha"},
                            {"empty.txt", ""},
                            {"README", "read me"},
                            {"deep/er/b.txt", "beta"}}));
  TStringNomFitx dest(dir("out").c_str());
  DString err;
  TMonitorProc mon;
  VectorS<TStringNomFitx> written(10, 10);
  ASSERT_TRUE(Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), dest, err, &mon, &written)) << err.c_str();
  EXPECT_EQ(ReadText(dir("out/dir/a.txt")), "alpha");
  EXPECT_EQ(ReadText(dir("out/deep/er/b.txt")), "beta");
  // An empty file and a name without extension are files, not folders.
  EXPECT_TRUE(Exists(dir("out/empty.txt")) && !IsDir(dir("out/empty.txt")));
  EXPECT_EQ(ReadText(dir("out/README")), "read me");
  EXPECT_TRUE(IsDir(dir("out/dir")));
  EXPECT_EQ(written.Numero(), 4);
  EXPECT_EQ(mon.position, mon.total);
  EXPECT_EQ(mon.total, 5 + 7 + 4);
  EXPECT_TRUE(mon.cancelFn == nullptr);

  // The member's date becomes the file's date (local time).
  struct stat st;
  ASSERT_EQ(::stat(dir("out/dir/a.txt").c_str(), &st), 0);
  struct tm lt;
  localtime_r(&st.st_mtime, &lt);
  EXPECT_EQ(lt.tm_year + 1900, 2020);
  EXPECT_EQ(lt.tm_mon, 2);
  EXPECT_EQ(lt.tm_mday, 15);
  EXPECT_EQ(lt.tm_hour, 10);
  EXPECT_EQ(lt.tm_min, 20);
  EXPECT_EQ(lt.tm_sec, 30);

  EXPECT_TRUE(Verifica_ZIP_Unzipped(TStringNomFitx(zip.c_str()), dest));
  ::unlink(dir("out/README").c_str());
  EXPECT_FALSE(Verifica_ZIP_Unzipped(TStringNomFitx(zip.c_str()), dest));
}

TEST_F(ZipTest, NeverWritesOutsideTheDestination) {
  ASSERT_TRUE(MakeZip(zip, {{"../escape.txt", "x"},
                            {"/abs.txt", "x"},
                            {"sub/../../up.txt", "x"},
                            {"C:\\win.txt", "x"},
                            {"..\\back.txt", "x"},
                            {"ok.txt", "fine"}}));
  ASSERT_EQ(::mkdir(dir("out").c_str(), 0700), 0);
  TStringNomFitx dest(dir("out/in").c_str());
  DString err;
  // Refused with a clear error; the safe member still lands inside.
  EXPECT_FALSE(Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), dest, err, nullptr, nullptr));
  EXPECT_STREQ(err.c_str(), ("Unsafe member name refused: ../escape.txt of zip file=" + zip).c_str());
  EXPECT_EQ(ReadText(dir("out/in/ok.txt")), "fine");
  EXPECT_FALSE(Exists(dir("out/escape.txt")));
  EXPECT_FALSE(Exists(dir("escape.txt")));
  EXPECT_FALSE(Exists(dir("out/up.txt")));
  EXPECT_FALSE(Exists("/abs.txt"));
  EXPECT_FALSE(Exists(dir("out/back.txt")));

  std::string prefix = dir("out/p_");
  EXPECT_TRUE(Desen_ZIP(TStringNomFitx(zip.c_str()), prefix.c_str()));
  EXPECT_EQ(ReadText(dir("out/p_ok.txt")), "fine");
  EXPECT_FALSE(Exists(dir("out/p_../escape.txt")));
  EXPECT_FALSE(Exists(dir("escape.txt")));

  for (const char* bad : {"../a", "/a", "\\a", "C:x", "a/../b", "a\\..\\b", ".."})
    EXPECT_TRUE(Zip_Nombre_Inseguro(bad)) << bad;
  for (const char* good : {"a", "a/b", "..a", "a..", "a/.../b", "1:y"}) EXPECT_FALSE(Zip_Nombre_Inseguro(good)) << good;
}

TEST_F(ZipTest, MonitorStopCancelsWithMessage) {
  ASSERT_TRUE(MakeZip(zip, {{"a.txt", "1"}, {"b.txt", "2"}}));
  TMonitorProc mon;
  mon.stop = true;
  TStringNomFitx dest(dir("out").c_str());
  DString err;
  EXPECT_FALSE(Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), dest, err, &mon, nullptr));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
  EXPECT_FALSE(Exists(dir("out/b.txt")));
}

TEST_F(ZipTest, MalformedArchivesGiveErrors) {
  TStringNomFitx z(zip.c_str());
  TStringNomFitx dest(dir("out").c_str());
  DString err;
  WriteFile(zip, B("PK\x03\x04 this is not really a zip file"));
  EXPECT_FALSE(Verifica_ZIP(z));
  EXPECT_FALSE(Desen_ZIP_Monitor(z, dest, err, nullptr, nullptr));
  EXPECT_EQ(std::string(err.c_str()).rfind("Error opening zip file=", 0), 0u);

  // A good archive cut short: its central directory is gone.
  ASSERT_TRUE(MakeZip(zip, {{"a.txt", std::string(5000, 'a')}, {"b.txt", "b"}}));
  Bytes whole = ReadFile(zip);
  for (size_t cut : {whole.size() - 10, whole.size() / 2, size_t(30)}) {
    WriteFile(zip, Bytes(whole.begin(), whole.begin() + long(cut)));
    VectorS<DString> names(10, 10);
    EXPECT_FALSE(Verifica_ZIP(z));
    EXPECT_FALSE(GetListaZipZ(z, names));
    int size = 0;
    EXPECT_EQ(Desenzipa_Mem(TStringNomFitx((zip + "!/a.txt").c_str()), false, size), nullptr);
  }

  // Damaged compressed bytes: the member fails, nothing crashes.
  Bytes bad = whole;
  for (size_t i = 40; i < 80; ++i) bad[i] ^= 0x5A;
  WriteFile(zip, bad);
  TStringNomFitx out(dir("x.txt").c_str()), member("a.txt");
  EXPECT_FALSE(Desenzipa(z, member, out, false));
}

TEST_F(ZipTest, EmptyZipIsNotValid) {
  ASSERT_TRUE(MakeZip(zip, {}));
  TStringNomFitx z(zip.c_str());
  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  EXPECT_FALSE(Verifica_ZIP(z));
  EXPECT_FALSE(GetListaZipZ(z, names));
  EXPECT_FALSE(GetListaZipZSize(z, names, sizes));
  EXPECT_EQ(ExecListaZip(z, nullptr, [](void*, const char*, const char*, int, const uint8_t*) {}), 0);
}

TEST_F(ZipTest, ListsInArchiveOrder) {
  ASSERT_TRUE(MakeZip(zip, {{"z.txt", "zz"}, {"a/b.bin", "bbbb"}, {"empty", ""}}));
  TStringNomFitx z(zip.c_str());
  EXPECT_TRUE(Verifica_ZIP(z));
  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  ASSERT_TRUE(GetListaZipZSize(z, names, sizes));
  ASSERT_EQ(names.Numero(), 3);
  EXPECT_STREQ(names[0].c_str(), "z.txt");
  EXPECT_STREQ(names[1].c_str(), "a/b.bin");
  EXPECT_EQ(sizes[1], 4);
  EXPECT_EQ(sizes[2], 0);
  VectorS<DString> viaIterator(10, 10);
  EXPECT_TRUE(TIteradorFitx::GetListaZip(z, viaIterator));
  EXPECT_EQ(viaIterator.Numero(), 3);
}

TEST_F(ZipTest, DesenzipaFindsMembersIgnoringCaseAndSeparators) {
  ASSERT_TRUE(MakeZip(zip, {{"first.txt", "first"}, {"maps/tile.dat", "tile"}}));
  TStringNomFitx z(zip.c_str()), out(dir("o.bin").c_str());
  TStringNomFitx asked("MAPS\\Tile.DAT");
  ASSERT_TRUE(Desenzipa(z, asked, out, false));
  EXPECT_EQ(ReadText(dir("o.bin")), "tile");
  TStringNomFitx missing("nothere.txt");
  EXPECT_FALSE(Desenzipa(z, missing, out, false));
  ASSERT_TRUE(Desenzipa(z, missing, out, true));
  EXPECT_EQ(ReadText(dir("o.bin")), "first");
  TStringNomFitx noFolder(dir("nofolder/x.bin").c_str());
  EXPECT_FALSE(Desenzipa(z, asked, noFolder, false));
}

TEST_F(ZipTest, WalksSmallMembersAndSearchesText) {
  ASSERT_TRUE(MakeZip(zip, {{"small.bin", std::string(999999, 's')},
                            {"big.bin", std::string(1000000, 'b')},
                            {"doc.kml", "<kml><Placemark>Summit</Placemark></kml>"},
                            {"note.txt", "Summit"}}));
  TStringNomFitx z(zip.c_str());
  std::vector<std::string> seen;
  int calls = ExecListaZip(z, &seen, [](void* ctx, const char*, const char* name, int size, const uint8_t* data) {
    auto* v = static_cast<std::vector<std::string>*>(ctx);
    v->push_back(std::string(name) + ":" + std::to_string(size) + ":" + char(data[0]));
  });
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "small.bin:999999:s");
  EXPECT_EQ(seen[1].rfind("doc.kml:", 0), 0u);

  EXPECT_TRUE(Smell_StrInZIP(z, "kml", "Placemark"));
  EXPECT_FALSE(Smell_StrInZIP(z, "kml", "Waypoint"));
  EXPECT_FALSE(Smell_StrInZIP(z, "gpx", "Summit"));
}

TEST_F(ZipTest, WalkCountsTheCallsMadeBeforeABrokenEntry) {
  ASSERT_TRUE(MakeZip(zip, {{"a.txt", "alpha"}, {"b.txt", "beta"}}));
  Bytes bytes = ReadFile(zip);
  // The last directory entry's name runs past the end of the file.
  const std::string all(bytes.begin(), bytes.end());
  const size_t entry = all.rfind("PK\x01\x02");
  ASSERT_NE(entry, std::string::npos);
  bytes[entry + 28] = 0xFF;
  bytes[entry + 29] = 0xFF;
  WriteFile(zip, bytes);
  int seen = 0;
  const int calls = ExecListaZip(TStringNomFitx(zip.c_str()), &seen,
                                 [](void* ctx, const char*, const char*, int, const uint8_t*) { ++*static_cast<int*>(ctx); });
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(calls, seen);
}

TEST_F(ZipTest, MemberIntoMemory) {
  ASSERT_TRUE(MakeZip(zip, {{"Dir/Data.bin", "payload"}, {"empty.bin", ""}}));
  int size = -1;
  uint8_t* p = Desenzipa_Mem(TStringNomFitx((zip + "!/dir\\DATA.bin").c_str()), false, size);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p), size_t(size)), "payload");
  delete[] p;
  // The ".zip" put on a container named without extension.
  p = Desenzipa_Mem(TStringNomFitx((dir("a") + "!/Dir/Data.bin").c_str()), true, size);
  ASSERT_NE(p, nullptr);
  delete[] p;
  EXPECT_EQ(Desenzipa_Mem(TStringNomFitx((zip + "!/empty.bin").c_str()), false, size), nullptr);
  EXPECT_EQ(size, 0);
  // "kmz" is a zip kind, but not read here.
  std::string kmz = dir("b.kmz");
  ASSERT_TRUE(MakeZip(kmz, {{"doc.kml", "k"}}));
  EXPECT_TRUE(Es_Extension_Zip(TStringNomFitx(kmz.c_str())));
  EXPECT_EQ(Desenzipa_Mem(TStringNomFitx((kmz + "!/doc.kml").c_str()), false, size), nullptr);
}

TEST_F(ZipTest, PacksFilesAndFolders) {
  WriteFile(dir("f1.txt"), B("one"));
  ASSERT_EQ(::mkdir(dir("tree").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir("tree/sub").c_str(), 0700), 0);
  WriteFile(dir("tree/t.txt"), B("tee"));
  WriteFile(dir("tree/sub/s.txt"), B("ess"));

  VectorS<TStringNomFitx> names(2, 2), files(2, 2);
  names.Anyade(TStringNomFitx("one.txt"), -1);
  files.Anyade(TStringNomFitx(dir("f1.txt").c_str()), -1);
  files.Anyade(TStringNomFitx(dir("tree/t.txt").c_str()), -1);
  EXPECT_FALSE(Enzipa(TStringNomFitx(zip.c_str()), names, files, nullptr));
  EXPECT_FALSE(Exists(zip));

  TFilesZipper zipper(TStringNomFitx(zip.c_str()));
  EXPECT_EQ(zipper.Add(TStringNomFitx(dir("f1.txt").c_str())), 0);
  zipper.Add(TStringNomFitx(dir("tree").c_str()));
  zipper.Add(TStringNomFitx(dir("gone.txt").c_str()));
  TMonitorProc mon;
  ASSERT_TRUE(zipper.Generate(&mon));
  EXPECT_EQ(mon.position, 3);
  VectorS<DString> listed(10, 10);
  ASSERT_TRUE(GetListaZipZ(TStringNomFitx(zip.c_str()), listed));
  std::vector<std::string> got;
  for (int i = 0; i < listed.Numero(); ++i) got.push_back(listed[i].c_str());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"f1.txt", "s.txt", "t.txt"}));

  // A folder stored by its full paths: readable, no absolute names.
  std::string z2 = dir("tree.zip");
  TStringNomFitx folder(dir("tree").c_str());
  ASSERT_TRUE(EnzipaDir(TStringNomFitx(z2.c_str()), folder));
  TStringNomFitx dest(dir("again").c_str());
  DString err;
  ASSERT_TRUE(Desen_ZIP_Monitor(TStringNomFitx(z2.c_str()), dest, err, nullptr, nullptr)) << err.c_str();
  EXPECT_EQ(ReadText(dir("again") + dir("tree/sub/s.txt")), "ess");
  ASSERT_EQ(::mkdir(dir("nothing").c_str(), 0700), 0);
  TStringNomFitx empty(dir("nothing").c_str());
  EXPECT_FALSE(EnzipaDir(TStringNomFitx(dir("none.zip").c_str()), empty));
  EXPECT_FALSE(Exists(dir("none.zip")));
}

TEST_F(ZipTest, ZiperReaderExtractsForItsLifetime) {
  ASSERT_TRUE(MakeZip(zip, {{"layer.shp", "shape"}}));
  std::string extracted;
  {
    TZiperReaderT r(TStringNomFitx((zip + "!/layer.shp").c_str()), false, false, nullptr);
    ASSERT_TRUE(r.extracted);
    extracted = r.extracted_file.c_str();
    EXPECT_EQ(ReadText(extracted), "shape");
    EXPECT_STREQ(TStringNomFitx(extracted.c_str()).extension(), "shp");
    EXPECT_STREQ(r.zip_name.c_str(), "a.zip");
  }
  EXPECT_FALSE(Exists(extracted));
  {
    // "x/member" finds "x.zip" beside; the name is kept in the given folder.
    TZiperReaderT r(TStringNomFitx(dir("a/layer.shp").c_str()), true, true, dir("").c_str());
    ASSERT_TRUE(r.extracted);
    EXPECT_EQ(std::string(r.extracted_file.c_str()), dir("layer.shp"));
  }
  EXPECT_FALSE(Exists(dir("layer.shp")));
  TZiperReaderT none(TStringNomFitx((zip + "!/missing.shp").c_str()), false, false, nullptr);
  EXPECT_FALSE(none.extracted);
}

}  // namespace
