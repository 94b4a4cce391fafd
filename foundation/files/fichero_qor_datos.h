#pragma once
// TFicheroQORdatos: the in-memory stream. It has no back end: it replaces
// the byte transfer of TFicheroQOR with a buffer, so every typed operator and
// text reader works on memory exactly as on a file. Format readers, tests
// and fuzz targets feed it bytes instead of files.
//
// It is open from construction (Abierto is true; Abre refuses it) and reads
// or writes according to the mode given at construction. No BOM is written.

#include "foundation/files/fichero_qor.h"

class TFicheroQORdatos : public TFicheroQOR {
 public:
  // An empty growable stream: 1000 bytes; a growth makes room for what is
  // written plus step + 1000, and at least doubles the capacity.
  TFicheroQORdatos(int mode, int32_t step);
  // Reads the caller's block, neither copied nor owned; a write that needs
  // room throws "Error, en TFicheroQORdatos::ActuLenMax".
  TFicheroQORdatos(int mode, const void* data, int32_t n);
  ~TFicheroQORdatos() override;

  // Reads over another block; the stream frees it (delete[]) when own.
  // Returns own.
  bool Set_Datos_Lectura(uint8_t* data, int32_t n, bool own);
  // Hands the buffer (allocated with new[]) and its length to the caller.
  uint8_t* Cierra_Retornando_Ptr(int32_t& length);
  // The buffer and its length, then empties the stream; the buffer stays
  // the stream's, valid until the next write.
  uint8_t* Vacia_Retornando_Ptr(int32_t& length);
  void Vacia() { len_ = pos_ = 0; }
  // Empties the stream and makes room for n bytes; the caller fills them
  // and then sets the size.
  uint8_t* Ptr(int32_t n);
  // Room for n bytes after the position; the position's address.
  uint8_t* PtrPos(int32_t n);
  uint8_t* cPtr() { return buf_ + pos_; }
  // Capacity at least n. Throws for a buffer the stream does not own.
  void ActuLenMax(int32_t n);
  void SetTamanyo(int32_t n) { len_ = pos_ = n; }
  void IncreTamanyo(int32_t n) { len_ = pos_ = pos_ + n; }
  void IncrePosicion(int32_t n);
  int32_t Len() const { return len_; }
  int32_t LenQueda() const { return len_ - pos_; }
  int32_t Capacidad() const { return cap_; }
  // Writes n bytes of other's buffer from `from` at the position (n < 0: to
  // other's end). Bytes outside other's data are not read.
  void Lee(const TFicheroQORdatos& other, int32_t from, int32_t n);

  bool Abierto() override { return true; }
  char fgetc_dir() override;
  bool Posicionate64(int64_t pos) override;
  bool Posicionate(int32_t pos) override { return Posicionate64(pos); }
  uint32_t PosActual() override { return static_cast<uint32_t>(PosActual64()); }
  int64_t PosActual64() override { return pos_ - static_cast<int64_t>(unget_.size()); }
  uint32_t FileSize() override { return static_cast<uint32_t>(len_); }
  int64_t FileSize64() override { return len_; }
  bool eof() override { return unget_.empty() && pos_ > len_; }
  bool PonTokenBin(const void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0) override;
  bool LeeTokenBin(void* p, int32_t n, TMonitorProc* monitor = nullptr, int32_t step = 0,
                   int32_t* count = nullptr) override;

 protected:
  bool Ventana(const uint8_t*& p, int32_t& n) override {
    if (!unget_.empty() || pos_ >= len_) return false;
    p = buf_ + pos_;
    n = len_ - pos_;
    return true;
  }
  void Consume(int32_t n) override { pos_ += n; }

 private:
  int32_t cap_ = 0;
  int32_t len_ = 0;
  int32_t pos_ = 0;
  uint8_t* buf_ = nullptr;
  bool own_ = false;
  int32_t step_ = 0;

  void Libera();
};
