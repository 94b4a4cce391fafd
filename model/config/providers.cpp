#include "model/config/providers.h"

#include <iterator>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

namespace {

// In the order of eProviderType.
const char* const kPalabras[] = {"discover", "defaultData", "ffct", "oru", "ign", "os", "dropbox", "suunto", "komoot"};

}  // namespace

TAvailableProviders::TAvailableProviders(const DString& text) { ProcessProvidersString(text); }

void TAvailableProviders::ProcessProvidersString(const DString& text) {
  VectorS<DString> palabras(10, 10);
  text.Separa_En_Palabras(";", palabras, -1, false, true);
  for (int i = 0; i < palabras.Numero(); ++i)
    for (int t = 0; t < int(std::size(kPalabras)); ++t)
      if (palabras[i] == kPalabras[t]) tipos_.insert(static_cast<eProviderType>(t));
}
