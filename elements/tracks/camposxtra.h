#pragma once
// The extra per-point fields of a track: one table per track says, for each
// optional sensor value its points may carry (temperature, heart rate...),
// where its code lies in a point's packed block and how a code maps to a
// value. Points keep only the block, so a long track does not pay a double
// per value per point.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TFicheroQOR;
class TStringErr;
class TValCampo;
struct TParamsRetValCampo;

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

  // Running totals of the track's recalculation: values of 1 or less count
  // for the maximum only.
  void Recalculando_nuevoDato(float value, float weight);
  // One 7-character group of an IGC "I" record ("3638TMP"); false when the
  // columns are not digits or the group is short (the field is then -1).
  bool Lee_Campo_I(const char* group);
  // Appends the group of this entry; code stands in for a field without a
  // three-letter code of its own.
  void Pon_Campo_I(DString& text, const char* code) const;
  // The value in the entry's columns of a "B" record, in IGC units; the
  // line is cut after the last column.
  void Set_Valor_Str(double value, DString& line) const;
  // False, with 0, when the line does not reach the columns.
  bool Lee_Valor_Str(double& value, const DString& line) const;
};

class TCamposPuntVol {
 public:
  VectorS<TCampoPuntVol> campos{10, 10};
  int32_t total_bits = 0;
  int32_t n_campos_trk = 0;

  TCamposPuntVol() = default;
  TCamposPuntVol(const TCamposPuntVol& other) { *this = other; }
  TCamposPuntVol& operator=(const TCamposPuntVol& other);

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
  TCampoPuntVol* GetDatosExtraBinInfo(TEnumCampo f);
  // Removes entry i; the IGC columns of later entries move left, their bits
  // stay where they are.
  void Elimina(int i);
  // Lays out every entry again (all) or only those not laid out yet.
  void CalculaParams_ExtraDataBin(bool all);
  int sizeof_DatosExtraBin() const { return (total_bits + 7) / 8; }
  bool IsDatosExtraBinAlloc() const { return sizeof_DatosExtraBin() > 8; }

  // The fields as signed 32-bit numbers after their count. Lee_BIN leaves
  // the entries to be laid out by the caller; false for a count out of
  // range or a short file, with the table empty.
  void Guarda_BIN(TFicheroQOR& f) const;
  bool Lee_BIN(TFicheroQOR& f);
  // The TRK "X" line of the fields, when there are any; a field registered
  // at run time goes by its id text in single quotes.
  void GuardaCabecera_TRK(TFicheroQOR& f);
  // An "X" line: appends its fields and lays the table out again.
  void Lee_Cabecera_Trk(const DString& line);
  // The values of a point's block as text, comma separated, in table
  // order; the no-value number for a field without a code.
  void GuardaDatosExtraBin(const uint8_t* block, DString& text, bool heap) const;
  // The values of a point's "x" line into its block of bytes bytes (-1:
  // as large as the table). A count that does not match the table is
  // rejected with "Error in x-X section" and the block unchanged.
  bool LeeDatosExtraBin(uint8_t* block, const DString& text, TStringErr& err, bool heap, int bytes = -1) const;

  // The IGC "I" record of the table, after the "LXVL FIELD:" lines of the
  // fields registered at run time.
  void Set_CampoI_IGC(DString& text) const;
  // Reads an "I" record into the table (emptied first); fields, when
  // given, are those the "LXVL FIELD:" lines before it declared. The
  // caller lays the table out.
  void Lee_CampoI_IGC(const DString& line, const VectorS<TEnumCampo>* fields);
  // Appends the field an "LXVL FIELD:" line declares; false for none.
  static bool Lee_Field_CampoI_IGC(const char* line, VectorS<TEnumCampo>& fields);

  // Bit 29 of f asks for the mean, bit 28 for the maximum, neither for both
  // as text. False when the field is not in the table.
  bool Retorna_MediaMaxim_Campo(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) const;
  void Recalculando_Init();
};
