// The waypoint's data fields: what it answers, what may be edited and how
// an edit is applied.
#include "elements/waypoints/baliza.h"

bool TBaliza::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
}
bool TBaliza::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  return TElementoGPS::Modifica_Campo_Global2(f, v, err);
}
bool TBaliza::Campo_Global_Editable(TEnumCampo f) const { return TElementoGPS::Campo_Global_Editable(f); }
bool TBaliza::AnyadeSubCampos(TCampos& set, TEnumCampo f) { return TElementoGPS::AnyadeSubCampos(set, f); }
void TBaliza::Obten_Campos_Props(TCampos& c) { TElementoGPS::Obten_Campos_Props(c); }
void TBaliza::Obten_Campos_Listas(TCampos& c) { TElementoGPS::Obten_Campos_Listas(c); }
bool TBaliza::Hay_Lista_Campo(TEnumCampo f) { return TElementoGPS::Hay_Lista_Campo(f); }
bool TBaliza::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  return TElementoGPS::Get_Lista_Campo(view, f, list);
}
void TBaliza::Predeterminar(TEnumCampo f, const char* text) { TElementoGPS::Predeterminar(f, text); }
