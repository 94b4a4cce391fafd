// Fuzz target of the argument texts of the commands that the controller
// carries out for other programs: the message framing, then the value
// list, points, scales and route settings read from the payload. Whatever
// the bytes, a value list joins back to its text, a point that reads is on
// the globe, a scale that reads is a usable float, and only the two route
// settings can ever be named.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/livegps/api/vornaapi.h"
#include "devices/livegps/api/vornaapi_ordenes.h"

static void ComandosCheck(bool ok) {
  if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* p = reinterpret_cast<const char*>(data);
  char kind = 0;
  DString payload;
  if (!VornaAPI_LeeMensaje(p, size, kind, payload)) return 0;
  const char* text = payload.c_str();

  std::vector<DString> v;
  VornaAPI_Valores(text, ',', v);
  std::string junto;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) junto += ',';
    junto += v[i].c_str();
  }
  ComandosCheck(junto == text);

  double lon = 1e9, lat = 1e9;
  if (VornaAPI_LeeGoto(text, lon, lat)) ComandosCheck(std::fabs(lon) <= 180 && std::fabs(lat) <= 90 && v.size() >= 2);
  float escala = -1;
  if (VornaAPI_LeeCentro(text, lon, lat, escala))
    ComandosCheck(std::isfinite(escala) && escala > 0 && std::fabs(lon) <= 180 && std::fabs(lat) <= 90 &&
                  v.size() == 3);

  DString origen, pregunta, valor;
  if (VornaAPI_LeeAjuste(text, origen, pregunta, valor)) {
    ComandosCheck(v.size() == 3 && std::strcmp(valor.c_str(), v[2].c_str()) == 0);
    const char* clave = VornaAPI_ClaveAjuste(origen, pregunta);
    if (clave)
      ComandosCheck(std::strcmp(clave, "Algorithm_Fastest_Route") == 0 ||
                    std::strcmp(clave, "RouteParamsUseDirtRoads") == 0);
  }
  return 0;
}
