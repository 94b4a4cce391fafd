#pragma once
// TStringNomFitx: the path type every subsystem names files with. It is text
// only and never touches the file system.
//
// Separators: '/' is written; '\' is still accepted wherever a path is split,
// since data files written on Windows carry back-slashes. A path is absolute
// when it starts with a separator, a macro "$(...)", a drive letter or any
// "prefix:" (device and server paths, web addresses). A member of a container
// file is "container!/member" ("container!\member" is read too).
// Comparisons ignore the case of ASCII letters unless they say otherwise.

#include "foundation/text/dstring.h"

class TStringErr;

class TStringNomFitx : public DString {
 public:
  TStringNomFitx() = default;
  TStringNomFitx(const char* text) : DString(text) {}
  TStringNomFitx(bool, const char* text) : DString(text) {}
  TStringNomFitx(const CDString& text) : DString(text) {}
  TStringNomFitx(const DString& text) : DString(text) {}
  TStringNomFitx(const TStringNomFitx& other) : DString(other) {}
  TStringNomFitx& operator=(const TStringNomFitx& other) {
    DString::operator=(other);
    return *this;
  }
  TStringNomFitx& operator=(const char* text) {
    DString::operator=(text);
    return *this;
  }
  TStringNomFitx& operator=(const DString& text) {
    DString::operator=(text);
    return *this;
  }

  const DString& nom_total() const { return *this; }
  void Set_nom_total(const char* text) { DString::operator=(text); }
  static char DirCarac() { return '/'; }
  static bool EsSeparador(char c) { return c == '/' || c == '\\'; }

  // ---- Parts of the path (none changes the path) ----

  // Text after the last separator; the whole text without one. Points into
  // the text: valid until the text changes.
  const char* nom_fitx_ext() const;
  // Text before the last separator; "" without one. A path whose only
  // separator is its first character gives that separator (the root).
  DString npath() const;
  // npath() with a final separator when not empty.
  DString Obten_Carpeta() const;
  void Separa_Path_Fitx(DString& folder, DString& name) const;
  // False for an empty path. Removes one final separator from the path,
  // gives its name part and its folder (with a final separator) as parent.
  bool Separa_Carpeta_Padre_y_Esta(TStringNomFitx& parent, DString& name);
  // Name part cut before its last '.', unless that '.' starts the name.
  DString nom_fitx_sinext() const;
  // Whole text cut before its last '.', under the same rule.
  DString nom_total_sinext() const;
  // Text after the last '.' of the name part; "" without one. Points into the text.
  const char* extension() const;
  // For web addresses with '?': the extension of the text before the '?'.
  DString ExtensionInet() const;
  // Extension of the innermost folder ("x.gdb" in "/a/x.gdb/f").
  DString extension_intermedia() const;
  // Number of separators, less one for a final separator.
  int GetDepthLevel() const;
  int Obten_Num_Carpetas() const;

  // ---- Setters ----

  // The folder (separators made '/', unless a web address), one separator,
  // then name without one leading separator.
  void Set_Path_y_Fitx(const char* folder, const char* name);
  void Set_Path(const char* folder);
  void Set_nom_fitx_ext(const char* name);
  // A name that had no extension gets a final '.'.
  void Set_nom_fitx_sinext(const char* base);
  // "a.txt" with "_1" gives "a_1.txt".
  void StrcatNom(const char* suffix);
  // Replaces the name's extension; an empty ext removes it.
  void Cambia_Ext(const char* ext);
  void Elimina_Ultima_Extension();
  // Cuts at the last '.' at position 1 or later, wherever it lies.
  bool Quita_Extension();
  // Adds ext only to a name without extension (or ending with '.').
  void Anyade_Ext_sinohay(const char* ext);
  // Puts folder in front of a text without separator.
  void Anyade_dir_sinotiene(const char* folder);
  void Set_Final_Slash();
  // Removes one final separator; the root "/" stays.
  void Quita_Final_Slash();
  // Appends c, except a separator after a final separator.
  TStringNomFitx& operator<<(char c);
  // Appends a separator (unless one is there) and s; nothing for an empty s.
  TStringNomFitx& operator<<(const char* s);

  // ---- Navigation ----

  // Changes folder by dir (relative, with ".." and ".", or absolute).
  // keep_name keeps the name part below the new folder; without it the
  // result ends with a separator.
  TStringNomFitx& cd(const char* dir, bool keep_name);
  // Removes "x/../" steps; never climbs above the first component.
  void Simplifica_Path_DirsDoblePuntos();

  // ---- Relative and absolute forms ----

  bool Path_Absoluto() const;
  // A drive-letter path ("C:\maps\x"): absolute on Windows, foreign here.
  bool Es_Path_Unidad() const;
  // This path as a folder: true when other lies in it at any depth or is it;
  // len is this path's length less one final separator.
  bool Es_Archivo_Hijo(const TStringNomFitx& other, int& len) const;
  // Drops folder and the separator after it when the path lies inside it.
  bool Resta_Path(const char* folder);
  // Makes the path relative to base's folder when it lies below it.
  bool Quita_Path_ifposible(const TStringNomFitx& base);
  // Resolves a relative path against base's folder. A foreign drive-letter
  // path falls back to its bare name in base's folder.
  void Set_Path_del_Fitx(const TStringNomFitx& base);
  void Anyade_ConPathFitx(const TStringNomFitx& other);

  // ---- Members of containers ----

  // Text before the last "!/" (or "!\"); npath() without one.
  DString MainFile() const;
  // Text after the first separator that follows the first '!'; the name
  // part without one. Points into the text.
  const char* SubFile() const;

  // ---- Comparisons ----

