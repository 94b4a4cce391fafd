#pragma once
// The pointer and key state as of now, outside any event handler: what a
// timer needs to follow a drag whose moves it is not handed. One provider
// answers for the program; the default reads Qt, tests install their own.
// Main thread only.

namespace platform::vcl {

// Windows virtual-key codes of the mouse buttons and modifier keys, the
// keys the default provider knows.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;

class TAsyncInput {
 public:
  virtual ~TAsyncInput() = default;
  // The cursor in screen pixels.
  virtual void CursorPos(int& x, int& y) const = 0;
  // Whether the key or mouse button of that virtual-key code is down.
  virtual bool KeyDown(int vk) const = 0;
};

// Not owned; null restores the default. The default takes the cursor from
// the window system and the buttons and modifiers from the last input
// events Qt saw; other keys read as up, and without a GUI application
// everything is up at (0, 0).
void SetAsyncInput(const TAsyncInput* input);
const TAsyncInput& AsyncInput();

}  // namespace platform::vcl
