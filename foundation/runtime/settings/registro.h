#pragma once
// The registry and Windows ini files, as this system keeps them.
//
// Registry: a settings file of our own, "registry.ini" in the data folder,
// one section per key ("[HKEY_LOCAL_MACHINE\SOFTWARE\Vornalis\General]"),
// one entry per value. Values installed for the whole machine are read from
// "/etc/vornalis/registry.ini" and never written; a value of the user's file
// wins. Names ignore ASCII case, as Windows does. Texts are stored as they
// are; a 32-bit value as "dword:" and eight hexadecimal digits (a text that
// itself starts with "dword:" or "sz:" is stored behind "sz:"). A key's
// unnamed value (an empty or null value name) is the entry "@".
//
// Windows ini files: our ini files read with Windows' rules (names ignore
// case, blanks around keys and values and enclosing quotes are dropped). A
// name without folder lies in the data folder.

#include <cstdint>

#include "foundation/text/dstring.h"

struct HKEY__;
using HKEY = HKEY__*;

// The predefined roots; any other handle names no root.
extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_CURRENT_USER;
extern HKEY const HKEY_LOCAL_MACHINE;
extern HKEY const HKEY_USERS;

class TRegistroVornalis {
 public:
  // Results, numbered as Windows numbers them.
  static constexpr int32_t kOk = 0;
  static constexpr int32_t kNoEncontrado = 2;     // key or value missing
  static constexpr int32_t kClaveInvalida = 6;    // not a predefined root
  static constexpr int32_t kDatosInvalidos = 13;  // a text read as a 32-bit value
  static constexpr int32_t kParametro = 87;       // a name the file cannot hold
  static constexpr int32_t kEscritura = 29;       // the file could not be written

  static int32_t LeeTexto(HKEY root, const char* key, const char* value, DString& out);
  static int32_t LeeDword(HKEY root, const char* key, const char* value, uint32_t& out);
  // Written to disk at once.
  static int32_t EscribeTexto(HKEY root, const char* key, const char* value, const char* data);
  static int32_t EscribeDword(HKEY root, const char* key, const char* value, uint32_t data);

  // "HKEY_LOCAL_MACHINE" and so on; null for any other handle.
  static const char* NombreRaiz(HKEY root);

  // The two files; null keeps the standard one ("registry.ini" in the data
  // folder, "/etc/vornalis/registry.ini"). Takes effect at the next access.
  static void SetFicheros(const char* user, const char* machine);
  static void DeleteGlobals();
};

// Windows ini files. Reading a missing file finds nothing and creates
// nothing; writing creates the file and writes it at once (false when that
// failed, reported by the ini manager).
bool WinIni_Lee(const char* file, const char* section, const char* key, DString& out);
bool WinIni_Escribe(const char* file, const char* section, const char* key, const char* value);
