#pragma once
// Country and money tables: the currency codes offered as units of the
// currency magnitude (a unit is its index in the table), the international
// telephone prefixes with country names and codes, and the decimal symbol,
// country, language and currency of the user's locale.

#include "foundation/text/dstring.h"

template <class T>
class VectorS;

// ---- Currencies ----

// The symbol of EUR, USD or GBP (exact, upper-case code), else null.
const char* CurrencyIdToSymbol(const DString& code);
// Appends every code of the table, in order.
void CurrencyGetList(VectorS<DString>& list);
// The code of unit `index` (0 AED, 47 EUR, 50 GBP, 146 USD), or with
// `symbol` its symbol when it has one; null for an index outside the table.
const char* Curency_iUnitToString(int index, bool symbol);
// The unit of a code (exact comparison), or -1.
int Curency_StringToiUnit(const char* code);
// Kept for the shut-down sequence; the symbols are constants and nothing
// needs freeing.
void Currency_DeleteGlobals();

// ---- Telephone prefixes ----
// Rows of prefix ("+" and the calling code), country name (with one leading
// space) and two-letter country code (empty for a few rows). Look-ups by
// prefix take the first row of a shared prefix.

// For a number beginning with "+", the first prefix the number begins with.
bool ExtractInternationalExtensionFromPhone(const DString& phone, DString& prefix);
// The text begins with "+" and equals one of the prefixes.
bool Validate_InternationalCode(const DString& text);
// Empties the list, then adds "<name>  (<prefix>)" for every row, sorted.
void GetTelsInternationalCodeList(VectorS<DString>& list);
// The row of a two-letter country code (any case), or -1.
int GetCountryCode2(const DString& code);
// The prefix of a country code; false when none.
bool CountryCode2chars_to_Tel(const DString& code, DString& prefix);
// The prefix of the locale's country; unchanged when it has none.
void GetInternationalPrefixByCountry(DString& prefix);
// An entry of the sorted list reduced to its prefix ("+34"); false when it
// holds no "+".
bool ExtractInternationalPrefixFromStrDescr_s(DString& text);
// The calling code of an entry (34), 0 when it holds no "+".
int ExtractInternationalPrefixFromStrDescr_i(const DString& text);
// A text equal to a prefix gets " (<name>)" appended ("+34 ( Spain)").
void IternationalPrefixAddInfo(DString& text);

// ---- The user's locale ----

enum ELocaleQuery {
  elqDecimal,        // decimal separator
  elqCountry,        // ISO 3166 two-letter country code
  elqLanguage,       // ISO 639 two-letter language code
  elqIntlCurrency,   // ISO 4217 currency code
  elqLocalCurrency,  // local currency symbol
};

// Where TLocalCountryParams reads the locale; tests install their own. Not
// owned: keep it alive until another one (or nullptr, the user's locale) is
// installed.
class TLocaleInfoSource {
 public:
  virtual ~TLocaleInfoSource() = default;
  // The UTF-8 text of the item; false when it cannot be read or is empty,
  // with an errno-style code in sysError.
  virtual bool Get(ELocaleQuery what, DString& value, int& sysError) const = 0;
};

class TLocalCountryParams {
 public:
  static void SetInfoSource(const TLocaleInfoSource* source);
  // Null while the user's locale serves.
  static const TLocaleInfoSource* GetInfoSource();

  // The first character of the decimal separator; '.' when it is empty,
  // cannot be read, or is not a single-byte character.
  static char GetDecimalSymbol();
  // Upper case; empty when the locale has none. Always true.
  static bool GetCountryCode(DString& code);
  static bool GetLanguajeCode(DString& code);
  // code: the ISO currency code, upper case; symbol: the local symbol. False
  // (and a log line) when either cannot be read; the second is not asked
  // when the first failed, and symbol is then empty.
  static bool GetCurrency(DString& code, DString& symbol);
};
