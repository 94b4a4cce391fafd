// The provider types named in a settings text.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/text/dstring.h"
#include "model/config/providers.h"

namespace {

using P = TAvailableProviders;

TEST(AvailableProviders, TextsAndTheTypesTheyName) {
  const struct {
    const char* texto;
    std::vector<P::eProviderType> tipos;
  } casos[] = {
      {"discover;ffct;", {P::discover, P::ffct}},
      {"ign;dropbox;", {P::ign, P::dropbox}},
      {"", {}},
      {";;;", {}},
      {"komoot;discover", {P::discover, P::komoot}},  // ascending, last word without ";"
      {"oru;oru;;os", {P::oru, P::os}},               // held once; runs of ";" split once
      {"DISCOVER;Ign;dropbox ;ffct", {P::ffct}},      // exact words only
      {"defaultData;suunto;\"os;ign\";x", {P::defaultData, P::suunto}},  // a quoted stretch is one word
  };
  for (const auto& c : casos) {
    const P set{DString(c.texto)};
    EXPECT_EQ(set.GetProviderTypes(), c.tipos) << c.texto;
    for (int t = 0; t <= 8; ++t) {
      const auto tipo = static_cast<P::eProviderType>(t);
      const bool esperado = std::find(c.tipos.begin(), c.tipos.end(), tipo) != c.tipos.end();
      EXPECT_EQ(set.IsAvailable(tipo), esperado) << c.texto << " type " << t;
    }
  }
}

TEST(AvailableProviders, ProcessingAnotherTextAddsToTheSet) {
  P set{DString("ffct")};
  set.ProcessProvidersString(DString("ign;ffct"));
  EXPECT_EQ(set.GetProviderTypes(), (std::vector<P::eProviderType>{P::ffct, P::ign}));
}

}  // namespace
