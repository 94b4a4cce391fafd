#pragma once
// AES-128 in counter mode through libcrypto. An enciphered result is the
// 24-character Base64 text of its random 16-byte initial counter block,
// then either the raw cipher bytes or their Base64 text. No padding, no
// authentication tag: the layout the order-file peer reads.

#include <cstddef>
#include <string>

#include "foundation/text/dstring.h"

class DStringB;
class TFicheroQOR;
class TStringErr;
class TStringNomFitx;

class TCrypOpenSSL {
 public:
  // key null or empty: the order-file key setting (CipherKeys). Only the
  // first 16 bytes are used; a shorter key makes every operation fail.
  explicit TCrypOpenSSL(const char* key = nullptr, bool base64 = false);

  // Enciphers the bytes of in. False, out unchanged, with a message
  // appended to err when the system gives no random bytes or the key cannot
  // be set.
  bool Encrypt(const DStringB& in, DStringB& out, TStringErr& err) const;
  // Deciphers the bytes of in. False, out unchanged: "Corrupted File" when
  // the first 24 characters are not the Base64 text of 16 bytes; with the
  // Base64 flag, "TCrypOpenSSL : Corrupted Base64 text." when the rest is
  // not Base64; a message appended when the key cannot be set.
  bool Decrypt(const DStringB& in, DStringB& out, TStringErr& err) const;

  // The stream forms (cryptopenssl_files.cpp). Encrypt enciphers the rest
  // of in into out and closes in; Decrypt deciphers the rest of in into
  // out. Both fail as the byte-string forms do, and also when in cannot be
  // read to its end or out refuses a write (a message appended to err);
  // out may then hold part of a result.
  bool Encrypt(TFicheroQOR& in, TFicheroQOR& out, TStringErr& err) const;
  bool Decrypt(TFicheroQOR& in, TFicheroQOR& out, TStringErr& err) const;
  // Whole files: source read in binary, target written through a temporary
  // that replaces it only on success. False with the error of the open or
  // of the cipher; a failure leaves the target as it was (or absent).
  bool EncryptCTR128File(const TStringNomFitx& source, const TStringNomFitx& target, TStringErr& err) const;
  bool DecryptCTR128File(const TStringNomFitx& source, const TStringNomFitx& target, TStringErr& err) const;

  // The same on n bytes at in, the result replacing out; the byte-string
  // and stream forms run through these.
  bool EncryptBytes(const char* in, size_t n, std::string& out, TStringErr& err) const;
  bool DecryptBytes(const char* in, size_t n, std::string& out, TStringErr& err) const;

 private:
  DString key_;
  bool base64_;
};
