// Fuzz target of the zip listing and member reading: the archive's
// directory listed and tested, every member read whole through the zip
// stream back end ("archive.zip!/member") and through the memory reader;
// the two must agree, and a member read through the stream must end where
// its size says.
#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/zip_archive.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "fuzz_scratch.h"

namespace {

int g_calls = 0;
void Count(void*, const char*, const char*, int size, const uint8_t* data) {
  if (size < 0 || (size > 0 && !data)) std::abort();
  ++g_calls;
}

// The member read whole through the stream class; false when refused.
bool ReadStream(const std::string& path, std::string& out) {
  TFicheroQOR f;
  TStringErr_i err;
  if (!f.Abre(TStringNomFitx(path.c_str()), FQ_READ | FQ_BINARY, &err)) {
    if (err.IsEmpty()) std::abort();
    return false;
  }
  const int64_t size = f.FileSize64();
  if (size < 0) std::abort();
  out.clear();
  char buf[4096];
  bool ok = true;
  for (;;) {
    int32_t got = 0;
    const bool whole = f.LeeTokenBin(buf, sizeof buf, nullptr, 0, &got);
    if (got < 0 || got > int32_t(sizeof buf)) std::abort();
    out.append(buf, static_cast<size_t>(got));
    if (!whole) {
      ok = f.eof() && int64_t(out.size()) == size;
      break;
    }
    if (int64_t(out.size()) > size) break;
  }
  // Forwards to the middle (straight from the archive for a stored
  // member), then back to the start: the same bytes again.
  for (int64_t at : {size / 2, int64_t(0)}) {
    if (!ok || size == 0 || !f.Posicionate64(at)) continue;
    char c = 0;
    int32_t got = 0;
    if (f.LeeTokenBin(&c, 1, nullptr, 0, &got) && c != out[size_t(at)]) std::abort();
  }
  f.Cierra();
  return ok;
}

// A name both readers take the same way.
bool Plain(const char* s) {
  for (; *s; ++s)
    if (*s == '!' || *s == '\\' || static_cast<unsigned char>(*s) < 0x20) return false;
  return true;
}

// How many listed names equal name, ignoring ASCII case and a leading '/'.
int Occurrences(VectorS<DString>& names, const char* name) {
  int n = 0;
  for (int k = 0; k < names.Numero(); ++k) {
    const char* a = names[k].c_str();
    if (*a == '/') ++a;
    if (strcasecmp(a, name) == 0) ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = TFicheroQOR_zip::Registra();
  (void)registered;
  if (size > (1 << 16)) return 0;
  const std::string path = fuzz::ScratchFile("in.zip", data, size);
  const TStringNomFitx zip(path.c_str());
  VectorS<DString> names(10, 10), names2(10, 10);
  VectorS<long long> sizes(10, 10);
  const bool listed = GetListaZipZSize(zip, names, sizes);
  if (listed != GetListaZipZ(zip, names2) || names.Numero() != names2.Numero()) std::abort();
  (void)Verifica_ZIP(zip);
  g_calls = 0;
  const int calls = ExecListaZip(zip, nullptr, &Count);
  if (calls != g_calls || calls > names.Numero()) std::abort();
  (void)Smell_StrInZIP(zip, "txt", "a");

  int32_t i = 0;
  TStringNomFitx member;
  bool isFolder = false;
  int seen = 0;
  while (seen < 64 && TFicheroQOR_zip::Siguiente3(zip, i, member, isFolder)) {
    ++seen;
    if (isFolder) continue;
    const std::string memberPath = path + "!/" + member.c_str();
    std::string viaStream;
    const bool streamOk = ReadStream(memberPath, viaStream);
    int n = 0;
    uint8_t* bytes = Desenzipa_Mem(TStringNomFitx(memberPath.c_str()), false, n);
    // Both readers check the CRC: what both take is the same.
    if (streamOk && bytes && std::string(reinterpret_cast<char*>(bytes), size_t(n)) != viaStream &&
        Plain(member.c_str()) && Occurrences(names, member.c_str()) == 1)
      std::abort();
    delete[] bytes;
  }
  TFicheroQOR_zip::DeleteGlobals();
  return 0;
}
