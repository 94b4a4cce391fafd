#pragma once
// One web request and its answer (TDownloadData), performed synchronously
// by TFileDownloader over the HTTP client, or on a thread of its own by
// TFileDownloaderThreaded, which calls a completion callback there when the
// request was not stopped.
//
// Only the download into a file is built: the client has no text download,
// POST or upload yet, and those requests fail with
// "TFileDownloader: only downloads into a file are available".

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"

class TMonitorProc;
class TStringErr;
class TThreadFuncEvent;

// Filled by the caller, performed once, then read; a request clears nothing.
struct TDownloadData {
  DString url;
  // A download into a file: the response header lines.
  DString response;
  DString proxyUser;
  DString proxyPassword;
  DString postData;
  DString fileFieldName;
  // The content type the server gives for a download into a file.
  DString contentType;
  // Extra request lines, "\r\n" between them; GET requests send none.
  DString headers;
  // The file name the server proposes; filled only when empty before.
  DString serverFileName;
  // Where a download goes; empty for an answer into `response`.
  TStringNomFitx file;
  bool isGet = true;
  // 1 after a threaded request that succeeded, 0 after one that failed.
  int32_t result = 0;
};

class TFileDownloader {
 public:
  // Performs the request. A download into a file is written to the file's
  // name + ".temp" and replaces the file only when complete: after a
  // failure `file` keeps the ".temp" name and that file is gone. An answer
  // starting "ERROR=" is a failure with the rest as the error. Failures are
  // logged (code 61006) and marked reported. When the old file cannot be
  // deleted it stays and the download goes; when the new one cannot be
  // renamed, err says "Error renaming downloaded file" and `file` names the
  // ".temp" file. Both still answer true.
  static bool Download(TDownloadData& data, TStringErr& err, TMonitorProc* monitor);
  // The request alone, without the temporary name.
  static bool DownloadData(TDownloadData& data, TStringErr& err, TMonitorProc* monitor);
  // True when the file is gone afterwards (or never was).
  static bool DeleteOriginalFile(const TStringNomFitx& path);
};

// The request of a threaded download: owns the request and a copy of the
// caller's completion callback.
class TFuncEventDownloadDataThreaded : public TFuncEvent {
 public:
  TDownloadData data;
  TFuncEvent completion;

  TFuncEventDownloadDataThreaded(const TStringNomFitx& file, const DString& url, const DString& postData,
                                 TMonitorProc* monitor, TFuncEvent* completion);
  ~TFuncEventDownloadDataThreaded() override = default;

  // On the worker, at below-normal priority: performs the request with the running event's monitor,
  // stores the result (1 or 0) in the request, the running event and the
  // completion, then, unless a stop was asked, runs the completion with the
  // request as its argument and the same error carrier.
  static void func_DownloadFileOnThread(TParamsFuncEvent& params);
};

// One download on a thread of its own, named "TFileDownloaderThreaded".
class TFileDownloaderThreaded {
 public:
  // Prepares the request; nothing runs before Download.
  TFileDownloaderThreaded(const TStringNomFitx& file, const DString& url, const DString& postData,
                          TFuncEvent* completion);
  // Stops a running transfer and waits for the thread, so the completion
  // never runs after this returns.
  ~TFileDownloaderThreaded();
  TFileDownloaderThreaded(const TFileDownloaderThreaded&) = delete;
  TFileDownloaderThreaded& operator=(const TFileDownloaderThreaded&) = delete;

  // Starts the thread; false when it cannot be created (nothing then runs).
  bool Download();

 private:
  TThreadFuncEvent* thread;
};
