// The track-provider list "ptp.dat": JSON from a web service. Every entry
// kept must be made of plain words only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/tree/trackproviders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  DString text;
  text.memcpy(reinterpret_cast<const char*>(data), static_cast<int>(size));
  std::vector<TTrackProviderEntry> list;
  Lee_TrackProviders(text, list);
  for (const TTrackProviderEntry& e : list) {
    if (!TrackProvider_PalabraValida(e.data.id) || !TrackProvider_NombreValido(e.data.name)) abort();
    for (const DString& f : e.data.formats)
      if (!TrackProvider_PalabraValida(f)) abort();
    if (!e.imageExt.IsEmpty() && !TrackProvider_PalabraValida(e.imageExt)) abort();
  }
  return 0;
}
