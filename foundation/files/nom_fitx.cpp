#include "foundation/files/nom_fitx.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/files_internal.h"

namespace {

using sv = std::string_view;

using files_detail::EqNoCase;
using files_detail::Fold;
using files_detail::IsSep;
using files_detail::StartsNoCase;

size_t LastSep(sv t) {
  for (size_t i = t.size(); i-- > 0;)
    if (IsSep(t[i])) return i;
  return sv::npos;
}

size_t LastSepBefore(sv t, size_t end) {
  if (end > t.size()) end = t.size();
  for (size_t i = end; i-- > 0;)
    if (IsSep(t[i])) return i;
  return sv::npos;
}

bool EndsSep(sv t) { return !t.empty() && IsSep(t.back()); }

bool IsWeb(sv t) { return t.starts_with("http://") || t.starts_with("https://"); }

sv View(const CDString& s) { return sv(s.c_str(), static_cast<size_t>(s.strlen())); }

void Assign(DString& d, sv v) {
  if (v.empty()) {
    d.Vacia();
    return;
  }
  // Through a copy: v may point into d itself.
  std::string tmp(v);
  d = tmp.c_str();
}

// Name part of t (after the last separator).
sv NamePart(sv t) {
  size_t p = LastSep(t);
  return p == sv::npos ? t : t.substr(p + 1);
}

// Folder part as npath() gives it.
sv FolderPart(sv t) {
  size_t p = LastSep(t);
  if (p == sv::npos) return sv();
  if (p == 0) return t.substr(0, 1);  // the root keeps its separator
  return t.substr(0, p);
}

// Name without extension: cut before the last '.', unless it starts the name.
sv CutExt(sv name) {
  size_t d = name.rfind('.');
  if (d == sv::npos || d == 0) return name;
  return name.substr(0, d);
}

// Splits at any character of seps; empty words dropped; double-quoted
// stretches are kept whole.
std::vector<std::string> SplitWords(sv text, sv seps) {
  std::vector<std::string> words;
  std::string cur;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      cur += c;
      continue;
    }
    if (!quoted && seps.find(c) != sv::npos) {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  if (!cur.empty()) words.push_back(cur);
  // The quotes group, they are not part of the word.
  for (auto& w : words)
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
  return words;
}

std::string JoinFolderName(sv folder, sv name) {
  std::string t(folder);
  if (!IsWeb(t))
    for (char& c : t)
      if (c == '\\') c = '/';
  if (!t.empty() && !IsSep(t.back())) t += '/';
  if (!name.empty() && IsSep(name.front())) name.remove_prefix(1);
  t.append(name);
  return t;
}

bool PathAbsolute(sv t) {
  if (t.empty()) return false;
  if (t[0] == '$') return true;
  if (IsSep(t[0])) return true;
  if (t.size() == 1) return false;
  if (t[1] == ':') return true;
  return t.find(':') != sv::npos;
}

}  // namespace

// ---- Parts ----

const char* TStringNomFitx::nom_fitx_ext() const {
  sv t = View(*this);
  size_t p = LastSep(t);
  return c_str() + (p == sv::npos ? 0 : p + 1);
}

DString TStringNomFitx::npath() const {
  DString r;
  Assign(r, FolderPart(View(*this)));
  return r;
}

DString TStringNomFitx::Obten_Carpeta() const {
  sv f = FolderPart(View(*this));
  std::string s(f);
  if (!s.empty() && !IsSep(s.back())) s += '/';
  DString r;
  Assign(r, s);
  return r;
}

void TStringNomFitx::Separa_Path_Fitx(DString& folder, DString& name) const {
  folder = npath();
  name = nom_fitx_ext();
}

bool TStringNomFitx::Separa_Carpeta_Padre_y_Esta(TStringNomFitx& parent, DString& name) {
  sv t = View(*this);
  if (t.empty()) return false;
  if (t.size() > 1 && IsSep(t.back())) {
    std::string s(t.substr(0, t.size() - 1));
    Assign(*this, s);
  }
  t = View(*this);
  Assign(name, NamePart(t));
  std::string f(FolderPart(t));
  if (!f.empty() && !IsSep(f.back())) f += '/';
  Assign(parent, f);
  return true;
}

