#pragma once
// Font and pen settings. Each is a text setting that keeps, beside its text,
// the parsed font or pen that drawing code uses directly. A stored text
// beginning with "@" stands for the built-in font (Arial, height 20) or pen.
//
// Font text: the face name between double quotes, a blank, then height,
// weight, italic, underline, strike-out, pitch and family, character set:
//   "Arial" 20 400 0 0 0 0 0
// Pen text: colour (hexadecimal), width, style, a field not read, and an
// optional brush colour:  0x00FFFF,7,6,doble,0x000000

#include "foundation/drawing/fontig.h"
#include "foundation/drawing/penig.h"
#include "foundation/runtime/settings/varconfig.h"

class TFontConfig : protected TstringConfig {
 public:
  TFontConfig(bool registra, const char* section, const char* key, TConfiguracion& store);
  TFontConfig(bool registra, const char* section, const char* key, TConfiguracion& store, const char* defaultText);
  ~TFontConfig() override;

  // Parses the stored text once per read of the setting.
  void ReadFont();
  void AllocFont();
  int GetFontSize();
  // Height = n, written at once.
  void SetFontSize(int n);
  TFontConfig& operator=(const LOGFONTW& lf);
  operator tagLOGFONTW&();
  LOGFONTW f();
  TFontIG* f2();
  // Writes the text form of the held font, always.
  void Grava_Fuente();

  void ReInit() override;
  using TstringConfig::c_str;
  using TstringConfig::GetClau;
  using TstringConfig::GetSeccion;
  using TstringConfig::GetValorStr;
  using TstringConfig::isDefault;
  using TstringConfig::ResetValor;
  using TstringConfig::SetValorStr;
  TvarConfig* AsVar() { return this; }

 private:
  void Parse(const char* text);
  TFontIG* font_ = nullptr;
  bool parsed_ = false;
};

class TPenConfig : protected TstringConfig {
 public:
  TPenConfig(bool registra, const char* section, const char* key, TConfiguracion& store, const char* defaultText);
  ~TPenConfig() override;

  TPenIG* get();
  // Parses the stored text once per read of the setting; fewer than 4
  // fields, an empty text or "@" give colour 0, width 1, style 1.
  void ReadPen();

  void ReInit() override;
  using TstringConfig::c_str;
  using TstringConfig::GetClau;
  using TstringConfig::GetSeccion;
  using TstringConfig::GetValorStr;
  using TstringConfig::isDefault;
  using TstringConfig::ResetValor;
  using TstringConfig::SetValorStr;
  TvarConfig* AsVar() { return this; }

 private:
  TPenIG* pen_ = nullptr;
  bool parsed_ = false;
};
