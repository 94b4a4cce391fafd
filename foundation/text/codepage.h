#pragma once
// The process-wide code-page service: conversion between 8-bit code pages,
// UTF-8 and UTF-16, letter case, accent folding ("simplify") and its inverse
// ("expand").
//
// Each request tries three layers in turn: the code-page tables loaded from
// "codepage<N>.dat" files (TCodePageVorna); the built-in rules (UTF-8 with
// the Unicode rules; 1252, 1254, 1255, 1256, with 1252 for every other code
// page); for conversions only, the machine's conversions (platform/iconv.h),
// and last the direct layer, which always succeeds.
//
// Conversions return a count, 0 when a layer could not convert (the next
// layer is then tried). Callers size their buffers with a first call
// without output buffer, then convert. Buffers: to UTF-16, dst holds cap
// units and the terminator is written only when there is room; to 8-bit
// text, dst holds cap + 1 bytes.
//
// Conversions keep text as it is: Arabic letters decoded from UTF-8 or from
// a table of code page 1256 stay base letters, so UTF-8 -> UTF-16 -> UTF-8
// gives back the same bytes. Text bound for display asks for positional
// letter forms with char8_to_UTF16_Display.
//
// One instance holds the tables; it is made during static initialisation
// and freed by DeleteGlobals. The static operations work without it, as if
// no table were loaded. The tables are fixed after start-up and read
// without a lock.

#include <atomic>
#include <cstdint>

class DString;
template <class T>
class VectorS;

// One code-page table, as read from a "codepage<N>.dat" file.
struct TCodePageVorna {
  int32_t codepage;
  // 1, or 5 for a table that also holds Arabic positional forms.
  int32_t blocks;
  // Block k holds at 128 * k + (byte - 0x80) the character of the byte:
  // block 0 the character itself, blocks 1 to 4 its isolated, initial,
  // medial and final form.
  char16_t entries[640];
  unsigned char simplify[2][256];  // asciiOnly clear, set
  unsigned char upper[256];
  unsigned char lower[256];

  // Reads a table file (every field is checked against the format); false,
  // with this record unchanged, when it cannot be opened or is not a valid
  // table.
  bool LeeFitx(const char* path);
  // 8-bit text to UTF-16 through the table. n < 0: up to the terminator.
  // Without dst or with cap 0: n + 1; with cap below n: 0; otherwise n + 1.
  // display: a five-block table gives Arabic letters their positional forms.
  int char8_to_UTF16_tablas(int cp, const char* src, int n, char16_t* dst, int cap, bool display = false) const;
  // UTF-16 to 8-bit text through the table, same shape, returning n. A unit
  // the table lacks becomes '?'; a positional form its letter's byte.
  int UTF16_to_char8_tablas(int cp, const char16_t* src, int n, char* dst, int cap) const;
  // The byte that stands for unit u (u >= 0x80), or 0 when none does.
  unsigned char ByteOf(char16_t u) const;
};

class TCodePageHelper {
 public:
  // shaping: whether text decoded from UTF-8 for display gets Arabic
  // positional forms. The process instance is made with it set.
  explicit TCodePageHelper(bool shaping);
  ~TCodePageHelper();
  TCodePageHelper(const TCodePageHelper&) = delete;
  TCodePageHelper& operator=(const TCodePageHelper&) = delete;

  // The process instance, or null before static initialisation reached it
  // and after DeleteGlobals.
  static TCodePageHelper* Instance();
  // Makes the process instance (shaping set) when there is none.
  static void CreateGlobals();
  // Frees the process instance and its tables.
  static void DeleteGlobals();

  // ---- Tables (codepagetables.cpp) ----

  // Loads every "codepage*.dat" (any case) of the program folder's
  // sub-folder `folder` (an absolute folder as it is; null: the program
  // folder), in name order, and logs "Codepages <count> <pattern>".
  void Init(const char* folder);
  // Reads one table file and adds it; false (nothing added) when the file is
  // missing or not a valid table.
  bool AbreCodepage(const char* path);
  // "codepage<cp>.dat" of the program folder, when it exists.
  bool AbreCodepage(int cp);
  // Writes "codepage<cp>.dat" (version 1 or 2) into `folder` (null: the
  // program folder) from the machine's conversion of cp and the built-in
  // rules. False, writing nothing, for another version, when a byte of cp
  // does not convert to one or two units, or when the file cannot be written
  // (an existing file is then left as it was).
  static bool CreateCodepageFile(int cp, int version, const char* folder = nullptr);
  // Index of the first loaded table of cp (0: the ANSI code page), or -1.
  int CodepagePropio(int cp);
  int NumTables() const;
  // The loaded table of cp, or null (also without instance).
  static const TCodePageVorna* TableFor(int cp);

  // ---- Names ----

  static bool IsCodePage_RigtToLeft(int cp);  // 1255 and 1256
  // "UTF-8" for 65001, otherwise empty.
  static DString CodepageNumToName(int cp);
  // Case-insensitive: "UTF-8" 65001, "ISO-8859-1" 28591, anything else -1.
  static int CodepageNameToNum(const DString& name);

  // ---- Conversion ----

