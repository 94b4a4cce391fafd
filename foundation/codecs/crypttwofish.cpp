#include "foundation/codecs/crypttwofish.h"

#include <openssl/rand.h>
#include <zlib.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/codecs/codecs_internal.h"
#include "foundation/codecs/textcodes.h"
#include "foundation/codecs/twofish.h"

namespace {

using codecs_detail::HexValue;
using codecs_detail::SetBytes;

}  // namespace

// ---- ZipCompressionUtil ----

bool ZipCompressionUtil::Compress(DString& text, int n, int& m) {
  if (n < 0) return false;
  // compressBound leaves zlib no way to run out of room.
  uLongf size = compressBound(uLong(n));
  std::vector<unsigned char> buf(size + 16);
  static const unsigned char kNothing = 0;
  const int rc = compress(buf.data(), &size, n ? reinterpret_cast<const Bytef*>(text.c_str()) : &kNothing, uLong(n));
  if (rc != Z_OK) throw std::bad_alloc();
  const int padded = int((size / 16 + 1) * 16);  // 1 to 16 zero bytes
  std::memset(buf.data() + size, 0, size_t(padded) - size);
  SetBytes(text, buf.data(), padded);
  m = padded;
  return true;
}

bool ZipCompressionUtil::Decompress(DString& data, int n, int& m) {
  if (n <= 0) return false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  // Grows as needed: a text the schemes wrote always inflates, however
  // large it was (zlib bounds the ratio, so the input bounds the output).
  std::string plain(std::max<size_t>(size_t(n) * 4, 4096), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.c_str()));
  zs.avail_in = uInt(n);
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (zs.total_out == plain.size()) {
      if (plain.size() >= size_t(INT_MAX) - 16) break;
      plain.resize(std::min(plain.size() * 2, size_t(INT_MAX) - 16));
    }
    zs.next_out = reinterpret_cast<Bytef*>(plain.data()) + zs.total_out;
    zs.avail_out = uInt(plain.size() - zs.total_out);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_BUF_ERROR && zs.avail_out != 0) break;  // input ended mid-stream
    if (rc == Z_BUF_ERROR) rc = Z_OK;
  }
  const size_t total = zs.total_out;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return false;
  SetBytes(data, plain.data(), int(total));
  m = int(total);
  return true;
}

// ---- TCryptTwoFishQOR ----

void TCryptTwoFishQOR::Encode(DString& data, int n) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text(size_t(n) * 2, '0');
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.c_str());
  for (int i = 0; i < n; ++i) {
    text[size_t(2 * i)] = kHex[p[i] >> 4];
    text[size_t(2 * i + 1)] = kHex[p[i] & 15];
  }
  SetBytes(data, text.data(), int(text.size()));
}

bool TCryptTwoFishQOR::Decode(DString& text, int& n) {
  const int len = text.strlen();
  if (len % 2 != 0) return false;
  std::string bytes(size_t(len / 2), '\0');
  const char* s = text.c_str();
  for (int i = 0; i < len / 2; ++i) {
    const int hi = HexValue(s[2 * i]), lo = HexValue(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[size_t(i)] = char(hi << 4 | lo);
  }
  SetBytes(text, bytes.data(), len / 2);
  n = len / 2;
  return true;
}

bool TCryptTwoFishQOR::Compress(DString&, int n, int& m) {
  m = n;
  return false;
}

bool TCryptTwoFishQOR::Decompress(DString&, int n, int& m) {
  m = n;
  return true;
}

void TCryptTwoFishQOR::Encripta(const DString& in, DString& out) {
  unsigned char vector[16];
  const int keyLength = key_.strlen();
  // With no key EncriptaB enciphers nothing, and with no random bytes there
  // is no vector: either way the text would go out readable.
  if (keyLength == 0 || RAND_bytes(vector, 16) != 1) {
    out.Vacia();
    return;
  }
  TCryptTwoFish cipher(key_.c_str(), keyLength, reinterpret_cast<const char*>(vector));
  const int n = in.strlen();
  DString work;
  SetBytes(work, in.c_str(), n);
  int m = n;
  if (!Compress(work, n, m)) {
    m = (n / 16 + 1) * 16;  // 1 to 16 zero bytes
    char* w = work.pchar(m, true);
    std::memset(w + n, 0, size_t(m - n));
  }
  // vector + cipher bytes, then the text form.
  std::string block(size_t(m) + 16, '\0');
  std::memcpy(block.data(), vector, 16);
  std::memcpy(block.data() + 16, work.c_str(), size_t(m));
  cipher.EncriptaB(block.data() + 16, m);
  SetBytes(out, block.data(), m + 16);
  Encode(out, m + 16);
}

bool TCryptTwoFishQOR::Desencripta(const DString& in, DString& out) {
  DString work;
  SetBytes(work, in.c_str(), in.strlen());
  int k = 0;
  if (!Decode(work, k)) return false;
  if (k == 0) {  // the empty text stands for the empty text
    out.Vacia();
    return true;
  }
  // A vector alone (or less) was never written by Encripta.
  if (k <= 16 || (k - 16) % 16 != 0) return false;
  TCryptTwoFish cipher(key_.c_str(), key_.strlen(), work.c_str());
  DString plain;
  SetBytes(plain, work.c_str() + 16, k - 16);
  cipher.DesencriptaB(plain.p(), k - 16);
  int m = 0;
  if (!Decompress(plain, k - 16, m)) return false;
  out = plain;  // as text: ends at the first zero, dropping the padding
  return true;
}

// ---- Base64 and zlib forms ----

void TCryptTwoFishBase64QOR::Encode(DString& data, int n) { String_to_Base64Str(data.c_str(), data, n); }

bool TCryptTwoFishBase64QOR::Decode(DString& text, int& n) {
  const int count = CodBase64Str_to_String(text.c_str(), text);
  if (count < 0) return false;
  n = count;
  return true;
}

bool TCryptZipTwoFishBase64QOR::Compress(DString& text, int n, int& m) { return ZipCompressionUtil::Compress(text, n, m); }
bool TCryptZipTwoFishBase64QOR::Decompress(DString& data, int n, int& m) {
  return ZipCompressionUtil::Decompress(data, n, m);
}
bool TCryptZipTwoFishHexaQOR::Compress(DString& text, int n, int& m) { return ZipCompressionUtil::Compress(text, n, m); }
bool TCryptZipTwoFishHexaQOR::Decompress(DString& data, int n, int& m) {
  return ZipCompressionUtil::Decompress(data, n, m);
}
