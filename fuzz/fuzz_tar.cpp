// Fuzz target of the tar reader (plain or gzip-compressed): list, test,
// read the first member into memory, unpack everything into a private
// folder (with and without folders) and one member into a file. A listed
// member must read with its listed size, and unpacking must write nothing
// outside its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/files/tar_archive.h"
#include "foundation/text/vectors.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  const std::string path = fuzz::ScratchFile("in.tar", data, size);
  const TStringNomFitx tar(path.c_str());
  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  const bool listed = GetListaTarSize(tar, names, &sizes);
  if (listed != Verifica_TAR(tar) || names.Numero() != sizes.Numero()) std::abort();
  for (int i = 0; i < sizes.Numero(); ++i)
    if (sizes[i] < 0) std::abort();

  // The first member, when a plain file stored under the name listed, is
  // the first one its name finds (the listing turns back-slashes round).
  const bool firstIsFile = size >= 512 && (data[156] == 0 || data[156] == '0');
  const std::string raw(reinterpret_cast<const char*>(data), firstIsFile ? strnlen(reinterpret_cast<const char*>(data), 100) : 0);
  if (listed && names.Numero() > 0 && sizes[0] < (1 << 20) && firstIsFile && raw == names[0].c_str()) {
    std::string name = names[0].c_str();
    const size_t slash = name.find('/');
    if (slash != std::string::npos && slash != 0) name = name.substr(slash + 1);
    int n = -1;
    uint8_t* bytes = Desen_TAR_mem(tar, name.c_str(), n);
    if (!bytes || n != sizes[0]) std::abort();
    delete[] bytes;
  }

  namespace fs = std::filesystem;
  const fs::path base = fuzz::ScratchPath("x");
  fs::remove_all(base);
  fs::create_directories(base / "dest");
  TStringNomFitx dest((base / "dest").c_str());
  DString err;
  VectorS<TStringNomFitx> written(10, 10);
  if (!Desen_TAR_Monitor(tar, dest, err, nullptr, &written) && err.IsEmpty()) std::abort();
  for (int i = 0; i < written.Numero(); ++i)
    if (std::string(written[i].c_str()).rfind(dest.c_str(), 0) != 0) std::abort();
  // Flat unpacking, and one member into a named file.
  fs::create_directories(base / "flat");
  (void)Desen_TAR_GZ(tar, (base / "flat").c_str(), nullptr);
  if (listed && names.Numero() > 0) {
    TStringNomFitx want(names[names.Numero() - 1].c_str()), out((base / "one").c_str());
    (void)Desen_TAR(tar, want, out);
  }
  // Nothing lands beside the destinations.
  for (const auto& e : fs::directory_iterator(base)) {
    const std::string name = e.path().filename();
    if (name != "dest" && name != "flat" && name != "one") std::abort();
  }
  fs::remove_all(base);
  return 0;
}
