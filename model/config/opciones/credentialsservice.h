#pragma once
// The online services that keep stored credentials. An account option names
// its service by this number, and the online services' login, logout and
// status commands take it as "credentialsService".

#include <cstdint>

enum ECredentialsService : int32_t {
  ecsNone = 0,
  ecsMyKeltra = 1,  // the maker's web account
  ecsDropbox = 2,
  ecsTolbrin = 3,   // the friends service
  ecsIGN = 4,       // IGN Espace Loisirs
  ecsOS = 5,        // Ordnance Survey maps
  ecsFFCT = 6,
  ecsSuunto = 7,
  ecsKomoot = 8,
};
