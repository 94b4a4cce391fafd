#pragma once
// What the application's show-hint handler is given and may change: the
// control under the mouse, where the hint shows, how soon it may show again
// and its text.
#include "platform/vcl/unicodestring.h"

class QWidget;

struct THintInfo {
  QWidget* HintControl = nullptr;
  int HintPosX = 0, HintPosY = 0;  // screen pixels
  int ReshowTimeout = 0;           // milliseconds
  UnicodeString HintStr;
};
