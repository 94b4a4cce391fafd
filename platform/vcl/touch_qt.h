#pragma once
// The Qt side of touch input: the widget that handles a touch event turns it
// into a handle for the code that reads touch points.

#include "platform/vcl/touch.h"

class QTouchEvent;

namespace platform::vcl {

// A handle holding the event's points (count receives their number), to be
// closed with CloseTouchInputHandle.
HTOUCHINPUT OpenTouchInput(const QTouchEvent& event, unsigned& count);

}  // namespace platform::vcl
