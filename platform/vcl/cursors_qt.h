#pragma once
// The Qt side of the cursor table, for the controls, the program's forms and
// tests.

#include <QCursor>

#include "platform/vcl/cursors.h"

namespace platform::vcl {

// The cursor of the handle: its shape, or its picture with the hot spot.
// The arrow for null. Needs the GUI application for a picture.
QCursor QtCursor(HCURSOR cursor);
// The cursor registered under the number; the arrow when there is none.
QCursor QtCursor(TCursor number);

}  // namespace platform::vcl
