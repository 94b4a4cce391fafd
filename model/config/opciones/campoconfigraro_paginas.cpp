// The option pages not built yet answer here: no choices, no value, and
// their rows read-only. A page's own file takes its block's place.
#include "model/config/opciones/paginasraro.h"

// ---- Video (60 to 68): opciones_video.cpp ----

// ---- Graphs (69 to 75): opciones_graficas.cpp ----

// ---- Joystick (80 to 91) ----
bool Get_Lista_Campo_Raro_Joystick(int /*codigo*/, VectorP<TValCampo>& /*list*/) { return false; }
bool Retorna_Val_Campo_Global0_Raro_Joystick(int /*codigo*/, TValCampo& /*value*/, int /*aux*/) { return false; }
bool Modifica_Campo_Global_Raro_Joystick(int /*codigo*/, TValCampo& /*value*/, int /*aux*/) { return false; }
bool Campo_Global_Editable_Raro_Joystick(int /*codigo*/, int /*aux*/) { return false; }
bool EsVisible_Raro_Joystick(int /*codigo*/, int /*aux*/) { return true; }
