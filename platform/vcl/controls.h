#pragma once
// The few class-library controls the drawing code relies on: a paint box,
// a scroll bar and the windowed parent they sit on. Each stands on a Qt
// widget that this header does not show (platform/vcl/controls_qt.h gives it
// to forms and tests), so foundation code may use them without Qt.
//
// A window's device context is its back buffer, a window surface of
// platform/gdi the size of the control: painting draws into it, and the
// widget only copies it to the screen. Controls live on the main thread. A
// parent outlives the controls placed on it.

#include <functional>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"

// Control styles; only what the drawing code sets.
enum TControlStyleFlag : unsigned {
  csOpaque = 1u << 0,  // the control paints all of its area: nothing is erased behind it
};

// A set of control styles, used as the class library's: `style << csOpaque`.
class TControlStyle {
 public:
  TControlStyle() = default;
  TControlStyle operator<<(TControlStyleFlag f) const { return TControlStyle(bits_ | f); }
  TControlStyle operator>>(TControlStyleFlag f) const { return TControlStyle(bits_ & ~unsigned(f)); }
  bool Contains(TControlStyleFlag f) const { return (bits_ & f) != 0; }
  bool operator==(const TControlStyle& o) const { return bits_ == o.bits_; }

 private:
  explicit TControlStyle(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

// The buttons and keys held during a pointer event, as the class library
// reports them: a button released is no longer in the state of its release.
enum TShiftStateFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,  // the press is the second of a double click
};

class TShiftState {
 public:
  TShiftState() = default;
  TShiftState operator<<(TShiftStateFlag f) const { return TShiftState(bits_ | f); }
  TShiftState operator>>(TShiftStateFlag f) const { return TShiftState(bits_ & ~unsigned(f)); }
  bool Contains(TShiftStateFlag f) const { return (bits_ & f) != 0; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TShiftState& o) const { return bits_ == o.bits_; }

 private:
  explicit TShiftState(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

class TControl;
class TWinControl;
class TControlCanvas;

// Pointer handlers. Positions are in the control's client pixels. A wheel
// delta is 120 a notch, positive away from the user; the handler sets
// handled to keep the wheel from the parent.
using TMouseEvent = std::function<void(TControl* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TControl* sender, TShiftState shift, int x, int y)>;
using TNotifyEvent = std::function<void(TControl* sender)>;
using TMouseWheelEvent =
    std::function<void(TControl* sender, TShiftState shift, int wheelDelta, int x, int y, bool& handled)>;
// x, y: where the popup was asked for, in the sender's client pixels; -1, -1
// when it was asked from the keyboard. An unhandled popup goes to the parent.
using TContextPopupEvent = std::function<void(void* sender, int x, int y, bool& handled)>;

// A drag between controls of the program (not between programs): the source
// starts it with BeginDrag while a button is held; the controls under the
// pointer are asked whether they take it, and the one under the release gets
// the drop when it said yes.
enum TDragState { dsDragEnter = 0, dsDragLeave = 1, dsDragMove = 2 };
using TDragOverEvent =
    std::function<void(TControl* sender, TControl* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TControl* sender, TControl* source, int x, int y)>;

class TControl {
 public:
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TWinControl* Parent() const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  // As set on the control: a control on a hidden parent may still be visible.
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The number of the screen's cursor shown over the control (crDefault:
  // the parent's). The cursor is taken from the table when set.
  TCursor Cursor() const;
  void SetCursor(TCursor cursor);
  TControlStyle ControlStyle() const;
  void SetControlStyle(TControlStyle style);
  // Asks for a repaint; it happens later, from the event loop.
  void Invalidate();

  // Delivered by the widget of a paint box or windowed control (moves also
  // with no button down); a button held keeps the pointer's events on the
  // control that it was pressed on until its release.
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TContextPopupEvent OnContextPopup;

  // Starts a drag with this control as its source. Immediate starts at once;
  // otherwise after the pointer moved threshold pixels (-1: the system's
  // distance) with the button still held; a release before that ends it
  // unseen and the release reaches the control as usual. While a drag runs
  // the source gets no pointer moves nor the release.
  void BeginDrag(bool immediate, int threshold = -1);
  // Ends the running drag of this control, with the drop on the control under
  // the pointer when drop is set and it took the drag.
  void EndDrag(bool drop);
  bool Dragging() const;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  // The drag that this control started ended; target is null when nothing
  // took the drop.
  std::function<void(TControl* sender, TControl* target, int x, int y)> OnEndDrag;

  struct Impl;  // defined in platform/vcl, over the widget
  Impl& impl() const { return *impl_; }

 protected:
  TControl();
  std::unique_ptr<Impl> impl_;
};

// A control with a window of its own that other controls sit on.
class TWinControl : public TControl {
 public:
  // A top-level window without a parent.
  explicit TWinControl(TWinControl* parent = nullptr);
  ~TWinControl() override;
  // The window, made on first need at the control's size; null when the
  // control has no area or no surface can be made.
  HWND Handle();
  bool HandleAllocated() const;

  // Takes the keyboard; nothing when the control cannot have it (hidden,
  // disabled). A click on the control or on a control placed on it gives it
  // the keyboard too.
  void SetFocus();
  bool Focused() const;
  TNotifyEvent OnEnter;  // it took the keyboard
  TNotifyEvent OnExit;   // it lost the keyboard
};

// The canvas of a control: the device context of its window surface, taken
// on first need and given back by FreeHandle (after each paint, and before
// the surface changes size).
class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl& control) : control_(control) {}
  ~TControlCanvas() override;
  TControlCanvas(const TControlCanvas&) = delete;
  TControlCanvas& operator=(const TControlCanvas&) = delete;

  // Throws std::runtime_error when the control has no window surface.
  HDC Handle() override;
  void FreeHandle();
  bool HandleAllocated() const { return dc_ != nullptr; }

 private:
  TControl& control_;
  HDC dc_ = nullptr;
  HWND window_ = nullptr;
};

// A control that its owner paints: OnPaint runs at every repaint and draws
// into the back buffer through Canvas(); the widget then shows the buffer.
class TPaintBox : public TControl {
 public:
  explicit TPaintBox(TWinControl* parent);
  ~TPaintBox() override;

  TCanvas* Canvas();
  std::function<void(TPaintBox* sender)> OnPaint;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

enum TScrollBarKind { sbHorizontal, sbVertical };

// A scroll bar in the class library's terms: positions run from Min to
// Max - PageSize + 1 (to Max with no page size), and a position outside is
// brought inside, as Windows does.
class TScrollBar : public TControl {
 public:
  explicit TScrollBar(TWinControl* parent, TScrollBarKind kind = sbHorizontal);
  ~TScrollBar() override;

  TScrollBarKind Kind() const;
  int Min() const;
  int Max() const;
  int PageSize() const;
  int Position() const;
  void SetMin(int v);
  void SetMax(int v);
  void SetPageSize(int v);
  void SetPosition(int v);
  // The steps of an arrow press and of a press on the track beside the
  // thumb; 1 each until set, as in the class library.
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  void SetSmallChange(int v) { smallChange_ = v; }
  void SetLargeChange(int v) { largeChange_ = v; }
  // Runs whenever the position changes, by the user or by the program.
  std::function<void(TScrollBar* sender)> OnChange;

 private:
  void ApplyRange();
  int min_ = 0, max_ = 100, pageSize_ = 0;
  int smallChange_ = 1, largeChange_ = 1;
};
