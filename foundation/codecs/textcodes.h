#pragma once
// Keyless text codes: standard Base64 (RFC 4648, "=" padding, no line
// breaks) and the system's own 5-bit code of letters and digits.
//
// 5-bit code alphabet, in value order 0..31:
//   W X 2 3 4 5 6 7 8 9 A B C D E F G H I J K Y M N Z P Q R S T U V
// It is base32hex ("0-9A-V") with the four easily misread characters
// 0, 1, L and O replaced by W, X, Y and Z. Reading accepts 0, 1, L and O
// as aliases of the symbols at their base32hex positions (0, 1, 21, 24),
// and lower-case letters as capitals.

class DString;

// Base64 text of length bytes (negative: up to the terminating zero),
// replacing out. True.
bool String_to_Base64Str(const char* bytes, DString& out, int length = -1);
// Decodes a Base64 text into out (the bytes and a zero byte). Returns the
// number of bytes, or -1 (out emptied) for a length that is not a multiple
// of 4 or a character outside the code. Blanks and line breaks are refused.
int CodBase64Str_to_String(const char* text, DString& out);
// The 6-bit value of a Base64 character, 0 for "=", 0xFF for anything else.
unsigned char Cod64Inverted(char c);

// The 5-bit code of size bytes (negative: up to the terminating zero),
// replacing out; an empty input leaves out as it was. Every 5 bytes (the
// last group zero-filled) give 8 symbols. True.
bool String_to_Cod5Str(const char* bytes, DString& out, int size = -1);
// Decodes a 5-bit text into out (the bytes and a zero byte). Returns the
// byte count without the zero bytes at the end, or 0 (out untouched) for an
// empty text, a length that is not a multiple of 4 or a foreign character.
int Cod5Str_to_String(const char* text, DString& out);

// Hex digits to 5-bit code, 5 digits to 4 symbols (a short last group is
// zero-filled on the right), replacing out. False (out untouched) for a
// character that is not a hex digit.
bool Hex2Cod5(const char* hex, DString& out);
// 5-bit code to upper-case hex digits, 4 symbols to 5 digits, replacing out.
// False (out untouched) for a length that is not a multiple of 4 or a
// foreign character.
bool Cod5_2_Hex(const char* code, DString& out);
// 5 hex digits to 4 symbols and a zero (sym must hold 5 bytes); false for a
// non-hex digit.
bool Hex2Cod5_54(const char* hex, char* sym);
// 4 symbols to 5 upper-case hex digits and a zero (hex must hold 6 bytes);
// false for a foreign character.
bool Cod5_2_Hex_45(const char* sym, char* hex);
// value in base 32, most significant symbol first, left-padded with the
// symbol for 0 to at least minSymbols symbols; replaces out.
void Int2Cod5(unsigned value, int minSymbols, DString& out);
// The symbol of 0..31 (the value is taken modulo 32).
char Int2CarCod5(int value);
// 0..31, or -1 for a character outside the code.
int CarCod5_to_Int(char c);
// The base-32 value of up to 4 symbols; -1 when a character is outside the
// code; 0 for more than 4 characters or none.
int Cod5_to_Int(const char* symbols);
// The upper-case hex digit of 0..15 (taken modulo 16).
char CifraHex(int value);
