#pragma once
// The system's 8-bit text type. CDString is a read-only view of a
// zero-terminated text; DString owns a heap buffer with an 8-byte header
// (capacity, code page, float precision, locale-decimal flag) in front of the
// text, and is one pointer wide.
//
// Buffer states of a DString: without buffer (pointer null, reads as the
// shared empty string), empty with buffer, with text. Growth: a first buffer
// made with margin holds need + 15 bytes, a later growth with margin
// (need + 2) * 3 / 2 + 11, an assignment exactly length + 1; buffers never
// shrink. Text positions are byte indices; look-ups that find nothing give -1.

#include <cstdarg>
#include <cstdint>
#include <cstdio>

class DString;
class DUString;
class TFicheroQOR;
class UnicodeString;
template <class T>
class VectorS;  // foundation/text container templates

class CDString {
 protected:
  // The text, or null. In a DString it points at the text area of the block.
  char* s_ = nullptr;

 public:
  // ---- Storage, construction, comparison (dstring.cpp) ----

  CDString() = default;
  CDString(const char* text) : s_(const_cast<char*>(text)) {}  // a view, no copy
  CDString(const CDString&) = default;
  CDString& operator=(const CDString&) = default;
  void Swap(CDString& other);

  // The process-wide read-only empty text given for a null pointer.
  static const char* Get_str_null();

  // Never null: the shared empty string when there is no text.
  const char* c_str() const { return s_ ? s_ : Get_str_null(); }
  operator const char*() const { return c_str(); }
  // The raw pointer; null when there is none.
  char* c_ptr() const { return s_; }

  int strlen() const;
  bool is_null() const { return !s_ || !*s_; }  // null pointer or empty text
  bool IsEmpty() const { return !s_ || !*s_; }
  bool IsFull() const { return s_ && s_[0] && s_[1]; }  // length > 1

  // Byte i when 0 <= i < length, otherwise 0.
  char operator[](int i) const;
  // Byte i without any check; the caller guarantees 0 <= i <= length.
  char fastget(int i) const { return s_[i]; }
  // Last byte, 0 for an empty text.
  char Ultimo_Caracter() const;

  // Byte-wise comparison; null and empty are equal, empty sorts first.
  int Strcmp(const char* s) const;
  // Case-insensitive (ASCII) equality test: 0 when equal, otherwise
  // non-zero (1 when exactly one side is empty).
  int Strcmpi(const char* s) const;
  int Strcmpi(const CDString& s) const { return Strcmpi(s.c_str()); }
  // Compares n bytes (n < 0: the length of s). s null: 0 when empty, 1 otherwise;
  // this text empty: 1.
  int strncmp(const char* s, int n) const;
  bool operator==(const char* s) const;
  bool operator!=(const char* s) const { return !(*this == s); }

  // The text decoded as UTF-8.
  operator UnicodeString() const;

  // ---- Number parsing (dstring_numbers.cpp) ----

  // 0 for an empty text; otherwise Datof of the text.
  double atof(bool comma = false, bool percent = false) const;
  double atof_formula() const { return atof(false, false); }
  // 0 for an empty text; "0x..." is hexadecimal; otherwise decimal with
  // leading white space and sign (saturates at the int range).
  int atoi() const;
  int64_t atoi64() const;
  // -1 for an empty text, otherwise atoi().
  int atoi_m1() const;
  // The whole text as hexadecimal digits (a leading "0x" skipped); the
  // argument is not used.
  int ahextoi(int unused = 0) const;
  uint64_t ahextoi64() const;
  bool ishex() const;      // every byte a hex digit; true for an empty text
  bool is_numeric() const;  // every byte '0'-'9'; true for an empty text
  // Splits at any byte of separators into at most maximum fields (blanks
  // trimmed, quotes respected, empty fields kept) and writes atoi of field i
  // to values[i]. Returns the number of fields; a negative maximum gives 0.
  int LeeArrayInts(const char* separators, int* values, int maximum) const;

  // ---- Finding text (dstring_find.cpp) ----

