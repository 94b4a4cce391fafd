#pragma once
// Built-in keys. Each is the default value of a setting: the settings layer
// passes the configured value in at start-up, and texts stored or exchanged
// under the default stay readable. A key is never written to a log.

#include "foundation/text/dstring.h"

namespace CipherKeys {

// AES-128 key of the cloud sync's "send to" order files (16 characters; it
// must equal the key of the service that reads and writes them).
DString OrderFileKey();
// Null or empty returns to the built-in default.
void SetOrderFileKey(const char* key);

// Twofish key of the enciphered settings (31 characters; settings files
// written under one key are unreadable under another).
DString SettingsKey();
// Null or empty returns to the built-in default.
void SetSettingsKey(const char* key);

}  // namespace CipherKeys
