#include "foundation/runtime/settings/varconfig.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/codecs/cipherkeys.h"
#include "foundation/codecs/crypt.h"
#include "foundation/runtime/settings/configuracion.h"
#include "platform/vcl/unicodestring.h"

namespace {

// Settings files are shared between installations and locales: numbers are
// written and read in the C locale whatever the user's locale is.
locale_t LocaleC() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

DString FormatoC(const char* format, double v) {
  char buf[512];
  locale_t old = uselocale(LocaleC());
  std::snprintf(buf, sizeof buf, format, v);
  uselocale(old);
  return DString(buf);
}

double AtofC(const char* text) { return text ? strtod_l(text, nullptr, LocaleC()) : 0.0; }

// C atoi without its undefined overflow: saturates.
int AtoiC(const char* text) {
  if (!text) return 0;
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// ---- TvarConfig ----

TvarConfig::TvarConfig(bool registra, const char* section, const char* key, TConfiguracion* store, bool profile)
    : read_(false), profile_(profile) {
  if (registra && store) {
    section_ = section;
    key_ = key;
    store_ = store;
    store_->Registra(this);
  }
}

TvarConfig::TvarConfig() = default;

TvarConfig::~TvarConfig() {
  if (store_) store_->Desregistra(this);
}

void TvarConfig::SetValorStr(const char*, bool) {}
void TvarConfig::GetValorStr(DString&) {}

TConfiguracion* TvarConfig::StoreElegido() const {
  if (!store_) return nullptr;
  if (profile_ && store_->GetCurrentProfile()) return store_->GetCurrentProfile();
  return store_;
}

bool TvarConfig::GetPrivateProfileStringW(DString& out) {
  TConfiguracion* s = StoreElegido();
  return s && s->GetPrivateProfileString2(out, section_, key_);
}

void TvarConfig::ReadVal() {
  if (read_) return;
  read_ = true;  // first: nothing below may read again
  DString text;
  if (GetPrivateProfileStringW(text)) {
    isDefault_ = false;
    SetValorStr(text.c_str(), false);
  } else if (profile_) {
    ResetValor();
  }
}

void TvarConfig::WritePrivateProfileStringW(const char* text) {
  TConfiguracion* s = StoreElegido();
  if (!s) return;
  s->WritePrivateProfileString2(section_, key_, text);
  isDefault_ = false;
}

bool TvarConfig::isDefault() {
  ReadVal();
  return isDefault_;
}

// ---- TintConfig ----

TintConfig::TintConfig(bool registra, const char* section, const char* key, TConfiguracion& store, int def,
                       bool profile)
    : TvarConfig(registra, section, key, &store, profile), valor_(def), default_(def) {}

TintConfig::TintConfig(int value) : valor_(value), default_(value) {}

void TintConfig::SetValorStr(const char* text, bool write) {
  const int v = CDString(text).atoi();
  if (write) {
    *this = v;
  } else {
    valor_ = v;
  }
}

void TintConfig::GetValorStr(DString& out) {
  ReadVal();
  out.Vacia();
  out << static_cast<int>(valor_);
}

void TintConfig::GetValorDefault(DString& out) {
  out.Vacia();
  out << static_cast<int>(default_);
}

void TintConfig::ResetValor() {
  DString t;
  GetValorDefault(t);
  SetValorStr(t.c_str(), true);
}

void TintConfig::Asigna(int v, const char* text) {
  valor_ = v;
  WritePrivateProfileStringW(text);
}

TintConfig& TintConfig::operator=(int v) {
  ReadVal();
  if (v == valor_) return *this;
  DString t;
  t << v;
  Asigna(v, t.c_str());
  return *this;
}

int TintConfig::operator++() {
  ReadVal();
  *this = static_cast<int>(static_cast<unsigned>(valor_) + 1u);
  return valor_;
}

int TintConfig::operator--() {
  ReadVal();
  *this = static_cast<int>(static_cast<unsigned>(valor_) - 1u);
  return valor_;
}

DString TintConfig::Str_Inf() {
  ReadVal();
  DString t(GetClau() ? GetClau() : "");
  t << " = " << static_cast<int>(valor_);
  return t;
}

TintConfigRange::TintConfigRange(bool registra, const char* section, const char* key, TConfiguracion& store,
                                 int def)
    : TintConfig(registra, section, key, store, def, false) {}

TintConfigRange& TintConfigRange::operator=(int v) {
  if (minimo != 0 || maximo != 0) {
    if (v < minimo) v = minimo;
    if (v > maximo) v = maximo;
  }
  TintConfig::operator=(v);
  return *this;
}

TcolorConfig::TcolorConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                           TColorIG def, bool profile)
    : TintConfig(registra, section, key, store, static_cast<int>(def.valor), profile) {}

TcolorConfig& TcolorConfig::operator=(TColorIG c) { return *this = static_cast<int>(c.valor); }

TcolorConfig& TcolorConfig::operator=(int v) {
  ReadVal();
  if (v == valor_) return *this;
  char t[16];
  std::snprintf(t, sizeof t, "0x%08X", static_cast<unsigned>(v));
  Asigna(v, t);
  return *this;
}

// ---- TboolConfig ----

TboolConfig::TboolConfig(bool registra, const char* section, const char* key, TConfiguracion& store, bool def,
                         bool profile)
    : TvarConfig(registra, section, key, &store, profile), valor_(def), default_(def) {}

void TboolConfig::SetValorStr(const char* text, bool write) {
  const bool v = AtoiC(text) != 0;
  if (write) {
    *this = v;
  } else {
    valor_ = v;
  }
}

void TboolConfig::GetValorStr(DString& out) {
  ReadVal();
  out = valor_ ? "1" : "0";
}

void TboolConfig::GetValorDefault(DString& out) { out = default_ ? "1" : "0"; }

void TboolConfig::ResetValor() {
  DString t;
  GetValorDefault(t);
  SetValorStr(t.c_str(), true);
}

TboolConfig& TboolConfig::operator=(bool v) {
  ReadVal();
  if (v == valor_) return *this;
  valor_ = v;
  WritePrivateProfileStringW(v ? "1" : "0");
  return *this;
}

// ---- TfloatConfig ----

TfloatConfig::TfloatConfig(bool registra, const char* section, const char* key, TConfiguracion& store, float def,
                           bool profile)
    : TvarConfig(registra, section, key, &store, profile), valor_(def), default_(def) {}

void TfloatConfig::SetValorStr(const char* text, bool write) {
  const float v = static_cast<float>(AtofC(text));
  if (write) {
    *this = v;
  } else {
    valor_ = v;
    inversa_ = 0;
  }
}

void TfloatConfig::GetValorStr(DString& out) {
  ReadVal();
  out = FormatoC("%.8f", valor_);
}

void TfloatConfig::GetValorDefault(DString& out) { out = FormatoC("%.8f", default_); }

void TfloatConfig::ResetValor() {
  DString t;
  GetValorDefault(t);
  SetValorStr(t.c_str(), true);
}

TfloatConfig& TfloatConfig::operator=(float v) {
  ReadVal();
  if (v == valor_) return *this;
  valor_ = v;
  inversa_ = 0;
  WritePrivateProfileStringW(FormatoC("%.010f", v).c_str());
  return *this;
}

float TfloatConfig::Inverse() {
  ReadVal();
  if (std::fabs(inversa_) > 1e-7f) return inversa_;
  if (std::fabs(valor_) > 1e-7f) inversa_ = 1.0f / valor_;
  return inversa_;
}

DString TfloatConfig::Str_Inf() {
  ReadVal();
  DString t(GetClau() ? GetClau() : "");
  t << " = " << static_cast<double>(valor_);
  return t;
}

// ---- TstringConfig ----

TstringConfig::TstringConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                             const char* def, bool profile)
    : TvarConfig(registra, section, key, &store, profile), actual_(def ? def : ""), default_(def) {}

