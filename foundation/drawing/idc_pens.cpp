#include "foundation/drawing/idc.h"

void IDC::SetPen(const TColorIG& colour, int width, int style, TDibIG* pattern, bool allowEx) {}
void IDC::SetPen(TPenIG& pen, int) {}
void IDC::RestorePen() {}
void IDC::SetBrush(const TColorIG& colour, int) {}
void IDC::SetBrush(TBrushIG& brush, int) {}
void IDC::SetHatchBrush(const TColorIG& colour, int style, TDibIG* bitmap) {}
void IDC::RestoreBrush() {}
void IDC::SetBrushOrg(const TPointIG& p) {}
int IDC::SetBkMode(int mode) { return 0; }
void IDC::SetBkColor(const TColorIG& colour) {}
void IDC::SetBkColor_from_Brush() {}
void IDC::SetTextColor(const TColorIG& colour) {}
TColorIG IDC::GetValidColor(const TColorIG& colour, bool apply) const { return {}; }
bool IDC::es_estiloEx(int style, bool allowed) const { return false; }
int IDC::TransformaHatchCodeWin32(int style) { return 0; }
int IDC::TransformaHatchCodeRas16_(int style) { return 0; }
const uint8_t* IDC::GetBrushPatternRas16(int style) { return nullptr; }

void TBrushIG::Create(const TColorIG& colour, int s) {}
void TBrushIG::LoadGDI() {}
void TBrushIG::Delete() {}
