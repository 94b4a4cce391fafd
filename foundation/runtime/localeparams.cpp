#include "foundation/runtime/localeparams.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/runtime/logfile.h"
#include "foundation/text/vectors.h"
#include "platform/locale.h"

namespace {

// ISO 4217 codes; a currency unit is its index here.
const char* const currencyList3[] = {
    "AED", "AFN", "ALL", "AMD", "ANG", "AOA", "ARS", "AUD", "AWG", "AZM", "BAM", "BBD", "BDT",
    "BGN", "BHD", "BIF", "BMD", "BND", "BOB", "BOV", "BRL", "BSD", "BTN", "BWP", "BYR", "BZD",
    "CAD", "CDF", "CHF", "CLF", "CLP", "CNY", "COP", "COU", "CRC", "CSD", "CUP", "CUC", "CVE",
    "CZK", "DJF", "DKK", "DOP", "DZD", "EGP", "ERN", "ETB", "EUR", "FJD", "FKP", "GBP", "GEL",
    "GHS", "GIP", "GMD", "GNF", "GTQ", "GYD", "HKD", "HNL", "HRK", "HTG", "HUF", "IDR", "ILS",
    "INR", "IQD", "IRR", "ISK", "JMD", "JOD", "JPY", "KES", "KGS", "KHR", "KMF", "KPW", "KRW",
    "KWD", "KYD", "KZT", "LAK", "LBP", "LKR", "LRD", "LSL", "LTL", "LVL", "LYD", "MAD", "MDL",
    "MGA", "MKD", "MMK", "MNT", "MOP", "MRO", "MUR", "MVR", "MWK", "MXN", "MXV", "MYR", "MZN",
    "NAD", "NGN", "NIO", "NOK", "NPR", "NZD", "OMR", "PAB", "PEN", "PGK", "PHP", "PKR", "PLN",
    "PYG", "QAR", "RON", "RUB", "RWF", "SAR", "SBD", "SCR", "SDG", "SEK", "SGD", "SHP", "SLL",
    "SOS", "SRD", "STD", "SYP", "SZL", "THB", "TJS", "TMT", "TND", "TOP", "TRY", "TTD", "TWD",
    "TZS", "UAH", "UGX", "USD", "USN", "USS", "UYU", "UZS", "VEF", "VND", "VUV", "WST", "YER",
    "ZAR", "ZMW", "ZWL", "",
};
constexpr int kCurrencyCount = sizeof(currencyList3) / sizeof(currencyList3[0]) - 1;
static_assert(kCurrencyCount == 159);

const char kEuroSign[] = "\xE2\x82\xAC";   // U+20AC
const char kPoundSign[] = "\xC2\xA3";       // U+00A3

struct TPhoneRow {
  const char* prefix;  // "+" and the ITU calling code
  const char* name;    // with one leading space
  const char* code2;   // ISO 3166-1 alpha-2, empty when none
};

const TPhoneRow kPhoneRows[] = {
    {"+1", " United States", "US"},
    {"+20", " Egypt", "EG"},
    {"+212", " Morocco", "MA"},
    {"+213", " Algeria", "DZ"},
    {"+216", " Tunisia", "TN"},
    {"+218", " Libya", "LY"},
    {"+220", " Gambia", "GM"},
    {"+221", " Senegal", "SN"},
    {"+222", " Mauritania", "MR"},
    {"+223", " Mali", "ML"},
    {"+224", " Guinea", "GN"},
    {"+225", " Ivory Coast", "CI"},
    {"+226", " Burkina Faso", "BF"},
    {"+227", " Niger", "NE"},
    {"+228", " Togo", "TG"},
    {"+229", " Benin", "BJ"},
    {"+230", " Mauritius", "MU"},
    {"+231", " Liberia", "LR"},
    {"+232", " Sierra Leone", "SL"},
    {"+233", " Ghana", "GH"},
    {"+234", " Nigeria", "NG"},
    {"+235", " Chad", "TD"},
    {"+236", " Central African Republic", "CF"},
    {"+237", " Cameroon", "CM"},
    {"+238", " Cape Verde", "CV"},
    {"+239", " Sao Tome and Principe", "ST"},
    {"+240", " Equatorial Guinea", "GQ"},
    {"+241", " Gabon", "GA"},
    {"+242", " Republic of the Congo", "CG"},
    {"+243", " Democratic Republic of the Congo", "CD"},
    {"+244", " Angola", "AO"},
    {"+245", " Guinea-Bissau", "GW"},
    {"+248", " Seychelles", "SC"},
    {"+249", " Sudan", "SD"},
    {"+250", " Rwanda", "RW"},
    {"+251", " Ethiopia", "ET"},
    {"+252", " Somalia", "SO"},
    {"+253", " Djibouti", "DJ"},
    {"+254", " Kenya", "KE"},
    {"+255", " Tanzania", "TZ"},
    {"+256", " Uganda", "UG"},
    {"+257", " Burundi", "BI"},
    {"+258", " Mozambique", "MZ"},
    {"+260", " Zambia", "ZM"},
    {"+261", " Madagascar", "MG"},
    {"+262", " Mayotte", "YT"},
    {"+263", " Zimbabwe", "ZW"},
    {"+264", " Namibia", "NA"},
    {"+265", " Malawi", "MW"},
    {"+266", " Lesotho", "LS"},
    {"+267", " Botswana", "BW"},
    {"+268", " Swaziland", "SZ"},
    {"+269", " Comoros", "KM"},
    {"+27", " South Africa", "ZA"},
    {"+290", " Saint Helena", "SH"},
    {"+291", " Eritrea", "ER"},
    {"+297", " Aruba", "AW"},
    {"+298", " Faroe Islands", "FO"},
    {"+299", " Greenland", "GL"},
    {"+30", " Greece", "GR"},
    {"+31", " Netherlands", "NL"},
    {"+32", " Belgium", "BE"},
    {"+33", " France", "FR"},
    {"+34", " Spain", "ES"},
    {"+350", " Gibraltar", "GI"},
    {"+351", " Portugal", "PT"},
    {"+352", " Luxembourg", "LU"},
    {"+353", " Ireland", "IE"},
    {"+354", " Iceland", "IS"},
    {"+355", " Albania", "AL"},
    {"+356", " Malta", "MT"},
    {"+357", " Cyprus", "CY"},
    {"+358", " Finland", "FI"},
    {"+359", " Bulgaria", "BG"},
    {"+36", " Hungary", "HU"},
    {"+370", " Lithuania", "LT"},
    {"+371", " Latvia", "LV"},
    {"+372", " Estonia", "EE"},
    {"+373", " Moldova", "MD"},
    {"+374", " Armenia", "AM"},
    {"+375", " Belarus", "BY"},
    {"+376", " Andorra", "AD"},
    {"+377", " Monaco", "MC"},
    {"+378", " San Marino", "SM"},
    {"+380", " Ukraine", "UA"},
    {"+381", " Kosovo", ""},
    {"+381", " Serbia", "RS"},
    {"+382", " Montenegro", "ME"},
    {"+385", " Croatia", "HR"},
    {"+386", " Slovenia", "SI"},
    {"+387", " Bosnia and Herzegovina", "BA"},
    {"+389", " Macedonia", "MK"},
    {"+39", " Italy", "IT"},
    {"+39", " Holy See (Vatican City)", "VA"},
    {"+40", " Romania", "RO"},
    {"+41", " Switzerland", "CH"},
    {"+420", " Czech Republic", "CZ"},
    {"+421", " Slovakia", "SK"},
    {"+423", " Liechtenstein", "LI"},
    {"+43", " Austria", "AT"},
    {"+44", " United Kingdom", "GB"},
    {"+44", " Isle of Man", "IM"},
    {"+45", " Denmark", "DK"},
    {"+46", " Sweden", "SE"},
    {"+47", " Norway", "NO"},
    {"+48", " Poland", "PL"},
    {"+49", " Germany", "DE"},
    {"+500", " Falkland Islands", "FK"},
    {"+501", " Belize", "BZ"},
    {"+502", " Guatemala", "GT"},
    {"+503", " El Salvador", "SV"},
    {"+504", " Honduras", "HN"},
    {"+505", " Nicaragua", "NI"},
    {"+506", " Costa Rica", "CR"},
    {"+507", " Panama", "PA"},
    {"+508", " Saint Pierre and Miquelon", "PM"},
    {"+509", " Haiti", "HT"},
    {"+51", " Peru", "PE"},
    {"+52", " Mexico", "MX"},
    {"+53", " Cuba", "CU"},
    {"+54", " Argentina", "AR"},
    {"+55", " Brazil", "BR"},
    {"+56", " Chile", "CL"},
    {"+57", " Colombia", "CO"},
    {"+58", " Venezuela", "VE"},
    {"+590", " Saint Barthelemy", "BL"},
    {"+591", " Bolivia", "BO"},
    {"+592", " Guyana", "GY"},
    {"+593", " Ecuador", "EC"},
    {"+595", " Paraguay", "PY"},
    {"+597", " Suriname", "SR"},
    {"+598", " Uruguay", "UY"},
    {"+599", " Netherlands Antilles", "AN"},
    {"+60", " Malaysia", "MY"},
    {"+61", " Australia", "AU"},
    {"+61", " Christmas Island", "CX"},
    {"+61", " Cocos (Keeling) Islands", "CC"},
    {"+62", " Indonesia", "ID"},
    {"+63", " Philippines", "PH"},
    {"+64", " New Zealand", "NZ"},
    {"+65", " Singapore", "SG"},
    {"+66", " Thailand", "TH"},
    {"+670", " Timor-Leste", "TL"},
    {"+672", " Antarctica", "AQ"},
    {"+672", " Norfolk Island", ""},
    {"+673", " Brunei", "BN"},
    {"+674", " Nauru", "NR"},
    {"+675", " Papua New Guinea", "PG"},
    {"+676", " Tonga", "TO"},
    {"+677", " Solomon Islands", "SB"},
    {"+678", " Vanuatu", "VU"},
    {"+679", " Fiji", "FJ"},
    {"+680", " Palau", "PW"},
    {"+681", " Wallis and Futuna", "WF"},
    {"+682", " Cook Islands", "CK"},
    {"+683", " Niue", "NU"},
    {"+685", " Samoa", "WS"},
    {"+686", " Kiribati", "KI"},
    {"+687", " New Caledonia", "NC"},
    {"+688", " Tuvalu", "TV"},
    {"+689", " French Polynesia", "PF"},
    {"+690", " Tokelau", "TK"},
    {"+691", " Micronesia", "FM"},
    {"+692", " Marshall Islands", "MH"},
    {"+7", " Russia", "RU"},
    {"+7", " Kazakhstan", "KZ"},
    {"+81", " Japan", "JP"},
    {"+82", " South Korea", "KR"},
    {"+84", " Vietnam", "VN"},
    {"+850", " North Korea", "KP"},
    {"+852", " Hong Kong", "HK"},
    {"+853", " Macau", "MO"},
    {"+855", " Cambodia", "KH"},
    {"+856", " Laos", "LA"},
    {"+86", " China", "CN"},
    {"+870", " Pitcairn Islands", "PN"},
    {"+880", " Bangladesh", "BD"},
    {"+886", " Taiwan", "TW"},
    {"+90", " Turkey", "TR"},
    {"+91", " India", "IN"},
    {"+92", " Pakistan", "PK"},
    {"+93", " Afghanistan", "AF"},
    {"+94", " Sri Lanka", "LK"},
    {"+95", " Burma (Myanmar)", "MM"},
    {"+960", " Maldives", "MV"},
    {"+961", " Lebanon", "LB"},
    {"+962", " Jordan", "JO"},
    {"+963", " Syria", "SY"},
    {"+964", " Iraq", "IQ"},
    {"+965", " Kuwait", "KW"},
    {"+966", " Saudi Arabia", "SA"},
    {"+967", " Yemen", "YE"},
    {"+968", " Oman", "OM"},
    {"+970", " Gaza Strip", ""},
    {"+970", " West Bank", ""},
    {"+971", " United Arab Emirates", "AE"},
    {"+972", " Israel", "IL"},
    {"+973", " Bahrain", "BH"},
    {"+974", " Qatar", "QA"},
    {"+975", " Bhutan", "BT"},
    {"+976", " Mongolia", "MN"},
    {"+977", " Nepal", "NP"},
    {"+98", " Iran", "IR"},
    {"+992", " Tajikistan", "TJ"},
    {"+993", " Turkmenistan", "TM"},
    {"+994", " Azerbaijan", "AZ"},
    {"+995", " Georgia", "GE"},
    {"+996", " Kyrgyzstan", "KG"},
    {"+998", " Uzbekistan", "UZ"},
};
constexpr int kPhoneCount = sizeof(kPhoneRows) / sizeof(kPhoneRows[0]);
static_assert(kPhoneCount == 209);

// ---- The user's locale ----

class TPlatformLocaleSource final : public TLocaleInfoSource {
 public:
  bool Get(ELocaleQuery what, DString& value, int& sysError) const override {
    sysError = 0;
    value.Vacia();
    if (what == elqDecimal) {
      const char16_t c = platform::LocaleDecimalPoint();
      if (c == 0) return false;
      const char16_t text[2] = {c, 0};
      value = text;
      return true;
    }
    platform::LocaleItem item = platform::LocaleItem::CountryCode;
    switch (what) {
      case elqLanguage: item = platform::LocaleItem::LanguageCode; break;
      case elqIntlCurrency: item = platform::LocaleItem::IntlCurrency; break;
      case elqLocalCurrency: item = platform::LocaleItem::LocalCurrency; break;
      default: break;
    }
    std::string text;
    if (!platform::GetLocaleItem(item, text, &sysError)) return false;
    value = text.c_str();
    return true;
  }
};

const TPlatformLocaleSource kPlatformLocale;
std::atomic<const TLocaleInfoSource*> g_localeSource{nullptr};

const TLocaleInfoSource& LocaleSource() {
  const TLocaleInfoSource* s = g_localeSource.load();
  return s ? *s : kPlatformLocale;
}

// Upper case of the ASCII letters (codes and currency codes are ASCII).
void UpperAscii(DString& text) {
  const int n = text.strlen();
  for (int i = 0; i < n; ++i) {
    char& c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace

// ---- Currencies ----

const char* CurrencyIdToSymbol(const DString& code) {
  if (code == "EUR") return kEuroSign;
  if (code == "USD") return "$";
  if (code == "GBP") return kPoundSign;
  return nullptr;
}

void CurrencyGetList(VectorS<DString>& list) {
  for (int i = 0; i < kCurrencyCount; ++i) list.Anyade(DString(currencyList3[i]), -1);
}

const char* Curency_iUnitToString(int index, bool symbol) {
  if (index < 0 || index >= kCurrencyCount) return nullptr;
  if (symbol)
    if (const char* s = CurrencyIdToSymbol(DString(currencyList3[index]))) return s;
  return currencyList3[index];
}

int Curency_StringToiUnit(const char* code) {
  if (!code) return -1;
  for (int i = 0; i < kCurrencyCount; ++i)
    if (std::strcmp(currencyList3[i], code) == 0) return i;
  return -1;
}

void Currency_DeleteGlobals() {}

// ---- Telephone prefixes ----

bool ExtractInternationalExtensionFromPhone(const DString& phone, DString& prefix) {
  if (!phone.StartsWith("+")) return false;
  for (const TPhoneRow& r : kPhoneRows)
    if (phone.StartsWith(r.prefix)) {
      prefix = r.prefix;
      return true;
    }
  return false;
}

bool Validate_InternationalCode(const DString& text) {
  if (!text.StartsWith("+")) return false;
  for (const TPhoneRow& r : kPhoneRows)
    if (text == r.prefix) return true;
  return false;
}

void GetTelsInternationalCodeList(VectorS<DString>& list) {
  list.Vacia();
  for (const TPhoneRow& r : kPhoneRows) {
    DString entry;
    entry << r.name << "  (" << r.prefix << ")";
    list.Anyade(entry, -1);
  }
  // Ascending byte order: 0 for equal texts, -1 when the first is smaller.
  list.Reordena1();
}

int GetCountryCode2(const DString& code) {
  if (code.IsEmpty()) return -1;
  DString upper(code);
  UpperAscii(upper);
  for (int i = 0; i < kPhoneCount; ++i)
    if (kPhoneRows[i].code2[0] && upper == kPhoneRows[i].code2) return i;
  return -1;
}

bool CountryCode2chars_to_Tel(const DString& code, DString& prefix) {
  const int row = GetCountryCode2(code);
  if (row < 0) return false;
  prefix = kPhoneRows[row].prefix;
  return true;
}

void GetInternationalPrefixByCountry(DString& prefix) {
  DString country;
  TLocalCountryParams::GetCountryCode(country);
  CountryCode2chars_to_Tel(country, prefix);
}

bool ExtractInternationalPrefixFromStrDescr_s(DString& text) {
  const int plus = text.strchr('+');
  if (plus < 0) return false;
  text.Elimina(0, plus);
  text.Caracter_Final(')');
  return true;
}

int ExtractInternationalPrefixFromStrDescr_i(const DString& text) {
  const int plus = text.strchr('+');
  if (plus < 0) return 0;
  return std::atoi(text.c_str() + plus + 1);
}

void IternationalPrefixAddInfo(DString& text) {
  for (const TPhoneRow& r : kPhoneRows)
    if (text == r.prefix) {
      text << " (" << r.name << ")";
      return;
    }
}

// ---- The user's locale ----

void TLocalCountryParams::SetInfoSource(const TLocaleInfoSource* source) { g_localeSource.store(source); }
const TLocaleInfoSource* TLocalCountryParams::GetInfoSource() { return g_localeSource.load(); }

char TLocalCountryParams::GetDecimalSymbol() {
  DString value;
  int sysError = 0;
  if (!LocaleSource().Get(elqDecimal, value, sysError) || value.IsEmpty()) return '.';
  // A separator outside ASCII has no single-byte form in UTF-8 text.
  const unsigned char c = static_cast<unsigned char>(value.c_str()[0]);
  return c < 0x80 ? static_cast<char>(c) : '.';
}

bool TLocalCountryParams::GetCountryCode(DString& code) {
  int sysError = 0;
  if (!LocaleSource().Get(elqCountry, code, sysError)) code.Vacia();
  UpperAscii(code);
  return true;
}

bool TLocalCountryParams::GetLanguajeCode(DString& code) {
  int sysError = 0;
  if (!LocaleSource().Get(elqLanguage, code, sysError)) code.Vacia();
  UpperAscii(code);
  return true;
}

bool TLocalCountryParams::GetCurrency(DString& code, DString& symbol) {
  int sysError = 0;
  const TLocaleInfoSource& source = LocaleSource();
  DString log;
  if (!source.Get(elqIntlCurrency, code, sysError)) {
    code.Vacia();
    symbol.Vacia();
    log << "GetCurrency-1" << " le=" << sysError;
    LogC(log);
    return false;
  }
  UpperAscii(code);
  if (!source.Get(elqLocalCurrency, symbol, sysError)) {
    symbol.Vacia();
    log << "GetCurrency-2" << " le=" << sysError;
    LogC(log);
    return false;
  }
  return true;
}
