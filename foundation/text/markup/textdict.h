#pragma once
// TDiccionarioQOR: a small name/value dictionary in file order, read from
// "name=value" lines. Names need not be unique: look-ups find the first.
// Look-up is linear; the dictionaries are small.
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TStringErr;
class TStringNomFitx;

class TItemDicc {
 public:
  DString name;
  DString value;
};

class TDiccionarioQOR : public VectorP<TItemDicc> {
 public:
  char separator = '=';

  TDiccionarioQOR() : VectorP<TItemDicc>(100, 100, true) {}

  // Replaces the content with the lines of text (split at any character of
  // lineSeparators; null: "\r\n"), each cut at its first separator. Lines
  // without it, of two bytes or fewer, or with an empty name are ignored.
  // Names are trimmed of blanks and tabs, values kept as they are.
  void Lee_Lineas(const DString& text, const char* lineSeparators, char separator);
  // Reads a whole file; false when it cannot be opened (reason in err) or is
  // empty.
  bool LeeFitx(const TStringNomFitx& path, TStringErr& err);
  // The value of the first item named name (exact bytes); value unchanged
  // when there is none.
  bool BuscaItem(const char* name, DString& value) const;
  DString operator[](const char* name) const;
  using VectorP<TItemDicc>::operator[];
  // 2 when the item already holds value, 1 when set or appended, 0 when
  // absent and value is null or empty (nothing added).
  int SetItem(const char* name, const char* value);
  // name, separator, value per item, lineSeparator (null: "\r\n") between
  // them; a separator of 0 is the dictionary's own.
  void Guarda_a_Str(DString& out, const char* lineSeparator, char separator) const;
  void Saca_EspaciosTabs_AntesDespues();
  // For n from first to last, prefix + the value of keyPrefix<n>, up to the
  // first missing or empty value.
  void ListItems(DString& prefix, DString& keyPrefix, VectorS<DString>& out, int first, int last);
  // The same, each value that is not an absolute path after baseFolder.
  void ListFolders(DString& baseFolder, DString& keyPrefix, VectorS<DString>& out, int first, int last);

 private:
  const TItemDicc* Busca(const char* name) const;
};
