#include "online/network/filedownloader.h"

#include <cstring>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "online/network/internetqor.h"

namespace {

constexpr int kCodeDownload = 61006;

void LogReported(TStringErr& err, const char* text) {
  Warning_Vornalis(kCodeDownload, text, eWarnDebug);
  err.Reported();
}

}  // namespace

bool TFileDownloader::DownloadData(TDownloadData& data, TStringErr& err, TMonitorProc* monitor) {
  if (!data.isGet || data.file.IsEmpty()) {
    err = "TFileDownloader: only downloads into a file are available";
    return false;
  }
  TInternetQOR client(data.proxyUser.c_str(), data.proxyPassword.c_str(), nullptr);
  return client.DescargaHTTP_QOR_File(data.url.c_str(), data.file, err, monitor, &data.serverFileName,
                                      &data.contentType, false, &data.response, -1, nullptr);
}

bool TFileDownloader::Download(TDownloadData& data, TStringErr& err, TMonitorProc* monitor) {
  const TStringNomFitx destination = data.file;
  const bool throughTemp = data.isGet && !destination.IsEmpty();
  // TStringNomFitx::operator<< would put a separator first.
  if (throughTemp) static_cast<DString&>(data.file) << ".temp";

  bool ok = DownloadData(data, err, monitor);
  constexpr const char kError[] = "ERROR=";
  if (ok && std::strncmp(data.response.c_str(), kError, sizeof kError - 1) == 0) {
    ok = false;
    err = data.response.c_str() + sizeof kError - 1;
  }
  if (!ok) {
    DString line;
    line.Dsprintf("TInternetQOR::FuncDownloadData ERROR url <%s> error <%s> resp <%s>", data.url.c_str(),
                  err.c_str(), data.response.c_str());
    LogReported(err, line.c_str());
  }
  if (!throughTemp) return ok;

  if (!ok) {
    TFitxUtils::Delete_File(data.file, nullptr);
    return false;
  }
  if (!DeleteOriginalFile(destination)) {
    TFitxUtils::Delete_File(data.file, nullptr);
    return true;
  }
  if (TFitxUtils::Move_File(data.file, destination, nullptr, false)) {
    data.file = destination;
  } else {
    err = "Error renaming downloaded file";
    LogReported(err, err.c_str());
  }
  return true;
}

bool TFileDownloader::DeleteOriginalFile(const TStringNomFitx& path) {
  if (!TFitxUtils::Verifica_Existencia_Archivo(path)) return true;
  return TFitxUtils::Delete_File(path, nullptr);
}

// ---- threaded ----

TFuncEventDownloadDataThreaded::TFuncEventDownloadDataThreaded(const TStringNomFitx& file, const DString& url,
                                                               const DString& postData, TMonitorProc* mon,
                                                               TFuncEvent* done)
    : TFuncEvent(&TFuncEventDownloadDataThreaded::func_DownloadFileOnThread, this) {
  monitor = mon;
  data.file = file;
  data.url = url;
  data.postData = postData;
  if (done) completion = *done;
}

void TFuncEventDownloadDataThreaded::func_DownloadFileOnThread(TParamsFuncEvent& params) {
  // Set from the thread itself: its id is sure to be this thread's.
  TThreadQOR::SetPriority_s(TThreadQOR::etpBelowNormal);
  auto* self = static_cast<TFuncEventDownloadDataThreaded*>(params.user);
  TMonitorProc* monitor = params.event->monitor;
  const int32_t result = TFileDownloader::Download(self->data, *params.err, monitor) ? 1 : 0;
  self->data.result = result;
  params.event->result = result;
  self->completion.result = result;
  if (monitor && monitor->HayStop()) return;
  self->completion.DoFunc(&self->data, *params.err);
}

TFileDownloaderThreaded::TFileDownloaderThreaded(const TStringNomFitx& file, const DString& url,
                                                 const DString& postData, TFuncEvent* completion)
    : thread(new TThreadFuncEvent(*new TFuncEventDownloadDataThreaded(file, url, postData, nullptr, completion),
                                  DString("TFileDownloaderThreaded"))) {}

TFileDownloaderThreaded::~TFileDownloaderThreaded() { delete thread; }

bool TFileDownloaderThreaded::Download() {
  // The thread runs its request once; a second start would find none.
  return thread->GetStatus() == TThreadQOR::eCreated && thread->Start();
}
