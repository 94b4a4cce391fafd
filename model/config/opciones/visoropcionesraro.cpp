#include "model/config/opciones/visoropcionesraro.h"

namespace {
TVisorOpcionesRaro g_visorOpcionesRaro;
}

void SetVisorOpcionesRaro(const TVisorOpcionesRaro& ops) { g_visorOpcionesRaro = ops; }

const TVisorOpcionesRaro& GetVisorOpcionesRaro() { return g_visorOpcionesRaro; }

bool Visor_Ejecuta_Comanda(TVisor_Vornalis_Comun* visor, TCommandVornalisadv& comanda) {
  return visor && g_visorOpcionesRaro.Ejecuta_Comanda && g_visorOpcionesRaro.Ejecuta_Comanda(visor, comanda);
}

bool Visor_Retorna_Val_Campo_Global1(TVisor_Vornalis_Comun* visor, TEnumCampo campo, TValCampo& value, bool flag1,
                                     bool flag2) {
  return visor && g_visorOpcionesRaro.Retorna_Val_Campo_Global1 &&
         g_visorOpcionesRaro.Retorna_Val_Campo_Global1(visor, campo, value, flag1, flag2);
}

void Visor_CheckConfigFolderChanges(TVisor_Vornalis_Comun* visor) {
  if (visor && g_visorOpcionesRaro.CheckConfigFolderChanges) g_visorOpcionesRaro.CheckConfigFolderChanges(visor);
}

bool Visor_Get_Lista_Iconos_Pointers(VectorP<TValCampo>& list, bool flag) {
  return g_visorOpcionesRaro.Get_Lista_Iconos_Pointers && g_visorOpcionesRaro.Get_Lista_Iconos_Pointers(list, flag);
}

void Visor_Anyade_Campos_ColorVariable(VectorP<TValCampo>& list) {
  if (g_visorOpcionesRaro.Anyade_Campos_ColorVariable) g_visorOpcionesRaro.Anyade_Campos_ColorVariable(list);
}

DString Visor_GetActivityName(int format, int year, int month, int day, int hour, int minute, int second) {
  if (!g_visorOpcionesRaro.GetActivityName) return DString();
  return g_visorOpcionesRaro.GetActivityName(format, year, month, day, hour, minute, second);
}