TstringConfig::TstringConfig(const char* text) : valor_(text ? text : "") {}

int TstringConfig::Dstrcmp0(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

const char* TstringConfig::cc_str() {
  ReadVal();
  return Actual();
}

void TstringConfig::SetValorStr(const char* text, bool write) {
  ReadVal();
  // A copy first: the text may lie in this setting's own buffer.
  DString copy(text ? text : "");
  // A stored text has its line breaks as 0xFE 0xFF (bytes UTF-8 never uses).
  if (!write) {
    copy.Sustituye('\xFE', '\r');
    copy.Sustituye('\xFF', '\n');
  }
  if (Dstrcmp0(copy.c_str(), Actual()) == 0) return;
  valor_ = copy;
  actual_ = nullptr;
  if (write) Grava();
}

void TstringConfig::Grava() {
  if (!GetStore() || !GetSeccion() || !*GetSeccion()) return;
  DString t(Actual());
  t.Sustituye('\r', '\xFE');
  t.Sustituye('\n', '\xFF');
  WritePrivateProfileStringW(t.c_str());
}

void TstringConfig::GetValorStr(DString& out) { out = cc_str(); }

void TstringConfig::GetValorDefault(DString& out) { out = default_ ? default_ : ""; }

void TstringConfig::ResetValor() {
  DString t;
  GetValorDefault(t);
  SetValorStr(t.c_str(), true);
}

TstringConfig& TstringConfig::operator=(const DString& s) {
  SetValorStr(s.c_str(), true);
  return *this;
}

TstringConfig& TstringConfig::operator=(const char* s) {
  SetValorStr(s, true);
  return *this;
}

TstringConfig& TstringConfig::operator=(TstringConfig& s) {
  if (&s != this) SetValorStr(DString(s.cc_str()).c_str(), true);
  return *this;
}

TstringConfig& TstringConfig::operator=(const UnicodeString& s) {
  DString t(s.c_str());
  SetValorStr(t.c_str(), true);
  return *this;
}

void TstringConfig::Trim() {
  DString t(cc_str());
  t.Trim();
  SetValorStr(t.c_str(), true);
}

// ---- TCryptStringConfig ----

TCryptStringConfig::TCryptStringConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                                       const char* def)
    : TstringConfig(registra, section, key, store, def, false) {}