  // UTF-16 to 8-bit text in code page cp. n < 0: up to the terminator.
  // n == 0 with dst: dst becomes the empty text and the result is 1.
  // Logs "TCodePageHelper::UTF16_to_char8 codepage file not found" each time
  // the machine's conversion has to be used.
  static int UTF16_to_char8(int cp, const char16_t* src, int n, char* dst, int cap);
  // 8-bit text in code page cp to UTF-16. n <= 0 with dst: dst becomes the
  // empty text and the result is 1. Keeps every character as it is.
  static int char8_to_UTF16(int cp, const char* src, int n, char16_t* dst, int cap);
  // As char8_to_UTF16, for text about to be drawn: Arabic letters take their
  // positional forms (from a five-block table, or, for UTF-8, by shaping
  // when the instance's switch is set or there is no instance).
  static int char8_to_UTF16_Display(int cp, const char* src, int n, char16_t* dst, int cap);

  // The machine's conversions; a terminator is stored at the result's
  // position when the result is not negative and there is room for it.
  static int UTF16_to_char8_win32(int cp, const char16_t* src, int n, char* dst, int cap);
  static int char8_to_UTF16_win32(int cp, const char* src, int n, char16_t* dst, int cap);

  // Last layers: each unit's low byte / each byte widened as a signed byte.
  // n < 0: up to the terminator. Without output (or cap 0) the result is
  // n + 1; with cap below n, 0; otherwise n + 1.
  static int UTF16_to_char8_direct(int cp, const char16_t* src, int n, char* dst, int cap);
  static int char8_to_UTF16_direct(int cp, const char* src, int n, char16_t* dst, int cap);

  // The 8-bit code of a UTF key in code page cp: the key itself for keys
  // below 128 and for code pages without a table, '?' when the table has no
  // byte for it.
  static int KeyFromUTFToCodepage(int key, int cp);

  // ---- One byte of 8-bit text in code page cp ----

  // The plain letter for an accented one. With asciiOnly clear, apostrophe,
  // hyphen and underscore become blanks; with it set they stay and any byte
  // still at 0x80 or above becomes '?'. A table answers when loaded.
  static unsigned char SimplifyText(unsigned char b, int cp, bool asciiOnly);
  // A table's entry when loaded (the flag is then ignored).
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

  // ---- Built-in rules ----

  // Code page 1252 and every code page without rules of its own.
  class TCodePageHelper1252 {
   public:
    static unsigned char Simplify(unsigned char b, bool asciiOnly);
    static unsigned char ToUpper(unsigned char b, bool accents);
    static unsigned char ToLower(unsigned char b, bool accents);
    static int Expand(unsigned char b, unsigned char out[2]);
  };
  // Turkish.
  class TCodePageHelper1254 {
   public:
    static unsigned char Simplify(unsigned char b, bool asciiOnly);
    static unsigned char ToUpper(unsigned char b, bool accents);
    static unsigned char ToLower(unsigned char b, bool accents);
  };
  // Hebrew.
  class TCodePageHelper1255 {
   public:
    static unsigned char Simplify(unsigned char b, bool asciiOnly);
    static unsigned char ToUpper(unsigned char b, bool accents);
    static unsigned char ToLower(unsigned char b, bool accents);
  };
  // Arabic, with the positional letter forms (arabicshaping.cpp).
  class TCodePageHelper1256 {
   public:
    enum CharPosition : int { eCharacter = 0, eIsolated = 1, eInitial = 2, eMedial = 3, eFinal = 4 };
    // Position 0: the character of byte b in code page 1256; 1 to 4: the
    // positional form of the 36 Arabic letters (U+0621 to U+064A without
    // U+0640), the character itself for every other byte.
    static char16_t char8_to_UTF16(unsigned char b, CharPosition pos);
    // n bytes with their positional forms; units stored while fewer than
    // cap, then a terminator when there is room. Returns n.
    static int char8_to_UTF16(const char* src, int n, char16_t* dst, int cap);
    static unsigned char Simplify(unsigned char b, bool asciiOnly);
    static unsigned char ToUpper(unsigned char b, bool accents);
    static unsigned char ToLower(unsigned char b, bool accents);
  };

  // Arabic shaping of UTF-16 text (arabicshaping.cpp).
  class TArabicTransformation {
   public:
    // Letters that join on both sides / only to the letter before them.
    static const char16_t theSet1[22];
    static const char16_t theSet2[12];
    static bool IsFromTheSet1(char16_t c);
    static bool IsFromTheSet2(char16_t c);
    // Presentation forms U+FE80 to U+FEF4, U+FBE8 and U+FBE9 back to their
    // letters.
    static void TransformArabicBaseForm(char16_t* text, int n);
    // Each Arabic letter to its isolated, initial, medial or final form,
    // judged on the neighbours as they were before shaping.
    static void TransformArabicWriting(char16_t* text, int n);
  };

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

 private:
  static uint64_t PackCache(int cp, int index);
  void ResetCache();

  bool shaping_;
  VectorS<TCodePageVorna>* tables_;
  // The code page last looked up and its table's index, packed so that
  // threads never see one without the other.
  std::atomic<uint64_t> cache_;
};
