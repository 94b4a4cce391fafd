#include "foundation/runtime/settings/registro.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/settings/inimanager.h"

// Distinct addresses that are never dereferenced.
HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t{0x80000000});
HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001});
HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002});
HKEY const HKEY_USERS = reinterpret_cast<HKEY>(uintptr_t{0x80000003});

namespace {

const char kMachineFile[] = "/etc/vornalis/registry.ini";

std::mutex g_regLock;
std::unique_ptr<TIniManager> g_reg;
std::string g_userFile;     // empty: the standard one
std::string g_machineFile;  // empty: the standard one

TIniManager& Registro() {
  if (!g_reg) {
    TStringNomFitx user(g_userFile.empty() ? "registry.ini" : g_userFile.c_str());
    if (g_userFile.empty()) user.Set_Path_AppData();
    g_reg.reset(new TIniManager());
    g_reg->SetSinCaso(true);
    g_reg->SetFicheroDefault(g_machineFile.empty() ? kMachineFile : g_machineFile.c_str());
    g_reg->Abre(user.c_str(), nullptr);
  }
  return *g_reg;
}

// The section of a key: the root's name, then the key path without leading
// or trailing back-slashes ('/' accepted as one).
bool Seccion(HKEY root, const char* key, DString& out) {
  const char* name = TRegistroVornalis::NombreRaiz(root);
  if (!name) return false;
  out = name;
  std::string k(key ? key : "");
  for (char& c : k)
    if (c == '/') c = '\\';
  size_t a = k.find_first_not_of('\\');
  size_t b = k.find_last_not_of('\\');
  if (a != std::string::npos) {
    out << "\\";
    out << k.substr(a, b - a + 1).c_str();
  }
  return true;
}

// The key's unnamed (default) value is the entry "@".
const char* NombreValor(const char* value) { return value && *value ? value : "@"; }

int32_t Escribe(HKEY root, const char* key, const char* value, const char* text) {
  value = NombreValor(value);
  DString sec;
  if (!Seccion(root, key, sec)) return TRegistroVornalis::kClaveInvalida;
  if (!TIniManager::NombreValido(value, true) || !TIniManager::NombreValido(sec.c_str(), false))
    return TRegistroVornalis::kParametro;
  std::lock_guard<std::mutex> hold(g_regLock);
  TIniManager& reg = Registro();
  if (!reg.WritePrivateProfileString2(sec.c_str(), value, text)) return TRegistroVornalis::kParametro;
  return reg.Flush() ? TRegistroVornalis::kOk : TRegistroVornalis::kEscritura;
}

int32_t Lee(HKEY root, const char* key, const char* value, DString& out) {
  DString sec;
  if (!Seccion(root, key, sec)) return TRegistroVornalis::kClaveInvalida;
  value = NombreValor(value);
  std::lock_guard<std::mutex> hold(g_regLock);
  return Registro().GetPrivateProfileString2(out, sec.c_str(), value) ? TRegistroVornalis::kOk
                                                                       : TRegistroVornalis::kNoEncontrado;
}

}  // namespace

const char* TRegistroVornalis::NombreRaiz(HKEY root) {
  if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_USERS) return "HKEY_USERS";
  return nullptr;
}

int32_t TRegistroVornalis::LeeTexto(HKEY root, const char* key, const char* value, DString& out) {
  DString raw;
  const int32_t rc = Lee(root, key, value, raw);
  if (rc != kOk) return rc;
  if (raw.StartsWith("sz:")) raw.SkipFirsts(3);
  out = raw;
  return kOk;
}

int32_t TRegistroVornalis::LeeDword(HKEY root, const char* key, const char* value, uint32_t& out) {
  DString raw;
  const int32_t rc = Lee(root, key, value, raw);
  if (rc != kOk) return rc;
  if (!raw.StartsWith("dword:")) return kDatosInvalidos;
  raw.SkipFirsts(6);
  if (raw.IsEmpty() || raw.strlen() > 8 || !raw.ishex()) return kDatosInvalidos;
  out = static_cast<uint32_t>(raw.ahextoi64());
  return kOk;
}

int32_t TRegistroVornalis::EscribeTexto(HKEY root, const char* key, const char* value, const char* data) {
  DString text;
  if (data && (std::strncmp(data, "dword:", 6) == 0 || std::strncmp(data, "sz:", 3) == 0)) text = "sz:";
  text << (data ? data : "");
  return Escribe(root, key, value, text.c_str());
}

int32_t TRegistroVornalis::EscribeDword(HKEY root, const char* key, const char* value, uint32_t data) {
  char text[32];
  std::snprintf(text, sizeof text, "dword:%08x", data);
  return Escribe(root, key, value, text);
}

void TRegistroVornalis::SetFicheros(const char* user, const char* machine) {
  std::lock_guard<std::mutex> hold(g_regLock);
  g_userFile = user ? user : "";
  g_machineFile = machine ? machine : "";
  g_reg.reset();
}

void TRegistroVornalis::DeleteGlobals() {
  std::lock_guard<std::mutex> hold(g_regLock);
  g_reg.reset();
}

// ---- Windows ini files ----

namespace {

// One file at a time: two managers on one file would lose each other's
// changes.
std::mutex g_winIniLock;

TStringNomFitx WinIniPath(const char* file) {
  TStringNomFitx path(file ? file : "");
  bool folder = false;
  for (const char* p = path.c_str(); *p; ++p)
    if (TStringNomFitx::EsSeparador(*p)) folder = true;
  if (!folder && !path.IsEmpty()) path.Set_Path_AppData();
  return path;
}

}  // namespace

bool WinIni_Lee(const char* file, const char* section, const char* key, DString& out) {
  const TStringNomFitx path = WinIniPath(file);
  if (path.IsEmpty() || ::access(path.c_str(), F_OK) != 0) return false;
  std::lock_guard<std::mutex> hold(g_winIniLock);
  TIniManager m;
  m.SetSinCaso(true);
  m.SetFicheroDefault(nullptr);
  m.Abre(path.c_str(), nullptr);
  return m.GetPrivateProfileString2(out, section, key);
}

bool WinIni_Escribe(const char* file, const char* section, const char* key, const char* value) {
  const TStringNomFitx path = WinIniPath(file);
  if (path.IsEmpty()) return false;
  std::lock_guard<std::mutex> hold(g_winIniLock);
  TIniManager m;
  m.SetSinCaso(true);
  m.SetFicheroDefault(nullptr);
  m.Abre(path.c_str(), nullptr);
  return m.WritePrivateProfileString2(section, key, value) && m.Flush();
}
