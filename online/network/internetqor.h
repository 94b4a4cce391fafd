#pragma once
// TInternetQOR: the program's HTTP client. Downloads go through the web
// back end of the file layer (libcurl); a download into a file is written
// beside the file and renamed over it only when complete, so a failed or
// stopped download never leaves a half-written file under the final name.

#include "foundation/text/dstring.h"

class TMonitorProc;
class TStringErr;
class TStringNomFitx;

class TInternetQOR {
 public:
  // The proxy texts and the window are kept for the callers that pass them;
  // no request sends them.
  TInternetQOR(const char* proxyUser, const char* proxyPassword, void* parentWindow);
  TInternetQOR(const TInternetQOR&) = delete;
  TInternetQOR& operator=(const TInternetQOR&) = delete;

  DString UserAgent{"Vornalis"};
  // Resume mode: the extra header line is not sent (the user agent is).
  bool ResumeDownload = false;
  void Set_Resume_Download(bool on) { ResumeDownload = on; }
  bool Is_Resume_Download() const { return ResumeDownload; }

  // Downloads url into file. Spaces and bytes from 0x80 of the address are
  // percent-encoded; a missing folder of the file is made (one level). The
  // answer's header lines go to headersOut, the file name the server
  // proposes ("filename=", when fileNameOut is empty) and its content type
  // to the other outputs. headerLine, when given, is sent in place of the
  // user agent. flag and size have no effect. False with the reason in err:
  // "Error opening the local file for HTTP download:  \"path\"" when the
  // file cannot be written, the transfer's text otherwise; the file is then
  // as it was.
  bool DescargaHTTP_QOR_File(const char* url, const TStringNomFitx& file, TStringErr& err, TMonitorProc* monitor,
                             DString* fileNameOut = nullptr, DString* contentTypeOut = nullptr, bool flag = false,
                             DString* headersOut = nullptr, long long size = -1,
                             const DString* headerLine = nullptr);

  // The extension a picture downloaded with this content type should have:
  // the subtype of an "image/" type when it is one of png, gif, bmp, jpg,
  // jpeg, tif, tiff, webp and svg ("image/svg+xml" gives svg), otherwise
  // addressExtension, whatever the server says.
  static DString ExtensionDeContentType(const char* contentType, const char* addressExtension);

  // The two language texts of the client's own messages: a server that
  // cannot be reached, and a download that failed without a reason of its
  // own. English until the language file sets them; a null or empty text
  // keeps the one in use.
  static void SetIdiomaMsgs(const char* noConnection, const char* downloadFailed);
  static const DString& MsgSinConexion();
  static const DString& MsgDescargaFallida();

 private:
  const char* proxyUser_;
  const char* proxyPassword_;
  void* parent_;
};
