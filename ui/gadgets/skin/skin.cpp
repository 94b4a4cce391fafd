#include "ui/gadgets/skin/skin.h"

#include <cmath>
#include <cstring>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/skinpestanyas.h"

namespace {

constexpr int kErrorCommandImage = 72001;
constexpr int kTick = 26;  // side of a tick frame of "checkedbutton.png"

TColorIG Sistema(int index) {
  TColorIG c;
  c.LeeColorSistemaWin(index);
  return c;
}

// The sheet, loaded on first use; null when it could not be read, which is
// not tried again.
TDibIG* Hoja(TDibIG*& sheet, bool& tried, const char* file, bool ownAlpha) {
  if (!sheet && !tried) {
    tried = true;
    auto* dib = new TDibIG;
    if (!CargaImagenSkinB(file, *dib)) {
      delete dib;
      return nullptr;
    }
    if (ownAlpha) {
      dib->SetYDirection(false);
      // A reader may hand an opaque picture over with an alpha of 255
      // everywhere: that is no alpha of its own. The bottom-right pixel's
      // colour is then the sheet's background.
      dib->ArreglaAlphaSiTodoZeros();
      if (!dib->Tiene_Alphas()) dib->Crea_Alphas_RightBottom(10000);
    }
    sheet = dib;
  }
  return sheet;
}

// Frame n of a row of square frames of side h.
TRectIG Marco(int n, int h) { return TRectIG(n * h, 0, n * h + h, h); }

// Frame n of a row of square frames into out, top-down, bytes as they are:
// alpha and channel order come with them.
bool CopiaMarco(const TDibIG& sheet, int n, TDibIG& out) {
  const int h = sheet.AHeight(), bpp = sheet.Bits_Per_Pixel();
  const TRectIG rect = Marco(n, h);
  if (bpp < 8 || bpp % 8 != 0 || !sheet.GetBits()) {
    if (!sheet.Copia_Trozo(out, rect)) return false;
    out.SetYDirection(false);
    return true;
  }
  const int code = bpp > 8 ? sheet.GetRGBOrder_i() : sheet.GetNumColorsPallete();
  if (!out.Crea(h, -h, bpp, code, bpp > 8 ? nullptr : sheet.GetPallete()))
    return false;
  out.bgr = sheet.bgr;
  out.premultiplied = sheet.premultiplied;
  const int bytes = bpp / 8;
  const bool topDown = sheet.Height() < 0;
  for (int y = 0; y < h; y++) {
    const int row = topDown ? y : h - 1 - y;
    std::memcpy(out.GetBits() + int64_t(y) * out.LineSizeBytes(),
                sheet.GetBits() + int64_t(row) * sheet.LineSizeBytes() + int64_t(rect.left) * bytes, size_t(h) * bytes);
  }
  return true;
}

}  // namespace

bool TDibStretched9s::Init(const char* file) {
  if (!CargaImagenSkinB(file, dib)) return false;
  Set(&dib, 10);
  return true;
}

TSkinVornalis::TSkinVornalis() = default;

TSkinVornalis::~TSkinVornalis() { Delete(); }

void TSkinVornalis::Init(bool force) {
  const int night = Config ? static_cast<int>(Config->Vision_Nocturna) : 0;
  if (!force && visionNocturna == night) return;
  visionNocturna = night;
  fontName = "Tahoma";
  if (night) {
    colorBackground = TColorIG(0, 0, 0);
    colorBackgroundWin = TColorIG(0, 0, 0);
    colorBkOver = TColorIG(40, 40, 40);
    colorTextWin = TColorIG(255, 255, 255);
    colorToolBar_bk1 = colorBackground;
    colorMenuBackground = TColorIG(0, 0, 0);
    colorMenuBackgroundMain = TColorIG(0, 0, 0);
    colorMenuText = TColorIG(255, 255, 255);
    colorMenuSelectedBackground = TColorIG(0, 0, 255);
    colorMenuSelectedBkDark = TColorIG(0, 0, 153);
    colorMenuSelectedText = TColorIG(255, 255, 255);
    colorMenuSeparator = TColorIG(255, 255, 255);
  } else {
    colorBackground = TColorIG(245, 245, 245);
    colorBackgroundWin = Sistema(5);
    colorBkOver = TColorIG(230, 230, 230);
    colorTextWin = Sistema(8);
    colorToolBar_bk1 = TColorIG(240, 240, 240);
    colorMenuBackground = Sistema(4);
    colorMenuBackgroundMain = colorBackground;
    colorMenuText = Sistema(7);
    colorMenuSelectedBackground = Sistema(13);
    // From the default, before the settings: a stored selection colour
    // leaves it alone.
    colorMenuSelectedBkDark = colorMenuSelectedBackground;
    colorMenuSelectedBkDark.DescodificaColorSistema();
    colorMenuSelectedBkDark.MultiplicaPor(0.6f);
    colorMenuSelectedText = Sistema(14);
    colorMenuSeparator = TColorIG(153, 153, 153);
  }
  // The toolbar buttons look the same in both palettes.
  colorToolBar_OverBk = TColorIG(206, 205, 206);
  colorToolBar_DownBk = TColorIG(62, 62, 62);
  colorToolBar_ActvBk = TColorIG(181, 181, 181);
  colorToolBar_ActvOverBk = TColorIG(122, 122, 122, 7);
  colorToolBar_OverBorder = TColorIG(206, 205, 206);
  colorToolBar_DownBorder = TColorIG(0, 0, 0);
  colorToolBar_ActvBorder = TColorIG(181, 181, 181);
  colorToolBar_ActvOverBorder = TColorIG(122, 122, 122);
  TSkinPestanyas::Get()->colorBk = colorBackground;
  Menu_en_ToolBar = 1;
  Menus_Owner_Draw = 1;
  Lee_GpsIni();
}

