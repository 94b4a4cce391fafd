#include "foundation/system/vornautils.h"

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"

void TVornaUtils::DecodeString(DString& text) {
  TStringNomFitx t(text);
  t.Arregla_dir_carac();
  t.URLDecode();
  t.Elimina_Caracter_Todos('"');
  if (TStringNomFitx::EsSeparador(t.Ultimo_Caracter())) t.SkipLasts(1);
  text = t;
}

bool DesktopExecArgument(const char* path, DString& out) {
  out.Vacia();
  // Quoting rule of the Exec key, then the escapes of any string value
  // (which a reader undoes first): a back-slash is written four times.
  out << '"';
  for (const char* p = path; *p; ++p) {
    const char c = *p;
    if (c == '\n' || c == '\r') return false;
    if (c == '"' || c == '`' || c == '$') out << "\\\\" << c;
    else if (c == '\\') out << "\\\\\\\\";
    else if (c == '%') out << "%%";
    else if (c == '\t') out << "\\t";
    else out << c;
  }
  out << '"';
  return true;
}
