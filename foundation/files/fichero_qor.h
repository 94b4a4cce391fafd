#pragma once
// TFicheroQOR: the one file stream of the program. Every file access goes
// through it, whatever holds the file: the stream owns a back end chosen from
// the path when it opens (a local file, or a back end registered at start-up:
// zip members, web addresses, FTP, devices) and adds the open mode, a read
// cache, byte-order marks, member views of container files, safe saving
// through a temporary file, progress reporting and the typed text and binary
// reading and writing of every file format.
//
// Errors: operations return false and fill the TStringErr they were given (a
// null carrier is accepted). A stream is used by one thread at a time.

#include <cstdint>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/funcevent.h"

class TStringErr;
class TMonitorProc;
class TTemps;
class TDifTemps;
class TFicheroQOR;
template <class T>
class VectorS;

// ---- Open mode flags ----
constexpr int FQ_READ = 0x1;        // read; the file must exist
constexpr int FQ_WRITE = 0x2;       // write: created or truncated
constexpr int FQ_APPEND = 0x4;      // append
constexpr int FQ_TEXT = 0x8;        // typed values are text tokens; BOMs read and written
constexpr int FQ_BINARY = 0x10;     // typed values are little-endian binary fields
constexpr int FQ_BAK = 0x20;        // copy an overwritten file to name.bak (extension replaced)
constexpr int FQ_VERSION = 0x40;    // the file starts with a version number
constexpr int FQ_UPDATE = 0x80;     // read and write in place
constexpr int FQ_SAFE_SAVE = 0x100; // write name.$$$ and replace the target on close
constexpr int FQ_BAK_APPEND = 0x200;  // copy an overwritten file to name + ".bak"
constexpr int FQ_WIN32 = 0x400;     // handle back end for local files
constexpr int FQ_CACHE = 0x1000;    // read through the stream's cache
constexpr int FQ_RESERVED_2000 = 0x2000;
constexpr int FQ_NO_BOM = 0x4000;   // write no BOM in text mode
constexpr int FQ_LOCAL_ONLY = 0x8000;  // refuse remote back ends
constexpr int FQ_NO_CLOSE_EVENT = 0x10000;
constexpr int FQ_RETRY_SHARED = 0x20000;  // no sharing violations here: no effect

// ---- Back ends ----

// A back end transfers bytes for one stream. Created unopened by
// TFicheroQOR::Abre, opened once, closed once and deleted by the stream.
class TFicheroQOR_Base {
 public:
  virtual ~TFicheroQOR_Base() = default;
  // The mode is passed by reference: a back end may add bits.
  virtual bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) = 0;
  virtual bool Cierra(TStringErr* err) = 0;
  virtual bool Abierto() = 0;
  // True only when all n bytes were read; count gets the bytes read.
  virtual bool LeeBytes(void* p, int32_t n, int32_t& count) = 0;
  // True only when all n bytes were written.
  virtual bool GuardaBytes(const void* p, int32_t n) = 0;
  virtual bool Posicionate64(int64_t pos) = 0;
  virtual bool eof() = 0;
  virtual int64_t PosActual64() = 0;
  virtual int64_t FileSize64() = 0;
  virtual void Flush() {}
  virtual void* GetFilePointer() { return nullptr; }
  virtual void SetEndOfFile() {}
  virtual bool AceptasRandomPos() { return true; }
  virtual void VaciaCache() {}
  // Writes everything down to the storage (flush and fsync); the safe save
  // commits only after it succeeded.
  virtual bool Sincroniza() { return true; }
  // The bytes already buffered at the position, read ahead when none are
  // (false at the end, or for a back end without a buffer). Avanza consumes
  // n of them. Text readers scan these in bulk.
  virtual bool Vista(const uint8_t*&, int32_t&) { return false; }
  virtual void Avanza(int32_t) {}
};