const char* TSkinVornalis::GetSkinSection() const { return visionNocturna > 0 ? "SkinNight" : "SkinDay"; }

void TSkinVornalis::LeeColor_GpsIni(const char* key, TColorIG& colour) {
  if (!Config) return;
  DString def, value;
  def.Dsprintf("0x%08X", colour.valor);
  Config->GetValorStr(GetSkinSection(), key, value, def.c_str());
  if (value.IsEmpty()) return;
  colour = TColorIG(value.atoi());
  colour.DescodificaColorSistema();
}

void TSkinVornalis::LeeInt_GpsIni(const char* key, int& v) {
  if (!Config) return;
  DString def, value;
  def.Dsprintf("%d", v);
  Config->GetValorStr(GetSkinSection(), key, value, def.c_str());
  if (!value.IsEmpty()) v = value.atoi();
}

void TSkinVornalis::LeeString_GpsIni(const char* key, DString& v) {
  if (!Config) return;
  DString value;
  Config->GetValorStr(GetSkinSection(), key, value, v.c_str());
  if (!value.IsEmpty()) v = value;
}

void TSkinVornalis::Lee_GpsIni() {
  LeeColor_GpsIni("Background", colorBackground);
  LeeColor_GpsIni("BackgroundWin", colorBackgroundWin);
  LeeColor_GpsIni("TextWin", colorTextWin);
  LeeColor_GpsIni("ToolBar_bk1", colorToolBar_bk1);
  LeeColor_GpsIni("ToolBar_colorOverBk", colorToolBar_OverBk);
  LeeColor_GpsIni("ToolBar_colorDownBk", colorToolBar_DownBk);
  LeeColor_GpsIni("ToolBar_colorActvBk", colorToolBar_ActvBk);
  LeeColor_GpsIni("ToolBar_colorActvOverBk", colorToolBar_ActvOverBk);
  LeeColor_GpsIni("ToolBar_colorOverBorder", colorToolBar_OverBorder);
  LeeColor_GpsIni("ToolBar_colorDownBorder", colorToolBar_DownBorder);
  LeeColor_GpsIni("ToolBar_colorActvBorder", colorToolBar_ActvBorder);
  LeeColor_GpsIni("ToolBar_colorActvOverBorder", colorToolBar_ActvOverBorder);
  LeeColor_GpsIni("MenuBackground", colorMenuBackground);
  LeeColor_GpsIni("MenuBackgroundMain", colorMenuBackgroundMain);
  LeeColor_GpsIni("MenuText", colorMenuText);
  LeeColor_GpsIni("MenuSelectedBackground", colorMenuSelectedBackground);
  LeeColor_GpsIni("MenuSelectedText", colorMenuSelectedText);
  LeeColor_GpsIni("MenuSeparator", colorMenuSeparator);
  LeeInt_GpsIni("Menu_en_ToolBar", Menu_en_ToolBar);
  LeeInt_GpsIni("Menus_Owner_Draw", Menus_Owner_Draw);
  LeeString_GpsIni("Font", fontName);
  TSkinPestanyas::Get()->colorLinea1 = colorTextWin;
  IDC::SetDefaultFontName(fontName);
}

