#pragma once
// TCampoConfigAdv: an option that the options description defines wholly,
// bound to one setting of the settings object by section and key, shown
// with a type and a unit magnitude, with an optional list of allowed values
// from the description or built in. Type 7 chooses the user's unit of a
// magnitude instead of a setting.
//
// Reading turns the stored text into a field value in the user's unit;
// writing turns it back into the stored text in the internal unit and hands
// it to the main controller. The option keeps no copy of the value.

#include <cstdint>

#include "model/config/opciones/campoconfigbase.h"
#include "model/tree/valcampo.h"

class TItemXML;

// The entry's "type" number.
enum ETypeCampoConfig : int32_t {
  tccEntero = 1,
  tccNumero = 2,        // read back in the number's short form
  tccTextoIdioma = 3,   // language identifiers replaced on reading
  tccContador = 4,
  tccTexto = 5,
  tccSiNo = 6,
  tccUnidad = 7,        // the user's unit of the magnitude
  tccCarpeta = 8,
  tccArchivo = 9,
  tccPorcentaje = 10,
  tccColor = 11,
  tccFuente = 12,
  tccEscalaColor = 13,
};

class TCampoConfigAdv : public TCampoConfigBase {
 public:
  // name: when empty and a command is given, it receives the command's name.
  // extra only distinguishes the identifier. command: a number, optionally
  // "," and a parameter text. show: the registry's display value.
  TCampoConfigAdv(DString& name, ETypeCampoConfig tipo, DString& seccion, DString& clau, DString& extra,
                  TEnumTipoMagnitudes magnitud, DString& command, TVisor_Vornalis_Comun* visor, int show);
  ~TCampoConfigAdv() override;

  // One allowed value from a "Value" child ("id" and "Text"); skipped without
  // "id" or when the platform filter rejects it.
  void Anyade_Value(TItemXML& item);
  bool HasOptionsValues() const { return valores.Numero() > 0; }
  // Copies of the listed values, each with its caption, appended to list.
  void GetOptionsValues(VectorP<TValCampo>& list);
  // The built-in list of the type or magnitude; nothing for the others.
  void GetHardcodedValues(VectorP<TValCampo>& list);
  // The caption of a listed value.
  DString GetTextForUser(const TValCampo& value) const;

  bool Retorna_Val_Campo_Global0(TValCampo& value, bool flag) override;
  bool Modifica_Campo_Global(TValCampo& value, DString& error) override;
  bool Get_Lista_Campo(VectorP<TValCampo>& list) override;
  TvarConfig* GetConfig() const override;
  void SetByDefault() override;
  int PuedePredeterminar(DString& defaultText) const override;
  bool PintaPropiedad(IDC& dc, const TRectIG& rect, TColorIG& back, TColorIG& text) override;
  bool SetSearchFilter(const DString& filter) override;

  // The platform filter of "Value" children (the options window's
  // applicability test), installed by the options window; null: every
  // value applies.
  static void SetVerificaPlataforma(bool (*verifica)(TItemXML& item));

  ETypeCampoConfig tipo;
  DString seccion;
  DString clau;
  TEnumTipoMagnitudes magnitud;
  VectorP<TValCampo> valores;

  // The identifier registered for the field (kept for the tests and logs).
  const DString& Identificador() const { return identificador_; }

 private:
  DString identificador_;
};
