// Fuzz target of the logbook's opening: the input is written to a file and
// opened as a logbook, its notice and flight count read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/logbook/librovuelos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  char name[] = "/tmp/fuzz_librovuelos_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return 0;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  close(fd);
  {
    TLibro_de_Vuelos libro;
    TStringErr err;
    if (libro.Abre_Fitx(name, err)) {
      (void)libro.Mensaje_Aviso();
      (void)libro.Numero_Vuelos();
    }
  }
  unlink(name);
  // SQLite leaves a journal only while writing; nothing here writes.
  return 0;
}
