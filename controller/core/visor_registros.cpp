#include "controller/core/visor_registros.h"

#include "foundation/drawing/idc.h"
#include "foundation/runtime/tickcount.h"

TCronoFramesPorSeg::TCronoFramesPorSeg() {
  const uint32_t ahora = GetTickCountAdv();
  for (uint32_t& m : marcas_) m = ahora;
}

void TCronoFramesPorSeg::Click() {
  marcas_[siguiente_] = GetTickCountAdv();
  ultima_ = siguiente_;
  siguiente_ = (siguiente_ + 1) % kNum;
}

unsigned TCronoFramesPorSeg::GetMsPerFrame() const {
  // Unsigned so that a tick count that wrapped still gives the span.
  return (marcas_[ultima_] - marcas_[siguiente_]) / kNum;
}

TRestorerIDC::TRestorerIDC(IDC& dc) : dc_(dc) { dc_.RestoreAll(); }

TRestorerIDC::~TRestorerIDC() { dc_.RestoreAll(); }
