// Code-page table files "codepage<N>.dat": reading, writing, loading at
// start-up and converting through a table.
//
// Layout (little-endian): a 16-bit header length (28), the header text and a
// zero byte, then 32-bit version (1 or 2), code page, first byte (128) and
// entries per block (128); version 2 adds the block count (1, or 5 for code
// page 1256). Then blocks * 128 + 1 entries (version 1: 32-bit, version 2:
// 16-bit; the last one has no meaning), and in version 2 the four 256-byte
// tables: simplify with the flag clear, simplify with it set, upper, lower.
//
// The files come from outside the program, so every field is checked. They
// are read and written with stdio: the stream classes live in a library
// that this one may not link.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/dustring.h"
#include "foundation/text/textlog.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"
#include "platform/folders.h"

namespace {

const char kHeader[] = "Vornalis-codepage table file";
constexpr int kHeaderLength = 28;
static_assert(sizeof(kHeader) - 1 == kHeaderLength, "the header length is part of the file format");
constexpr int kFirstByte = 128;
constexpr int kPerBlock = 128;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The longest table file: version 2 with five blocks of 16-bit entries and
// the four byte tables. Bytes behind it were never read.
constexpr size_t kMaxFileBytes = 2 + kHeaderLength + 1 + 5 * 4 + (5 * kPerBlock + 1) * 2 + 4 * 256;

inline bool IsArabicLetter(char16_t c) { return c >= 0x0621 && c <= 0x064A; }

// Writes `data` to `path` through a temporary file in the same folder, so
// that a failure leaves an existing file as it was.
bool SaveWhole(const std::string& path, const std::vector<uint8_t>& data) {
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0644) == 0;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w <= 0) ok = false;
    else done += static_cast<size_t>(w);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

// ------------------------------------------------------------ one table

bool TCodePageVorna::LeeFitx(const char* path) {
  if (!path || !*path) return false;
  FilePtr f(std::fopen(path, "rb"));
  if (!f) return false;
  uint8_t raw[kMaxFileBytes];
  platform::ByteReader in(raw, std::fread(raw, 1, sizeof raw, f.get()));

  char header[kHeaderLength + 1];
  if (in.U16() != kHeaderLength || !in.Bytes(header, sizeof header) ||
      std::memcmp(header, kHeader, kHeaderLength) != 0 || header[kHeaderLength] != 0)
    return false;

  const int32_t version = in.I32();
  if (version != 1 && version != 2) return false;
  const int32_t cp = in.I32(), first = in.I32(), perBlock = in.I32();
  const int32_t blockCount = version == 2 ? in.I32() : 1;
  if (!in.Ok()) return false;
  if (blockCount != 1 && blockCount != 5) return false;
  if (first != kFirstByte || perBlock != kPerBlock) return false;

  // Read into a scratch record: a refused file leaves this one unchanged.
  auto t = std::make_unique<TCodePageVorna>();
  std::memset(t.get(), 0, sizeof *t);
  t->codepage = cp;
  t->blocks = blockCount;
  const int count = blockCount * kPerBlock;
  for (int i = 0; i <= count; ++i) {  // the entry after the last is read and dropped
    const char16_t unit = version == 1 ? static_cast<char16_t>(in.I32() & 0xFFFF) : in.U16();
    if (i < count) t->entries[i] = unit;
  }
  if (!in.Ok()) return false;

  if (version == 2) {
    if (!in.Bytes(t->simplify[0], 256) || !in.Bytes(t->simplify[1], 256) || !in.Bytes(t->upper, 256) ||
        !in.Bytes(t->lower, 256))
      return false;
  } else {
    for (int b = 0; b < 256; ++b) {
      const unsigned char c = static_cast<unsigned char>(b);
      t->simplify[0][b] = TCodePageHelper::InternalSimplify(c, cp, false);
      t->simplify[1][b] = TCodePageHelper::InternalSimplify(c, cp, true);
      t->upper[b] = TCodePageHelper::InternalToUpper(c, cp, true);
      t->lower[b] = TCodePageHelper::InternalToLower(c, cp, true);
    }
  }
  *this = *t;
  return true;
}

unsigned char TCodePageVorna::ByteOf(char16_t u) const {
  // The last match: a positional form finds its letter's byte.
  for (int i = blocks * kPerBlock - 1; i >= 0; --i)
    if (entries[i] == u) return static_cast<unsigned char>(0x80 + i % kPerBlock);
  return 0;
}

int TCodePageVorna::char8_to_UTF16_tablas(int, const char* src, int n, char16_t* dst, int cap, bool display) const {
  if (!src) n = 0;
  if (n < 0) n = static_cast<int>(std::strlen(src));
  if (!dst || cap == 0) return n + 1;
  if (cap < n) return 0;
  auto charOf = [this, src](int i) -> char16_t {
    const unsigned char b = static_cast<unsigned char>(src[i]);
    return b < 0x80 ? b : entries[b - 0x80];
  };
  const bool shape = display && blocks == 5;
  for (int i = 0; i < n; ++i) {
    char16_t c = charOf(i);
    if (shape && IsArabicLetter(c)) {
      const int b = static_cast<unsigned char>(src[i]);
      bool nextJoins = false, prevJoins = false;
      if (i + 1 < n) {
        const char16_t next = charOf(i + 1);
        nextJoins = TCodePageHelper::TArabicTransformation::IsFromTheSet1(next) ||
                    TCodePageHelper::TArabicTransformation::IsFromTheSet2(next);
      }
      if (i > 0) prevJoins = TCodePageHelper::TArabicTransformation::IsFromTheSet1(charOf(i - 1));
      // Blocks 1 to 4 hold the isolated, initial, medial and final forms.
      const int block = prevJoins && nextJoins ? 3 : prevJoins ? 4 : nextJoins ? 2 : 1;
      c = entries[b - 0x80 + kPerBlock * block];
    }
    dst[i] = c;
  }
  if (n < cap) dst[n] = 0;
  return n + 1;
}

