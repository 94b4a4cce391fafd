#pragma once
// The system's UTF-16 text, for texts handed to the platform and for the
// right-to-left reordering of Hebrew and Arabic before drawing. Lengths and
// indexes count UTF-16 units (a surrogate pair counts two). Text from a
// DString or a C string is decoded as UTF-8, without Arabic shaping.
#include <cstdint>

class DString;
class UnicodeString;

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

  // ---- Reading ----

  operator char16_t*() const { return buf_; }  // null without buffer
  operator UnicodeString() const;
  operator DString() const;
  int strlen() const { return wcslen(buf_); }
  int SizeBytes() const { return strlen() * 2 + 2; }
  int Capacity() const { return capacity_; }
  // Copies the text with its terminator to out (just a terminator when
  // empty).
  void to_UTF16(uint16_t* out) const;

  // Unit i for 0 <= i < capacity; otherwise throws the C string
  // "Error DUString".
  char16_t& operator[](int i);
  char16_t operator[](int i) const;
  // The last unit, 0 for an empty text.
  char16_t Ultimo_Caracter() const;
  // Units from..to, both included; empty unless 0 <= from <= to < strlen().
  DUString SubString(int from, int to) const;

  // First c at or after from, or -1.
  int IndexOf(char16_t c, int from = 0) const;
  // The same; needs a buffer and from <= strlen().
  int strchr(int from, char16_t c) const;
  // Last c at or before min(from, strlen() - 1), or -1.
  int strchr_inv(int from, char16_t c) const;
  // The greatest index strchr_inv finds for any unit of set, or -1.
  int strchrs_inv(int from, const char16_t* set) const;
  // First occurrence of pattern at or after from, or -1. The flags are not
  // supported: any set flag calls the debug-break hook and the plain search
  // is done.
  int strstrpos(const char16_t* pattern, int from = 0, bool wholeWord = false, bool ignoreCase = false,
                bool ignoreAccents = false) const;

  // ---- Editing ----

  // Room for n units: when n reaches the capacity, capacity n + 1000.
  void Incre_A(int n);
  DUString& operator<<(const char16_t* s);
  DUString& operator<<(const DUString& s);
  DUString& operator<<(char16_t c);  // nothing for 0
  DUString& operator<<(const DString& s);  // decoded as UTF-8
  DUString& operator<<(int v);
  // s before pos; nothing when pos is outside [0, strlen()].
  void Inserta(const char16_t* s, int pos);
  void insertAt(int pos, char16_t c);
  // n units from pos (cut at pos when that reaches the end); nothing for
  // n <= 0 or pos outside [0, strlen()].
  void Elimina(int pos, int n);
  // Every from by to, left to right, resuming after each replacement;
  // the count. 0 for an empty from or from equal to to. The flag goes to
  // strstrpos as its first flag.
  int Sustituye(const char16_t* from, const char16_t* to, bool wholeWord = false);

  // ---- Right to left ----

  // Units from..to reversed in place (to < 0 or past the end: the last
  // unit); nothing when to < from or from < 0.
  void Reverse(int from = 0, int to = -1);
  // Prepares a line of right-to-left text for drawing left to right: the
  // whole line reversed, brackets next to Hebrew or Arabic mirrored, and
  // each run of other characters (digits, Latin words) put back in reading
  // order.
  void ReverseFrase();
  // The same over the units from..to (to < 0 or past the end: the last).
  void ReverseFrase(int from, int to);
  // Reverses each run of Hebrew (with the blanks and brackets inside and
  // after it) in a left-to-right text.
  void HebrewizeTextWhenLeftToRight();

 private:
  void Append(const char16_t* s, int n);
  void ReverseRuns(int from, int to);

  char16_t* buf_ = nullptr;
  int32_t capacity_ = 0;
};