// One registered back end. The stream asks the entries in ascending order;
// the first whose Smell accepts the path serves it, and local files serve
// every path no entry took.
struct TFicheroQOR_Registro {
  const char* nombre = "";      // unique; registering a name again replaces it
  int orden = 0;                // zip members 10, http 20, devices 30, CE 50, COM 60, FTP 70
  bool remoto = false;          // refused with FQ_LOCAL_ONLY
  bool sinSafeSave = false;     // FQ_SAFE_SAVE is dropped for it
  bool soloLectura = false;     // asked only when the mode has FQ_READ
  bool (*Smell)(const TStringNomFitx& path, int mode) = nullptr;
  // A new unopened back end; may add bits to the mode.
  TFicheroQOR_Base* (*Crea)(int& mode) = nullptr;
};

// ---- Container manager (the program's multiple-file containers) ----

// Registered once at start-up by the container subsystem; opening a member
// path for reading makes the stream a view of the member.
class TVirtualFatMultipleFiles {
 public:
  virtual ~TVirtualFatMultipleFiles() = default;
  virtual bool Smell(const TStringNomFitx& path) = 0;
  virtual bool Lee_Posiciones(TFicheroQOR& f, const TStringNomFitx& container, const char* member,
                              int64_t& start, int64_t& length, bool& flag, TStringErr* err) = 0;
  virtual bool OpenCachedFile(const TStringNomFitx& container, const char* member, TFicheroQOR& f,
                              bool& stop, bool& flag2, TStringErr* err) = 0;
  virtual void CloseDuplicate(const TStringNomFitx& name) = 0;
  virtual bool Verifica_Existencia_Archivo_2(const TStringNomFitx& path) = 0;
  virtual bool GetFileList(TFicheroQOR& f, const TStringNomFitx& path, VectorS<TStringNomFitx>& list) = 0;
  virtual void SetKey(const TStringNomFitx& path, const char* key, int32_t length) = 0;
};

void Set_MultipleFiles_Manager(TVirtualFatMultipleFiles* manager);
extern TVirtualFatMultipleFiles* vMultipleFiles;

// ---- The stream ----

class TFicheroQOR {
 public:
  // Called with every byte block before it is written.
  using TWriteObserver = void (*)(void* context, const void* p, int32_t n);

  // Run with the TStringNomFitx* of a file that was written, after it closed
  // successfully (not with FQ_NO_CLOSE_EVENT), in the closing thread. The
  // directory watchers install and clear it.
  static TFuncEvent OnCloseModifiedFile;
  // Sets OnCloseModifiedFile (an empty event clears it): the folder watchers
  // sit below the file layer, so the program hands them this as their way in
  // (TDirWatchers::SetCloseNotificationHook).
  static void SetCloseEvent(const TFuncEvent& closure);

  // ---- Fields (format code reads and sets some of them directly) ----
  char sepToken = 0;           // written after every text token; 0 writes none
  int32_t lenStrBin = 2;       // width of a binary string's length when reading: 1, 2 or 4
  int32_t version = 0;
  int32_t modo = 0;
  int32_t codepageFile = -1;   // -1 unknown, 1 no BOM, 65001 UTF-8 BOM, 65000 UTF-16 BOM
  TWriteObserver onWrite = nullptr;
  void* onWriteCtx = nullptr;
  DString separadores;         // characters that end a text token
  int32_t nLinea = 0;          // line breaks consumed by get_linea
  const char* memberKey = nullptr;
  int32_t memberKeyLen = 0;
  TStringNomFitx nombre;       // the path opened (after URL decoding); kept after close
  char lastChar = 0;

  TFicheroQOR();
  virtual ~TFicheroQOR();
  TFicheroQOR(const TFicheroQOR&) = delete;
  TFicheroQOR& operator=(const TFicheroQOR&) = delete;

  // ---- Life ----

