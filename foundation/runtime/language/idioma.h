#pragma once
// The language tables: every interface text is looked up as section[n] in
// the current language. The texts of all languages sit side by side in the
// language file "idioma.def" (program folder); the texts of the current
// language are cached in "idioma.fst" (application data folder).
//
// Used from the main thread only: loading and switching the language take no
// lock, and nothing may look up texts while they run. A text obtained from a
// section is not valid after a reload.
//
// Readers of the language file raise their format errors as exceptions
// (a DString or a C text); TIdiomaDef::Lee catches them and returns the text.
#include <cstdint>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TIdiomaDef;

// ---- The language file reader ----

// Reads the logical lines of a language file: ';' comments ("\;" keeps the
// semicolon), leading white space and empty lines skipped, trailing blanks
// removed, at most 9999 bytes kept of a line, "VOID" an empty line. An empty
// result means the end of the file (or a "VOID" line).
class TFicheroIdioma : public TFicheroQOR {
 public:
  static constexpr int kMaxLinea = 9999;

  TFicheroIdioma();

  // Opens for reading and checks the UTF-8 BOM. False with "File idioma.def
  // not found!<name>" or "File idioma.def should have valid UTF-8 format with
  // BOM" in err.
  bool AbreRead(const TStringNomFitx& name, DString& err);
  // The next logical line; a line handed back with Unget_Linea comes first.
  void get_linea(DString& line, bool voidAsEmpty);
  TFicheroIdioma& operator>>(DString& word) {
    get_linea(word, true);
    return *this;
  }
  // Hands a line back: it is the next line read.
  void Unget_Linea(const char* line);
  // Logical lines handed out since opening (handed-back lines included).
  int Contador() const { return nLinea; }
  // True once the end of the file was reached by a line read.
  bool Fin() const { return fin_; }
  // The language lines of one entry up to "FINIDIOMA": the line of
  // languageIndex, unquoted, or the first language's when that is empty.
  void get_linea_idioma(DString& out, int languageIndex);
  // The bytes [from, to) (to < 0: the end); null when they cannot be read.
  // The caller frees the array with delete[].
  uint8_t* Lee_Bloque(int from, int to, int& size);
  bool Graba_Bloque(const void* data, int size);
  // Reads what is left of the file; then Leidos and Hash cover all of it.
  bool LeeResto();
  // Bytes delivered since opening, and their FNV-1a 64 hash (Lee_Bloque's
  // reads are not counted).
  int64_t Leidos() const { return leidos_; }
  uint64_t Hash() const { return hash_; }
  static constexpr uint64_t kHashInicial = 14695981039346656037ull;
  static uint64_t SumaHash(uint64_t hash, const uint8_t* p, size_t n);

 private:
  // fgetc that counts the byte in the hash.
  char Car();
  int64_t leidos_ = 0;
  uint64_t hash_ = kHashInicial;
  DString unget_linea_;
  bool hayUnget_ = false;
  bool fin_ = false;
  std::string buf_;
};

// ---- Entries and sections ----

class TIdiomaLinea {
 public:
  DString text;  // in the current language
  DString key;   // empty when the entry has none

  TIdiomaLinea() = default;
  virtual ~TIdiomaLinea() = default;
  operator const char*() const { return text.c_str(); }
  void Sustituye(const char* what, const char* with) { text.Sustituye(what, with); }
  // Keeps the alternatives "<D/...>" of the variants (D a digit; "<//...>"
  // the default alternative).
  void Sustituye_SubIdioma(int variant1, int variant2);
  // Reads one entry: an optional key line, then the language lines.
  void Lee(TFicheroIdioma& file, int languageIndex);
};

class TIdiomaSeccion {
 public:
  VectorP<TIdiomaLinea> lines;  // owning
  const char* name;
  char tag;
  TIdiomaDef* definition = nullptr;

  TIdiomaSeccion(const char* name, char tag);
  virtual ~TIdiomaSeccion() = default;
  TIdiomaSeccion(const TIdiomaSeccion&) = delete;
  TIdiomaSeccion& operator=(const TIdiomaSeccion&) = delete;

  // Reads the section: title, "numero=N" and N entries.
  virtual void Lee(TFicheroIdioma& file, int languageIndex, bool allowCreate);
  void Lee_Titulo(TFicheroIdioma& file);

  int Numero() const { return lines.Numero(); }
  bool Existe(int n) const { return n >= 0 && n < lines.Numero(); }
  // The text of entry n; a missing entry is reported and gives "_???_".
  const DString& operator[](int n) const;
  void Modifica_Linea(int n, const char* text);
  void SetIdiomaDef(TIdiomaDef* d) { definition = d; }
  // Reports "Error in IDIOMA.DEF. <tag><n>" to the definition.
  void Error_Idioma(int n) const;
  // Appends an entry with key and text; returns it.
  TIdiomaLinea& Anyade_Linea(const char* key, const char* text);
};

// The language list: names in file order, and what describes the current
// language.
class TIdiomaIdiomas : public TIdiomaSeccion {
 public:
  int32_t codePage = 0;
  int32_t forcedCodePage = 0;  // 0: none; set by the owner before loading
  bool rightToLeft = false;
  DString keyboard;            // layouts of the current language, '|'-joined
  VectorS<DString> keyboards;  // layouts of each language that has any
  DString shortCode;           // "en" by default

