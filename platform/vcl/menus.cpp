// The menus over Qt: each item is a QAction (its data holds the tag); the
// children of an item sit on a QMenu that the action opens, the entries of a
// menu bar on a QMenuBar. One proxy style, set on every such widget, hands
// measuring and painting to the owner's events.
#include "platform/vcl/menus.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <vector>

#include "platform/vcl/controls_p.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/menus_qt.h"

namespace gdi = platform::gdi;

namespace {

class TItemAction : public QAction {
 public:
  explicit TItemAction(TMenuItem& item) : item_(item) {}
  TMenuItem& Item() const { return item_; }

 private:
  TMenuItem& item_;
};

// The style asks for the size or the picture of an item with an option only;
// the widget remembers which action it last filled an option for, which is
// the one being measured or painted.
template <class Base>
class TRemembering : public Base {
 public:
  mutable const QAction* current = nullptr;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
    Base::initStyleOption(option, action);
    current = action;
  }
};

using TItemMenu = TRemembering<QMenu>;
using TItemMenuBar = TRemembering<QMenuBar>;

class TCanvasDC : public TCanvas {
 public:
  explicit TCanvasDC(HDC dc) : dc_(dc) {}
  HDC Handle() override { return dc_; }

 private:
  HDC dc_;
};

TMenuItem* ItemBeingStyled(const QWidget* widget) {
  const QAction* action = nullptr;
  if (auto* m = dynamic_cast<const TItemMenu*>(widget)) action = m->current;
  if (auto* b = dynamic_cast<const TItemMenuBar*>(widget)) action = b->current;
  TMenuItem* item = platform::vcl::ItemOfAction(action);
  if (!item) return nullptr;
  TMenu* menu = item->Menu();
  return menu && menu->OwnerDraw() ? item : nullptr;
}

class TMenuStyle : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem && type != CT_MenuBarItem) return base;
    TMenuItem* item = ItemBeingStyled(widget);
    if (!item || !item->OnMeasureItem) return base;
    int w = base.width(), h = base.height();
    HDC dc = gdi::CreateCompatibleDC(nullptr);
    if (!dc) return base;
    TCanvasDC canvas(dc);
    item->OnMeasureItem(item, &canvas, w, h);
    gdi::DeleteDC(dc);
    return QSize(w, h);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    TMenuItem* item = (element == CE_MenuItem || element == CE_MenuBarItem) ? ItemBeingStyled(widget) : nullptr;
    if (!item || !item->OnAdvancedDrawItem || !Paint(*item, *option, *painter))
      QProxyStyle::drawControl(element, option, painter, widget);
  }

 private:
  // The owner paints into a bitmap the item's size, which is then shown.
  static bool Paint(TMenuItem& item, const QStyleOption& option, QPainter& painter) {
    const int w = option.rect.width(), h = option.rect.height();
    if (w < 1 || h < 1) return false;
    gdi::BITMAPINFO info;
    info.header.width = w;
    info.header.height = -h;
    info.header.bit_count = 32;
    void* bits = nullptr;
    HBITMAP bitmap = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits);
    if (!bitmap || !bits) return false;
    HDC dc = gdi::CreateCompatibleDC(nullptr);
    if (!dc) {
      gdi::DeleteObject(bitmap);
      return false;
    }
    HBITMAP old = gdi::SelectObject(dc, bitmap);
    TOwnerDrawState state;
    if (option.state & State_Selected) state = state << odSelected;
    if (!(option.state & State_Enabled)) state = state << odGrayed;
    if (item.Checked()) state = state << odChecked;
    if (option.state & State_MouseOver) state = state << odHotLight;
    TCanvasDC canvas(dc);
    item.OnAdvancedDrawItem(&item, &canvas, gdi::GdiRect{0, 0, w, h}, state);
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::BitmapDescription d;
    if (gdi::GetObject(bitmap, d) && d.bits) {
      QImage shown(w, h, QImage::Format_RGB32);
      platform::vcl::CopyOpaque(d, shown, shown.rect());
      painter.drawImage(option.rect.topLeft(), shown);
    }
    gdi::DeleteObject(bitmap);
    return true;
  }
};

