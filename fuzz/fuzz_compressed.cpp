// Fuzz target of the gzip and bzip2 readers; the first byte chooses. Even:
// a gzip file unpacked through zlib's file reader, and the rest as a zlib
// block through the memory reader. Odd: a bzip2 file unpacked through
// libbz2's file reader, and the rest through the memory reader. Whatever
// comes out is packed again by the matching writer and must read back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/tar_archive.h"
#include "foundation/files/zip_archive.h"
#include "fuzz_scratch.h"

namespace {

constexpr int kCap = 1 << 20;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Packs plain with the writer and requires the reader to give it back.
template <class Size, class Pack, class Unpack>
void RoundTrip(const std::string& plain, Pack pack, Unpack unpack) {
  if (plain.size() > size_t(kCap)) return;
  int packed = 0;
  uint8_t* z = pack(plain.data(), int(plain.size()), packed);
  if (!z) std::abort();
  std::vector<char> back(plain.size() + 1);
  Size n = Size(plain.size());
  if (!unpack(z, packed, back.data(), n) || std::string(back.data(), size_t(n)) != plain) std::abort();
  delete[] z;
}

void RoundTripZlib(const std::string& plain) { RoundTrip<int>(plain, Enzipa_MEM_MEM, Desenzipa_MEM_MEM); }
void RoundTripBz2(const std::string& plain) {
  RoundTrip<unsigned>(plain, Enzipa_MEM_MEM_BZ2, Desenzipa_MEM_MEM_BZ2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 16)) return 0;
  const bool bz2 = data[0] & 1;
  ++data;
  --size;
  const std::string out = fuzz::ScratchPath("out");
  // One scratch block for the process: clearing a fresh one each run
  // costs more than the readers.
  static std::vector<char> dest(kCap);
  if (!bz2) {
    const std::string in = fuzz::ScratchFile("in.gz", data, size);
    if (Desen_GZ(TStringNomFitx(in.c_str()), TStringNomFitx(out.c_str()))) RoundTripZlib(Slurp(out));
    int n = kCap;
    if (Desenzipa_MEM_MEM(data, int(size), dest.data(), n)) {
      if (n < 0 || n > kCap) std::abort();
      RoundTripZlib(std::string(dest.data(), size_t(n)));
    }
  } else {
    const std::string in = fuzz::ScratchFile("in.bz2", data, size);
    if (Desen_BZ2(TStringNomFitx(in.c_str()), TStringNomFitx(out.c_str()))) RoundTripBz2(Slurp(out));
    unsigned n = kCap;
    if (Desenzipa_MEM_MEM_BZ2(data, int(size), dest.data(), n)) {
      if (n > unsigned(kCap)) std::abort();
      RoundTripBz2(std::string(dest.data(), n));
    }
  }
  std::remove(out.c_str());
  return 0;
}
