// Fuzz target of the GIF reader: read from memory, then require that the
// writer takes every bitmap the reader makes and that its file reads back
// to the same number of frames of the same sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/frames.h"
#include "foundation/bitmaps/gif.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"

namespace {

int Count(const TDibIG& d) {
  int n = 0;
  for (const TDibIG* f = &d; f; f = f->next_frame) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  TFicheroQORdatos in(FQ_READ | FQ_BINARY, data, int32_t(size));
  TDibIG dib;
  TStringErr_i err;
  TGIFFormat2 gif;
  if (!gif.Lee_DIB(in, dib, err)) {
    if (err.IsEmpty()) std::abort();  // every refusal says why
    return 0;
  }
  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, 4096);
  if (!gif.Guarda_DIB(out, dib)) std::abort();
  int32_t n = 0;
  uint8_t* bytes = out.Cierra_Retornando_Ptr(n);
  TFicheroQORdatos again(FQ_READ | FQ_BINARY, bytes, n);
  TDibIG back;
  const bool ok = gif.Lee_DIB(again, back, err);
  if (!ok || Count(back) != Count(dib)) std::abort();
  for (const TDibIG *a = &dib, *b = &back; a; a = a->next_frame, b = b->next_frame)
    if (a->Width() != b->Width() || a->AHeight() != b->AHeight()) std::abort();
  delete[] bytes;
  TAnimadorDibs player;
  player.Transforma_Dibs_Encadeandos(dib, false);
  (void)player.GetDibTiempo(nullptr);
  return 0;
}
