// Writes the code-page table files that ship in the program folder's
// "symbols/codepages", from the machine's conversions (iconv) and the
// built-in rules of the code-page service.
//
// Usage: codepage_tables_gen <output folder>
#include <cstdio>

#include "foundation/text/codepage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // The Windows code pages the program offers as ANSI code pages.
  const int codepages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  int failures = 0;
  for (int cp : codepages) {
    if (!TCodePageHelper::CreateCodepageFile(cp, 2, argv[1])) {
      std::fprintf(stderr, "codepage_tables_gen: cannot write the table of code page %d into %s\n", cp, argv[1]);
      ++failures;
    }
  }
  TCodePageHelper::DeleteGlobals();
  return failures ? 1 : 0;
}
