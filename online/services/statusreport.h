#pragma once
// Status reports: a zip of the program's logs and settings that the user
// sends to the maker's support. Secrets never leave the computer: the
// settings and logs are copied into the zip with every password, token,
// key and cookie value replaced. Reports are built in the data folder's
// "StatusReports"; those that could not be sent wait in
// "PendingStatusReportToSend" there.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/text/dstring.h"

class TConfiguracion;

namespace StatusInformation {
// The bucket name of a count, as usage events carry counts: "Rank0_10",
// "Rank11_100", per hundred to 1000, per 500 to 5000, then "Rank5001_10000",
// "Rank10001_15000", "Rank15001_20000" and "Rank20001_max". Every upper
// bound belongs to its bucket; negative counts are "Rank0_10".
const char* GetRankValue(int64_t count);
}  // namespace StatusInformation

// One line of a settings file or log with its secret values removed.
std::string StatusReport_SinSecretos(const std::string& line);

// Where reports are uploaded. The program has no such client yet: without
// one, sending fails and the report waits.
class TStatusReportStorage {
 public:
  virtual ~TStatusReportStorage() = default;
  // False with the reason in error.
  virtual bool Upload(const std::string& file, const std::string& userName, std::string& error) = 0;
};

class TStatusReport {
 public:
  // settings: the store whose file goes into the report (may be null);
  // logs: the log files to add (missing ones are skipped).
  TStatusReport(TConfiguracion* settings, std::vector<std::string> logs);
  // Builds the zip in the reports folder; false when nothing could be
  // written. interactive changes nothing here: nothing is asked.
  bool Generate(bool interactive);
  const std::string& GetReportName() const { return name_; }

 private:
  TConfiguracion* settings_;
  std::vector<std::string> logs_;
  std::string name_;
};

class TStatusReportFactory {
 public:
  // The report of the program's edition over the main settings and the
  // common log.
  static std::unique_ptr<TStatusReport> Build(TConfiguracion* settings);
};

// The data folder's "StatusReports" and "PendingStatusReportToSend".
std::string StatusReport_Carpeta();
std::string StatusReport_CarpetaPendientes();

class TStatusReportManager {
 public:
  // storage may be null (nothing can be sent); maxPending above 0 keeps at
  // most that many waiting reports, the oldest going first.
  TStatusReportManager(TStatusReportStorage* storage, std::string pendingFolder, std::string userName,
                       int maxPending);
  bool SendReport(const std::string& file, bool interactive);
  // Moves the report into the pending folder; false when it cannot.
  bool MoveReportToPending(const std::string& file);
  // Sends the oldest waiting report and deletes it once sent.
  bool SendNextPendingReport();
  bool HasPendingReports() const;
  // The waiting reports, oldest first.
  std::vector<std::string> PendingReports() const;
  // Why the last send failed; empty after a success.
  std::string LastError() const;

 private:
  TStatusReportStorage* storage_;
  std::string pending_;
  std::string user_;
  int maxPending_;
  // The fast-process thread and the main thread both send.
  mutable std::mutex errorLock_;
  std::string error_;
};
