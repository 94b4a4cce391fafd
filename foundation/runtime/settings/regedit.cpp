#include "foundation/runtime/settings/regedit.h"

#include <cstdint>

#include "foundation/text/stringerr.h"

namespace {

bool Falla(TStringErr& error, const char* message, int32_t code, HKEY root, const char* key, const char* value,
           const char* tail, const DString& shown) {
  error = message;
  error.detail << static_cast<int>(code) << " . hkey=" << TRegEditVorna::GetKeyStr(root) << " . key="
               << (key ? key : "") << " . value=" << (value ? value : "") << tail << shown;
  return false;
}

}  // namespace

const char* TRegEditVorna::GetKeyStr(HKEY root) {
  const char* name = TRegistroVornalis::NombreRaiz(root);
  return name ? name : "";
}

bool TRegEditVorna::RegGet(HKEY root, const char* key, const char* value, DString& result, TStringErr& error) {
  error = "";
  const int32_t rc = TRegistroVornalis::LeeTexto(root, key, value, result);
  if (rc == TRegistroVornalis::kOk) return true;
  return Falla(error, "Error RegGet()= ", rc, root, key, value, " . result=", result);
}

bool TRegEditVorna::RegGet(HKEY root, const char* key, const char* value, unsigned long& result,
                           TStringErr& error) {
  error = "";
  uint32_t v = 0;
  const int32_t rc = TRegistroVornalis::LeeDword(root, key, value, v);
  if (rc == TRegistroVornalis::kOk) {
    result = v;
    return true;
  }
  DString shown;
  shown << result;
  return Falla(error, "Error RegGet()= ", rc, root, key, value, " . result=", shown);
}

bool TRegEditVorna::RegSet(HKEY root, const char* key, const char* value, const char* data, TStringErr& error) {
  error = "";
  const int32_t rc = TRegistroVornalis::EscribeTexto(root, key, value, data);
  if (rc == TRegistroVornalis::kOk) return true;
  return Falla(error, "Error in RegSet()= ", rc, root, key, value, " . data=", DString(data ? data : ""));
}

bool TRegEditVorna::RegSet(HKEY root, const char* key, const char* value, unsigned long data, TStringErr& error) {
  error = "";
  const int32_t rc = data > 0xFFFFFFFFul ? TRegistroVornalis::kParametro
                                         : TRegistroVornalis::EscribeDword(root, key, value, static_cast<uint32_t>(data));
  if (rc == TRegistroVornalis::kOk) return true;
  DString shown;
  shown << data;
  return Falla(error, "Error RegSet()= ", rc, root, key, value, " . data=", shown);
}
