#include "foundation/system/firmaeditor.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"

namespace firmas {
namespace {

// A signed-data holding a short chain is a few kilobytes; a file far larger
// is not a signature and is not read into memory.
constexpr off_t kMaxBytesFirma = 1 << 20;

struct LiberaCMS {
  void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
};
struct LiberaBIO {
  void operator()(BIO* p) const { BIO_free(p); }
};
struct LiberaCerts {
  void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
using PCMS = std::unique_ptr<CMS_ContentInfo, LiberaCMS>;
using PBIO = std::unique_ptr<BIO, LiberaBIO>;
using PCerts = std::unique_ptr<STACK_OF(X509), LiberaCerts>;

// OpenSSL keeps failures in a queue of the thread; ours must not be left for
// the next user of the library, nor theirs taken for ours.
struct ColaErroresLimpia {
  ColaErroresLimpia() { ERR_clear_error(); }
  ~ColaErroresLimpia() { ERR_clear_error(); }
};

enum class ELecturaFirma { Ok, NoHay, Mala };

// Reads file + ".p7s" as a DER signed-data. code: errno of a failed open or
// read, else the packed OpenSSL error code of the refusal.
ELecturaFirma LeeFirma(const char* file, PCMS& cms, unsigned long& code) {
  const std::string path = std::string(file) + ".p7s";
  // Not blocked by a FIFO put in its place: only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    code = static_cast<unsigned long>(errno);
    return errno == ENOENT ? ELecturaFirma::NoHay : ELecturaFirma::Mala;
  }
  std::string bytes;
  struct stat st {};
  int fallo = 0;
  if (::fstat(fd, &st) != 0) {
    fallo = errno;
  } else if (!S_ISREG(st.st_mode)) {
    fallo = EISDIR;
  } else if (st.st_size > kMaxBytesFirma) {
    fallo = EFBIG;
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t hecho = 0;
    while (hecho < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + hecho, bytes.size() - hecho);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fallo = n < 0 ? errno : EIO;  // shrank while being read
        break;
      }
      hecho += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  if (fallo) {
    code = static_cast<unsigned long>(fallo);
    return ELecturaFirma::Mala;
  }

  PBIO mem(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
  if (mem) cms.reset(d2i_CMS_bio(mem.get(), nullptr));
  if (!cms) {
    code = ERR_peek_last_error();
    return ELecturaFirma::Mala;
  }
  if (OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
    cms.reset();
    code = ERR_PACK(ERR_LIB_CMS, 0, CMS_R_CONTENT_TYPE_NOT_SIGNED_DATA);
    return ELecturaFirma::Mala;
  }
  return ELecturaFirma::Ok;
}

// Every certificate of the "*.pem" files of folder. A file that holds
// something else adds what it held before that; a missing folder pins
// nothing. Null only when out of memory.
PCerts CargaFijados(const char* folder) {
  PCerts certs(sk_X509_new_null());
  if (!certs || !folder || !*folder) return certs;
  // A PEM block is never decrypted here: no password is ever asked for.
  pem_password_cb* sinClave = [](char*, int, int, void*) { return 0; };
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    if (it->path().extension() != ".pem" || !it->is_regular_file(ec2)) continue;
    PBIO in(BIO_new_file(it->path().c_str(), "r"));
    if (!in) continue;
    while (X509* x = PEM_read_bio_X509(in.get(), nullptr, sinClave, nullptr)) {
      if (sk_X509_push(certs.get(), x) <= 0) {
        X509_free(x);
        break;
      }
    }
  }
  return certs;
}

// The certificate of the signer: first among the pinned ones, then among
// those of the signature, the order in which CMS_verify looks for it.
X509* BuscaCertificado(CMS_SignerInfo* si, STACK_OF(X509) * a, STACK_OF(X509) * b) {
  for (STACK_OF(X509)* certs : {a, b}) {
    for (int i = 0; certs && i < sk_X509_num(certs); ++i)
      if (CMS_SignerInfo_cert_cmp(si, sk_X509_value(certs, i)) == 0) return sk_X509_value(certs, i);
  }
  return nullptr;
}

// The text cut to at most max UTF-16 units, on a character boundary.
void CortaUnidadesUtf16(std::string& text, int max) {
  int unidades = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    unidades += c >= 0xF0 ? 2 : 1;  // beyond the BMP: a surrogate pair
    if (unidades > max) {
      text.resize(i);
      return;
    }
  }
}

}  // namespace
}  // namespace firmas

TStringNomFitx PinnedPublishersFolder() {
  TStringNomFitx folder;
  folder.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "certs/publishers");
  return folder;
}

