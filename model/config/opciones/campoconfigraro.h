#pragma once
// TCampoConfigRaro: an option whose choices, value and change are computed
// by code, chosen by the option's code id (the entry's "extype").
//
// Every operation dispatches by code id to one family; each family keeps
// its three functions (choices, value, change) in a .cpp of its own:
//   campoconfigraro_puertos.cpp   ports, Bluetooth, device start and kernel
//                                 (24-27, 34, 104-106, 122, 123)
//   campoconfigraro_regional.cpp  coordinate systems, datums, languages,
//                                 time zone, track filters
//                                 (29, 30, 31, 42, 44, 46, 58, 100, 101)
//   campoconfigraro_pantalla.cpp  display, symbols, colour tables
//                                 (32, 33, 45, 48-57, 59, 103, 107-111, 117, 124)
//   campoconfigraro_cuentas.cpp   accounts and folders (47, 112, 281-286)
// and the three option pages (video 60-68, graphs 69-75, joystick 80-91)
// answer through their page functions (paginasraro.h).
// A family not built yet answers the defaults from its file: no choices,
// no value, no change. Filling a family means replacing the bodies in its
// file; the case lists of the dispatch already route its code ids.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "model/config/opciones/campoconfigbase.h"
#include "model/config/opciones/credentialsservice.h"

class TDirsConfig;
class TStringNomFitx;

class TCampoConfigRaro : public TCampoConfigBase {
 public:
  // codigo: "extype"; aux: "aux" (0 absent); campo: "campo" (0 absent:
  // the option registers "CnfR::<codigo><aux>" itself); command: the command
  // number, optionally "," and its parameter text.
  TCampoConfigRaro(int codigo, int aux, const char* name, TEnumCampo campo, DString& command, std::string icono,
                   TVisor_Vornalis_Comun* visor);
  ~TCampoConfigRaro() override;

  bool Retorna_Val_Campo_Global0(TValCampo& value, bool flag) override;
  bool Modifica_Campo_Global(TValCampo& value, DString& error) override;
  bool Get_Lista_Campo(VectorP<TValCampo>& list) override;
  int Campo_Global_Editable() const override;
  int Campo_Global_PreExecute() const override;
  void Campo_Global_PreExecute_Command() override;
  bool EsVisible(TCampoConfigBase* previous) const override;
  bool EsDeletable() const override;
  bool EsAnyadible() const override;
  TEnumTipoMagnitudes Magnitud_Campo() const override;

  // The magnitude an option of that code id registers its field with.
  static TEnumTipoMagnitudes Magnitud_Codigo(int codigo);
  // The identifier text of the field: "CnfR::" + codigo, then aux unless 0.
  static DString Identificador(int codigo, int aux);

  // One choice per file matching pattern, numbered from 0, text the file
  // name without folder. No folder or no match: no choices.
  void Get_Lista_Campo_Iterador_Ficheros(VectorP<TValCampo>& list, TStringNomFitx& pattern);
  // Find the current value among the option's own choices: by text (the
  // number is taken), by number (the text is taken) or by a file of the
  // same size as file in its folder (both taken). The last match decides;
  // false when none matched, value unchanged.
  bool Preseleccionar_Get_Lista_Campo_sval(TValCampo& value);
  bool Preseleccionar_Get_Lista_Campo_dval(TValCampo& value);
  bool Preseleccionar_Get_Lista_Campo_filesize(TValCampo& value, const TStringNomFitx& file);

  // Switches the start of the program when a device is plugged in.
  bool Manage_105(bool enable);

  // The account and folder helpers (opciones_cuentas.h) for this option's
  // controller and aux: whether the service has a logged-in account, with
  // its login text; the folder list that aux chooses.
  bool GetLoginCredentials(ECredentialsService service, DString& login) const;
  TDirsConfig* GetConfigDirListAux() const;

  int32_t codigo;
  int32_t aux;
  // Set once this option rebuilt the serial-port list (code id 24).
  bool puertosRecalculados = false;
  std::string icono;

 private:
  // The families: choices, value and change of their code ids.
  bool Get_Lista_Campo_Puertos(VectorP<TValCampo>& list);
  bool Retorna_Val_Campo_Global0_Puertos(TValCampo& value);
  bool Modifica_Campo_Global_Puertos(TValCampo& value, DString& error);

  bool Get_Lista_Campo_Regional(VectorP<TValCampo>& list);
  bool Retorna_Val_Campo_Global0_Regional(TValCampo& value);
  bool Modifica_Campo_Global_Regional(TValCampo& value, DString& error);

  bool Get_Lista_Campo_Pantalla(VectorP<TValCampo>& list);
  bool Retorna_Val_Campo_Global0_Pantalla(TValCampo& value);
  bool Modifica_Campo_Global_Pantalla(TValCampo& value, DString& error);

  bool Get_Lista_Campo_Cuentas(VectorP<TValCampo>& list);
  bool Retorna_Val_Campo_Global0_Cuentas(TValCampo& value);
  bool Modifica_Campo_Global_Cuentas(TValCampo& value, DString& error);
  // Whether the account (112) or the folder row (282-286) can be deleted,
  // and the account added.
  bool EsDeletable_Cuentas() const;
  bool EsAnyadible_Cuentas() const;
};

// Makes the option of an options-description entry whose "extype" is not
// 0; the options window is given it at start (TConfigManager's creation
// hook). name, command and icon as the entry gives them.
TCampoConfigBase* Crea_Campo_Config_Raro(int extype, int aux, DString& name, TEnumCampo campo, DString& command,
                                         DString& icon, TVisor_Vornalis_Comun* visor);

// The datum choices: the recently used datums first, then every datum by
// name; number = the datum's index.
void Lista_Datums_Selector(VectorP<TValCampo>& list);
