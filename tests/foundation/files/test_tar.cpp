// Tar (plain and gzip-compressed), gzip and bzip2 archives, and the packed
// dispatch.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "files_test_util.h"
#include "foundation/files/tar_archive.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"
#include "zip_test_util.h"

namespace {

void WriteStr(const std::string& p, const std::string& s) { WriteFile(p, Bytes(s.begin(), s.end())); }

class TarTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string tgz = dir("a.tar");  // gzip-compressed, read like a plain tar
  std::vector<TarEntry> sample{{"pack/", "", '5'},
                               {"pack/Voice.WAV", std::string(700, 'v')},
                               {"pack/empty.txt", ""},
                               {"pack/sub/readme", "hello"}};
};

TEST(TarOctal, Fields) {
  struct Case {
    const char* field;
    int value;
  } cases[] = {{"  17 ", 15}, {"000000000000", 0}, {"00000001750\0", 1000}, {"", 0}, {"12\0" "7", 10}};
  for (const auto& c : cases) EXPECT_EQ(getoct(c.field, 12), c.value) << c.field;
}

TEST_F(TarTest, UnpacksWithProgressKeepingEmptyMembers) {
  ASSERT_TRUE(WriteGz(tgz, TarImage(sample)));
  TStringNomFitx dest(dir("out").c_str());
  DString err;
  TMonitorProc mon;
  VectorS<TStringNomFitx> written(10, 10);
  ASSERT_TRUE(Desen_TAR_Monitor(TStringNomFitx(tgz.c_str()), dest, err, &mon, &written)) << err.c_str();
  EXPECT_EQ(ReadText(dir("out/pack/Voice.WAV")), std::string(700, 'v'));
  EXPECT_EQ(ReadText(dir("out/pack/sub/readme")), "hello");
  EXPECT_TRUE(Exists(dir("out/pack/empty.txt")));
  EXPECT_EQ(written.Numero(), 3);
  EXPECT_TRUE(mon.cancelFn == nullptr);

  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  ASSERT_TRUE(GetListaTarSize(TStringNomFitx(tgz.c_str()), names, &sizes));
  ASSERT_EQ(names.Numero(), 3);
  EXPECT_STREQ(names[0].c_str(), "pack/Voice.WAV");
  EXPECT_EQ(sizes[0], 700);
  EXPECT_EQ(sizes[1], 0);
  EXPECT_TRUE(Verifica_TAR(TStringNomFitx(tgz.c_str())));
  EXPECT_TRUE(Verifica_Packed_Unzipped(TStringNomFitx(tgz.c_str()), dest));
}

TEST_F(TarTest, MalformedTarsFail) {
  struct Case {
    const char* what;
    std::string image;
    bool memberWhole;  // the member itself is intact
  } cases[] = {
      {"no end block", TarImage({{"a.txt", "abc"}}, true), true},
      {"size not a multiple of 512", TarImage({{"a.txt", "abc"}}).substr(0, 700), false},
      {"data cut short", TarImage({{"a.txt", std::string(2000, 'x')}}, true).substr(0, 1024), false},
      {"size field not octal", TarImage({{"a.txt", "abc", '0', "9999999999-"}}), false},
      {"size beyond the file", TarImage({{"a.txt", "abc", '0', "77777777777"}}), false},
  };
  for (const auto& c : cases) {
    WriteStr(tgz, c.image);
    TStringNomFitx t(tgz.c_str()), dest(dir("bad").c_str());
    DString err;
    VectorS<DString> names(10, 10);
    EXPECT_FALSE(Verifica_TAR(t)) << c.what;
    EXPECT_FALSE(GetListaTarSize(t, names, nullptr)) << c.what;
    EXPECT_FALSE(Desen_TAR_Monitor(t, dest, err, nullptr, nullptr)) << c.what;
    EXPECT_EQ(std::string(err.c_str()).rfind("Error reading in tar file=", 0), 0u) << c.what << err.c_str();
    // Reading one member stops after its last byte.
    int size = 0;
    uint8_t* p = Desen_TAR_mem(t, "a.txt", size);
    EXPECT_EQ(p != nullptr, c.memberWhole) << c.what;
    delete[] p;
  }
  DString err;
  TStringNomFitx dest(dir("bad").c_str());
  EXPECT_FALSE(Desen_TAR_Monitor(TStringNomFitx(dir("none.tar").c_str()), dest, err, nullptr, nullptr));
  EXPECT_EQ(std::string(err.c_str()).rfind("Error opening tar file=", 0), 0u);
}

