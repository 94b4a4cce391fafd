#include "foundation/codecs/crypt.h"

#include <cstring>
#include <string>

#include "foundation/codecs/codecs_internal.h"
#include "foundation/codecs/crypttwofish.h"
#include "foundation/codecs/md5.h"

namespace {

// Scheme constants. Stored texts depend on them: never change them.
constexpr uint8_t kQor7MaskMultiplier = 0x9D;
constexpr uint8_t kQor7MaskByte = 0x5A;
constexpr uint8_t kCrypt23Start = 0x17;
constexpr int kNsmCycle = 7;  // P
constexpr int kNsmShift = 3;  // H, below P

const char kHexDigits[] = "0123456789ABCDEF";

using codecs_detail::HexValue;
using codecs_detail::SetBytes;

// Both steps undo themselves, so the same two serve both directions.
void ReverseWords(std::string& b) {
  for (size_t i = 0; i + 4 <= b.size(); i += 4) {
    std::swap(b[i], b[i + 3]);
    std::swap(b[i + 1], b[i + 2]);
  }
}
void Mask(std::string& b) {
  for (size_t i = 0; i < b.size(); ++i) b[i] = char(uint8_t(b[i]) ^ uint8_t(uint8_t(i) * kQor7MaskMultiplier) ^ kQor7MaskByte);
}

}  // namespace

// ---- TCryptBase ----

void TCryptBase::Carga_Llaves(TLlaveQOR&, TLlaveQOR&) {}
void TCryptBase::Carga_Llave(const char* key) { key_ = key ? key : ""; }
void TCryptBase::Encripta(const DString&, DString&) {}
bool TCryptBase::Desencripta(const DString&, DString&) { return false; }
bool TCryptBase::Firma(const DString&, DString&) { return false; }

// ---- TCryptQOR ----

TCryptQOR::TCryptQOR(const char* name) {
  const std::string n = name ? name : "";
  if (n == "QOR7") scheme_ = new TCryptQOR7;
  else if (n == "MD5") scheme_ = new TCryptMD5;
  else if (n == "crypt23") scheme_ = new TCrypt23;
  else if (n == "NSM") scheme_ = new TCryptNSM;
  else if (n == "TwoFish" || n == "TwoFishHexa") scheme_ = new TCryptTwoFishQOR;
  else if (n == "TwoFishBase64") scheme_ = new TCryptTwoFishBase64QOR;
  else if (n == "ZipTwoFishBase64") scheme_ = new TCryptZipTwoFishBase64QOR;
  else if (n == "ZipTwoFishHexa") scheme_ = new TCryptZipTwoFishHexaQOR;
  else scheme_ = new TCryptNulo;
}

TCryptQOR::~TCryptQOR() { delete scheme_; }

void TCryptQOR::Carga_Llaves(TLlaveQOR& a, TLlaveQOR& b) { scheme_->Carga_Llaves(a, b); }
void TCryptQOR::Carga_Llave(const char* key) { scheme_->Carga_Llave(key); }
void TCryptQOR::Encripta(const DString& in, DString& out) { scheme_->Encripta(in, out); }
bool TCryptQOR::Desencripta(const DString& in, DString& out) { return scheme_->Desencripta(in, out); }
bool TCryptQOR::Firma(const DString& in, DString& out) { return scheme_->Firma(in, out); }

// ---- TCryptMD5 ----

bool TCryptMD5::Firma(const DString& in, DString& out) {
  char digest[17];
  MD5_String(in.c_str(), -1, digest);
  char hex[32];
  for (int i = 0; i < 16; ++i) {
    hex[2 * i] = kHexDigits[uint8_t(digest[i]) >> 4];
    hex[2 * i + 1] = kHexDigits[uint8_t(digest[i]) & 15];
  }
  out.memcpy(hex, 32);
  return false;
}

// ---- TCryptQOR7 ----

void TCryptQOR7::Encripta(const DString& in, DString& out) {
  DString signature;
  TCryptMD5().Firma(in, signature);
  std::string b(in.c_str(), size_t(in.strlen()));
  ReverseWords(b);
  Mask(b);
  std::string text;
  text.reserve(2 * b.size() + 32);
  for (unsigned char c : b) {
    text += kHexDigits[c >> 4];
    text += kHexDigits[c & 15];
  }
  text += signature.c_str();
  out.memcpy(text.data(), int(text.size()));
}

bool TCryptQOR7::Desencripta(const DString& in, DString& out) {
  const int n = in.strlen();
  if (n <= 33) return false;
  const std::string body(in.c_str(), size_t(n - 32));
  const std::string signature(in.c_str() + n - 32, 32);
  std::string b;
  if (body.size() % 2 != 0) {
    b = body;  // an odd body is not read as hex: its own text is signed
  } else {
    b.resize(body.size() / 2);
    for (size_t i = 0; i < b.size(); ++i) {
      const int hi = HexValue(body[2 * i]), lo = HexValue(body[2 * i + 1]);
      if (hi < 0 || lo < 0) {  // not hex: cannot carry a valid signature
        out.Vacia();
        return false;
      }
      b[i] = char(hi << 4 | lo);
    }
    Mask(b);
    ReverseWords(b);
  }
  DString plain;
  SetBytes(plain, b.data(), int(b.size()));
  DString check;
  TCryptMD5().Firma(plain, check);
  if (signature != check.c_str()) {
    out.Vacia();
    return false;
  }
  out = plain;
  return true;
}

// ---- TCrypt23 ----

void TCrypt23::Encripta(const DString& in, DString& out) {
  const int n = in.strlen();
  std::string b(in.c_str(), size_t(n));
  uint8_t k = kCrypt23Start;
  for (int i = 0; i < n; ++i, --k) b[size_t(i)] = char(uint8_t(b[size_t(i)]) + k);
  SetBytes(out, b.data(), n);
}

bool TCrypt23::Desencripta(const DString& in, DString& out) {
  const int n = in.strlen();
  std::string b(in.c_str(), size_t(n));
  uint8_t k = kCrypt23Start;
  for (int i = 0; i < n; ++i, --k) b[size_t(i)] = char(uint8_t(b[size_t(i)]) - k);
  SetBytes(out, b.data(), n);
  return true;
}

// ---- TCryptNSM ----

void TCryptNSM::Encripta(const DString& in, DString& out) {
  const int n = in.strlen();
  std::string b(in.c_str(), size_t(n));
  for (int i = 0; i < n; ++i) b[size_t(i)] = char(uint8_t(b[size_t(i)]) + (i % kNsmCycle) - kNsmShift);
  SetBytes(out, b.data(), n);
}

bool TCryptNSM::Desencripta(const DString& in, DString& out) {
  const int n = in.strlen();
  std::string b(in.c_str(), size_t(n));
  for (int i = 0; i < n; ++i) b[size_t(i)] = char(uint8_t(b[size_t(i)]) - (i % kNsmCycle) + kNsmShift);
  SetBytes(out, b.data(), n);
  return true;
}
