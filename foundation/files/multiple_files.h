#pragma once
// The program's multiple-file container: several members packed behind the
// header text "Vornalis File Packet file" and an index (format in
// multiple_files.cpp). TArchivoMultipleWrite writes one container;
// reading goes through one process-wide manager, TArchivoMultipleReadR,
// which the stream class asks when it opens "container!/member" for
// reading. The manager keeps opened containers in a small cache, locked on
// every use, and turns the caller's stream into a view of the member's bytes.
// It serves zip members too, through the hooks the zip code registers.
//
// Every count, offset and size read from a container is checked against the
// file before use: a malformed container gives an error, never a crash.

#include <cstdint>
#include <vector>

#include "foundation/files/fichero_qor.h"

class TFicheroQORdatos;
class TMonitorProc;
class TStringErr;

// The header text, 25 characters; 26 bytes with its NUL are written.
extern const char headerstr[];

// One index entry. The base holds the member name in upper case (the sort
// key); listed is the name in its own case (zip members only).
class TMIndexFile : public TStringNomFitx {
 public:
  DString listed;
  int64_t offset = 0;  // file offset of the member's size field
  int64_t size = 0;
  using TStringNomFitx::operator=;
  bool operator==(const TMIndexFile& o) const { return Strcmp(o.c_str()) == 0; }
  bool operator<(const TMIndexFile& o) const { return Strcmp(o.c_str()) < 0; }
  bool operator>(const TMIndexFile& o) const { return Strcmp(o.c_str()) > 0; }
};

class TArchivoMultipleRead : public TVirtualFatMultipleFiles {
 public:
  TArchivoMultipleRead();
  ~TArchivoMultipleRead() override;
  TArchivoMultipleRead(const TArchivoMultipleRead&) = delete;
  TArchivoMultipleRead& operator=(const TArchivoMultipleRead&) = delete;

  // ---- The manager's operations ----
  // "btrk", "bwpt" always; "hmap" and "vskin" when the file exists; never zip.
  bool Smell(const TStringNomFitx& path) override;
  bool Lee_Posiciones(TFicheroQOR& f, const TStringNomFitx& container, const char* member, int64_t& start,
                      int64_t& length, bool& enciphered, TStringErr* err) override;
  // failed set: the stream must give up on the path. False with failed
  // clear: the stream may open the container itself (hmap).
  bool OpenCachedFile(const TStringNomFitx& container, const char* member, TFicheroQOR& f, bool& failed,
                      bool& enciphered, TStringErr* err) override;
  void CloseDuplicate(const TStringNomFitx& container) override;
  bool Verifica_Existencia_Archivo_2(const TStringNomFitx& path) override;
  // Appends every member's path. Members whose names are absolute or climb
  // with ".." are left out (logged): callers write files from these paths.
  bool GetFileList(TFicheroQOR& f, const TStringNomFitx& container, VectorS<TStringNomFitx>& list) override;
  // Keeps a key for a cached container (nothing when it is not cached).
  void SetKey(const TStringNomFitx& container, const char* key, int32_t length) override;

  // ---- Reader steps ----
  // Header and index from an open stream, positioned at 0.
  bool Open(TFicheroQOR& f, TStringErr& err);
  // Start and size of a member; with a stream the member record is checked
  // against the index, without one the index alone answers.
  bool Calcula_Offsets(TFicheroQOR* f, const DString& member, int64_t& start, int64_t& size, bool& enciphered,
                       TStringErr* err);
  bool OpenZip(const TStringNomFitx& path, TStringErr& err);
  bool OpenMainCacheFile(const TStringNomFitx& path, TStringErr* err);
  bool CloseFile2();
  const TStringNomFitx& Get_nom_cache() const { return nomCache_; }
  int32_t OpenMembers() const { return nOpen_; }
  int Numero_Miembros() const { return static_cast<int>(index_.size()); }

 protected:
  TStringNomFitx path_;   // set by the writer
  bool esZip_ = false;
  int64_t indexOffset_ = 0;
  std::vector<TMIndexFile> index_;
  TFicheroQOR* f_ = nullptr;  // the container stream while cached
  TStringNomFitx nomCache_;
  int32_t nOpen_ = 0;
  int64_t savedPos_ = 0;
  int32_t version_ = 0;
  DString key_;
  int16_t keyLen_ = 0;
  int64_t fileSize_ = 0;  // of the container read by Open