QStyle* MenuStyle() {
  static QPointer<TMenuStyle> style;
  if (!style) {
    style = new TMenuStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

struct TMenuItem::Impl {
  TMenuItem& self;
  TMenuItem* parent = nullptr;
  TMenu* menu = nullptr;            // the root only
  std::vector<TMenuItem*> children;  // owned
  UnicodeString caption;
  TShortCut shortcut = 0;
  bool checked = false, autoCheck = false, enabled = true, visible = true, isDefault = false;
  int image = -1;
  uint8_t group = 0;
  TItemAction action;
  // Where the children's actions sit: the submenu, or the root's bar or
  // context menu. Made on first need; ours while no window took it.
  QPointer<QWidget> container;

  explicit Impl(TMenuItem& item) : self(item), action(item) {
    QObject::connect(&action, &QAction::triggered, [this] { Triggered(); });
  }
  ~Impl() {
    if (container && !container->parentWidget()) delete container.data();
  }

  void Triggered() {
    // The class library checks only what asks for it.
    if (!autoCheck) action.setChecked(checked);
    self.Click();
  }

  QWidget* Container() {
    if (container) return container;
    if (dynamic_cast<TMainMenu*>(menu)) {
      auto* bar = new TItemMenuBar;
      bar->setStyle(MenuStyle());
      container = bar;
      return bar;
    }
    auto* m = new TItemMenu;
    m->setStyle(MenuStyle());
    if (menu) {
      // A context menu's root: opening it is the popup event.
      auto* popup = dynamic_cast<TPopupMenu*>(menu);
      QObject::connect(m, &QMenu::aboutToShow, [popup] {
        if (popup && popup->OnPopup) popup->OnPopup(popup);
      });
    } else {
      action.setMenu(m);
      QObject::connect(m, &QMenu::aboutToShow, [this] { self.Click(); });
    }
    container = m;
    return m;
  }

  void ShowCaption() {
    const QString text = QString::fromUtf16(caption.c_str(), caption.Length());
    action.setSeparator(text == QLatin1String("-"));
    action.setText(text);
  }
};

// ---- items ----

TMenuItem::TMenuItem() : impl_(std::make_unique<Impl>(*this)) {}

TMenuItem::~TMenuItem() {
  Clear();
  if (impl_->parent) {
    auto& siblings = impl_->parent->impl_->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

UnicodeString TMenuItem::Caption() const { return impl_->caption; }
void TMenuItem::SetCaption(const UnicodeString& caption) {
  impl_->caption = caption;
  impl_->ShowCaption();
}
bool TMenuItem::IsLine() const { return impl_->caption == UnicodeString(u"-"); }

TShortCut TMenuItem::ShortCut() const { return impl_->shortcut; }
void TMenuItem::SetShortCut(TShortCut shortcut) {
  impl_->shortcut = shortcut;
  impl_->action.setShortcut(platform::vcl::KeySequenceOfShortCut(shortcut));
}

bool TMenuItem::Checked() const { return impl_->checked; }
void TMenuItem::SetChecked(bool checked) {
  impl_->checked = checked;
  impl_->action.setCheckable(checked || impl_->autoCheck);
  impl_->action.setChecked(checked);
}
bool TMenuItem::AutoCheck() const { return impl_->autoCheck; }
void TMenuItem::SetAutoCheck(bool autoCheck) {
  impl_->autoCheck = autoCheck;
  impl_->action.setCheckable(impl_->checked || autoCheck);
}
bool TMenuItem::Enabled() const { return impl_->enabled; }
void TMenuItem::SetEnabled(bool enabled) {
  impl_->enabled = enabled;
  impl_->action.setEnabled(enabled);
}
bool TMenuItem::Visible() const { return impl_->visible; }
void TMenuItem::SetVisible(bool visible) {
  impl_->visible = visible;
  impl_->action.setVisible(visible);
}
bool TMenuItem::Default() const { return impl_->isDefault; }
void TMenuItem::SetDefault(bool isDefault) {
  impl_->isDefault = isDefault;
  QFont f = impl_->action.font();
  f.setBold(isDefault);
  impl_->action.setFont(f);
}
int TMenuItem::ImageIndex() const { return impl_->image; }
void TMenuItem::SetImageIndex(int index) { impl_->image = index < 0 ? -1 : index; }
uint8_t TMenuItem::GroupIndex() const { return impl_->group; }
void TMenuItem::SetGroupIndex(int index) { impl_->group = static_cast<uint8_t>(index); }
int64_t TMenuItem::Tag() const { return impl_->action.data().toLongLong(); }
void TMenuItem::SetTag(int64_t tag) { impl_->action.setData(QVariant::fromValue<qlonglong>(tag)); }

TMenuItem* TMenuItem::Parent() const { return impl_->parent; }
int TMenuItem::Count() const { return static_cast<int>(impl_->children.size()); }
TMenuItem* TMenuItem::Items(int index) const {
  return index >= 0 && index < Count() ? impl_->children[size_t(index)] : nullptr;
}
int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto& c = impl_->children;
  auto it = std::find(c.begin(), c.end(), item);
  return it == c.end() ? -1 : static_cast<int>(it - c.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item == this) return;
  if (TMenuItem* old = item->impl_->parent) {
    old->impl_->children.erase(std::remove(old->impl_->children.begin(), old->impl_->children.end(), item),
                               old->impl_->children.end());
    if (old->impl_->container) old->impl_->container->removeAction(&item->impl_->action);
  }
  index = std::clamp(index, 0, Count());
  TMenuItem* next = Items(index);
  impl_->children.insert(impl_->children.begin() + index, item);
  item->impl_->parent = this;
  impl_->Container()->insertAction(next ? &next->impl_->action : nullptr, &item->impl_->action);
}

void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  delete item;  // leaves the list itself
}

void TMenuItem::Clear() {
  // Deepest and last first, as the class library frees them.
  while (!impl_->children.empty()) delete impl_->children.back();
}

TMenu* TMenuItem::Menu() const {
  const TMenuItem* i = this;
  while (i->impl_->parent) i = i->impl_->parent;
  return i->impl_->menu;
}

void TMenuItem::Click() {
  if (impl_->autoCheck) SetChecked(!impl_->checked);
  if (OnClick) OnClick(this);
}

// ---- menus ----

TMenu::TMenu() : items_(std::make_unique<TMenuItem>()) { items_->impl_->menu = this; }
TMenu::~TMenu() = default;

TMainMenu::TMainMenu() = default;
TMainMenu::~TMainMenu() = default;

TPopupMenu::TPopupMenu() = default;
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) { platform::vcl::PopupWidget(*this)->exec(QPoint(x, y)); }

void TPopupMenu::PopupAt(TControl* control, int x, int y) {
  QWidget* w = control ? platform::vcl::Widget(*control) : nullptr;
  const QPoint p = w ? w->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
  Popup(p.x(), p.y());
}

namespace platform::vcl {

QMenuBar* MenuBar(TMainMenu& menu) { return static_cast<QMenuBar*>(menu.Items()->impl().Container()); }

QMenu* PopupWidget(TPopupMenu& menu) { return static_cast<QMenu*>(menu.Items()->impl().Container()); }

QAction* Action(const TMenuItem& item) { return &item.impl().action; }

QMenu* SubmenuWidget(const TMenuItem& item) {
  return item.Parent() && item.Count() > 0 ? dynamic_cast<QMenu*>(item.impl().container.data()) : nullptr;
}

TMenuItem* ItemOfAction(const QAction* action) {
  auto* a = dynamic_cast<const TItemAction*>(action);
  return a ? &a->Item() : nullptr;
}

}  // namespace platform::vcl
