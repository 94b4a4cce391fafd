#pragma once
// The record of one drag-and-drop event as the program's drop targets hand
// it to the windows and frames: what is carried (files, a text), where the
// pointer is, and the receiver's answer. Built empty, accepting.

#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/dstringb.h"
#include "foundation/text/vectors.h"

class TControl;

class TDragDropDataQOR {
 public:
  // Bits of `tipo`.
  enum TypeDropQOR : int {
    tdFiles = 1,
    tdFileContents = 2,  // streams of another program, each named in `files`
    tdString = 4,
    tdText = 8,
    tdOver = 32,
    tdLeave = 64,
    tdCustom = 128,
  };

  TDragDropDataQOR() = default;
  virtual ~TDragDropDataQOR() = default;
  TDragDropDataQOR(const TDragDropDataQOR&) = delete;
  TDragDropDataQOR& operator=(const TDragDropDataQOR&) = delete;

  bool IsFiles() const { return (tipo & tdFiles) != 0; }
  bool IsString() const { return (tipo & tdString) != 0; }
  // The pointer in screen pixels.
  TPointIG pointVCL() const { return point; }
  // The program's own control that started the drag: the one recorded,
  // else that of the drag the program is running, else null.
  TControl* GetSource_VCL() const { return source ? source : dragInterno_; }
  // The program's drag source names its control while its drag runs.
  static void SetDragInterno(TControl* control) { dragInterno_ = control; }
  static TControl* DragInterno() { return dragInterno_; }
  void SiAccept() { accept = true; }
  void NoAccept() { accept = false; }
  void SetAccept(bool on) { accept = on; }

  int tipo = 0;
  TPointIG point{0, 0};
  DString texto;
  DString texto2;
  VectorS<TStringNomFitx> files{0, 10};
  bool accept = true;
  TControl* source = nullptr;
  bool controlKey = false;
  void* ownerData = nullptr;  // the drop target's word for its owner
  DStringB datos;             // the program's own data (kind tdCustom)

 private:
  static inline TControl* dragInterno_ = nullptr;  // main thread only
};
