// Drops on the map: an element dragged from the program's own controls
// moves to the coordinate under the pointer (an icon of the library is
// placed there); files go to the element they are dropped on.
#include <QPoint>
#include <QWidget>

#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/postexecute.h"
#include "model/tree/elementogps.h"
#include "model/tree/tipoobjetogps.h"
#include "model/tree/undo.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/mainwindow/frame2d/frame2d.h"

bool TFrame_2D::TipoArrastrable(int tipo) {
  return tipo == togBaliza || tipo == togFoto || tipo == togIconLibraryImage || tipo == togPuntVol;
}

TElementoGPS* TFrame_2D::ElementoArrastrado(TControl* source) const {
  TElementoGPS* e = visor_ ? visor_->LeeElementoDrag_VCL(source) : nullptr;
  if (!e || e->EsSoloLectura()) return nullptr;
  return e;
}

bool TFrame_2D::CoordDrop(int x, int y, TPuntoCoord& coord) const {
  if (!vista_) return false;
  try {
    return vista_->cvar_inv(TPointIG(x, y), coord);
  } catch (...) {
    return false;
  }
}

void TFrame_2D::PaintBoxGPSDragOver(TControl*, TControl* source, int x, int y, TDragState state, bool& accept) {
  accept = false;
  if (!visor_) return;
  // Gone from the map: it is no longer drawn there.
  if (state == dsDragLeave) {
    if (visor_->elementoDrag) {
      visor_->SetElementoDrag(nullptr, TPointIG(0, 0));
      if (vista_) vista_->Invalidate(nullptr);
    }
    return;
  }
  if (visor_->Visor2DVacio()) return;
  TElementoGPS* e = ElementoArrastrado(source);
  if (!e || !TipoArrastrable(int(e->Tipo_Obj()))) return;
  TPuntoCoord c;
  if (!CoordDrop(x, y, c)) return;
  visor_->SetElementoDrag(e, TPointIG(x, y));
  vista_->Invalidate(nullptr);
  accept = true;
}

void TFrame_2D::PaintBoxGPSDragDrop(TControl*, TControl* source, int x, int y) {
  if (!visor_) return;
  TElementoGPS* e = ElementoArrastrado(source);
  TPuntoCoord c;
  if (!e || !CoordDrop(x, y, c)) return;
  if (e->Tipo_Obj() == togIconLibraryImage) {
    visor_->DropIconHere(TPointIG(x, y), *e);
    return;
  }
  TUndoEditElementoGPS* undo = visor_->GetUndo();
  const bool empilado = undo && undo->Empila_Modif(*e, -2);
  if (e->Desplaza_a(c, -1, EFlagsDesplazaObj(0))) {
    vista_->Invalidate(nullptr);
    PostExecuteG(TNotifyClosure::Of<&TFrame_2D::PostModificado_Objetos>(this), this);
  } else if (empilado) {
    // Only a step of this move is withdrawn, never an older one.
    undo->UndoCancel(*e);
  }
}

void TFrame_2D::PostModificado_Objetos(void*) {
  if (visor_) visor_->Modificado_Objetos(false, nullptr, 0);
}

bool TFrame_2D::iDragOver(TDragDropDataQOR& data) {
  if (!visor_) return false;
  if (data.tipo & TDragDropDataQOR::tdLeave) {
    if (!visor_->elementoDrag) return false;
    visor_->SetElementoDrag(nullptr, TPointIG(0, 0));
    if (vista_) vista_->Invalidate(nullptr);
    return true;
  }
  if (TControl* source = data.GetSource_VCL()) {
    const TPointIG s = data.pointVCL();
    const QPoint p = platform::vcl::Widget(PaintBoxGPS())->mapFromGlobal(QPoint(s.x, s.y));
    bool accept = false;
    PaintBoxGPSDragOver(&PaintBoxGPS(), source, p.x(), p.y(), dsDragMove, accept);
    data.SetAccept(accept);
    return true;
  }
  // Files or other programs' file contents.
  if (data.tipo & (TDragDropDataQOR::tdFiles | TDragDropDataQOR::tdFileContents)) {
    data.SiAccept();
    return true;
  }
  return false;
}

bool TFrame_2D::DropFiles(TDragDropDataQOR& data) {
  if (!visor_) return false;
  visor_->SetElementoDrag(nullptr, TPointIG(0, 0));
  const TPointIG s = data.pointVCL();
  const QPoint p = platform::vcl::Widget(PaintBoxGPS())->mapFromGlobal(QPoint(s.x, s.y));
  if (TControl* source = data.GetSource_VCL()) {
    PaintBoxGPSDragDrop(&PaintBoxGPS(), source, p.x(), p.y());
    return true;
  }
  long long sub = -1;
  TElementoGPS* e = visor_->Busca_Objeto_en(TPointIG(p.x(), p.y()), sub, false);
  return e && visor_->DropFilesElem(*e, data, false);
}
