// Publisher signatures: a file is trusted only when its detached signature
// matches its bytes and the signer's certificate is one of the pinned ones;
// the signer's name is read whoever signed. Keys and certificates are made
// afresh by each test.
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/system/firmaeditor.h"
#include "foundation/text/dstring.h"

namespace {

namespace fs = std::filesystem;

using Sujeto = std::vector<std::pair<const char*, std::string>>;

// A key and a self-signed certificate naming it.
struct Publicador {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;

  // key_of: take the key of another publisher instead of a new one.
  Publicador(const Sujeto& sujeto, long serial, const Publicador* key_of = nullptr) {
    if (key_of) {
      key = key_of->key;
      EVP_PKEY_up_ref(key);
    } else {
      key = EVP_EC_gen("P-256");
    }
    cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    for (const auto& [campo, valor] : sujeto)
      X509_NAME_add_entry_by_txt(name, campo, V_ASN1_UTF8STRING, reinterpret_cast<const unsigned char*>(valor.c_str()),
                                 -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  Publicador(const Publicador&) = delete;
  Publicador& operator=(const Publicador&) = delete;
  ~Publicador() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Escribe(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The DER signature of the bytes, detached unless flags say otherwise.
std::string Firma(const std::string& bytes, const Publicador& pub, unsigned flags = CMS_DETACHED) {
  BIO* in = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
  CMS_ContentInfo* cms = CMS_sign(pub.cert, pub.key, nullptr, in, CMS_BINARY | flags);
  BIO* out = BIO_new(BIO_s_mem());
  std::string der;
  if (cms && i2d_CMS_bio(out, cms)) {
    char* p = nullptr;
    const long n = BIO_get_mem_data(out, &p);
    der.assign(p, static_cast<size_t>(n));
  }
  BIO_free(out);
  CMS_ContentInfo_free(cms);
  BIO_free(in);
  return der;
}

std::string Pem(const Publicador& pub) {
  BIO* out = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(out, pub.cert);
  char* p = nullptr;
  const long n = BIO_get_mem_data(out, &p);
  std::string pem(p, static_cast<size_t>(n));
  BIO_free(out);
  return pem;
}

class FirmaEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/firmas-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    pinned = dir / "pinned";
    fichero = dir / "setup.bin";
    fs::create_directory(pinned);
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);
    Escribe(fichero, bytes);
    Escribe(pinned / "maker.pem", Pem(maker));
  }
  void TearDown() override { fs::remove_all(dir); }

  void FirmaCon(const Publicador& pub, unsigned flags = CMS_DETACHED) {
    Escribe(p7s(), Firma(Lee(fichero), pub, flags));
  }
  fs::path p7s() const { return fichero.string() + ".p7s"; }
  int Verifica() const { return VerifyEmbeddedSignature(TStringNomFitx(fichero.c_str()), pinned.c_str()); }
  int Nombre(DString& name, DString& err) const {
    return CheckPublisherSignature(TStringNomFitx(fichero.c_str()), name, err, pinned.c_str());
  }

  fs::path dir;
  fs::path pinned;
  fs::path fichero;
  Publicador maker{{{"O", "Vornalis Makers"}, {"CN", "Vornalis Test Publisher"}}, 1001};
};

TEST_F(FirmaEditor, PinnedSignerIsTrustedAndNamed) {
  FirmaCon(maker);
  EXPECT_EQ(Verifica(), 1);
  DString name, err;
  ASSERT_EQ(Nombre(name, err), 1) << err.c_str();
  EXPECT_STREQ(name.c_str(), "Vornalis Test Publisher");

  // A signature without certificates is still checked against the pinned one.
  FirmaCon(maker, CMS_DETACHED | CMS_NOCERTS);
  EXPECT_EQ(Verifica(), 1);
  ASSERT_EQ(Nombre(name, err), 1) << err.c_str();
  EXPECT_STREQ(name.c_str(), "Vornalis Test Publisher");
}

TEST_F(FirmaEditor, ChangedBytesBreakTheSignature) {
  FirmaCon(maker);
  const std::string original = Lee(fichero);
  std::string flipped = original;
  flipped[2500] ^= 0x01;
  for (const std::string& bytes : {flipped, original.substr(0, 4999), original + "x", std::string()}) {
    Escribe(fichero, bytes);
    EXPECT_EQ(Verifica(), -1) << bytes.size();
  }
  // The name is read whatever the bytes: the caller needs both answers.
  DString name, err;
  EXPECT_EQ(Nombre(name, err), 1);
  EXPECT_STREQ(name.c_str(), "Vornalis Test Publisher");
}

TEST_F(FirmaEditor, SignerNotPinnedIsNotTrustedButNamed) {
  const Publicador other{{{"CN", "Other Maker"}}, 7};
  FirmaCon(other);
  EXPECT_EQ(Verifica(), 0);
  DString name, err;
  ASSERT_EQ(Nombre(name, err), 1) << err.c_str();
  EXPECT_STREQ(name.c_str(), "Other Maker");

  // Without its certificate nobody can name it.
  FirmaCon(other, CMS_DETACHED | CMS_NOCERTS);
  EXPECT_EQ(Verifica(), 0);
  EXPECT_EQ(Nombre(name, err), 0);
  EXPECT_STREQ(err.c_str(), "CertFindCertificateInStore failed with 0\n");

  // No pinned folder at all pins nothing.
  FirmaCon(maker);
  fs::remove_all(pinned);
  EXPECT_EQ(Verifica(), 0);
}

// The pinned certificate itself decides, not a name copied into another one.
TEST_F(FirmaEditor, ImpostorCertificatesAreRefused) {
  const Sujeto same{{"O", "Vornalis Makers"}, {"CN", "Vornalis Test Publisher"}};
  // Same name, another key and serial: a valid signature of someone else.
  const Publicador lookalike{same, 2002};
  FirmaCon(lookalike);
  EXPECT_EQ(Verifica(), 0);
  // Same name and serial, another key: taken for the pinned certificate,
  // whose key did not make the signature.
  const Publicador twin{same, 1001};
  FirmaCon(twin);
  EXPECT_EQ(Verifica(), -1);
  // The pinned key in a certificate that is not the pinned one.
  const Publicador rewrapped{{{"CN", "Vornalis Test Publisher"}, {"OU", "x"}}, 3003, &maker};
  FirmaCon(rewrapped);
  EXPECT_EQ(Verifica(), 0);
}

TEST_F(FirmaEditor, MissingSignatureOrFileOrPath) {
  DString name, err;
  EXPECT_EQ(Verifica(), 0);
  EXPECT_EQ(Nombre(name, err), 0);
  EXPECT_STREQ(err.c_str(), "CryptQueryObject failed with 2");  // ENOENT

  FirmaCon(maker);
  fs::remove(fichero);
  EXPECT_EQ(Verifica(), -1);
  fs::create_directory(fichero);
  EXPECT_EQ(Verifica(), -1);

  const TStringNomFitx empty;
  EXPECT_EQ(VerifyEmbeddedSignature(empty, pinned.c_str()), -1);
  EXPECT_EQ(VerifyEmbeddedSignature(empty), -1);
  EXPECT_EQ(CheckPublisherSignature(empty, name, err), 0);
  EXPECT_STREQ(err.c_str(), "No Filename");
}

TEST_F(FirmaEditor, UnusableSignatureFilesAreRefused) {
  const std::string good = Firma(Lee(fichero), maker);
  struct Caso {
    const char* what;
    std::string bytes;
  };
  const Caso casos[] = {
      {"empty", ""},
      {"text", "not a signature\n"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"a certificate", [&] {
         unsigned char* der = nullptr;
         const int n = i2d_X509(maker.cert, &der);
         std::string s(reinterpret_cast<char*>(der), static_cast<size_t>(n));
         OPENSSL_free(der);
         return s;
       }()},
      {"oversized", good + std::string((1 << 20) + 1, '\0')},
  };
  for (const Caso& c : casos) {
    Escribe(p7s(), c.bytes);
    EXPECT_EQ(Verifica(), -1) << c.what;
    DString name, err;
    EXPECT_EQ(Nombre(name, err), 0) << c.what;
    EXPECT_EQ(std::string(err.c_str()).rfind("CryptQueryObject failed with ", 0), 0u) << c.what << ": " << err.c_str();
  }

  // A signature that carries its content signs that content, not the file.
  FirmaCon(maker, 0);
  EXPECT_EQ(Verifica(), -1);

  fs::remove(p7s());
  fs::create_directory(p7s());
  EXPECT_EQ(Verifica(), -1);
  // A pipe in its place is refused, not waited on.
  fs::remove(p7s());
  ASSERT_EQ(mkfifo(p7s().c_str(), 0600), 0);
  EXPECT_EQ(Verifica(), -1);
}

TEST_F(FirmaEditor, PinnedFolderReadsEveryCertificateOfItsPemFiles) {
  const Publicador other{{{"CN", "Other Maker"}}, 7};
  fs::remove(pinned / "maker.pem");
  Escribe(pinned / "junk.pem", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
  Escribe(pinned / "maker.txt", Pem(maker));
  FirmaCon(maker);
  EXPECT_EQ(Verifica(), 0);  // .txt is not a pinned file
  Escribe(pinned / "bundle.pem", Pem(other) + Pem(maker));
  EXPECT_EQ(Verifica(), 1);
}

TEST_F(FirmaEditor, DefaultFolderIsInTheProgramFolder) {
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
  EXPECT_STREQ(PinnedPublishersFolder().c_str(), (dir / "certs/publishers").c_str());
  FirmaCon(maker);
  EXPECT_EQ(VerifyEmbeddedSignature(TStringNomFitx(fichero.c_str())), 0);
  fs::create_directories(dir / "certs/publishers");
  fs::copy_file(pinned / "maker.pem", dir / "certs/publishers/maker.pem");
  EXPECT_EQ(VerifyEmbeddedSignature(TStringNomFitx(fichero.c_str())), 1);
  DString name, err;
  EXPECT_EQ(CheckPublisherSignature(TStringNomFitx(fichero.c_str()), name, err), 1);
  TStringNomFitx::Set_this_Path_Exe((antes + "/Vornalis").c_str());
}

TEST(CertificateInfo, SimpleDisplayName) {
  std::string e130, emoji70;
  for (int i = 0; i < 130; ++i) e130 += "\xC3\xA9";         // é: one UTF-16 unit
  for (int i = 0; i < 70; ++i) emoji70 += "\xF0\x9F\x97\xBA";  // beyond the BMP: two
  struct Caso {
    Sujeto sujeto;
    std::string name;
  };
  const Caso casos[] = {
      {{{"O", "Org"}, {"OU", "Unit"}, {"CN", "Common"}}, "Common"},
      {{{"O", "Org"}, {"OU", "Unit"}}, "Unit"},
      {{{"C", "ES"}, {"O", "Org"}}, "Org"},
      {{{"emailAddress", "a@b.example"}}, "a@b.example"},
      {{{"C", "ES"}}, ""},
      {{{"CN", std::string(200, 'a')}}, std::string(127, 'a')},
      {{{"CN", e130}}, e130.substr(0, 127 * 2)},
      {{{"CN", emoji70}}, emoji70.substr(0, 63 * 4)},
  };
  for (const Caso& c : casos) {
    const Publicador pub{c.sujeto, 1};
    DString name("stale"), err;
    ASSERT_EQ(GetCertificateInfo(pub.cert, name, err), 1) << c.name;
    EXPECT_EQ(std::string(name.c_str()), c.name);
  }
  DString name, err;
  EXPECT_EQ(GetCertificateInfo(nullptr, name, err), 0);
  EXPECT_STREQ(err.c_str(), "CertGetNameString failed.");
}

}  // namespace