  // Opens path with the mode flags. A refused or failed open leaves the
  // stream closed; " file already oppened." when it is open.
  bool Abre(const TStringNomFitx& path, int mode, TStringErr* err = nullptr, TMonitorProc* monitor = nullptr);
  // Closes. For a safe save, apply decides whether the temporary replaces
  // the target (after flush and fsync, by rename: the target is never
  // deleted first) or is thrown away. False when closing or replacing failed;
  // the target is then unchanged.
  virtual bool CierraEx(bool apply, TStringErr* err);
  bool Cierra() { return CierraEx(true, nullptr); }
  virtual bool Abierto();
  TStringNomFitx NomOriginal() const { return nombre; }
  bool IsFilePersistent() const { return !nombre.IsEmpty(); }
  void SetCache(bool on);
  // Writes v as an int and records it.
  TFicheroQOR& SetVersion(int32_t v);
  void SetOffsets(int64_t start, int64_t length);
  bool SetKey(const char* key, int32_t length);
  bool CreateDuplicate(TFicheroQOR& other, const TStringNomFitx& name);
  // Takes ownership of data (allocated with new[]) and reads the member from it.
  bool CreateDuplicateWithData(TFicheroQOR& other, const TStringNomFitx& name, uint8_t* data, int32_t n);
  int64_t GetMultipleFilePos(TStringNomFitx& path, int64_t& length);

  // ---- Class-wide ----

  static bool GetMultipleFileList(const TStringNomFitx& container, VectorS<TStringNomFitx>& list);
  static void SetErrMsgs(const char* notFound, const char* cantWrite);
  static void ComposeStringError(TStringErr* err, bool writing, const TStringNomFitx& path, const char* extra);
  // The system's text for an error number.
  static void GetWinErrorString(int32_t code, DString& out);
  static void DeleteGlobals();
  // Settles a leftover "name.$$$" of an interrupted save of path: it becomes
  // the file when the file is missing, otherwise it is removed. False, with
  // the reason in err, when a save holds it or it is not a regular file (it
  // is then left alone).
  static bool Recupera_Temporal(const TStringNomFitx& path, TStringErr* err);
  static bool RegistraBackEnd(const TFicheroQOR_Registro& entry);
  static void QuitaBackEnd(const char* nombre);
  static bool TieneBackEnd(const char* nombre);
  // Test hook: called between the steps of a safe save (1 after the
  // temporary is written, before it is synced; 2 after it is closed, before
  // the rename). Returning true simulates a failure at that step.
  static bool (*PruebaFalloSafeSave)(int step);

  // ---- Raw bytes ----

  virtual bool PonTokenBin(const void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0);
  bool GuardaBytes(const void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0) {
    return PonTokenBin(p, n, monitor, step);
  }
  // False on a short read; count (when given) gets the bytes delivered.
  virtual bool LeeTokenBin(void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0,
                           int32_t* count = nullptr);
  bool LeeBytes(void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0) {
    return LeeTokenBin(p, n, monitor, step, nullptr);
  }
  int32_t LeeBytesN(void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0);
  bool LeeBytesPos(int64_t pos, void* p, int32_t n);
  // One byte; 0 when the read fails.
  virtual char fgetc_dir();

  // ---- Positions and sizes (relative to a member's start) ----

  virtual bool Posicionate64(int64_t pos);
  virtual bool Posicionate(int32_t pos);
  virtual uint32_t PosActual();
  virtual int64_t PosActual64();
  virtual uint32_t FileSize();
  virtual int64_t FileSize64();
  // Pending pushed-back characters keep the stream from its end.
  virtual bool eof();
  bool PosicionateFinal() { return Posicionate64(FileSize64()); }

  void Flush();
  void SetEndOfFile();
  void VaciaCache();

  // ---- BOMs ----

  bool Lee_BOM();
  void Guarda_BOM(int cp);

  // ---- Typed writing and reading (text tokens or binary fields) ----

