#include "foundation/codecs/sha.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <new>

#include "foundation/codecs/textcodes.h"
#include "foundation/text/dstring.h"
#include "platform/bytes.h"

// ---- SHA1 ----

bool SHA1::ToString(DString& key, const char* data, int length, DString& out) {
  return CoreHmacSHA1(key, data, length, out);
}

bool SHA1::CoreHmacSHA1(DString& key, const char* data, int length, DString& out) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLength = 0;
  static const unsigned char kNothing = 0;
  if (length < 0 || !data) length = 0;
  // HMAC hashes a key longer than the 64-byte block first, as RFC 2104 says.
  if (!HMAC(EVP_sha1(), key.c_str(), key.strlen(), length ? reinterpret_cast<const unsigned char*>(data) : &kNothing,
            size_t(length), mac, &macLength))
    throw std::bad_alloc();  // libcrypto fails only when it cannot allocate
  DString b64;
  String_to_Base64Str(reinterpret_cast<const char*>(mac), b64, int(macLength));
  out << b64;
  return true;
}

bool SHA1::CoreSHA1(const int* words, int count, int bits, int* state) {
  if (count < 0 || bits < 0 || bits % 8 != 0 || int64_t(bits) > int64_t(count) * 32) return false;
  const int n = bits / 8;
  unsigned char* bytes = new unsigned char[size_t(n) + 1];
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(uint32_t(words[i / 4]) >> (24 - 8 * (i % 4)));
  unsigned char md[20];
  unsigned int mdLength = 0;
  const int ok = EVP_Digest(bytes, size_t(n), md, &mdLength, EVP_sha1(), nullptr);
  delete[] bytes;
  if (!ok) throw std::bad_alloc();
  for (int i = 0; i < 5; ++i)
    state[i] = int(platform::LoadBE32(md + 4 * i));
  return true;
}

int* SHA1::Str2Binb(const char* text, int length, int minWords, int& count) {
  if (length < 0 || !text) length = 0;
  count = (length + 3) / 4;
  if (count < minWords) count = minWords;
  int* words = new int[size_t(count) + (count == 0)]();
  for (int i = 0; i < length; ++i)
    words[i / 4] = int(uint32_t(words[i / 4]) | uint32_t(static_cast<unsigned char>(text[i])) << (24 - 8 * (i % 4)));
  return words;
}

void SHA1::Binb2b64(const int* words, int count, DString& out) {
  if (count <= 0) return;
  const int n = 4 * count;
  char* bytes = new char[size_t(n)];
  for (int i = 0; i < n; ++i) bytes[i] = char(uint32_t(words[i / 4]) >> (24 - 8 * (i % 4)));
  DString b64;
  String_to_Base64Str(bytes, b64, n);
  delete[] bytes;
  out << b64;
}

// ---- SHA256 ----

namespace {
EVP_MD_CTX* NewSha256() {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (!ctx || !EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr)) {
    EVP_MD_CTX_free(ctx);
    throw std::bad_alloc();
  }
  return ctx;
}
}  // namespace

SHA256::SHA256() : ctx_(NewSha256()) {}

SHA256::~SHA256() { EVP_MD_CTX_free(ctx_); }

SHA256::SHA256(const SHA256& other) : ctx_(NewSha256()) {
  if (!EVP_MD_CTX_copy_ex(ctx_, other.ctx_)) {
    EVP_MD_CTX_free(ctx_);
    throw std::bad_alloc();
  }
}

SHA256& SHA256::operator=(const SHA256& other) {
  if (this != &other && !EVP_MD_CTX_copy_ex(ctx_, other.ctx_)) throw std::bad_alloc();
  return *this;
}

void SHA256::reset() {
  if (!EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr)) throw std::bad_alloc();
}

void SHA256::add(const void* data, unsigned long long length) {
  if (length && !EVP_DigestUpdate(ctx_, data, size_t(length))) throw std::bad_alloc();
}

void SHA256::getHash(unsigned char* out) const {
  // Finish a copy, so the running computation goes on untouched.
  EVP_MD_CTX* copy = EVP_MD_CTX_new();
  unsigned int n = 0;
  const bool ok = copy && EVP_MD_CTX_copy_ex(copy, ctx_) && EVP_DigestFinal_ex(copy, out, &n);
  EVP_MD_CTX_free(copy);
  if (!ok) throw std::bad_alloc();
}

std::string SHA256::getHash() const {
  unsigned char md[32];
  getHash(md);
  static const char kHex[] = "0123456789abcdef";
  std::string text(64, '0');
  for (int i = 0; i < 32; ++i) {
    text[size_t(2 * i)] = kHex[md[i] >> 4];
    text[size_t(2 * i + 1)] = kHex[md[i] & 15];
  }
  return text;
}

std::string SHA256::operator()(const void* data, unsigned long long length) {
  reset();
  add(data, length);
  return getHash();
}

std::string SHA256::operator()(const std::string& text) { return (*this)(text.data(), text.size()); }
