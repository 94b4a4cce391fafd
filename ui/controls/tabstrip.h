#pragma once
// TPestanyasLee: the program's own tab strip. It owns no window: its owner
// (the header of a frame set) hands it a drawing context and the tabs to
// paint, and forwards the pointer events of its paint box; releases report a
// tab to close or a new-window request for the owner to carry out. Images and
// colours come from the tab skin; without them no tab faces are drawn.
// Main thread only.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class IDC;
class TDibIG;

// One tab as the owner describes it. A caption starting with "noX__" is
// shown without those five characters and without a close button.
struct TStrPestanyaLee {
  DString texto;
  bool closable = true;
  TColorIG color = TColorIG(0u);
  void* pointer = nullptr;  // the owner's
  // Asked for the tab's badge with a TParamNumeroPestanya as argument.
  TFuncEvent onNumero;
  TDibIG* icon = nullptr;     // not owned, may be null
  TDibIG* iconSel = nullptr;  // for the selected tab; not owned
};

// The argument of a tab's count callback: the count it leaves is the badge.
struct TParamNumeroPestanya {
  int32_t numero = 0;
};

class TPestanyasLee {
 public:
  // Paint flags.
  enum : int32_t { eFlagNewWindow = 1, eFlagSingleTitle = 8, eFlagOwnWidths = 16 };
  // Parts under the pointer.
  enum : int32_t { ePartNone = 0, ePartTab = 1, ePartClose = 2, ePartNewWindow = 3 };
  // Tab index of the new-window button.
  static constexpr int32_t kTabNewWindow = -2;

  struct TPestanyaLee {
    TRectIG rect{0, 0, 0, 0};
    TRectIG rectX{0, 0, 0, 0};  // the close button; empty when there is none
  };

  int32_t hoverTab = -1;
  int32_t selectedTab = -1;
  int32_t hoverPart = ePartNone;
  int32_t pressedPart = ePartNone;
  bool showNewWindow = false;
  TRectIG rectNewWindow{0, 0, 0, 0};
  VectorS<TPestanyaLee> tabs{0, 5};
  TFontIG font;
  TFontIG fontSel;

  TPestanyasLee();
  TPestanyasLee(const TPestanyasLee&) = delete;
  TPestanyasLee& operator=(const TPestanyasLee&) = delete;

  // Makes both fonts again with this face (on a change of the day/night look).
  void SetFont(const char* name);

  // Paints the strip: the whole header in the strip colour, the tabs in
  // areaTabs. focused is the tab whose frame holds the focus, or -1.
  void Pinta_Header(IDC& dc, const TRectIG& areaTabs, const TRectIG& whole, VectorS<TStrPestanyaLee>& list,
                    int selected, int focused, int flags);
  void InitPaint(IDC& dc, int count, int selected);
  // The three-line accent: along x a line left to right at the bottom (top
  // for a positive step), along y one top to bottom at the right (left for a
  // positive step); lines further in by step each. Along x the lines leave
  // out gapFrom..gapTo unless gapFrom is negative.
  static void Pinta_Linea_Focus(IDC& dc, bool alongX, int step, const TRectIG& r, bool focused, int gapFrom,
                                int gapTo);

  void MouseMoveOver(const TPointIG& p, bool& repaint);
  void MouseDown(const TPointIG& p, bool& repaint, int& tab, int& part);
  // closeTab: the selected tab when both press and release were on its close
  // button, else -1; newWindow when both were on the new-window button.
  void MouseUp(const TPointIG& p, bool& repaint, int& closeTab, bool& newWindow);
  void MouseLeave(bool& repaint);
  // Tab and part under p, from the rectangles of the last paint; tab -2 with
  // part 3 for the new-window button, -1 and 0 for nothing.
  void Localiza_Pestanya(const TPointIG& p, int& tab, int& part) const;

 private:
  void Pinta_Una(IDC& dc, const TRectIG& area, int i, int& x, const DString& caption, TRectIG& out, bool focusTab,
                 bool closable, int equalWidth, int badge, TDibIG* icon, TDibIG* iconSel);
  void Pinta_Pestanya(IDC& dc, const TRectIG& r, const DString& caption, int state, TRectIG& rectX, bool closable,
                      int badge, TDibIG* icon);
  void Pinta_BotonCerrarX(IDC& dc, TRectIG& r, int state);
  void Pinta_Add(IDC& dc, const TRectIG& area, int x);
  void Guarda(int i, const TRectIG& r, const TRectIG& rectX);
};
