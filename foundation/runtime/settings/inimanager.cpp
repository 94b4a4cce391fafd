#include "foundation/runtime/settings/inimanager.h"

#include <stdio.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/stringerr.h"

namespace {

bool EsFinLinea(char c) { return c == '\r' || c == '\n'; }
bool EsFinLineaO0(char c) { return c == '\r' || c == '\n' || c == 0; }

bool ExisteLocal(const char* path) { return ::access(path, F_OK) == 0; }

// The length of the line that starts at p (up to CR, LF or the end).
int LargoLinea(const char* p) {
  int n = 0;
  while (!EsFinLineaO0(p[n])) ++n;
  return n;
}

}  // namespace

TIniManager::TIniManager() : cs_(new TCriticalSectionQOR()) { ultimaEscritura_ = GetTickCountAdvD(); }

TIniManager::~TIniManager() {
  Flush();
  delete cs_;
}

void TIniManager::SetFicheroDefault(const char* path) {
  TCriticalSectionQOREntra g(cs_);
  defaultFijado_ = true;
  nomDefault_ = path ? path : "";
}

DString TIniManager::NomFichero() const {
  TCriticalSectionQOREntra g(cs_);
  return nomFitx_;
}

DString TIniManager::Texto() const {
  TCriticalSectionQOREntra g(cs_);
  return texto_;
}

// An interrupted save leaves its new content beside the file. "name2" is the
// complete text of a save that had deleted the old file (files written on
// Windows); it replaces the file. "name.$$$" is the stream's temporary: it
// was synced before the rename, but when the file itself is still there it
// may as well be the torn rest of a save that never committed, so it is
// taken only when the file is missing and otherwise removed.
void TIniManager::Recupera(const DString& path) {
  DString two(path);
  two << "2";
  if (ExisteLocal(two.c_str())) {
    if (::rename(two.c_str(), path.c_str()) == 0) {
      DString t("TIniManager: recovered ");
      t << path.c_str() << " from " << two.c_str();
      LogC(t.c_str());
    }
  }
  TStringErr_i err;
  TFicheroQOR::Recupera_Temporal(TStringNomFitx(path.c_str()), &err);
}

bool TIniManager::Abre(const char* fileName, const char* alternative) {
  TCriticalSectionQOREntra g(cs_);
  nomFitx_ = fileName ? fileName : "";
  texto_.Vacia();
  textoDef_.Vacia();
  secciones_.clear();
  seccionesDef_.clear();
  modificado_ = false;
  if (nomFitx_.IsEmpty()) {
    abierto_ = false;
    return true;
  }
  Recupera(nomFitx_);

  TStringNomFitx def;
  if (defaultFijado_) {
    def = nomDefault_;
  } else {
    def = nomFitx_;
    def.Cambia_Ext("default");
    if (!ExisteLocal(def.c_str())) def.Set_Path_Exe();
  }
  TFicheroQOR fdef;
  TStringErr_i err;
  const bool defOk = !def.IsEmpty() && fdef.Abre(def, FQ_READ | FQ_TEXT, &err);
  TFicheroQOR f;
  abierto_ = f.Abre(TStringNomFitx(nomFitx_), FQ_READ | FQ_TEXT, &err);
  bool leer = abierto_;
  if (!abierto_) {
    if (alternative && *alternative && f.Abre(TStringNomFitx(alternative), FQ_READ | FQ_TEXT, &err)) {
      leer = true;
      modificado_ = true;
    } else {
      TFitxUtils::Crea_Carpeta(TStringNomFitx(nomFitx_), true, &err);
      TFicheroQOR nuevo;
      if (nuevo.Abre(TStringNomFitx(nomFitx_), FQ_WRITE | FQ_TEXT, &err)) nuevo.Cierra();
    }
  }
  if (leer && Lee_Ini(f, texto_, secciones_)) modificado_ = true;
  if (defOk) Lee_Ini(fdef, textoDef_, seccionesDef_);
  Verifica();
  return true;
}

bool TIniManager::SetByDefault(const char* fileName, const char* alternative) {
  TCriticalSectionQOREntra g(cs_);
  if (fileName && ExisteLocal(fileName)) ::unlink(fileName);
  return Abre(fileName, alternative);
}

