#include "foundation/codecs/cryptopenssl.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "foundation/codecs/cipherkeys.h"
#include "foundation/codecs/textcodes.h"
#include "foundation/text/stringerr.h"

namespace {

const char kRandomFailed[] = "TCrypOpenSSL : Could not create random bytes.";
const char kKeyFailed[] = "TCrypOpenSSL : Could not set encryption key.";
const char kCorrupted[] = "Corrupted File";
const char kBadBase64[] = "TCrypOpenSSL : Corrupted Base64 text.";

constexpr int kVectorTextLength = 24;  // Base64 of 16 bytes

// The counter state: libcrypto's cipher context holds the counter block,
// the key-stream block and the count of its bytes used.
struct TCryptoOpenSSLCTRState {
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

bool GenerateInputVector(unsigned char vector[16], TStringErr& err) {
  if (RAND_bytes(vector, 16) == 1) return true;
  err << kRandomFailed;
  return false;
}

void AppendInputVector(std::string& out, const unsigned char vector[16]) {
  DString text;
  String_to_Base64Str(reinterpret_cast<const char*>(vector), text, 16);
  out.append(text.c_str(), size_t(text.strlen()));
}

// The 128-bit key is the first 16 bytes of the key text.
bool InitializeEncryptionKey(const DString& keyText, unsigned char key[16], TStringErr& err) {
  if (keyText.strlen() < 16) {
    err << kKeyFailed;
    return false;
  }
  std::memcpy(key, keyText.c_str(), 16);
  return true;
}

// The counter starts at the vector and counts up as one 128-bit big-endian
// number per block.
bool InitCTR(const unsigned char key[16], const unsigned char vector[16], TCryptoOpenSSLCTRState& state,
             TStringErr& err) {
  if (!state.ctx || EVP_EncryptInit_ex(state.ctx.get(), EVP_aes_128_ctr(), nullptr, key, vector) != 1) {
    err << kKeyFailed;
    return false;
  }
  return true;
}

// Counter mode is its own inverse: one routine for both directions. Writes
// n bytes at w.
void RunCTR(TCryptoOpenSSLCTRState& state, const char* in, size_t n, char* w) {
  const unsigned char* r = reinterpret_cast<const unsigned char*>(in);
  unsigned char* o = reinterpret_cast<unsigned char*>(w);
  while (n) {
    const int chunk = n > (1u << 30) ? (1 << 30) : int(n);
    int done = 0;
    if (EVP_EncryptUpdate(state.ctx.get(), o, &done, r, chunk) != 1 || done != chunk) throw std::bad_alloc();
    o += chunk;
    r += chunk;
    n -= size_t(chunk);
  }
}

// True when p lies inside the storage of s, which resizing s may move.
bool Inside(const char* p, const std::string& s) {
  const auto at = reinterpret_cast<uintptr_t>(p), begin = reinterpret_cast<uintptr_t>(s.data());
  return at >= begin && at < begin + s.capacity() + 1;
}

}  // namespace

TCrypOpenSSL::TCrypOpenSSL(const char* key, bool base64) : base64_(base64) {
  if (key && *key)
    key_ = key;
  else
    key_ = CipherKeys::OrderFileKey();
}

bool TCrypOpenSSL::EncryptBytes(const char* in, size_t n, std::string& out, TStringErr& err) const {
  unsigned char vector[16], key[16];
  if (!GenerateInputVector(vector, err)) return false;
  std::string head;
  AppendInputVector(head, vector);
  if (!InitializeEncryptionKey(key_, key, err)) return false;
  TCryptoOpenSSLCTRState state;
  const bool ok = InitCTR(key, vector, state, err);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return false;
  std::string copy;
  if (n && Inside(in, out)) {
    copy.assign(in, n);
    in = copy.data();
  }
  if (base64_) {
    std::string cipher(n, '\0');
    RunCTR(state, in, n, cipher.data());
    DString text;
    String_to_Base64Str(cipher.data(), text, int(cipher.size()));
    out = head;
    out.append(text.c_str(), size_t(text.strlen()));
  } else {
    // Written in place: reusing out's storage spares a fresh allocation
    // (and its page faults) per call on large inputs.
    out.resize(head.size() + n);
    std::memcpy(out.data(), head.data(), head.size());
    RunCTR(state, in, n, out.data() + head.size());
  }
  return true;
}

bool TCrypOpenSSL::DecryptBytes(const char* in, size_t n, std::string& out, TStringErr& err) const {
  unsigned char key[16];
  if (!InitializeEncryptionKey(key_, key, err)) return false;
  char head[kVectorTextLength + 1] = {};
  if (n >= size_t(kVectorTextLength)) std::memcpy(head, in, kVectorTextLength);
  DString vector;
  if (n < size_t(kVectorTextLength) || CodBase64Str_to_String(head, vector) != 16) {
    OPENSSL_cleanse(key, sizeof key);
    err = kCorrupted;
    return false;
  }
  const char* body = in + kVectorTextLength;
  size_t bodyLength = n - kVectorTextLength;
  std::string decoded;
  if (base64_) {
    // The rest must be one Base64 text: a zero byte inside would cut it.
    const std::string text(body, bodyLength);
    DString bytes;
    const int count = text.find('\0') == std::string::npos ? CodBase64Str_to_String(text.c_str(), bytes) : -1;
    if (count < 0) {
      OPENSSL_cleanse(key, sizeof key);
      err = kBadBase64;
      return false;
    }
    decoded.assign(bytes.c_str(), size_t(count));
    body = decoded.data();
    bodyLength = decoded.size();
  } else if (bodyLength && Inside(body, out)) {
    decoded.assign(body, bodyLength);
    body = decoded.data();
  }
  TCryptoOpenSSLCTRState state;
  const bool ok = InitCTR(key, reinterpret_cast<const unsigned char*>(vector.c_str()), state, err);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return false;
  out.resize(bodyLength);
  RunCTR(state, body, bodyLength, out.data());
  return true;
}
