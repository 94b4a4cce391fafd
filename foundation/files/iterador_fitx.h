#pragma once
// TIteradorFitx: walks the entries of one folder pattern ("/maps/*.gpx").
// The iterator is itself the path of the current entry and carries its kind,
// size and, on request, date. Names match the pattern ignoring case, with
// '*' and '?' as wildcards ("*.*" matches every name); the pattern's folder
// is found ignoring case too. By default "." and ".." and hidden entries
// (names starting with '.') are skipped. Portable-device folders ("WPD:/")
// are listed through the device list; their entries carry no size or date.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/temps.h"

class TMonitorProc;
class TStringErr;
class TmtpDeviceIter;
template <class T>
class VectorS;
template <class T>
class VectorP;

// An entry of a listing, as LeeTodos gives it.
class TStringNomFitxDS : public TStringNomFitx {
 public:
  int64_t size = 0;
  bool is_folder = false;
  using TStringNomFitx::operator=;
};

class TIteradorFitx : public TStringNomFitx {
 public:
  TTempsUTC date;        // filled only with read_dates
  bool is_folder = false;
  int32_t size = 0;      // low 32 bits of the size; 0 for folders
  bool read_dates = false;
  bool list_all = false;  // deliver ".", ".." and hidden entries too

  // The monitor is not used.
  TIteradorFitx(const TStringNomFitx& pattern, TMonitorProc* monitor = nullptr);
  ~TIteradorFitx();
  TIteradorFitx(const TIteradorFitx&) = delete;
  TIteradorFitx& operator=(const TIteradorFitx&) = delete;

  // The next entry that passes the filter; false at the end. A finished
  // listing starts over from its first entry.
  bool Siguiente();
  // The next raw entry.
  bool Siguiente2();
  // Appends every remaining entry; sorted by full path (bytes) when sort is
  // not 0. Always true.
  bool LeeTodos(VectorP<TStringNomFitxDS>& list, int sort, TStringErr& err);
  static int funcSort(const TStringNomFitxDS* a, const TStringNomFitxDS* b, void*);

  // The first file named exactly name (case-sensitive) below folder, depth
  // first; found is left unchanged when there is none.
  static bool Busca_Archivo_Carpetas(const char* folder, const char* name, TStringNomFitx& found);
  // Every file below folder, depth first; true when there is at least one.
  static bool Busca_Archivos_Carpetas(const TStringNomFitx& folder, VectorS<TStringNomFitx>& files);
  // Member names of a zip archive (GetListaZipZ).
  static bool GetListaZip(const TStringNomFitx& zip, VectorS<DString>& names);
  // Copies the entries of pattern into target_folder; with only_newer only
  // entries newer than their copy (and not of equal size). The monitor is
  // not used.
  static bool CopiaArchivosHot(TStringNomFitx& pattern, TStringNomFitx& target_folder, TStringErr& err,
                               TMonitorProc* monitor, bool only_newer);
  // Deletes a folder tree (hidden files too); with remove_folder the folder
  // itself too. A stop request ends it after the current folder with
  // "Operation canceled".
  static bool Borra_Carpeta(const TStringNomFitx& folder, TStringErr& err, TMonitorProc* monitor,
                            bool remove_folder);
  // Files below folder, hidden ones not counted; -1 for a path without text.
  static int Num_Files_Carpeta(const TStringNomFitx& folder);

 private:
  TStringNomFitx pattern_;
  TStringNomFitx reference_;
  void* dir_ = nullptr;  // the open folder listing
  TmtpDeviceIter* mtp_ = nullptr;  // or the listing of a portable-device folder
  bool Abre();
  void Cierra();
  bool Rellena_Fitx_Actual(const char* name);
};

// When monitor is not null: "Deleting file: %s" with the path.
void SetStrMonitorStateBorraCarpeta(TMonitorProc* monitor, DString& path);
