#pragma once
// Reading a stream handed over in-process (virtual files dragged from other
// programs, device files). The stream is named in paths by an opaque id of an
// in-process table, never by its address: "ISTREAM:<id hex>:/<name>". A name
// whose id is not in the table, or that arrives from a file or another
// program, opens nothing.

#include <cstdint>

#include "foundation/files/fichero_qor.h"

// The COM stream stand-in: a sequential byte source.
class IStreamQOR {
 public:
  static constexpr int32_t S_OK_QOR = 0;
  static constexpr int32_t S_FALSE_QOR = 1;  // fewer bytes than asked
  virtual ~IStreamQOR() = default;
  // Reads up to n bytes; read gets the bytes delivered. 0 on success.
  virtual int32_t Read(void* p, uint32_t n, uint32_t* read) = 0;
  // The stream's byte size. 0 on success.
  virtual int32_t Stat(int64_t* size) = 0;
  // Called by a holder that owns the stream when it is done with it.
  virtual void Release() {}
};

class TFicheroQOR_iStream : public TFicheroQOR_Base {
 public:
  static constexpr const char* kPrefijo = "ISTREAM:";

  // The table: the holder keeps the stream alive until it removes its id.
  // Ids are never reused.
  static uint64_t RegistraStream(IStreamQOR* stream);
  static void QuitaStream(uint64_t id);
  // "ISTREAM:<id>:/" + name, the path the drop handler gives out.
  static TStringNomFitx NombreStream(uint64_t id, const char* name);

  static bool Smell(const TStringNomFitx& path);
  // Registers the back end with the stream class (order 60).
  static void Registra();

  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  // Opens over a stream the caller holds; the size is asked on first use.
  bool AbreH(IStreamQOR* stream, int& mode, TStringErr* err, TMonitorProc* monitor);
  bool Cierra(TStringErr* err) override;
  bool Abierto() override { return stream_ != nullptr; }
  // True when at least one byte came; count gets them.
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void*, int32_t) override { return false; }
  // Only the current position: the stream cannot be repositioned.
  bool Posicionate64(int64_t pos) override { return stream_ && pos == pos_; }
  bool eof() override { return ended_; }
  int64_t PosActual64() override { return pos_; }
  int64_t FileSize64() override;
  bool AceptasRandomPos() override { return false; }

 protected:
  IStreamQOR* stream_ = nullptr;  // not owned here
  int64_t size_ = -2;             // -2 not asked yet, -1 unknown
  int64_t pos_ = 0;
  bool ended_ = false;

  void PideTamanyo();
};