DString TStringNomFitx::nom_fitx_sinext() const {
  DString r;
  Assign(r, CutExt(NamePart(View(*this))));
  return r;
}

DString TStringNomFitx::nom_total_sinext() const {
  sv t = View(*this);
  size_t d = t.rfind('.');
  size_t p = LastSep(t);
  // The '.' must not be the first character of the name.
  if (d != sv::npos && d > 0 && !(p != sv::npos && d == p + 1)) t = t.substr(0, d);
  DString r;
  Assign(r, t);
  return r;
}

const char* TStringNomFitx::extension() const {
  sv t = View(*this);
  sv name = NamePart(t);
  size_t d = name.rfind('.');
  if (d == sv::npos) return c_str() + t.size();
  return c_str() + (t.size() - name.size()) + d + 1;
}

DString TStringNomFitx::ExtensionInet() const {
  sv t = View(*this);
  size_t q = t.find('?');
  if (q == sv::npos) return DString(extension());
  sv before = t.substr(0, q);
  size_t d = before.rfind('.');
  DString r;
  if (d != sv::npos) Assign(r, before.substr(d + 1));
  return r;
}

DString TStringNomFitx::extension_intermedia() const {
  sv t = View(*this);
  DString r;
  size_t L = LastSep(t);
  if (L == sv::npos) return r;
  size_t D = t.rfind('.', L == 0 ? 0 : L - 1);
  if (L == 0 || D == sv::npos || D >= L) return r;
  size_t P = LastSepBefore(t, L);
  if (P == sv::npos || D > P) Assign(r, t.substr(D + 1, L - D - 1));
  return r;
}

int TStringNomFitx::Obten_Num_Carpetas() const {
  int n = 0;
  for (char c : View(*this))
    if (IsSep(c)) ++n;
  return n;
}

int TStringNomFitx::GetDepthLevel() const {
  int n = Obten_Num_Carpetas();
  if (EndsSep(View(*this))) --n;
  return n;
}

// ---- Setters ----

void TStringNomFitx::Set_Path_y_Fitx(const char* folder, const char* name) {
  std::string t = JoinFolderName(folder ? sv(folder) : sv(), name ? sv(name) : sv());
  Assign(*this, t);
}

void TStringNomFitx::Set_Path(const char* folder) {
  std::string name(nom_fitx_ext());
  Set_Path_y_Fitx(folder, name.c_str());
}

void TStringNomFitx::Set_nom_fitx_ext(const char* name) {
  std::string folder(FolderPart(View(*this)));
  Set_Path_y_Fitx(folder.c_str(), name);
}

void TStringNomFitx::Set_nom_fitx_sinext(const char* base) {
  std::string n = base ? base : "";
  n += '.';
  n += extension();
  Set_nom_fitx_ext(n.c_str());
}

void TStringNomFitx::StrcatNom(const char* suffix) {
  std::string n(CutExt(NamePart(View(*this))));
  if (suffix) n += suffix;
  n += '.';
  n += extension();
  Set_nom_fitx_ext(n.c_str());
}

void TStringNomFitx::Cambia_Ext(const char* ext) {
  std::string t(View(*this));
  size_t d = t.rfind('.');
  size_t p = LastSep(t);
  if (d != std::string::npos && (p == std::string::npos || d > p)) t.resize(d);
  if (ext && *ext) {
    if (ext[0] != '.') t += '.';
    t += ext;
  }
  Assign(*this, t);
}

void TStringNomFitx::Elimina_Ultima_Extension() {
  sv t = View(*this);
  size_t d = t.rfind('.');
  size_t p = LastSep(t);
  if (d != sv::npos && (p == sv::npos || d > p)) Assign(*this, t.substr(0, d));
}

