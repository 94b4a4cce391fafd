// Fuzz target of the workspace reader, text and XML forms (the first
// character after the byte-order mark picks the form). Whatever the input,
// every entry taken is one a workspace may name, and what was read saves as
// XML and reads back with the same number of maps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"
#include "model/commands/workspaces/perfil.h"

namespace {

void Comprueba(const TListaFitxPerfil& l, bool esMapa) {
  for (int i = 0; i < l.Numero(); ++i)
    if (!TPerfil::Nombre_Aceptable(l[i].c_str(), esMapa)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchFile("in.cjt", data, size);
  TPerfil p;
  TStringErr err;
  err.Reported();
  if (!p.Abre(TStringNomFitx(path.c_str()), err)) return 0;
  Comprueba(p.Mapas, true);
  for (const TListaFitxPerfil* l : {&p.Tracks, &p.Balizas, &p.Relieves, &p.Rutas, &p.Conjuntos, &p.Fotos})
    Comprueba(*l, false);
  if (!TPerfil::Nombre_Aceptable(p.LibroVuelos.c_str(), false)) std::abort();

  const TStringNomFitx out(fuzz::ScratchPath("out.xcjt").c_str());
  if (!p.Graba_XCJT(out, err)) return 0;
  TPerfil q;
  if (!q.Abre(out, err)) std::abort();
  if (q.Mapas.Numero() != p.Mapas.Numero()) std::abort();
  return 0;
}
