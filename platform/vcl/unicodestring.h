#pragma once
// The class library's UTF-16 string as the rest of the system sees it: a
// value type over char16_t text. Only what the text types use.
#include <string>

class UnicodeString {
 public:
  UnicodeString() = default;
  UnicodeString(const char16_t* text) : s_(text ? text : u"") {}  // null: empty
  UnicodeString(const char16_t* text, int n) {
    if (text && n > 0) s_.assign(text, static_cast<size_t>(n));
  }

  // Never null; zero-terminated.
  const char16_t* c_str() const { return s_.c_str(); }
  int Length() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }

  bool operator==(const UnicodeString& o) const { return s_ == o.s_; }

 private:
  std::u16string s_;
};