void TSkinVornalis::InitPropiedades() {
  if (estadoPropiedades != 0) return;
  estadoPropiedades = 2;
  CargaImagenSkinB("props_arrow_folders_closed.png", dibFolderClosed);
  CargaImagenSkinB("props_arrow_folders_open.png", dibFolderOpen);
  bkSection.Init("props_background_section.png");
  if (bkSectionNegative.Init("props_background_section.png")) bkSectionNegative.dib.Negative();
  butNormal.Init("but_normal.png");
  butPressed.Init("but_pressed.png");
  CargaImagenSkinB("props_tree_checks.png", dibTreeChecks);
  CargaImagenSkinB("props_arrows_nav.png", dibArrowsNav);
  CargaImagenSkinB("props_edit.png", dibEdit);
  CargaImagenSkinB("updown_arrow.png", dibUpDownArrow);
  CargaImagenSkinB("buttons_more.png", dibButtonsMore);
  CargaImagenSkinB("bot_fields_select.png", dibFieldsSelect);
  estadoPropiedades = 1;
}

void TSkinVornalis::InitVColor() {
  if (estadoVColor != 0) return;
  bool ok = vcolorTitle.Init("vcolor_title_background.png");
  ok &= vcolorBackground.Init("vcolor_background.png");
  ok &= CargaImagenSkinB("vcolor_shadow_bar.png", dibVcolorShadowBar);
  ok &= CargaImagenSkinB("vcolor_indicador.png", dibVcolorIndicador);
  estadoVColor = ok ? 1 : 2;
}

bool TSkinVornalis::Rect_props_arrows_nav(TRectIG& out, bool second, bool s1, bool s2, bool s0) {
  const int state = s0 ? 0 : s1 ? 1 : s2 ? 2 : 3;
  const int frame = second ? 7 - state : state;
  out = Marco(frame, dibArrowsNav.AHeight());
  return true;
}

bool TSkinVornalis::Rect_props_edit(TRectIG& out, bool a, bool b) {
  const int frame = a ? 0 : b ? 1 : 2;
  out = Marco(frame, dibEdit.AHeight());
  return true;
}

TRectIG TSkinVornalis::buttons_more_GetRect(bool a, bool b) {
  InitPropiedades();
  const int frame = b ? 2 : a ? 0 : 1;
  const int w = dibButtonsMore.Width() / 3;
  return TRectIG(frame * w, 0, frame * w + w, dibButtonsMore.AHeight());
}

TRectIG TSkinVornalis::lists_arrows_GetRect_down() {
  InitPropiedades();
  return Marco(1, dibUpDownArrow.AHeight());
}

TDibIG* TSkinVornalis::GetMenuCheckedImage() { return Hoja(dibChecked_, checkedTried_, "checkedbutton.png", false); }

void TSkinVornalis::Pinta_Menu_Checked(IDC& dc, const TRectIG& r, bool withIcon, bool atRight) {
  TDibIG* tick = GetMenuCheckedImage();
  if (!tick || tick->AHeight() != kTick) return;
  TRectIG dst;
  if (atRight) {
    dst.left = r.right - kTick;
    dst.right = r.right;
    dst.top = (r.top + r.bottom) / 2 - r.Height() / 2;
    dst.bottom = dst.top + kTick;
  } else {
    dst = TRectIG(r.left - 2, r.top - 2, r.right, r.bottom);
  }
  tick->Set_PreMultiplied(true);
  dc.StretchDIBits(dst, Marco(withIcon ? 1 : 2, kTick), *tick, platform::gdi::SRCCOPY);
}

void TSkinVornalis::PintaBoton(IDC& dc, const TRectIG& r, bool pressed, const char* text, bool checked) {
  if (text && *text) {
    dc.SetPen(TColorIG(0, 0, 0));
    dc.SetBrush(pressed ? TColorIG(153, 153, 153) : TColorIG(255, 255, 255));
    dc.Rectangle(r);
    // The outline again on its own: a software context fills with the
    // brush only.
    dc.Rectangle_Vacio(TRectIG(r.left, r.top, r.right - 1, r.bottom - 1));
    dc.RestoreBrush();
    dc.RestorePen();
    return;
  }
  InitPropiedades();
  (pressed ? butPressed : butNormal).Pinta(dc, r, false);
  if (checked) Pinta_Menu_Checked(dc, r, false, true);
}

