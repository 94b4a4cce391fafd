#pragma once
// Files on a Windows CE handheld ("WCE:" paths) through the device's remote
// file functions. No such devices are reached on this system: until a
// function table is installed every open reports "not available on this
// system", and the file utilities route "WCE:" paths here all the same.

#include <cstdint>

#include "foundation/files/fichero_qor.h"

// The remote file functions of a connected handheld (installed by the
// device-connection code). Handles are opaque; 0 and all bits set are
// invalid. Paths are UTF-16.
struct TRapiFunciones {
  uint64_t (*CeCreateFile)(const char16_t* path, uint32_t access, uint32_t share, uint32_t creation,
                           uint32_t attributes) = nullptr;
  bool (*CeReadFile)(uint64_t h, void* p, uint32_t n, uint32_t* read) = nullptr;
  bool (*CeWriteFile)(uint64_t h, const void* p, uint32_t n, uint32_t* written) = nullptr;
  bool (*CeCloseHandle)(uint64_t h) = nullptr;
  // Moves by distance from origin (0 start, 1 current, 2 end); returns the
  // low 32 bits of the new position, high ones in *high; 0xFFFFFFFF with
  // *failed set on failure.
  uint32_t (*CeSetFilePointer)(uint64_t h, int32_t distance, int32_t* high, uint32_t origin, bool* failed) = nullptr;
};

class TFicheroQOR_ActiveSync : public TFicheroQOR_Base {
 public:
  static constexpr uint64_t kInvalido = ~0ULL;
  // Access and creation codes of the handheld's file functions.
  static constexpr uint32_t kGenericRead = 0x80000000u, kGenericWrite = 0x40000000u;
  static constexpr uint32_t kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4;

  // Installs (or with null, removes) the device's functions.
  static void SetFunciones(const TRapiFunciones* f);
  static bool Disponible();
  // The path begins with "WCE:"; rest gets the text after it.
  static bool SmellPath_QOR(const TStringNomFitx& path, TStringNomFitx& rest);
  // Registers the back end with the stream class (order 50).
  static void Registra();

  ~TFicheroQOR_ActiveSync() override;
  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  bool Cierra(TStringErr* err) override;
  bool Abierto() override { return h_ != 0; }
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void* p, int32_t n) override;
  bool Posicionate64(int64_t pos) override;
  bool eof() override { return PosActual64() >= size_; }
  int64_t PosActual64() override;
  int64_t FileSize64() override;

 private:
  uint64_t h_ = 0;
  int64_t size_ = 0;
};
