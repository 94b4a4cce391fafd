#pragma once
// The graphs page of the options window: options 69 to 75, each over one
// setting of the track graphs. The option computed by code hands its code id
// to these functions unchanged. Main thread.

#include "model/config/opciones/paginasraro.h"

// Get_Lista_Campo_Raro_Graficas: the choices of option 70 or 71 (two each);
// none, but true, for 72 to 75; false for any other id, 69 included.
// Retorna_Val_Campo_Global0_Raro_Graficas: the current value; false for 69
// (no value shown) and ids off the page.
// Modifica_Campo_Global_Raro_Graficas: stores the value; true for 70 to 75.
// 69 stores it too but answers false.

// Called after the graph fields, the legend fields or the background image
// change; the graphs need nothing done.
void Repinta_Graficas();
