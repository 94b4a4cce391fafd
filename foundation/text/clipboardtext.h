#pragma once
// Text on the system clipboard, for the copy and paste commands. The
// clipboard belongs to the user interface, which installs the hook at
// start-up; without a hook both functions do nothing.

class DString;

// What the user interface gives of the clipboard. Every member must be set.
struct TClipboardHook {
  // Opens the clipboard for reading; false when it cannot be opened.
  bool (*open)();
  void (*close)();
  // The clipboard's Unicode text, or null when it holds none; valid until
  // close.
  const char16_t* (*unicodeText)();
  // The number of files in the clipboard's dropped-file list (0 without
  // one), and the path of file i, valid until close.
  int (*fileCount)();
  const char16_t* (*filePath)(int i);
  // Puts a text on the clipboard.
  void (*setText)(const char16_t* text);
};

// Installs hook (null removes it); returns the one installed before.
const TClipboardHook* SetClipboardHook(const TClipboardHook* hook);
const TClipboardHook* GetClipboardHook();

// out receives the clipboard's Unicode text as UTF-8 or, without text, the
// path of the only file of a dropped-file list. In every other case, and
// when the clipboard cannot be opened, out is unchanged.
void Clipboard_GetTextBuf(DString& out);
// Puts the UTF-8 text on the clipboard.
void Clipboard_SetTextBuf(const DString& text);
