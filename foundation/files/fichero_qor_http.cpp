#include "foundation/files/fichero_qor_http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/files_internal.h"
#include "foundation/runtime/monitor.h"

using files_detail::ErrSet;

namespace {

void IniciaCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address as it may be shown: "user:password@" removed.
std::string SinCredenciales(const char* url) {
  std::string u = url ? url : "";
  size_t start = u.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = u.find_first_of("/?#", start);
  if (end == std::string::npos) end = u.size();
  size_t at = u.rfind('@', end);
  if (at != std::string::npos && at >= start) u.erase(start, at + 1 - start);
  return u;
}

struct TDescarga {
  FILE* f = nullptr;
  TFicheroQOR* stream = nullptr;  // written instead of f when set
  int64_t bytes = 0;
  int64_t max = 0;
  bool demasiado = false;
  bool errorEscritura = false;
  TMonitorProc* monitor = nullptr;
};

size_t Escribe(char* p, size_t size, size_t n, void* user) {
  auto* d = static_cast<TDescarga*>(user);
  size_t len = size * n;
  if (d->bytes + static_cast<int64_t>(len) > d->max) {
    d->demasiado = true;
    return 0;
  }
  const bool ok = d->stream ? d->stream->GuardaBytes(p, static_cast<int32_t>(len))
                            : std::fwrite(p, 1, len, d->f) == len;
  if (!ok) {
    d->errorEscritura = true;
    return 0;
  }
  d->bytes += static_cast<int64_t>(len);
  return len;
}

size_t Cabecera(char* p, size_t size, size_t n, void* user) {
  const size_t len = size * n;
  *static_cast<DString*>(user) << std::string(p, len).c_str();
  return len;
}

int Progreso(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* d = static_cast<TDescarga*>(user);
  if (!d->monitor) return 0;
  if (total > 0) d->monitor->total = total;
  d->monitor->SetNpasos(now);
  d->monitor->Actu();
  return d->monitor->HayStop() ? 1 : 0;
}

}  // namespace

TLimitesHTTP& TFicheroQOR_http::Limites() {
  static TLimitesHTTP l;
  return l;
}

bool TFicheroQOR_http::Smell(const TStringNomFitx& path) { return std::strncmp(path.c_str(), "http://", 7) == 0; }

void TFicheroQOR_http::Registra() {
  TFicheroQOR_Registro r;
  r.nombre = "http";
  r.orden = 20;
  r.remoto = true;
  r.sinSafeSave = true;
  r.Smell = [](const TStringNomFitx& p, int) { return Smell(p); };
  r.Crea = [](int&) -> TFicheroQOR_Base* { return new TFicheroQOR_http; };
  TFicheroQOR::RegistraBackEnd(r);
}

namespace {

// The transfer shared by both forms of Descarga; d holds the open target.
bool Transfiere(const char* url, TDescarga& d, TStringErr* err, const TPeticionHTTP& peticion) {
  const std::string shown = SinCredenciales(url);
  CURL* c = curl_easy_init();
  if (!c) {
    ErrSet(err, "Error starting the internet client");
    return false;
  }
  char curlErr[CURL_ERROR_SIZE] = "";
  curl_slist* lineas = nullptr;
  if (peticion.headerLine && *peticion.headerLine) lineas = curl_slist_append(lineas, peticion.headerLine);
  else if (peticion.userAgent && *peticion.userAgent) curl_easy_setopt(c, CURLOPT_USERAGENT, peticion.userAgent);
  if (lineas) curl_easy_setopt(c, CURLOPT_HTTPHEADER, lineas);
  if (peticion.cabeceras) {
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Cabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, peticion.cabeceras);
  }
  curl_easy_setopt(c, CURLOPT_URL, url);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(TFicheroQOR_http::Limites().connectSeconds));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(TFicheroQOR_http::Limites().totalSeconds));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(TFicheroQOR_http::Limites().lowSpeedSeconds));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(d.max));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Escribe);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &d);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progreso);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &d);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlErr);
  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(c);
  curl_slist_free_all(lineas);
  if (rc == CURLE_OK) return true;

  std::string e = "Error downloading " + shown + ": ";
  if (d.demasiado || rc == CURLE_FILESIZE_EXCEEDED)
    e += "the file is larger than " + std::to_string(d.max) + " bytes";
  else if (d.errorEscritura)
    e += "the local copy could not be written";
  else if (rc == CURLE_ABORTED_BY_CALLBACK)
    e += "cancelled";
  else if (rc == CURLE_HTTP_RETURNED_ERROR)
    e += "HTTP status " + std::to_string(status);
  else
    e += curlErr[0] ? curlErr : curl_easy_strerror(rc);
  ErrSet(err, e);
  // Callers tell "no connection" apart from a failed transfer.
  if (err && (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY))
    err->type = TStringErr::eNoInternet;
  return false;
}

}  // namespace

