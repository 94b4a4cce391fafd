#pragma once
// The unit service. Every measured value is held in one internal unit per
// magnitude (metres, m/s, kelvin, radians, ...); TUnidades converts to and
// from the unit the user chose, names units and magnitudes, gives display
// decimals and parses a number followed by a unit name.
//
// The user's choices are integer settings of section "Units"; they, the
// language texts and the currency list live in higher layers, which register
// an environment (TUnidadesEntorno) at start-up. Without one, settings are
// kept in process with their defaults, language texts read "_???_" and no
// currency is known.

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

#include <cstdint>

enum TEnumUnidades : int32_t {};
enum TEnumTipoMagnitudes : int32_t {};

struct TUnidadesEntorno {
  // Integer and real settings (section, key, default); writing an integer.
  int32_t (*LeeEntero)(const char* section, const char* key, int32_t def) = nullptr;
  void (*EscribeEntero)(const char* section, const char* key, int32_t value) = nullptr;
  double (*LeeReal)(const char* section, const char* key, double def) = nullptr;
  // Text `number` of a language section; must stay valid while the language
  // file is loaded.
  const char* (*TextoIdioma)(const char* section, int number) = nullptr;
  // Currency number `index`: its symbol (when `symbol` and one is known) or
  // its three-letter code; null outside the list.
  const char* (*MonedaTexto)(int index, bool symbol) = nullptr;
  // Index of a three-letter currency code, or -1.
  int (*MonedaIndice)(const char* code) = nullptr;
  // Vertical speed shown when "Unidad_Vario" is not chosen: 20 (m/s) or 25
  // (m/min).
  int32_t unidad_vario_defecto = 20;
};

class TUnidades {
 public:
  TUnidades() {}

  // Registers the environment of the whole process (start-up, tests).
  static void SetEntorno(const TUnidadesEntorno& e);
  static const TUnidadesEntorno& Entorno();

  double Convierte_a_Usuario(double value, TEnumTipoMagnitudes mag);
  // unit -1: the user's unit.
  double Convierte_a_Metrico(double value, TEnumTipoMagnitudes mag, int32_t unit = -1);
  double Convierte(double value, TEnumTipoMagnitudes mag, TEnumUnidades from, TEnumUnidades to);
  double Convierte_a_Usuario_Temp(double kelvin);
  double Convierte_a_K_Temp(double value);
  double KmH_a_ms(double value) { return Convierte(value, TEnumTipoMagnitudes(1), TEnumUnidades(21), TEnumUnidades(20)); }
  double Factor_Conversion_Unidad(TEnumUnidades unit);
  bool Conversion_Unidad_Inversa(TEnumUnidades unit) { return unit == 27; }
  // Reciprocal for an inverted unit (0 near zero).
  void Invierte_Valor(double& value, TEnumUnidades unit);

  TEnumUnidades Unidad_Por_Defecto(TEnumTipoMagnitudes mag);
  TEnumUnidades Unidad_Internacional(TEnumTipoMagnitudes mag);
  TEnumUnidades Unidad_Standard_IGC(TEnumTipoMagnitudes mag);
  // Stores unit - base for the magnitudes that have a setting; unvalidated.
  void Cambia_Default_Unit(TEnumTipoMagnitudes mag, TEnumUnidades unit);

  // Display name; the text stays valid while this object and the language
  // file live.
  const char* Nombre_Unidad(TEnumUnidades unit);
  const char* Nombre_Unidad_Combo(TEnumUnidades unit);
  const char* Nombre_Unidad_Mag(TEnumTipoMagnitudes mag, bool international);
  void Nombre_Mag(TEnumTipoMagnitudes mag, DString& out);
  bool Tiene_Unidad(TEnumUnidades unit);
  // The unit whose name is text (exact case), or 0.
  TEnumUnidades Busca_Unidad(const char* text);
  TEnumUnidades Busca_Unidad_Cur(const char* code);
  // A number with an optional unit name (blanks inside it ignored); the
  // value in the user's unit.
  double Lee_String_Unit(TEnumTipoMagnitudes mag, const DString& text);
  // The value with the unit's decimals and the user's decimal separator,
  // followed directly by the unit's name.
  DString ValToString(double value, TEnumUnidades unit, TEnumTipoMagnitudes mag);

  int Decimales_Display(TEnumTipoMagnitudes mag);
  int Decimales_Display(TEnumUnidades unit, TEnumTipoMagnitudes mag);
  int Cifras_Display(TEnumTipoMagnitudes mag) { return Cifras_Display(Unidad_Por_Defecto(mag)); }
  int Cifras_Display(TEnumUnidades unit) { return unit == 40 ? 3 : 0; }
  static bool IsMagnitudeString(TEnumTipoMagnitudes mag);
  static bool IsMagnitudeNumeric(TEnumTipoMagnitudes mag);

  void Rellena_Lista_Combo(VectorS<TEnumUnidades>& out, TEnumTipoMagnitudes mag);
  void Rellena_Lista_Combo(VectorS<DString>& out, TEnumTipoMagnitudes mag);

  // value: metres on entry; on return the value in a convenient unit (short
  // kilometres and miles become metres and feet), unit that unit and text the
  // value printed (with " " and the unit's name when withUnit). `flag` has no
  // effect; rounding, when not 0, is the mode of Redondea_Valor_Oportuno.
  void Convierte_a_Longitud_Oportuna(double& value, TEnumUnidades& unit, DString& text, bool flag,
                                     int rounding, bool withUnit);
  // Rounds a positive value to a nice mantissa (mode 4: 1 2 4 6 8 10; other
  // modes: 1 1.5 2 3 5 7.5 10); digits receives the decimals to show.
  static void Redondea_Valor_Oportuno(double& value, int mode, int& digits);

  void InitGrads();
  void InitEur();

 private:
  DString celsius_, fahrenheit_, euro_, libra_;
};

// The instance that serves the whole program.
extern TUnidades Unidades;
