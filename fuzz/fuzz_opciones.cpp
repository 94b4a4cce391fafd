// Fuzz target of the options description ("options.cxml", which users and
// support staff edit by hand): the input is the document. Whatever it holds,
// the pages read or stop with an error, and then list their rows, answer
// every row's value and list, and take a search, without fault.
#include <cstddef>
#include <cstdint>

#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"
#include "model/document/opciones/configmanager.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

void Recorre(TConfigManager& page, int depth) {
  TCampos rows;
  page.Obten_Campos_Props(rows);
  for (int i = 0; i < rows.Numero(); ++i) {
    const TEnumCampo f = rows[i].field;
    TValCampo v;
    TParamsRetValCampo p;
    page.Retorna_Val_Campo_Global2(f, v, p);
    VectorP<TValCampo> list(10, 10, true);
    page.Get_Lista_Campo(nullptr, f, list);
    DString text;
    page.PuedePredeterminar(f, text);
    page.GetComandaCampo(f, text);
  }
  if (depth > 64) return;
  for (int i = 0; i < page.pages.Numero(); ++i) Recorre(page.pages[i], depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzz::Quiet();
  DString text;
  text.memcpy(reinterpret_cast<const char*>(data), static_cast<int>(size));
  TItemXML root;
  TGestorXML reader;
  reader.compactaAtributos = true;
  TStringErr err(eReported);
  if (!reader.Lee_Str(text, root, err, nullptr)) return 0;
  TConfigManagerMain main(nullptr);
  main.Lee_XML(root, err);
  Recorre(main, 0);
  main.SetSearchFilter(DString("A"));
  Recorre(main, 0);
  main.RetornaPaginaId(DString("x"));
  return 0;
}
