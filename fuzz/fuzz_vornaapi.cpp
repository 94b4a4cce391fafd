// Fuzz target of the command server's messages, which any program of the
// user may send: the framing, then every field of the payload through the
// field splitter, the strict number readers and the icon-name check, and the
// server's answer with no document behind it. Whatever the bytes, a message
// that reads gives back its kind and payload, numbers that read are finite,
// and every message gets an answer with a known kind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devices/livegps/api/vornaapi.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* p = reinterpret_cast<const char*>(data);
  char kind = 0;
  DString payload;
  if (VornaAPI_LeeMensaje(p, size, kind, payload)) {
    Check(kind == p[0] && size >= 2 && p[1] == '|');
    Check(std::strlen(payload.c_str()) == size - 2);
    std::vector<DString> campos;
    for (char sep : {',', '|'}) {
      VornaAPI_Campos(payload.c_str(), sep, campos);
      for (const DString& c : campos) {
        Check(c.c_str()[0] != 0);
        double v = 0;
        if (VornaAPI_Numero(c.c_str(), v)) Check(std::isfinite(v));
        int n = 0;
        (void)VornaAPI_Entero(c.c_str(), n);
        if (VornaAPI_NombreIcono(c.c_str())) Check(c.c_str()[0] != '/' && !std::strstr(c.c_str(), "\\"));
        double escala = -1;
        if (VornaAPI_Escala(c.c_str(), escala)) Check(std::isfinite(escala) && escala > 0);
      }
    }
    // The payload readers of the sub-commands the main window runs.
    int w = -1, h = -1;
    (void)VornaAPI_Tamanyo(payload.c_str(), w, h);
    VornaAPI_Rutas(payload.c_str(), campos);
    for (const DString& r : campos) Check(r.c_str()[0] != 0);
  }
  TThreadVornaAPI server(nullptr, nullptr);
  DString answer;
  server.Responde(p, size, answer);
  const char* a = answer.c_str();
  Check((a[0] == 'G' || a[0] == 'E') && a[1] == '|');
  return 0;
}
