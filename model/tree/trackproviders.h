#pragma once
// The track-provider list "ptp.dat": JSON written by the provider
// downloader from what a web service sent, so outside data. Only entries
// whose members are plain words are kept; they travel as data
// (TTrackProviderData) and never become part of a command text.
#include <vector>

#include "foundation/text/dstring.h"

class TDataMap;

// A track service taken from the provider list, handed to the upload
// command as data: its handler reads these members, never a text that
// embeds them.
struct TTrackProviderData {
  DString id;
  DString name;
  std::vector<DString> formats;
  DString credentials;  // set for the maker's own service only
};

struct TTrackProviderEntry {
  TTrackProviderData data;
  DString imageExt;  // the extension of "Image", without the dot; empty when none or not a plain word
};

// Reads text into list (emptied first). False when the text is not JSON or
// "TrackProviders"/"Providers" is missing, not an array or empty; true
// otherwise, even when every entry was refused.
bool Lee_TrackProviders(const DString& text, std::vector<TTrackProviderEntry>& list);

// Whether a text is safe as a provider id or format: 1 to 64 letters,
// digits, '_', '-' or '.', and not "." or "..".
bool TrackProvider_PalabraValida(const DString& s);
// Whether a text is safe as a provider name: 1 to 128 bytes, no control
// characters and none of / \ " @ | : * ? < >.
bool TrackProvider_NombreValido(const DString& s);

// The provider travels in the parameter map of its menu entry (command 780),
// one key per member, so that it reaches the handler as the same members.
void TrackProvider_AlMapa(const TTrackProviderData& data, TDataMap& mapa);
// False, with `data` untouched, when the map holds no provider.
bool TrackProvider_DelMapa(const TDataMap& mapa, TTrackProviderData& data);
