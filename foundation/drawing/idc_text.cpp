#include "foundation/drawing/idc.h"

void IDC::TextOutA(int x, int y, const char* utf8) {}
void IDC::TextOutW(const TPointIG& p, const DUString& text) {}
void IDC::TextOutW(TRectIG& r, const DUString& text, int format) {}
bool IDC::DrawTextA(const char* utf8, int length, TRectIG& r, int format) { return false; }
bool IDC::DrawTextA(const DString& text, TRectIG& r, int format) { return false; }
bool IDC::DrawTextW(const char16_t* text, int length, TRectIG& r, int format) { return false; }
bool IDC::DrawTextW_win32(const char16_t* text, int length, TRectIG& r, int format) { return false; }
TSizeIG IDC::GetTextExtent(const char* utf8, int length) { return {}; }
TSizeIG IDC::GetTextExtentW(const char16_t* text, int length) { return {}; }
TSizeIG IDC::GetTextExtentFast(const char* utf8, int size, int wrapWidth, int scale) { return {}; }
int IDC::SetTextAlign(int align) { return 0; }
TRectIG IDC::GetWin32RectDrawText(const TRectIG& r) const { return {}; }
TRectIG IDC::GetWin32RectDrawTextInv(const platform::gdi::GdiRect& r) const { return {}; }
TDibIG* IDC::GetFontCharBitmap(char16_t ch, TRectIG& r, int& a, int& b) { return nullptr; }
bool IDC::InsertLabel(const TRectIG& r) { return false; }
