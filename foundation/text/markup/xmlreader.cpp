// The reading half of TGestorXML: a tokenizer over the stream's characters
// (with push-back), the start-tag and element readers, and the document
// loop. Characters are taken straight from the stream's window (its cache
// or memory block) where it has one; text and quoted values are scanned a
// run at a time.
#include <cstring>
#include <string>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/codepage.h"
#include "foundation/text/markup/xmlescapes.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/textpool.h"

namespace {

const char* gMsgCancel = "Operacion Cancelada";
const char* gMsgFinTexto = "File end found before reading finished. %s file corrupt.";
const char* gMsgFormato = "xml file is not correctly formatted (Err%i). %s";

// The message texts come from the language file: their "%i" and "%s" are
// filled here, in that order of appearance, and no other conversion is
// honoured, so a translated text cannot make the formatting read arguments
// that are not there.
void FormatMsg(DString& out, const char* fmt, int number, const char* name) {
  std::string r;
  for (const char* p = fmt ? fmt : ""; *p; ++p) {
    if (*p != '%') {
      r += *p;
      continue;
    }
    const char k = p[1];
    if (k == 'i' || k == 'd') {
      r += std::to_string(number);
      ++p;
    } else if (k == 's') {
      r += name ? name : "";
      ++p;
    } else if (k == '%') {
      r += '%';
      ++p;
    } else {
      r += '%';
    }
  }
  out.memcpy(r.data(), static_cast<int>(r.size()));
}

// token == lit without measuring lit at run time (the readers compare
// every token with a few of them).
template <size_t N>
inline bool EsTokenXml(const std::string& token, const char (&lit)[N]) {
  return token.size() == N - 1 && std::memcmp(token.data(), lit, N - 1) == 0;
}

inline bool EsFin(char c) { return c == 0 || static_cast<unsigned char>(c) == 0xFF; }

// Bytes the quick scan of tags takes as part of a name: none of those that
// end a token or need the careful reader (quotes, "=", "!", "?", the end of
// text marks).
struct TablaNombre {
  bool t[256] = {};
  constexpr TablaNombre() {
    for (int c = 0; c < 256; ++c) t[c] = c > ' ' && c != 0xFF && c != '<' && c != '>' && c != '/' && c != '?' &&
                                        c != '"' && c != '\'' && c != '=' && c != '!' && c != '&';
  }
};
constexpr TablaNombre kNombre;
inline bool EsNombre(char c) { return kNombre.t[static_cast<unsigned char>(c)]; }

// Names equal as Dstrcmpi compares them (ASCII case folded).
bool MismoNombre(const char* a, size_t n, const DString& name) {
  const char* b = name.c_str();
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (!y) return false;
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return b[n] == 0;
}

void TrimSpaces(std::string& s) {
  size_t a = 0, e = s.size();
  while (a < e && s[a] == ' ') ++a;
  while (e > a && s[e - 1] == ' ') --e;
  s.erase(e);
  s.erase(0, a);
}

bool EndsWith(const std::string& s, const char* t) {
  const size_t n = std::strlen(t);
  return s.size() >= n && s.compare(s.size() - n, n, t) == 0;
}

bool IsIdent(const std::string& s) {
  for (char c : s)
    if (!IsLetraID(c)) return false;
  return true;
}

bool EqualsNoCase(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A line break followed only by indentation, right before a child element,
// is the layout of the text ("<p>Hello\r\n  <em>" as the writer puts it),
// not part of the value.
void QuitaSangria(DString& v) {
  const char* s = v.c_str();
  int e = v.strlen();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  if (e == 0 || s[e - 1] != '\n') return;
  --e;
  if (e > 0 && s[e - 1] == '\r') --e;
  v = v.SubString(0, e);
}

}  // namespace

bool isCharSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isAllSeparators(const char* text) {
  if (!text) return true;
  for (; *text; ++text)
    if (!isCharSeparator(*text)) return false;
  return true;
}

void TGestorXML::SetIdiomaMsgs(const char* cancel, const char* endOfText, const char* format) {
  if (cancel) gMsgCancel = cancel;
  if (endOfText) gMsgFinTexto = endOfText;
  if (format) gMsgFormato = format;
}

void TGestorXML::RemoveHTMLSpeciaChars(DString& text) { XmlDecodeReferences(text); }

// ---------------------------------------------------------------- Lector

class TGestorXML::Lector {
 public:
  Lector(TGestorXML& g, TFicheroQOR& f, TStringErr& err) : g_(g), f_(f), err_(err) {}
  // What was taken from the window is the stream's position.
  ~Lector() { Sincroniza(); }

