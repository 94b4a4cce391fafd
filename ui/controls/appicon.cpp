#include "ui/controls/appicon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/iconig.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/stringerr.h"
#include "platform/taskbar.h"
#include "platform/vcl/controls.h"

namespace {

TAppIcon* g_appIcon = nullptr;

bool SinTexto(const char* text) { return !text || !*text; }

}  // namespace

TAppIcon::~TAppIcon() {
  DestruyeIcono();
  for (HICON icon : iconosBotones_) platform::gdi::DestroyIcon(icon);
}

TAppIcon& TAppIcon::GetThis() {
  if (!g_appIcon) g_appIcon = new TAppIcon;
  return *g_appIcon;
}

void TAppIcon::DeleteGlobals() {
  delete g_appIcon;
  g_appIcon = nullptr;
}

void TAppIcon::DestruyeIcono() {
  if (icono_) platform::gdi::DestroyIcon(icono_);
  icono_ = nullptr;
}

bool TAppIcon::Init(HWND window, const char*, TStringErr* err) {
  if (!inicializado_) {
    inicializado_ = true;
    ventana_ = window;
    taskbar_ = &platform::Taskbar();
    std::string why;
    disponible_ = taskbar_->Available(why);
    if (!disponible_) texto_ = why.c_str();
  }
  if (err && !disponible_) *err = texto_;
  return disponible_;
}

void TAppIcon::CreaNuevoIcono(int n, const char* text, const TColorIG* colour) {
  const TColorIG c = colour ? *colour : TColorIG(255, 0, 0);
  const DString label = SinTexto(text) ? DString() : DString(text);
  if (n == badgeNumero_ && c == badgeColor_ && label == badgeTexto_) return;
  badgeNumero_ = n;
  badgeColor_ = c;
  badgeTexto_ = label;
  DestruyeIcono();
  if (n <= 0 && label.IsEmpty()) return;

  DString shown = label;
  if (shown.IsEmpty()) shown.itoa(n);
  TDibIGrasterizable canvas;
  if (!canvas.Crea(kLadoBadge, kLadoBadge)) return;
  {
    IDC dc;
    dc.BeginPaint(canvas);
    dc.Clear(TColorIG(255, 255, 0));
    TRectIG r(0, 0, kLadoBadge, kLadoBadge);
    Pinta_IconoBadgeNumber(dc, r, shown.c_str(), c, true);
    dc.EndPaint();
  }
  // The yellow left in the bottom-right corner becomes transparent.
  TDibIG icon;
  canvas.ConvertDIB_Bits(24, icon);
  if (!icon.Crea_Alphas_RightBottom(0)) return;
  icono_ = icon.Exporta_a_Icon(-1, -1, true);
}

void TAppIcon::SetBadgeNumber(int n, const TColorIG* colour) {
  if (!taskbar_ || (n == badgeNumero_ && !colour)) return;
  CreaNuevoIcono(n, nullptr, colour);
  taskbar_->SetOverlayIcon(ventana_, icono_, u"");
}

void TAppIcon::SetBadgeString(const char* text, const TColorIG* colour) {
  if (!taskbar_) return;
  CreaNuevoIcono(0, text, colour);
  taskbar_->SetOverlayIcon(ventana_, icono_, u"");
}

void TAppIcon::SetProgress(float fraction) {
  if (!taskbar_) return;
  // Kept within the bar: a negative value would reach the list as a huge
  // unsigned one.
  const int value = std::clamp(int(fraction * kResolucionProgreso), 0, kResolucionProgreso);
  taskbar_->SetProgressValue(ventana_, uint64_t(value), kResolucionProgreso);
  using platform::TaskbarProgress;
  taskbar_->SetProgressState(ventana_, fraction < 0   ? TaskbarProgress::kNone
                                       : fraction > 1 ? TaskbarProgress::kError
                                                      : TaskbarProgress::kNormal);
}

void TAppIcon::SetThumbnailClip(TRectIG& r) {
  if (!taskbar_) return;
  const platform::TaskbarRect clip{r.left, r.top, r.right, r.bottom};
  taskbar_->SetThumbnailClip(ventana_, &clip);
}

void TAppIcon::SetThumbnailButton(HICON icon, int id) {
  if (!taskbar_) return;
  const platform::TaskbarThumbButton button{id, icon};
  taskbar_->ThumbBarAddButtons(ventana_, &button, 1);
}

void TAppIcon::SetThumbnailButtons(int n, TStringNomFitx* files, int* ids) {
  if (!taskbar_ || n <= 0 || !files || !ids) return;
  std::vector<platform::TaskbarThumbButton> buttons(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    buttons[size_t(i)].id = ids[i];
    TStringErr_i err;
    if (files[i].es_extension("ico")) {
      TIconIG icon;
      if (icon.Carga(files[i], 0, err)) {
        icon.owns_handle = false;
        buttons[size_t(i)].icon = icon.handle;
      }
    } else {
      TDibIGformat dib;
      if (dib.Lee(files[i], err, nullptr)) buttons[size_t(i)].icon = dib.Exporta_a_Icon(-1, -1);
    }
    // The buttons show them until the program ends.
    if (buttons[size_t(i)].icon) iconosBotones_.push_back(buttons[size_t(i)].icon);
  }
  taskbar_->ThumbBarAddButtons(ventana_, buttons.data(), n);
}

void TAppIcon::Pinta_IconoBadgeNumber(IDC& dc, TRectIG& r, const char* label, const TColorIG& colour,
                                      bool smooth) {
  const float u = float(std::min(r.Width(), r.Height())) / 16.0f;
  dc.SetTextColor(TColorIG(255, 255, 255));
  dc.SetBkColor(colour);
  dc.SetBkMode(1);
  dc.SetFont(IDC::GetDefaultFontName().c_str(), int(13.0f * u), eFontNoScale);
  const TSizeIG e = dc.GetTextExtent(label ? label : "");
  r = TRectIG(r.Centro(), e, true);
  const int radius = int(std::hypot(float(e.width) / 2.0f, float(e.height) / 2.0f) * 0.9f);
  dc.SetPen(colour);
  dc.SetBrush(colour);
  dc.CircleSolid(r.Centro(), float(radius), smooth);
  dc.DrawTextA(label ? label : "", r, int(platform::gdi::DT_CENTER | platform::gdi::DT_VCENTER |
                                          platform::gdi::DT_SINGLELINE | platform::gdi::DT_NOCLIP));
  dc.RestorePen();
  dc.RestoreBrush();
  dc.RestoreFont();
}

void PaintBoxAntiParpadeos(TPaintBox* box) {
  if (box) box->SetControlStyle(box->ControlStyle() << csOpaque);
}
