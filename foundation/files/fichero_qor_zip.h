#pragma once
// Members of zip archives read through TFicheroQOR as files: the path
// "archive.zip!/member" (or "archive.zip/member"), for the extensions "zip",
// "apk" and "kmz". Read-only.
//
// A process-wide cache keeps the listings of the last 3 archives built, so
// that opening a member goes straight to its directory entry; it is shared
// by threads and locked on every use.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/files/fichero_qor.h"

// One member of a listing; compared by key.
class TFileInZip3 {
 public:
  DString name;   // as stored, "/" separators, no leading "/"
  DString key;    // name in upper case
  int32_t index = 0;
  int64_t dirOffset = 0;  // offset of its entry in the central directory

  bool operator<(const TFileInZip3& o) const { return key < o.key; }
  bool operator>(const TFileInZip3& o) const { return key > o.key; }
  bool operator==(const TFileInZip3& o) const { return key == o.key; }
};

// The listing of one archive.
class TListaFileInZip3 {
 public:
  TStringNomFitx path;
  std::vector<TFileInZip3> members;  // sorted by key
  std::vector<DString> folders;      // folders holding members, sorted, no repeats

  // Fills the listing from an open reader (an unzFile).
  void CreaListaZipAdv(void* reader, const TStringNomFitx& archive);
  // Entry i: members first, then folders; i advances. False after the last.
  bool Siguiente4(int32_t& i, TStringNomFitx& name, bool& isFolder) const;
  // Finds a member ignoring case; with a reader it also becomes the
  // reader's current entry.
  bool LocateFileFast(void* reader, const char* name) const;
};

// The cache of listings. Hold Lock() around every use of a listing taken
// from it.
class TListaZips3 {
 public:
  static constexpr int kMax = 3;
  // The archive's listing; with reload a cached one is dropped first. Built
  // from the reader when missing (null without a reader).
  static TListaFileInZip3* GetListaZips(void* reader, const TStringNomFitx& archive, bool reload);
  // The cached listing, or one built by opening the archive; null when it
  // cannot be opened.
  static TListaFileInZip3* GetListaZipsB(const TStringNomFitx& archive);
  static void Lock();
  static void Unlock();
  static int Numero();
  static void Vacia();
};

class TFicheroQOR_zip : public TFicheroQOR_Base {
 public:
  ~TFicheroQOR_zip() override;
  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  bool Cierra(TStringErr* err) override;
  bool Abierto() override { return reader_ != nullptr; }
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void*, int32_t) override { return false; }
  bool Posicionate64(int64_t pos) override;
  bool eof() override;
  int64_t PosActual64() override;
  int64_t FileSize64() override;
  bool AceptasRandomPos() override { return direct_ != nullptr; }

  // The container part of path has a zip extension.
  static bool Smell(const TStringNomFitx& path);
  static bool Verifica_Existencia_Archivo(const TStringNomFitx& path);
  static bool Siguiente3(const TStringNomFitx& archive, int32_t& i, TStringNomFitx& name, bool& isFolder);
  // Adds the back end to the stream registry (order 10, reading only).
  static bool Registra();
  // Empties the listing cache (at shut-down).
  static void DeleteGlobals();

 private:
  void* reader_ = nullptr;
  FILE* direct_ = nullptr;
  int64_t dataStart_ = 0;
  bool storedChecked_ = false;
  // Running CRC of the bytes read in order from the start: minizip checks a
  // member's CRC only on close, so a member whose declared size is short
  // would otherwise read as complete.
  uint32_t crc_ = 0;
  int64_t crcPos_ = 0;
  bool crcValid_ = true;
  DString archive_;

  bool Reabre();
  bool PosicionateB(int64_t cur, int64_t pos);
};

// The reader's current directory offset, or -102 for a null reader.
int64_t unzQORFileGetPCent(void* reader);
// Makes the entry at that directory offset current; 0 or the reader's error.
int32_t unzQORGoToFile(void* reader, int32_t index, int64_t dirOffset);
// Archive position of the open member's next compressed bytes; -102 when
// there is no reader or no open member.
int64_t unzQORFileStartPos(void* reader);
