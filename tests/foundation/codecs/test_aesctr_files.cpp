// AES counter mode on streams and whole files.

#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "codecs_test_util.h"
#include "foundation/codecs/cryptopenssl.h"
#include "foundation/codecs/textcodes.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"

namespace {

// Runs one stream operation from bytes to bytes on memory streams.
bool Cipher(const TCrypOpenSSL& c, bool encrypt, const std::string& in, std::string& out, TStringErr& err) {
  TFicheroQORdatos r(FQ_READ | FQ_BINARY, in.data(), int32_t(in.size()));
  TFicheroQORdatos w(FQ_WRITE | FQ_BINARY, 1024);
  const bool ok = encrypt ? c.Encrypt(r, w, err) : c.Decrypt(r, w, err);
  int32_t n = 0;
  uint8_t* p = w.Cierra_Retornando_Ptr(n);
  out.assign(reinterpret_cast<const char*>(p), size_t(n));
  delete[] p;
  return ok;
}

std::string VectorText(int bytes) {
  DString t;
  String_to_Base64Str(std::string(size_t(bytes), '\x5a').data(), t, bytes);
  return Str(t);
}

TEST(AesCtrStreams, RoundTripAndLayout) {
  std::string plain;
  for (int i = 0; i < 70000; ++i) plain += char(i * 7);  // beyond one read chunk, with zero bytes
  struct Case {
    size_t n;
    bool base64;
    size_t size;
  };
  const Case cases[] = {{0, false, 24}, {0, true, 24}, {17, false, 41}, {17, true, 48}, {70000, false, 70024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + (c.base64 ? " base64" : " raw"));
    TCrypOpenSSL crypt(nullptr, c.base64);
    TStringErr_i err;
    std::string code, code2, back("old");
    ASSERT_TRUE(Cipher(crypt, true, plain.substr(0, c.n), code, err)) << Str(err);
    EXPECT_EQ(code.size(), c.size);
    ASSERT_TRUE(Cipher(crypt, true, plain.substr(0, c.n), code2, err));
    EXPECT_NE(code.substr(0, 24), code2.substr(0, 24));  // a fresh vector each time
    ASSERT_TRUE(Cipher(crypt, false, code, back, err)) << Str(err);
    EXPECT_EQ(ToHex(back), ToHex(plain.substr(0, c.n)));
  }
}

// The stream form and the byte form are the same cipher.
TEST(AesCtrStreams, StreamOutputReadsWithByteForm) {
  const TCrypOpenSSL crypt(nullptr, true);
  TStringErr_i err;
  std::string code, back;
  ASSERT_TRUE(Cipher(crypt, true, "send to: home", code, err));
  ASSERT_TRUE(crypt.DecryptBytes(code.data(), code.size(), back, err));
  EXPECT_EQ(back, "send to: home");
}

TEST(AesCtrStreams, HostileInputFailsClearly) {
  const TCrypOpenSSL raw(nullptr, false), b64(nullptr, true);
  TStringErr_i err;
  std::string code;
  ASSERT_TRUE(Cipher(b64, true, "0123456789abcdef0123", code, err));
  struct Case {
    const char* what;
    const TCrypOpenSSL& crypt;
    std::string input;
    const char* message;
  };
  const Case cases[] = {
      {"empty", raw, "", "Corrupted File"},
      {"shorter than the vector", raw, code.substr(0, 23), "Corrupted File"},
      {"vector text of 17 bytes", raw, VectorText(17) + "abc", "Corrupted File"},
      {"vector text of 18 bytes", raw, VectorText(18) + "abc", "Corrupted File"},
      {"vector text not Base64", raw, VectorText(15) + "====abc", "Corrupted File"},
      {"truncated Base64 body", b64, code.substr(0, code.size() - 1), "TCrypOpenSSL : Corrupted Base64 text."},
  };
  for (const auto& c : cases) {
    err.Vacia();
    std::string out;
    EXPECT_FALSE(Cipher(c.crypt, false, c.input, out, err)) << c.what;
    EXPECT_EQ(Str(err), c.message) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

// A stream that ends before its stated size: a failed read, not a shorter
// message.
class ShortReads : public TFicheroQORdatos {
 public:
  using TFicheroQORdatos::TFicheroQORdatos;
  int64_t FileSize64() override { return TFicheroQORdatos::FileSize64() + 100; }
};

TEST(AesCtrStreams, ReadAndWriteFailuresAreReported) {
  const TCrypOpenSSL crypt;
  TStringErr_i err;
  std::string code;
  ASSERT_TRUE(Cipher(crypt, true, "plain text", code, err));
  for (bool encrypt : {true, false}) {
    ShortReads in(FQ_READ | FQ_BINARY, code.data(), int32_t(code.size()));
    TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, 1024);
    err.Vacia();
    EXPECT_FALSE(encrypt ? crypt.Encrypt(in, out, err) : crypt.Decrypt(in, out, err));
    EXPECT_NE(Str(err).find("Could not read"), std::string::npos) << Str(err);
    EXPECT_EQ(out.Len(), 0);
  }
  TFicheroQORdatos in(FQ_READ | FQ_BINARY, code.data(), int32_t(code.size()));
  TFicheroQOR closed;
  err.Vacia();
  EXPECT_FALSE(crypt.Decrypt(in, closed, err));
  EXPECT_NE(Str(err).find("Could not write"), std::string::npos) << Str(err);
}

// ---- Whole files ----

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class AesCtrFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vornalis_aes_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    TFicheroQOR::PruebaFalloSafeSave = nullptr;
    nftw(dir_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 8,
         FTW_DEPTH | FTW_PHYS);
  }
  std::string P(const char* name) const { return dir_ + "/" + name; }
  // Nothing but the named files is left in the folder (no temporaries).
  void OnlyFiles(std::initializer_list<const char*> names) const {
    int count = 0;
    nftw_count_ = &count;
    nftw(dir_.c_str(),
         [](const char*, const struct stat*, int type, struct FTW*) {
           if (type == FTW_F) ++*nftw_count_;
           return 0;
         },
         8, FTW_PHYS);
    EXPECT_EQ(count, int(names.size()));
    for (const char* n : names) EXPECT_TRUE(Exists(P(n))) << n;
  }
  std::string dir_;
  static inline int* nftw_count_ = nullptr;
};