  // Positions are byte indices from 0; -1 means not found. A start outside
  // the text, a null pattern or a null set finds nothing.

  // Every byte IsLetraID; true for an empty text.
  bool is_alphanumeric() const;
  // IsLetraAlphabetic of byte pos (false outside the text).
  bool is_alphabetic(int pos) const;
  // First c. Without text: 0 for the zero byte, else -1; in a text the zero
  // byte is found at the length.
  int strchr(unsigned char c) const;
  // First c at or after start.
  int strchr(int start, char c) const;
  // The earlier of the ASCII lower- and upper-case forms of c.
  int strchri(unsigned char c) const;
  // Last c (without text: 0 for the zero byte, else -1).
  int strchr_inv(char c) const;
  // Last c at or before start (clamped to the last byte).
  int strchr_inv(int start, char c) const;
  // First / last byte of set at or after / at or before start.
  int strchrs(int start, const char* set) const;
  int strchrs_inv(int start, const char* set) const;
  // strchr(start, c) skipping the trail bytes of ANSI double-byte
  // characters; the ANSI code page here is single-byte.
  int strchr_single(int start, char c) const;
  // Occurrences of c; in [from, to) for Cuenta_Caracter (to < 0: the end).
  int strchr_n(char c) const;
  int Cuenta_Caracter(char c, int from, int to = -1) const;
  // C strstr; -1 without text.
  int strstr(const char* s) const;
  // Start of the last occurrence of s.
  int strstr_inv(const char* s) const;
  // s at or after start. wholeWord rejects a match with an IsLetraID byte
  // just before or after it. With case or accent folding in code page 65001
  // both texts are folded per character by the code-page service and the
  // position returned is in this text; in any other code page the byte-wise
  // strstrpos_Pr folds each byte.
  int strstrpos(const char* s, int start = 0, bool wholeWord = false, bool ignoreCase = false,
                bool ignoreAccents = false, int codepage = 65001) const;
  // The byte-wise matcher: text and pattern bytes folded alike (single-byte
  // simplification for codepage, then C toupper); end < 0 means the length.
  int strstrpos_Pr(const char* s, int start, bool wholeWord, bool ignoreCase, bool ignoreAccents, int codepage,
                   int end = -1) const;
  // Case-insensitive (ASCII) strstr.
  int strstri(const char* s) const;
  bool Contains(const char* s, bool caseSensitive = true) const;
  // False without text. Case-sensitive: an empty text starts with nothing,
  // not even ""; case-insensitive: "" starts any text with a buffer.
  bool StartsWith(const char* s, bool caseSensitive = true) const;
  // Case-sensitive; an empty or null s ends every string.
  bool EndsWith(const char* s) const;
  // The last "(" and the first ")" after it (innermost pair): true. No "("
  // but a ")": true with open -1. Otherwise false.
  bool Busca_Parentesis_Internos(int& open, int& close) const;

  // ---- Splitting and reading parts (dstring_edit.cpp) ----

  // Bytes [start, end), end clamped to the length; empty for start < 0,
  // start > length or end < start.
  DString SubString(int start, int end) const;
  DString SubString(int start) const;
  // n bytes from start; bytes [start, end] (end -1: the last byte). Clamped
  // to the text.
  DString Mid(int start, int n) const;
  DString Mid2(int start, int end) const;
  // The text between the first open and the first close after it; empty
  // when either is missing.
  DString SubStringBetween(const char* open, const char* close) const;
  // Longer than two bytes, "[" first and "]" last.
  bool Es_String_Corchetes() const;

