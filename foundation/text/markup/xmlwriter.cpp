// The writing half of TGestorXML. The layout is the one every XML file of
// the system has: declaration, two spaces per level, simple children as
// attributes, CR LF after each line.
#include <string>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/markup/xmlescapes.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

namespace {

const char kDeclaracion[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n";

bool Escribe(TFicheroQOR& f, const std::string& s) {
  return s.empty() || f.GuardaBytes(s.data(), static_cast<int32_t>(s.size()));
}

void AppendValor(std::string& line, const TItemXML& node) {
  const DString v = node.ValorCod();
  line.append(v.c_str(), static_cast<size_t>(v.strlen()));
}

}  // namespace

bool TGestorXML::GuardaItem(TFicheroQOR& file, const TItemXML& node, int level) {
  // Pieces are written as raw bytes: whatever the stream's mode or token
  // separator, the XML comes out the same.
  std::string line(static_cast<size_t>(level > 0 ? level * 2 : 0), ' ');
  line += '<';
  line += node.nombre.c_str();
  const int n = node.Numero();
  int atributos = 0;
  for (int i = 0; i < n; ++i) {
    if (!node.Existe(i) || !node[i].Simple()) continue;
    line += ' ';
    line += node[i].nombre.c_str();
    line += "=\"";
    AppendValor(line, node[i]);
    line += '"';
    ++atributos;
  }
  const bool anidado = atributos < n;
  if (!anidado && node.valor.IsEmpty() && atributos > 0) {
    line += "/>\r\n";
    return Escribe(file, line);
  }
  line += '>';
  if (!node.valor.IsEmpty()) AppendValor(line, node);
  bool ok = true;
  if (anidado) {
    line += "\r\n";
    ok = Escribe(file, line);
    for (int i = 0; i < n && ok; ++i)
      if (node.Existe(i) && !node[i].Simple()) ok = GuardaItem(file, node[i], level + 1);
    line.assign(static_cast<size_t>(level > 0 ? level * 2 : 0), ' ');
  }
  line += "</";
  line += node.nombre.c_str();
  line += ">\r\n";
  return ok && Escribe(file, line);
}

bool TGestorXML::Guarda(TFicheroQOR& file, const TItemXML& root, TStringErr& err, TMonitorProc*) {
  file.sepToken = 0;
  bool ok = !conDeclaracion || file.GuardaBytes(kDeclaracion, static_cast<int32_t>(sizeof kDeclaracion - 1));
  ok = ok && GuardaItem(file, root, 0);
  if (!ok) {
    TFicheroQOR::ComposeStringError(&err, true, file.nombre, nullptr);
    ultimoError = eErrFichero;
  }
  return ok;
}

bool TGestorXML::Guarda(const TStringNomFitx& path, TItemXML& root, TStringErr& err, TMonitorProc* mon) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err, nullptr)) {
    ultimoError = eErrFichero;
    return false;
  }
  if (!Guarda(f, root, err, mon)) {
    // The previous file stays as it was; the temporary copy goes.
    f.CierraEx(false, nullptr);
    return false;
  }
  if (!f.CierraEx(true, &err)) {
    ultimoError = eErrFichero;
    return false;
  }
  return true;
}

bool TGestorXML::Guarda_aStr(DString& out, const TItemXML& root, TStringErr& err) {
  TFicheroQORdatos f(FQ_WRITE | FQ_TEXT | FQ_NO_BOM, 10000);
  const bool ok = Guarda(f, root, err, nullptr);
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  out.Vacia();
  if (p && n > 0) out.memcpy(reinterpret_cast<const char*>(p), n);
  else out = "";
  delete[] p;
  return ok;
}
