#pragma once
// The Twofish text schemes of the cipher front end. A text is (optionally)
// compressed, zero-padded to whole 16-byte blocks, enciphered in CBC mode
// under a fresh random vector, and written as vector + cipher bytes in hex
// or Base64.

#include "foundation/codecs/crypt.h"

// zlib (RFC 1950) compression of the zlib schemes.
class ZipCompressionUtil {
 public:
  // Replaces the n bytes of text by their zlib form followed by 1 to 16 zero
  // bytes up to a multiple of 16; m = that size. True. Throws std::bad_alloc
  // when zlib cannot get memory, the only way it can fail here, so that no
  // uncompressed text is ever written by a compressing scheme.
  static bool Compress(DString& text, int n, int& m);
  // Inflates the zlib stream at the start of the n bytes of data (what
  // follows it is ignored) into data, followed by a zero byte; m = inflated
  // size. False, data untouched, when the bytes do not inflate.
  static bool Decompress(DString& data, int n, int& m);
};

// "TwoFish", "TwoFishHexa": hex text, no compression.
class TCryptTwoFishQOR : public TCryptBase {
 public:
  // Nothing is written (out emptied) when the key is empty or the system
  // gives no random bytes: the text is never passed on in the clear.
  void Encripta(const DString& in, DString& out) override;
  // False, out unchanged, for a text that cannot be read, that holds a
  // vector and nothing more, or whose cipher part is not whole blocks. An
  // empty text deciphers to the empty text.
  bool Desencripta(const DString& in, DString& out) override;

  // The first n bytes of data as text, in place.
  virtual void Encode(DString& data, int n);
  // The text back to bytes in place, n = their count; false when unreadable.
  virtual bool Decode(DString& text, int& n);
  // May replace the n bytes by m compressed bytes; true when it did.
  virtual bool Compress(DString& text, int n, int& m);
  // Undoes Compress; m = the plain size.
  virtual bool Decompress(DString& data, int n, int& m);
};

// "TwoFishBase64": Base64 text.
class TCryptTwoFishBase64QOR : public TCryptTwoFishQOR {
 public:
  void Encode(DString& data, int n) override;
  bool Decode(DString& text, int& n) override;
};

// "ZipTwoFishBase64": zlib, then Base64 text.
class TCryptZipTwoFishBase64QOR : public TCryptTwoFishBase64QOR {
 public:
  bool Compress(DString& text, int n, int& m) override;
  bool Decompress(DString& data, int n, int& m) override;
};

// "ZipTwoFishHexa": zlib, then hex text.
class TCryptZipTwoFishHexaQOR : public TCryptTwoFishQOR {
 public:
  bool Compress(DString& text, int n, int& m) override;
  bool Decompress(DString& data, int n, int& m) override;
};
