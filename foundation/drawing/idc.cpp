#include "foundation/drawing/idc.h"

void IDC::InitNULL() {}
void IDC::Cerrar() {}
int IDC::GetOpenGL_Mode() { return 0; }
HDC IDC::Obten_hdc() { return {}; }
void IDC::SetCanvas(TCanvas* canvas, bool takeHandle) {}
void IDC::Set_hDC_WIN(HWND window, int mode) {}
TRectIG IDC::GetClientRect() const { return {}; }
TPointIG IDC::GetOrigin() const { return {}; }
void IDC::SetOrigin(int x, int y) {}
bool IDC::PushClipRect(const TRectIG& r) { return false; }
void IDC::SetClipRect() {}
void IDC::PopClipRect() {}
void IDC::ClearClipRect() {}
void IDC::SelectClipRgn(const TRegionIG& region) {}
bool IDC::GetClipRect(TRectIG& r) const { return false; }
void IDC::Graba_en_Metafile(TMetafileIG& mf) {}
void IDC::Fin_Grabacion_Metafile(TMetafileIG& mf) {}
void IDC::Reproduce_Metafile(TMetafileIG& mf) {}
bool IDC::IsPrinter() { return false; }
void IDC::Flush() {}
bool IDC::SetStencilMode(int mode) { return false; }
int IDC::GetStencilMode() { return 0; }
int IDC::Get_PPI() { return 0; }
float IDC::Get_PPMM() { return 0; }
float IDC::GetDefaultScreenScale() { return 0; }
void IDC::SetDefaultScreenScale(float s) {}
void IDC::SetProcessDpiAwareness(bool) {}
int IDC::GetDPIForMonitor(HMONITOR monitor) { return 0; }
bool IDC::AlphaBlend_Enabled() { return false; }
void IDC::GetIDCResourcesS(DString& text) {}
void IDC::DeleteGlobals() {}

std::atomic<int> IDC::numFonts{0};
std::atomic<int> IDC::numPens{0};
std::atomic<int> IDC::numBrushes{0};
int IDC::charset_idc = 1;

IDC::IDC() { InitNULL(); }
IDC::~IDC() { Cerrar(); }

IDCdir::IDCdir() { clientWidth = clientHeight = 100; }
IDCdir::IDCdir(TCanvas* c) {
  SetCanvas(c, true);
  clientHeight = 100;
}
IDCdir::~IDCdir() = default;

void TMetafileIG::Init(IDC&) {}
void TMetafileIG::Fin_Grabacion() {}
void TMetafileIG::Vacia() {}
