// The language definition: sections, look-ups, macros, text variants and
// references to language texts.
#include <sys/stat.h>

#include <cstring>
#include <exception>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/logfile.h"

bool mostrar_errores_idioma = true;
TIdiomaMessageHook TIdiomaDef::messageHook = nullptr;

namespace {

void* g_owner = nullptr;
bool g_primerError = true;

const DString& TextoFalta() {
  static const DString* t = new DString("_???_");
  return *t;
}

const DString& TextoVacio() {
  static const DString* t = new DString();
  return *t;
}

// An inserted text may itself hold references; a text that refers to itself
// would never end, so a call replaces at most this many.
constexpr int kMaxReferencias = 1000;

}  // namespace

// ------------------------------------------------------------- TIdiomaSeccion

TIdiomaSeccion::TIdiomaSeccion(const char* n, char t) : lines(10, 10, true), name(n), tag(t) {}

const DString& TIdiomaSeccion::operator[](int n) const {
  if (Existe(n)) return lines[n].text;
  Error_Idioma(n);
  return definition ? definition->missingText : TextoFalta();
}

void TIdiomaSeccion::Modifica_Linea(int n, const char* t) {
  if (Existe(n))
    lines[n].text = t;
  else
    Error_Idioma(n);
}

void TIdiomaSeccion::Error_Idioma(int n) const {
  if (!definition) return;
  DString e;
  e << "Error in IDIOMA.DEF. " << tag << n;
  definition->Error_Idioma(e);
}

TIdiomaLinea& TIdiomaSeccion::Anyade_Linea(const char* key, const char* text) {
  TIdiomaLinea* l = new TIdiomaLinea;
  l->key = key;
  l->text = text;
  lines.Anyade(l, -1);
  return *l;
}

// ------------------------------------------------------------- TIdiomaIdiomas

TIdiomaIdiomas::TIdiomaIdiomas() : TIdiomaSeccion("Idiomas", 'A'), keyboards(17, -1), shortCode("en") {}

void TIdiomaIdiomas::SeleccionaIdiomas(const char* mask) {
  if (!mask || !*mask) return;
  const int len = static_cast<int>(std::strlen(mask));
  for (int i = 0; i < lines.Numero(); ++i)
    if (i >= len || mask[i] != '1') lines[i].text.Vacia();
}

const DString& TIdiomaIdiomas::GetKeyboard(int n) const {
  if (n >= 0 && n < keyboards.Numero()) return keyboards[n];
  return keyboards.Numero() > 0 ? keyboards[0] : TextoVacio();
}

// ----------------------------------------------------------- TMacrosIdiomaDef

void TMacrosIdiomaDef::Anyade(const char* key, const char* text) {
  for (int i = 0; i < Numero(); ++i) {
    if ((*this)[i].key == key) {
      (*this)[i].text = text;
      return;
    }
  }
  TMacroIdiomaDef* m = new TMacroIdiomaDef;
  m->key = key;
  m->text = text;
  VectorP<TMacroIdiomaDef>::Anyade(m, -1);
}

void TMacrosIdiomaDef::Trata_Linea(DString& text) const {
  for (int i = 0; i < Numero(); ++i) text.Sustituye((*this)[i].key, (*this)[i].text);
}

// ----------------------------------------------------------------- TIdiomaDef

TIdiomaDef::TIdiomaDef(const char* name) : sections(10, 5, false), fileName(name), missingText("_???_") {}

// Sections of a derived definition are gone by now: they are not touched.
TIdiomaDef::~TIdiomaDef() = default;

bool TIdiomaDef::Init2(int language, DString&, int v1, int v2) {
  currentLanguage = language;
  variant1 = v1;
  variant2 = v2;
  return true;
}

void TIdiomaDef::secciones_Anyade(TIdiomaSeccion& s) {
  sections.Anyade(&s, -1);
  s.SetIdiomaDef(this);
}

bool TIdiomaDef::Lee(DString& err, bool allowCreate) {
  if (!fileName.Path_Absoluto()) fileName.Set_Path_Exe();
  const bool existe = TFitxUtils::Verifica_Existencia_Archivo(fileName);
  if (Lee_Fast(!existe)) return true;
  // Taken before reading: a change while the file is read leaves a cache
  // that the next start refuses.
  TFirma firma;
  struct stat st;
  if (::stat(fileName.c_str(), &st) == 0)
    firma.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  TFicheroIdioma file;
  if (!file.AbreRead(fileName, err)) return false;
  try {
    for (int i = 0; i < sections.Numero(); ++i) {
      TIdiomaSeccion& s = sections[i];
      s.lines.Vacia();
      s.Lee(file, currentLanguage, allowCreate);
    }
  } catch (const DString& e) {
    err = e;
    return false;
  } catch (const char* e) {
    err = e;
    return false;
  } catch (const TXErrorVectoresDG& e) {
    err = "Error en IDIOMA.DEF: ";
    err << e.code;
    return false;
  } catch (const std::exception& e) {
    err = e.what();
    return false;
  }
  fuente_ = TFirma();
  if (file.LeeResto()) {
    firma.size = file.Leidos();
    firma.hash = file.Hash();
    fuente_ = firma;
  }
  file.Cierra();
  Sustituye_Macros();
  Sustituye_SubIdioma();
  // The texts are loaded: without a cache the next start only reads the
  // language file again.
  DString cacheErr;
  if (!Grava_Fast(cacheErr)) {
    DString t("TIdiomaDef::Lee: ");
    t << cacheErr;
    LogC(t);
  }
  return true;
}

