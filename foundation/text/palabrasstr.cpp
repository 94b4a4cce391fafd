#include "foundation/text/palabrasstr.h"

TPalabrasStr::TPalabrasStr(DString& text, const char* separators, int maximum, bool keepEmpty, bool quotes) {
  Lee(text, separators, maximum, keepEmpty, quotes);
}

TPalabrasStr::~TPalabrasStr() { delete[] palabrasExtra; }

void TPalabrasStr::Vacia() {
  numero = 0;
  delete[] palabrasExtra;
  palabrasExtra = nullptr;
}

CDString TPalabrasStr::operator[](int i) const {
  if (!Existe(i)) return CDString();
  return CDString(palabrasExtra ? palabrasExtra[i] : palabras[i]);
}

int TPalabrasStr::Lee(DString& text, const char* separators, int maximum, bool keepEmpty, bool quotes) {
  Vacia();
  const int len = text.strlen();
  char* s = text.pchar(len);
  if (!s) return 0;

  bool isSep[256] = {};
  if (separators)
    for (const char* p = separators; *p; ++p) isSep[static_cast<unsigned char>(*p)] = true;

  // Count pass: cut at the separators and count the words they start.
  int c = 1;
  bool inQuotes = false;
  char prev = 0;
  for (int i = 0; i < len; ++i) {
    // Once the limit is reached the rest of the text stays whole in the last
    // word, separators included.
    if (maximum > 0 && c >= maximum) break;
    char& b = s[i];
    if (quotes && b == '"') inQuotes = !inQuotes;
    if (!inQuotes && isSep[static_cast<unsigned char>(b)]) b = 0;
    if (b == 0 && (keepEmpty || (i != 0 && prev != 0))) ++c;
    prev = b;
  }

  char** starts = palabras;
  if (c > kInline) starts = palabrasExtra = new char*[c];

  // Word pass.
  int k = 0;
  if (!keepEmpty)
    while (k < len && s[k] == 0) ++k;
  int n = 0;
  starts[n++] = s + k;
  for (int p = k + 1; p < len && n < c; ++p)
    if (s[p - 1] == 0 && (keepEmpty || s[p] != 0)) starts[n++] = s + p;
  numero = n;
  return numero;
}
