#pragma once
// TSkinVornalis: the one place where the look of the program's own controls
// is decided: the day and night palettes of panels, toolbars and menus, the
// interface font, the images of the property table and of skinned buttons,
// the menu tick and the sheets from which toolbars and menus take a
// command's picture. Readers use the members directly. The skin images live
// in "symbols/skins" below the program folder and load on first use.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/stretch9.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"

class IDC;

// A nine-slice painter that owns the image it paints from.
class TDibStretched9s : public TDibIGstretch9 {
 public:
  TDibIG dib;

  // Loads the skin image and cuts it with 10-pixel borders; false (nothing
  // to paint) when it cannot be read.
  bool Init(const char* file);
};

class TSkinVornalis {
 public:
  // ---- colours: day or night defaults of Init, then the settings ----
  TColorIG colorBackground;              // "Background": panel backgrounds
  TColorIG colorBackgroundWin;           // "BackgroundWin": property table, 2D table, data panels
  TColorIG colorBkOver;                  // (no key) item under the mouse
  TColorIG colorTextWin;                 // "TextWin": text of panels and toolbar frames
  TColorIG colorToolBar_bk1;             // "ToolBar_bk1": toolbar frames
  TColorIG colorToolBar_OverBk;          // "ToolBar_colorOverBk"
  TColorIG colorToolBar_DownBk;          // "ToolBar_colorDownBk"
  TColorIG colorToolBar_ActvBk;          // "ToolBar_colorActvBk"
  TColorIG colorToolBar_ActvOverBk;      // "ToolBar_colorActvOverBk" (day default has alpha 7)
  TColorIG colorToolBar_OverBorder;      // "ToolBar_colorOverBorder"
  TColorIG colorToolBar_DownBorder;      // "ToolBar_colorDownBorder"
  TColorIG colorToolBar_ActvBorder;      // "ToolBar_colorActvBorder"
  TColorIG colorToolBar_ActvOverBorder;  // "ToolBar_colorActvOverBorder"
  TColorIG colorMenuBackground;          // "MenuBackground": menu items
  TColorIG colorMenuBackgroundMain;      // "MenuBackgroundMain": menu drawing, first main toolbar
  TColorIG colorMenuText;                // "MenuText"
  TColorIG colorMenuSelectedBackground;  // "MenuSelectedBackground"
  TColorIG colorMenuSelectedBkDark;      // (no key) selected cells of the 2D table
  TColorIG colorMenuSelectedText;        // "MenuSelectedText"
  TColorIG colorMenuSeparator;           // "MenuSeparator"

  DString fontName;         // "Font": every interface font takes this name
  int Menu_en_ToolBar = 0;  // nonzero: the main window builds no menu bar
  int Menus_Owner_Draw = 0; // nonzero (or night): menu items are drawn by us

  int32_t estadoPropiedades = 0;  // 0 not loaded, 2 loading, 1 done
  int32_t estadoVColor = 0;       // 0 not loaded, 2 tried and failed, 1 loaded

  // ---- property table and skinned buttons (InitPropiedades) ----
  TDibIG dibFolderClosed;             // "props_arrow_folders_closed.png"
  TDibIG dibFolderOpen;               // "props_arrow_folders_open.png"
  TDibStretched9s bkSection;          // "props_background_section.png"
  TDibStretched9s bkSectionNegative;  // the same, colours inverted
  TDibStretched9s butNormal;          // "but_normal.png"
  TDibStretched9s butPressed;         // "but_pressed.png"
  TDibIG dibTreeChecks;               // "props_tree_checks.png"
  TDibIG dibArrowsNav;                // "props_arrows_nav.png": eight square frames
  TDibIG dibEdit;                     // "props_edit.png": three square frames
  TDibIG dibComboArrow;               // never loaded
  TDibIG dibUpDownArrow;              // "updown_arrow.png": square frames
  TDibIG dibButtonsMore;              // "buttons_more.png": three frames
  TDibIG dibFieldsSelect;             // "bot_fields_select.png"
  // ---- colour-scale legend (InitVColor) ----
  TDibStretched9s vcolorTitle;        // "vcolor_title_background.png"
  TDibStretched9s vcolorBackground;   // "vcolor_background.png"
  TDibIG dibVcolorShadowBar;          // "vcolor_shadow_bar.png"
  TDibIG dibVcolorIndicador;          // "vcolor_indicador.png"

