#pragma once
// The system's 8-bit text type. CDString is a read-only view of a
// zero-terminated text; DString owns a heap buffer with an 8-byte header
// (capacity, code page, float precision, locale-decimal flag) in front of the
// text, and is one pointer wide.

#include <cstdarg>
#include <cstdint>
#include <cstdio>

class DString;

class CDString {
 protected:
  // The text, or null. In a DString it points at the text area of the block.
  char* s_ = nullptr;

 public:
  // ---- Storage, construction, comparison (dstring.cpp) ----

  // ---- Number parsing (dstring_numbers.cpp) ----

  // ---- Finding text (dstring_find.cpp) ----

  // ---- Splitting and reading parts (dstring_edit.cpp) ----
};

class DString : public CDString {
 public:
  // ---- Storage, construction, assignment, appending (dstring.cpp) ----

  // ---- Number formatting (dstring_numbers.cpp) ----

  // ---- Finding text (dstring_find.cpp) ----

  // ---- Text editing and splitting (dstring_edit.cpp) ----
};

// ---- Free functions: comparison (dstring.cpp) ----

// ---- Free functions: numbers (dstring_numbers.cpp) ----

// ---- Free functions: finding (dstring_find.cpp) ----

// ---- Free functions: editing (dstring_edit.cpp) ----
