#pragma once
// Text log files, written one record at a time.
//
// Each record begins on a new line (CR LF); a stamped record then carries the
// local date and time, an indent and "[pid:<pid>, thid:<tid>] " before its
// text. The file is opened for each record and closed after it, and each
// record goes out in one write, so records of threads and processes never
// interleave. Past its size limit the file is moved to the same name with
// the extension ".OLD" and a new file begun.
//
// The first log constructed becomes the common log that RegistraComun,
// VLogG, LogC and the report channel write to.

#include <cstdint>
#include <string>

#include "foundation/runtime/locks.h"

class TProcessOsal;

// Levels of VLogG; a text passes when its level is not above GetLogLevel().
enum eLogLevel : int {
  eLogEmergency = 0,  // !
  eLogAlert = 1,      // A
  eLogCritical = 2,   // C
  eLogError = 3,      // E
  eLogWarning = 4,    // W
  eLogNotice = 5,     // N
  eLogInfo = 6,       // I (the default level)
  eLogDebug = 7,      // D
  eLogDetail = 8,     // X
};

// Destinations of VLogG: 1 alone means both 2 and 4.
enum ELogFlags : int {
  eLogBoth = 1,
  eLogFile = 2,    // the common log
  eLogReport = 4,  // the report channel, as a warning (report flag 4)
};
inline ELogFlags operator|(ELogFlags a, ELogFlags b) {
  return static_cast<ELogFlags>(static_cast<int>(a) | static_cast<int>(b));
}

class TRegistra {
 public:
  static constexpr int kMaxSize = 500000;
  static constexpr int kMaxSizeVerbose = 10000000;

  // name: a relative name is placed in the application data folder (keeping
  // only its file name) unless keepRelative. "__DATE__" in the name is
  // replaced by the UTC date of each record. numbered: when the file cannot
  // be opened, records go to "<name>-NN<ext>" (NN 01 to 99).
  explicit TRegistra(const char* name, bool quiet = false, bool keepRelative = false,
                     bool noRotate = false, bool numbered = false, bool initNow = true);
  virtual ~TRegistra();
  TRegistra(const TRegistra&) = delete;
  TRegistra& operator=(const TRegistra&) = delete;

  // Makes the log ready and, unless quiet, writes the opening mark and the
  // start record. Records before Init are dropped.
  void Init();
  // Writes one record; a final line feed of the text is dropped. Records
  // that cannot be written are dropped without a report. Throws the C text
  // "Cannnot open file REGISTRA to write" when the fresh file after a
  // rotation cannot be created.
  void Reg(const char* text, bool stamp = true);
  TRegistra& operator()(const char* text, bool stamp = true) {
    Reg(text, stamp);
    return *this;
  }
  TRegistra& operator<<(const char* text);
  TRegistra& operator<<(char c);
  TRegistra& operator<<(int n);

  void SetLogSizeVerbose() { maxSize_ = kMaxSizeVerbose; }
  // The file name; with its folder once the log was initialised or written.
  const char* GetNomFitx() const { return name_.c_str(); }

  // Local date and time, "2024-03-05 08:05:09".
  static std::string Hora_Actual();
  // Append the record head to `record`: date, time and indent; then
  // "[pid:<pid>, thid:<tid>] ".
  void AddDate(std::string& record) const;
  void AddProcessAndThreadId(std::string& record) const;

  // Rotates when rotation is on and the file last written has reached the
  // size limit less 2 bytes.
  void LogRotateIfNeeded();
  // Moves the file last written to its ".OLD" name (replacing an older one)
  // and begins a new file with the BOM and one blank. When the move fails
  // the file is kept as it is.
  void LogRotate();

 protected:
  bool ready_ = false;
  bool nameHasDate_ = false;
  int level_ = 0;  // each level indents stamped records by two more blanks
  bool resolved_ = false;
  std::string name_;
  std::string oldName_;
  std::string lastOpened_;  // the file the last record went to
  TCriticalSectionQOR lock_;
  TProcessOsal* process_ = nullptr;
  bool quiet_ = false;
  bool keepRelative_ = false;
  bool rotate_ = true;
  bool numbered_ = false;
  int maxSize_ = kMaxSize;

 private:
  bool PlaceName();
  int OpenRecordFile(const std::string& actual, std::string& opened);
};

// The common log; null when there is none.
TRegistra* GetRegistraComun();
// Makes `log` the common log (the program's main log claims the role
// explicitly); null leaves no common log.
void SetRegistraComun(TRegistra* log);

// A record in the common log; nothing without one. Never throws: a failed
// rotation is reported on standard error.
void RegistraComun(const char* text, bool stamp = true);

// Levelled log entry: "[<letter>] " (then "<name>: " for levels 7 and 8),
// then the message, cut at 32767 bytes in all; to the common log (flag 2),
// the report channel (flag 4) or both (flag 1, or 6).
void VLogG(const char* name, eLogLevel level, ELogFlags flags, int code, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// A finished text at level 6 under the name "LogC"; '%' has no meaning in it.
void LogC(const char* text, ELogFlags flags = eLogFile, int code = 0);

// 0 to 8; anything else is logged as invalid and ignored.
void SetLogLevel(int level);
int GetLogLevel();
