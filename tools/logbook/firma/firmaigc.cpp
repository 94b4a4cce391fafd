#include "tools/logbook/firma/firmaigc.h"

#include <cstring>

#include "foundation/codecs/md5.h"

namespace {

// Mixed into every digest, so that a record cannot be forged from the file
// alone; writer and checker must agree on it.
constexpr char kConstanteFirma[] = "604218937251806473";
constexpr char kEtiquetaFirma[] = "GAA23DE96";

}  // namespace

TDatosFirmaIGC_md5_FicheroQOR::TDatosFirmaIGC_md5_FicheroQOR() : ctx_(new MD5Context) { MD5Init_(ctx_); }

TDatosFirmaIGC_md5_FicheroQOR::~TDatosFirmaIGC_md5_FicheroQOR() { delete ctx_; }

void TDatosFirmaIGC_md5_FicheroQOR::Anyade(const char* data, int len) {
  if (data && len > 0) MD5Update_(ctx_, reinterpret_cast<const unsigned char*>(data), unsigned(len));
}

DString TDatosFirmaIGC_md5_FicheroQOR::Fin(char letra) const {
  MD5Context copia = *ctx_;
  MD5Update_(&copia, reinterpret_cast<const unsigned char*>(kConstanteFirma), sizeof kConstanteFirma - 1);
  unsigned char digest[16];
  MD5Final_(digest, &copia);
  static constexpr char kHex[] = "0123456789ABCDEF";
  char texto[sizeof kEtiquetaFirma + 32];
  std::memcpy(texto, kEtiquetaFirma, sizeof kEtiquetaFirma - 1);
  char* h = texto + sizeof kEtiquetaFirma - 1;
  for (unsigned char b : digest) {
    *h++ = kHex[b >> 4];
    *h++ = kHex[b & 15];
  }
  *h = '\0';
  texto[0] = letra;
  return DString(texto);
}

void TDatosFirmaIGC_md5_FicheroQOR::Reset() { MD5Init_(ctx_); }
