#pragma once
// The Qt side of the class-library controls, for the program's forms (to
// place a control in a layout) and for tests.

#include "platform/vcl/controls.h"

class QWidget;

namespace platform::vcl {

// The widget behind a control; null once Qt deleted it with its parent.
QWidget* Widget(const TControl& control);
// The control's back buffer; null until something drew into it.
HWND WindowSurface(const TControl& control);
// The widget whose window surface is `window`; null for none (or no
// application of widgets).
QWidget* WidgetOfWindow(HWND window);

}  // namespace platform::vcl
