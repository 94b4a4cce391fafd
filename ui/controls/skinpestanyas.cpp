#include "ui/controls/skinpestanyas.h"

#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int kErrorFileSkins = 32001;

TSkinPestanyas* g_skinPestanyas = nullptr;

}  // namespace

void TImageTab::Init(TDibIG& source) {
  if (dib.Asigna(source)) stretch.Set(&dib, 5);
  else stretch.Set(nullptr, 0);
}

void TImageTab::Pinta(IDC& dc, const TRectIG& r) {
  if (stretch.source) {
    stretch.Pinta(dc, r, false);
    return;
  }
  dc.SetPen(color);
  dc.SetBrush(color);
  dc.Rectangle(r);
  dc.RestoreBrush();
  dc.RestorePen();
}

TSkinPestanyas* TSkinPestanyas::Get() {
  // Made on first use rather than by a static constructor, so that a painter
  // running during static initialisation still finds it.
  if (!g_skinPestanyas) g_skinPestanyas = new TSkinPestanyas;
  return g_skinPestanyas;
}

void TSkinPestanyas::DeleteGlobals() {
  delete g_skinPestanyas;
  g_skinPestanyas = nullptr;
}

void TSkinPestanyas::InitPestanyas() {
  if (estado != 0) return;
  estado = 2;
  TDibIG over;
  // Every image is attempted, so that each missing one is reported.
  bool ok = CargaImagenSkinB("over_background.png", over);
  ok &= CargaImagenSkinB("x_repose.png", dibX);
  ok &= CargaImagenSkinB("x_over.png", dibXover);
  ok &= CargaImagenSkinB("x_pressed.png", dibXpressed);
  ok &= CargaImagenSkinB("new_window.png", dibNewWin);
  ok &= CargaImagenSkinB("CursorUp16.png", dibFlecha);
  tabOver.Init(over);
  if (ok) estado = 1;
  tab.color = TColorIG(206, 205, 206);
  tabSelected.color = TColorIG(248, 248, 248);
  tabFocused.color = TColorIG(248, 248, 248);
  tabOver.color = TColorIG(255, 255, 0);
}

void TSkinPestanyas::PintaFlecha(IDC& dc, const TRectIG& r, int quarterTurns, int lit) {
  InitPestanyas();
  if (dibFlecha.Es_Vacio(1)) return;
  const int w = dibFlecha.Width(), h = dibFlecha.AHeight();
  TRectIG dst = r;
  dst.Resize_Center(w, h);
  dst.EnsureInscrito_2x(r);
  TAdvStetchDIBitsData params;
  if (quarterTurns != 0) {
    params.flags |= 0x200;
    params.orientation = quarterTurns;
  }
  if (lit == 0) {
    params.flags |= 2;
    params.alpha = 128;
  }
  dc.StretchDIBits_Adv(dst, TRectIG(0, 0, w, h), dibFlecha, &params);
}

TStringNomFitx PathFileSkins(const char* name) {
  TStringNomFitx path;
  path.Set_Path_Exe();
  path << "symbols/skins";
  path << name;
  path.Arregla_dir_carac();
  return path;
}

bool CargaImagenSkinB(const char* name, TDibIG& dib) {
  const TStringNomFitx path = PathFileSkins(name);
  TDibIGformat image;
  TStringErr err;
  if (image.Lee(path, err, nullptr)) {
    dib.Swap(image);
    return true;
  }
  // As a read into the bitmap itself would: a failure leaves it empty.
  dib.Vacia();
  WarnErrorFileSkins(path, err.c_str());
  err.Reported();
  return false;
}

void WarnErrorFileSkins(const TStringNomFitx& path, const char* text) {
  if (text && *text) {
    Warning_Vornalis(kErrorFileSkins, text, eWarnError);
    return;
  }
  DString message("Skin error: ");
  message << path.c_str();
  Warning_Vornalis(kErrorFileSkins, message.c_str(), eWarnError);
}