int VerifyEmbeddedSignature(const TStringNomFitx& file) {
  return VerifyEmbeddedSignature(file, PinnedPublishersFolder().c_str());
}

int VerifyEmbeddedSignature(const TStringNomFitx& file, const char* pinned) {
  if (file.IsEmpty()) return -1;
  const firmas::ColaErroresLimpia limpia;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;

  firmas::PCMS cms;
  unsigned long code = 0;
  switch (firmas::LeeFirma(file.c_str(), cms, code)) {
    case firmas::ELecturaFirma::NoHay:
      return 0;
    case firmas::ELecturaFirma::Mala:
      return -1;
    case firmas::ELecturaFirma::Ok:
      break;
  }
  // A signature carrying its own content would not be a signature of the file.
  if (CMS_is_detached(cms.get()) != 1) return -1;
  STACK_OF(CMS_SignerInfo)* firmantes = CMS_get0_SignerInfos(cms.get());
  if (sk_CMS_SignerInfo_num(firmantes) <= 0) return -1;

  const firmas::PCerts fijados = firmas::CargaFijados(pinned);
  firmas::PBIO datos(BIO_new_file(file.c_str(), "rb"));
  if (!fijados || !datos) return -1;
  // No chain to a root is built: pinning the signer's certificate is the trust.
  if (CMS_verify(cms.get(), fijados.get(), nullptr, datos.get(), nullptr,
                 CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1) {
    // A signer nobody can name cannot be checked, so it is not trusted; any
    // other refusal means the signature does not match the bytes.
    while (const unsigned long e = ERR_get_error())
      if (ERR_GET_LIB(e) == ERR_LIB_CMS && ERR_GET_REASON(e) == CMS_R_SIGNER_CERTIFICATE_NOT_FOUND) return 0;
    return -1;
  }

  X509* firmante = nullptr;
  CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(firmantes, 0), nullptr, &firmante, nullptr, nullptr);
  if (!firmante) return -1;
  for (int i = 0; i < sk_X509_num(fijados.get()); ++i)
    if (X509_cmp(firmante, sk_X509_value(fijados.get(), i)) == 0) return 1;
  return 0;
}

int CheckPublisherSignature(const TStringNomFitx& file, DString& signer, DString& err) {
  return CheckPublisherSignature(file, signer, err, PinnedPublishersFolder().c_str());
}

int CheckPublisherSignature(const TStringNomFitx& file, DString& signer, DString& err, const char* pinned) {
  if (file.IsEmpty()) {
    err = "No Filename";
    return 0;
  }
  const firmas::ColaErroresLimpia limpia;
  firmas::PCMS cms;
  unsigned long code = 0;
  if (firmas::LeeFirma(file.c_str(), cms, code) != firmas::ELecturaFirma::Ok) {
    err.Dsprintf("CryptQueryObject failed with %lx", code);
    return 0;
  }
  STACK_OF(CMS_SignerInfo)* firmantes = CMS_get0_SignerInfos(cms.get());
  if (sk_CMS_SignerInfo_num(firmantes) <= 0) {
    err = "CryptMsgGetParam failed with 0\n";
    return 0;
  }
  const firmas::PCerts fijados = firmas::CargaFijados(pinned);
  const firmas::PCerts propios(CMS_get1_certs(cms.get()));
  X509* cert = firmas::BuscaCertificado(sk_CMS_SignerInfo_value(firmantes, 0), fijados.get(), propios.get());
  if (!cert) {
    err = "CertFindCertificateInStore failed with 0\n";
    return 0;
  }
  return GetCertificateInfo(cert, signer, err);
}

int GetCertificateInfo(const CERT_CONTEXT* cert, DString& name, DString& err) {
  if (!cert) {
    err = "CertGetNameString failed.";
    return 0;
  }
  const X509_NAME* sujeto = X509_get_subject_name(cert);
  // The order in which a simple display name is chosen.
  static const int kNids[] = {NID_commonName, NID_organizationalUnitName, NID_organizationName,
                              NID_pkcs9_emailAddress};
  for (const int nid : kNids) {
    const int at = X509_NAME_get_index_by_NID(sujeto, nid, -1);
    if (at < 0) continue;
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujeto, at)));
    if (n < 0) {
      ERR_clear_error();
      err = "CertGetNameString failed.";
      return 0;
    }
    // Stops at an embedded zero, as a C string would.
    std::string text(utf8 ? reinterpret_cast<const char*>(utf8) : "");
    OPENSSL_free(utf8);
    firmas::CortaUnidadesUtf16(text, 127);
    name = text.c_str();
    return 1;
  }
  name = "";
  return 1;
}
