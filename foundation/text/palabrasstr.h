#pragma once
// Splits a line into words in place: the separators inside the caller's
// DString are overwritten with zero bytes and the words are read through
// pointers into that buffer, so no text is copied. The field splitter of the
// line-oriented readers (NMEA sentences, waypoint and track text files...).
//
// The caller's text must stay alive and unchanged while words are read; after
// Lee it reads as its first word.

#include <cstdint>

#include "foundation/text/dstring.h"

class TPalabrasStr {
 public:
  TPalabrasStr() = default;
  TPalabrasStr(DString& text, const char* separators, int maximum = -1, bool keepEmpty = false,
               bool quotes = false);
  ~TPalabrasStr();
  TPalabrasStr(const TPalabrasStr&) = delete;
  TPalabrasStr& operator=(const TPalabrasStr&) = delete;

  // Splits text at any byte of separators (null: none) and returns the word
  // count. maximum > 0 limits the words, the last then holding the rest of
  // the text; keepEmpty keeps empty words between adjacent separators and at
  // the start; quotes protects separators between double quotes (the quotes
  // stay in the words). A text ending with a separator gives no empty last
  // word; an empty text gives one empty word.
  int Lee(DString& text, const char* separators, int maximum = -1, bool keepEmpty = false, bool quotes = false);

  int Numero() const { return numero; }  // -1 before the first split
  int Base() const { return 0; }
  bool Existe(int i) const { return i >= 0 && i < numero; }
  // Word i as a view into the split text; an empty view for an index that
  // does not exist.
  CDString operator[](int i) const;

  void CancelLast() {
    if (numero > 0) --numero;
  }
  // No words; frees the table of a long line.
  void Vacia();

 private:
  static constexpr int kInline = 50;

  int32_t numero = -1;
  char* palabras[kInline] = {};
  char** palabrasExtra = nullptr;  // owned; only for lines of more than 50 words
};
