#pragma once
// Typed settings. Each object is bound to one section and key of a settings
// store (TConfiguracion), holds its value in its own type, reads the stored
// text on first use and writes its text form back at once whenever an
// assignment changes the value.
//
// Stored text forms (numbers always in the C locale): integers in decimal,
// colours as "0x%08X", booleans "1"/"0", floats with ten decimals, texts
// with CR and LF as the bytes 0xFE and 0xFF, enciphered texts as hexadecimal
// Twofish text. Nothing here reports an error: an unreadable number reads as
// 0, a missing key keeps the default.
//
// The section and key texts are the caller's and must outlive the setting.
// A setting has no lock; the store's ini manager serialises file access.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"

class TConfiguracion;
class UnicodeString;

class TvarConfig {
 public:
  // registra false: no section, key or store; the setting lives in memory.
  TvarConfig(bool registra, const char* section, const char* key, TConfiguracion* store, bool profile);
  TvarConfig();
  virtual ~TvarConfig();
  TvarConfig(const TvarConfig&) = delete;
  TvarConfig& operator=(const TvarConfig&) = delete;

  // write false: the text is only parsed and held; true: it is assigned (and
  // so written when the value changes).
  virtual void SetValorStr(const char* text, bool write);
  virtual void GetValorStr(DString& out);
  virtual void GetValorDefault(DString& out) = 0;
  // Assigns the default (written when it differs from the value).
  virtual void ResetValor() = 0;
  // The next access looks the stored text up again.
  virtual void ReInit() { read_ = false; }
  // The raw stored text of this setting; true when found.
  virtual bool GetPrivateProfileStringW(DString& out);

  void ReadVal();
  void WritePrivateProfileStringW(const char* text);
  bool isDefault();
  const char* GetSeccion() const { return section_; }
  const char* GetClau() const { return key_; }
  bool EsProfile() const { return profile_; }
  TConfiguracion* GetStore() const { return store_; }

 protected:
  // The store that holds the value: the profile store for a profile setting
  // when one is attached.
  TConfiguracion* StoreElegido() const;
  bool Leido() const { return read_; }

 private:
  friend class TConfiguracion;
  const char* section_ = nullptr;
  const char* key_ = nullptr;
  bool read_ = true;
  bool profile_ = false;
  TConfiguracion* store_ = nullptr;
  bool isDefault_ = true;
};

class TintConfig : public TvarConfig {
 public:
  TintConfig(bool registra, const char* section, const char* key, TConfiguracion& store, int def,
             bool profile = false);
  explicit TintConfig(int value);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void GetValorDefault(DString& out) override;
  void ResetValor() override;

  virtual TintConfig& operator=(int v);
  operator int() {
    ReadVal();
    return valor_;
  }
  int GetValor() { return static_cast<int>(*this); }
  // Through the virtual assignment: a range clamps.
  int operator++();
  int operator--();
  // "key = value".
  DString Str_Inf();

 protected:
  // Sets the value and writes text when it changed.
  void Asigna(int v, const char* text);
  int32_t valor_;
  int32_t default_;
};

class TintConfigRange : public TintConfig {
 public:
  TintConfigRange(bool registra, const char* section, const char* key, TConfiguracion& store, int def);
  using TintConfig::operator int;
  // Clamped when the minimum or the maximum is non-zero.
  TintConfigRange& operator=(int v) override;

  int32_t minimo = 0;
  int32_t maximo = 0;
};

class TcolorConfig : protected TintConfig {
 public:
  TcolorConfig(bool registra, const char* section, const char* key, TConfiguracion& store, TColorIG def,
               bool profile = false);
  operator TColorIG() {
    ReadVal();
    return TColorIG(static_cast<uint32_t>(valor_));
  }
  TcolorConfig& operator=(TColorIG c);
  // Stored as "0x" and eight upper-case hexadecimal digits.
  TcolorConfig& operator=(int v) override;
  using TintConfig::GetClau;
  using TintConfig::GetSeccion;
  using TintConfig::GetValorDefault;
  using TintConfig::GetValorStr;
  using TintConfig::isDefault;
  using TintConfig::ReInit;
  using TintConfig::ResetValor;
  using TintConfig::SetValorStr;
  TvarConfig* AsVar() { return this; }
};

