#pragma once
// The extra per-point fields of a track: one table per track says, for each
// optional sensor value its points may carry (temperature, heart rate...),
// where its code lies in a point's packed block and how a code maps to a
// value. Points keep only the block, so a long track does not pay a double
// per value per point.

#include <cstdint>

#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

// One entry of the table.
struct TCampoPuntVol {
  TEnumCampo campo = 0;
  int32_t col_ini = -1;  // IGC "B" record columns, 1-based, inclusive
  int32_t col_fin = -1;
  int32_t bit_offset = 0;
  int32_t bit_width = 0;  // 8 or 16; 0: cannot be packed
  double offset = 0.0;    // value of code 0
  double scale = 1.0;     // value of one code step
  int32_t minimo = -1;
  int32_t maximo = -1;
  int32_t sin_valor = -1;  // reported when a point has no code
  float suma_ponderada = 0.0f;
  float maximo_visto = 0.0f;
  float suma_pesos = 0.0f;

  bool ValorValido(double v) const { return v >= minimo && v <= maximo; }
  // The packing parameters of the entry's field; bit_width stays 0 for a
  // field that cannot be packed.
  void AplicaParamsBin();
  // False with -1 when an inline block cannot hold the code, false with
  // sin_valor when the point has no code, else true with the value.
  bool ExtractDatosExtraBin(const uint8_t* block, double& value, bool heap) const;
  // Writes the code of value. A value out of range clears the code to no
  // value and answers false, as does an inline block that cannot hold it.
  bool ModificaDatosExtraBin(uint8_t* block, double value, bool heap) const;
};

class TCamposPuntVol {
 public:
  VectorS<TCampoPuntVol> campos{10, 10};
  int32_t total_bits = 0;
  int32_t n_campos_trk = 0;

  int Numero() const { return campos.Numero(); }
  TCampoPuntVol& operator[](int i) { return campos[campos.Base() + i]; }
  const TCampoPuntVol& operator[](int i) const { return campos[campos.Base() + i]; }

  // Appends field f unless present, its IGC columns after the last entry's
  // (from 36); a negative width is 8 for field 14 and 3 for the others. Not
  // laid out.
  void Anyade(TEnumCampo f, int width);
  // Index of f, or -1.
  int Busca(TEnumCampo f) const;
  const TCampoPuntVol* GetDatosExtraBinInfo(TEnumCampo f) const;
  // Lays out every entry again (all) or only those not laid out yet.
  void CalculaParams_ExtraDataBin(bool all);
  int sizeof_DatosExtraBin() const { return (total_bits + 7) / 8; }
  bool IsDatosExtraBinAlloc() const { return sizeof_DatosExtraBin() > 8; }
};