  // nombre: the "<" and the name were already read (a child met by its
  // parent's loop).
  bool LeeItem(TItemXML& node, void* parentUser, const std::string* nombre = nullptr);

 private:
  // What the quick step did.
  enum Paso { kSigue, kCerrado, kFallo, kLento };
  TGestorXML& g_;
  TFicheroQOR& f_;
  TStringErr& err_;
  int profundidad_ = 0;
  // The nodes and texts of the tree come from the document's pool. Not when
  // streaming: the callbacks may keep a node or two of each element, and
  // each kept one would hold its whole chunk.
  textpool::Pool pool_;
  bool Pooled() const { return !g_.OnNewItem; }
  TItemXML* NuevoNodo() { return Pooled() ? new (pool_) TItemXML : new TItemXML; }
  void Asigna(DString& d, const std::string& s) {
    if (Pooled()) textpool::Copia(d, pool_, s.data(), static_cast<int>(s.size()));
    else d.memcpy(s.data(), static_cast<int>(s.size()));
  }
  // Appends child to node, the list too coming from the pool.
  void Cuelga(TItemXML& node, TItemXML& child) {
    if (!node.items && Pooled()) node.items = new (pool_) TItemsGPX;
    node.AddItem(child);
  }

  // ---- the stream's window: [p_, e_) still to read, [w0_, p_) read and
  // not yet consumed from the stream ----
  const char* w0_ = nullptr;
  const char* p_ = nullptr;
  const char* e_ = nullptr;

  // The token texts of the tag and element readers, kept for their
  // capacity. None is read after a child element was read: the recursion
  // can share them.
  std::string tagT_, tagName_, tagA_, tagB_, tagKey_, tagValue_;
  std::string itemT_, itemU_;

  void Sincroniza() {
    if (p_ != w0_) f_.ConsumeLectura(static_cast<int32_t>(p_ - w0_));
    w0_ = p_ = e_ = nullptr;
  }
  // The next character, as f_.fgetc() gives it.
  char Get() {
    if (p_ < e_) return *p_++;
    return GetLento();
  }
  char GetLento() {
    Sincroniza();
    const uint8_t* w = nullptr;
    int32_t n = 0;
    if (f_.VentanaLectura(w, n) && n > 0) {
      w0_ = p_ = reinterpret_cast<const char*>(w);
      e_ = w0_ + n;
      return *p_++;
    }
    return f_.fgetc();
  }
  // Gives back the character just read (the last one first).
  void Put(char c) {
    if (p_ > w0_ && p_[-1] == c) {
      --p_;
      return;
    }
    Sincroniza();
    f_.Unget(c);
  }
  void Put(const char* s) {
    for (size_t i = std::strlen(s); i-- > 0;) Put(s[i]);
  }
  // A window at the position, nothing taken; false when the stream has none.
  bool Llena() {
    Sincroniza();
    const uint8_t* w = nullptr;
    int32_t n = 0;
    if (!f_.VentanaLectura(w, n) || n <= 0) return false;
    w0_ = p_ = reinterpret_cast<const char*>(w);
    e_ = w0_ + n;
    return true;
  }
  int64_t Pos() {
    Sincroniza();
    return static_cast<int64_t>(f_.PosActual64());
  }
  // Appends to t the characters before the first of stop, NUL or 0xFF
  // found in the window, and takes them.
  void Tramo(std::string& t, char stop1, char stop2) {
    const char* q = p_;
    while (q < e_) {
      const char c = *q;
      if (c == stop1 || c == stop2 || EsFin(c)) break;
      ++q;
    }
    if (q != p_) {
      t.append(p_, static_cast<size_t>(q - p_));
      p_ = q;
    }
  }