namespace {

// Places r as the close and add buttons of property sections take it:
// against its right edge, centred vertically, grown by the screen scale.
void ColocaBoton(IDC& dc, TRectIG& r, int w, int h) {
  const float s = dc.screenScale;
  r.left = r.right - w - 2;
  const int half = int(float(h / 2) * s);
  const int mid = (r.top + r.bottom) / 2;
  r.top = mid - half;
  r.bottom = mid + half;
  r.right = r.left + int(float(r.Width()) * s);
}

}  // namespace

void TSkinVornalis::Pinta_BotonCerrarX(IDC& dc, TRectIG& r, int flags) {
  TSkinPestanyas& tabs = *TSkinPestanyas::Get();
  tabs.InitPestanyas();
  TDibIG& dib = (flags & 0x10) ? tabs.dibXpressed : (flags & 4) ? tabs.dibXover : tabs.dibX;
  if (dib.Es_Vacio(1)) return;
  if (!(flags & 0x20)) ColocaBoton(dc, r, dib.Width(), dib.AHeight());
  dc.StretchDIBits(r, dib.Rect(), dib, platform::gdi::SRCCOPY);
}

void TSkinVornalis::Pinta_BotonAd(IDC& dc, TRectIG& r, int flags) {
  TSkinPestanyas& tabs = *TSkinPestanyas::Get();
  tabs.InitPestanyas();
  TDibIG& dib = tabs.dibNewWin;
  if (dib.Es_Vacio(1)) return;
  const int h = dib.AHeight();
  const int frame = (flags & 0x10) ? 2 : (flags & 4) ? 1 : 0;
  // One square frame of the strip is the button.
  if (!(flags & 0x20)) ColocaBoton(dc, r, h, h);
  dc.StretchDIBits(r, Marco(frame, h), dib, platform::gdi::SRCCOPY);
}

bool TSkinVornalis::GetCommandImage(int icon, const DString& name, TDibIG& out) {
  TDibIG* sheet = nullptr;
  if (!name.IsEmpty()) {
    if (name == "0") return false;
    if (name.StartsWith(".elems")) {
      icon = CDString(name.c_str() + 6).atoi();
      sheet = Hoja(dibElems_, elemsTried_, "elements20.png", true);
      if (!sheet) return false;
    } else if (name.StartsWith(".campo")) {
      icon = CDString(name.c_str() + 6).atoi();
      sheet = Hoja(dibCampos_, camposTried_, "buttonsCampos24.png", true);
      if (!sheet) return false;
    } else if (name.StartsWith(".icomm")) {
      icon = CDString(name.c_str() + 6).atoi();
    } else {
      TStringNomFitx file(name);
      file.Arregla_dir_carac();
      if (!file.Path_Absoluto()) file = PathFileSkins(name.c_str());
      TDibIGformat image;
      TStringErr err;
      if (!image.Lee(file, err, nullptr)) {
        Warning_Vornalis(kErrorCommandImage, err.c_str(), eWarnDebug);
        err.Reported();
        return false;
      }
      out.Swap(image);
      return true;
    }
  }
  if (icon < 0) return false;
  if (!sheet) sheet = Hoja(dibButtons_, buttonsTried_, "buttons24.png", false);
  if (!sheet) return false;
  const int h = sheet->AHeight();
  if (h < 16) return false;
  // A number past the sheet's last frame has no picture.
  if (int64_t(icon) * h + h > sheet->Width()) return false;
  TDibIG frame;
  if (!CopiaMarco(*sheet, icon, frame)) return false;
  out.Swap(frame);
  return true;
}

void TSkinVornalis::Delete() {
  delete dibChecked_;
  delete dibButtons_;
  delete dibCampos_;
  delete dibElems_;
  dibChecked_ = dibButtons_ = dibCampos_ = dibElems_ = nullptr;
  checkedTried_ = buttonsTried_ = camposTried_ = elemsTried_ = false;
  TSkinPestanyas::DeleteGlobals();
}

TColorIG TSkinTolbrin::colorPorGasto(float x, int mode) const {
  if (mode == 2) return std::fabs(x) > 0.01f ? TColorIG(255, 255, 255) : TColorIG(0, 0, 0);
  if (mode == 3) return x > 0.02f ? TColorIG(38, 192, 167) : x < -0.02f ? TColorIG(236, 106, 97) : TColorIG(244, 244, 244);
  if (x > 0.02f) return TColorIG(28, 141, 123);
  if (x < -0.02f) return TColorIG(185, 83, 76);
  return mode == 1 ? TColorIG(0, 0, 0) : TColorIG(198, 198, 198);
}

TSkinVornalis SkinVornalis;
TSkinTolbrin SkinTolbrin;
