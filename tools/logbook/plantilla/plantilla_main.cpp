// Build step: writes the empty logbook template, replacing an older one.
#include <cstdio>
#include <filesystem>

#include "tools/logbook/librovuelos.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <template file>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path destino(argv[1]);
  std::filesystem::path temporal = destino;
  temporal += ".new";
  std::error_code ec;
  std::filesystem::remove(temporal, ec);
  TStringErr err;
  if (!TLibro_de_Vuelos::Crea_Plantilla(temporal.c_str(), err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  std::filesystem::rename(temporal, destino, ec);
  if (ec) {
    std::fprintf(stderr, "%s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  return 0;
}
