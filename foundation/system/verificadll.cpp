#include "foundation/system/verificadll.h"

#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"

bool Verifica_DLL(const char* name, const char* format, DString& message) {
  TStringNomFitx path(name ? name : "");
  path.Set_Path_ExeF();
  if (TFitxUtils::Verifica_Existencia_Archivo(path)) return true;
  message.Dsprintf(format ? format : "%s", name ? name : "");
  message += "\r\n(";
  message += path;
  message += ")\r\n";
  return false;
}
