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

// The text of a whole subtree is built in one buffer, escapes included, and
// goes to the stream in blocks of about this size: one write per line would
// cost a call (and, on a file, often a system call) per element.
constexpr size_t kBloqueEscritura = 64 * 1024;

class Escritor {
 public:
  explicit Escritor(TFicheroQOR& f) : f_(f) { buf_.reserve(kBloqueEscritura + 4096); }

  bool Item(const TItemXML& node, int level) {
    Sangria(level);
    buf_ += '<';
    Nombre(node.nombre);
    const int n = node.Numero();
    int atributos = 0;
    for (int i = 0; i < n; ++i) {
      if (!node.Existe(i) || !node[i].Simple()) continue;
      const TItemXML& a = node[i];
      buf_ += ' ';
      Nombre(a.nombre);
      buf_ += "=\"";
      Valor(a.valor);
      buf_ += '"';
      ++atributos;
    }
    const bool anidado = atributos < n;
    if (!anidado && node.valor.IsEmpty() && atributos > 0) {
      buf_ += "/>\r\n";
      return Vuelca(false);
    }
    buf_ += '>';
    if (!node.valor.IsEmpty()) Valor(node.valor);
    if (anidado) {
      buf_ += "\r\n";
      if (!Vuelca(false)) return false;
      for (int i = 0; i < n; ++i)
        if (node.Existe(i) && !node[i].Simple() && !Item(node[i], level + 1)) return false;
      Sangria(level);
    }
    buf_ += "</";
    Nombre(node.nombre);
    buf_ += ">\r\n";
    return Vuelca(false);
  }

  // Writes what the buffer holds once it is a block (or always with all).
  bool Vuelca(bool all) {
    if (buf_.empty() || (!all && buf_.size() < kBloqueEscritura)) return true;
    const bool ok = f_.GuardaBytes(buf_.data(), static_cast<int32_t>(buf_.size()));
    buf_.clear();
    return ok;
  }

 private:
  TFicheroQOR& f_;
  std::string buf_;

  void Sangria(int level) {
    if (level > 0) buf_.append(static_cast<size_t>(level) * 2, ' ');
  }
  void Nombre(const DString& s) { buf_.append(s.c_str(), static_cast<size_t>(s.strlen())); }
  // The output escapes of XmlEncodeValue, written straight into the buffer.
  void Valor(const DString& v) {
    const char* s = v.c_str();
    const char* run = s;
    for (;; ++s) {
      const char* esc;
      switch (static_cast<unsigned char>(*s)) {
        case 0: buf_.append(run, static_cast<size_t>(s - run)); return;
        case '&': esc = "&amp;"; break;
        case '\'': esc = "&apos;"; break;
        case '"': esc = "&quot;"; break;
        case '<': esc = "&lt;"; break;
        case '>': esc = "&gt;"; break;
        case 0xFF: esc = "XX0"; break;
        default: continue;
      }
      buf_.append(run, static_cast<size_t>(s - run));
      buf_ += esc;
      run = s + 1;
    }
  }
};

}  // namespace

bool TGestorXML::GuardaItem(TFicheroQOR& file, const TItemXML& node, int level) {
  // Pieces are written as raw bytes: whatever the stream's mode or token
  // separator, the XML comes out the same.
  Escritor w(file);
  const bool ok = w.Item(node, level);
  return ok && w.Vuelca(true);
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
  TFicheroQORdatos f(FQ_WRITE | FQ_TEXT | FQ_NO_BOM, 64 * 1024);
  const bool ok = Guarda(f, root, err, nullptr);
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  out.Vacia();
  if (p && n > 0) out.memcpy(reinterpret_cast<const char*>(p), n);
  else out = "";
  delete[] p;
  return ok;
}