  // Fields split at any byte of seps into out (emptied first). max < 0: no
  // limit; with max fields reached the last one holds the rest of the text
  // from its separator on; max 0 gives none. keepEmpty keeps empty fields
  // between separators (a final separator adds none); quotes protects
  // separators between double quotes, which stay in the fields. Returns true.
  bool Separa_En_Palabras(const char* seps, VectorS<DString>& out, int max = -1, bool keepEmpty = false,
                          bool quotes = false) const;
  // Separa_En_Palabras with quotes, then blanks trimmed from every field.
  // Empty fields are kept unless keepEmpty is 0, so field numbers match
  // positions in the text.
  bool Separa_En_Palabras_SinEspacios(const char* seps, VectorS<DString>& out, int max = -1,
                                      int keepEmpty = 1) const;
  // Like Separa_En_Palabras without quotes, each field ending with the
  // separator that closed it; an unterminated last field gets the last byte
  // of seps; at the limit the last field takes the rest after its own
  // separator. The int is not used.
  bool Separa_En_Palabras_Y_Mantiene(const char* seps, VectorS<DString>& out, int max = -1, bool keepEmpty = false,
                                     int unused = 0) const;
  // At the first c: false for texts of two bytes or fewer or without c.
  bool Separa_en_Dos_Por(DString& left, DString& right, char c) const;
  bool Separa_Por_Asignacion(DString& name, DString& value) const;  // at "="
  // Start of the word after the first one (separators inside double quotes
  // belong to the word), or -1.
  int Obten_Siguiente_Palabra(const char* seps) const;
  // The text after key up to the next end (null or "": a blank) or the end
  // of the text; empty when key is absent.
  DString GetParam(const char* key, const char* end = nullptr) const;
};

class DString : public CDString {
 public:
  // ---- Storage, construction, assignment, appending (dstring.cpp) ----

  DString() = default;
  DString(const char* text);
  DString(const unsigned char* text);
  DString(const CDString& text);
  // Copies only the text: the new header has the default code page,
  // precision 1 and flag 0. An empty source gives no buffer.
  DString(const DString& other);
  DString(const char16_t* text);
  DString(const UnicodeString& text);
  ~DString() { Deletea(); }

  // Frees the block and returns to the state without buffer.
  void Deletea();
  // Sets the pointer to null without freeing (constructors only).
  void Init0() { s_ = nullptr; }

  // Ensures a capacity of at least need (need + 2 with margin); see the
  // growth rule above. A negative need does nothing. Throws std::bad_alloc
  // beyond the 32-bit capacity limit.
  void Incre_A(int need, bool margin);
  // Capacity >= n + 2 (no margin); with terminate, also a zero at n.
  // Returns the writable text (null if n + 2 < 0 and there is no buffer).
  char* pchar(int n, bool terminate = false);
  // Capacity >= n (no margin); the writable text.
  char* pcharF(int n);
  char* p() const { return s_; }
  // The capacity field (requires a buffer).
  int32_t& lentot();
  int clentot() const;  // capacity, 0 without buffer
  int memsize() const;  // capacity + 8, 0 without buffer
  // Empty text, buffer and header kept; no buffer stays no buffer.
  DString& Vacia();
  // Empty text with a buffer (need 1, margin).
  void reset();
  void Empty() { reset(); }
  // A buffer whose capacity field is negative (never made by this class).
  bool is_NULL() const;

  // Throws the C string "Error DString n<0" for i < 0; otherwise ensures
  // capacity i + 1 with margin and returns byte i. Does not move the
  // terminator.
  char& operator[](int i);
  using CDString::operator[];
  // Writable last byte; on an empty text a byte outside the text that reads 0.
  char& Ultimo_Caracter();
  using CDString::Ultimo_Caracter;

  // Assignment: the destination keeps its buffer and its header.
  DString& operator=(const char* text);
  DString& operator=(const CDString& text);
  DString& operator=(const DString& text);
  DString& operator=(const char16_t* text);
  DString& operator=(const UnicodeString& text);

  DString& operator+=(const char* text);
  DString& operator+=(const DString& text);  // no buffer made for an empty source
  DString& operator+=(char c);
  DString& operator+=(const char16_t* text);
  DString& operator+=(char16_t unit);
  DString& operator<<(const char* text);
  DString& operator<<(const unsigned char* text);
  DString& operator<<(const DString& text);  // always ensures a buffer
  DString& operator<<(const CDString& text);
  DString& operator<<(char c);
  DString& operator<<(unsigned char c);
  DString& operator<<(const char16_t* text);
  DString& operator<<(const UnicodeString& text);

