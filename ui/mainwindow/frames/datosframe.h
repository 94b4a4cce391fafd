#pragma once
// Where a frame was or goes: its docking position, or the floating
// window's rectangle, and the size. Stored per frame in section "FramePos"
// as "position,left,top,width,height,transparent".

#include "ui/mainwindow/frames/framefloat.h"

class TDatosFrame {
 public:
  EPosFrames posicion = epfNinguna;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool transparente = false;

  // Beyond this a stored coordinate or size is not read.
  static constexpr int kMaxCoord = 1 << 20;

  TDatosFrame() = default;
  TDatosFrame(EPosFrames pos, int l, int t, int w, int h, bool transp = false)
      : posicion(pos), left(l), top(t), width(w), height(h), transparente(transp) {}

  // Fills the record from the controller's stored position. False when none
  // is stored, it is short, it names the top banner, or it names no known
  // position or an empty size (then the record is left as it was).
  bool Lee_Config(TFrameFlotante* controller);
  // The stored text form, read and written; Lee_Texto has the same answer
  // as Lee_Config for a text under a key other than "TFrame_3D".
  bool Lee_Texto(const DString& text);
  DString Texto() const;
  // Writes the record unless it names the top banner or the controller does
  // not keep its position.
  void Guarda_Config(TFrameFlotante* controller);
};