void TCryptStringConfig::SetClave(const char* key) { CipherKeys::SetSettingsKey(key); }

void TCryptStringConfig::SetValorStr(const char* text, bool write) {
  ReadVal();
  if (Dstrcmp0(text, Actual()) == 0) return;
  DString copy(text ? text : "");
  valor_ = copy;
  actual_ = nullptr;
  plano_.Vacia();
  if (write) {
    TCryptQOR crypt("TwoFish");
    const DString key = CipherKeys::SettingsKey();
    crypt.Carga_Llave(key.c_str());
    DString cipher;
    crypt.Encripta(copy, cipher);
    valor_ = cipher;
    Grava();
  }
}

void TCryptStringConfig::DecryptVal() {
  if (!plano_.IsEmpty()) return;
  const char* stored = Actual();
  if (!stored || !*stored) return;
  TCryptQOR crypt("TwoFish");
  const DString key = CipherKeys::SettingsKey();
  crypt.Carga_Llave(key.c_str());
  if (!crypt.Desencripta(DString(stored), plano_)) {
    plano_.Vacia();
    valor_.Vacia();
    actual_ = nullptr;
  }
}

const char* TCryptStringConfig::cc_str() {
  ReadVal();
  DecryptVal();
  return plano_.c_str();
}

void TCryptStringConfig::GetValorStr(DString& out) { out = cc_str(); }