bool TStringNomFitx::Quita_Extension() {
  sv t = View(*this);
  size_t d = t.rfind('.');
  if (d == sv::npos || d < 1) return false;
  Assign(*this, t.substr(0, d));
  return true;
}

void TStringNomFitx::Anyade_Ext_sinohay(const char* ext) {
  sv t = View(*this);
  std::string e = ext ? ext : "";
  if (!t.empty() && t.back() == '.') {
    DString::operator+=(e.c_str());
    return;
  }
  size_t d = t.rfind('.');
  size_t p = LastSep(t);
  if (d == sv::npos || (p != sv::npos && d < p)) {
    std::string s(t);
    s += '.';
    s += e;
    Assign(*this, s);
  }
}

void TStringNomFitx::Anyade_dir_sinotiene(const char* folder) {
  sv t = View(*this);
  if (LastSep(t) != sv::npos) return;
  std::string s = folder ? folder : "";
  if (!s.empty() && !IsSep(s.back())) s += '/';
  s.append(t);
  Assign(*this, s);
}

void TStringNomFitx::Set_Final_Slash() {
  if (!EndsSep(View(*this))) DString::operator+=('/');
}

void TStringNomFitx::Quita_Final_Slash() {
  sv t = View(*this);
  if (t.size() > 1 && IsSep(t.back())) Assign(*this, t.substr(0, t.size() - 1));
}

TStringNomFitx& TStringNomFitx::operator<<(char c) {
  if (IsSep(c) && EndsSep(View(*this))) return *this;
  DString::operator+=(c);
  return *this;
}

TStringNomFitx& TStringNomFitx::operator<<(const char* s) {
  if (!s || !*s) return *this;
  if (!EndsSep(View(*this)) && !IsSep(s[0])) DString::operator+=('/');
  DString::operator+=(s);
  return *this;
}

// ---- Navigation ----

TStringNomFitx& TStringNomFitx::cd(const char* dir_in, bool keep_name) {
  std::string dir = dir_in ? dir_in : "";
  if (!Es_URL_http()) Arregla_dir_carac();
  if (!IsWeb(dir))
    for (char& c : dir)
      if (c == '\\') c = '/';

  if (PathAbsolute(dir)) {
    if (keep_name) {
      std::string name(nom_fitx_ext());
      Set_Path_y_Fitx(dir.c_str(), name.c_str());
    } else {
      Assign(*this, dir);
    }
    return *this;
  }
  if (dir.find('/') != std::string::npos) {
    // A plain split: a word splitter that keeps quoted parts whole would hand
    // back a word still holding "/", and this call would never end.
    size_t from = 0;
    for (size_t at; (at = dir.find('/', from)) != std::string::npos; from = at + 1)
      if (at > from) cd(dir.substr(from, at - from).c_str(), keep_name);
    if (from < dir.size()) cd(dir.substr(from).c_str(), keep_name);
    return *this;
  }

  sv t = View(*this);
  std::string name, folder;
  if (keep_name) {
    name = std::string(NamePart(t));
    folder = std::string(FolderPart(t));
  } else {
    folder = std::string(t);
  }

  if (dir == "..") {
    if (!folder.empty() && IsSep(folder.back()) && folder.size() > 1) folder.pop_back();
    else if (folder.size() == 1 && IsSep(folder[0])) return *this;  // the root
    size_t p = LastSep(folder);
    if (p == std::string::npos) return *this;  // ".." at the first component
    // Cutting "/home" keeps the root "/".
    folder.resize(p == 0 ? 1 : p);
  } else if (dir == "." || dir.empty()) {
    return *this;
  } else {
    if (folder.empty() || !IsSep(folder.back())) folder += '/';
    folder += dir;
  }
  Assign(*this, JoinFolderName(folder, name));
  return *this;
}

