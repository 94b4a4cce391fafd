#include "foundation/text/dstringcp.h"

#include <vector>

#include "foundation/text/codepage.h"
#include "foundation/text/dustring.h"

namespace {

// As the buffer header takes them: negative and 2 are the process default.
int MapCodepage(int cp) { return cp < 0 || cp == 2 ? DUString::default_codepage : cp; }

// 1, the ANSI code page of this system's files, is 0 for the service.
int ServiceCodepage(int cp) { return cp == 1 ? 0 : cp; }

}  // namespace

void DStringCP::SetCodepage(int from, int to) {
  from = MapCodepage(from);
  to = MapCodepage(to);
  Set_codepage(from);
  if (from != to) ChangeCodepage(to);
}

int DStringCP::GetCodepage() const {
  const int tag = f_codepageC();
  return tag == 0 ? DUString::default_codepage : tag;
}

void DStringCP::ChangeCodepage(int to) {
  to = MapCodepage(to);
  const int from = GetCodepage();
  if (to == from) return;
  const int n = strlen();
  if (n > 0) {
    const int source = ServiceCodepage(from), target = ServiceCodepage(to);
    int units = TCodePageHelper::char8_to_UTF16(source, c_str(), n, nullptr, 0);
    if (units < 0) units = 0;
    std::vector<char16_t> wide(static_cast<size_t>(units) + 4, 0);
    TCodePageHelper::char8_to_UTF16(source, c_str(), n, wide.data(), units + 4);
    const int n16 = DUString::wcslen(wide.data());
    int size = TCodePageHelper::UTF16_to_char8(target, wide.data(), n16, nullptr, 0);
    if (size < 0) size = 0;
    char* out = pchar(size + 10);
    const int r = TCodePageHelper::UTF16_to_char8(target, wide.data(), n16, out, size + 10);
    if (r >= 0 && r <= size + 10) out[r] = 0;
  }
  // The tag names what the bytes now are; ANSI text stays tagged 1, so a
  // later conversion to UTF-8 still happens.
  Set_codepage(to);
}

void DString::Lee_Ansi(const char* text) {
  DStringCP ansi;
  ansi.SetCodepage(1);
  ansi = text;
  ansi.ChangeCodepage(65001);
  *this = static_cast<const DString&>(ansi);
}
