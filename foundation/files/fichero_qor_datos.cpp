#include "foundation/files/fichero_qor_datos.h"

#include <climits>
#include <cstring>

TFicheroQORdatos::TFicheroQORdatos(int mode, int32_t step) : cap_(1000), buf_(new uint8_t[1000]), own_(true), step_(step) {
  modo = mode;
  nombre = "TFicheroQORdatos";
}

TFicheroQORdatos::TFicheroQORdatos(int mode, const void* data, int32_t n)
    : len_(n < 0 ? 0 : n), buf_(static_cast<uint8_t*>(const_cast<void*>(data))) {
  modo = mode;
  nombre = "TFicheroQORdatos";
}

TFicheroQORdatos::~TFicheroQORdatos() { Libera(); }

void TFicheroQORdatos::Libera() {
  if (own_) delete[] buf_;
  buf_ = nullptr;
  own_ = false;
  cap_ = len_ = pos_ = 0;
}

bool TFicheroQORdatos::Set_Datos_Lectura(uint8_t* data, int32_t n, bool own) {
  Libera();
  DescartaUnget();
  buf_ = data;
  len_ = n < 0 ? 0 : n;
  cap_ = 0;
  pos_ = 0;
  own_ = own;
  return own;
}

uint8_t* TFicheroQORdatos::Cierra_Retornando_Ptr(int32_t& length) {
  uint8_t* p = buf_;
  length = len_;
  buf_ = nullptr;
  own_ = false;
  cap_ = len_ = pos_ = 0;
  return p;
}

uint8_t* TFicheroQORdatos::Vacia_Retornando_Ptr(int32_t& length) {
  length = len_;
  len_ = pos_ = 0;
  return buf_;
}

void TFicheroQORdatos::ActuLenMax(int32_t n) {
  if (cap_ >= n) return;
  if (!own_) throw "Error, en TFicheroQORdatos::ActuLenMax";
  int64_t want = static_cast<int64_t>(n) + step_ + 1000;
  if (want > INT32_MAX) throw "Error, en TFicheroQORdatos::ActuLenMax";
  // At least double: a fixed step alone would copy the whole buffer again
  // every few writes, and writing a large document would take quadratic time.
  const int64_t doble = static_cast<int64_t>(cap_) * 2;
  if (doble > want) want = doble < INT32_MAX ? doble : INT32_MAX;
  const int32_t cap = static_cast<int32_t>(want) & ~3;
  auto* nb = new uint8_t[static_cast<size_t>(cap)];
  if (len_ > 0) std::memcpy(nb, buf_, static_cast<size_t>(len_));
  delete[] buf_;
  buf_ = nb;
  cap_ = cap;
}

uint8_t* TFicheroQORdatos::Ptr(int32_t n) {
  len_ = pos_ = 0;
  ActuLenMax(n);
  return buf_;
}

uint8_t* TFicheroQORdatos::PtrPos(int32_t n) {
  ActuLenMax(pos_ + n);
  return buf_ + pos_;
}

void TFicheroQORdatos::IncrePosicion(int32_t n) {
  pos_ += n;
  if (pos_ > len_) pos_ = len_;
  if (pos_ < 0) pos_ = 0;
}

void TFicheroQORdatos::Lee(const TFicheroQORdatos& other, int32_t from, int32_t n) {
  if (from < 0 || from > other.len_) return;
  if (n < 0 || n > other.len_ - from) n = other.len_ - from;
  if (n <= 0) return;
  // other may be this stream: copy before the buffer can move.
  if (&other == this) {
    uint8_t* tmp = new uint8_t[static_cast<size_t>(n)];
    std::memcpy(tmp, buf_ + from, static_cast<size_t>(n));
    PonTokenBin(tmp, n);
    delete[] tmp;
    return;
  }
  PonTokenBin(other.buf_ + from, n);
}

bool TFicheroQORdatos::PonTokenBin(const void* p, int32_t n, TMonitorProc*, int32_t) {
  if (n <= 0) return n == 0;
  if (static_cast<int64_t>(pos_) + n > INT32_MAX) return false;
  ActuLenMax(pos_ + n);
  std::memcpy(buf_ + pos_, p, static_cast<size_t>(n));
  pos_ += n;
  if (len_ < pos_) len_ = pos_;
  return true;
}

bool TFicheroQORdatos::LeeTokenBin(void* p, int32_t n, TMonitorProc*, int32_t, int32_t* count) {
  if (count) *count = 0;
  if (n <= 0) return n == 0;
  if (pos_ >= len_) {
    std::memset(p, 0, static_cast<size_t>(n));
    return false;
  }
  // A read that meets the end is short but succeeds.
  if (n > len_ - pos_) n = len_ - pos_;
  std::memcpy(p, buf_ + pos_, static_cast<size_t>(n));
  pos_ += n;
  if (count) *count = n;
  return true;
}

char TFicheroQORdatos::fgetc_dir() {
  if (pos_ < len_) {
    lecturaOk_ = true;
    return static_cast<char>(buf_[pos_++]);
  }
  // One step past the end, so that eof turns true.
  if (pos_ == len_) ++pos_;
  lecturaOk_ = false;
  return 0;
}

bool TFicheroQORdatos::Posicionate64(int64_t p) {
  if (p < 0 || p > len_) return false;
  DescartaUnget();
  pos_ = static_cast<int32_t>(p);
  return true;
}
