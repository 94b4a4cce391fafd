// Fuzz target of the multiple-file container reader: the header and index
// read from memory, every member's record checked against the index and
// its bytes read; what was read is packed again by the writer and must read
// back with the same members, sizes and bytes. A container that opens is
// also listed and its members read through the stream class
// ("c.btrk!/member"), which must give the bytes the index gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/multiple_files.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "fuzz_scratch.h"

namespace {

// The reader with its index in view.
struct Reader : TArchivoMultipleRead {
  const std::vector<TMIndexFile>& Index() const { return index_; }
  int64_t IndexOffset() const { return indexOffset_; }
};

struct Member {
  std::string name;
  std::string bytes;
};

// The members whose records agree with the index, with their bytes.
std::vector<Member> ReadMembers(Reader& r, TFicheroQOR& f) {
  std::vector<Member> out;
  for (const TMIndexFile& e : r.Index()) {
    int64_t start = 0, size = 0;
    bool enciphered = false;
    TStringErr_i err;
    if (!r.Calcula_Offsets(&f, DString(e.c_str()), start, size, enciphered, &err)) {
      if (err.IsEmpty()) std::abort();  // every refusal says why
      continue;
    }
    // The member lies between the header and the index.
    if (start < 38 || size < 0 || start + size > r.IndexOffset()) std::abort();
    std::string bytes(static_cast<size_t>(size), '\0');
    int32_t got = 0;
    if (!f.Posicionate64(start) || (size > 0 && !f.LeeTokenBin(bytes.data(), int32_t(size), nullptr, 0, &got)) ||
        got != size)
      std::abort();
    out.push_back({e.c_str(), bytes});
  }
  return out;
}

// The members listed by the process-wide manager, each read whole through
// the stream class and compared with what the reader finds for it.
void ThroughStreams(Reader& r, TFicheroQOR& in, const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchFile("c.btrk", data, size);
  StartMultipeFiles();
  VectorS<TStringNomFitx> list(10, 10);
  if (TFicheroQOR::GetMultipleFileList(TStringNomFitx(path.c_str()), list)) {
    for (int i = 0; i < list.Numero() && i < 64; ++i) {
      const std::string member = list[i].SubFile();
      int64_t start = 0, length = 0;
      bool enciphered = false;
      TStringErr_i err;
      const bool found = r.Calcula_Offsets(&in, DString(member.c_str()), start, length, enciphered, &err);
      TFicheroQOR f;
      if (!f.Abre(TStringNomFitx((path + "!/" + member).c_str()), FQ_READ | FQ_BINARY, &err)) {
        if (found || err.IsEmpty()) std::abort();
        continue;
      }
      if (!found || f.FileSize64() != length) std::abort();
      std::string viaStream(static_cast<size_t>(length), '\0'), viaIndex = viaStream;
      int32_t got = 0;
      if (length > 0 && (!f.LeeTokenBin(viaStream.data(), int32_t(length), nullptr, 0, &got) ||
                         !in.Posicionate64(start) || !in.LeeTokenBin(viaIndex.data(), int32_t(length), nullptr, 0, &got) ||
                         viaStream != viaIndex))
        std::abort();
      // Nothing past the member's end.
      char extra = 0;
      if (f.LeeTokenBin(&extra, 1, nullptr, 0, &got) && got > 0) std::abort();
      f.Cierra();
    }
  }
  CloseMultipleFiles();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size > (1 << 20)) return 0;
  TFicheroQORdatos in(FQ_READ | FQ_BINARY, data, static_cast<int32_t>(size));
  Reader r;
  TStringErr_i err;
  if (!r.Open(in, err)) {
    if (err.IsEmpty()) std::abort();
    return 0;
  }
  const std::vector<Member> members = ReadMembers(r, in);
  ThroughStreams(r, in, data, size);

  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, 4096);
  TArchivoMultipleWrite w;
  DString werr;
  if (!w.Create(&out, werr, 1)) std::abort();
  for (const Member& m : members) {
    TStringNomFitx name(m.name.c_str()), written;
    if (!w.AddFile(name, m.bytes.data(), int(m.bytes.size()), written, werr, nullptr, false)) std::abort();
  }
  if (!w.CloseCreate()) std::abort();
  int32_t n = 0;
  uint8_t* bytes = out.Cierra_Retornando_Ptr(n);
  TFicheroQORdatos again(FQ_READ | FQ_BINARY, bytes, n);
  Reader back;
  if (!back.Open(again, err) || back.Numero_Miembros() != int(members.size())) std::abort();
  for (const Member& m : members) {
    int64_t start = 0, length = 0;
    bool enciphered = false;
    if (!back.Calcula_Offsets(&again, DString(m.name.c_str()), start, length, enciphered, &err) ||
        length != int64_t(m.bytes.size()))
      std::abort();
    // Equal names find one member: the same bytes whichever it is.
    std::string got(m.bytes.size(), '\0');
    int32_t c = 0;
    if (!again.Posicionate64(start) ||
        (length > 0 && !again.LeeTokenBin(got.data(), int32_t(length), nullptr, 0, &c)) || got != m.bytes)
      std::abort();
  }
  delete[] bytes;
  return 0;
}
