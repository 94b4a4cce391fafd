#pragma once
// The cipher front end: texts that are stored or sent enciphered go through
// TCryptQOR, built with a scheme name, then given a key text.

#include "foundation/text/dstring.h"

// The key type of the two-key slot; no scheme uses it.
class TLlaveQOR {};

class TCryptBase {
 public:
  virtual ~TCryptBase() = default;
  // Every scheme ignores it.
  virtual void Carga_Llaves(TLlaveQOR& a, TLlaveQOR& b);
  // Stores the key text (null: empty).
  virtual void Carga_Llave(const char* key);
  // Enciphers in into out; the base leaves out as it was.
  virtual void Encripta(const DString& in, DString& out);
  // Deciphers in into out; the base answers false and leaves out.
  virtual bool Desencripta(const DString& in, DString& out);
  // Signs in into out; the base answers false and writes nothing.
  virtual bool Firma(const DString& in, DString& out);

 protected:
  DString key_;
};

// Front end: owns the scheme named at construction and passes every
// operation on to it, key included.
//   "QOR7", "MD5", "crypt23", "NSM", "TwoFish" / "TwoFishHexa",
//   "TwoFishBase64", "ZipTwoFishBase64", "ZipTwoFishHexa"; names are
// compared exactly, and any other name gives the do-nothing scheme.
class TCryptQOR : public TCryptBase {
 public:
  explicit TCryptQOR(const char* name);
  ~TCryptQOR() override;
  TCryptQOR(const TCryptQOR&) = delete;
  TCryptQOR& operator=(const TCryptQOR&) = delete;

  void Carga_Llaves(TLlaveQOR& a, TLlaveQOR& b) override;
  void Carga_Llave(const char* key) override;
  void Encripta(const DString& in, DString& out) override;
  bool Desencripta(const DString& in, DString& out) override;
  bool Firma(const DString& in, DString& out) override;

  // The scheme object (never null).
  TCryptBase* Scheme() const { return scheme_; }

 private:
  TCryptBase* scheme_;
};

// Keeps every base operation.
class TCryptNulo : public TCryptBase {};

// out = 32 upper-case hex digits of the MD5 of in's text. Answers false.
class TCryptMD5 : public TCryptBase {
 public:
  bool Firma(const DString& in, DString& out) override;
};

// Signed scramble: hex of the masked, word-reversed bytes, then the MD5
// signature of the plain text. Deciphering checks the signature.
class TCryptQOR7 : public TCryptBase {
 public:
  void Encripta(const DString& in, DString& out) override;
  // False, out unchanged, for 33 characters or fewer; false, out emptied,
  // when the signature does not match.
  bool Desencripta(const DString& in, DString& out) override;
};

// Running shift: byte i + (start - i). The result has as many bytes as the
// input; a byte that becomes zero ends it as a text.
class TCrypt23 : public TCryptBase {
 public:
  void Encripta(const DString& in, DString& out) override;
  bool Desencripta(const DString& in, DString& out) override;
};

// Cyclic shift: byte i + (i mod P) - H; same text caveat as TCrypt23.
class TCryptNSM : public TCryptBase {
 public:
  void Encripta(const DString& in, DString& out) override;
  bool Desencripta(const DString& in, DString& out) override;
};
