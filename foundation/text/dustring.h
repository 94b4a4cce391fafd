#pragma once
// The system's UTF-16 text. Lengths and indexes count UTF-16 units.
// This build holds storage, construction from UTF-8 and UTF-16, and the
// process default code page; editing and right-to-left support join later.
#include <cstdint>

class DString;

class DUString {
 public:
  // The process default code page of texts that carry none; 65001 at start,
  // set by the language loader.
  static int default_codepage;

  // Length of a zero-terminated UTF-16 text; 0 for null.
  static int wcslen(const char16_t* s);

  // n < 1: no buffer; otherwise capacity n + 10 and an empty text.
  explicit DUString(int n = 0);
  // Set(s, n) when s is not null.
  DUString(const char* s, int n = -1);
  DUString(const char16_t* s);
  DUString(const DUString& other);
  DUString& operator=(const DUString& other);
  DUString& operator=(const char* s);
  ~DUString() { Vacia(); }

  // Decodes the whole of s as UTF-8 (n only reserves room: capacity
  // max(strlen(s), n) + 20). Null s: no buffer.
  void Set(const char* s, int n = -1);
  // Copies s (capacity length + 10); null or empty: no buffer.
  void Set(const char16_t* s);
  // Frees the buffer.
  void Vacia();

  operator char16_t*() const { return buf_; }  // null without buffer
  operator DString() const;
  int strlen() const { return wcslen(buf_); }
  int SizeBytes() const { return strlen() * 2 + 2; }

 private:
  char16_t* buf_ = nullptr;
  int32_t capacity_ = 0;
};
