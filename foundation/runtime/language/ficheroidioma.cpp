// Reading the language file "idioma.def": logical lines, entries, sections
// and the language list.
#include <cstring>
#include <new>

#include "foundation/runtime/language/idioma.h"
#include "foundation/text/dustring.h"
#include "foundation/text/stringerr.h"

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// The line without its enclosing double quotes; true when it had them.
bool SinComillas(DString& line) { return line.Saca_Comillas('"'); }

}  // namespace

// ------------------------------------------------------------ TFicheroIdioma

TFicheroIdioma::TFicheroIdioma() {
  separadores = "";
  sepToken = 0;
}

bool TFicheroIdioma::AbreRead(const TStringNomFitx& name, DString& err) {
  TStringErr e(eReported);
  // The read cache spares one transfer per byte of the line reader.
  if (!Abre(name, FQ_READ | FQ_BINARY | FQ_CACHE, &e)) {
    err = "File idioma.def not found!";
    err << name.c_str();
    return false;
  }
  nLinea = 0;
  hayUnget_ = false;
  fin_ = false;
  leidos_ = 0;
  hash_ = kHashInicial;
  unsigned char bom[3] = {0, 0, 0};
  const bool leido = LeeBytes(bom, 3);
  if (leido) {
    hash_ = SumaHash(hash_, bom, 3);
    leidos_ = 3;
  }
  if (!leido || bom[0] != 0xEF || bom[1] != 0xBB || bom[2] != 0xBF) {
    Cierra();
    err = "File idioma.def should have valid UTF-8 format with BOM";
    return false;
  }
  return true;
}

