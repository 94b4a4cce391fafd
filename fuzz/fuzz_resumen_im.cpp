// Fuzz target of the track summary's record in the map index. The first
// byte picks the index file's version; the rest is the record. A record
// that reads is written back, and that writing reads again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "elements/tracks/trackresum.h"
#include "foundation/files/fichero_qor_datos.h"

namespace {

bool EscribeIM(TTrackResum& r, int version, TFicheroQORdatos& out) {
  return r.GuardaBinIM(out, version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const int version = 14 + data[0] % 7;
  TFicheroQORdatos in(FQ_READ | FQ_BINARY, data + 1, static_cast<int32_t>(size - 1));
  TTrackResum r;
  if (!r.LeeBinIM(in, version)) return 0;

  TFicheroQORdatos a(FQ_WRITE | FQ_BINARY, 0);
  if (!EscribeIM(r, version, a)) std::abort();
  int32_t na = 0;
  const uint8_t* pa = a.Vacia_Retornando_Ptr(na);

  TFicheroQORdatos again(FQ_READ | FQ_BINARY, pa, na);
  TTrackResum r2;
  if (!r2.LeeBinIM(again, version)) std::abort();
  if (r2.sin_duracion != r.sin_duracion || r2.tiempos_invalidos != r.tiempos_invalidos) std::abort();
  TFicheroQORdatos b(FQ_WRITE | FQ_BINARY, 0);
  if (!EscribeIM(r2, version, b)) std::abort();
  int32_t nb = 0;
  const uint8_t* pb = b.Vacia_Retornando_Ptr(nb);
  if (na != nb || std::memcmp(pa, pb, static_cast<size_t>(na)) != 0) std::abort();
  return 0;
}
