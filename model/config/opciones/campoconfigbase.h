#pragma once
// TCampoConfigBase: one option of the options window, a row of an options
// page. Each option registers a data field of its own; the options page
// (TConfigManager) finds the option by that field and forwards every
// request of the property table to it. The two kinds of option derive from
// it: TCampoConfigAdv (bound to one setting) and TCampoConfigRaro (values
// computed by code).
//
// Main thread only.

#include <cstdint>

#include "foundation/maths/units.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class IDC;
class TColorIG;
class TValCampo;
class TvarConfig;
class TVisor_Vornalis_Comun;
struct TRectIG;
enum TComandasVornalis : int32_t;

class TCampoConfigBase {
 public:
  TCampoConfigBase(const TCampoConfigBase&) = delete;
  TCampoConfigBase& operator=(const TCampoConfigBase&) = delete;

  virtual ~TCampoConfigBase();

  // The option's value for display and editing.
  virtual bool Retorna_Val_Campo_Global0(TValCampo& value, bool flag) = 0;
  // Stores value as the option's new value.
  virtual bool Modifica_Campo_Global(TValCampo& value, DString& error) = 0;
  // False: no list of values of its own.
  virtual bool Get_Lista_Campo(VectorP<TValCampo>& list);
  // The setting the option edits, or null.
  virtual TvarConfig* GetConfig() const;
  // 0 read-only; any other value editable.
  virtual int Campo_Global_Editable() const;
  virtual int Campo_Global_PreExecute() const;
  virtual void Campo_Global_PreExecute_Command();
  // previous: the option just before this one on its page, null for the
  // first. The base looks only at the search filter.
  virtual bool EsVisible(TCampoConfigBase* previous) const;
  virtual bool EsDeletable() const;
  virtual bool EsAnyadible() const;
  virtual TEnumTipoMagnitudes Magnitud_Campo() const;
  // The row's command; params receives its parameter text.
  virtual TComandasVornalis GetComandaCampo(DString& params);
  virtual void SetByDefault();
  // 0 no default to restore; 1 the value differs from the default; 2 it is
  // the default. defaultText receives the default unless the answer is 0.
  virtual int PuedePredeterminar(DString& defaultText) const;
  // False: the property table paints the value itself.
  virtual bool PintaPropiedad(IDC& dc, const TRectIG& rect, TColorIG& back, TColorIG& text);
  // Whether the option's name holds filter, letter case ignored; the answer
  // becomes the option's visibility.
  virtual bool SetSearchFilter(const DString& filter);

  TEnumCampo campo = 0;
  DString condVisible;    // visibility condition, evaluated by the page
  DString textoRect;      // copied into the row when not empty
  int32_t comanda = -1;   // TComandasVornalis; -1 none
  DString paramsComanda;
  bool visibleFiltro = true;
  int32_t modoEditable = 1;
  int32_t preEjecuta = 0;
  DString auxParam;       // keywords: "restartGPS", "restartSW", "addzooms"
  DString descripcion;
  TVisor_Vornalis_Comun* visor;  // not owned

 protected:
  explicit TCampoConfigBase(TVisor_Vornalis_Comun* visor);
};
