#pragma once
// Command numbers, the kinds of command list, and the look-ups that belong
// to a bare number: display name and icon.
#include <cstdint>

#include "foundation/text/dstring.h"

// Signed 32-bit and fixed: files and recorded macros store these numbers,
// and a number read from a file that no row names stays as read.
enum TComandasVornalis : int32_t {
  cmdNinguna = -1,  // no command
#define CMD(id, en, ...) en = id,
#include "model/commands/comandas/comandas.def"
#undef CMD
};

// The kinds of command list; each named kind has one program-wide list.
enum ETipoComandasVornalis : int32_t {
  tcBotones = 0,      // "buttons.cxml"
  tcTeclas = 1,       // "keys.cxml"
  tcRivezoRud = 2,    // "RivezoRud.cxml"
  tcBotones3D = 3,    // "buttons3D.cxml"
  tcMain = 5,         // "main.cxml"
  tcLeft = 6,         // "left.cxml"
  tcPopupMap = 13,    // "PopupMap.cxml"
  tcPopupTrack = 14,  // "PopupTrack.cxml"
  tcPopupWpt = 15,    // "PopupWpt.cxml"
  tcBotones2D = 16,   // "buttons2D.cxml"
  tcEditPol = 17,     // "EditPol.cxml"
  tcEditTrack = 18,   // "EditTrack.cxml"
  tcDistance = 19,    // "Distance.cxml"
  tcToolBarArchivos = 21,  // a toolbar whose buttons open files
};

// The display name of a command, looked up anew at each call (the language
// may change). Only command 3020 reads `param` (may be null); the last
// argument does not change the result. "_!!!!" for a number without a name.
void NomComanda(TComandasVornalis comanda, DString& nombre, const char* param, bool largo);
// The name of a kind of command list; a kind without one leaves `nombre`.
void Nom_Tipo_Comanda(ETipoComandasVornalis tipo, DString& nombre);
// Index into the command image list; -1 none. `marcada` picks the checked
// picture of the few commands that have two; `sinGenerico` gives -1 instead
// of the generic picture 136 for a command without a picture of its own.
int32_t IDiconComanda(TComandasVornalis comanda, bool marcada, bool sinGenerico);

// The generic picture of commands without one of their own.
inline constexpr int32_t kIconoComandaGenerico = 136;