TEST_F(AesCtrFiles, RoundTripInBothFormsAndInPlace) {
  const std::string plain("order 17 bytes\0!\n", 17);
  for (bool base64 : {false, true}) {
    SCOPED_TRACE(base64 ? "base64" : "raw");
    const TCrypOpenSSL crypt(nullptr, base64);
    TStringErr_i err;
    Put(P("plain"), plain);
    ASSERT_TRUE(crypt.EncryptCTR128File(P("plain").c_str(), P("code").c_str(), err)) << Str(err);
    EXPECT_EQ(Slurp(P("code")).size(), base64 ? 48u : 41u);
    ASSERT_TRUE(crypt.DecryptCTR128File(P("code").c_str(), P("back").c_str(), err)) << Str(err);
    EXPECT_EQ(Slurp(P("back")), plain);
    // Replacing a file by its own cipher text and back.
    ASSERT_TRUE(crypt.EncryptCTR128File(P("back").c_str(), P("back").c_str(), err)) << Str(err);
    EXPECT_EQ(Slurp(P("back")).size(), base64 ? 48u : 41u);
    ASSERT_TRUE(crypt.DecryptCTR128File(P("back").c_str(), P("back").c_str(), err)) << Str(err);
    EXPECT_EQ(Slurp(P("back")), plain);
    OnlyFiles({"plain", "code", "back"});
  }
}

TEST_F(AesCtrFiles, FailureLeavesTheTargetAsItWas) {
  const TCrypOpenSSL crypt;
  TStringErr_i err;
  const std::string corrupt = VectorText(17) + "cipher bytes";
  Put(P("corrupt"), corrupt);
  EXPECT_FALSE(crypt.DecryptCTR128File(P("corrupt").c_str(), P("new").c_str(), err));
  EXPECT_EQ(Str(err), "Corrupted File");
  EXPECT_FALSE(Exists(P("new")));

  Put(P("old"), "previous content");
  EXPECT_FALSE(crypt.DecryptCTR128File(P("corrupt").c_str(), P("old").c_str(), err));
  EXPECT_EQ(Slurp(P("old")), "previous content");
  // A corrupt file decrypted onto itself stays whole.
  EXPECT_FALSE(crypt.DecryptCTR128File(P("corrupt").c_str(), P("corrupt").c_str(), err));
  EXPECT_EQ(Slurp(P("corrupt")), corrupt);
  // A short file: fewer bytes than the vector text.
  Put(P("short"), "abc");
  EXPECT_FALSE(crypt.DecryptCTR128File(P("short").c_str(), P("old").c_str(), err));
  EXPECT_EQ(Str(err), "Corrupted File");
  EXPECT_EQ(Slurp(P("old")), "previous content");
  OnlyFiles({"corrupt", "old", "short"});
}

TEST_F(AesCtrFiles, OpenAndCommitFailures) {
  const TCrypOpenSSL crypt;
  TStringErr_i err;
  Put(P("old"), "previous content");
  EXPECT_FALSE(crypt.EncryptCTR128File(P("missing").c_str(), P("old").c_str(), err));
  EXPECT_FALSE(Str(err).empty());
  EXPECT_EQ(Slurp(P("old")), "previous content");

  Put(P("plain"), "some plain text");
  for (int step : {1, 2}) {
    static int failAt;
    failAt = step;
    TFicheroQOR::PruebaFalloSafeSave = [](int s) { return s == failAt; };
    err.Vacia();
    EXPECT_FALSE(crypt.EncryptCTR128File(P("plain").c_str(), P("old").c_str(), err)) << step;
    EXPECT_FALSE(Str(err).empty()) << step;
    EXPECT_EQ(Slurp(P("old")), "previous content") << step;
    TFicheroQOR::PruebaFalloSafeSave = nullptr;
  }
}

}  // namespace