int TCodePageVorna::UTF16_to_char8_tablas(int, const char16_t* src, int n, char* dst, int cap) const {
  if (!src) n = 0;
  if (n < 0) n = DUString::wcslen(src);
  if (!dst || cap == 0) return n + 1;
  if (cap < n) return 0;
  for (int i = 0; i < n; ++i) {
    const char16_t u = src[i];
    unsigned char b = u < 0x80 ? static_cast<unsigned char>(u) : ByteOf(u);
    if (u >= 0x80 && !b) b = '?';
    dst[i] = static_cast<char>(b);
  }
  dst[n] = 0;  // dst holds cap + 1 bytes
  return n;
}

// ------------------------------------------------------------- loading

void TCodePageHelper::Init(const char* folder) {
  std::string dir;
  if (folder && folder[0] == '/') dir = folder;
  else if (folder && *folder) dir = JoinFolder(platform::ProgramFolder(), folder);
  else dir = platform::ProgramFolder();

  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (::fnmatch("codepage*.dat", e->d_name, FNM_CASEFOLD) == 0) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) AbreCodepage(JoinFolder(dir, name).c_str());

  DString line;
  line.Dsprintf("Codepages %d %s", static_cast<int>(names.size()), JoinFolder(dir, "codepage*.dat").c_str());
  TextLogWrite(TextLogRoute::Log, 0, line.c_str(), 1);
}

bool TCodePageHelper::AbreCodepage(const char* path) {
  auto t = std::make_unique<TCodePageVorna>();
  if (!t->LeeFitx(path)) return false;
  tables_->Anyade(*t, -1);
  // A look-up made before this table came must not keep answering "none".
  ResetCache();
  return true;
}

bool TCodePageHelper::AbreCodepage(int cp) {
  const std::string path = JoinFolder(platform::ProgramFolder(), "codepage" + std::to_string(cp) + ".dat");
  if (::access(path.c_str(), F_OK) != 0) return false;
  return AbreCodepage(path.c_str());
}

// ------------------------------------------------------------- writing

bool TCodePageHelper::CreateCodepageFile(int cp, int version, const char* folder) {
  // Only the versions the reader accepts: any other would write a file
  // that is never loaded.
  if (version != 1 && version != 2) return false;

  std::vector<char16_t> entries(5 * kPerBlock + 1, 0);
  int blockCount = 1;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char byte = static_cast<char>(b);
    char16_t units[16];
    const int r = char8_to_UTF16_win32(cp, &byte, 1, units, 16);
    if (r != 1 && r != 2) return false;
    entries[static_cast<size_t>(b - 0x80)] = units[0];
  }
  if (cp == 1256) {
    blockCount = 5;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const unsigned char c = static_cast<unsigned char>(b);
      entries[static_cast<size_t>(b)] = TCodePageHelper1256::char8_to_UTF16(c, TCodePageHelper1256::eIsolated);
      entries[static_cast<size_t>(b + 128)] = TCodePageHelper1256::char8_to_UTF16(c, TCodePageHelper1256::eInitial);
      entries[static_cast<size_t>(b + 256)] = TCodePageHelper1256::char8_to_UTF16(c, TCodePageHelper1256::eMedial);
      entries[static_cast<size_t>(b + 384)] = TCodePageHelper1256::char8_to_UTF16(c, TCodePageHelper1256::eFinal);
    }
  }

  std::vector<uint8_t> data;
  platform::ByteWriter out(data);
  out.U16(kHeaderLength).Bytes(kHeader, kHeaderLength + 1);  // with its zero byte
  out.U32(version).U32(cp).U32(kFirstByte).U32(kPerBlock);
  if (version > 1) {
    out.U32(blockCount);
    for (int i = 0; i <= blockCount * kPerBlock; ++i) out.U16(entries[static_cast<size_t>(i)]);
    unsigned char rules[4][256];
    for (int b = 0; b < 256; ++b) {
      const unsigned char c = static_cast<unsigned char>(b);
      rules[0][b] = InternalSimplify(c, cp, false);
      rules[1][b] = InternalSimplify(c, cp, true);
      rules[2][b] = InternalToUpper(c, cp, true);
      rules[3][b] = InternalToLower(c, cp, true);
    }
    out.Bytes(rules, sizeof rules);
  } else {
    for (int i = 0; i <= kPerBlock; ++i) out.U32(entries[static_cast<size_t>(i)]);
  }

  const std::string dir = folder && *folder ? std::string(folder) : platform::ProgramFolder();
  return SaveWhole(JoinFolder(dir, "codepage" + std::to_string(cp) + ".dat"), data);
}
