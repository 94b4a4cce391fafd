#pragma once
// A text that carries and honours its code-page tag (the code page of the
// buffer header). A tag of 0, or no buffer, stands for the process default
// code page; 1 stands for the machine's ANSI code page.
#include "foundation/text/dstring.h"

class DStringCP : public DString {
 public:
  // As the DString constructors: a new buffer carries the process default
  // code page, not the source's tag.
  DStringCP() = default;
  DStringCP(const char* text) : DString(text) {}
  DStringCP(const CDString& text) : DString(text) {}
  DStringCP(const DString& text) : DString(text) {}
  DStringCP(const DStringCP& other) : DString(other) {}
  // The text is copied; the destination keeps its own tag.
  DStringCP& operator=(const DStringCP& other) {
    DString::operator=(other);
    return *this;
  }
  DStringCP& operator=(DStringCP&& other) {
    DString::operator=(other);
    return *this;
  }
  using DString::operator=;

  // Declares what the bytes are, without converting (negative and 2: the
  // process default).
  void SetCodepage(int cp) { Set_codepage(cp); }
  // Declares the bytes to be in `from`, then converts them to `to`.
  void SetCodepage(int from, int to);
  // The tag, or the process default for tag 0 or no buffer.
  int GetCodepage() const;
  // Converts the bytes to code page `to` (negative and 2: the process
  // default) through UTF-16 and tags them with it. Characters `to` cannot
  // hold become what the code-page service writes for them.
  void ChangeCodepage(int to);
};