  TFicheroQOR& operator<<(char v);
  TFicheroQOR& operator<<(unsigned char v);
  TFicheroQOR& operator<<(bool v);
  TFicheroQOR& operator<<(short v);
  TFicheroQOR& operator<<(unsigned short v);
  TFicheroQOR& operator<<(int v);
  TFicheroQOR& operator<<(unsigned int v);
  // long is 64 bits here: 8 bytes, as long long. File layouts use int32_t.
  TFicheroQOR& operator<<(long v);
  TFicheroQOR& operator<<(unsigned long v);
  TFicheroQOR& operator<<(long long v);
  TFicheroQOR& operator<<(unsigned long long v);
  TFicheroQOR& operator<<(float v);
  TFicheroQOR& operator<<(double v);
  TFicheroQOR& operator<<(const char* text);
  TFicheroQOR& operator<<(const TTemps& t);
  TFicheroQOR& operator<<(const TDifTemps& d);

  TFicheroQOR& operator>>(char& v);
  TFicheroQOR& operator>>(unsigned char& v);
  TFicheroQOR& operator>>(bool& v);
  TFicheroQOR& operator>>(short& v);
  TFicheroQOR& operator>>(unsigned short& v);
  TFicheroQOR& operator>>(int& v);
  TFicheroQOR& operator>>(unsigned int& v);
  TFicheroQOR& operator>>(long& v);
  TFicheroQOR& operator>>(unsigned long& v);
  TFicheroQOR& operator>>(long long& v);
  TFicheroQOR& operator>>(unsigned long long& v);
  TFicheroQOR& operator>>(float& v);
  TFicheroQOR& operator>>(double& v);
  TFicheroQOR& operator>>(DString& text);
  TFicheroQOR& operator>>(TTemps& t);
  TFicheroQOR& operator>>(TDifTemps& d);

  // Reads with FQ_READ in the mode, else writes with FQ_WRITE, else nothing.
  TFicheroQOR& operator^(char& v);
  TFicheroQOR& operator^(unsigned char& v);
  TFicheroQOR& operator^(bool& v);
  TFicheroQOR& operator^(short& v);
  TFicheroQOR& operator^(unsigned short& v);
  TFicheroQOR& operator^(int& v);
  TFicheroQOR& operator^(unsigned int& v);
  TFicheroQOR& operator^(long& v);
  TFicheroQOR& operator^(unsigned long& v);
  TFicheroQOR& operator^(long long& v);
  TFicheroQOR& operator^(unsigned long long& v);
  TFicheroQOR& operator^(float& v);
  TFicheroQOR& operator^(double& v);
  TFicheroQOR& operator^(DString& text);
  TFicheroQOR& operator^(TTemps& t);
  TFicheroQOR& operator^(TDifTemps& d);

  // Decimals of floating-point values written in text mode. The default
  // (-1) writes the shortest text that reads back to the same value;
  // 0 to 17 write that many decimals, rounded half away from zero.
  void SetPrecision_Floats(int decimals) { precFloat_ = decimals; }
  int GetPrecision_Floats() const { return precFloat_; }

  // ---- Text readers ----

  // The text's bytes, then the token separator when set.
  bool PonTokenText(const char* text);
  // Appends the next token to out. Throws "Error en get_dato_texto" unless
  // the stream is open with FQ_TEXT and FQ_READ.
  void get_dato_texto(DString& out);
  // Next value of a line file with ";" comments; returns its 0-based line.
  int32_t get_linea(DString& out, int32_t max = 20000);
  // Next line, trimmed. False only at the end with nothing read. A CR LF or
  // LF CR pair is one line break.
  bool get_linea_CR(DString& out);
  // Appends characters up to stop (consumed, not appended); false when the
  // file ended first.
  bool Lee_Str_Hasta(DString& out, char stop);
  bool Lee_Str_Hasta_alguno(DString& out, const char* stops, char& found);
  // Next character, pushed-back ones first; 0 at the end.
  char fgetc() {
    if (!unget_.empty()) {
      char c = unget_.back();
      unget_.pop_back();
      lecturaOk_ = true;
      return c;
    }
    if (cacheBuf_ && cachePos_ >= winStart_ && cachePos_ < winEnd_) {
      lecturaOk_ = true;
      return static_cast<char>(cacheBuf_[cachePos_++ - winStart_]);
    }
    return fgetc_dir();
  }
  void Unget(char c) { unget_.push_back(c); }
  void Unget(const char* s);
  void Skip(int32_t n);
  void Skip(const char* set);
  // For readers of other layers that scan in bulk: the window at the
  // position (see Ventana) and taking n bytes of it.
  bool VentanaLectura(const uint8_t*& p, int32_t& n) { return Ventana(p, n); }
  void ConsumeLectura(int32_t n) { Consume(n); }
  // printf-style; text mode writes a token, binary mode a string. Returns
  // the length of the text, which is written whole.
  int32_t fprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Converts text read from the file to the program's code page (UTF-8).
  void TransformStrCodepage(DString& s);