  // ---- failures ----
  bool Falla(int32_t code) {
    g_.ultimoError = code;
    g_.posicionError = Pos();
    return false;
  }
  bool FinTexto(char c) {
    DString name(f_.nombre);
    FormatMsg(err_, gMsgFinTexto, 0, name.c_str());
    err_ << " c=" << static_cast<int>(static_cast<unsigned char>(c));
    return Falla(eErrFinTexto);
  }
  bool Formato(int n) {
    DString name(f_.nombre);
    FormatMsg(err_, gMsgFormato, n, name.c_str());
    return Falla(n);
  }

  // ---- characters ----

  // One character; unless keep, a run of separators reads as one space.
  char LeeCarac(bool keep) {
    const char c = Get();
    if (keep || !isCharSeparator(c)) return c;
    char d;
    do d = Get();
    while (isCharSeparator(d));
    Put(d);
    return ' ';
  }
  // n raw characters; false at the end of the text.
  bool LeeCaracs(int n, std::string& out) {
    out.clear();
    for (int i = 0; i < n; ++i) {
      const char c = Get();
      if (EsFin(c)) {
        Put(out.c_str());
        return FinTexto(c);
      }
      out += c;
    }
    return true;
  }
  // Raw characters up to and including the first of the terminators.
  bool LeeStrHasta(std::string& out, const char* const* terms, int n) {
    if (n > 8) {
      err_ = "n>8 \tTGestorXML::LeeStrHasta";
      return Falla(eErrTerminadores);
    }
    out.clear();
    for (;;) {
      const char c = Get();
      if (EsFin(c)) return FinTexto(c);
      out += c;
      for (int i = 0; i < n; ++i)
        if (EndsWith(out, terms[i])) return true;
    }
  }

  bool LeeToken(std::string& t, ExmlZona zona);
  bool LeeContenido(TItemXML& node);
  Paso PasoRapido(TItemXML& node);
  bool TextoYCierre(TItemXML& node);
  std::string rapidoT_;
  // The attributes of the start tag being scanned, as spans of the window;
  // used up before a child is read, so shared by all levels.
  struct Attr {
    const char *k, *k1, *v, *v1;
  };
  static constexpr int kMaxAttrs = 16;
  Attr attrs_[kMaxAttrs];
  bool LeeTag(TItemXML& node, bool& closed, void* parentUser, const std::string* nombre);
  bool SaltaComentario();
  bool LeeKeyValor(const std::string& token, std::string& key, std::string& value, bool report);

