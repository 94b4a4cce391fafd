#pragma once
// A one-line text box placed over a painted control, as the painted views use
// it to rename a row in place. It stands on a Qt line edit that this header
// does not show. Text is UTF-8.

#include <functional>
#include <string>

#include "platform/vcl/controls.h"

class TEdit : public TControl {
 public:
  explicit TEdit(TWinControl* parent);
  ~TEdit() override;

  std::string Text() const;
  void SetText(const std::string& text);
  // Takes the keyboard; nothing when the box cannot have it (hidden).
  void SetFocus();
  bool Focused() const;

  // The box lost the keyboard focus.
  TNotifyEvent OnExit;
  // A key pressed in the box, as a Windows virtual-key code (Enter 13,
  // Escape 27); the other keys go on to the box as typed. Setting key to 0
  // keeps the key from the box.
  std::function<void(TControl* sender, int& key, TShiftState shift)> OnKeyDown;
};
