#include "online/services/productos.h"

#include <cstring>

#include "foundation/text/dstring.h"

bool IsTervSylaProduct(DString product) {
  static const char* const kEdiciones[] = {"Vornalis TERV", "Vornalis SYLA", "Vornalis Terv", "Vornalis Syla",
                                           "Terv",          "Syla",          "Vornalis YQ"};
  for (const char* e : kEdiciones)
    if (std::strcmp(product.c_str(), e) == 0) return true;
  return false;
}
