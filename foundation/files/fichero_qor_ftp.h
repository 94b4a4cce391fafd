#pragma once
// Files on an FTP server, through the session registered for "FTP1:" paths
// (the device-storage code registers its session when it connects).
// Reading downloads the file into a temporary copy; writing writes a
// temporary copy that is uploaded on close.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/runtime/locks.h"

struct NetBuf;

// An FTP session over ftplib. Transfers are binary and passive; a data
// connection silent for longer than the idle limit is dropped. The password
// is used to log in and kept nowhere.
class TQORSesionFTP {
 public:
  TQORSesionFTP();
  virtual ~TQORSesionFTP();
  TQORSesionFTP(const TQORSesionFTP&) = delete;
  TQORSesionFTP& operator=(const TQORSesionFTP&) = delete;

  // host may carry ":port".
  bool Conecta(const char* host, const char* user, const char* password, TStringErr& err);
  void Desconecta();
  // The server answers a PWD.
  virtual bool IsConnected();
  // convert turns back-slashes into slashes before sending.
  virtual bool ChangeDir(const char* dir, TStringErr& err, bool convert);
  // The server's current folder (PWD).
  virtual bool Pwd(DString& dir);
  // SIZE; -1 when unknown.
  virtual int64_t GetFileSize(const char* name, bool convert);
  // Upload of a local file under name into the current folder.
  virtual bool Envia_Archivo(const TStringNomFitx& local, const char* name, TStringErr& err,
                             TMonitorProc* monitor, bool convert);
  // Download of name into a local file. The limit is not used: the whole
  // file is always downloaded.
  virtual bool Descarga_Archivo(const char* name, const TStringNomFitx& local, TStringErr& err,
                                TMonitorProc* monitor, int* limit);

  int32_t idleSeconds = 30;
  TCriticalSectionQOR lock;  // held over every exchange with the server

 private:
  friend struct TFtpProgreso;
  NetBuf* ctl_ = nullptr;
  TMonitorProc* monitor_ = nullptr;
  int64_t visto_ = -1;
  bool SinConexion(TStringErr& err);
  void PreparaTransferencia(TMonitorProc* monitor);
  // One upload or download of a whole file under the session's lock.
  bool Transfiere(bool upload, const char* local, const char* name, bool convert, TStringErr& err,
                  TMonitorProc* monitor);
  std::string Respuesta() const;
};

// Scoped lock of a session (null: nothing).
class TIsProcessingM {
 public:
  explicit TIsProcessingM(TQORSesionFTP* s) : g_(s ? &s->lock : nullptr) {}

 private:
  TCriticalSectionQOREntra g_;
};

// The session for "FTP1:" paths; one at a time.
bool Push_QORSesionFTP(TQORSesionFTP* session);
// Clears the registration, whatever session is given.
void Cancel_QORSesionFTP(TQORSesionFTP* session);

class TFicheroQOR_FTP : public TFicheroQOR_Base {
 public:
  ~TFicheroQOR_FTP() override;
  // The registered session when path starts with "FTP1:"; rest gets the
  // text after the prefix.
  static TQORSesionFTP* SmellFTPPath_QOR(const TStringNomFitx& path, TStringNomFitx& rest);
  // Registers the back end with the stream class (order 70).
  static void Registra();

  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  bool Cierra(TStringErr* err) override;
  bool Abierto() override;
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void* p, int32_t n) override;
  bool Posicionate64(int64_t pos) override;
  bool eof() override;
  int64_t PosActual64() override;
  int64_t FileSize64() override;
  void Flush() override;
  bool Vista(const uint8_t*& p, int32_t& n) override;
  void Avanza(int32_t n) override;

 private:
  TQORSesionFTP* sesion_ = nullptr;  // to upload to on close
  std::unique_ptr<TFicheroQOR_stdio> local_;
  int64_t tamanyoRemoto_ = -1;
  DString carpeta_;  // absolute, asked of the server at open
  DString fitx_;
  TStringNomFitx temporal_;
  int32_t modo_ = 0;
};