  // ---- Whole files and copies ----

  // From the position to the end; returns the bytes read, 0 on failure.
  int32_t Lee_Todo_Str(DString& out, bool convert);
  static bool LeeTodoAString(const TStringNomFitx& path, DString& out, TStringErr* err);
  static bool GuardaTodoAString(const TStringNomFitx& path, const CDString& text, TStringErr* err, int mode);
  // Copies n bytes from this stream's position to the destination's.
  bool CopyFileData(TFicheroQOR& dst, int64_t n, TStringErr& err, TMonitorProc* monitor);
  static void SetStrMonitorState(TMonitorProc* monitor);
  bool MoveBytesEnd(int32_t from, int32_t distance, int32_t block, int32_t end);

 protected:
  // Whether the last fgetc_dir delivered a byte (a NUL byte is a byte).
  bool lecturaOk_ = false;
  std::string unget_;  // pushed-back characters, last one read first
  std::string scratch_;  // the text readers' working line, kept for its capacity

  void DescartaUnget() { unget_.clear(); }
  // The bytes readable at the position without a transfer of their own, for
  // the text readers to scan in bulk; false when there are none (they then
  // read byte by byte). Consume takes n of them.
  virtual bool Ventana(const uint8_t*& p, int32_t& n);
  virtual void Consume(int32_t n);

 private:
  TFicheroQOR_Base* backend_ = nullptr;
  bool viaTemporal_ = false;
  int tempFd_ = -1;               // holds the lock on a safe save's temporary
  int64_t memberStart_ = 0;
  int64_t memberLen_ = 0;
  bool esMiembro_ = false;        // a view of one member of a container
  bool duplicado_ = false;
  bool conDatos_ = false;         // a member view reading from its own block
  int excepcionesAlAbrir_ = 0;    // exceptions in flight when opened
  int precFloat_ = -1;
  // Read cache.
  uint8_t* cacheBuf_ = nullptr;
  int64_t cacheFileSize_ = 0;
  int32_t cacheCap_ = 0;
  int64_t cachePos_ = 0;
  int64_t winStart_ = 0;
  int64_t winEnd_ = 0;
  int64_t cacheLimit_ = 0;
  int32_t cacheErr_ = 0;

  bool LoadCache(int64_t p);
  bool PosicionateCache(int64_t p);
  bool LeeCache(void* p, int32_t n, int32_t* count);
  void LiberaCache();
  bool ModoEscribe() const;
  bool Crea_Bak(const TStringNomFitx& path, bool append);
  bool CierraSafeSave(bool apply, bool resultado, TStringErr* err);

  // Typed helpers.
  bool EsTexto() const { return (modo & FQ_TEXT) != 0; }
  bool EsBinario() const { return (modo & FQ_BINARY) != 0; }
  bool ModoLee() const { return (modo & FQ_READ) != 0; }
  bool ModoEscr() const { return (modo & FQ_WRITE) != 0; }
  void EscribeEntero(int64_t v, int bytes, bool sinSigno);
  void EscribeReal(double v, bool esFloat);
  int64_t LeeEnteroTexto(int kind);
  double LeeRealTexto();
  bool LeeBin(void* p, int32_t n);
  void LeeStringBin(DString& text);
  void LeeToken(DString& out);
  // TransformStrCodepage of a text whose length is known.
  void TransformaCodepage(DString& s, int n);
};
