#include "platform/iconv.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <string>

#include "platform/bytes.h"

namespace platform {

namespace {

std::atomic<int> g_acp{1252};

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

bool IsSingleByte(int cp) {
  return cp == 874 || (cp >= 1250 && cp <= 1258) || (cp >= 28591 && cp <= 28606) || cp == 20127 ||
         cp == 20866 || cp == 21866 || (cp >= 437 && cp <= 869);
}

std::string IconvName(int cp) {
  switch (cp) {
    case 65001: return "UTF-8";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    default: break;
  }
  if (cp >= 28591 && cp <= 28606) return "ISO-8859-" + std::to_string(cp - 28590);
  return "CP" + std::to_string(cp);
}

// The two converters of one code page. iconv descriptors carry state, so
// every thread keeps its own.
struct Converter {
  int cp = 0;
  iconv_t decode = kNoConverter;  // code page to UTF-16LE
  iconv_t encode = kNoConverter;  // UTF-16LE to code page
  bool singleByte = false;
  std::array<bool, 256> undefined{};  // bytes the single-byte code page leaves out
};

class ConverterCache {
 public:
  ~ConverterCache() {
    for (Converter& c : list_) {
      if (c.decode != kNoConverter) iconv_close(c.decode);
      if (c.encode != kNoConverter) iconv_close(c.encode);
    }
  }

  // The converters of cp, or null when iconv does not know it.
  Converter* Get(int cp) {
    if (cp == 0 || cp == 1) cp = GetACP();
    if (cp <= 0) return nullptr;
    for (Converter& c : list_)
      if (c.cp == cp) return &c;
    const std::string name = IconvName(cp);
    Converter c;
    c.cp = cp;
    c.decode = iconv_open("UTF-16LE", name.c_str());
    c.encode = iconv_open(name.c_str(), "UTF-16LE");
    if (c.decode == kNoConverter || c.encode == kNoConverter) {
      if (c.decode != kNoConverter) iconv_close(c.decode);
      if (c.encode != kNoConverter) iconv_close(c.encode);
      return nullptr;
    }
    c.singleByte = IsSingleByte(cp);
    if (c.singleByte) {
      for (int b = 0x80; b < 0x100; ++b) {
        char in = static_cast<char>(b);
        char out[8];
        char* ip = &in;
        char* op = out;
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(c.decode, nullptr, nullptr, nullptr, nullptr);
        c.undefined[static_cast<size_t>(b)] = iconv(c.decode, &ip, &inLeft, &op, &outLeft) == static_cast<size_t>(-1);
      }
      iconv(c.decode, nullptr, nullptr, nullptr, nullptr);
    }
    list_.push_back(c);
    return &list_.back();
  }

 private:
  std::deque<Converter> list_;  // stable addresses
};

Converter* ConverterFor(int cp) {
  thread_local ConverterCache cache;
  return cache.Get(cp);
}

char16_t UndefinedByteChar(unsigned char b) { return b < 0xA0 ? b : static_cast<char16_t>(0xF700 + b); }

// Runs iconv until the input is used up, handing each finished piece of
// output to `take`; `onError` is called at input iconv refuses, with errno's
// value, and returns false to stop.
template <class Take, class OnError>
bool Run(iconv_t cd, const char* src, size_t len, Take take, OnError onError) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(src);
  size_t inLeft = len;
  char buf[512];
  auto flush = [&] {
    char* o = buf;
    size_t oLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    take(buf, static_cast<size_t>(o - buf));
  };
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    const int err = errno;
    take(buf, static_cast<size_t>(o - buf));
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    // Whatever a stateful converter still holds comes before the replacement.
    flush();
    if (!onError(err, in, inLeft)) return false;
  }
  flush();
  return true;
}