  int visionNocturna = -1;  // -1 until the first Init, then "Vision_Nocturna"

  TSkinVornalis();
  ~TSkinVornalis();
  TSkinVornalis(const TSkinVornalis&) = delete;
  TSkinVornalis& operator=(const TSkinVornalis&) = delete;

  // Unforced, nothing happens while "Vision_Nocturna" still equals the night
  // flag; otherwise the defaults of the palette are set and the settings read.
  void Init(bool force);
  void Lee_GpsIni();
  void CambiosGpsIni() { Lee_GpsIni(); }
  // "SkinNight" or "SkinDay".
  const char* GetSkinSection() const;
  // Readers of one key of the skin section; a value missing or empty keeps
  // the current one.
  void LeeColor_GpsIni(const char* key, TColorIG& colour);
  void LeeInt_GpsIni(const char* key, int& value);
  void LeeString_GpsIni(const char* key, DString& value);

  // Loads the images of the property table once (state 1 even when some
  // are missing).
  void InitPropiedades();
  // Loads the four legend images once; state 1 only when all loaded, else 2.
  void InitVColor();

  // Frame of "props_arrows_nav.png" for the first or second arrow by state.
  bool Rect_props_arrows_nav(TRectIG& out, bool second, bool s1, bool s2, bool s0);
  // Frame of "props_edit.png": 0 when a, else 1 when b, else 2.
  bool Rect_props_edit(TRectIG& out, bool a, bool b);
  // Frame of "buttons_more.png": 2 when b, else 0 when a, else 1.
  TRectIG buttons_more_GetRect(bool a, bool b);
  // Frame 1 of "updown_arrow.png".
  TRectIG lists_arrows_GetRect_down();

  // The tick of checked menu items ("checkedbutton.png"), loaded on first use.
  TDibIG* GetMenuCheckedImage();
  static int GetHeight_Menu_Checked() { return 26; }
  // Draws the tick; nothing unless its image is exactly 26 pixels high.
  void Pinta_Menu_Checked(IDC& dc, const TRectIG& r, bool withIcon, bool atRight);
  // A plain outlined button when text is not empty (the caller draws the
  // text), else the skinned nine-slice with the tick when checked.
  void PintaBoton(IDC& dc, const TRectIG& r, bool pressed, const char* text, bool checked);
  // Close and add buttons of property sections. flags: 4 under the mouse,
  // 0x10 pressed, 0x20 keep r; otherwise r becomes the painted rectangle.
  void Pinta_BotonCerrarX(IDC& dc, TRectIG& r, int flags);
  void Pinta_BotonAd(IDC& dc, TRectIG& r, int flags);

  // The picture of a command: frame `icon` of the command sheet, or what
  // name selects (".elems N", ".campo N", ".icomm N", an image file, "0"
  // for none). False when there is no picture.
  bool GetCommandImage(int icon, const DString& name, TDibIG& out);

  // Frees the images made on first use and the tab skin's globals.
  void Delete();

 private:
  TDibIG* dibChecked_ = nullptr;
  TDibIG* dibButtons_ = nullptr;  // "buttons24.png"
  TDibIG* dibCampos_ = nullptr;   // "buttonsCampos24.png"
  TDibIG* dibElems_ = nullptr;    // "elements20.png"
  bool checkedTried_ = false;
  bool buttonsTried_ = false, camposTried_ = false, elemsTried_ = false;
};

// Colours of the friends service.
class TSkinTolbrin {
 public:
  TColorIG colores[10] = {{19, 27, 35},   {56, 62, 70},    {66, 72, 82},    {56, 62, 70},   {74, 111, 166},
                          {44, 169, 179}, {245, 245, 245}, {219, 219, 219}, {38, 192, 167}, {236, 106, 97}};
  // The colour of a signed amount in the given mode.
  TColorIG colorPorGasto(float x, int mode) const;
};

extern TSkinVornalis SkinVornalis;
extern TSkinTolbrin SkinTolbrin;