  TIdiomaIdiomas();
  void Lee(TFicheroIdioma& file, int languageIndex, bool allowCreate) override;
  // Hides (empties the name of) every language whose position in mask is not
  // '1' or lies beyond it; an empty mask changes nothing.
  void SeleccionaIdiomas(const char* mask);
  const DString& GetKeyboard() const { return keyboard; }
  // Entry n of the list, entry 0 when there is none; empty for an empty list.
  const DString& GetKeyboard(int n) const;
};

class TIdiomaWindows : public TIdiomaSeccion {
 public:
  TIdiomaWindows() : TIdiomaSeccion("Windows", 'B') {}
  const DString& TextoOk() const { return (*this)[0]; }
  const DString& TextoCancelar() const { return (*this)[1]; }
  const DString& TextoNuevo() const { return (*this)[2]; }
  const DString& TextoCerrar() const { return (*this)[4]; }
  const DString& TextoEliminar() const { return (*this)[6]; }
  const DString& TextoSi() const { return (*this)[7]; }
  const DString& TextoNo() const { return (*this)[8]; }
  const DString& TextoSiguiente() const { return (*this)[9]; }
  const DString& TextoAtras() const { return (*this)[10]; }
  const DString& TextoTerminar() const { return (*this)[11]; }
  const DString& TextoAgregar() const { return (*this)[14]; }
  const DString& TextoQuitar() const { return (*this)[15]; }
};

class TIdiomaPrinter : public TIdiomaSeccion {
 public:
  TIdiomaPrinter() : TIdiomaSeccion("Printer", 'C') {}
};

// ---- Macros ----

class TMacroIdiomaDef {
 public:
  DString key;  // begins with '%'
  DString text;
};

class TMacrosIdiomaDef : public VectorP<TMacroIdiomaDef> {
 public:
  TMacrosIdiomaDef() : VectorP<TMacroIdiomaDef>(20, 20, true) {}
  // Replaces the text of a macro with the same key, else appends one.
  void Anyade(const char* key, const char* text);
  // For each macro in list order, every occurrence of its key by its text.
  void Trata_Linea(DString& text) const;
};

// ---- The language definition ----

// Shows the first language error of a run (the message box of the system),
// installed by the user interface; null until then: the error is only
// logged.
using TIdiomaMessageHook = void (*)(void* owner, const char* text, const char* title);

// Shows language errors while on; nothing turns it off.
extern bool mostrar_errores_idioma;

class TIdiomaDef {
 public:
  TIdiomaIdiomas languages;
  VectorP<TIdiomaSeccion> sections;  // not owning, registration order
  int32_t variant1 = 0;
  int32_t variant2 = -1;
  int32_t currentLanguage = 0;
  TStringNomFitx fileName;
  DString missingText;

  static TIdiomaMessageHook messageHook;

  explicit TIdiomaDef(const char* fileName);
  virtual ~TIdiomaDef();
  TIdiomaDef(const TIdiomaDef&) = delete;
  TIdiomaDef& operator=(const TIdiomaDef&) = delete;

  virtual bool Init2(int language, DString& err, int variant1, int variant2);
  // Loads the current language: from the cache when it is valid, otherwise
  // from the language file (then writes the cache). False with the file's
  // errors in err. A cache that cannot be written is only logged: the texts
  // are loaded all the same.
  virtual bool Lee(DString& err, bool allowCreate);
  void secciones_Anyade(TIdiomaSeccion& s);
  // Reloads for language n; false (the reason logged) when the load failed.
  bool Cambia_Idioma(int n);
  bool Cambia_Idioma(int n, const char* mask);

  int NumIdioma() const { return currentLanguage; }
  int Numero_Idiomas() const { return languages.Numero(); }
  // Name of language n (n < 0: the current one).
  const DString& Nombre_Idioma(int n) const;
  const DString& NomCurtIdioma2() const { return languages.shortCode; }
  virtual DString NomCurtIdioma2(int n) const;
  bool IsRightToLeft() const { return languages.rightToLeft; }
  const DString& GetKeyboard() const { return languages.GetKeyboard(); }
  const DString& GetKeyboard(int n) const { return languages.GetKeyboard(n); }

  virtual void Revisa_Macros(TMacrosIdiomaDef& macros);
  // Logs the text; the first report of a run also goes to the message hook.
  virtual void Error_Idioma(const char* text);
  static void Set_hWnd(void* owner);

  // Replaces "{#}" by the current language and "{Xn}" by entry n of the
  // section at position X - 'A'; stops at a reference it cannot resolve.
  void Sustituye_Id_Idioma(DString& text) const;
  // The text of the first reference in text; null when none or unresolved.
  const char* Sustituye_Id_Idioma_Fast(const DString& text) const;
  int Codi2iso_to_ccode(const CDString& iso) const;

  // The cache "idioma.fst" in the application data folder.
  bool Grava_Fast(DString& err);
  bool Lee_Fast(bool noCheck);
  static TStringNomFitx PathCache();

  void Sustituye_Macros();
  void Sustituye_SubIdioma();

  // What the cache records of the language file to notice any change.
  struct TFirma {
    int64_t size = -1;
    int64_t mtimeNs = 0;
    uint64_t hash = 0;
  };
  // The language file's signature now (read whole); false when unreadable.
  bool FirmaActual(TFirma& out) const;

 private:
  TFirma fuente_;  // of the language file as last parsed (size -1: none)
  // Resolves one reference "Xn" (or "#..."); false when it cannot.
  bool Resuelve(const DString& ref, DString& out) const;
};
