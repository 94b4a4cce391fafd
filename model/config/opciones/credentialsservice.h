#pragma once
// The online services that keep stored credentials. An account option names
// its service by this number, and the online services' login, logout and
// status commands take it as "credentialsService".

#include <cstdint>

enum ECredentialsService : int32_t {
  ecsNone = 0,
  ecsMyKeltra = 1,  // the maker's account
};
