// The desktop edition names are matched whole and with case: a device that
// reports a near name still needs its unit type.
#include <gtest/gtest.h>

#include "foundation/text/dstring.h"
#include "online/services/productos.h"

namespace {

TEST(IsTervSylaProduct, OnlyTheExactEditionNames) {
  for (const char* p : {"Vornalis TERV", "Vornalis SYLA", "Vornalis Terv", "Vornalis Syla", "Terv", "Syla",
                        "Vornalis YQ"})
    EXPECT_TRUE(IsTervSylaProduct(DString(p))) << p;
  for (const char* p : {"", "terv", "SYLA", "Vornalis", "Vornalis Terv ", " Syla", "Vornalis yq", "Keltra",
                        "Vornalis Nerra"})
    EXPECT_FALSE(IsTervSylaProduct(DString(p))) << p;
}

}  // namespace