// Ends the text with a line end and keeps at most 4 line-end characters in
// a row (one blank line of CR LF). True when the end of the text was cut.
bool TIniManager::Normaliza(DString& text) {
  const int n = text.strlen();
  if (n == 0) return false;
  if (!EsFinLinea(text.c_str()[n - 1])) text << "\r\n";
  const std::string s(text.c_str());
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  bool cortado = false;
  while (i < s.size()) {
    size_t j = i;
    if (EsFinLinea(s[i])) {
      while (j < s.size() && EsFinLinea(s[j])) ++j;
      const size_t run = j - i;
      out.append(s, i, run > 4 ? 4 : run);
      if (run > 4 && j == s.size()) cortado = true;
    } else {
      while (j < s.size() && !EsFinLinea(s[j])) ++j;
      out.append(s, i, j - i);
    }
    i = j;
  }
  text = out.c_str();
  return cortado;
}

bool TIniManager::Lee_Ini(TFicheroQOR& f, DString& text, std::vector<TSeccionIni>& sections) {
  text.Vacia();
  sections.clear();
  f.Lee_Todo_Str(text, true);
  const bool cortado = Normaliza(text);
  const char* s = text.c_str();
  const int len = text.strlen();
  int i = 0;
  while (i < len) {
    if (EsFinLinea(s[i])) {
      ++i;
      continue;
    }
    const int n = LargoLinea(s + i);
    Trata_Linea(text, i, n, sections);
    i += n;
  }
  return cortado;
}

void TIniManager::Trata_Linea(const DString& text, int start, int length, std::vector<TSeccionIni>& sections) {
  const char* p = text.c_str() + start;
  if (p[0] == ';') return;
  if (p[0] == '[') {
    const char* close = static_cast<const char*>(std::memchr(p, ']', static_cast<size_t>(length)));
    if (!close) return;
    TSeccionIni sec;
    sec.nombre.strncpy(p + 1, static_cast<int>(close - p - 1));
    sec.pos = start;
    sections.push_back(std::move(sec));
    return;
  }
  if (!sections.empty()) sections.back().entradas.push_back(start);
}

int TIniManager::Busca_Seccion(const std::vector<TSeccionIni>& sections, const char* section) const {
  if (!section) return -1;
  for (size_t k = 0; k < sections.size(); ++k) {
    const char* name = sections[k].nombre.c_str();
    if (sinCaso_ ? ::strcasecmp(name, section) == 0 : std::strcmp(name, section) == 0) return static_cast<int>(k);
  }
  return -1;
}

int TIniManager::Busca_Clave(const DString& text, const std::vector<TSeccionIni>& sections, int s, const char* key,
                             DString* value) const {
  if (s < 0 || !key) return -1;
  const size_t klen = std::strlen(key);
  if (std::strpbrk(key, "\r\n")) return -1;
  const char* base = text.c_str();
  for (int e : sections[static_cast<size_t>(s)].entradas) {
    const char* p = base + e;
    if (sinCaso_)
      while (*p == ' ' || *p == '\t') ++p;
    if (sinCaso_ ? ::strncasecmp(p, key, klen) != 0 : std::strncmp(p, key, klen) != 0) continue;
    const char* q = p + klen;
    while (*q == ' ' || (sinCaso_ && *q == '\t')) ++q;
    if (*q != '=') continue;
    ++q;
    while (*q == ' ' || (sinCaso_ && *q == '\t')) ++q;
    if (value) {
      int n = LargoLinea(q);
      if (sinCaso_) {
        while (n > 0 && (q[n - 1] == ' ' || q[n - 1] == '\t')) --n;
        if (n >= 2 && q[0] == '"' && q[n - 1] == '"') {
          ++q;
          n -= 2;
        }
      }
      value->strncpy(q, n);
    }
    return e;
  }
  return -1;
}

bool TIniManager::Busca(const DString& text, const std::vector<TSeccionIni>& sections, DString& out,
                        const char* section, const char* key) const {
  return Busca_Clave(text, sections, Busca_Seccion(sections, section), key, &out) >= 0;
}

bool TIniManager::GetPrivateProfileString2(DString& out, const char* section, const char* key) {
  TCriticalSectionQOREntra g(cs_);
  if (Busca(texto_, secciones_, out, section, key)) return true;
  return Busca(textoDef_, seccionesDef_, out, section, key);
}

void TIniManager::Desplaza_Ini(int from, int delta) {
  for (TSeccionIni& sec : secciones_) {
    if (sec.pos >= from) sec.pos += delta;
    for (int32_t& e : sec.entradas)
      if (e >= from) e += delta;
  }
}