  // Copies n bytes to pos (capacity pos + n with margin); no terminator.
  // Nothing for n <= 0, pos < 0 or a null src.
  void memcat(int pos, const char* src, int n);
  // n bytes to the start and a zero at n; false (unchanged) for a null src
  // or n < 0.
  bool memcpy(const char* src, int n);
  // C strncpy of at most n bytes to the start, then a zero at n; nothing for
  // n < 0; a null src counts as empty.
  void strncpy(const char* src, int n);

  DString operator+(const DString& text) const;
  DString operator+(const char* text) const;
  DString operator+(char c) const;

  bool operator==(const char* s) const { return Strcmp(s) == 0; }
  bool operator==(const CDString& s) const { return Strcmp(s.c_str()) == 0; }
  bool operator==(const DString& s) const { return Strcmp(s.c_str()) == 0; }
  bool operator!=(const char* s) const { return Strcmp(s) != 0; }
  bool operator!=(const CDString& s) const { return Strcmp(s.c_str()) != 0; }
  bool operator!=(const DString& s) const { return Strcmp(s.c_str()) != 0; }
  bool operator<(const char* s) const { return Strcmp(s) < 0; }
  bool operator<(const DString& s) const { return Strcmp(s.c_str()) < 0; }
  bool operator>(const char* s) const { return Strcmp(s) > 0; }
  bool operator>(const DString& s) const { return Strcmp(s.c_str()) > 0; }
  // Both strict: equal texts are neither <= nor >=.
  bool operator<=(const DString& s) const { return Strcmp(s.c_str()) < 0; }
  bool operator>=(const DString& s) const { return Strcmp(s.c_str()) > 0; }

  // Strcmpi against the UTF-8 form of a UTF-16 text.
  int CompareNoCase(const char16_t* text) const;

  // Code page tag: stored in the header, read only by DStringCP and
  // GetNextChar. Negative values and 2 mean the process default.
  void Set_codepage(int cp);
  int f_codepageC() const;  // the tag, 0 without buffer
  int GetCodepage() const { return 65001; }  // DString texts are UTF-8
  static int KeyFromUTFToCodepage(int key, int cp);

  // UTF-16: replaces the text with the UTF-8 form of n units (n < 0: up to
  // the terminator). Null or no units give the empty text.
  void Lee_Unicode(const char16_t* text, int n = -1);
  void Lee_vclUnicodeString(const UnicodeString& text);

  // One string in a stdio file: 16-bit little-endian length, the bytes, a
  // line feed. Grava returns fputc's result for the line feed (EOF on
  // failure). Lee returns false for a stored length above maxLen or negative.
  int Grava(FILE* f) const;
  bool Lee(FILE* f, int maxLen);
  // One string on the program's file stream, as its string operators write
  // and read it (defined with the file layer, foundation/files). Serialize
  // reads when f is open for reading and writes otherwise; both return the
  // position the string starts at.
  int64_t Serialize(TFicheroQOR& f);
  int64_t Read(TFicheroQOR& f);

  // Debug hooks: nothing to check in this build.
  static void CheckForLeaks() {}
  void CheckValidate() const {}

 private:
  friend class DStringFManager;  // hands whole buffers between strings
  void Grow(int64_t need, bool margin);
  // Grows like Grow and re-points src when it lay inside the old buffer.
  void GrowKeeping(int64_t need, bool margin, const char*& src);
  void AppendBytes(const char* src, int n);
  void AssignBytes(const char* src, int n);

 public:

  // ---- Number formatting (dstring_numbers.cpp) ----

  // Settings read by the floating-point append: decimals (0-255) and
  // whether the locale decimal symbol replaces ".". Gives a buffer if needed.
  DString& SetPrecision_Floats(int decimals, bool localeDecimal = false);
  void Set_prec_float(int decimals, bool localeDecimal = false) { SetPrecision_Floats(decimals, localeDecimal); }
  // 1 and "." without buffer.
  void prec_floatC(int& decimals, char& separator) const;
  // The user's decimal symbol (cached after the first non-zero answer);
  // 0 when the locale cannot be asked.
  static char GetDecimarChar();