void TStringNomFitx::Simplifica_Path_DirsDoblePuntos() {
  std::string t(View(*this));
  for (;;) {
    size_t pos = std::string::npos;
    for (size_t i = 0; i + 3 < t.size(); ++i)
      if (IsSep(t[i]) && t[i + 1] == '.' && t[i + 2] == '.' && IsSep(t[i + 3])) {
        pos = i;
        break;
      }
    if (pos == std::string::npos || pos == 0) break;
    std::string L = t.substr(0, pos), R = t.substr(pos + 4);
    size_t s = LastSep(L);
    if (s == std::string::npos || s == 0) break;
    t = L.substr(0, s + 1) + R;
  }
  Assign(*this, t);
}

// ---- Relative and absolute forms ----

bool TStringNomFitx::Path_Absoluto() const { return PathAbsolute(View(*this)); }

bool TStringNomFitx::Es_Path_Unidad() const {
  sv t = View(*this);
  char c = t.empty() ? 0 : Fold(t[0]);
  return t.size() >= 3 && c >= 'a' && c <= 'z' && t[1] == ':' && IsSep(t[2]);
}

bool TStringNomFitx::Es_Archivo_Hijo(const TStringNomFitx& other, int& len) const {
  sv t = View(*this);
  if (t.empty()) return false;
  size_t n = t.size();
  if (IsSep(t[n - 1])) --n;
  len = static_cast<int>(n);
  sv o = View(other);
  if (o.size() < n) return false;
  if (!EqNoCase(o.substr(0, n), t.substr(0, n))) return false;
  return o.size() == n || IsSep(o[n]);
}

bool TStringNomFitx::Resta_Path(const char* folder) {
  TStringNomFitx f;
  f.Set_Path_y_Fitx(folder, "");
  int len = 0;
  if (!f.Es_Archivo_Hijo(*this, len)) return false;
  sv t = View(*this);
  size_t from = static_cast<size_t>(len);
  if (from < t.size()) ++from;  // the separator after the folder
  Assign(*this, t.substr(from));
  return true;
}

bool TStringNomFitx::Quita_Path_ifposible(const TStringNomFitx& base) {
  if (!Path_Absoluto() || !base.Path_Absoluto()) return false;
  std::string f1(FolderPart(View(*this))), f2(FolderPart(View(base)));
  std::string name(NamePart(View(*this)));
  if (f1 == f2) {
    Assign(*this, name);
    return true;
  }
  if (!f1.empty() && !IsSep(f1.back())) f1 += '/';
  if (!f2.empty() && !IsSep(f2.back())) f2 += '/';
  if (f2.size() < f1.size() && f1.compare(0, f2.size(), f2) == 0) {
    Assign(*this, f1.substr(f2.size()) + name);
    return true;
  }
  return false;
}

void TStringNomFitx::Set_Path_del_Fitx(const TStringNomFitx& base) {
  if (Es_Path_Unidad()) {
    // A Windows absolute path stored in a data file: look for the file
    // beside the referring file.
    std::string name(NamePart(View(*this)));
    Assign(*this, name);
  } else if (Path_Absoluto()) {
    return;
  }
  sv t = View(*this);
  size_t p = LastSep(t);
  std::string S = p == sv::npos ? std::string() : std::string(t.substr(0, p));
  std::string N(NamePart(t));
  std::string folder(FolderPart(View(base)));
  std::string r = folder;
  if (r.empty() || !IsSep(r.back())) r += '/';
  r += N;
  Assign(*this, r);
  if (!S.empty()) cd(S.c_str(), true);
}

void TStringNomFitx::Anyade_ConPathFitx(const TStringNomFitx& other) {
  std::string t(View(*this));
  if (t.size() > 1 && IsSep(t.back())) t.pop_back();
  std::string of(FolderPart(View(other)));
  std::string on(NamePart(View(other)));
  if (!t.empty() && !of.empty() && !IsSep(of.front()) && !IsSep(t.back())) t += '/';
  t += of;
  Set_Path_y_Fitx(t.c_str(), on.c_str());
}

// ---- Members ----