bool TFicheroQOR_http::Descarga(const char* url, const char* path, TStringErr* err, TMonitorProc* monitor) {
  IniciaCurl();
  TDescarga d;
  d.max = Limites().maxBytes;
  d.monitor = monitor;
  d.f = fopen_utf8(path, "wb");
  if (!d.f) {
    ErrSet(err, std::string("Error creating the local copy of ") + SinCredenciales(url));
    return false;
  }
  bool ok = Transfiere(url, d, err, TPeticionHTTP());
  if (std::fclose(d.f) != 0 && ok) {
    ErrSet(err, "Error downloading " + SinCredenciales(url) + ": the local copy could not be written");
    ok = false;
  }
  return ok;
}

bool TFicheroQOR_http::Descarga(const char* url, TFicheroQOR& out, TStringErr* err, TMonitorProc* monitor,
                                const TPeticionHTTP& peticion) {
  IniciaCurl();
  TDescarga d;
  d.max = Limites().maxBytes;
  d.monitor = monitor;
  d.stream = &out;
  return Transfiere(url, d, err, peticion);
}

TFicheroQOR_http::~TFicheroQOR_http() { Suelta(); }

void TFicheroQOR_http::Suelta() {
  if (local_) {
    TStringErr_i e;
    local_->Cierra(&e);
    local_.reset();
  }
  if (!temporal_.IsEmpty()) {
    ::unlink(temporal_.c_str());
    temporal_ = "";
  }
}

bool TFicheroQOR_http::Abre(const TStringNomFitx& url, int& mode, TStringErr* err, TMonitorProc* monitor) {
  TStringErr_i local;
  if (!err) err = &local;
  Suelta();
  // Nothing written here could reach the server: a write open is refused
  // rather than accepted and lost.
  if (mode & (FQ_WRITE | FQ_APPEND | FQ_UPDATE)) {
    ErrSet(err, std::string("Error, web files cannot be written: ") + SinCredenciales(url.c_str()));
    return false;
  }
  TStringNomFitx tmp;
  if (!tmp.SetTempFile(err)) return false;
  temporal_ = tmp;
  if (!Descarga(url.c_str(), temporal_.c_str(), err, monitor)) {
    Suelta();
    return false;
  }
  local_.reset(FicheroQOR_new_Stdio());
  if (!local_->Abre(temporal_, mode, err, monitor)) {
    Suelta();
    return false;
  }
  return true;
}

bool TFicheroQOR_http::Cierra(TStringErr* err) {
  if (!local_) return true;
  bool ok = local_->Cierra(err);
  local_.reset();
  bool borrado = ::unlink(temporal_.c_str()) == 0;
  temporal_ = "";
  return ok && borrado;
}

bool TFicheroQOR_http::Abierto() { return local_ && local_->Abierto(); }
bool TFicheroQOR_http::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  return local_ && local_->LeeBytes(p, n, count);
}
bool TFicheroQOR_http::Posicionate64(int64_t pos) { return local_ && local_->Posicionate64(pos); }
bool TFicheroQOR_http::eof() { return !local_ || local_->eof(); }
int64_t TFicheroQOR_http::PosActual64() { return local_ ? local_->PosActual64() : 0; }
int64_t TFicheroQOR_http::FileSize64() { return local_ ? local_->FileSize64() : 0; }
bool TFicheroQOR_http::Vista(const uint8_t*& p, int32_t& n) { return local_ && local_->Vista(p, n); }
void TFicheroQOR_http::Avanza(int32_t n) {
  if (local_) local_->Avanza(n);
}
