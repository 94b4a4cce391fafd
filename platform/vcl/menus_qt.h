#pragma once
// The Qt side of the class-library menus, for the program's forms (to put a
// menu bar on a window) and for tests.

#include <QKeySequence>

#include "platform/vcl/menus.h"

class QAction;
class QMenu;
class QMenuBar;

namespace platform::vcl {

// The window's menu bar: made on first need, owned by the menu until a
// form's QMainWindow::setMenuBar takes it.
QMenuBar* MenuBar(TMainMenu& menu);
// The context menu's widget.
QMenu* PopupWidget(TPopupMenu& menu);
// The action behind an item; its data holds the item's tag.
QAction* Action(const TMenuItem& item);
// The widget of an item's submenu; null while it has no children.
QMenu* SubmenuWidget(const TMenuItem& item);
// The item behind an action; null for an action of no item.
TMenuItem* ItemOfAction(const QAction* action);

// A stored shortcut as a Qt key sequence, and back; empty / 0 for keys that
// have no counterpart.
QKeySequence KeySequenceOfShortCut(TShortCut shortcut);
TShortCut ShortCutOfKeySequence(const QKeySequence& keys);

}  // namespace platform::vcl
