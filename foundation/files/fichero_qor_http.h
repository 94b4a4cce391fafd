#pragma once
// Reading a file given by an "http://" address: it is downloaded into a
// temporary file (libcurl), bounded in size and time, and read from there.
// Web files cannot be written.

#include <cstdint>
#include <memory>

#include "foundation/files/fichero_qor_local.h"


// Limits of every download of this back end. Process-wide; set at start-up.
struct TLimitesHTTP {
  int64_t maxBytes = 512LL << 20;  // larger files are refused
  int32_t connectSeconds = 20;
  int32_t totalSeconds = 600;
  int32_t lowSpeedSeconds = 60;    // aborted after this long below 1 byte/s
};

class TFicheroQOR;

// What a download may send besides the address, and what it hands back
// besides the body.
struct TPeticionHTTP {
  const char* userAgent = nullptr;   // sent as "User-Agent: ..." unless headerLine
  const char* headerLine = nullptr;  // one header line sent instead of the user agent
  DString* cabeceras = nullptr;      // out: the header lines received, every response's
};

class TFicheroQOR_http : public TFicheroQOR_Base {
 public:
  ~TFicheroQOR_http() override;
  // "http://" in exact case; "https://" is not taken.
  static bool Smell(const TStringNomFitx& path);
  // Registers the back end with the stream class (order 20).
  static void Registra();
  static TLimitesHTTP& Limites();
  // Downloads url into the local file path; false with a text in err. The
  // text never shows the address's user and password.
  static bool Descarga(const char* url, const char* path, TStringErr* err, TMonitorProc* monitor);
  // The same into a stream open for writing (its GuardaBytes); the stream
  // stays open, holding what was received when the download fails.
  static bool Descarga(const char* url, TFicheroQOR& out, TStringErr* err, TMonitorProc* monitor,
                       const TPeticionHTTP& peticion);

  bool Abre(const TStringNomFitx& url, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  bool Cierra(TStringErr* err) override;
  bool Abierto() override;
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void*, int32_t) override { return false; }
  bool Posicionate64(int64_t pos) override;
  bool eof() override;
  int64_t PosActual64() override;
  int64_t FileSize64() override;
  bool Vista(const uint8_t*& p, int32_t& n) override;
  void Avanza(int32_t n) override;

 private:
  std::unique_ptr<TFicheroQOR_stdio> local_;
  TStringNomFitx temporal_;

  void Suelta();
};