TEST_F(TarTest, NeverWritesOutsideTheDestination) {
  WriteStr(tgz, TarImage({{"../escape.txt", "x"}, {"/abs_tar.txt", "x"}, {"a/../../up.txt", "x"}, {"ok.txt", "ok"}}));
  ASSERT_EQ(::mkdir(dir("out").c_str(), 0700), 0);
  TStringNomFitx dest(dir("out/in").c_str());
  DString err;
  ASSERT_TRUE(Desen_TAR_Monitor(TStringNomFitx(tgz.c_str()), dest, err, nullptr, nullptr)) << err.c_str();
  EXPECT_EQ(ReadText(dir("out/in/ok.txt")), "ok");
  EXPECT_FALSE(Exists(dir("out/escape.txt")));
  EXPECT_FALSE(Exists(dir("up.txt")));
  EXPECT_FALSE(Exists(dir("out/up.txt")));
  EXPECT_FALSE(Exists("/abs_tar.txt"));
  // Unpacking did not give every member: the packed form says so.
  DString err2;
  EXPECT_FALSE(Desen_Packed_Monitor(TStringNomFitx(tgz.c_str()), dest, err2, nullptr, nullptr));
}

TEST_F(TarTest, OneMemberByName) {
  ASSERT_TRUE(WriteGz(tgz, TarImage(sample)));
  TStringNomFitx t(tgz.c_str()), out(dir("voice.wav").c_str());
  TStringNomFitx member("voice.wav");
  ASSERT_TRUE(Desen_TAR(t, member, out));
  EXPECT_EQ(ReadText(dir("voice.wav")).size(), 700u);
  // A missing member is a failure, not an empty success.
  TStringNomFitx none("none.wav"), out2(dir("none.wav").c_str());
  EXPECT_FALSE(Desen_TAR(t, none, out2));
  TStringNomFitx empty("EMPTY.txt"), out3(dir("e.txt").c_str());
  EXPECT_TRUE(Desen_TAR(t, empty, out3));
  EXPECT_TRUE(Exists(dir("e.txt")));

  int size = -1;
  uint8_t* p = Desen_TAR_mem(t, "pack/sub/readme", size);
  EXPECT_EQ(p, nullptr);  // the first folder is dropped before comparing
  p = Desen_TAR_mem(t, "SUB/Readme", size);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(size, 5);
  EXPECT_STREQ(reinterpret_cast<char*>(p), "hello");
  delete[] p;
  EXPECT_EQ(Desen_TAR_mem(t, "missing", size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(TarTest, FlatUnpackDropsFolders) {
  WriteStr(tgz, TarImage({{"x/same.txt", "first"}, {"y/same.txt", "second"}, {"z/..", "dots"}, {"d/", "", '5'}}));
  ASSERT_EQ(::mkdir(dir("flat").c_str(), 0700), 0);
  ASSERT_TRUE(Desen_TAR_GZ(TStringNomFitx(tgz.c_str()), dir("flat").c_str(), nullptr));
  EXPECT_EQ(ReadText(dir("flat/same.txt")), "second");
  EXPECT_FALSE(Desen_TAR_GZ(TStringNomFitx(tgz.c_str()), dir("nofolder").c_str(), nullptr));
}

TEST_F(TarTest, GzipAndBzip2) {
  std::string text(10000, 'q');
  for (size_t i = 0; i < text.size(); i += 7) text[i] = char('a' + i % 26);
  std::string gz = dir("t.gz");
  ASSERT_TRUE(WriteGz(gz, text));
  ASSERT_TRUE(Desen_GZ(TStringNomFitx(gz.c_str()), TStringNomFitx(dir("t.out").c_str())));
  EXPECT_EQ(ReadText(dir("t.out")), text);
  std::string g = ReadText(gz);
  WriteStr(gz, g.substr(0, g.size() / 2));
  EXPECT_FALSE(Desen_GZ(TStringNomFitx(gz.c_str()), TStringNomFitx(dir("t2.out").c_str())));

  ASSERT_TRUE(Init_LibBZ2());
  int n = 0;
  uint8_t* packed = Enzipa_MEM_MEM_BZ2(text.data(), int(text.size()), n);
  ASSERT_NE(packed, nullptr);
  std::vector<char> back(text.size());
  unsigned cap = unsigned(back.size());
  ASSERT_TRUE(Desenzipa_MEM_MEM_BZ2(packed, n, back.data(), cap));
  EXPECT_EQ(std::string(back.data(), cap), text);
  unsigned small = 100;
  EXPECT_FALSE(Desenzipa_MEM_MEM_BZ2(packed, n, back.data(), small));

  std::string bz = dir("t.bz2");
  WriteFile(bz, Bytes(packed, packed + n));
  TStringNomFitx out(dir("b.out").c_str());
  DString err;
  TMonitorProc mon;
  ASSERT_TRUE(Desen_BZ2_Monitor(TStringNomFitx(bz.c_str()), out, err, &mon));
  EXPECT_EQ(ReadText(dir("b.out")), text);
  WriteFile(bz, Bytes(packed, packed + n / 2));
  EXPECT_FALSE(Desen_BZ2(TStringNomFitx(bz.c_str()), out));
  delete[] packed;
  cap = unsigned(back.size());
  EXPECT_FALSE(Desenzipa_MEM_MEM_BZ2("BZh9 junk", 9, back.data(), cap));
}

TEST_F(TarTest, PackedDispatch) {
  std::string zip = dir("p.zip");
  ASSERT_TRUE(MakeZip(zip, {{"z.txt", "zed"}}));
  WriteStr(tgz, TarImage({{"t.txt", "tee"}}));
  std::string gz = dir("p.gz");
  ASSERT_TRUE(WriteGz(gz, "x"));
  for (const std::string& p : {zip, tgz}) {
    TStringNomFitx path(p.c_str()), dest(dir("unpacked").c_str());
    DString err;
    EXPECT_TRUE(Es_Extension_Packed(path));
    EXPECT_TRUE(Verifica_Packed(path));
    VectorS<DString> names(10, 10);
    EXPECT_TRUE(GetListaPacked(path, names));
    EXPECT_EQ(names.Numero(), 1);
    EXPECT_TRUE(Desen_Packed_Monitor(path, dest, err, nullptr, nullptr)) << err.c_str();
  }
  EXPECT_EQ(ReadText(dir("unpacked/t.txt")), "tee");
  EXPECT_EQ(ReadText(dir("unpacked/z.txt")), "zed");
  TStringNomFitx g(gz.c_str()), dest(dir("unpacked").c_str());
  DString err;
  EXPECT_FALSE(Es_Extension_Packed(g));
  EXPECT_FALSE(Desen_Packed_Monitor(g, dest, err, nullptr, nullptr));
  EXPECT_STREQ(err.c_str(), "Pack format not supported");
}

// Members larger than a read and records that straddle reads come out whole,
// from a plain tar and from a gzip-compressed one, and gunzip gives the
// bytes back in full.
TEST_F(TarTest, MembersAcrossLargeReads) {
  std::string a(300001, 0), b(131072 - 512, 0);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<char>('a' + (i * 7) % 26);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>('A' + (i * 11) % 26);
  const std::string image = TarImage({{"big/a.bin", a}, {"big/b.bin", b}, {"big/c.txt", "tail"}});
  for (bool gz : {false, true}) {
    if (gz) ASSERT_TRUE(WriteGz(tgz, image));
    else WriteStr(tgz, image);
    const std::string out = dir(gz ? "gz" : "plain");
    TStringNomFitx dest(out.c_str());
    DString err;
    ASSERT_TRUE(Desen_TAR_Monitor(TStringNomFitx(tgz.c_str()), dest, err, nullptr, nullptr)) << err.c_str();
    EXPECT_EQ(ReadText(out + "/big/a.bin"), a) << gz;
    EXPECT_EQ(ReadText(out + "/big/b.bin"), b) << gz;
    EXPECT_EQ(ReadText(out + "/big/c.txt"), "tail") << gz;
    int size = 0;
    uint8_t* p = Desen_TAR_mem(TStringNomFitx(tgz.c_str()), "b.bin", size);  // the first folder is left out
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), static_cast<size_t>(size)), b);
    delete[] p;
  }
  ASSERT_TRUE(Desen_GZ(TStringNomFitx(tgz.c_str()), TStringNomFitx(dir("image.tar").c_str())));
  EXPECT_EQ(ReadText(dir("image.tar")), image);
}

}  // namespace