  DString& operator<<(int v);
  DString& operator<<(long v);
  DString& operator<<(short v);
  DString& operator<<(bool v);
  DString& operator<<(unsigned int v);
  DString& operator<<(unsigned long v);
  DString& operator<<(long long v);
  DString& operator<<(unsigned long long v);  // printed unsigned
  // Digit writer with the header's precision and separator; "0" for a value
  // that reads as zero; "nan", "inf", "-inf" for non-finite values.
  DString& operator<<(double v);
  DString& operator<<(float v) { return *this << static_cast<double>(v); }
  DString& operator=(int v);
  void itoa(int v);
  void strcatnum(int v);

  // About `digits` characters: 3.14159 with 4 gives 3.142.
  DString& Print_Float_Cifras(double x, int digits);
  // Print_Float_Cifras(x, 10) without trailing decimal zeros: 10.0 gives 10.
  DString& Print_Float_NoZeros(double x);
  // 1234567 with ',' and 3 gives 1,234,567; a group below 1 does nothing.
  void InsertGroupSeparators(char sep, int group);

  // The system's printf: replaces the text, cut at 9999 bytes. Returns what
  // vsnprintf returned (the uncut length; negative on a format error, which
  // leaves the text empty). Arguments may point into this string.
  int Dsprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int Dsnprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int snprintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  // The string as a stream of blank-separated words.
  void Lee_Palabra_Space(DString& word);
  DString& operator>>(double& v);
  DString& operator>>(float& v);
  DString& operator>>(int& v);
  DString& operator>>(short& v);
  DString& operator>>(unsigned long& v);
  DString& operator>>(bool& v);
  DString& operator>>(char& c);      // first byte; empties the string
  DString& operator>>(DString& out);  // moves the whole text

  // ---- Finding text (dstring_find.cpp) ----

  // Byte c among the first n bytes of the buffer (zero bytes included,
  // never past the capacity).
  int memchr(int c, int n) const;
  // The patternLength bytes of pattern entirely within the first n bytes.
  int memstr(const char* pattern, int patternLength, int n) const;
  // CDString::strstrpos in code page 65001.
  int strstrpos(const char* s, int start = 0, bool wholeWord = false, bool ignoreCase = false,
                bool ignoreAccents = false) const;
  // Boyer-Moore look-up; -1 for a missing or empty pattern.
  int search(const char* s) const;
  int search(const class BMString& pattern) const;
  // Holds at least one complete UTF-8 multi-byte sequence.
  bool IsUTF8() const;

  // ---- Text editing and splitting (dstring_edit.cpp) ----

  // Trimming. Blanks are ' ', tabs '\t'.
  DString& Saca_Espacios_AntesDespues();  // blanks at both ends; always leaves a buffer
  DString& Saca_EspaciosTabs_AntesDespues();
  DString& Trim();  // blanks and tabs at both ends
  DString& TrimLeft();
  DString& Saca_Returns_AntesDespues();  // CR and LF at both ends
  DString& Saca_Returns();               // "\r\n", CR and LF each become a blank
  DString& Saca_Espacios_Duplicados();   // runs of blanks become one blank
  // A CR before every LF that has none; returns how many were added.
  int Fix_Returns_RN();

  // Removing.
  bool Elimina_Caracter(char c);  // the first c; false when absent
  int Elimina_Caracter_Todos(char c);
  int Elimina_Caracteres_Todos(const char* set);
  const char* Elimina_Umpersand();  // the first "&"; returns c_str()
  bool Elimina_Frase(const char* s);  // every s
  // n bytes from pos (cut at pos when that reaches the end). pos < 0 throws
  // "Error DString n<0".
  void Elimina(int pos, int n);
  void Elimina_Ultimo();  // the last UTF-8 character
  void SkipFirsts(int n);
  void SkipLasts(int n);
  bool SkipStartsWith(const char* s, bool caseSensitive = true);
  bool SkipEndsWith(const char* s);
  // Cut at the first c / last c / first s: the position, or -1 (unchanged).
  int Caracter_Final(char c);
  int Caracter_Final_inv(char c);
  int Caracteres_Final(const char* s);

