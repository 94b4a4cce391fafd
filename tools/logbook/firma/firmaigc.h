#pragma once
// TDatosFirmaIGC_md5_FicheroQOR: gathers the bytes of an IGC file as it is
// written and gives the file's own security record (the "G" line) at the
// end: an MD5 digest over those bytes and a constant of the program,
// behind a fixed tag. One accumulator belongs to one file being written.

#include "foundation/text/dstring.h"

struct MD5Context;

class TDatosFirmaIGC_md5_FicheroQOR {
 public:
  TDatosFirmaIGC_md5_FicheroQOR();
  ~TDatosFirmaIGC_md5_FicheroQOR();
  TDatosFirmaIGC_md5_FicheroQOR(const TDatosFirmaIGC_md5_FicheroQOR&) = delete;
  TDatosFirmaIGC_md5_FicheroQOR& operator=(const TDatosFirmaIGC_md5_FicheroQOR&) = delete;

  void Anyade(const char* data, int len);
  // The 41-character record for the bytes gathered so far, its first
  // character replaced by letra; the digest stays open for more bytes.
  DString Fin(char letra) const;
  // Starts a new digest.
  void Reset();

 private:
  MD5Context* ctx_;
};