  // Ignores case and one final separator on each side.
  bool operator==(const TStringNomFitx& other) const;
  bool operator!=(const TStringNomFitx& other) const { return !(*this == other); }
  // Case-insensitive order of the whole texts.
  bool operator<(const TStringNomFitx& other) const;
  bool Igual_A(const TStringNomFitx& other, bool exact) const;

  // ---- Extension and name tests ----

  bool es_extension(const char* ext) const;
  // list: words separated by ',' or ';' (double quotes keep a word whole).
  bool es_extensiones(const char* list) const;
  bool es_extension_intermedia(const char* ext) const;
  bool es_extension_Imagen() const;
  bool es_extension_Video() const;
  static const char* GetExtensionesVideo();
  bool Es_Archivo(const char* name) const;
  bool FileStartsWith(const char* prefix) const;  // case-sensitive
  // A '*' anywhere or a '?' at position 1 or later.
  bool TieneHotkeys() const;

  // ---- Separators, addresses and names ----

  bool Es_URL_http() const;
  // Every '\' becomes '/', except in web addresses.
  void Arregla_dir_carac();
  void Set_dir_carac_win();    // every '/' becomes '\'
  void Set_dir_carac_linux();  // every '\' becomes '/'
  void Codifica_file_url();
  // Turns a "file:///" address into a path, decoding %XX escapes.
  bool Descodifica_file_url();
  // Replaces each of "<>:|?*()" from position from on by a blank; a drive's
  // colon survives.
  void Filtra_Path_Special_Chars(int from);
  // Removes separators and ":*?\"<>|"; returns how many were removed.
  int Normalize();
  // Splits a command line: the program stays, its arguments go to params.
  void Separa_Parametros(DString& params);

  // ---- Program folders (nom_fitx_folders.cpp) ----
  // One process-wide table of the program's folders. The data folder is
  // always $XDG_DATA_HOME/Vornalis (made with mode 0700); its "temp" folder
  // holds temporary files. Placing a path keeps its name and replaces its
  // folder.

  static void Set_this_Path_Exe(const char* exe_file);
  static void Set_this_Path_de_AppData(const char* folder, bool make_temp);
  static void Set_this_Path_AppLib(const char* folder);
  static void Set_this_Path_MyDocuments(const char* folder);
  static void Set_this_Path_SD(const char* folder);
  static void Set_this_Path_Keltra_Files_SD(const char* folder);
  static void Set_this_Path_Temp(const char* folder);
  static void Set_this_Path_Caches(const char* folder);
  static void Set_this_Path_Main_App(const char* folder);

  static DString Ret_Path_Exe();
  static DString Ret_Path_AppData();
  static DString Ret_Path_AppMain();
  static DString Ret_Path_MyDocs();
  static DString Ret_Path_Caches();
  static DString RetPathExe();
  // The temporary folder, made when missing.
  static DString Ret_Path_Temp();

  // Program folder; false (path unchanged) when it cannot be found.
  bool Set_Path_Exe();
  // Folder of the running program, asked afresh.
  bool Set_Path_ExeF();
  // The name into sub below the program folder.
  TStringNomFitx& Set_Path_ExeD(const char* sub);
  // The data folder (the program folder when it cannot be made).
  bool Set_Path_AppData();
  bool Set_Path_AppLog();
  bool Set_Path_AppLib();
  void Set_Path_Docs();
  void Set_Path_Temp();

  // The file-system path of a standard folder: 5 documents (the program's
  // folder in the user's documents), 16 desktop, 26/28/35 the data folder.
  // display gets the folder's own name. Nothing is created.
  static bool GetStandardFolderPath(int csidl, DString& path, DString& display);
  static bool GetMyDocsPath(DString& path, DString& name);
  static bool GetDesktopFolderPath(DString& path, DString& display);
  static bool GetSystemDownloadsPath(DString& path);  // always false
  static bool GetPathSD(DString& path, DString& name);
  static bool GetPathKeltraFilesSD(DString& path);
  static bool GetPathTemp(DString& path, DString& name);
  static bool GetAppDataPath(DString& path, DString& name);
  static void Config_Path_AppData_win32();

  // A new empty file "ctf…" made by mkstemp in the temporary folder (mode
  // 0600); the path becomes its name. The file stays: a name made and
  // deleted could be taken by someone else before its use. False with
  // "Error in TStringNomFitx::SetTempFile" when no file can be made.
  bool SetTempFile(TStringErr* err);
  // A new empty folder made by mkdtemp in the temporary folder; the path
  // becomes its name with a final separator.
  bool SetTempPath();

  // Short forms: a folder at the start of the path becomes a short name
  // ("Docs", "Temp", "App", "Exe", "SDCard") and back; prefixes compare
  // ignoring case. Each returns whether it changed the path.
  bool ReducePath(const DString& folder, const char* name);
  bool ReducePathMyDocs();
  bool ReducePathMyDocs_Ext();
  bool ExpandePathMyDocs();
  bool ExpandePathMyDocs_Ext();
  bool ReducePathUser();
  bool ExpandePathUser();
  // The main application folder to "$(VornalisApp)" and back (exact case).
  bool CodificaNomFitx();
  bool DescodificaNomFitx();

  static void DeleteGlobals();
};

// Folder of the running program, "/.." steps removed; true.
bool GetDirExe_Win32(DString& folder);

// Folder parts equal, ignoring case.
bool MismoPath(const TStringNomFitx& a, const TStringNomFitx& b);
// Name against a pattern, base and extension matched apart.
bool Verifica_Pertenencia_Windcards(const DString& pattern, const DString& name);
// A text against a pattern with at most one effective '*'; a star never
// spans separators.
bool Verifica_Pertenencia_Windcards_2(const DString& pattern, const DString& text);
