#pragma once
// TButtonAdv: gives a push button placed on a form the program's own look
// without changing the form. It hides the designed QPushButton and puts in
// its place a host panel holding a paint box, painted from shared nine-patch
// images (or, without them, from colours) with hover, pressed, focus and
// disabled states, an optional picture and a caption of one or two lines.
// A click on the paint box clicks the designed button, so the form's own
// handlers and a QDialog's result keep working. Main thread only.

#include <memory>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/fontig.h"
#include "foundation/drawing/stretch9.h"
#include "foundation/text/dstring.h"
#include "platform/vcl/controls.h"

class QPushButton;
class QWidget;
class TDibIG;

class TButtonAdv {
 public:
  // The images and fonts that every skinned button shares.
  class TButtonDibs {
   public:
    int state = 0;  // 0 not loaded; 1 loaded; -1 an image file could not be read
    TFontIG normalFont;  // "Tahoma", 15 at the default screen scale
    TFontIG boldFont;    // the first line of a two-line caption
    TDibIGstretch9 normal, disabled, over, pressed;

    TButtonDibs();
    ~TButtonDibs();
    TButtonDibs(const TButtonDibs&) = delete;
    TButtonDibs& operator=(const TButtonDibs&) = delete;

    // Only the first call acts: makes the fonts and, withImages, reads
    // "commonButton[|Pressed|Over|Disabled].png" from the folder "imagenes"
    // of the program folder (each an 8-pixel nine-patch). A failed read is
    // reported (warning 32001), sets state -1 and leaves that image empty.
    void Load(bool withImages);
    // The image of a state: disabled, else pressed, else over, else normal.
    TDibIGstretch9& Get(bool pressed, bool hot, bool enabled);
    // Frees fonts and images (not those of SetBitmapBorde's owners); the
  // next Load starts again.
    void Clear();

   private:
    friend class TButtonAdv;
    std::unique_ptr<TDibIG> files_[4];  // normal, pressed, over, disabled, as read
  };
  static TButtonDibs Bdibs;

  bool twoLines = false;       // the caption's two lines split at its first line feed
  TDibIG* picture = nullptr;   // drawn beside the caption
  DString caption;
  QPushButton* designed = nullptr;
  QWidget* hostPanel = nullptr;  // stands in the designed button's place; the form owns it
  std::unique_ptr<TPaintBox> paintBox;
  bool pressed = false;  // left button down on the box, not yet released or dragged out
  bool hot = false;      // pointer over the box with the left button up
  bool focused = false;  // the host panel has the keyboard focus
  bool enabled = true;
  bool wordWrap = false;  // the designed button's dynamic property "WordWrap"
  bool ownsPicture = false;
  TColorIG background, hotBackground, border, hotBorder;

  // Takes over the designed button: its text becomes the caption, its icon
  // the picture (owned), and a custom context menu of it is still asked for.
  TButtonAdv(QPushButton* designed, bool loadImages);
  ~TButtonAdv();
  TButtonAdv(const TButtonAdv&) = delete;
  TButtonAdv& operator=(const TButtonAdv&) = delete;

  void iSetEnabled(bool value);
  void iSetCaption(const DString& text);
  // hot null: c with red, green and blue times 0.9.
  void SetBkColor(TColorIG c, const TColorIG* hotColour = nullptr);
  // hot null: c.
  void SetBorColor(TColorIG c, const TColorIG* hotColour = nullptr);
  // The button owns the picture from now on.
  void SetBitmapBoton(TDibIG* image);
  // Shared images: bit 1 normal, 2 pressed, 4 over, 8 disabled; the image
  // is not owned and must outlive the buttons.
  static void SetBitmapBorde(TDibIG* image, int which);
  void GetColors(bool isPressed, bool isHot, bool isEnabled, TColorIG& back, TColorIG& bord) const;

  // The caption colour for a base colour: black or white by contrast,
  // greyed when disabled.
  static TColorIG CaptionColour(TColorIG base, bool isEnabled);
  // With twoLineCaption, text split at its first line feed (false, and
  // nothing split, without one or for texts of two bytes or fewer).
  static bool SplitCaption(const DString& text, bool twoLineCaption, DString& first, DString& second);

  // The paint box's handlers (public so that owners and tests may drive them).
  void Paint();
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseLeave();
  void PanelEnter();
  void PanelExit();

 private:
  void Init(QPushButton* button, bool loadImages);
  void TakeDesignedLook(QPushButton& button, QWidget& box);
  void Repaint();
  bool Inside(int x, int y) const;
  struct Filter;
  Filter* filter_ = nullptr;  // child of the host panel
};
