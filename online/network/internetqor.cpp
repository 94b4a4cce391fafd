#include "online/network/internetqor.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_http.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

namespace {

std::string_view Recorta(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string Minusculas(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The rest of the last header line holding `key` (ASCII case ignored:
// HTTP/2 servers send every name in lower case), trimmed.
std::string UltimoValor(const char* headers, const char* key) {
  const std::string text = Minusculas(headers), k = Minusculas(key);
  std::string found;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const size_t at = text.find(k, start);
    if (at != std::string::npos && at < end) {
      found = std::string(Recorta(std::string_view(headers).substr(at + k.size(), end - at - k.size())));
    }
    start = end + 1;
  }
  return found;
}

DString& TextoSinConexion() {
  static DString t("Cannot connect to the server");
  return t;
}
DString& TextoDescargaFallida() {
  static DString t("The download failed");
  return t;
}

}  // namespace

void TInternetQOR::SetIdiomaMsgs(const char* noConnection, const char* downloadFailed) {
  if (noConnection && *noConnection) TextoSinConexion() = noConnection;
  if (downloadFailed && *downloadFailed) TextoDescargaFallida() = downloadFailed;
}
const DString& TInternetQOR::MsgSinConexion() { return TextoSinConexion(); }
const DString& TInternetQOR::MsgDescargaFallida() { return TextoDescargaFallida(); }

TInternetQOR::TInternetQOR(const char* proxyUser, const char* proxyPassword, void* parentWindow)
    : proxyUser_(proxyUser), proxyPassword_(proxyPassword), parent_(parentWindow) {}

bool TInternetQOR::DescargaHTTP_QOR_File(const char* url, const TStringNomFitx& file, TStringErr& err,
                                         TMonitorProc* monitor, DString* fileNameOut, DString* contentTypeOut,
                                         bool, DString* headersOut, long long, const DString* headerLine) {
  const DString folder = file.npath();
  struct stat st;
  if (!folder.IsEmpty() && ::stat(folder.c_str(), &st) != 0) ::mkdir(folder.c_str(), 0777);

  DString address(url ? url : "");
  address.URLEncode();

  TFicheroQOR out;
  TStringErr_i openErr;
  if (!out.Abre(file, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &openErr)) {
    DString text("Error opening the local file for HTTP download:  \"");
    text << file.c_str() << "\"";
    err = text;
    return false;
  }
  DString headers;
  TPeticionHTTP peticion;
  peticion.userAgent = UserAgent.c_str();
  if (headerLine && !headerLine->IsEmpty() && !ResumeDownload) peticion.headerLine = headerLine->c_str();
  peticion.cabeceras = &headers;
  bool ok = TFicheroQOR_http::Descarga(address.c_str(), out, &err, monitor, peticion);
  // Only a complete answer replaces the file.
  if (!out.CierraEx(ok, ok ? &err : nullptr)) ok = false;
  if (!ok && err.type == TStringErr::eNoInternet) {
    DString text(TextoSinConexion());
    if (!err.IsEmpty()) text << ": " << err.c_str();
    err = text;
  } else if (!ok && err.IsEmpty()) {
    err = TextoDescargaFallida();
  }

  if (headersOut) *headersOut = headers;
  if (fileNameOut && fileNameOut->IsEmpty()) {
    DString name(UltimoValor(headers.c_str(), "filename=").c_str());
    name.Saca_Comillas('"');
    *fileNameOut = name;
  }
  if (contentTypeOut) *contentTypeOut = UltimoValor(headers.c_str(), "Content-Type:").c_str();
  return ok;
}

DString TInternetQOR::ExtensionDeContentType(const char* contentType, const char* addressExtension) {
  static const char* const kAceptadas[] = {"png", "gif", "bmp", "jpg", "jpeg", "tif", "tiff", "webp", "svg"};
  std::string_view type = contentType ? contentType : "";
  type = Recorta(type.substr(0, type.find(';')));
  std::string t = Minusculas(type);
  constexpr std::string_view kImagen = "image/";
  if (t.compare(0, kImagen.size(), kImagen) == 0) {
    std::string sub = t.substr(kImagen.size());
    if (sub == "svg+xml") sub = "svg";
    for (const char* e : kAceptadas)
      if (sub == e) return DString(sub.c_str());
  }
  return DString(addressExtension ? addressExtension : "");
}
