#include "foundation/bitmaps/frames.h"

#include "foundation/bitmaps/dib.h"
#include "foundation/runtime/tickcount.h"

TAnimadorDibs::~TAnimadorDibs() { Release(); }

void TAnimadorDibs::Release() {
  if (detached_) {
    frames_.EliminaP_sinDelete(first_);
    frames_.Vacia(true);
  } else {
    frames_.Vacia(false);
  }
  first_ = nullptr;
  detached_ = false;
}

TAnimadorDibs& TAnimadorDibs::Transforma_Dibs_Encadeandos(TDibIG& first, bool detach) {
  Release();
  detached_ = detach;
  first_ = &first;
  for (TDibIG* f = &first; f;) {
    frames_.Anyade(f);
    TDibIG* next = f->next_frame;
    if (detach) f->next_frame = nullptr;
    f = next;
  }
  last_change_ = -1.0;
  start_ = -1.0;
  current_ = 0;
  return *this;
}

TDibIG* TAnimadorDibs::GetDibTiempo(int* index) {
  if (frames_.Numero() == 0) return nullptr;
  // The double clock does not wrap after 49 days as the 32-bit one does.
  const double now = GetTickCountAdvD();
  if (start_ < 0) {
    start_ = now;
    current_ = -1;
    last_change_ = -10000.0;
  }
  const float period = speed > 0 ? float(first_->frame_time_ms) / speed : 0.0f;
  if (current_ < 0 || (speed > 0 && now - last_change_ > double(period))) {
    if (++current_ >= frames_.Numero()) current_ = 0;
    last_change_ = now;
  }
  if (index) *index = current_;
  return &frames_[current_];
}
