#pragma once
// Number reading and splitting behind the time text forms. Private to the
// time values: every routine reads the C locale's way, whatever the process
// locale says, and none reads past the terminator.

#include <cstdint>
#include <string>
#include <vector>

namespace temps_parse {

// Whole milliseconds of s (floor), allowing a few microseconds of binary
// representation error: 9.233f is 9.2329998 and still counts as 233 ms.
int64_t WholeMs(double s);

// The C atoi of at most n characters (n < 0: up to the terminator): leading
// white space, an optional sign, digits. Saturates instead of overflowing.
long long AtoiN(const char* s, int n);

// A decimal number with optional sign and fraction, after blanks and tabs;
// 0 when there is none. *end (when not null) receives the first byte after it.
double ReadNumber(const char* s, const char** end);

// The first byte that is not a decimal digit.
const char* SkipDigits(const char* s);

// Splits at any byte of seps, dropping empty pieces. With max >= 0 at most
// max pieces are made, and the last one then keeps everything after it,
// the separator before the rest included.
void Split(const char* text, const char* seps, int max, std::vector<std::string>& out);

// True when every byte is a decimal digit (an empty text is true).
bool IsDigits(const std::string& s);

}  // namespace temps_parse
