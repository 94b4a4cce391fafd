#pragma once
// The sector scrambler: turns a short text into an unreadable byte string and
// back. Each run gives another output for the same text (byte order, padding
// and a leading byte are drawn at random); every sector carries a checksum,
// so damage is found when the text is restored. It hides text from a casual
// reader; it is not a cipher.
//
// The scrambled form: one random byte from 128 to 252, then one sector per
// group of seven text bytes (an empty text still gives one). A sector is a
// 32-bit order code (least significant byte first), the seven bytes of the
// group in the drawn order, each xor-ed with a fixed mask, 0 to 5 random
// padding bytes and a checksum, the low 8 bits of the sum of the sector's
// bytes before it. Decimal digit i (i = 0..6, from the least significant)
// of the order code is the position in the group of the byte written at
// data position i; digit 7 is the number of padding bytes. The last group
// is completed with zero bytes.
//
// Damaged input throws one of these const char* texts:
//   "Error en Lee_DWORD"                   the data end inside an order code
//   "Error en Lee_Carac"                   the data end inside a sector
//   "Error en el vector de permutación"    a group position above 6
//   "Error al desecriptar"                 a checksum does not match
// and no read goes past the length given.

class DString;

// Scrambles the zero-terminated text (null: empty) into out from position 0;
// length receives the number of bytes written. Returns the number of
// sectors.
int Encripta(const char* text, DString& out, int& length);

// Appends the text restored from length bytes of data to out and returns 1;
// throws on damaged input, leaving what was appended before in out. The
// leading byte is not checked.
int DesenEncripta(const char* data, int length, DString& out);

// Writes the sector of a group of seven bytes at position, which it
// advances; out grows as needed.
void Encripta_Sector(const char* group, DString& out, int& position);

// Reads the sector at position, appends its text (up to the group's first
// zero byte) to out, advances position and returns the checksum byte.
int Lee_Seccion(const char* data, int& position, int length, DString& out);

// The byte at position (0 to 255), which it advances; throws
// "Error en Lee_Carac" when position is not within 0 .. length - 1.
int Lee_Carac(const char* data, int& position, int length);
