// Field slots of the element (values, lists, editing, property painting).
// Until the field formatting lands, they give the empty answers.

#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"

// ---- Field slots ----

bool TElementoGPS::Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>&) { return false; }
TvarConfig* TElementoGPS::GetConfig(TEnumCampo) const { return nullptr; }
bool TElementoGPS::Retorna_Val_Campo_Global1(TEnumCampo, TValCampo&, bool, bool) { return false; }
bool TElementoGPS::Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) { return false; }
TElementoGPS* TElementoGPS::Retorna_Val_Campo_Elemento(TEnumCampo) { return nullptr; }
void TElementoGPS::InflaSubCampos(TCampos&) {}
bool TElementoGPS::PintaPropiedad(IDC&, const TRectIG&, TColorIG&, TColorIG&, TEnumCampo, TValCampo*, bool) {
  return false;
}
bool TElementoGPS::HayPintaPropiedad(TEnumCampo) { return false; }
bool TElementoGPS::Campo_Global_Editable(TEnumCampo) const { return false; }
bool TElementoGPS::Campo_Global_PreExecute(TEnumCampo) const { return false; }
void TElementoGPS::Campo_Global_PreExecute_Command(TEnumCampo) const {}
bool TElementoGPS::Hay_Lista_Campo(TEnumCampo) { return false; }
int TElementoGPS::Magnitud_Campo(TEnumCampo) const { return 0; }
int TElementoGPS::GetComandaCampo(TEnumCampo, DString&) { return -1; }
bool TElementoGPS::Siguientes_Info(DString&, bool&, bool&) { return false; }
