#pragma once
// The fixed attribute tables of the built-in fields (tablas_campos.cpp),
// each sorted by field, for the attribute functions of atributos.cpp.

#include <cstdint>

#include "model/fields/enumcampo.h"

namespace tablas_campos {

// Where a text comes from: a literal, a section of the language file, or
// (names only) the program's state.
enum ESeccion : uint8_t {
  eLiteral,
  eSegunEstado,
  eWindows,
  eVeduzIZU,
  eOpciones,
  eMenu,
  eVuelos,
  eRutas,
  eMapas,
  eBalizas,
  eComunicaciones,
  eRelieves,
  eOLC,
  eTrackServer,
  eRivezoRud,
  e3D,
  eFotos,
};

struct TTextoCampo {
  int16_t campo;
  ESeccion seccion;
  int16_t numero;       // text number in the section
  const char* literal;  // the text itself, or what follows the language text; may be null
};

struct TValorCampo {
  int16_t campo;
  int16_t valor;
};

extern const TTextoCampo kNombres[];
extern const int kNumNombres;
extern const TTextoCampo kAbreviaciones[];
extern const int kNumAbreviaciones;
extern const TValorCampo kHints[];
extern const int kNumHints;
extern const TValorCampo kMagnitudes[];
extern const int kNumMagnitudes;
extern const TValorCampo kAnchos[];
extern const int kNumAnchos;
extern const TValorCampo kIconos[];
extern const int kNumIconos;

// The row of a field in a table sorted by field, or null.
template <class T>
const T* Busca(const T* tabla, int n, TEnumCampo campo) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (tabla[mid].campo == campo) return &tabla[mid];
    if (tabla[mid].campo < campo)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

}  // namespace tablas_campos