uint64_t TFicheroIdioma::SumaHash(uint64_t hash, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

char TFicheroIdioma::Car() {
  const char c = fgetc();
  if (lecturaOk_) {
    const uint8_t b = static_cast<uint8_t>(c);
    hash_ = SumaHash(hash_, &b, 1);
    ++leidos_;
  }
  return c;
}

bool TFicheroIdioma::LeeResto() {
  uint8_t buf[65536];
  for (;;) {
    const int32_t n = LeeBytesN(buf, sizeof buf);
    if (n <= 0) return eof();
    hash_ = SumaHash(hash_, buf, static_cast<size_t>(n));
    leidos_ += n;
  }
}

void TFicheroIdioma::Unget_Linea(const char* line) {
  unget_linea_ = line;
  hayUnget_ = true;
  --nLinea;  // handing it out again counts it again
}

void TFicheroIdioma::get_linea(DString& line, bool voidAsEmpty) {
  if (hayUnget_) {
    hayUnget_ = false;
    line = unget_linea_;
    ++nLinea;
    return;
  }
  for (;;) {
    buf_.clear();
    char c = Car();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = Car();
    bool comentario = false;
    for (;;) {
      if (c == 0) {
        if (eof()) fin_ = true;
        break;
      }
      if (c == '\n' || c == '\r') break;
      if (c == ';') {
        if (!buf_.empty() && buf_.back() == '\\') {
          buf_.back() = ';';
        } else {
          comentario = true;
          break;
        }
      } else if (buf_.size() < static_cast<size_t>(kMaxLinea)) {
        buf_ += c;
      }
      c = Car();
    }
    if (comentario) {
      // The rest of the physical line is the comment.
      do {
        c = Car();
      } while (c != '\n' && c != '\r' && !(c == 0 && eof()));
      if (c == 0) fin_ = true;
    }
    // Trailing blanks go; the first character always stays.
    size_t n = buf_.size();
    while (n > 1 && EsBlanco(buf_[n - 1])) --n;
    buf_.resize(n);
    if (!buf_.empty() || fin_) break;
  }
  if (voidAsEmpty && buf_ == "VOID") buf_.clear();
  line.memcpy(buf_.data(), static_cast<int>(buf_.size()));
  ++nLinea;
}

void TFicheroIdioma::get_linea_idioma(DString& out, int languageIndex) {
  out.Vacia();
  DString line, first;
  get_linea(line, true);
  first = line;
  for (int i = 0;; ++i) {
    if (line == "FINIDIOMA") {
      // An entry without language lines keeps no text.
      if (out.IsEmpty() && i > 0) out = first;
      out.Saca_Comillas('"');
      return;
    }
    DString raw = line;
    if (!SinComillas(line) && !line.IsEmpty()) {
      DString e;
      e << "Error en IDIOMA.DEF: Linea " << Contador() << " '" << raw.c_str()
        << "' deberia tener comillas. Falta el FINIDIOMA?" << "\r\n\r\n";
      DString next;
      for (int k = 0; k < 7; ++k) {
        get_linea(next, true);
        if (k) e << "\r\n";
        e << next;
      }
      for (int k = 0; k < 5; ++k) get_linea(next, true);
      throw e;
    }
    if (i == languageIndex) out = line;
    if (i + 1 > 33) throw "Error en IDIOMA: No hay FINIDIOMA";
    get_linea(line, true);
  }
}

uint8_t* TFicheroIdioma::Lee_Bloque(int from, int to, int& size) {
  size = 0;
  const int64_t total = FileSize64();
  const int64_t end = to < 0 ? total : to;
  if (from < 0 || end < from || end > total) return nullptr;
  const int n = static_cast<int>(end - from);
  uint8_t* data = new (std::nothrow) uint8_t[n > 0 ? n : 1];
  if (!data) return nullptr;
  if (n > 0 && (!Posicionate64(from) || !LeeBytes(data, n))) {
    delete[] data;
    return nullptr;
  }
  size = n;
  return data;
}

bool TFicheroIdioma::Graba_Bloque(const void* data, int size) {
  return size <= 0 || GuardaBytes(data, size);
}

// --------------------------------------------------------------- TIdiomaLinea

void TIdiomaLinea::Lee(TFicheroIdioma& file, int languageIndex) {
  DString line;
  file.get_linea(line, true);
  DString unquoted = line;
  if (unquoted.Saca_Comillas('"')) {
    file.Unget_Linea(line);  // no key: the line is the first language's
  } else {
    const int eq = line.strchr(static_cast<unsigned char>('='));
    DString k = eq < 0 ? line : line.SubString(0, eq);
    if (eq == 0) {
      DString e;
      e << "Error, en IDIOMA, linea '" << k << "' NO deberia tener un = ";
      throw e;
    }
    if (!key.IsEmpty() && key != k) {
      DString e;
      e << "Error, en IDIOMA, linea '" << k << "' deberia tener un t?tulo de " << key;
      throw e;
    }
    if (key.IsEmpty()) key = k;
  }
  file.get_linea_idioma(text, languageIndex);
  text.Sustituye("\\", "\r\n");
}

void TIdiomaLinea::Sustituye_SubIdioma(int v1, int v2) {
  const char* p = text.c_str();
  if (!std::strchr(p, '<')) return;
  bool taken = false;
  int c = text.strchr(0, '<');
  while (c >= 0) {
    const int len = text.strlen();
    const char* t = text.c_str();
    if (c + 2 >= len || t[c + 2] != '/') {
      c = text.strchr(c + 1, '<');
      continue;
    }
    const int f = t[c + 1] == '/' ? -1 : t[c + 1] - '0';
    if (text.strchr(c, '>') < 0) break;
    const int e = text.strchr(c + 3, '>');
    if (e < 0) break;
    DString alt = text.SubString(c + 3, e);
    DString rest = text.SubString(e + 1);
    DString head = text.SubString(0, c);
    const bool match = f == v1 || (v2 >= 0 && f == v2);
    if (match) {
      if (!taken) {
        head << alt;
        if (f != -1) taken = true;
      }
    } else if (f == -1 && !taken) {
      head << alt;
    }
    head << rest;
    text = head;
    c = text.strchr(c, '<');
  }
}

// ------------------------------------------------------------- TIdiomaSeccion

void TIdiomaSeccion::Lee_Titulo(TFicheroIdioma& file) {
  DString line;
  file.get_linea(line, true);
  DString inner = line;
  const bool ok = line.Es_String_Corchetes() && inner.Saca_Corchetes();
  if (!ok || inner != name) {
    DString e;
    e << "Error, en IDIOMA, linea '" << line << "' Deberia ser [" << name << "]";
    throw e;
  }
}

void TIdiomaSeccion::Lee(TFicheroIdioma& file, int languageIndex, bool allowCreate) {
  Lee_Titulo(file);
  DString line;
  file.get_linea(line, true);
  VectorS<DString> words(4, 4);
  line.Separa_En_Palabras_SinEspacios("=", words, 2);
  if (words.Numero() < 1 || words[0] != "numero") {
    DString e;
    e << "Error, en IDIOMA, linea '" << line << "' Deberia ser 'numero='";
    throw e;
  }
  if (words.Numero() < 2 || words[1].IsEmpty()) throw "Error en IDIOMA.DEF, numero= VACIO! ";
  const int n = words[1].atoi();
  // Every entry takes at least its "FINIDIOMA" line: a count beyond the
  // file's size cannot be right, and must not size the table.
  if (n < 0 || static_cast<int64_t>(n) > file.FileSize64()) {
    DString e;
    e << "Error, en IDIOMA, linea '" << line << "' Deberia ser 'numero='";
    throw e;
  }
  if (n > lines.Numero()) lines.Num_Maximo(n, false);
  while (lines.Numero() < n) {
    if (!allowCreate) throw "Error, primer = false !!!!!!! ";
    lines.Anyade(new TIdiomaLinea, -1);
  }
  for (int i = 0; i < n; ++i) lines[i].Lee(file, languageIndex);
}

// ------------------------------------------------------------- TIdiomaIdiomas

void TIdiomaIdiomas::Lee(TFicheroIdioma& file, int languageIndex, bool) {
  shortCode = "en";
  keyboard.Vacia();
  codePage = forcedCodePage;
  DUString::default_codepage = forcedCodePage;
  rightToLeft = false;
  Lee_Titulo(file);
  lines.Vacia();
  keyboards.Vacia();
  DString line;
  file.get_linea(line, true);
  VectorS<DString> fields(8, 8);
  for (int i = 0; line != "FINIDIOMA" && !file.Fin(); ++i) {
    line.Saca_Comillas('"');
    line.Separa_En_Palabras_SinEspacios("|", fields);
    if (fields.Numero() < 2) throw "Error en IDIOMA.DEF, seccion inicial de Idiomas, falta |";
    TIdiomaLinea& e = Anyade_Linea(fields[0], fields[0]);
    if (i == languageIndex) {
      shortCode = fields[1];
      if (fields.Numero() > 2 && forcedCodePage == 0) {
        codePage = fields[2].atoi();
        DUString::default_codepage = codePage;
      }
    }
    if (fields.Numero() > 3 && fields[3].atoi() == 0 && fields[3].is_numeric() && !fields[3].IsEmpty())
      e.text.Vacia();
    if (i == languageIndex && fields.Numero() > 4) rightToLeft = fields[4].atoi() != 0;
    if (fields.Numero() > 5) {
      DString kb;
      for (int k = 5; k < fields.Numero(); ++k) {
        if (k > 5) kb << '|';
        kb << fields[k];
      }
      if (i == languageIndex) keyboard << kb;
      keyboards.Anyade(kb, -1);
    }
    file.get_linea(line, true);
  }
}
