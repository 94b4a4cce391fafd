// Fuzz target of the XML reader: the input is read from an in-memory stream
// (NUL and 0xFF bytes included), in plain or HTML mode and with or without
// the streaming callbacks, and whatever was read is written back and read
// again.
#include <cstddef>
#include <cstdint>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

namespace {

void* OnNew(void*, void*, const DString& name) {
  static int user;
  return name == "wpt" || name == "trkpt" ? &user : nullptr;
}
void OnProp(void*, void*, TItemXML& item, bool& del, int, int) {
  // Keep every other node to exercise the hand-over of ownership.
  if (item.nombre == "name") {
    del = false;
    delete &item;
  }
}
void OnEnd(void*, void*) {}

// Callbacks that find nothing interesting: the same tree, read through the
// token reader alone.
void* OnNone(void*, void*, const DString&) { return nullptr; }

bool Same(const TItemXML& a, const TItemXML& b) {
  if (a.nombre != b.nombre.c_str() || a.valor != b.valor.c_str() || a.simple != b.simple ||
      a.instruccion != b.instruccion || a.atributo != b.atributo || a.Numero() != b.Numero() ||
      (a.items == nullptr) != (b.items == nullptr))
    return false;
  for (int i = 0; i < a.Numero(); ++i)
    if (a.Existe(i) != b.Existe(i) || (a.Existe(i) && !Same(a[i], b[i]))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 20)) return 0;
  const uint8_t mode = data[0];
  TGestorXML g;
  g.modoHtml = (mode & 1) != 0;
  g.limpiaHtmlAtributos = (mode & 2) == 0;
  g.compactaAtributos = (mode & 4) != 0;
  if (mode & 8) {
    g.OnNewItem = &OnNew;
    g.OnNewProp = &OnProp;
    g.OnEndItem = &OnEnd;
  }
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, data + 1, static_cast<int32_t>(size - 1));
  f.Lee_BOM();
  TStringErr_i err;
  TItemXML root;
  const bool ok = g.Lee(f, root, err, nullptr);
  if (!(mode & 8)) {
    // The quick scan of the plain tree must give what the token reader gives.
    TGestorXML t;
    t.modoHtml = g.modoHtml;
    t.limpiaHtmlAtributos = g.limpiaHtmlAtributos;
    t.compactaAtributos = g.compactaAtributos;
    t.OnNewItem = &OnNone;
    t.OnNewProp = &OnProp;
    t.OnEndItem = &OnEnd;
    TFicheroQORdatos f2(FQ_READ | FQ_BINARY, data + 1, static_cast<int32_t>(size - 1));
    f2.Lee_BOM();
    TStringErr_i err2;
    TItemXML root2;
    const bool ok2 = t.Lee(f2, root2, err2, nullptr);
    if (ok != ok2 || g.ultimoError != t.ultimoError || g.posicionError != t.posicionError ||
        f.PosActual64() != f2.PosActual64() || !Same(root, root2))
      __builtin_trap();
  }
  if (!ok) return 0;

  DString text;
  g.Guarda_aStr(text, root, err);
  TItemXML again;
  TGestorXML h;
  h.modoHtml = g.modoHtml;
  h.Lee_Str(text, again, err, nullptr);
  TItemXML copy;
  root.CloneTo(copy);
  (void)copy.MemoriaUsada();
  return 0;
}