DString TStringNomFitx::MainFile() const {
  sv t = View(*this);
  for (size_t i = t.size(); i-- > 1;)
    if (IsSep(t[i]) && t[i - 1] == '!') {
      DString r;
      Assign(r, t.substr(0, i - 1));
      return r;
    }
  return npath();
}

const char* TStringNomFitx::SubFile() const {
  sv t = View(*this);
  size_t bang = t.find('!');
  if (bang != sv::npos)
    for (size_t i = bang + 1; i < t.size(); ++i)
      if (IsSep(t[i])) return c_str() + i + 1;
  return nom_fitx_ext();
}

// ---- Comparisons ----

bool TStringNomFitx::operator==(const TStringNomFitx& other) const {
  sv a = View(*this), b = View(other);
  if (EndsSep(a)) a.remove_suffix(1);
  if (EndsSep(b)) b.remove_suffix(1);
  return EqNoCase(a, b);
}

bool TStringNomFitx::operator<(const TStringNomFitx& other) const {
  sv a = View(*this), b = View(other);
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

bool TStringNomFitx::Igual_A(const TStringNomFitx& other, bool exact) const {
  std::string a(View(*this)), b(View(other));
  if (!exact) {
    if (!a.empty() && !IsSep(a.back())) a += '/';
    if (!b.empty() && !IsSep(b.back())) b += '/';
  }
  return EqNoCase(a, b);
}

bool MismoPath(const TStringNomFitx& a, const TStringNomFitx& b) {
  return EqNoCase(FolderPart(View(a)), FolderPart(View(b)));
}

// ---- Extension and name tests ----

bool TStringNomFitx::es_extension(const char* ext) const { return EqNoCase(extension(), ext ? ext : ""); }

bool TStringNomFitx::es_extensiones(const char* list) const {
  if (!list) return false;
  sv e = extension();
  for (const auto& w : SplitWords(list, ",;"))
    if (EqNoCase(w, e)) return true;
  return false;
}

bool TStringNomFitx::es_extension_intermedia(const char* ext) const {
  DString e = extension_intermedia();
  return EqNoCase(View(e), ext ? ext : "");
}

bool TStringNomFitx::es_extension_Imagen() const { return es_extensiones("jpg,jpeg,png,gif,bmp"); }

const char* TStringNomFitx::GetExtensionesVideo() { return "AVI;WMV;MPG;MPEG;ASF;VOB;3GP;MOV;MP4;OGV"; }

bool TStringNomFitx::es_extension_Video() const { return es_extensiones(GetExtensionesVideo()); }

bool TStringNomFitx::Es_Archivo(const char* name) const { return EqNoCase(nom_fitx_ext(), name ? name : ""); }

bool TStringNomFitx::FileStartsWith(const char* prefix) const {
  return sv(nom_fitx_ext()).starts_with(prefix ? prefix : "");
}

bool TStringNomFitx::TieneHotkeys() const {
  sv t = View(*this);
  if (t.find('*') != sv::npos) return true;
  size_t q = t.find('?', 1);
  return q != sv::npos;
}

// ---- Wildcards ----

bool Verifica_Pertenencia_Windcards_2(const DString& pattern_in, const DString& text_in) {
  sv pattern = View(pattern_in), text = View(text_in);
  size_t P = pattern.find('*');
  if (P == sv::npos) return EqNoCase(pattern, text);
  if (pattern == "*") return true;
  sv prefix = pattern.substr(0, P), suffix = pattern.substr(P + 1);
  if (text.size() < P) return false;
  if (!prefix.empty() && !StartsNoCase(text, prefix)) return false;
  if (!suffix.empty()) {
    if (text.size() < prefix.size() + suffix.size()) return false;
    if (!EqNoCase(text.substr(text.size() - suffix.size()), suffix)) return false;
  }
  sv starred = text.substr(P);
  return starred.find('/') == sv::npos && starred.find('\\') == sv::npos;
}

namespace {
void SplitBaseExt(sv t, DString& base, DString& ext) {
  size_t d = t.rfind('.');
  Assign(base, (d == sv::npos || d == 0) ? t : t.substr(0, d));
  Assign(ext, d == sv::npos ? sv() : t.substr(d + 1));
}
}  // namespace

bool Verifica_Pertenencia_Windcards(const DString& pattern, const DString& name) {
  DString pb, pe, nb, ne;
  SplitBaseExt(View(pattern), pb, pe);
  SplitBaseExt(View(name), nb, ne);
  return Verifica_Pertenencia_Windcards_2(pb, nb) && Verifica_Pertenencia_Windcards_2(pe, ne);
}

// ---- Separators, addresses and names ----

bool TStringNomFitx::Es_URL_http() const { return IsWeb(View(*this)); }

void TStringNomFitx::Arregla_dir_carac() {
  if (!Es_URL_http()) Set_dir_carac_linux();
}

void TStringNomFitx::Set_dir_carac_win() {
  char* p = c_ptr();
  if (p)
    for (; *p; ++p)
      if (*p == '/') *p = '\\';
}

void TStringNomFitx::Set_dir_carac_linux() {
  char* p = c_ptr();
  if (p)
    for (; *p; ++p)
      if (*p == '\\') *p = '/';
}

void TStringNomFitx::Codifica_file_url() {
  Set_dir_carac_linux();
  std::string t(View(*this));
  // "/home/x" is "file:///home/x"; a drive path "C:/x" is "file:///C:/x".
  t = (!t.empty() && t[0] == '/' ? "file://" : "file:///") + t;
  Assign(*this, t);
}

bool TStringNomFitx::Descodifica_file_url() {
  sv t = View(*this);
  if (!t.starts_with("file:///")) return false;
  sv rest = t.substr(7);  // keeps the root '/'
  // "file:///C:/x" names a Windows drive path.
  if (rest.size() >= 3 && rest[2] == ':') rest.remove_prefix(1);
  std::string out;
  out.reserve(rest.size());
  // Only %XX escapes: a '+' in a file address is a plus sign.
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '%' && i + 2 < rest.size() && IsHex(static_cast<unsigned char>(rest[i + 1])) &&
        IsHex(static_cast<unsigned char>(rest[i + 2]))) {
      out += static_cast<char>(GetNibble(static_cast<unsigned char>(rest[i + 1])) * 16 +
                               GetNibble(static_cast<unsigned char>(rest[i + 2])));
      i += 2;
      continue;
    }
    out += c == '\\' ? '/' : c;
  }
  Assign(*this, out);
  return true;
}

