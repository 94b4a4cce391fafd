#pragma once
// The machine's code-page conversions, over iconv. They answer as the
// Windows calls GetACP, MultiByteToWideChar and WideCharToMultiByte (flags 0,
// no default character) answer, which is what the code-page service expects
// of its last-but-one layer.
//
// Code pages are Windows code-page numbers: 0 and 1 stand for the ANSI code
// page, 65001 is UTF-8, 874 and 1250 to 1258 the Windows code pages,
// 28591 to 28606 ISO-8859-1 to -16, 20127 ASCII, 20866 KOI8-R, 21866 KOI8-U;
// any other number n is tried as iconv's "CPn".
//
// In a single-byte code page every byte converts: a byte that the code page
// leaves undefined becomes U+0080 to U+009F (its own value) or, from 0xA0,
// the private-use U+F700 + byte, and converts back to the same byte, so
// 8-bit text survives a trip through UTF-16 unchanged.

namespace platform {

// The ANSI code page of the machine, 1252 unless set.
int GetACP();
// Sets the ANSI code page (the setting); values below 1 restore 1252.
void SetACP(int cp);

// True when iconv can convert code page cp (0 and 1: the ANSI code page).
bool IsCodePageKnown(int cp);

// 8-bit text of code page cp to UTF-16. n == -1: up to and including the
// terminator, which is then converted and counted; otherwise n bytes (n 0 or
// below -1: failure). cap == 0: the units needed. Otherwise the units
// written, or 0 when they do not fit in cap or the code page is unknown.
// Invalid input becomes U+FFFD. Nothing is written past cap.
int MultiByteToWideChar(int cp, const char* src, int n, char16_t* dst, int cap);

// UTF-16 to 8-bit text of code page cp, same shape. A character the code
// page cannot hold becomes one '?' per unit; a lone surrogate U+FFFD in UTF-8.
int WideCharToMultiByte(int cp, const char16_t* src, int n, char* dst, int cap);

}  // namespace platform
