#pragma once
// SHA-1 (FIPS 180-4) inside HMAC-SHA-1 (RFC 2104) with Base64 output, for
// OAuth request signatures; SHA-256 (FIPS 180-4) with lower-case hex output,
// for AWS Signature Version 4. The digests themselves run in libcrypto.

#include <string>

class DString;
struct evp_md_ctx_st;

class SHA1 {
 public:
  // HMAC-SHA-1 of length bytes of data under the key's text (up to its
  // terminating zero), appended to out as 28 Base64 characters. True.
  static bool ToString(DString& key, const char* data, int length, DString& out);
  static bool CoreHmacSHA1(DString& key, const char* data, int length, DString& out);

  // SHA-1 of the first bits bits of count big-endian words; writes the five
  // state words. False (state untouched) unless bits is a whole number of
  // bytes within 0 .. 32 * count.
  static bool CoreSHA1(const int* words, int count, int bits, int* state);
  // Packs length bytes into a new zero-filled array of big-endian words;
  // count = max(ceil(length / 4), minWords). The caller frees it (delete[]).
  static int* Str2Binb(const char* text, int length, int minWords, int& count);
  // Appends the Base64 text of the 4 * count big-endian bytes of words.
  static void Binb2b64(const int* words, int count, DString& out);
};

class SHA256 {
 public:
  SHA256();
  ~SHA256();
  SHA256(const SHA256& other);
  SHA256& operator=(const SHA256& other);

  // Standard initial state, no bytes.
  void reset();
  void add(const void* data, unsigned long long length);
  // Digest of everything added so far: 64 lower-case hex digits, or 32
  // bytes. The running computation is left as it was, so more bytes may
  // follow.
  std::string getHash() const;
  void getHash(unsigned char* out) const;
  // reset, add, getHash.
  std::string operator()(const void* data, unsigned long long length);
  std::string operator()(const std::string& text);

 private:
  evp_md_ctx_st* ctx_;
};