class TboolConfig : public TvarConfig {
 public:
  TboolConfig(bool registra, const char* section, const char* key, TConfiguracion& store, bool def,
              bool profile = false);
  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void GetValorDefault(DString& out) override;
  void ResetValor() override;
  operator bool() {
    ReadVal();
    return valor_;
  }
  TboolConfig& operator=(bool v);

 private:
  bool valor_;
  bool default_;
};

class TfloatConfig : protected TvarConfig {
 public:
  TfloatConfig(bool registra, const char* section, const char* key, TConfiguracion& store, float def,
               bool profile = false);
  void SetValorStr(const char* text, bool write) override;
  // Eight decimals.
  void GetValorStr(DString& out) override;
  void GetValorDefault(DString& out) override;
  void ResetValor() override;
  operator float() {
    ReadVal();
    return valor_;
  }
  // Exact comparison: assigning NaN always writes.
  TfloatConfig& operator=(float v);
  // 1 / value, cached; 0 for a value of magnitude 1e-7 or less.
  float Inverse();
  DString Str_Inf();
  using TvarConfig::GetClau;
  using TvarConfig::GetSeccion;
  using TvarConfig::isDefault;
  using TvarConfig::ReInit;
  TvarConfig* AsVar() { return this; }

 private:
  float valor_;
  float default_;
  float inversa_ = 0;
};

class TstringConfig : public TvarConfig {
 public:
  // The default is held by pointer: it must outlive the setting.
  TstringConfig(bool registra, const char* section, const char* key, TConfiguracion& store, const char* def,
                bool profile = false);
  // Unregistered, without default.
  explicit TstringConfig(const char* text);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void GetValorDefault(DString& out) override;
  void ResetValor() override;

  // All text accessors go through cc_str, the one that the enciphered
  // setting overrides.
  operator const char*() { return cc_str(); }
  operator DString() { return DString(cc_str()); }
  virtual const char* cc_str();
  virtual const char* c_str() { return cc_str(); }
  virtual DString d_str() { return DString(cc_str()); }

  bool operator==(const char* s) { return Dstrcmp0(cc_str(), s) == 0; }
  bool operator!=(const char* s) { return Dstrcmp0(cc_str(), s) != 0; }
  TstringConfig& operator=(const DString& s);
  TstringConfig& operator=(const char* s);
  TstringConfig& operator=(TstringConfig& s);
  TstringConfig& operator=(const UnicodeString& s);
  // Without blanks and tabs at both ends.
  void Trim();
  bool Readed() const { return Leido(); }

 protected:
  // Writes the current text (line breaks replaced) when registered.
  void Grava();
  // The current text without reading.
  const char* Actual() const { return actual_ ? actual_ : valor_.c_str(); }
  void SetActual(const char* text) { actual_ = text; }
  static int Dstrcmp0(const char* a, const char* b);

  DString valor_;
  const char* actual_ = nullptr;
  const char* default_ = nullptr;
};

// A text setting whose stored text is enciphered (Twofish, hexadecimal).
// The store's text carries no tag: the setting's type says it is enciphered.
class TCryptStringConfig : public TstringConfig {
 public:
  TCryptStringConfig(bool registra, const char* section, const char* key, TConfiguracion& store, const char* def);
  using TstringConfig::operator=;

  // write false: text is the stored cipher text; true: plain text to
  // encipher and write (a new random prefix each time, so it always writes).
  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  // The plain text; empty when the stored text does not decipher.
  const char* cc_str() override;

  // The key of every enciphered setting: sets CipherKeys::SetSettingsKey.
  // Null or empty returns to the built-in one. Never logged.
  static void SetClave(const char* key);

 private:
  void DecryptVal();
  DString plano_;
};
