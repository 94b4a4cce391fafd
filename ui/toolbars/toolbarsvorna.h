#pragma once
// TToolBarsVorna: toolbars stacked on one surface (rows downwards, or
// columns from the left in a vertical set), painted together, with the
// pointer state: the button under the pointer (hot) and the one held down
// (pressed). The owner forwards its paint box's paint and pointer events;
// each call says whether a repaint is needed, and the owner turns the keys
// of presses into commands.
//
// A position is (button index, bar index); (-1, -1) names nothing and
// button index TToolBarQOR::kMoreIndex a bar's more button.

#include <memory>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "ui/toolbars/toolbarqor.h"

class IDC;

class TToolBarsVorna {
 public:
  TColorIG background{0u};
  TColorIG textColor{0u};
  bool vertical = false;
  TFontIG fontNormal, fontUnderline;  // from the skin's font, made on first paint
  TPointIG pressed{-1, -1};
  TPointIG hot{-1, -1};

  TToolBarsVorna();
  ~TToolBarsVorna();
  TToolBarsVorna(const TToolBarsVorna&) = delete;
  TToolBarsVorna& operator=(const TToolBarsVorna&) = delete;

  // The bar at the index; with create, a missing one is made there.
  // Null for a negative index, or a missing bar without create.
  TToolBarQOR* Get(int index, bool create);
  int Count() const { return int(bars_.size()); }
  // The sum of the visible bars' heights, plus 1 when not 0.
  int Height() const;
  void Pinta(IDC& dc);
  // Remakes both fonts from the skin's font name.
  void Actu_Fuentes_Skin();

  // The button at p, or null; position receives where it is. onArrow tells
  // whether p is on the button's drop-down arrow, or the button opens a
  // menu. keepBar keeps the bar index when no button is hit.
  TToolButtonQOR* BuscaToolBarXY(const TPointIG& p, TPointIG& position, bool& onArrow, bool keepBar,
                                 bool acceptDisabled);
  // A press: the pressed button (null on nothing or a disabled button),
  // whose key goes to key.
  TToolButtonQOR* MouseDown(const TPointIG& p, bool& repaint, DString& key, bool& onArrow);
  // A release: key receives the pressed button's key when released on it;
  // otherwise key is left alone.
  void MouseUp(const TPointIG& p, bool& repaint, DString& key);
  void MouseMove(const TPointIG& p, bool& repaint);
  void MouseLeave(bool& repaint);

  // The hint of the hot button; text is left alone when nothing is hot.
  void GetHint(DString& text);
  // Where a drop-down menu of the pressed button opens: one pixel below its
  // bottom-left corner; (0, 0) when nothing is pressed.
  TPointIG GetCoordsBotMenu();
  // changed tells whether the visibility as read changes; hosted controls
  // follow the bar.
  void SetBarVisible(int index, bool visible, bool& changed);
  void SetToolName(int index, const char* name);
  void SetColors(TColorIG background, TColorIG text);
  // Clears every bar's drag highlight; true when one was set.
  bool LeaveDrag();

 private:
  TToolButtonQOR* ButtonAt(const TPointIG& position);

  std::vector<std::unique_ptr<TToolBarQOR>> bars_;
};
