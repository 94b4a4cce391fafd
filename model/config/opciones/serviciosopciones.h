#pragma once
// What the options computed by code ask of the main controller and of the
// parts above them (the track colouring fields, the pointer icons, the
// activity names). The controller implements it and installs it at start;
// tests install their own. Without it every question answers "not
// available": no change stored, no command run, nothing listed. Main thread.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TCommandVornalisadv;
class TValCampo;

class TServiciosOpciones {
 public:
  virtual ~TServiciosOpciones() = default;

  // Stores text as the setting section/key and applies its effects.
  virtual bool Config_SetValorStr(const char* section, const char* key, const char* text) = 0;
  // Runs a command at once; its answer data is read afterwards.
  virtual bool Ejecuta_Comanda(TCommandVornalisadv& comanda) = 0;
  // The controller's value of a field, as the root of the data tree.
  virtual bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& value, bool flag1, bool flag2) = 0;
  // After data folders changed: offers to move the data files.
  virtual void CheckConfigFolderChanges() = 0;
  // The pointer icons of the bitmap cache as choices.
  virtual bool Get_Lista_Iconos_Pointers(VectorP<TValCampo>& list, bool flag) = 0;
  // The fields by which a track can be coloured, as choices.
  virtual void Anyade_Campos_ColorVariable(VectorP<TValCampo>& list) = 0;
  // The file name, without extension, of an activity of the given file
  // format started at the given local time, with no folder and no track.
  virtual DString GetActivityName(int format, int year, int month, int day, int hour, int minute,
                                  int second) = 0;
};

// The installed services; null when none are. The caller keeps them alive
// while installed.
TServiciosOpciones* ServiciosOpciones();
void Set_ServiciosOpciones(TServiciosOpciones* servicios);
