#include "ui/controls/butonadv.h"

#include <QPushButton>

#include "foundation/bitmaps/dib.h"

TButtonAdv::TButtonDibs TButtonAdv::Bdibs;

TButtonAdv::TButtonDibs::TButtonDibs() = default;
TButtonAdv::TButtonDibs::~TButtonDibs() = default;
void TButtonAdv::TButtonDibs::Load(bool) {}
TDibIGstretch9& TButtonAdv::TButtonDibs::Get(bool, bool, bool) { return normal; }
void TButtonAdv::TButtonDibs::Clear() {}

TButtonAdv::TButtonAdv(QPushButton* button, bool loadImages) { Init(button, loadImages); }
TButtonAdv::~TButtonAdv() {}
void TButtonAdv::Init(QPushButton* button, bool) { designed = button; }
void TButtonAdv::iSetEnabled(bool value) { enabled = value; }
void TButtonAdv::iSetCaption(const DString& text) { caption = text; }
void TButtonAdv::SetBkColor(TColorIG c, const TColorIG*) { background = c; }
void TButtonAdv::SetBorColor(TColorIG c, const TColorIG*) { border = c; }
void TButtonAdv::SetBitmapBoton(TDibIG* image) { picture = image; }
void TButtonAdv::SetBitmapBorde(TDibIG*, int) {}
void TButtonAdv::GetColors(bool, bool, bool, TColorIG& back, TColorIG& bord) const {
  back = background;
  bord = border;
}
TColorIG TButtonAdv::CaptionColour(TColorIG, bool) { return TColorIG(0, 0, 0); }
void TButtonAdv::Paint() {}
void TButtonAdv::MouseDown(TMouseButton, TShiftState, int, int) {}
void TButtonAdv::MouseUp(TMouseButton, TShiftState, int, int) {}
void TButtonAdv::MouseMove(TShiftState, int, int) {}
void TButtonAdv::MouseLeave() {}
void TButtonAdv::PanelEnter() {}
void TButtonAdv::PanelExit() {}
void TButtonAdv::Repaint() {}
bool TButtonAdv::Inside(int, int) const { return false; }
