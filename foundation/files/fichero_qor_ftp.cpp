#include "foundation/files/fichero_qor_ftp.h"

#include <ftplib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/files_internal.h"
#include "foundation/runtime/monitor.h"

using files_detail::ErrSet;

namespace {
std::atomic<TQORSesionFTP*> g_sesion{nullptr};
}

// ---- The session ----

struct TFtpProgreso {
  // Called by ftplib every block and whenever the data connection stays
  // silent for the idle time: a call without progress since the last one
  // ends the transfer, and so does a stop asked on the monitor.
  static int Llamada(netbuf*, fsz_t xfered, void* arg) {
    auto* s = static_cast<TQORSesionFTP*>(arg);
    const int64_t x = static_cast<int64_t>(xfered);
    if (x == s->visto_) return 0;
    s->visto_ = x;
    if (s->monitor_) {
      s->monitor_->SetNpasos(x);
      s->monitor_->Actu();
      if (s->monitor_->HayStop()) return 0;
    }
    return 1;
  }
};

namespace {

std::string Convierte(const char* p, bool convert) {
  std::string s = p ? p : "";
  if (convert)
    for (char& c : s)
      if (c == '\\') c = '/';
  return s;
}

// A name sent to the server must not carry a line break: it would add a
// command of its own.
bool NombreValido(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

TQORSesionFTP::TQORSesionFTP() {
  static std::once_flag once;
  std::call_once(once, [] { FtpInit(); });
}

TQORSesionFTP::~TQORSesionFTP() {
  TQORSesionFTP* self = this;
  g_sesion.compare_exchange_strong(self, nullptr);
  Desconecta();
}

std::string TQORSesionFTP::Respuesta() const {
  if (!ctl_) return "";
  std::string r = FtpLastResponse(ctl_);
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
  return r;
}

bool TQORSesionFTP::Conecta(const char* host, const char* user, const char* password, TStringErr& err) {
  TCriticalSectionQOREntra g(lock);
  Desconecta();
  netbuf* c = nullptr;
  if (!host || !FtpConnect(host, &c)) {
    err = (std::string("Error connecting to FTP server ") + (host ? host : "")).c_str();
    return false;
  }
  ctl_ = c;
  FtpOptions(FTPLIB_CONNMODE, FTPLIB_PASSIVE, ctl_);
  if (!FtpLogin(user ? user : "anonymous", password ? password : "", ctl_)) {
    // The server's answer names no password; it is the only text shown.
    err = (std::string("Error in FTP login: ") + Respuesta()).c_str();
    Desconecta();
    return false;
  }
  return true;
}

void TQORSesionFTP::Desconecta() {
  TCriticalSectionQOREntra g(lock);
  if (ctl_) FtpQuit(ctl_);
  ctl_ = nullptr;
}

bool TQORSesionFTP::SinConexion(TStringErr& err) {
  if (ctl_) return false;
  err = "Error, FTP session not connected";
  return true;
}

bool TQORSesionFTP::IsConnected() {
  DString d;
  return Pwd(d);
}

bool TQORSesionFTP::Pwd(DString& dir) {
  TCriticalSectionQOREntra g(lock);
  if (!ctl_) return false;
  char buf[1024] = "";
  if (!FtpPwd(buf, sizeof buf, ctl_)) return false;
  dir = buf;
  return true;
}

bool TQORSesionFTP::ChangeDir(const char* dir, TStringErr& err, bool convert) {
  TCriticalSectionQOREntra g(lock);
  if (SinConexion(err)) return false;
  std::string d = Convierte(dir, convert);
  if (!NombreValido(d) || !FtpChdir(d.c_str(), ctl_)) {
    err = "Error in FTP ChangeDir";
    return false;
  }
  return true;
}

int64_t TQORSesionFTP::GetFileSize(const char* name, bool convert) {
  TCriticalSectionQOREntra g(lock);
  if (!ctl_) return -1;
  std::string n = Convierte(name, convert);
  unsigned int size = 0;
  if (!NombreValido(n) || !FtpSize(n.c_str(), &size, FTPLIB_IMAGE, ctl_)) return -1;
  return static_cast<int64_t>(size);
}

void TQORSesionFTP::PreparaTransferencia(TMonitorProc* monitor) {
  monitor_ = monitor;
  visto_ = -1;
  FtpCallbackOptions o{};
  o.cbFunc = &TFtpProgreso::Llamada;
  o.cbArg = this;
  o.bytesXferred = 65536;
  o.idleTime = static_cast<unsigned>(idleSeconds > 0 ? idleSeconds : 30) * 1000u;
  FtpSetCallback(&o, ctl_);
}

bool TQORSesionFTP::Transfiere(bool upload, const char* local, const char* name, bool convert, TStringErr& err,
                              TMonitorProc* monitor) {
  const char* what = upload ? "upload" : "download";
  TCriticalSectionQOREntra g(lock);
  if (SinConexion(err)) return false;
  std::string n = Convierte(name, convert);
  if (!NombreValido(n)) {
    err = (std::string("Error in FTP ") + what + ": bad file name").c_str();
    return false;
  }
  PreparaTransferencia(monitor);
  bool ok = (upload ? FtpPut(local, n.c_str(), FTPLIB_IMAGE, ctl_) : FtpGet(local, n.c_str(), FTPLIB_IMAGE, ctl_)) != 0;
  FtpClearCallback(ctl_);
  monitor_ = nullptr;
  if (!ok) err = (std::string("Error in FTP ") + what + " of " + n + ": " + Respuesta()).c_str();
  return ok;
}

bool TQORSesionFTP::Envia_Archivo(const TStringNomFitx& local, const char* name, TStringErr& err,
                                  TMonitorProc* monitor, bool convert) {
  return Transfiere(true, local.c_str(), name, convert, err, monitor);
}

bool TQORSesionFTP::Descarga_Archivo(const char* name, const TStringNomFitx& local, TStringErr& err,
                                     TMonitorProc* monitor, int*) {
  return Transfiere(false, local.c_str(), name, false, err, monitor);
}

// ---- Registration ----

bool Push_QORSesionFTP(TQORSesionFTP* session) {
  g_sesion = session;
  return true;
}

void Cancel_QORSesionFTP(TQORSesionFTP* session) {
  // The one registered slot is cleared whatever the caller names; a session
  // being destroyed clears only itself.
  (void)session;
  g_sesion = nullptr;
}

// ---- The back end ----

TQORSesionFTP* TFicheroQOR_FTP::SmellFTPPath_QOR(const TStringNomFitx& path, TStringNomFitx& rest) {
  TQORSesionFTP* s = g_sesion.load();
  if (!s || std::strncmp(path.c_str(), "FTP1:", 5) != 0) return nullptr;
  rest = path.c_str() + 5;
  return s;
}

void TFicheroQOR_FTP::Registra() {
  TFicheroQOR_Registro r;
  r.nombre = "ftp";
  r.orden = 70;
  r.remoto = true;
  r.sinSafeSave = true;
  r.Smell = [](const TStringNomFitx& p, int) { return std::strncmp(p.c_str(), "FTP1:", 5) == 0; };
  r.Crea = [](int&) -> TFicheroQOR_Base* { return new TFicheroQOR_FTP; };
  TFicheroQOR::RegistraBackEnd(r);
}

TFicheroQOR_FTP::~TFicheroQOR_FTP() {
  if (local_) {
    TStringErr_i e;
    local_->Cierra(&e);
  }
  if (!temporal_.IsEmpty()) ::unlink(temporal_.c_str());
}

bool TFicheroQOR_FTP::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) {
  TStringErr_i localErr;
  if (!err) err = &localErr;
  TStringNomFitx rest;
  TQORSesionFTP* s = SmellFTPPath_QOR(path, rest);
  if (!s || local_) {
    ErrSet(err, "Error, TFicheroQOR_FTP::Abre, err1");
    return false;
  }
  int sep = -1;
  for (int i = 0; rest.c_str()[i]; ++i)
    if (TStringNomFitx::EsSeparador(rest.c_str()[i])) sep = i;
  if (sep < 0 || !rest.c_str()[sep + 1]) {
    ErrSet(err, "Error, TFicheroQOR_FTP::Abre, err2");
    return false;
  }
  DString folder = rest.SubString(0, sep);
  fitx_ = rest.c_str() + sep + 1;

  // The lock is held from the folder change through the download, so that
  // no other transfer moves the session's folder in between.
  TIsProcessingM busy(s);
  if (!s->ChangeDir(folder.IsEmpty() ? "/" : folder.c_str(), *err, true)) return false;
  // The folder is kept absolute: the upload on close goes back to it,
  // wherever other transfers have left the session.
  if (!s->Pwd(carpeta_)) carpeta_ = folder.IsEmpty() ? "/" : folder.c_str();
  modo_ = mode;
  sesion_ = nullptr;
  tamanyoRemoto_ = -1;
  TStringNomFitx tmp;
  if (!tmp.SetTempFile(err)) return false;
  temporal_ = tmp;

  if (mode & FQ_WRITE) {
    local_.reset(FicheroQOR_new_Stdio());
    if (!local_->Abre(temporal_, mode, err, monitor)) {
      local_.reset();
      ::unlink(temporal_.c_str());
      temporal_ = "";
      return false;
    }
    sesion_ = s;
    return true;
  }
  tamanyoRemoto_ = s->GetFileSize(fitx_.c_str(), true);
  int limit = 65536;
  if (!s->Descarga_Archivo(fitx_.c_str(), temporal_, *err, monitor, &limit)) {
    ::unlink(temporal_.c_str());
    temporal_ = "";
    return false;
  }
  local_.reset(FicheroQOR_new_Stdio());
  if (!local_->Abre(temporal_, mode, err, monitor)) {
    local_.reset();
    ::unlink(temporal_.c_str());
    temporal_ = "";
    return false;
  }
  return true;
}

bool TFicheroQOR_FTP::Cierra(TStringErr* err) {
  bool result = true;
  if (local_) {
    result = local_->Cierra(err);
    local_.reset();
  }
  if ((modo_ & FQ_WRITE) && sesion_) {
    TStringErr_i e;
    TMonitorProc monitor;
    bool ok = false;
    {
      TIsProcessingM busy(sesion_);
      // A local copy that could not be written whole is not sent: it would
      // replace the server's file with a truncated one.
      ok = result && sesion_->ChangeDir(carpeta_.c_str(), e, false) &&
           sesion_->Envia_Archivo(temporal_, fitx_.c_str(), e, &monitor, true);
    }
    if (result && !ok && err) *err = e;
    result = result && ok;
  }
  if (!temporal_.IsEmpty()) ::unlink(temporal_.c_str());
  temporal_ = "";
  sesion_ = nullptr;
  return result;
}

bool TFicheroQOR_FTP::Abierto() { return local_ && local_->Abierto(); }
bool TFicheroQOR_FTP::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  return local_ && local_->LeeBytes(p, n, count);
}
bool TFicheroQOR_FTP::GuardaBytes(const void* p, int32_t n) { return local_ && local_->GuardaBytes(p, n); }
bool TFicheroQOR_FTP::Posicionate64(int64_t pos) { return local_ && local_->Posicionate64(pos); }
bool TFicheroQOR_FTP::eof() { return !local_ || local_->eof(); }
int64_t TFicheroQOR_FTP::PosActual64() { return local_ ? local_->PosActual64() : 0; }
int64_t TFicheroQOR_FTP::FileSize64() { return local_ ? local_->FileSize64() : 0; }
void TFicheroQOR_FTP::Flush() {
  if (local_) local_->Flush();
}
bool TFicheroQOR_FTP::Vista(const uint8_t*& p, int32_t& n) { return local_ && local_->Vista(p, n); }
void TFicheroQOR_FTP::Avanza(int32_t n) {
  if (local_) local_->Avanza(n);
}
