#pragma once
// The program's own toolbars: a bar is an ordered list of buttons painted as
// one row (or one column of a vertical set) through a drawing context. Bars
// own no window: the toolbar set (toolbarsvorna.h) paints them on its
// owner's paint box and hit-tests the rectangles they were last painted at.
// A bar never wraps: when one with a flexible separator is too short, the
// buttons that do not fit give way to a "more" button.
//
// Lengths are pixels at 96 dpi, multiplied by the screen scale
// (IDC::GetDefaultScreenScale) and truncated, unless a comment says otherwise.

#include <memory>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"

class IDC;
class TControl;
class TToolBarQOR;
class TToolBarsVorna;
class TToolButtonQOR;
class TVectorComandas;

// What a button's callbacks receive.
struct TParamsToolButtonQOR {
  void* userData;        // the button's
  IDC* dc = nullptr;     // set by the caller where there is one
  TRectIG rect{0, 0, 0, 0};
  DString text;          // the hint callback leaves the hint here
  DString key;           // the caller copies the button's key here
  TToolButtonQOR* button;

  explicit TParamsToolButtonQOR(TToolButtonQOR& b);
};

// A button; the icon is the bitmap the button is.
class TToolButtonQOR : public TDibIG {
 public:
  enum TKind {
    eIcon = 0,            // icon, optional caption and arrow
    eSeparator = 1,       // a line
    eSeparatorRight = 2,  // the buttons after it go to the far end
    eSeparatorAncho = 3,  // takes a share of the free length
    eWinControl = 4,      // hosts a class-library control
    eLabel = 5,           // caption only, never greyed
    eTextButton = 6,      // caption in a coloured box
    eIconLink = 7,        // icon and caption in link colour, underlined
  };
  // Bits of GetSize's parts.
  enum { ePartIcon = 1, ePartCaption = 2, ePartArrow = 4, ePartAll = 7 };

  std::unique_ptr<TDibIG> dibDisable;  // made on first need
  std::unique_ptr<TDibIG> dibInverso;  // made on first need
  TDibIG* lastCallbackIcon = nullptr;  // not owned: the frame compares it to see a change
  TControl* control = nullptr;         // not owned; the hosted-control kind only
  DString caption, hint, key;
  TRectIG rectPainted{0, 0, 0, 0};     // where the last paint put it; hit tests use it
  int kind = eIcon;
  bool checked = false, visible = true, enabled = true, arrow = false;
  TVectorComandas* menu = nullptr;     // not owned: offered when the button is pressed
  int firstHidden = -1;                // the more button only
  TColorIG textColor{TColorIG::kNull};       // null: the set's text colour
  TColorIG boxColor{0u};                     // text buttons
  TColorIG boxBorderColor{TColorIG::kNull};  // text buttons; null: no border
  bool overflowable = true;            // may give way to the more button
  void* userData = nullptr;            // handed back to the callbacks
  // The icon to show instead of the button's own (null: its own).
  TDibIG* (*onIcon)(TParamsToolButtonQOR&) = nullptr;
  // Leaves the hint in the record's text.
  void (*onHint)(TParamsToolButtonQOR&) = nullptr;
  // Draws the icon cell (the record's rectangle); true when nothing else is
  // to be drawn for the icon.
  bool (*onPaint)(TParamsToolButtonQOR&) = nullptr;
  // Leaves the icon's size as the record's rectangle.
  void (*onMeasure)(TParamsToolButtonQOR&) = nullptr;

  TToolButtonQOR() = default;

  // The width and height the given parts need (ePart* bits); the caption
  // is measured in the context's current font.
  void GetSize(IDC& dc, int& width, int& height, int parts);
  // The grey, half-transparent look of a disabled button, made once.
  void CreaDibDisable();
  // The look on a dark fill: a grey icon negated, a coloured one as it is.
  void CreaDibInverso();
};

// What the button-moved event of a bar receives as its argument.
struct TToolButtonMovedQOR {
  TPointIG pressed;  // (button index, bar index) of the press
  int released;      // the button index of the release, on the same bar
};

