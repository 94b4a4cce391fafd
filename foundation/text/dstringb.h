#pragma once
// A byte buffer with an explicit length, for binary messages: it may hold
// zero bytes. A zero byte is always kept after the last byte, so the bytes
// also read as a C string up to their first zero.
#include <cstdint>

#include "foundation/text/dstring.h"

class DStringB : public DString {
 public:
  // Empty, length unknown (-1), little-endian appends.
  DStringB() = default;
  // Length 0 and the other's byte order, then the other's bytes.
  DStringB(const DStringB& other);
  DStringB& operator=(const DStringB& other);
  // Vacia, then the text's bytes.
  DStringB& operator=(const char* text);

  // The length when known, otherwise the C length of the text.
  int strlen() const { return length_ >= 0 ? length_ : CDString::strlen(); }
  // A zero byte at n (the buffer grows with margin) and the length n.
  void SetBinLen(int n);

  // n bytes of data to pos, the length becoming pos + n. Nothing for a null
  // data, n < 0 or pos < 0.
  void Set(const void* data, int n, int pos);
  void Set(const void* data, int n) { Set(data, n, 0); }
  void Append(const void* data, int n) { Set(data, n, strlen()); }
  // n bytes after the current length, in reverse order when reverse.
  void AddBinToken(const void* data, int n, bool reverse);

  DStringB& operator<<(char v);
  DStringB& operator<<(unsigned char v);
  DStringB& operator<<(short v);
  DStringB& operator<<(unsigned short v);
  DStringB& operator<<(int v);
  DStringB& operator<<(unsigned int v);
  DStringB& operator<<(const char* text);  // without its terminator
  DStringB& operator<<(const DStringB& other);

  // Length 0 and an empty text; the buffer stays.
  DStringB& Vacia();

  // Throws "Error DString n<0" for i < 0; otherwise byte i (the buffer
  // grows with margin; the length does not change).
  char& operator[](int i);
  // Byte i within the length; otherwise as CDString.
  char operator[](int i) const;

  // XOR of all bytes; AddChecksum appends it, making the XOR of the whole
  // buffer 0.
  unsigned char Checksum() const;
  void AddChecksum();

  // Bytes [start, end) (end held to the length); empty with length 0 for
  // start < 0, start > length or end < start.
  DStringB SubString(int start, int end) const;
  DStringB SubString(int start) const { return SubString(start, strlen()); }
  // other's bytes before pos; nothing when pos is outside [0, length].
  void Inserta(const DStringB& other, int pos);
  // The first / last n bytes removed (n >= length: empty, length 0).
  void SkipFirsts(int n);
  void SkipLasts(int n);

  // First position at or after start where the bytes of s occur among the
  // length's bytes; -1 if absent.
  int strstrpos(const char* s, int start = 0) const;
  // Bytes a from position from on, up to the length, become b; the count.
  // 0 when a == b or the length is unknown.
  int Sustituye(char a, char b, int from);
  // DString::Sustituye on the zero-terminated text, the length adjusted by
  // count * (|to| - |from|). For contents without zero bytes.
  int Sustituye(const char* from, const char* to, bool wholeWord);

  // Splits the bytes at the first sepCount bytes of seps (a zero byte may be
  // one). Double quotes always protect separators; a separator at 0 starts
  // no field unless keepEmpty; zero bytes inside fields are dropped. At max
  // fields the last one takes the rest from its separator on; max 0 gives
  // none, max < 0 no limit.
  bool Separa_En_Palabras(const char* seps, int sepCount, VectorS<DString>& out, int max, bool keepEmpty) const;

  // out receives the bytes in hexadecimal.
  void CodificaHex(DString& out) const;
  // Takes hex and decodes it in place; false (for an odd digit count) when
  // the string then holds the hexadecimal text.
  bool DecodificaHex(const CDString& hex);

 private:
  int32_t length_ = -1;  // -1: unknown, the C length of the text

 public:
  // Byte order of 16- and 32-bit appends: false little-endian, true
  // big-endian.
  bool swap = false;
};
