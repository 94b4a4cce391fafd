#include "foundation/text/markup/htmlreader.h"

#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlescapes.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace {

void Inserta_main_tag_html(const DString& source, DString& out) {
  out = "<html>";
  out << source << "</html>";
}

bool ReadWrapped(TGestorXML& xml, const DString& source, TItemXML& root, TStringErr& err) {
  DString wrapped;
  Inserta_main_tag_html(source, wrapped);
  root.Vacia();
  err.Vacia();
  return xml.Lee_Str(wrapped, root, err, nullptr);
}

}  // namespace

THtmlReaderBase::THtmlReaderBase() : images(0, 10) {}

THtmlReaderBase::~THtmlReaderBase() = default;

bool THtmlReaderBase::Parse(const TStringNomFitx& path, TStringErr& err, int f) {
  flags = f;
  const bool html = path.es_extension("htm") || path.es_extension("html") || path.es_extension("xhtml");
  if (!html && !path.es_extension("txt")) return parsed;
  TFicheroQOR file;
  if (!file.Abre(path, FQ_READ | FQ_TEXT, &err)) {
    // A page that cannot be read shows why, and is no success.
    if (err.IsEmpty()) err = "Cannot open file";
    content = err.c_str();
    parsed = false;
    return false;
  }
  file.Lee_Todo_Str(content, true);
  if (html)
    ParseXHtml(false, err);
  else
    parsed = true;
  ParseImg(path);
  return parsed;
}

bool THtmlReaderBase::Parse(const DString& text, TStringErr& err, int position1, int position2, int f) {
  flags = f;
  content = text.c_str();
  content.z[2] = position1;
  content.z[3] = position2;
  return ParseXHtml(true, err);
}

bool THtmlReaderBase::ParseXHtml(bool fromText, TStringErr& err) {
  TItemXML root;
  TGestorXML xml;
  xml.modoHtml = true;
  // Attempts that a later one replaces leave nothing in the caller's carrier.
  TStringErr_i attempt;
  bool ok = xml.Lee_Str(content, root, attempt, nullptr);
  if (!ok && content[0] != '<') {
    // A fragment without an outer tag.
    ok = ReadWrapped(xml, content, root, attempt);
  } else if (ok) {
    DString name = root.nombre;
    name.A_Mayusculas(true);
    // Several top-level elements, or an outer element that is not html.
    if (name != "HTML") ok = ReadWrapped(xml, content, root, attempt);
  }
  if (ok) {
    content = GetStartTag();
    ParseXmlItem(root);
  } else {
    err = attempt.c_str();
    err.type = attempt.type;
    if (fromText)
      Remove_HTML_Tags_Str(content, true);
    else
      content = err.c_str();
  }
  parsed = ok;
  return ok;
}

void THtmlReaderBase::ToUTF8WithBom() { content.Inserta("\xEF\xBB\xBF", 0); }