  // Inserting and replacing.
  void Inserta(const char* s, int pos);  // before pos; nothing outside [0, length]
  void Inserta(char c, int pos);
  bool SustituyeSubString(int from, int to, const char* s);  // bytes [from, to) by s
  // Every from by to, left to right, resuming after each inserted to;
  // returns the count (0 for an empty from or from equal to to).
  int Sustituye(const char* from, const char* to, bool wholeWord = false);
  int Sustituye(char a, char b, int from = 0);  // bytes a at or after from
  // s moved to the start (all occurrences removed, one put first); false when
  // s is absent or already first.
  bool MoveThisToStart(const char* s);
  // Bytes from..to reversed (to < 0 or past the end: the last byte);
  // returns the swaps made.
  int Reverse(int from = 0, int to = -1);

  // The character at pos: one byte, or the whole UTF-8 sequence when the
  // code-page tag is 65001; empty past the end.
  DString GetNextChar(int pos) const;

  // Quotes and brackets; q 0 means '"'.
  DString& Pon_Comillas(char q = 0);
  bool Saca_Comillas(char q = 0);
  bool Saca_Comillas_MayorMenor();
  // Cut at the first "]" / last ")"; true when a "[" / "(" then opens the
  // text and is removed too.
  bool Saca_Corchetes();
  bool Saca_Parententesis();

  // Filling and padding.
  DString& rellena(char c, int n);  // n copies of c
  // Pads after the terminator with c so that text, terminator and padding
  // fill a multiple of n bytes (n < 1 counts as 1); a zero byte follows.
  // Returns that block size; the text itself is unchanged.
  int Padding(char c, int n);

  // Case and accents, through the code-page service in code page 65001.
  void A_Mayusculas(bool flag = true);
  void A_Minusculas(bool includeFirst = true);
  int ProperCase();
  void Primera_Letra_Mayusculas();
  bool SimplificaAcentosEnyesEtc(bool flag = true);
  bool ExpandeEnyesStrassenEtc();
  // Plain ASCII: each character simplified, '?' when it has no plain form.
  void Elimina_Caracteres_128();

  // Joining. The elements of v that exist, joined by sep (null or "": ",").
  DString& VectorToString(const VectorS<DString>& v, const char* sep = ",");
  DString& AddCommaVezer(const char* sep = ",");  // sep when not empty
  DString& operator<<(const struct TDStringAppendObj& obj);

  // ---- URL, hexadecimal and escape codecs (dstring_codecs.cpp) ----

  // Codecs rewrite the text in place and never fail: escapes they cannot
  // read are kept or dropped as each one says.

  // Percent-encoding ("%XX", upper-case digits) of every byte except ASCII
  // letters and digits, ".~-_/", bytes from 0x80 (multi-byte characters
  // pass), the general delimiters ":?#[]@" unless encodeGenDelims and the
  // sub-delimiters "!$&'()*+,;=" unless encodeSubDelims.
  void Codifica_String_url(bool encodeGenDelims, bool encodeSubDelims);
  // Encodes only bytes from 0x80, blanks and the bytes of alsoEncode.
  void URLEncode(const char* alsoEncode = nullptr);
  // "+" becomes a blank, "%XX" its byte (a zero byte adds nothing); other
  // bytes, a lone "%" among them, stay.
  void URLDecode();
  // A "%" at pos followed by two hexadecimal digits.
  bool IsUrlEncodedCharAt(int pos) const;
  // The text after the first key (given with its "=") up to the next "&";
  // empty when key does not occur.
  DString GetUrlParam(const char* key) const;
  // Keeps what lies between "<BODY>" and the "</BODY>" after it (case
  // matters), line breaks trimmed; false, unchanged, without both tags.
  bool Select_Body_url();
  // ",", CR, LF and "%" become %2C, %0D, %0A and %25, for comma-separated
  // files; DescodificaComasRet undoes it (a "%" among the last two bytes
  // is dropped).
  void CodificaComasRet();
  void DescodificaComasRet();
  // The first n bytes of the buffer (n < 0: the text; zero bytes too) as
  // two upper-case hexadecimal digits each. n is held to the buffer.
  void PasaHex(int n = -1);
  // A hexadecimal copy of the first n bytes of the text (n < 0 or beyond
  // the text: all of it).
  DString PasaHexL(int n = -1) const;
  // Decodes pairs of hexadecimal digits in place; n receives the byte count
  // (zero bytes may be among them). False, unchanged, for an odd length.
  bool SacaHex(int& n);

