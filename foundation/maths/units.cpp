#include "foundation/maths/units.h"

#include "foundation/maths/geopoints.h"
#include "foundation/maths/vectors.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

TUnidades Unidades;

namespace {

// ---- Environment ----

std::mutex g_mutex;
TUnidadesEntorno g_entorno;
// Settings kept in process until a configuration is registered.
std::map<std::string, int32_t> g_ajustes;

int32_t LeeEntero(const char* section, const char* key, int32_t def) {
  if (g_entorno.LeeEntero) return g_entorno.LeeEntero(section, key, def);
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_ajustes.find(std::string(section) + "/" + key);
  return it == g_ajustes.end() ? def : it->second;
}

void EscribeEntero(const char* section, const char* key, int32_t value) {
  if (g_entorno.EscribeEntero) {
    g_entorno.EscribeEntero(section, key, value);
    return;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  g_ajustes[std::string(section) + "/" + key] = value;
}

double LeeReal(const char* section, const char* key, double def) {
  return g_entorno.LeeReal ? g_entorno.LeeReal(section, key, def) : def;
}

const char* Idioma(const char* section, int number) {
  const char* t = g_entorno.TextoIdioma ? g_entorno.TextoIdioma(section, number) : nullptr;
  return t ? t : "_???_";
}

// ---- Units ----

struct Unidad {
  int32_t code;
  const char* name;
  double factor;
};

const Unidad kUnidades[] = {
    {0, "", 1},
    {10, "m", 1},
    {11, "km", 1000},
    {12, "mi", 1609.370878864},
    {13, "NM", 1853.32},
    {14, "ft", 0.3048},
    {15, nullptr, 1.8288},  // language text 1403 of "Menu"
    {16, "mm", 0.001},
    {20, "m/s", 1},
    {21, "km/h", 0.2777777777777778},
    {22, "mph", 0.4470474663511111},
    {23, "kt", 0.5148111111111111},
    {24, "ft/min", 0.00508},
    {25, "m/min", 0.016666666666666666},
    {26, "m/h", 0.0002777777777777778},
    {27, "min/km", 16.666666666666668},
    {32, "K", 1},
    {40, nullptr, 0.017453292519943295},  // language text 97 of "VeduzIZU"
    {41, "rad", 1},
    {50, "m/s\xC2\xB2", 1},
    {51, "g", 9.8},
    {52, "km/h/s", 0.2777777777777778},
    {53, "cm/s\xC2\xB2", 0.01},
    {54, "ft/s\xC2\xB2", 0.3048},
    {60, "W", 1},
    {70, "", 1},
    {71, "%", 0.01},
    {80, "m/pixel", 1},
    {81, "", 1},  // factor from the screen resolution setting
    {82, "pixel/m", 1},
    {90, "", 1},
    {100, "s", 1},
    {101, "min", 60},
    {102, "h", 3600},
    {110, "m\xC2\xB2", 1},
    {111, "hect", 10000},
    {112, "km\xC2\xB2", 1000000},
    {113, "Mi\xC2\xB2", 2590074.6257354836},
    {114, "acre", 4046.8564224},
    {120, "", 1},
    {121, "", 1},
    {122, "", 1},
    {130, "J", 1},
    {131, "kJ", 1000},
    {132, "cal", 4.186},
    {133, "kcal", 4186},
    {134, "MJ", 1000000},
    {135, "kWh", 3600000},
    {140, "Kg", 1},
    {150, "Mb", 1},
    {160, "Pa", 1},
    {161, "hPa", 100},
    {162, "mbar", 100},
    {163, "bpm", 1},
    {164, "rpm", 1},
    {165, "ml/kg/min", 1},
    {166, "lux", 1},
    {170, "eur", 1},
    {400, "V", 1},
    {410, "dBm", 1},
};

const Unidad* BuscaTabla(int32_t code) {
  for (const Unidad& u : kUnidades)
    if (u.code == code) return &u;
  return nullptr;
}

bool EsMoneda(int32_t u) { return u >= 200 && u <= 388; }

double Invierte(double v) { return std::fabs(v) > 0.00001 ? 1.0 / v : 0.0; }

// ---- Magnitudes ----

struct Magnitud {
  int32_t code;
  const char* name;     // literal name, or the section of a language text
  int text;             // language text number; 0 for a literal name
  int32_t internal;
  const char* setting;  // key in section "Units", or null for a fixed unit
  int32_t base;         // added to the setting's value
  int32_t fallback;     // the unit when the setting is -1, or the fixed unit
  int32_t igc;
  int32_t choices[6];   // 0-terminated
};

const Magnitud kMagnitudes[] = {
    {1, "Vuelos", 80, 10, "Unidad_Distancia", 10, 11, 11, {11, 12, 13, 10, 14}},
    {2, "VeduzIZU", 20, 10, "Unidad_Alturas", 10, 10, 10, {10, 14, 15}},
    {3, "VeduzIZU", 5, 20, "Unidad_Velocidad", 20, 21, 21, {21, 22, 23, 27}},
    {4, "Vario", 0, 20, "Unidad_Vario", 20, -1, 20, {20, 24, 25, 26}},
    {5, "VeduzIZU", 67, 32, "Unidad_Temperatura", 30, 30, 32, {30, 31, 32}},
    {6, "Angulo", 0, 41, nullptr, 0, 40, 40, {40, 41}},
    {7, "Aceleracion", 0, 50, "Unidad_Aceleracion", 50, 50, 53, {50, 51, 52, 54}},
    {8, "Anillo", 0, 10, "Unidad_Anillo", 10, 10, 11, {11, 12, 13, 10, 14}},
    {9, "RivezoRud", 52, 60, nullptr, 0, 60, 60, {}},
    {12, "Vuelos", 202, 70, nullptr, 0, 71, 70, {}},
    {13, "Escala Mapa", 0, 0, "Unidad_Escala_Mapa", 80, 80, 0, {80, 81, 82}},
    {15, "Diferencia de Tiempo", 0, 100, nullptr, 0, 100, 100, {}},
    {17, "Area", 0, 110, "Unidad_Area", 110, 112, 110, {110, 111, 112, 113, 114}},
    {23, "Energia", 0, 130, "Unidad_Energia", 130, 133, 130, {130, 131, 132, 133, 134, 135}},
    {24, "Masa", 0, 140, nullptr, 0, 140, 140, {140}},
    {35, "Presion", 0, 160, "Unidad_Presion", 160, 161, 160, {160, 161, 162}},
    {43, "Pulso", 0, 163, nullptr, 0, 163, 163, {}},
    {44, "Cadencia", 0, 164, nullptr, 0, 164, 164, {}},
    {46, "Profundidad", 0, 10, "Unidad_Profundidad", 10, 10, 10, {10, 14, 15}},
    {51, "Menu", 574, 20, nullptr, 0, 27, 20, {}},
    {55, nullptr, 0, 0, nullptr, 0, 165, 0, {}},
    {108, nullptr, 0, 0, nullptr, 0, 170, 0, {}},
    {111, "Luz", 0, 166, nullptr, 0, 166, 166, {166}},
    {112, "Potencial electrico", 0, 400, nullptr, 0, 400, 400, {}},
    {113, nullptr, 0, 10, nullptr, 0, 16, 10, {}},
    {115, "Signal Strength", 0, 410, nullptr, 0, 410, 410, {}},
    // Magnitudes without a unit of their own.
    {0, "nula", 0, 0, nullptr, 0, 0, 0, {}},
    {10, "Tiempo", 0, 0, nullptr, 0, 0, 0, {}},
    {11, "Fineza", 0, 0, nullptr, 0, 70, 0, {}},
    {14, "Color", 0, 0, nullptr, 0, 90, 0, {}},
    {16, "Fecha", 0, 0, nullptr, 0, 0, 0, {}},
    {18, "Coordenada", 0, 0, nullptr, 0, 0, 0, {}},
    {19, "Icono", 0, 0, nullptr, 0, 0, 0, {}},
    {20, "Cont????", 0, 0, nullptr, 0, 120, 0, {}},
    {21, "Escalar", 0, 0, nullptr, 0, 121, 0, {}},
    {22, "Booleano", 0, 0, nullptr, 0, 122, 0, {}},
    {25, "Contenedor", 0, 0, nullptr, 0, 0, 0, {}},
    {28, "Path", 0, 0, nullptr, 0, 0, 0, {}},
    {29, "Nombre de Fichero", 0, 0, nullptr, 0, 0, 0, {}},
    {31, "Memoria", 0, 0, nullptr, 0, 150, 0, {}},
    {32, "Memo", 0, 0, nullptr, 0, 0, 0, {}},
    {33, "Coordenada de Angulo", 0, 0, nullptr, 0, 0, 0, {}},
    {34, "Coordenada de Proyeccion", 0, 0, nullptr, 0, 0, 0, {}},
    {36, "Porcentage", 0, 0, nullptr, 0, 0, 0, {}},
    {37, "Tipo de Letra", 0, 0, nullptr, 0, 0, 0, {}},
    {38, "Tipo de Relleno", 0, 0, nullptr, 0, 120, 0, {}},
    {39, "Tipo de Linea", 0, 0, nullptr, 0, 120, 0, {}},
    {40, "Transparencia", 0, 0, nullptr, 0, 121, 0, {}},
    {41, "Tipo de Proyeccion", 0, 0, nullptr, 0, 0, 0, {}},
    {42, "Imagen", 0, 0, nullptr, 0, 0, 0, {}},
    {45, "Icono 3D", 0, 0, nullptr, 0, 0, 0, {}},
    {52, "Opacidad", 0, 0, nullptr, 0, 121, 0, {}},
    {100, "String encript", 0, 0, nullptr, 0, 0, 0, {}},
    {102, "Hipsometrico", 0, 0, nullptr, 0, 0, 0, {}},
    {103, "Void", 0, 0, nullptr, 0, 0, 0, {}},
    {118, "MAGN_videoSize", 0, 0, nullptr, 0, 120, 0, {}},
};

const Magnitud* BuscaMag(int32_t code) {
  for (const Magnitud& m : kMagnitudes)
    if (m.code == code) return &m;
  return nullptr;
}

// The order in which names are looked up: the first equal name wins.
const int32_t kOrdenBusqueda[] = {10,  11,  12,  13,  14,  15,  20,  21,  22,  23,  24,  25,  27,  26,  30,  31,
                                  32,  40,  41,  50,  51,  52,  54,  70,  71,  80,  82,  110, 111, 112, 113, 114,
                                  130, 131, 132, 133, 134, 135, 140, 160, 161, 162, 163, 166, 400, 410};


}  // namespace

void TUnidades::SetEntorno(const TUnidadesEntorno& e) { g_entorno = e; }
const TUnidadesEntorno& TUnidades::Entorno() { return g_entorno; }

// ---- Units and magnitudes ----

double TUnidades::Factor_Conversion_Unidad(TEnumUnidades unit) {
  if (unit == 81) return LeeReal("Mapa", "Resolucion_Pant_mmPIX", 0.48) / 1000.0;
  const Unidad* u = BuscaTabla(unit);
  return u ? u->factor : 1.0;
}

void TUnidades::Invierte_Valor(double& value, TEnumUnidades unit) {
  if (Conversion_Unidad_Inversa(unit)) value = Invierte(value);
}

TEnumUnidades TUnidades::Unidad_Por_Defecto(TEnumTipoMagnitudes mag) {
  const Magnitud* m = BuscaMag(mag);
  if (!m) return TEnumUnidades(0);
  if (!m->setting) return TEnumUnidades(m->fallback);
  int32_t v = LeeEntero("Units", m->setting, -1);
  if (v != -1) return TEnumUnidades(v + m->base);
  return TEnumUnidades(m->fallback >= 0 ? m->fallback : g_entorno.unidad_vario_defecto);
}

TEnumUnidades TUnidades::Unidad_Internacional(TEnumTipoMagnitudes mag) {
  const Magnitud* m = BuscaMag(mag);
  return TEnumUnidades(m ? m->internal : 0);
}

TEnumUnidades TUnidades::Unidad_Standard_IGC(TEnumTipoMagnitudes mag) {
  const Magnitud* m = BuscaMag(mag);
  return TEnumUnidades(m ? m->igc : 0);
}

void TUnidades::Cambia_Default_Unit(TEnumTipoMagnitudes mag, TEnumUnidades unit) {
  const Magnitud* m = BuscaMag(mag);
  if (!m || !m->setting) return;
  EscribeEntero("Units", m->setting, unit - m->base);
}

// ---- Conversions ----

double TUnidades::Convierte_a_Usuario_Temp(double kelvin) {
  TEnumUnidades u = Unidad_Por_Defecto(TEnumTipoMagnitudes(5));
  if (u == 32) return kelvin;
  if (u == 30) return kelvin - 273.15;
  return (kelvin - 273.15) * 1.8 + 32;
}

double TUnidades::Convierte_a_K_Temp(double value) {
  return Convierte_a_Metrico(value, TEnumTipoMagnitudes(5), Unidad_Por_Defecto(TEnumTipoMagnitudes(5)));
}

double TUnidades::Convierte_a_Usuario(double value, TEnumTipoMagnitudes mag) {
  TEnumUnidades u = Unidad_Por_Defecto(mag);
  if (mag == 5) return Convierte_a_Usuario_Temp(value);
  if (mag == 6) Normaliza_Angulo_Radianes_0_2PI(value);
  double r = value / Factor_Conversion_Unidad(u);
  if (u == 27) r = Invierte(r);
  return r;
}

double TUnidades::Convierte_a_Metrico(double value, TEnumTipoMagnitudes mag, int32_t unit) {
  if (unit == -1) unit = Unidad_Por_Defecto(mag);
  if (mag == 5) {
    if (unit == 32) return value;
    if (unit == 31) return (value - 32) / 1.8 + 273.15;
    return value + 273.15;
  }
  if (unit == 27) value = Invierte(value);
  return value * Factor_Conversion_Unidad(TEnumUnidades(unit));
}

double TUnidades::Convierte(double value, TEnumTipoMagnitudes mag, TEnumUnidades from, TEnumUnidades to) {
  if (from == to) return value;
  if (mag == 5) {
    if (from == 32)
      value -= 273.15;
    else if (from == 31)
      value = (value - 32) / 1.8;
    if (to == 31) return value * 1.8 + 32;
    if (to == 32) return value + 273.15;
    return value;
  }
  if (from == 27) value = Invierte(value);
  value = value * Factor_Conversion_Unidad(from) / Factor_Conversion_Unidad(to);
  if (to == 27) value = Invierte(value);
  return value;
}

// ---- Names ----

void TUnidades::InitGrads() {
  if (celsius_.strlen() != 0) return;
  celsius_ = TPuntoGrados::CharGrados();
  celsius_ << "C";
  fahrenheit_ = TPuntoGrados::CharGrados();
  fahrenheit_ << "F";
}

void TUnidades::InitEur() {
  if (euro_.strlen() == 0) euro_.Lee_Unicode(u"\u20AC", -1);
  if (libra_.strlen() == 0) libra_.Lee_Unicode(u"\u00A3", -1);
}

const char* TUnidades::Nombre_Unidad(TEnumUnidades unit) {
  if (unit == 30 || unit == 31) {
    InitGrads();
    return unit == 30 ? celsius_.c_str() : fahrenheit_.c_str();
  }
  if (unit == 15) return Idioma("Menu", 1403);
  if (unit == 40) return Idioma("VeduzIZU", 97);
  if (EsMoneda(unit)) {
    const char* t = g_entorno.MonedaTexto ? g_entorno.MonedaTexto(unit - 200, true) : nullptr;
    return t ? t : "";
  }
  const Unidad* u = BuscaTabla(unit);
  return u ? u->name : "";
}

const char* TUnidades::Nombre_Unidad_Combo(TEnumUnidades unit) {
  if (EsMoneda(unit)) {
    const char* t = g_entorno.MonedaTexto ? g_entorno.MonedaTexto(unit - 200, false) : nullptr;
    return t ? t : "";
  }
  return Nombre_Unidad(unit);
}

const char* TUnidades::Nombre_Unidad_Mag(TEnumTipoMagnitudes mag, bool international) {
  return Nombre_Unidad(international ? Unidad_Internacional(mag) : Unidad_Por_Defecto(mag));
}

void TUnidades::Nombre_Mag(TEnumTipoMagnitudes mag, DString& out) {
  const Magnitud* m = BuscaMag(mag);
  if (!m || !m->name)
    out = "Error en la magnitud";
  else
    out = m->text ? Idioma(m->name, m->text) : m->name;
}

bool TUnidades::Tiene_Unidad(TEnumUnidades unit) { return Nombre_Unidad(unit)[0] != 0; }

TEnumUnidades TUnidades::Busca_Unidad(const char* text) {
  if (!text || !*text) return TEnumUnidades(0);
  for (int32_t code : kOrdenBusqueda)
    if (DString(Nombre_Unidad(TEnumUnidades(code))) == text) return TEnumUnidades(code);
  return TEnumUnidades(0);
}

TEnumUnidades TUnidades::Busca_Unidad_Cur(const char* code) {
  int i = (g_entorno.MonedaIndice && code) ? g_entorno.MonedaIndice(code) : -1;
  return TEnumUnidades(i >= 0 && i <= 188 ? 200 + i : 0);
}

// ---- Text ----

double TUnidades::Lee_String_Unit(TEnumTipoMagnitudes mag, const DString& text) {
  const char* s = text.c_str();
  int k = 0;
  while ((s[k] >= '0' && s[k] <= '9') || s[k] == '.' || s[k] == '-') k++;
  DString numero;
  numero << std::string(s, k).c_str();
  double v = numero.atof();
  DString nombre;
  nombre << (s + k);
  nombre.Elimina_Caracteres_Todos(" \t");
  TEnumUnidades u = Busca_Unidad(nombre.c_str());
  if (u == 0) return v;
  return Convierte(v, mag, u, Unidad_Por_Defecto(mag));
}

DString TUnidades::ValToString(double value, TEnumUnidades unit, TEnumTipoMagnitudes mag) {
  if (value > -0.01 && value < 0) value = 0;
  DString t;
  t.SetPrecision_Floats(Unidades.Decimales_Display(unit, mag), true);
  t << value;
  t << Unidades.Nombre_Unidad(unit);
  return t;
}

int TUnidades::Decimales_Display(TEnumUnidades unit, TEnumTipoMagnitudes mag) {
  if (EsMoneda(unit)) return 2;
  switch (unit) {
    case 0:
      return mag == 36 ? 0 : 1;
    case 10:
      return mag == 2 ? 0 : 1;
    case 11: case 12: case 13: case 51: case 111: case 112:
      return 3;
    case 50: case 52: case 70: case 121: case 165:
      return 2;
    case 14: case 24: case 25: case 26: case 27: case 30: case 40: case 60: case 80: case 81:
    case 100: case 120: case 133: case 140: case 160: case 161: case 162: case 163: case 164: case 166:
      return 0;
    default:
      return 1;
  }
}

int TUnidades::Decimales_Display(TEnumTipoMagnitudes mag) {
  if (mag == 12 || mag == 14 || mag == 40 || mag == 52) return 0;
  return Decimales_Display(Unidad_Por_Defecto(mag), mag);
}

bool TUnidades::IsMagnitudeString(TEnumTipoMagnitudes mag) {
  switch (mag) {
    case 0: case 28: case 29: case 32: case 49: case 101: case 116:
      return true;
    default:
      return false;
  }
}

bool TUnidades::IsMagnitudeNumeric(TEnumTipoMagnitudes mag) {
  if (mag >= 1 && mag <= 9) return true;
  switch (mag) {
    case 11: case 12: case 17: case 23: case 24: case 43: case 44: case 46: case 108: case 109: case 113:
    case 115:
      return true;
    default:
      return false;
  }
}

void TUnidades::Rellena_Lista_Combo(VectorS<TEnumUnidades>& out, TEnumTipoMagnitudes mag) {
  const Magnitud* m = BuscaMag(mag);
  if (!m) return;
  for (int32_t c : m->choices) {
    if (c == 0) break;
    out.Anyade(TEnumUnidades(c), -1);
  }
}

void TUnidades::Rellena_Lista_Combo(VectorS<DString>& out, TEnumTipoMagnitudes mag) {
  const Magnitud* m = BuscaMag(mag);
  if (!m) return;
  for (int32_t c : m->choices) {
    if (c == 0) break;
    out.Anyade(DString(Nombre_Unidad_Combo(TEnumUnidades(c))), -1);
  }
}

void TUnidades::Convierte_a_Longitud_Oportuna(double& value, TEnumUnidades& unit, DString& text, bool,
                                              int rounding, bool withUnit) {
  const TEnumTipoMagnitudes distancia = TEnumTipoMagnitudes(1);
  double v = Convierte_a_Usuario(value, distancia);
  unit = Unidad_Por_Defecto(distancia);
  if (unit == 11 && v < 2.1) {
    v *= 1000;
    unit = TEnumUnidades(10);
  } else if (unit == 12 && v < 2.0) {
    v = v * 1609.370878864 / 0.3048;
    unit = TEnumUnidades(14);
  }
  value = v;
  int digits = 4;
  if (rounding != 0) Redondea_Valor_Oportuno(value, rounding, digits);
  text.Print_Float_Cifras(value, digits);
  if (withUnit) {
    text << " ";
    text << Nombre_Unidad(unit);
  }
}

void TUnidades::Redondea_Valor_Oportuno(double& value, int mode, int& digits) {
  if (mode == 0) return;
  digits = 0;
  if (std::fabs(value) < 1e-11) return;
  // A negative value is rounded by its magnitude.
  const double signo = value < 0 ? -1 : 1;
  value = std::fabs(value);
  double p = std::pow(10.0, std::floor(std::log10(value)));
  double m = value / p, r;
  if (mode == 4) {
    r = m < 1.5 ? 1 : m < 3 ? 2 : m < 5 ? 4 : m < 7 ? 6 : m < 9 ? 8 : 10;
  } else if (m < 1.25) {
    r = 1;
  } else if (m < 1.75) {
    r = 1.5;
    digits = 2;
  } else if (m < 2.5) {
    r = 2;
  } else if (m < 4) {
    r = 3;
  } else if (m < 6.25) {
    r = 5;
  } else if (m < 8.75) {
    r = 7.5;
    digits = 2;
  } else {
    r = 10;
  }
  value = signo * r * p;
}