bool Decode(Converter& c, const char* src, size_t len, std::u16string& out) {
  auto take = [&out](const char* p, size_t n) {
    for (size_t i = 0; i + 1 < n; i += 2)
      out.push_back(LoadLE16(p + i));
  };
  auto onError = [&](int err, char*& in, size_t& inLeft) {
    if (err == EINVAL) {  // cut short at the end of the input
      out.push_back(0xFFFD);
      inLeft = 0;
      return true;
    }
    if (err != EILSEQ) return false;
    const unsigned char b = static_cast<unsigned char>(*in);
    out.push_back(c.singleByte && c.undefined[b] ? UndefinedByteChar(b) : char16_t{0xFFFD});
    ++in;
    --inLeft;
    return true;
  };
  return Run(c.decode, src, len, take, onError);
}

// The byte a single-byte code page gives back for u when u stands for one of
// its undefined bytes; 0 otherwise.
unsigned char UndefinedByteOf(const Converter& c, char16_t u) {
  if (!c.singleByte) return 0;
  unsigned b = u;
  if (u >= 0xF7A0 && u <= 0xF7FF) b = u - 0xF700;
  if (b < 0x80 || b > 0xFF || UndefinedByteChar(static_cast<unsigned char>(b)) != u) return 0;
  return c.undefined[b] ? static_cast<unsigned char>(b) : 0;
}

bool Encode(Converter& c, const char16_t* src, size_t len, std::string& out) {
  std::string bytes(len * 2, '\0');
  for (size_t i = 0; i < len; ++i) StoreLE16(&bytes[2 * i], src[i]);
  const bool utf8 = c.cp == 65001;
  auto take = [&out](const char* p, size_t n) { out.append(p, n); };
  // One replacement per refused unit: a character beyond U+FFFF that the
  // code page lacks becomes "??", as a lone surrogate becomes "?".
  auto onError = [&](int err, char*& in, size_t& inLeft) {
    if (err != EILSEQ && err != EINVAL) return false;
    const char16_t u = LoadLE16(in);
    if (utf8) out += "\xEF\xBF\xBD";  // only lone surrogates are refused
    else if (const unsigned char b = UndefinedByteOf(c, u)) out += static_cast<char>(b);
    else out += '?';
    const size_t used = inLeft < 2 ? inLeft : 2;
    in += used;
    inLeft -= used;
    return true;
  };
  return Run(c.encode, bytes.data(), bytes.size(), take, onError);
}

}  // namespace

int GetACP() { return g_acp.load(std::memory_order_relaxed); }

void SetACP(int cp) { g_acp.store(cp < 1 ? 1252 : cp, std::memory_order_relaxed); }

bool IsCodePageKnown(int cp) { return ConverterFor(cp) != nullptr; }

int MultiByteToWideChar(int cp, const char* src, int n, char16_t* dst, int cap) {
  if (!src || n == 0 || n < -1 || cap < 0 || (cap > 0 && !dst)) return 0;
  Converter* c = ConverterFor(cp);
  if (!c) return 0;
  const size_t len = n == -1 ? std::strlen(src) + 1 : static_cast<size_t>(n);
  std::u16string out;
  if (!Decode(*c, src, len, out) || out.size() > 0x7FFFFFFF) return 0;
  const int units = static_cast<int>(out.size());
  if (cap == 0) return units;
  if (units > cap) return 0;
  std::memcpy(dst, out.data(), out.size() * sizeof(char16_t));
  return units;
}

int WideCharToMultiByte(int cp, const char16_t* src, int n, char* dst, int cap) {
  if (!src || n == 0 || n < -1 || cap < 0 || (cap > 0 && !dst)) return 0;
  Converter* c = ConverterFor(cp);
  if (!c) return 0;
  size_t len = static_cast<size_t>(n);
  if (n == -1) {
    len = 0;
    while (src[len]) ++len;
    ++len;  // the terminator is converted and counted
  }
  std::string out;
  if (!Encode(*c, src, len, out) || out.size() > 0x7FFFFFFF) return 0;
  const int bytes = static_cast<int>(out.size());
  if (cap == 0) return bytes;
  if (bytes > cap) return 0;
  std::memcpy(dst, out.data(), out.size());
  return bytes;
}

}  // namespace platform
