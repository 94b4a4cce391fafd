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
  if (!g.Lee(f, root, err, nullptr)) return 0;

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
