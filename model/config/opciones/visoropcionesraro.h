#pragma once
// What the options computed by code ask of the main controller and of the
// parts above them (the track colouring fields, the pointer icons, activity
// names), beside the operations of visoropciones.h. The controller installs
// them at start; without one, or without a controller, the answer is "not
// available": no command runs, nothing is listed, no name is made.
// Main thread.

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TCommandVornalisadv;
class TValCampo;
class TVisor_Vornalis_Comun;

struct TVisorOpcionesRaro {
  // Runs a command at once; its answer data is read afterwards.
  bool (*Ejecuta_Comanda)(TVisor_Vornalis_Comun* visor, TCommandVornalisadv& comanda) = nullptr;
  // The controller's value of a field, as the root of the data tree.
  bool (*Retorna_Val_Campo_Global1)(TVisor_Vornalis_Comun* visor, TEnumCampo campo, TValCampo& value, bool flag1,
                                    bool flag2) = nullptr;
  // After data folders changed: offers to move the data files.
  void (*CheckConfigFolderChanges)(TVisor_Vornalis_Comun* visor) = nullptr;
  // The pointer icons of the bitmap cache as choices.
  bool (*Get_Lista_Iconos_Pointers)(VectorP<TValCampo>& list, bool flag) = nullptr;
  // The fields by which a track can be coloured, as choices.
  void (*Anyade_Campos_ColorVariable)(VectorP<TValCampo>& list) = nullptr;
  // The path, without extension, of an activity file of the given format
  // started at the given local time, with no folder and no track.
  DString (*GetActivityName)(int format, int year, int month, int day, int hour, int minute, int second) = nullptr;
};

void SetVisorOpcionesRaro(const TVisorOpcionesRaro& ops);
const TVisorOpcionesRaro& GetVisorOpcionesRaro();

// The installed operation, or "not available" when it or the controller is
// missing: false, nothing listed, an empty name.
bool Visor_Ejecuta_Comanda(TVisor_Vornalis_Comun* visor, TCommandVornalisadv& comanda);
bool Visor_Retorna_Val_Campo_Global1(TVisor_Vornalis_Comun* visor, TEnumCampo campo, TValCampo& value, bool flag1,
                                     bool flag2);
void Visor_CheckConfigFolderChanges(TVisor_Vornalis_Comun* visor);
bool Visor_Get_Lista_Iconos_Pointers(VectorP<TValCampo>& list, bool flag);
void Visor_Anyade_Campos_ColorVariable(VectorP<TValCampo>& list);
DString Visor_GetActivityName(int format, int year, int month, int day, int hour, int minute, int second);