  // ---- Code pages (dstringcp.cpp) ----

  // Sets the text to `text` read in the machine's ANSI code page,
  // converted to UTF-8.
  void Lee_Ansi(const char* text);
};

// ---- Free functions: comparison (dstring.cpp) ----

// Fills the first "%s" of a format that comes from outside (a language
// file) with text; "%%" gives "%" and anything else stays as written, so
// such a format never reaches printf.
DString Formato_Un_Texto(const char* format, const char* text);

// Case-insensitive (ASCII) compare; null or empty texts are absent: both
// absent 0, one absent 1.
int Dstrcmpi(const char* a, const char* b);
// Case-insensitive compare of n bytes; n < 0 means the length of b, and a
// shorter than b then gives -1. A null argument counts as empty.
int Dstrncmpi(const char* a, const char* b, int n);
// Debug hook: nothing to check in this build.
inline void VerificaTodosLosDStrings() {}

// ---- Free functions: numbers (dstring_numbers.cpp) ----

// The system's decimal reader, C locale always. comma: ',' is a decimal
// separator too; percent: a trailing '%' multiplies by 0.01.
double Datof(const char* s, bool comma = false, bool percent = false);
double Datof_old(const char* s, bool comma = false);
// The first n characters as hex digits via GetNibble (not validated).
int HexToInt(const unsigned char* s, int n);
int GetNibble(unsigned char c);
bool IsHex(unsigned char c);
bool Disdigit(char c);
bool DisdigitFloat(char c, bool comma);

// ---- Free functions: finding (dstring_find.cpp) ----

bool IsLetraID(char c);          // a-z, A-Z, 0-9, '_'
bool IsLetraAlphabetic(char c);  // a-z, A-Z

// A pattern prepared for repeated Boyer-Moore look-ups (DString::search).
// The pattern text is not copied: it must outlive the BMString unchanged.
class BMString {
 public:
  BMString();
  explicit BMString(const char* s);
  ~BMString();
  BMString(const BMString&) = delete;
  BMString& operator=(const BMString&) = delete;

  // Prepares s (null: no pattern, which finds nothing).
  void Init(const char* s);

 private:
  friend class DString;
  int32_t length_ = 0;
  const char* pattern_ = nullptr;
  int32_t* shift_ = nullptr;  // good-suffix shift per pattern position
  int32_t* last_ = nullptr;   // 256 last positions, the final byte not counted
};

// ---- Free functions: byte fills (dstring_codecs.cpp) ----

// n bytes of p set to c / to zero; nothing for a null p or n <= 0.
void Dsetmem(void* p, int n, char c);
void DZeroMemory(void* p, int n);

// ---- Free functions: editing (dstring_edit.cpp) ----

// An edit inside an append chain: str << TDStringAppendObj(1, nullptr)
// empties str, kind 2 appends arg as a separator when str is not empty.
struct TDStringAppendObj {
  enum : int32_t { kVacia = 1, kAddComma = 2 };
  int32_t kind;
  const void* arg;
  TDStringAppendObj(int32_t k, const void* a) : kind(k), arg(a) {}
};
