// The controller's commands read their arguments here, apart from the
// controller, so that the fuzz target reaches them without a window.
#include "devices/livegps/api/vornaapi_ordenes.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "devices/livegps/api/vornaapi.h"

void VornaAPI_Valores(const char* text, char sep, std::vector<DString>& out) {
  out.clear();
  if (!text || !*text) return;
  std::string campo;
  for (const char* p = text; *p; ++p) {
    if (*p == sep) {
      out.emplace_back(campo.c_str());
      campo.clear();
    } else {
      campo += *p;
    }
  }
  out.emplace_back(campo.c_str());
}

static bool OrdenesPuntoEnGlobo(const DString& a, const DString& b, double& lon, double& lat) {
  double x = 0, y = 0;
  if (!VornaAPI_Numero(a.c_str(), x) || !VornaAPI_Numero(b.c_str(), y)) return false;
  if (std::fabs(x) > 180 || std::fabs(y) > 90) return false;
  lon = x;
  lat = y;
  return true;
}

bool VornaAPI_LeeGoto(const char* text, double& lon, double& lat) {
  std::vector<DString> v;
  VornaAPI_Valores(text, ',', v);
  return v.size() >= 2 && OrdenesPuntoEnGlobo(v[0], v[1], lon, lat);
}

bool VornaAPI_LeeCentro(const char* text, double& lon, double& lat, float& scale) {
  std::vector<DString> v;
  VornaAPI_Valores(text, ',', v);
  double s = 0;
  if (v.size() != 3 || !VornaAPI_Numero(v[2].c_str(), s) || !(s > 0) || s > FLT_MAX) return false;
  // A scale that a float rounds to 0 would leave the view unusable too.
  if (static_cast<float>(s) <= 0) return false;
  if (!OrdenesPuntoEnGlobo(v[0], v[1], lon, lat)) return false;
  scale = static_cast<float>(s);
  return true;
}

bool VornaAPI_LeeAjuste(const char* text, DString& origin, DString& question, DString& value) {
  std::vector<DString> v;
  VornaAPI_Valores(text, ',', v);
  if (v.size() != 3) return false;
  origin = v[0];
  question = v[1];
  value = v[2];
  return true;
}

const char* VornaAPI_ClaveAjuste(const DString& origin, const DString& question) {
  if (std::strcmp(origin.c_str(), "TiempoReal") != 0) return nullptr;
  if (std::strcmp(question.c_str(), "Shortest_RouteQ") == 0) return "Algorithm_Fastest_Route";
  if (std::strcmp(question.c_str(), "UnpavedQ") == 0) return "RouteParamsUseDirtRoads";
  return nullptr;
}
