// Stored shortcuts (Windows virtual-key codes with modifier bits) to Qt key
// sequences and back.
#include <QKeySequence>

#include <array>

#include "platform/vcl/menus.h"
#include "platform/vcl/menus_qt.h"

namespace {

struct TKeyPair {
  int vk;
  int qt;
};

// Keys whose code is not their character. Letters and digits are the same
// in both (0x30-0x39, 0x41-0x5A); the punctuation keys are those of a US
// keyboard, as command lists were written for one.
constexpr std::array<TKeyPair, 38> kKeys{{
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},      {0x0D, Qt::Key_Return},   {0x13, Qt::Key_Pause},
    {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},    {0x21, Qt::Key_PageUp},   {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},       {0x24, Qt::Key_Home},     {0x25, Qt::Key_Left},     {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},     {0x2C, Qt::Key_Print},    {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},    {0x6A, Qt::Key_Asterisk}, {0x6B, Qt::Key_Plus},     {0x6D, Qt::Key_Minus},
    {0x6E, Qt::Key_Period},    {0x6F, Qt::Key_Slash},    {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal},
    {0xBC, Qt::Key_Comma},     {0xBD, Qt::Key_Minus},    {0xBE, Qt::Key_Period},   {0xBF, Qt::Key_Slash},
    {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight},
    {0xDE, Qt::Key_Apostrophe}, {0x90, Qt::Key_NumLock}, {0x91, Qt::Key_ScrollLock}, {0x14, Qt::Key_CapsLock},
    {0x5D, Qt::Key_Menu},      {0x03, Qt::Key_Cancel},
}};

// The number-pad keys with their own codes.
bool NumPad(int vk) { return (vk >= 0x60 && vk <= 0x6F && vk != 0x6C); }

int QtKeyOfVk(int vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  if (vk >= 0x60 && vk <= 0x69) return Qt::Key_0 + (vk - 0x60);
  for (const TKeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  return 0;
}

int VkOfQtKey(int key, bool keypad) {
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  for (const TKeyPair& k : kKeys)
    if (k.qt == key && NumPad(k.vk) == keypad) return k.vk;
  // A number-pad sign that has no pad code of its own.
  for (const TKeyPair& k : kKeys)
    if (k.qt == key) return k.vk;
  return 0;
}

}  // namespace

namespace platform::vcl {

QKeySequence KeySequenceOfShortCut(TShortCut shortcut) {
  const int key = QtKeyOfVk(shortcut & 0xFF);
  if (shortcut <= 0 || (shortcut & ~0xE0FF) != 0 || key == 0) return QKeySequence();
  int mods = 0;
  if (shortcut & scShift) mods |= Qt::ShiftModifier;
  if (shortcut & scCtrl) mods |= Qt::ControlModifier;
  if (shortcut & scAlt) mods |= Qt::AltModifier;
  if (NumPad(shortcut & 0xFF)) mods |= Qt::KeypadModifier;
  return QKeySequence(key | mods);
}

TShortCut ShortCutOfKeySequence(const QKeySequence& keys) {
  if (keys.count() != 1) return 0;
  const QKeyCombination c = keys[0];
  const Qt::KeyboardModifiers m = c.keyboardModifiers();
  const int vk = VkOfQtKey(c.key(), m.testFlag(Qt::KeypadModifier));
  if (vk == 0) return 0;
  TShortCut s = vk;
  if (m & Qt::ShiftModifier) s |= scShift;
  if (m & Qt::ControlModifier) s |= scCtrl;
  if (m & Qt::AltModifier) s |= scAlt;
  return s;
}

}  // namespace platform::vcl

UnicodeString ShortCutToText(TShortCut shortcut) {
  // The portable form reads the same on every desktop ("Ctrl+S").
  const QString text = platform::vcl::KeySequenceOfShortCut(shortcut).toString(QKeySequence::PortableText);
  return UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
}
