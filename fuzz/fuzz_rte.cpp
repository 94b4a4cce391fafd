// Fuzz target of the program's own route files (RTE). Every waypoint and
// leg vertex kept lies on the globe, and a route written back reads again
// with the same waypoints and vertices.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elements/tracks/ruta.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

namespace {

bool EnElGlobo(const TPuntoCoord& p) {
  const double x = p.Get_x(), y = p.Get_y();
  return std::isfinite(x) && std::isfinite(y) && std::fabs(y) <= 90.0;
}

// Waypoints and leg vertices, each waypoint checked on the way.
int Cuenta(TRuta& r, int& vertices) {
  int n = 0;
  vertices = 0;
  for (int i = r.Base(); i < r.Base() + r.Numero(); ++i) {
    if (!r.Existe(i)) continue;
    ++n;
    if (!EnElGlobo(r[i].coord)) std::abort();
    if (!r[i].polilinea) continue;
    for (int k = 0; k < r[i].polilinea->NumPuntos(); ++k) {
      if (!EnElGlobo(r[i].polilinea->Punto(k))) std::abort();
      ++vertices;
    }
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::ScratchFile("x.rte", data, size);
  TRuta ruta(nullptr);
  TStringErr err(eReported);
  ruta.Lee(TStringNomFitx(path.c_str()), err, nullptr);
  int vertices = 0;
  const int n = Cuenta(ruta, vertices);
  const std::string out = fuzz::ScratchPath("y.rte");
  ruta.nom = out.c_str();
  if (!ruta.Guarda_RTE(err, nullptr)) std::abort();
  TRuta again(nullptr);
  if (!again.Lee(TStringNomFitx(out.c_str()), err, nullptr)) std::abort();
  int vertices2 = 0;
  if (Cuenta(again, vertices2) != n || vertices2 != vertices) std::abort();
  return 0;
}
