#pragma once
// The process-wide code-page service: conversion between 8-bit code pages,
// UTF-8 and UTF-16, letter case, accent folding ("simplify") and its inverse
// ("expand"). This build holds the built-in rules (UTF-8 with the Unicode
// rules; 1252, 1254, 1255, 1256, with 1252 for every other code page), the
// UTF-8 codec and the direct layer; the code-page table files and the
// platform conversion layer join it later, ahead of the built-in rules.
//
// Conversions return a count, 0 when a layer could not convert (the next
// layer is then tried). Callers size their buffers with a first call
// without output buffer, then convert.

class DString;

class TCodePageHelper {
 public:
  // UTF-16 to 8-bit text in code page cp. n < 0: up to the terminator.
  // n == 0 with dst: dst becomes the empty text and the result is 1.
  static int UTF16_to_char8(int cp, const char16_t* src, int n, char* dst, int cap);
  // 8-bit text in code page cp to UTF-16. n <= 0 with dst: dst becomes the
  // empty text and the result is 1.
  static int char8_to_UTF16(int cp, const char* src, int n, char16_t* dst, int cap);

  // Last layers: each unit's low byte / each byte widened as a signed byte.
  // n < 0: up to the terminator. Without output (or cap 0) the result is
  // n + 1; with cap below n, 0; otherwise n + 1 with a terminator written.
  static int UTF16_to_char8_direct(int cp, const char16_t* src, int n, char* dst, int cap);
  static int char8_to_UTF16_direct(int cp, const char* src, int n, char16_t* dst, int cap);

  // The 8-bit code of a UTF key in code page cp; the key itself for keys
  // below 128 and for code pages without a table.
  static int KeyFromUTFToCodepage(int key, int cp);

  // ---- One byte of 8-bit text in code page cp ----

  // The plain letter for an accented one. With asciiOnly clear, apostrophe,
  // hyphen and underscore become blanks; with it set they stay and any byte
  // still at 0x80 or above becomes '?'.
  static unsigned char SimplifyText(unsigned char b, int cp, bool asciiOnly);
  static unsigned char ToUpper(unsigned char b, int cp, bool accents);
  static unsigned char ToLower(unsigned char b, int cp, bool accents);
  static void ToUpperCase(unsigned char& b, int cp, bool accents) { b = ToUpper(b, cp, accents); }
  static void ToLowerCase(unsigned char& b, int cp, bool accents) { b = ToLower(b, cp, accents); }
  // The built-in rules behind the operations above.
  static unsigned char InternalSimplify(unsigned char b, int cp, bool asciiOnly);
  static unsigned char InternalToUpper(unsigned char b, int cp, bool accents);
  static unsigned char InternalToLower(unsigned char b, int cp, bool accents);
  // The bytes that simplify to b (0 to 2, into out); their count.
  static int InternalExpand(unsigned char b, int cp, unsigned char out[2]);

  // ---- Whole texts, in place ----

  static void ToUpper(DString& text, int cp, bool accents);
  // With first clear the first byte keeps its case.
  static void ToLower(DString& text, int cp, bool first, bool accents);
  // A negative cp means the process default. True when something changed.
  static bool SimplifyText(DString& text, int cp, bool asciiOnly);
  // Appends, for each character, the special letters that simplify to it.
  // True when the text is not empty.
  static bool ExpandText(DString& text, int cp);

  // Per code point rules used by the UTF-8 operations.
  class TCodePageHelperUnicode {
   public:
    static int ToUpper(int cp);  // simple mappings; ß stays ß
    static int ToLower(int cp);
    static int Simplify(int cp, bool asciiOnly);
    // The code points that simplify to cp (0 to 2, into out); their count.
    static int Expand(int cp, int out[2]);
  };

  // UTF-8 (code page 65001).
  class TCodePageHelper65001 {
   public:
    // Decodes one code point from at most n bytes into cp; returns the bytes
    // used (>= 1 when n >= 1). Malformed input gives U+FFFD.
    static int GetChar(const char* p, int n, int& cp);
    // Encodes cp as UTF-8 (1 to 4 bytes) into out; returns the byte count.
    static int PutChar(char* out, int& cp);
    // Returns the bytes written without terminator; sequences are stored
    // only when they fit below cap, the terminator when the count <= cap
    // (dst holds cap + 1 bytes). Without dst: an upper bound of the bytes.
    static int UTF16_to_char8(const char16_t* src, int n, char* dst, int cap);
    // Returns the units without terminator; units are stored while fewer
    // than cap were stored, then a terminator if there is room. Without dst
    // and with cap 0: the units that well-formed input needs.
    static int char8_to_UTF16(const char* src, int n, char16_t* dst, int cap);

    // Whole-text operations: every code point mapped by the Unicode rules
    // (the accents flag has no effect); malformed bytes are kept as they are.
    static void ToUpper(DString& text, bool accents);
    static void ToLower(DString& text, bool first, bool accents);
    static bool SimplifyText(DString& text, bool asciiOnly);
    // Appends to out the UTF-8 of the expansions of each code point of text.
    static void ExpandText(const DString& text, DString& out);
  };
};