class TToolBarQOR {
 public:
  static constexpr int kMoreIndex = 9999;
  // The length, unscaled, kept for the more button at the end of a bar.
  static constexpr int kMoreWidth = 40;

  // The bar's visibility as the class library's property: it reads false
  // for a bar without buttons, whatever was assigned.
  class TPropertyvisible {
   public:
    explicit TPropertyvisible(TToolBarQOR& bar) : bar_(bar) {}
    TPropertyvisible(const TPropertyvisible&) = delete;
    operator bool() const;
    TPropertyvisible& operator=(bool v);
    bool operator==(bool v) const { return bool(*this) == v; }

   private:
    TToolBarQOR& bar_;
  };

  bool showCaptions = false;  // false: AddControl stores no caption
  bool showIcons = true;
  TPropertyvisible visible{*this};
  bool dragHighlight = false;  // a frame round the bar while a drop is offered
  int listKind = 0;            // ETipoComandasVornalis of the list shown
  TVectorComandas* commands = nullptr;  // not owned; the more button's menu
  DString name;                         // drawn at the start when not empty
  TColorIG background{TColorIG::kNull};  // null: the set's background
  TFuncEvent onButtonMoved;  // a press and a release on different buttons (TToolButtonMovedQOR*)
  TDibIG moreImage;
  int margin = 12, iconSize = 24;  // unscaled

  explicit TToolBarQOR(TToolBarsVorna& owner);
  TToolBarQOR(const TToolBarQOR&) = delete;
  TToolBarQOR& operator=(const TToolBarQOR&) = delete;
  ~TToolBarQOR();

  TToolBarsVorna& Owner() const { return owner_; }
  int Count() const { return int(buttons_.size()); }
  bool iGetVisible() const { return visible_ && !buttons_.empty(); }
  void iSetVisible(bool v) { visible_ = v; }

  // Each appends a button and returns it. The image, when given, is copied.
  TToolButtonQOR* AddControl(const char* caption, TDibIG* image, const char* key, bool arrow, TColorIG textColor,
                             bool forceCaption);
  TToolButtonQOR* AddTextButton(const char* hint, const char* caption, const char* key);
  TToolButtonQOR* AddIconLink(const char* hint, const char* caption, TDibIG* image, const char* key);
  // In a set of rows the control's height becomes the icon size minus one.
  TToolButtonQOR* AddWinControl(TControl* control, const char* key);
  TToolButtonQOR* AddSeparator();
  TToolButtonQOR* AddSeparatorAlignRight();
  TToolButtonQOR* AddSeparatorAncho();
  TToolButtonQOR* AddLabel(const char* text);
  // Deletes every button but the more button.
  void Clear();
  // The button at the index, kMoreIndex the more button; null out of range.
  TToolButtonQOR* GetTool(int index);
  TToolButtonQOR& MoreButton() { return more_; }

  // kMoreIndex when the more button is visible and was painted over the
  // point; else the first visible button painted over it when it is enabled
  // (or acceptDisabled); else -1.
  int BuscaToolXY(const TPointIG& p, bool acceptDisabled);
  int Height() const;
  // Stores the icon size; the margin centres it in the bar's height.
  void SetHeight(int iconSize, int barHeight);
  // The length buttons first..last need along the bar, margins included.
  int GetSizeXgrupo(IDC& dc, int first, int last);
  // Paints the bar in the band of r that starts at position (along the
  // stacking axis) and advances position by the bar's height. hot and
  // pressed name buttons (kMoreIndex, -1 none).
  void Pinta(IDC& dc, const TRectIG& r, int& position, int hot, int pressed);
  // Paints one button of the band at the running coordinate x and advances
  // it; an invisible button is skipped.
  void Pinta_Tool(IDC& dc, const TRectIG& band, int& x, TToolButtonQOR& b, bool hot, bool pressed);

 private:
  TToolButtonQOR* Add(int kind, bool enabled, bool overflowable);

  TToolBarsVorna& owner_;
  bool visible_ = true;
  std::vector<std::unique_ptr<TToolButtonQOR>> buttons_;
  TToolButtonQOR more_;
  bool moreReady_ = false;
};
