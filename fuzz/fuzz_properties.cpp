// Fuzz target of the property definition files ("properties*.cxml") and of
// a map header's "<Properties>" section: the input is read both ways. Every
// definition read must answer the questions asked with its own kind,
// subtype and extension name, with as many entries as it holds; the
// section gives at most one definition, of the map kind. Declared fields
// are then named and classified.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"
#include "model/fields/atributos.h"
#include "model/fields/camposxml.h"
#include "model/fields/registro.h"

namespace {

// The matching rule, restated: kind, subtype or any, and an extension name
// equal to the text or, when not empty, inside it.
bool Matches(const TCamposXML::TCamposTypeXML& d, int32_t tipo, int subtipo, const char* ext) {
  if (d.tipo != tipo || (d.subtipo != -1 && d.subtipo != subtipo)) return false;
  return d.gpxextPref == ext || (!d.gpxextPref.IsEmpty() && std::strstr(ext, d.gpxextPref.c_str()));
}

void Ask(TCamposXML& defs) {
  for (int i = 0; i < defs.tipos.Numero(); ++i) {
    const TCamposXML::TCamposTypeXML& d = defs.tipos[i];
    const int subtipo = d.subtipo == -1 ? 0 : d.subtipo;
    const char* ext = d.gpxextPref.c_str();
    TCampos c;
    if (!defs.Obten_Campos_Props(c, d.tipo, subtipo, ext)) std::abort();
    TCampos sort, sub;
    if (!defs.Obten_Campos_Props_PorOrdenarWpts(sort, d.tipo, subtipo, ext)) std::abort();
    (void)defs.Get_Campo_Main(d.tipo, subtipo, ext);
    (void)defs.Get_Campo_Icon(d.tipo, subtipo, ext);
    for (int j = 0; j < c.Numero(); ++j) {
      (void)defs.Obten_SubCampos_Props(c[j].field, sub, d.tipo, subtipo, ext);
      (void)defs.Campo_Global_Editable(c[j].field);
    }
    // The first matching definition may be an earlier one; this one's own
    // entries are copied whole when it is the first.
    int first = 0;
    while (first < i && !Matches(defs.tipos[first], d.tipo, subtipo, ext)) ++first;
    if (first == i && c.Numero() != d.campos.Numero()) std::abort();
    c.Cancela_Forma_Arbol();
    DString t;
    for (int j = 0; j < c.Numero(); ++j) {
      const TEnumCampo f = c[j].field;
      if (f < CAMPO_PRIMER_REGISTRADO) continue;
      Nombre_Campo(f, t, 0);
      Nombre_Campo_Ex(f, t, true);
      (void)Magnitud_Campo(f);
      (void)Str_Unidad_Campo(f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  {
    TFicheroQORdatos f(FQ_READ | FQ_TEXT, data, int32_t(size));
    TItemXML root;
    TGestorXML xml;
    TStringErr_i err;
    if (xml.Lee(f, root, err, nullptr)) {
      TCamposXML defs;
      defs.iniciado = true;
      if (defs.Anyade_Definiciones(root)) Ask(defs);
    }
  }
  {
    TFicheroQORdatos f(FQ_READ | FQ_TEXT, data, int32_t(size));
    TCamposXML map;
    TStringErr_i err;
    const bool ok = map.Lee_Props_XML(f, err);
    if (!map.iniciado) std::abort();
    if (ok != (map.tipos.Numero() == 1)) std::abort();
    if (ok && map.tipos[0].tipo != 8) std::abort();
    if (!ok && err.IsEmpty()) std::abort();  // every refusal says why
    Ask(map);
  }
  // Every input is a run of its own.
  Campos_DeleteGlobals();
  return 0;
}
