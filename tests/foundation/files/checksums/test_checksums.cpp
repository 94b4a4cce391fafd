// MD5 checks of files over ranges, with the value stored after the range.
#include <cstring>

#include "../files_test_util.h"
#include "foundation/codecs/md5.h"
#include "foundation/files/checksums/checksums.h"

namespace {

std::string Raw(const DString& d) { return std::string(d.c_str(), 16); }

std::string Md5Of(const std::string& s) {
  char out[17];
  MD5_String(s.data(), static_cast<int>(s.size()), out);
  return std::string(out, 16);
}

TEST(Checksums, WholeFileHexIsTheStandardMd5) {
  TempDir dir;
  WriteFile(dir("abc"), B("abc"));
  WriteFile(dir("empty"), Bytes());
  DString hex;
  TStringErr_i err;
  ASSERT_TRUE(FileMd5(TStringNomFitx(dir("abc").c_str()), hex, &err));
  EXPECT_STREQ(hex.c_str(), "900150983CD24FB0D6963F7D28E17F72");
  ASSERT_TRUE(FileMd5(TStringNomFitx(dir("empty").c_str()), hex, &err));
  EXPECT_STREQ(hex.c_str(), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_FALSE(FileMd5(TStringNomFitx(dir("missing").c_str()), hex, &err));
  EXPECT_TRUE(hex.IsEmpty());
  EXPECT_FALSE(err.IsEmpty());
}

TEST(Checksums, RangesAndPrefix) {
  TempDir dir;
  std::string data(10000, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 13 + 1);
  WriteFile(dir("d"), Bytes(data.begin(), data.end()));
  TStringNomFitx p(dir("d").c_str());
  DString digest, none, prefix("salt");
  ASSERT_TRUE(FileMd5(p, digest, none, eFileCheckCompute));
  EXPECT_EQ(Raw(digest), Md5Of(data));
  EXPECT_EQ(digest.c_str()[16], 0);
  ASSERT_TRUE(FileMd5(p, digest, prefix, eFileCheckCompute, 4000, 9000));
  EXPECT_EQ(Raw(digest), Md5Of("salt" + data.substr(4000, 5000)));
  EXPECT_FALSE(FileMd5(p, digest, none, eFileCheckCompute, 9001, 9000));
  EXPECT_FALSE(FileMd5(p, digest, none, eFileCheckCompute, -1, 10));
  EXPECT_FALSE(FileMd5(p, digest, none, eFileCheckCompute, 0, 20000));  // past the end
}

TEST(Checksums, AddThenVerifyCatchesEveryChange) {
  TempDir dir;
  const std::string body = "a file whose integrity is checked, long enough for a block or two";
  WriteFile(dir("f"), B(body));
  TStringNomFitx p(dir("f").c_str());
  DString digest, prefix("k");
  ASSERT_TRUE(FileMd5(p, digest, prefix, eFileCheckAdd));
  const Bytes stored = ReadFile(dir("f"));
  ASSERT_EQ(stored.size(), body.size() + 16);
  EXPECT_EQ(std::string(stored.end() - 16, stored.end()), Md5Of("k" + body));
  EXPECT_TRUE(FileMd5(p, digest, prefix, eFileCheckVerify));
  DString other("j");
  EXPECT_FALSE(FileMd5(p, digest, other, eFileCheckVerify));
  for (size_t at : {size_t(0), body.size() - 1, body.size(), stored.size() - 1}) {
    Bytes b = stored;
    b[at] ^= 0x40;
    WriteFile(dir("f"), b);
    EXPECT_FALSE(FileMd5(p, digest, prefix, eFileCheckVerify)) << at;
  }
  WriteFile(dir("short"), B("0123456789"));
  EXPECT_FALSE(FileMd5(TStringNomFitx(dir("short").c_str()), digest, prefix, eFileCheckVerify));
  EXPECT_FALSE(FileMd5(TStringNomFitx(dir("missing").c_str()), digest, prefix, eFileCheckAdd));
  EXPECT_FALSE(Exists(dir("missing")));
}

}  // namespace
