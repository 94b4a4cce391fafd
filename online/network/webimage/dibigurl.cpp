#include "online/network/webimage/dibigurl.h"

#include <string>
#include <utility>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/report.h"
#include "online/network/filedownloader.h"
#include "online/network/internetqor.h"

namespace {

constexpr int kCodeBadUrl = 82002;
constexpr int kCodeRead = 53004;

// Numbers the files of downloads that are not cached by address.
std::atomic<int> g_counter{0};

// The cache file of an address: it cannot leave the temporary folder, since
// no "/" and no "." of the address survive.
DString NombreCache(const DString& url, const char* extension) {
  std::string name(url.c_str());
  constexpr std::string_view kHttp = "http://";
  if (name.compare(0, kHttp.size(), kHttp) == 0) name.erase(0, kHttp.size());
  for (char& c : name) {
    if (c == '/') c = '_';
    else if (c == '.') c = '-';
  }
  DString out(name.c_str());
  out << "." << extension;
  return out;
}

}  // namespace

TDibIGurl::~TDibIGurl() {
  StopDownload();
  delete pendingImage;
  error.Reported();
}

void TDibIGurl::StopDownload() {
  delete downloader;
  downloader = nullptr;
}

bool TDibIGurl::StartLoad(const DString& url, const char* fileName, int flags) {
  const TStringNomFitx address(url);
  if (!address.Es_URL_http()) {
    DString text("TDibIGurl bad url: ");
    text << url;
    Warning_Vornalis(kCodeBadUrl, text.c_str(), eWarnDebug);
    return false;
  }
  // A download still running would write the pending image and the file name.
  StopDownload();
  delete pendingImage;
  pendingImage = nullptr;
  state.store(state.load() == eLoaded && fromAlternativeAddress ? eReloading : eLoading);
  localFile.Vacia();

  if (fileName && *fileName) {
    localFile = fileName;
  } else {
    DString extension = address.ExtensionInet();
    if (extension.IsEmpty()) extension = "jpg";
    if (flags & eCacheByAddress) {
      localFile = NombreCache(url, extension.c_str());
      localFile.Set_Path_Temp();
      TStringErr_i silent;
      if (TFitxUtils::Verifica_Existencia_Archivo(localFile) && Lee(localFile, silent, nullptr, nullptr)) {
        state.store(eLoaded);
        return true;
      }
    } else {
      DString numbered;
      numbered << ++g_counter << "." << extension;
      localFile = numbered;
    }
  }
  if (flags & eNoDownload) return false;

  localFile.Set_Path_Temp();
  TFuncEvent done;
  done.___SetCppFunc(TClosureFuncEvent::Of<&TDibIGurl::func_EndDownload>(this), this);
  downloader = new TFileDownloaderThreaded(localFile, url, DString(), &done);
  return downloader->Download();
}

void TDibIGurl::func_EndDownload(TParamsFuncEvent& params) {
  const auto* data = static_cast<const TDownloadData*>(params.arg);
  if (data && data->result == 1) EndDownload(*data);
}

void TDibIGurl::EndDownload(const TDownloadData& data) {
  // Only a known picture type names the extension: the server's text never
  // reaches the file name. A JPEG keeps the address's extension, as does a
  // file that has the right one already (renaming it onto itself would
  // delete it).
  const DString current(localFile.extension());
  const DString extension = TInternetQOR::ExtensionDeContentType(data.contentType.c_str(), current.c_str());
  if (extension != "jpeg" && extension.Strcmpi(current) != 0) {
    TStringNomFitx renamed(localFile);
    renamed.Cambia_Ext(extension.c_str());
    TFileDownloader::DeleteOriginalFile(renamed);
    if (TFitxUtils::Move_File(localFile, renamed, nullptr, false)) localFile = renamed;
  }

  auto* image = new TDibIGformat;
  if (!image->Lee(localFile, error, nullptr, nullptr)) {
    delete image;
    Warning_Vornalis(kCodeRead, error.c_str(), eWarnDebug);
  } else {
    if (maximumSize > 0) image->ReduceImageSizeMax(maximumSize, true);
    pendingImage = image;
    state.store(eDownloaded);  // publishes the pending image
  }
  TStringErr err;
  onLoaded.DoFunc(this, err);
}

void TDibIGurl::Refresh() {
  if (state.load() != eDownloaded || !pendingImage) return;
  Swap(*pendingImage);
  // A large picture stays behind its paged reader: the reader comes along.
  std::swap(visor, pendingImage->visor);
  std::swap(visorPropio, pendingImage->visorPropio);
  delete pendingImage;
  pendingImage = nullptr;
  state.store(eLoaded);
}

void TDibIGurl::SetLoadingImg(TDibIG* image) {
  if (image) Asigna(*image);
}

bool TDibIGurl::PrepareToPaint(int width, int height, TRectIG* rect) {
  Refresh();
  return TDibIGformat::PrepareToPaint(width, height, rect);
}

bool TDibIGurl::LeeL(const TStringNomFitx& name, TStringErr& err) {
  if (!Lee(name, err, nullptr, nullptr)) return false;
  state.store(eLoaded);
  return true;
}
