// Fuzz target of the EXIF reader: read the block of a JPEG from memory, ask
// every value of it, and write it back: what was written must read again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/bitmaps/exif.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 17)) return 0;
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, data, static_cast<int32_t>(size));
  TJpegExif e;
  TStringErr_i err;
  const bool read = e.Abre(f, err);
  TTempsLocal d;
  TPuntoCoord c;
  TPointIG m;
  e.GetDate(d, err);
  e.GetCoordinates(c, err);
  (void)e.GetOrientation();
  e.LeeMarkPoint(m);
  e.Resize(640, 480, 320, 240, false);
  for (int i = 0; i < e.Numero(); ++i) {
    (void)e[i].StrDescriptDatos();
    (void)e[i].TagName();
    (void)e[i].GetValue();
  }
  if (!read) return 0;

  // The writer over the same photo, in a file of this process.
  static const std::string path = "/tmp/fuzz_exif_" + std::to_string(getpid()) + ".jpg";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  TJpegExif w;
  w.Asigna(e);
  w.GuardaCoordinates(c);
  if (w.Guarda(path.c_str(), err)) {
    TJpegExif again;
    if (!again.Abre(path.c_str(), err)) {
      std::fprintf(stderr, "written block does not read again: %s\n", err.c_str());
      std::abort();
    }
  }
  std::remove(path.c_str());
  return 0;
}