bool TIniManager::NombreValido(const char* name, bool isKey) {
  if (!name || std::strpbrk(name, "\r\n[]=")) return false;
  return !isKey || (*name && *name != ';');
}

bool TIniManager::WritePrivateProfileString2(const char* section, const char* key, const char* value) {
  // Names that would not read back, or would change other lines, are refused.
  if (!NombreValido(section, false) || !NombreValido(key, true)) {
    DString t("TIniManager: refused the key [");
    t << (section ? section : "") << "] " << (key ? key : "");
    LogC(t.c_str());
    return false;
  }
  DString val(value ? value : "");
  val.Sustituye('\r', '\xFE');
  val.Sustituye('\n', '\xFF');

  TCriticalSectionQOREntra g(cs_);
  DString linea(key);
  linea << "=" << val;
  const int s = Busca_Seccion(secciones_, section);
  if (s < 0) {
    TSeccionIni sec;
    sec.nombre = section;
    sec.pos = texto_.strlen();
    texto_ << "[" << section << "]\r\n";
    sec.entradas.push_back(texto_.strlen());
    texto_ << linea << "\r\n";
    secciones_.push_back(std::move(sec));
    TeModifique();
    return true;
  }
  DString actual;
  const int e = Busca_Clave(texto_, secciones_, s, key, &actual);
  if (e < 0) {
    linea << "\r\n";
    const int n = linea.strlen();
    if (static_cast<size_t>(s) + 1 < secciones_.size()) {
      const int at = secciones_[static_cast<size_t>(s) + 1].pos;
      texto_.Inserta(linea.c_str(), at);
      Desplaza_Ini(at, n);
      secciones_[static_cast<size_t>(s)].entradas.push_back(at);
    } else {
      const int at = texto_.strlen();
      texto_ << linea;
      secciones_[static_cast<size_t>(s)].entradas.push_back(at);
    }
    TeModifique();
    return true;
  }
  if (actual == val) return true;
  const int oldLen = LargoLinea(texto_.c_str() + e);
  texto_.SustituyeSubString(e, e + oldLen, linea.c_str());
  Desplaza_Ini(e + 1, linea.strlen() - oldLen);
  TeModifique();
  return true;
}

void TIniManager::TeModifique() {
  modificado_ = true;
  Verifica();
  if (GetTickCountAdvD() - ultimaEscritura_ > kIntervaloEscrituraMs) Flush();
}

bool TIniManager::Flush() {
  TCriticalSectionQOREntra g(cs_);
  if (!modificado_) return true;
  // Failed attempts count too: a broken disk is retried at the same pace.
  ultimaEscritura_ = GetTickCountAdvD();
  TStringErr_i err;
  TFicheroQOR f;
  if (!f.Abre(TStringNomFitx(nomFitx_), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err)) {
    if (err.IsEmpty()) err << "Error opening " << nomFitx_.c_str();
    Warning_Vornalis(46001, err.c_str(), eWarnDebug);
    return false;
  }
  const int n = texto_.strlen();
  if (n > 0 && !f.GuardaBytes(texto_.c_str(), n)) {
    TStringErr_i e2;
    f.CierraEx(false, &e2);
    err = "Error writing ";
    err << nomFitx_.c_str();
    Warning_Vornalis(46002, err.c_str(), eWarnDebug);
    return false;
  }
  if (!f.CierraEx(true, &err)) {
    if (err.IsEmpty()) err << "Error closing " << nomFitx_.c_str();
    Warning_Vornalis(46002, err.c_str(), eWarnDebug);
    return false;
  }
  modificado_ = false;
  return true;
}

// Checks the invariants of the main text; a breach is logged, never acted on.
void TIniManager::Verifica() const {
#ifndef NDEBUG
  const int len = texto_.strlen();
  const char* s = texto_.c_str();
  int last = -1;
  bool ok = true;
  for (const TSeccionIni& sec : secciones_) {
    if (sec.pos <= last || sec.pos > len - 3 || s[sec.pos] != '[') ok = false;
    last = sec.pos;
    for (int32_t e : sec.entradas) {
      if (e <= last || e > len || (e > 0 && !EsFinLinea(s[e - 1]))) ok = false;
      last = e;
    }
  }
  if (!ok) LogC("TIniManager::Verifica: recorded offsets out of order");
#endif
}