// Sections are emptied before a file read, so the reload must create their
// entries again.
bool TIdiomaDef::Cambia_Idioma(int n) {
  currentLanguage = n;
  DString err;
  if (Lee(err, true)) return true;
  DString t("Cambia_Idioma: ");
  t << err;
  LogC(t);
  return false;
}

bool TIdiomaDef::Cambia_Idioma(int n, const char* mask) {
  const bool ok = Cambia_Idioma(n);
  languages.SeleccionaIdiomas(mask);
  return ok;
}

const DString& TIdiomaDef::Nombre_Idioma(int n) const { return languages[n < 0 ? currentLanguage : n]; }

DString TIdiomaDef::NomCurtIdioma2(int) const { return DString("XX"); }

void TIdiomaDef::Revisa_Macros(TMacrosIdiomaDef&) {}

void TIdiomaDef::Error_Idioma(const char* text) {
  RegistraComun(text, false);
  if (mostrar_errores_idioma && g_primerError && messageHook) {
    g_primerError = false;
    messageHook(g_owner, text, "Idioma");
  }
}

void TIdiomaDef::Set_hWnd(void* owner) { g_owner = owner; }

void TIdiomaDef::Sustituye_Macros() {
  TMacrosIdiomaDef macros;
  for (int s = 0; s < sections.Numero(); ++s) {
    TIdiomaSeccion& sec = sections[s];
    for (int i = 0; i < sec.lines.Numero(); ++i)
      if (sec.lines[i].key.c_str()[0] == '%') macros.Anyade(sec.lines[i].key, sec.lines[i].text);
  }
  Revisa_Macros(macros);
  if (macros.Numero() == 0) return;
  for (int s = 0; s < sections.Numero(); ++s) {
    TIdiomaSeccion& sec = sections[s];
    for (int i = 0; i < sec.lines.Numero(); ++i)
      if (sec.lines[i].key.c_str()[0] != '%') macros.Trata_Linea(sec.lines[i].text);
  }
}

void TIdiomaDef::Sustituye_SubIdioma() {
  for (int s = 0; s < sections.Numero(); ++s) {
    TIdiomaSeccion& sec = sections[s];
    for (int i = 0; i < sec.lines.Numero(); ++i) sec.lines[i].Sustituye_SubIdioma(variant1, variant2);
  }
}

bool TIdiomaDef::Resuelve(const DString& ref, DString& out) const {
  if (ref[0] == '#') {
    out.Vacia();
    out << currentLanguage;
    return true;
  }
  const int sec = ref[0] - 'A';
  DString num = ref.SubString(1);
  if (ref[0] < 'A' || ref[0] > 'Z' || num.IsEmpty() || !num.is_numeric() || num.strlen() > 9) return false;
  if (sec >= sections.Numero()) return false;
  const int n = num.atoi();
  if (!sections[sec].Existe(n)) return false;
  out = sections[sec].lines[n].text;
  return true;
}

void TIdiomaDef::Sustituye_Id_Idioma(DString& text) const {
  int from = 0;
  for (int count = 0; count < kMaxReferencias; ++count) {
    const int a = text.strchr(from, '{');
    if (a < 0) return;
    const int b = text.strchr(from, '}');
    if (b < a) return;
    DString with;
    if (!Resuelve(text.SubString(a + 1, b), with)) return;
    text.SustituyeSubString(a, b + 1, with);
    from = a;
  }
}

const char* TIdiomaDef::Sustituye_Id_Idioma_Fast(const DString& text) const {
  const int a = text.strchr(0, '{');
  if (a < 0) return nullptr;
  const int b = text.strchr(a, '}');
  if (b < 0) return nullptr;
  DString ref = text.SubString(a + 1, b);
  if (ref[0] == '#') return nullptr;
  const int sec = ref[0] - 'A';
  DString num = ref.SubString(1);
  if (ref[0] < 'A' || ref[0] > 'Z' || num.IsEmpty() || !num.is_numeric() || num.strlen() > 9) return nullptr;
  if (sec >= sections.Numero() || !sections[sec].Existe(num.atoi())) return nullptr;
  return sections[sec].lines[num.atoi()].text.c_str();
}

int TIdiomaDef::Codi2iso_to_ccode(const CDString& iso) const {
  static const char* const kCodes[] = {"EN", "ES", "FR", "IT", "DE", "JA", "PT", "PL", "CA", "AR"};
  for (int i = 0; i < 10; ++i)
    if (iso == kCodes[i]) return i;
  return 0;
}
