#pragma once
// Back ends for local files, and the local file-system helpers the stream
// class needs (existence, read-only test, case-insensitive look-up).
//
// TFicheroQOR_win64 is the handle back end (a POSIX file descriptor here):
// chosen with FQ_WIN32 or FQ_CACHE; FQ_UPDATE creates a missing file, the end
// of file is reported right after the last byte. TFicheroQOR_stdio is the
// stream-library back end, the default: FQ_UPDATE needs an existing file,
// the end of file is reported after a read that met it.

#include <cstdint>
#include <cstdio>

#include "foundation/files/fichero_qor.h"

class TFicheroQOR_win64 : public TFicheroQOR_Base {
 public:
  ~TFicheroQOR_win64() override;
  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  bool Cierra(TStringErr* err) override;
  bool Abierto() override { return fd_ >= 0; }
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void* p, int32_t n) override;
  bool Posicionate64(int64_t pos) override;
  bool eof() override { return fd_ < 0 || pos_ >= size_; }
  int64_t PosActual64() override { return fd_ < 0 ? 0 : pos_; }
  int64_t FileSize64() override;
  void SetEndOfFile() override;
  bool Sincroniza() override;

 private:
  int fd_ = -1;
  int64_t size_ = 0;  // size at open, raised by writes past it
  int32_t mode_ = 0;
  int64_t pos_ = 0;
};

// The stream-library back end: buffered like the C library's streams (its
// 64 KiB buffer is also what the stream's text readers scan in bulk), with
// the C library's open modes ("r", "w", "a", with "+").
class TFicheroQOR_stdio : public TFicheroQOR_Base {
 public:
  ~TFicheroQOR_stdio() override;
  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  bool Cierra(TStringErr* err) override;
  bool Abierto() override { return fd_ >= 0; }
  bool LeeBytes(void* p, int32_t n, int32_t& count) override;
  bool GuardaBytes(const void* p, int32_t n) override;
  bool Posicionate64(int64_t pos) override;
  // Set only by a read that met the end; positioning clears it.
  bool eof() override { return fd_ < 0 || eof_; }
  int64_t PosActual64() override { return fd_ < 0 ? 0 : Pos(); }
  int64_t FileSize64() override;
  void Flush() override { VaciaEscritura(); }
  void SetEndOfFile() override;
  bool Sincroniza() override;
  bool Vista(const uint8_t*& p, int32_t& n) override;
  void Avanza(int32_t n) override { rd_ += n; }

 private:
  static constexpr int32_t kBuf = 65536;
  int fd_ = -1;
  bool append_ = false;
  bool eof_ = false;
  bool writeError_ = false;
  uint8_t* buf_ = nullptr;
  int64_t bufPos_ = 0;  // file offset of buf_[0]
  int32_t rd_ = 0;      // reading: next byte; bytes valid up to rdEnd_
  int32_t rdEnd_ = 0;
  int32_t wr_ = 0;      // writing: bytes waiting in buf_

  int64_t Pos() const { return bufPos_ + (wr_ ? wr_ : rd_); }
  bool VaciaEscritura();
  void OlvidaLectura();
  int32_t Llena();
};

// An unopened stream-library back end (local copies of remote files).
TFicheroQOR_stdio* FicheroQOR_new_Stdio();
// The local back end for a mode: handles with FQ_WIN32 or FQ_CACHE.
TFicheroQOR_Base* FicheroQOR_new_Local(int& mode);

// fopen of a UTF-8 path; the descriptor is not inherited by child programs.
FILE* fopen_utf8(const char* path, const char* mode);

// When path is missing, looks for it once more ignoring the case of ASCII
// letters in every component (files written on Windows name files in any
// case). With lastToo false only the folder part is looked up and the name
// is kept as given. True with the path found (or the exact path when it
// exists); false when nothing matches.
bool BuscaNombreSinCaso(const char* path, DString& found, bool lastToo = true);

// Local file-system tests on exact paths.
bool LocalExiste(const char* path);
// A file that exists and cannot be written: no write permission bit, or
// refused to this process.
bool LocalSoloLectura(const char* path);
