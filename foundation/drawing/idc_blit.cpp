#include "foundation/drawing/idc.h"

bool IDC::StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) { return false; }
bool IDC::StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* params) { return false; }
bool IDC::StretchDIBits_simple(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) { return false; }
bool IDC::StretchDIBits_Transparent_PRIV(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour) { return false; }
bool IDC::StretchDIBits_Bandas(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) { return false; }
bool IDC::StretchDIBits_dcwin32(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) { return false; }
bool IDC::StretchDIBits_Mask(const TRectIG& dst, const TRectIG& src, TDibIGyMask& dib) { return false; }
bool IDC::AlphaBlend_i(const TRectIG& dst, IDC& source, const TRectIG& src, int alpha) { return false; }
bool IDC::BitBlt(const TRectIG& dst, const TImagenIG& image, const TPointIG& from, int) { return false; }
bool IDC::StretchBlt(const TRectIG& dst, const TRectIG& src, TImagenIG& image, uint32_t rop) { return false; }
bool IDC::Repon_Imagen(const TImagenIG& image) { return false; }
bool IDC::Repon_Imagen(const TImagenIG& image, const TRectIG& r, int x, int y) { return false; }
void IDC::DrawIconIG(const TPointIG& p, const TIconIG& icon) {}
int IDC::SetHalftoneMode(bool on) { return 0; }
int IDC::SetHalftoneMode_win32(bool on) { return 0; }

std::atomic<int> IDC::blitFailures{0};

void CalculaMatrixOrientation(TMatriz3& m, const TRectIG& dst, const TRectIG& src, const TDibIG& dib,
                              int orientation) {}