void TStringNomFitx::Filtra_Path_Special_Chars(int from) {
  std::string t(View(*this));
  size_t drive = t.find(":\\");
  if (drive == std::string::npos) drive = t.find(":/");
  if (drive != std::string::npos && from < 6) from = static_cast<int>(drive) + 2;
  if (from < 0) from = 0;
  static const char kBad[] = "<>:|?*()";
  for (size_t i = static_cast<size_t>(from); i < t.size(); ++i)
    if (std::strchr(kBad, t[i])) t[i] = ' ';
  Assign(*this, t);
}

int TStringNomFitx::Normalize() {
  std::string t(View(*this)), out;
  static const char kBad[] = "\\/:*?\"<>|";
  for (char c : t)
    if (!std::strchr(kBad, c)) out += c;
  int removed = static_cast<int>(t.size() - out.size());
  Assign(*this, out);
  return removed;
}

void TStringNomFitx::Separa_Parametros(DString& params) {
  std::string t(View(*this));
  bool quoted = false;
  size_t space = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '"') quoted = !quoted;
    else if (t[i] == ' ' && !quoted) {
      space = i;
      break;
    }
  }
  if (space != std::string::npos && space >= 1) {
    Assign(params, sv(t).substr(space + 1));
    t.resize(space);
  }
  size_t a = t.find_first_not_of(' ');
  size_t b = t.find_last_not_of(' ');
  t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  Assign(*this, t);
}
