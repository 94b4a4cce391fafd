// How a waypoint presents itself outside the map: names, hint, list rows,
// icon and context menu.
#include "elements/waypoints/baliza.h"

void TBaliza::Nom__Elemento(DString& out) { out = GetShortName(); }
bool TBaliza::GetTitulo(DString& out) {
  Nom__Elemento(out);
  return TElementoGPS::GetTitulo(out);
}
void TBaliza::Hint_Elemento(THintElementoParams& h) { TElementoGPS::Hint_Elemento(h); }
bool TBaliza::Retorna_Descripcion_Listas(DString& out, bool b) { return TElementoGPS::Retorna_Descripcion_Listas(out, b); }
float TBaliza::GetHeightOnTreeView() { return 1.0f; }
bool TBaliza::GetIconEx(TParamsGetIcon& p) { return TElementoGPS::GetIconEx(p); }
bool TBaliza::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) {
  return TElementoGPS::SetMenuPopup(menu, flags, i);
}
DString TBaliza::nom_curt_GPS(int) const { return DString(GetShortName()); }
DString TBaliza::descripcion_GPS() const { return DString(GetDescription()); }
void TBaliza::Set_Nombre_Altura_Brauniger() {}
