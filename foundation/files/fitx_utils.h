#pragma once
// TFitxUtils: static file utilities. Each operation serves local files and
// members of the program's containers; the other back ends (FTP, devices,
// zip members) add their branches when they are registered.
//
// Where an operation takes a TStringErr*, null is allowed. Local look-ups
// find names ignoring case when the exact name is missing.

#include <cstdint>

#include "foundation/files/nom_fitx.h"

class TMonitorProc;
class TStringErr;
class TTempsUTC;
class TTemps64_UTC;
template <class T>
class VectorS;

// Attributes, with the Windows bit and letter each stands for.
enum FileAttribute {
  faDirectory = 1,   // 0x10 D
  faArchive = 2,     // 0x20 A
  faReadOnly = 3,    // 0x01 R
  faHidden = 4,      // 0x02 H
  faSystem = 5,      // 0x04 S
  faEncrypted = 6,   // 0x4000 E
  faCompressed = 7,  // 0x800 C
  faNormal = 8,      // 0x80 N
  faOffline = 9,     // 0x1000 O
  faTemporary = 10,  // 0x100 T
};

// Windows attribute bits of a local path, or -1 when it does not exist: a
// folder 0x10, a regular file 0x20, read-only (no write permission) 0x01,
// hidden (a name starting with '.') 0x02.
int GetFileAttributesM(const DString& path);

class TFitxUtils {
 public:
  // ---- Existence and attributes ----

  // A file (not a folder) exists: locally, or as a member of a container.
  static bool Verifica_Existencia_Archivo(const TStringNomFitx& path);
  // A folder exists; with ofFile the folder that holds path.
  static bool Verifica_Existencia_Carpeta(const TStringNomFitx& path, bool ofFile);
  static bool Verifica_Existencia(const TStringNomFitx& path);
  static bool esCarpeta(const TStringNomFitx& path) { return Verifica_Existencia_Carpeta(path, false); }
  static bool Verifica_Existencia_Archivo_Disk(const TStringNomFitx& path);
  static bool Verifica_Existencia_Carpeta_1(const TStringNomFitx& path, bool ofFile);
  // A path without extension matches any file "path.*".
  static bool Verifica_Existencia_Archivo_Sin_Extension(const TStringNomFitx& path);
  static bool Pertenece_MultipleFile(const TStringNomFitx& path);
  static bool IsFileAttribute(const TStringNomFitx& path, FileAttribute attr);
  static bool IsFileReadOnly(const TStringNomFitx& path) { return IsFileAttribute(path, faReadOnly); }
  static bool IsFileHidden(const TStringNomFitx& path) { return IsFileAttribute(path, faHidden); }
  static bool IsFileMacAttribute(const TStringNomFitx&, FileAttribute) { return false; }
  static int GetFileWinAttribute(FileAttribute attr);
  static char GetAttributeChar(FileAttribute attr);
  static char GetFileAttributeChar(const TStringNomFitx& path, FileAttribute attr);
  // Ten characters, one per attribute 1 to 10: its letter or a blank.
  static DString GetFileAttributesString(const TStringNomFitx& path);

  // ---- Files ----

  // A read-only file is not deleted. "Error deleting file: %s " on failure;
  // on success OnCloseModifiedFile is told.
  static bool Delete_File(const TStringNomFitx& path, TStringErr* err);
  // Copies through the stream class, keeping the source's modification
  // time. An existing target without overwrite: true, nothing copied and
  // "File in destination, already exists ". throughTemp saves safely.
  static bool Copy(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err, bool overwrite,
                   TMonitorProc* monitor, bool throughTemp);
  static bool Copy_File(const TStringNomFitx& src, const TStringNomFitx& dst, bool failIfExists, TStringErr& err);
  // Moves or renames a local file, across file systems too. An existing
  // target is never replaced. With retry, a missing or busy file is tried
  // again, up to 10 attempts.
  static bool Move_File(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr* err, bool retry);
  static bool Rename_File(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr* err) {
    return Move_File(src, dst, err, false);
  }
  // Bytes; 0 when the file cannot be opened.
  static int64_t FileSize(const TStringNomFitx& path);
  static int64_t Tamanyo_Archivo_b(const TStringNomFitx& path) { return FileSize(path); }
  static bool Check_FileSize(const TStringNomFitx& a, const TStringNomFitx& b);
  static bool Check_FileSize2(const TStringNomFitx& path, const long long& expected);
  // Last modification, UTC, whole seconds.
  static bool Obten_Fecha(const TStringNomFitx& path, TTempsUTC& t);
  static bool Obten_Fecha(const TStringNomFitx& path, TTemps64_UTC& t);
  static bool Set_Fecha(const TStringNomFitx& path, const TTempsUTC& t, bool isLocal);
  static bool Touch(const TStringNomFitx& path);
  // The same bytes (the first maxBytes of each when maxBytes > 0).
  static bool ComparaFilesIdenticos(const TStringNomFitx& a, const TStringNomFitx& b, TStringErr& err,
                                    int maxBytes);
  // pattern holds "%d": the first free number from counter on.
  static bool SetNewNameAutoNumeric(TStringNomFitx& pattern, int& counter, const TStringNomFitx* otherFolder);
  // An existing name becomes name(1), name(2)... up to 99.
  static bool RenameSiYaEsiste(TStringNomFitx& path);
  static TStringNomFitx Find_Dir_In_Files(const TStringNomFitx& path, VectorS<TStringNomFitx>& files);

  // ---- Folders ----

  // Creates the folder with its missing parents; with ofFile the folder
  // that holds path. "Error creating folder: %s" for the deepest failure.
  static bool Crea_Carpeta(const TStringNomFitx& path, bool ofFile, TStringErr* err);
  static bool Remove_Directory(const TStringNomFitx& path, TStringErr& err);
  static bool Move_Carpeta(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err,
                           TMonitorProc* monitor);
  static bool Move_Carpeta_Recursive(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err,
                                     TMonitorProc* monitor);

  // ---- Container members ----

  static bool SplitFile(const TStringNomFitx& src, const TStringNomFitx& dstFolder, bool overwrite, TStringErr& err,
                        TMonitorProc* monitor);
  // A member of a container becomes a real file (beside the container, or in
  // dstFolder/_split<container name>/); path then names that file.
  static bool ExtractFile(TStringNomFitx& path, const TStringNomFitx& dstFolder);
  static bool EmptyExtractedFiles(const TStringNomFitx& folder, TStringErr& err);

  // ---- Messages ----

  // The words "from" and "to" of copy progress texts; the texts are kept,
  // not copied.
  static void SetIdiomaMsgs(const char* from, const char* to);
  static const char* GetIdiomaMsgs1();
  static const char* GetIdiomaMsgs2();

  // ---- Sizes as text ----

  // Bytes as a size text with two decimals and a unit in steps of 1024:
  // 512 gives "512.00b", 1536 gives "1.50Kb" (b, Kb, Mb, Gb, Tb).
  static void FileSizeToString(long long bytes, DString& out);
  // format (printf style) filled with a blank, the monitor's position as a
  // size text, a blank and its total as a size text.
  static void Text_Proceso_Smart_Size(TMonitorProc* monitor, const char* format, DString& out);
};

// The delete message, "Error deleting file: %s ".
extern const char* msgErrorDelFile;