  void PonValor(TItemXML& node, const std::string& t) {
    Asigna(node.valor, t);
    if (static_cast<int>(t.size()) <= kXmlMaxDecodedValue) XmlDecodeReferences(node.valor);
  }
  void PonValor(TItemXML& node, const char* t, size_t n) {
    textpool::Copia(node.valor, pool_, t, static_cast<int>(n));
    if (static_cast<int>(n) <= kXmlMaxDecodedValue && std::memchr(t, '&', n)) XmlDecodeReferences(node.valor);
  }
};

bool TGestorXML::Lector::LeeToken(std::string& t, ExmlZona zona) {
  if (TMonitorProc* m = g_.monitor) {
    m->position = Pos();
    if (m->stop) {
      err_ = gMsgCancel;
      return Falla(eErrCancelado);
    }
  }
  t.clear();
  const bool tag = zona == eZonaTag;
  char c = LeeCarac(false);
  if (tag && c == ' ') c = LeeCarac(false);
  if (EsFin(c)) return FinTexto(c);

  if (c == '<') {
    const char d = LeeCarac(false);
    if (d == '!') {
      const char e = LeeCarac(false);
      Put(e);
      if (e != '[') {
        t.clear();
        t += "<!";
        return true;
      }
      // A bracketed section: CDATA, or a conditional comment.
      std::string seven;
      if (!LeeCaracs(7, seven)) return false;
      Put(seven.c_str());
      static const char* const kCdata[] = {"]]>", "]]]>"};
      static const char* const kOther[] = {"]>", "]-->"};
      const bool cdata = seven == "[CDATA[";
      std::string txt;
      if (!LeeStrHasta(txt, cdata ? kCdata : kOther, 2)) return false;
      if (txt.compare(0, 7, "[CDATA[") == 0 && txt.size() >= 10) t = txt.substr(7, txt.size() - 10);
      else if (txt == "[endif]-->") t.clear();
      else t = txt;
      return true;
    }
    if (d == '?') {
      t.clear();
      t += "<?";
      return true;
    }
    Put(d);
    t.clear();
    t += "<";
    return true;
  }

  if (!tag) {
    // Text runs to the next "<": a ">", "/" or "?" in text is text
    // ("x > y" stays whole). A leading run of separators is one space.
    t += c;
    for (;;) {
      Tramo(t, '<', '<');
      const char x = Get();
      if (EsFin(x)) return FinTexto(x);
      if (x == '<') {
        Put(x);
        return true;
      }
      t += x;
    }
  }

  if (c == '>' || c == '/') {
    t = c;
    return true;
  }
  if (c == '?') {
    const char d = LeeCarac(false);
    if (d == '>') {
      t.clear();
      t += "?>";
      return true;
    }
    Put(d);
  }
  char quote = (c == '"' || c == '\'') ? c : 0;
  t += c;
  for (;;) {
    if (quote) Tramo(t, quote, quote);
    const char x = Get();
    if (EsFin(x)) return FinTexto(x);
    if (quote) {
      t += x;
      if (x == quote) return true;  // a quoted stretch ends its token
      continue;
    }
    if (x == '"' || x == '\'') {
      quote = x;
      t += x;
      continue;
    }
    if (x == '<' || x == '>') {
      Put(x);
      return true;
    }
    if (x == '?') {
      const char d = LeeCarac(false);
      if (d == '<') {
        Put(d);
        t += '?';
        return true;
      }
      if (d == '>') {
        Put("?>");
        return true;
      }
      Put(d);
      t += '?';
      continue;
    }
    if (isCharSeparator(x) || x == '/') {
      Put(x);
      return true;
    }
    t += x;
  }
}

bool TGestorXML::Lector::SaltaComentario() {
  // "<!--" ends only at "-->": a ">" or a quote inside a comment is text.
  const char c1 = Get();
  if (c1 == '-') {
    const char c2 = Get();
    if (c2 == '-') {
      static const char* const kFin[] = {"-->"};
      std::string skipped;
      return LeeStrHasta(skipped, kFin, 1);
    }
    Put(c2);
  }
  Put(c1);
  // Declarations (<!DOCTYPE ...>), nested ones counted.
  int depth = 1;
  std::string t;
  for (;;) {
    if (!LeeToken(t, eZonaTag)) return false;
    TrimSpaces(t);
    if (EsTokenXml(t, ">") || EsTokenXml(t, "?>")) {
      if (--depth == 0) return true;
    } else if (EsTokenXml(t, "<!")) {
      ++depth;
    }
  }
}

bool TGestorXML::Lector::LeeKeyValor(const std::string& token, std::string& key, std::string& value,
                                     bool report) {
  // Split at the first "=" (a text of two bytes or fewer is no attribute).
  const size_t eq = token.size() > 2 ? token.find('=') : std::string::npos;
  if (eq == std::string::npos) return report ? Formato(eErrAtributo) : false;
  key.assign(token, 0, eq);
  value.assign(token, eq + 1, std::string::npos);
  TrimSpaces(key);
  TrimSpaces(value);
  auto enclosed = [](const std::string& v, char q) { return v.size() >= 2 && v.front() == q && v.back() == q; };
  if (enclosed(value, '"') || enclosed(value, '\'')) {
    value.pop_back();
    value.erase(0, 1);
  } else {
    const size_t e2 = value.find('=');
    if (e2 != std::string::npos) {
      // name=a=b: the key takes "=a".
      key += '=';
      key.append(value, 0, e2);
      std::string second = value.substr(e2 + 1);
      if (enclosed(second, '"')) second = second.substr(1, second.size() - 2);
      value = second;
    }
  }
  return true;
}

bool TGestorXML::Lector::LeeTag(TItemXML& node, bool& closed, void* parentUser, const std::string* nombre) {
  closed = false;
  std::string& t = tagT_;
  for (; !nombre;) {
    if (!LeeToken(t, eZonaContenido)) return false;
    if (isAllSeparators(t.c_str()) && !LeeToken(t, eZonaContenido)) return false;
    if (!EsTokenXml(t, "<!")) break;
    // Comments and declarations before the tag (a loop, so that a file of
    // a million comments cannot exhaust the stack).
    if (!SaltaComentario()) return false;
  }
  if (!nombre && !EsTokenXml(t, "<") && !EsTokenXml(t, "<?")) {
    node.nombre.Vacia();
    PonValor(node, t);
    return true;
  }
  const bool instr = !nombre && EsTokenXml(t, "<?");
  std::string& name = tagName_;
  if (nombre) name = *nombre;
  else if (!LeeToken(name, eZonaTag)) return false;
  if (EsTokenXml(name, "/") || EsTokenXml(name, ">") || (!name.empty() && name[0] == '"'))
    return Formato(eErrNombreTag);
  Asigna(node.nombre, name);
  node.instruccion = instr;
  // The callbacks may use the stream: it is brought to the position first.
  if (g_.OnNewItem) Sincroniza();
  if (g_.OnNewItem) node.datosUsuario = g_.OnNewItem(g_.contexto, parentUser, node.nombre);

  std::string& a = tagA_;
  std::string& b = tagB_;
  std::string& key = tagKey_;
  std::string& value = tagValue_;
  for (;;) {
    if (!LeeToken(a, eZonaTag)) return false;
    TrimSpaces(a);
    if (g_.modoHtml && EsTokenXml(a, ">") &&
        (EqualsNoCase(name, "img") || EqualsNoCase(name, "br") || EqualsNoCase(name, "link") ||
         EqualsNoCase(name, "meta"))) {
      // Void elements of HTML never have content.
      Put('>');
      a.clear();
      a += "/";
    }
    if (EsTokenXml(a, "/")) {
      closed = true;
      if (!LeeToken(b, eZonaTag)) return false;
      if (!EsTokenXml(b, ">")) return Formato(eErrBarraSinCierre);
      return true;
    }
    if (EsTokenXml(a, ">") || EsTokenXml(a, "?>")) return true;

    // An attribute, written name="value" in one token or spread over
    // several (name = "value", name=value).
    if (IsIdent(a)) {
      if (!LeeToken(b, eZonaTag)) return false;
      a += b;
      if (!a.empty() && a.back() == '=') {
        if (!LeeToken(b, eZonaTag)) return false;
        a += b;
      }
    }
    if (!LeeKeyValor(a, key, value, false)) {
      if (!LeeToken(b, eZonaTag)) return false;
      a += b;
      if (EsTokenXml(b, "=")) {
        if (!LeeToken(b, eZonaTag)) return false;
        a += b;
      }
      if (!LeeKeyValor(a, key, value, true)) return false;
    }
    if (g_.OnNewItem && node.datosUsuario) {
      auto* tmp = new TItemXML(key.c_str());
      Asigna(tmp->valor, value);
      tmp->atributo = true;
      bool del = true;
      Sincroniza();
      g_.OnNewProp(g_.contexto, node.datosUsuario, *tmp, del, -1, -1);
      if (del) delete tmp;
    } else {
      TItemXML* c = NuevoNodo();
      Asigna(c->nombre, key);
      Cuelga(node, *c);
      Asigna(c->valor, value);
      if (g_.limpiaHtmlAtributos) Remove_HTML_Tags_Str(c->valor, g_.compactaAtributos);
      c->atributo = true;
    }
  }
}

bool TGestorXML::Lector::LeeItem(TItemXML& node, void* parentUser, const std::string* nombre) {
  struct Nivel {
    int& p;
    explicit Nivel(int& x) : p(x) { ++p; }
    ~Nivel() { --p; }
  } nivel(profundidad_);
  if (profundidad_ > kMaxProfundidad) return Formato(eErrProfundidad);

  bool closed = false;
  if (!LeeTag(node, closed, parentUser, nombre)) return false;
  if (closed || node.instruccion) return true;
  return LeeContenido(node);
}

bool TGestorXML::Lector::LeeContenido(TItemXML& node) {
  std::string& t = itemT_;
  std::string& u = itemU_;
  // The quick steps serve the plain tree (no callbacks, no HTML rules) and
  // leave everything else to the token reader below, which they match.
  const bool rapido = Pooled() && !g_.modoHtml;
  for (;;) {
    if (rapido) {
      const Paso paso = PasoRapido(node);
      if (paso == kSigue) continue;
      if (paso == kCerrado) return true;
      if (paso == kFallo) return false;
    }
    if (!LeeToken(t, eZonaContenido)) return false;
    if (EsTokenXml(t, "<!")) {
      if (!SaltaComentario()) return false;
      continue;
    }
    if (!EsTokenXml(t, "<")) {
      // The last stretch of text is the value; white space alone is not.
      if (!EsTokenXml(t, " ")) PonValor(node, t);
      continue;
    }
    if (!LeeToken(u, eZonaTag)) return false;
    if (EsTokenXml(u, "/")) {
      if (!LeeToken(u, eZonaTag)) return false;
      if (node.nombre.Strcmpi(u.c_str()) != 0) return Formato(eErrCierreDistinto);
      if (!LeeToken(u, eZonaTag)) return false;
      if (!EsTokenXml(u, ">")) return Formato(eErrCierreSinMayor);
      return true;
    }
    if (!g_.modoHtml) QuitaSangria(node.valor);
    if (g_.modoHtml && !node.valor.IsEmpty() && node.valor != " ") {
      // Mixed text keeps its place among the child elements.
      TItemXML* txt = node.NewItem(nullptr);
      txt->valor.Swap(node.valor);
      node.valor.Vacia();
    }
    // The child's "<" and name are handed over, not given back and read
    // again; its start is where the "<" was. Only "< !" and "< ?" (blanks
    // between) read again as the declaration or instruction they become.
    const bool relee = !u.empty() && (u[0] == '!' || u[0] == '?');
    if (relee) {
      Put(u.c_str());
      Put('<');
    }
    // The child's start is only reported to the callbacks.
    const bool informa = g_.OnNewItem && node.datosUsuario;
    const int start = informa ? static_cast<int>(Pos() - (relee ? 0 : static_cast<int64_t>(u.size()) + 1)) : -1;
    TItemXML* child = NuevoNodo();
    if (!LeeItem(*child, node.datosUsuario, relee ? nullptr : &u)) {
      delete child;
      return false;
    }
    // An element read is written back as an element, in its place among
    // its siblings, not turned into an attribute.
    child->atributo = false;
    child->simple = false;
    if (g_.OnNewItem && node.datosUsuario) {
      bool del = true;
      g_.OnNewProp(g_.contexto, node.datosUsuario, *child, del, start, static_cast<int>(Pos()));
      if (del) delete child;
    } else if (child->datosUsuario) {
      Sincroniza();
      g_.OnEndItem(g_.contexto, child->datosUsuario);
      delete child;
    } else {
      Cuelga(node, *child);
    }
  }
}

// One step of an element's content read straight from the window, with the
// result the token reader would give: a text, the element's end tag, or a
// child element whose start tag is plain (a name, attributes name="value",
// ">" or "/>"). Anything else, or a token running past the window, is left
// untouched for the token reader (kLento).
TGestorXML::Lector::Paso TGestorXML::Lector::PasoRapido(TItemXML& node) {
  if (TMonitorProc* m = g_.monitor) {
    m->position = Pos();
    if (m->stop) {
      err_ = gMsgCancel;
      Falla(eErrCancelado);
      return kFallo;
    }
  }
  if (e_ - p_ < 64 && !Llena()) return kLento;
  const char* const e = e_;
  const char* q = p_;
  if (*q != '<') {
    // Text up to the next "<"; a leading run of separators is one space, and
    // separators alone are no value (the layout between tags: the tag that
    // follows is read at once).
    const char* const a = q;
    while (q < e && isCharSeparator(*q)) ++q;
    const char* const b = q;
    while (q < e && *q != '<' && !EsFin(*q)) ++q;
    if (q >= e || *q != '<') return kLento;
    if (b != q) {
      if (b == a) {
        PonValor(node, a, static_cast<size_t>(q - a));
      } else {
        rapidoT_.assign(1, ' ');
        rapidoT_.append(b, static_cast<size_t>(q - b));
        PonValor(node, rapidoT_.data(), rapidoT_.size());
      }
      p_ = q;
      return kSigue;
    }
    p_ = q;
  }
  ++q;
  if (q >= e) return kLento;
  if (*q == '/') {
    // The end tag: this element's name, blanks, ">".
    const char* n = ++q;
    while (q < e && EsNombre(*q)) ++q;
    if (q == n || !MismoNombre(n, static_cast<size_t>(q - n), node.nombre)) return kLento;
    while (q < e && isCharSeparator(*q)) ++q;
    if (q >= e || *q != '>') return kLento;
    p_ = q + 1;
    if (TMonitorProc* m = g_.monitor) m->position = Pos();
    return kCerrado;
  }
  // A child: the name, then attributes, all checked before anything is made.
  const char* n = q;
  while (q < e && EsNombre(*q)) ++q;
  if (q == n || q >= e) return kLento;
  const char* const n1 = q;
  Attr* const attrs = attrs_;
  int na = 0;
  bool closed = false;
  for (;;) {
    const char* blank = q;
    while (q < e && isCharSeparator(*q)) ++q;
    if (q >= e) return kLento;
    if (*q == '>') {
      ++q;
      break;
    }
    if (*q == '/') {
      if (q + 1 >= e || q[1] != '>') return kLento;
      q += 2;
      closed = true;
      break;
    }
    // name="value": after the name or a value comes a blank, ">" or "/".
    if (q == blank || na == kMaxAttrs) return kLento;
    Attr& at = attrs[na];
    at.k = q;
    while (q < e && EsNombre(*q)) ++q;
    if (q == at.k || q + 1 >= e || *q != '=' || (q[1] != '"' && q[1] != '\'')) return kLento;
    at.k1 = q;
    const char quote = q[1];
    at.v = q += 2;
    while (q < e && *q != quote && !EsFin(*q)) ++q;
    if (q >= e || *q != quote) return kLento;
    at.v1 = q++;
    if (q >= e || !(isCharSeparator(*q) || *q == '>' || *q == '/')) return kLento;
    ++na;
  }
  // Too deep: the token reader reports it.
  if (profundidad_ + 1 > kMaxProfundidad) return kLento;
  if (!node.valor.IsEmpty()) QuitaSangria(node.valor);
  TItemXML* child = NuevoNodo();
  textpool::Copia(child->nombre, pool_, n, static_cast<int>(n1 - n));
  for (int i = 0; i < na; ++i) {
    TItemXML* c = NuevoNodo();
    textpool::Copia(c->nombre, pool_, attrs[i].k, static_cast<int>(attrs[i].k1 - attrs[i].k));
    Cuelga(*child, *c);
    const int nv = static_cast<int>(attrs[i].v1 - attrs[i].v);
    textpool::Copia(c->valor, pool_, attrs[i].v, nv);
    if (g_.limpiaHtmlAtributos && XmlHtmlCambiaria(attrs[i].v, nv)) Remove_HTML_Tags_Str(c->valor, g_.compactaAtributos);
    c->atributo = true;
  }
  p_ = q;
  if (!closed && TextoYCierre(*child)) closed = true;
  if (!closed) {
    ++profundidad_;
    const bool ok = LeeContenido(*child);
    --profundidad_;
    if (!ok) {
      delete child;
      return kFallo;
    }
  }
  child->atributo = false;
  child->simple = false;
  Cuelga(node, *child);
  return kSigue;
}

// The commonest content, a text and then the element's end tag, taken in
// one go as the two quick steps would take it; false (nothing taken) for
// anything else.
bool TGestorXML::Lector::TextoYCierre(TItemXML& node) {
  const char* const e = e_;
  const char* const a = p_;
  const char* q = a;
  while (q < e && isCharSeparator(*q)) ++q;
  const char* const b = q;
  while (q < e && *q != '<' && !EsFin(*q)) ++q;
  if (e - q < 3 || q[0] != '<' || q[1] != '/') return false;
  const char* const t1 = q;
  const char* const n = q += 2;
  while (q < e && EsNombre(*q)) ++q;
  if (q == n || !MismoNombre(n, static_cast<size_t>(q - n), node.nombre)) return false;
  while (q < e && isCharSeparator(*q)) ++q;
  if (q >= e || *q != '>') return false;
  if (b != t1) {
    if (b == a) {
      PonValor(node, a, static_cast<size_t>(t1 - a));
    } else {
      rapidoT_.assign(1, ' ');
      rapidoT_.append(b, static_cast<size_t>(t1 - b));
      PonValor(node, rapidoT_.data(), rapidoT_.size());
    }
  }
  p_ = q + 1;
  if (TMonitorProc* m = g_.monitor) m->position = Pos();
  return true;
}

// ---------------------------------------------------------------- entries

bool TGestorXML::LeeItem(TFicheroQOR& file, TItemXML& node, TStringErr& err, void* parentUser) {
  ultimoError = eErrNinguno;
  posicionError = -1;
  Lector l(*this, file, err);
  return l.LeeItem(node, parentUser);
}

void TGestorXML::LeeItemDefXML(TItemXML& decl) {
  for (int i = 0; i < decl.Numero(); ++i)
    if (decl.Existe(i) && decl[i].nombre == "encoding") codepage = TCodePageHelper::CodepageNameToNum(decl[i].valor);
}

bool TGestorXML::Lee(TFicheroQOR& file, TItemXML& root, TStringErr& err, TMonitorProc* mon) {
  ultimoError = eErrNinguno;
  posicionError = -1;
  TMonitorProc* const antes = monitor;
  if (mon) {
    mon->Start(static_cast<long long>(file.FileSize()));
    monitor = mon;
  }
  Lector l(*this, file, err);
  bool ok = true;
  bool first = true;
  do {
    root.Vacia();
    if (!l.LeeItem(root, nullptr)) {
      ok = false;
      break;
    }
    if (first && root.nombre == "xml") LeeItemDefXML(root);
    first = false;
  } while (root.instruccion);
  if (mon) monitor = antes;
  return ok;
}

bool TGestorXML::Lee_Str(const DString& text, TItemXML& root, TStringErr& err, TMonitorProc* mon) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, text.c_str(), text.strlen());
  f.Lee_BOM();
  return Lee(f, root, err, mon);
}

bool TGestorXML::Lee(const TStringNomFitx& path, TItemXML& root, TStringErr& err, TMonitorProc* mon) {
  ultimoError = eErrNinguno;
  posicionError = -1;
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT | FQ_CACHE, &err, mon)) {
    ultimoError = eErrFichero;
    return false;
  }
  f.Lee_BOM();
  const bool ok = Lee(f, root, err, mon);
  f.Cierra();
  return ok;
}
