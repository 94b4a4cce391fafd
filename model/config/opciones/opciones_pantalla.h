#pragma once
// Display, symbol and colour-table options computed by code: the
// hypsometric colour table (57), the moving-map cursors and 3D icon (33, 45,
// 59), the waypoint font, size and colour (53, 54), the icon libraries (55,
// 109), the track colouring variable (103), the summary fields (107, 108),
// the plug-in layer files (110, 111), the energy mode (117), static
// navigation (51), an example activity file name (56), the icon and
// controller-value rows (48, 49, 50) and the fixed and empty rows (32, 52,
// 124). The option computed by code hands its code id and what else it
// holds to these functions. Main thread.

#include <string>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TValCampo;
class TVisor_Vornalis_Comun;

// The choices of a code id of this family; false when it offers none.
bool Get_Lista_Campo_Raro_Pantalla(int codigo, VectorP<TValCampo>& list);
// The current value; false when the code id is not of this family. campo
// and icono are the option's field and icon file name.
bool Retorna_Val_Campo_Global0_Raro_Pantalla(int codigo, TEnumCampo campo, const std::string& icono,
                                             TVisor_Vornalis_Comun* visor, TValCampo& value);
// Stores value; false when the code id takes no change or it is refused.
bool Modifica_Campo_Global_Raro_Pantalla(int codigo, TVisor_Vornalis_Comun* visor, TValCampo& value);

// Hypsometric colour tables: the "*.hipcolrs" files of the data folder
// that read, each shown by its name (language references replaced) or,
// when it has none, by its file name.
void Get_Lista_hipcolrs(VectorP<TValCampo>& list);
// How the table the settings name is shown; the setting's own text when
// the file does not read or has no name.
DString Get_hipcolrs_fname();
// The file of the first table shown as the value's text; the text itself
// when none is.
DString Get_hipcolrs_file(const TValCampo& value);

// The waypoint font size as shown (points) and as stored (a negative
// character height), each rounded to the nearest whole number. A size
// already stored as a cell height (positive) or entered as 0 or below is
// left as it is.
int TamanyoFuenteVisible(int stored);
int TamanyoFuenteGuardado(int shown);
