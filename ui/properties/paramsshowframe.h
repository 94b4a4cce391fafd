#pragma once
// How a frame is shown as a dialog: the button row, its height and texts.
// Fields without a comment are kept for the callers that fill them.

#include <cstdint>

#include "foundation/text/dstring.h"

struct TParamsShowFrame {
  int32_t campo = 0;
  int32_t botones = 0;  // 0 no button row; 1 OK only; 2 OK and Cancel
  bool modal = false;
  bool flag2 = false;
  int32_t numero = 0;
  int32_t altura = -1;  // above 0: the frame's height instead of its own
  DString titulo;       // window caption
  DString descripcion;  // text above the frame; empty hides that row
  DString textoOk;      // OK caption when not empty
  int32_t numero2 = 0;
  bool resaltarOk = false;  // OK drawn by the program in the highlight colour
};
