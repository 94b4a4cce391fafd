#pragma once
// Settings with structure, each stored as one text under one key: a
// calendar time, a duration, a list of texts, a fixed-length list and the
// lists of recently used files. A stored text "@" stands for the built-in
// time or duration.

#include <cstdint>
#include <vector>

#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/settings/varconfig.h"
#include "foundation/runtime/temps.h"

class TTempsConfig : protected TstringConfig {
 public:
  TTempsConfig(bool registra, const char* section, const char* key, TConfiguracion& store, const TTemps& value);

  // Always writes ("05-MAR-2024 08:05:09").
  TTempsConfig& operator=(const TTemps& t);
  TTempsConfig& operator+=(const TDifTemps& d);
  TTemps As_TTemps();
  TTempsLocal As_TTempsLocal();
  TTempsUTC As_TTempsUTC();
  operator TTemps() { return As_TTemps(); }
  // Now (UTC) minus the time taken as UTC, in seconds.
  double DeltaAhoraUTC();
  void ReadValT();
  void Grava();
  // A text that does not parse leaves the time as it is.
  void SetValorStr(const char* text, bool write) override;

  using TstringConfig::GetClau;
  using TstringConfig::GetSeccion;
  using TstringConfig::GetValorStr;
  using TstringConfig::isDefault;
  using TstringConfig::ReInit;
  using TstringConfig::ResetValor;
  TvarConfig* AsVar() { return this; }

 private:
  TTemps temps_;
};

class TDifTempsConfig : protected TstringConfig {
 public:
  TDifTempsConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                  const TDifTemps& value);
  explicit TDifTempsConfig(const TDifTemps& value);

  // Always writes ("01:30:09").
  TDifTempsConfig& operator=(const TDifTemps& d);
  operator TDifTemps() {
    ReadValT();
    return dif_;
  }
  void ReadValT();
  void Grava();
  void SetValorStr(const char* text, bool write) override;

  using TstringConfig::GetClau;
  using TstringConfig::GetSeccion;
  using TstringConfig::GetValorStr;
  using TstringConfig::isDefault;
  using TstringConfig::ReInit;
  using TstringConfig::ResetValor;
  TvarConfig* AsVar() { return this; }

 private:
  TDifTemps dif_;
};

// A list of texts stored joined with commas; an entry holding a comma is
// written between double quotes.
class TVecStringConfig : protected TstringConfig {
 public:
  TVecStringConfig(bool registra, const char* section, const char* key, TConfiguracion& store, int n,
                   const char* defaultText);

  // Entry i; empty when there is none.
  DString operator[](int i);
  int Numero();
  // Nothing for a negative i or one far beyond the end; empty entries fill
  // the gap.
  void Set(int i, const char* text);
  void Anyade(const DString& text);
  void AnyadeNoRepe(const DString& text);
  void Elimina(int i);
  int Busca_Numero(const DString& text);
  bool Contains(const DString& text) { return Busca_Numero(text) >= 0; }
  virtual void Guarda_Vec();
  virtual void ReadValV();
  void ActuVect();

  void SetValorStr(const char* text, bool write) override;
  void ReInit() override;
  using TstringConfig::c_str;
  using TstringConfig::GetClau;
  using TstringConfig::GetSeccion;
  using TstringConfig::GetValorStr;
  using TstringConfig::isDefault;
  using TstringConfig::ResetValor;
  TvarConfig* AsVar() { return this; }

 private:
  std::vector<DString> entradas_;
  int n_;
  bool construido_ = false;
};

template <class T>
class TVecConfig;

// A fixed number of texts under one key, joined with commas. Not one of the
// store's settings: Init, resets and profile changes leave it alone.
// A text holding a comma is written between double quotes, so that it reads
// back as one text.
template <>
class TVecConfig<DString> {
 public:
  TVecConfig(bool registra, const char* section, const char* key, TConfiguracion& store, int n,
             DString defaultText);
  virtual ~TVecConfig();
  TVecConfig(const TVecConfig&) = delete;
  TVecConfig& operator=(const TVecConfig&) = delete;

  void ReadVal();
  // A copy of text i; empty outside 0 to N - 1.
  DString operator[](int i) const;
  int Numero() const { return n_; }
  // Ignored outside 0 to N - 1.
  void Set(int i, const DString& text, bool write);
  // Writes the N texts (N - 1 commas) straight to the store.
  void Guarda_Vec();
  bool Leido() const { return read_; }
  void SetNoLeido() { read_ = false; }

 private:
  bool read_ = false;
  DString* valores_ = nullptr;
  DString default_;
  int32_t n_;
  const char* section_;
  const char* key_;
  TConfiguracion* store_;
};

// A list of 10 recently used files, most recent first, under section
// "Files". Feeds the recent-file menus through the change callback.
class TConfigRecent {
 public:
  using TCallback = void (*)(void* user, TConfigRecent* list, bool flag);
  static constexpr int kNumero = 10;

  TConfigRecent(bool registra, const char* key, TConfiguracion& store, const char* defaultText, char letter);

  void ReadRecents();
  int Numero();
  int Base() const { return 0; }
  bool Existe(int) const { return true; }
  DString operator[](int i);
  bool ItemVisible(int i);
  void Actu_Menu();
  // The file (compared ignoring case) goes to the top with top set, or into
  // the first empty place without; a full list without top is unchanged.
  void Nuevo_Archivo(const DString& file, bool top);
  void Pon_Delante(int i);
  void Guarda_Lista();
  void Saca_Archivo(const DString& file);
  // Nothing when equal or outside the list.
  void Move(int from, int to);
  void Clear();
  char GetLetra() const { return letra_; }
  void SetCallback(TCallback fn, void* user) {
    callback_ = fn;
    user_ = user;
  }

  int32_t menuPos = -1;
  int32_t menuPos2 = -1;

 private:
  TCallback callback_ = nullptr;
  void* user_ = nullptr;
  std::vector<DString> entradas_;
  TVecConfig<DString> lista_;
  char letra_;
};
