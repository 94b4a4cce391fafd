#pragma once
// TRegEditVorna: read and write one text or 32-bit value of the registry
// (registro.h: a settings file of our own) and describe a failure in a
// TStringErr: the message is a fixed text, and the result code (numbered as
// Windows numbers them: 2 for a missing key or value) with the arguments is
// appended to the error's detail. The error's reported state is left to the
// caller.

#include "foundation/runtime/settings/registro.h"
#include "foundation/text/dstring.h"

class TStringErr;

class TRegEditVorna {
 public:
  static bool RegGet(HKEY root, const char* key, const char* value, DString& result, TStringErr& error);
  // A 32-bit value; result unchanged on failure.
  static bool RegGet(HKEY root, const char* key, const char* value, unsigned long& result, TStringErr& error);
  // Creates the key when missing.
  static bool RegSet(HKEY root, const char* key, const char* value, const char* data, TStringErr& error);
  // data must fit in 32 bits.
  static bool RegSet(HKEY root, const char* key, const char* value, unsigned long data, TStringErr& error);
  // "HKEY_LOCAL_MACHINE" and the other predefined roots; "" for any other.
  static const char* GetKeyStr(HKEY root);
};
