#pragma once
// Command lists built on the fly for menus: recent files, a toolbar
// button's context menu, entries that switch a setting, and the debug
// submenu. Each appends to a list the caller owns and shows.
#include "model/commands/comandas/comandas.h"

class TConfigRecent;
class TVectorComandas;
class TvarConfig;

// One entry per filled slot of the recent list: command 510 + slot, caption
// "<slot + 1> <path>", parameter the list's letter and the slot. Empty
// slots are skipped and keep their numbers for the slots after them.
void CreaMenuRecent(TVectorComandas& lista, TConfigRecent& recientes);

// The context menu of a toolbar button. A toolbar of kind 21 (buttons that
// open files; `param` is the path, optionally followed by program
// arguments) offers open, remove, show in the file manager and, for a map,
// command 310; any other kind offers only the editing of that toolbar.
void CreaMenuContextualToolBar(int tipoToolBar, TVectorComandas& lista, TComandasVornalis comanda,
                               const char* param);

// Command 566 switching a boolean setting ("section|key"); an empty or null
// caption shows the key.
void Anyade_Comanda_Bool_Config(TVectorComandas& lista, TvarConfig& var, const char* texto);
// Command 566 setting a setting to `valor` ("section|key|value"); an empty or
// null caption shows "key=value".
void Anyade_Comanda_Int_Config(TVectorComandas& lista, TvarConfig& var, int valor, const char* texto = nullptr);

// The "Debug" submenu of menu entry 3015.
void Anyade_Comandas_Menu_Debug_Terv(TVectorComandas& lista);
