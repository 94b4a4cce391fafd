#pragma once
// TIniManager: one settings file of the program's own ini format, held whole
// in memory. Look-ups read the text; changes rewrite only the changed line,
// so comments, odd lines and the order of everything survive. The text goes
// back to disk whole, atomically (temporary file, fsync, rename), at most
// once every 10 seconds while changes go on, and at once on Flush and at
// destruction. A read-only ".default" file beside it (or in the program
// folder) supplies keys the main file lacks.
//
// Format: lines end in CR, LF or both (CR LF written); ";" starts a comment;
// "[name]" starts a section; "key = value" entries. Names compare byte for
// byte unless the manager emulates a Windows ini file (SetSinCaso).
//
// Every operation runs under the manager's own recursive lock.

#include <cstdint>
#include <vector>

#include "foundation/runtime/locks.h"
#include "foundation/text/dstring.h"

class TFicheroQOR;

// One section of a loaded text.
class TSeccionIni {
 public:
  DString nombre;
  int32_t pos = 0;                // offset of its "["
  std::vector<int32_t> entradas;  // offsets of its entry lines, in text order
};

class TIniManager {
 public:
  // Changes within this many milliseconds of the last write wait.
  static constexpr double kIntervaloEscrituraMs = 10000.0;

  TIniManager();
  virtual ~TIniManager();
  TIniManager(const TIniManager&) = delete;
  TIniManager& operator=(const TIniManager&) = delete;

  // Emulation of Windows ini files and the registry: section and key names
  // compare ignoring ASCII case, blanks around keys and values are ignored
  // and a value in double quotes loses them. Set before Abre.
  void SetSinCaso(bool on) { sinCaso_ = on; }
  // Replaces the ".default" side file by this one (null or "": none). Set
  // before Abre.
  void SetFicheroDefault(const char* path);

  // Opens the file: recovers an interrupted save, reads the default file,
  // reads the main file (from the alternative when the main one is missing)
  // or creates it empty. Always true.
  bool Abre(const char* fileName, const char* alternative);
  // Deletes the file, then Abre.
  bool SetByDefault(const char* fileName, const char* alternative);

  // The value of a key, from the main text or else the default text.
  bool GetPrivateProfileString2(DString& out, const char* section, const char* key);
  // Sets the value in the main text. CR and LF in the value are stored as
  // the bytes 0xFE and 0xFF (a line break would split the entry). False,
  // nothing changed, for a section or key that the format cannot hold.
  bool WritePrivateProfileString2(const char* section, const char* key, const char* value);
  // A name the format holds: no CR, LF, '[', ']' or '='; a key is not empty
  // and does not begin with ';' (it would read as a comment).
  static bool NombreValido(const char* name, bool isKey);
  // Writes the text when modified. True when nothing is left pending; a
  // failure is reported (46001 open, 46002 commit) and the changes stay
  // pending for the next change or flush.
  bool Flush();

  bool Modificado() const { return modificado_; }
  bool Abierto() const { return abierto_; }
  DString NomFichero() const;
  // The whole main text (tests and diagnostics).
  DString Texto() const;

 private:
  bool abierto_ = true;
  std::vector<TSeccionIni> secciones_;
  DString texto_;
  std::vector<TSeccionIni> seccionesDef_;
  DString textoDef_;
  DString nomFitx_;
  bool modificado_ = false;
  TCriticalSectionQOR* cs_;
  double ultimaEscritura_ = 0;  // tick of the last write attempt
  bool sinCaso_ = false;
  bool defaultFijado_ = false;
  DString nomDefault_;

  bool Lee_Ini(TFicheroQOR& f, DString& text, std::vector<TSeccionIni>& sections);
  static bool Normaliza(DString& text);
  void Trata_Linea(const DString& text, int start, int length, std::vector<TSeccionIni>& sections);
  int Busca_Seccion(const std::vector<TSeccionIni>& sections, const char* section) const;
  // Offset of the entry line of key in section s (-1 none); value gets the
  // value when found.
  int Busca_Clave(const DString& text, const std::vector<TSeccionIni>& sections, int s, const char* key,
                  DString* value) const;
  bool Busca(const DString& text, const std::vector<TSeccionIni>& sections, DString& out, const char* section,
             const char* key) const;
  // Moves every recorded offset at or after `from` by delta.
  void Desplaza_Ini(int from, int delta);
  void TeModifique();
  void Recupera(const DString& path);
  void Verifica() const;
};
