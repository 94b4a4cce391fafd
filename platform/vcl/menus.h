#pragma once
// The class library's menus as the command layer uses them: a tree of menu
// items under a menu bar or a context menu, each item with its caption,
// shortcut, states, picture index, a tag and its events, and owner drawing
// through a canvas. The Qt side (menu bar, menus, actions and the style that
// hands measuring and painting to the owner) is not shown here:
// platform/vcl/menus_qt.h gives it to forms and tests.
//
// An item owns the items added to it. The tag is a number, never an
// address: whoever needs a record behind an item keeps it in a table of its
// own and puts the record's id in the tag. Menus live on the main thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/unicodestring.h"

// A shortcut as command lists store it: a Windows virtual-key code with
// 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt. 0 is none.
using TShortCut = int32_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The shortcut as the menus show it ("Ctrl+Shift+S"); empty for none or a
// key that has no name here.
UnicodeString ShortCutToText(TShortCut shortcut);

// What the owner is asked to paint.
enum TOwnerDrawStateFlag : unsigned {
  odSelected = 1u << 0,
  odGrayed = 1u << 1,
  odChecked = 1u << 2,
  odHotLight = 1u << 3,  // under the mouse
};

class TOwnerDrawState {
 public:
  TOwnerDrawState() = default;
  TOwnerDrawState operator<<(TOwnerDrawStateFlag f) const { return TOwnerDrawState(bits_ | f); }
  bool Contains(TOwnerDrawStateFlag f) const { return (bits_ & f) != 0; }

 private:
  explicit TOwnerDrawState(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

class TControl;
class TMenu;

class TMenuItem {
 public:
  TMenuItem();
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // "-" makes the item a separator line.
  UnicodeString Caption() const;
  void SetCaption(const UnicodeString& caption);
  bool IsLine() const;
  TShortCut ShortCut() const;
  void SetShortCut(TShortCut shortcut);
  bool Checked() const;
  void SetChecked(bool checked);
  // Off (the default here): a click leaves Checked alone.
  bool AutoCheck() const;
  void SetAutoCheck(bool autoCheck);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  // Shown in bold.
  bool Default() const;
  void SetDefault(bool isDefault);
  // Index of the item's picture in its owner's pictures; -1 none.
  int ImageIndex() const;
  void SetImageIndex(int index);
  // As the class library keeps it: one byte.
  uint8_t GroupIndex() const;
  void SetGroupIndex(int index);
  // An id, 0 none.
  int64_t Tag() const;
  void SetTag(int64_t tag);

  // ---- the tree ----
  TMenuItem* Parent() const;
  int Count() const;
  TMenuItem* Items(int index) const;  // null outside 0..Count()-1
  int IndexOf(const TMenuItem* item) const;
  // Takes `item` (it leaves the parent it had).
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Frees the child at `index`.
  void Delete(int index);
  // Frees every child.
  void Clear();
  // The menu the item belongs to, through its parents; null while loose.
  TMenu* Menu() const;

  // ---- events ----
  // Runs OnClick (and turns Checked over when AutoCheck is on). A click
  // from the user, on an item without a submenu, comes here; an item with a
  // submenu is clicked when the submenu opens.
  void Click();
  std::function<void(TMenuItem* sender)> OnClick;
  // Owner drawing: `width` and `height` come in with the class library's
  // size. The rectangle given to the painter is the item's, in the
  // canvas's coordinates.
  std::function<void(TMenuItem* sender, TCanvas* canvas, int& width, int& height)> OnMeasureItem;
  std::function<void(TMenuItem* sender, TCanvas* canvas, const platform::gdi::GdiRect& rect,
                     TOwnerDrawState state)>
      OnAdvancedDrawItem;

  struct Impl;  // platform/vcl, over the action
  Impl& impl() const { return *impl_; }

 private:
  friend class TMenu;
  std::unique_ptr<Impl> impl_;
};

class TMenu {
 public:
  virtual ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  // The root; its children are the menu's entries.
  TMenuItem* Items() const { return items_.get(); }
  // On: items with an OnMeasureItem are measured by it; items with an
  // OnAdvancedDrawItem are painted by it.
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool on) { ownerDraw_ = on; }

 protected:
  TMenu();
  std::unique_ptr<TMenuItem> items_;
  bool ownerDraw_ = false;
};

// The menu bar of a window.
class TMainMenu : public TMenu {
 public:
  TMainMenu();
  ~TMainMenu() override;
};

// A context menu.
class TPopupMenu : public TMenu {
 public:
  TPopupMenu();
  ~TPopupMenu() override;
  // Shows the menu at a point of the screen and returns when it closes.
  void Popup(int x, int y);
  // The same at a point of a control, in its client coordinates.
  void PopupAt(TControl* control, int x, int y);
  // Runs before the menu shows.
  std::function<void(TPopupMenu* sender)> OnPopup;
};
