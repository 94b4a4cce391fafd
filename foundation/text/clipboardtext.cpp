#include "foundation/text/clipboardtext.h"

#include <atomic>

#include "foundation/text/dstring.h"
#include "foundation/text/dustring.h"

namespace {

std::atomic<const TClipboardHook*> g_hook{nullptr};

}  // namespace

const TClipboardHook* SetClipboardHook(const TClipboardHook* hook) { return g_hook.exchange(hook); }
const TClipboardHook* GetClipboardHook() { return g_hook.load(); }

void Clipboard_GetTextBuf(DString& out) {
  const TClipboardHook* hook = g_hook.load();
  if (!hook) return;
  try {
    if (!hook->open()) return;
  } catch (...) {
    return;  // a clipboard that cannot be opened is a failure like any other
  }
  struct Closer {
    const TClipboardHook* hook;
    ~Closer() { hook->close(); }
  } closer{hook};
  if (const char16_t* text = hook->unicodeText()) {
    out.Lee_Unicode(text, -1);
  } else if (hook->fileCount() == 1) {
    // The whole path: a cut one would name another file.
    if (const char16_t* path = hook->filePath(0)) out.Lee_Unicode(path, -1);
  }
}

void Clipboard_SetTextBuf(const DString& text) {
  const TClipboardHook* hook = g_hook.load();
  if (!hook) return;
  DUString wide(text.c_str());
  const char16_t* units = wide;
  hook->setText(units ? units : u"");
}