  // Index of the entry named (upper case) up; -1 when absent.
  int Busca(const DString& up) const;
};

class TArchivoMultipleWrite : public TArchivoMultipleRead {
 public:
  TArchivoMultipleWrite() = default;
  ~TArchivoMultipleWrite() override;

  // version 0 or 1. "Incorrect multiple files version creation <v> FileName<path>",
  // "Could not open file for writing: <path>".
  bool Create(const TStringNomFitx& path, DString& err, int version);
  // Writes into a memory stream the caller keeps.
  bool Create(TFicheroQORdatos* stream, DString& err, int version);
  bool SaveHead();
  // Kept; no container version written here enciphers members.
  bool SetCreationKey(const char* key, int length);
  // "File Not Found: <path>"; the member is the file's name without folders.
  bool AddFile(const TStringNomFitx& path, TStringNomFitx& nameOut, DString& err, TMonitorProc* monitor,
               bool encipher);
  // The source's bytes from its position to its end.
  bool AddFile(const TStringNomFitx& name, TFicheroQOR& source, TStringNomFitx& nameOut, DString& err,
               TMonitorProc* monitor, bool encipher);
  bool AddFile(const TStringNomFitx& name, const void* data, int size, TStringNomFitx& nameOut, DString& err,
               TMonitorProc* monitor, bool encipher);
  // Writes the index and its offset, then closes. False when a write failed.
  bool CloseCreate();

 private:
  TFicheroQOR* out_ = nullptr;
  bool ownsOut_ = false;
  bool writeOk_ = true;

  void ReleaseOut();
  bool Put(const void* p, int32_t n);
  bool BeginMember(const TStringNomFitx& name, int64_t size, int64_t& recordStart, TMIndexFile& e);
  void DropMember(int64_t recordStart);
};

// The manager: its constructor registers it with the stream class, its
// destructor registers null.
class TArchivoMultipleReadR : public TArchivoMultipleRead {
 public:
  TArchivoMultipleReadR();
  ~TArchivoMultipleReadR() override;
};

// The cache of opened containers, in the order they were opened. Callers
// hold CacheLock() around a Busca and the use of its answer.
class TOpenedTArchivoMultipleRead {
 public:
  TOpenedTArchivoMultipleRead() = default;
  ~TOpenedTArchivoMultipleRead();
  int Busca(const TStringNomFitx& path) const;
  // Opens and appends a container; its position or -1.
  int Anyade(const TStringNomFitx& path, TStringErr* err);
  // Closes and drops every idle container when two or more are cached.
  void Vacia_Excesos();
  int Numero() const { return static_cast<int>(items_.size()); }
  TArchivoMultipleRead* Get(int i) const { return items_[static_cast<size_t>(i)]; }

 private:
  std::vector<TArchivoMultipleRead*> items_;
};

// Creates the manager and the cache when none exist. Called at start-up.
void StartMultipeFiles();
// Destroys the manager (unregistering it) and the cache, and empties the zip
// hooks. Called at shut-down.
void CloseMultipleFiles();
TOpenedTArchivoMultipleRead* GetOpenedMultipleFiles();

// Zip containers are listed and inflated by these; StartMultipeFiles fills
// empty slots with the zip archive code (GetListaZipZ, Desenzipa_Mem).
using TMultipleFilesZipList = bool (*)(const TStringNomFitx& zip, VectorS<DString>& names);
// Inflates the member named by its full path ("a.zip!/x") into a block
// allocated with new[].
using TMultipleFilesZipInflate = bool (*)(const TStringNomFitx& memberPath, uint8_t*& data, int32_t& n,
                                          DString& err);
void Set_MultipleFiles_ZipHooks(TMultipleFilesZipList list, TMultipleFilesZipInflate inflate);
void Get_MultipleFiles_ZipHooks(TMultipleFilesZipList& list, TMultipleFilesZipInflate& inflate);
