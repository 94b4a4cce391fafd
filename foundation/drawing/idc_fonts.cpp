#include "foundation/drawing/idc.h"

void IDC::SetFont(const char* face, int size, int flags) {}
void IDC::SetFontDpr(const char* face, int height, int, int, int, int weight, bool italic, bool underline, float orientation) {}
void IDC::SetFont(const LOGFONTW& lf) {}
void IDC::SetFont(TFontIG& font, int flags) {}
void IDC::SetFontStock(int number) {}
void IDC::RestoreFont() {}
float IDC::GetDefaultFontScreenScale() { return 0; }
DString IDC::GetDefaultFontName() { return {}; }
void IDC::SetDefaultFontName(const DString& name) {}
int IDC::CreateStockFont(const DString& face, int height, int scale, bool bold, float scaleWeight) { return 0; }
const TFontIGStock* IDC::GetStockFont(int number) { return nullptr; }
int IDC::DebugNumberStockFonts() { return 0; }
void IDC::SetFontFunctionCallbacks(TFontCallbackDraw draw, TFontCallbackExtents extents, TFontCallbackSetFont setFont, TFontCallbackCharBitmap charBitmap, void* data) {}
void IDC::DeleteStockFonts() {}
