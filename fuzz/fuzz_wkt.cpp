// Fuzz target of the well-known-text reader and the EPSG look-up. The input
// is read as WKT from memory; a tree that was read is written back as WKT
// and must read back to the same tree. The same bytes then serve as the
// look-up's catalogue file, asked for the code its first "EPSG=" line names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/coords/epsg.h"
#include "foundation/coords/wkt.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlitem.h"
#include "fuzz_scratch.h"

namespace {

// A number child and a quoted child read back as written; anything else is
// a nested node (a "float" node holding one number is the same tree as a
// number child).
void Write(const TItemXML& node, std::string& out) {
  out += node.nombre.c_str();
  out += "[\"";
  out += node.valor.c_str();
  out += '"';
  for (int i = 0; i < node.Numero(); ++i) {
    if (!node.Existe(i)) continue;
    const TItemXML& c = node[i];
    out += ',';
    if (c.Numero() == 0 && c.nombre == "float" && !c.valor.IsEmpty() && TGestorWKT::VerificaFloat(c.valor)) {
      out += c.valor.c_str();
    } else if (c.Numero() == 0 && c.nombre == "value") {
      out += '"';
      out += c.valor.c_str();
      out += '"';
    } else {
      Write(c, out);
    }
  }
  out += ']';
}

bool Same(const TItemXML& a, const TItemXML& b) {
  if (!(a.nombre == b.nombre.c_str()) || !(a.valor == b.valor.c_str()) || a.Numero() != b.Numero()) return false;
  for (int i = 0; i < a.Numero(); ++i)
    if (a.Existe(i) != b.Existe(i) || (a.Existe(i) && !Same(a[i], b[i]))) return false;
  return true;
}

int Depth(const TItemXML& node) {
  int d = 0;
  for (int i = 0; i < node.Numero(); ++i)
    if (node.Existe(i)) {
      const int c = Depth(node[i]) + 1;
      if (c > d) d = c;
    }
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  {
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, data, int32_t(size));
    TItemXML root;
    DString error;
    if (!TGestorWKT::Lee(f, root, error)) {
      if (error.IsEmpty()) std::abort();  // every refusal says why
    } else {
      // Children of the nodes read, one level for the values.
      if (Depth(root) > TGestorWKT::kProfundidadMaxima + 2) std::abort();
      std::string text;
      Write(root, text);
      TFicheroQORdatos g(FQ_READ | FQ_BINARY, text.data(), int32_t(text.size()));
      TItemXML again;
      if (!TGestorWKT::Lee(g, again, error) || !Same(root, again)) std::abort();
    }
  }
  // The catalogue: "EPSG=<code>" lines, each followed by the text.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int code = 4326;
  const size_t k = bytes.find("EPSG=");
  if (k != std::string::npos) {
    const long v = std::strtol(bytes.c_str() + k + 5, nullptr, 10);
    code = v < 0 || v > 999999999 ? 0 : int(v);
  }
  const TStringNomFitx path(fuzz::ScratchFile(Twkt_Catalogo::kFichero, data, size).c_str());
  DString datum, projection, error;
  if (!Twkt_Catalogo::Interpreta(path, code, datum, projection, error) && error.IsEmpty()) std::abort();
  return 0;
}
