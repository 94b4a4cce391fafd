// Pointer, wheel, key and cursor handling of the map view.
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/cursors.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/menus_qt.h"
#include "ui/controls/scrollbaradv.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/lupa/vistatotal.h"
#include "ui/toolbars/marco/marco.h"

// The time of the last arrow press, shared by every view.
static double gUltimaFlecha2D = 0;

double TFrame_2D::Ahora() const { return GetTickCountAdvD(); }

int TFrame_2D::ModoScroll() const { return vista_ ? vista_->modo_defecto : kModoNinguno; }

void TFrame_2D::SetModoScroll(int modo) {
  if (vista_) vista_->modo_defecto = modo;
}

int TFrame_2D::GetComandaPorCursor(int cursor) {
  switch (cursor) {
    case crCursorUp: return 132;
    case crCursorDown: return 133;
    case crCursorLeft: return 134;
    case crCursorRight: return 135;
    case crCursorUpLeft: return 158;
    case crCursorUpRight: return 160;
    case crCursorDownLeft: return 159;
    case crCursorDownRight: return 161;
    default: return -1;
  }
}

void TFrame_2D::Captura(bool on) {
  QWidget* box = platform::vcl::Widget(*paintBox_);
  if (!box) return;
  if (on && box->isVisible())
    box->grabMouse();
  else if (!on && QWidget::mouseGrabber() == box)
    box->releaseMouse();
}

bool TFrame_2D::HayCaptura() const { return QWidget::mouseGrabber() != nullptr; }

void TFrame_2D::MuestraMenu(TVectorComandas& lista, const TPointIG& p) {
  ExecContextMenu(paintBox_.get(), &cframe_, lista, p.x, p.y, visor_, nullptr);
}

// ---- mouse ----

void TFrame_2D::PaintBoxGPSMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (Ahora() - lastDblClickTime < 300) return;
  VLogG("Frame2D", eLogDebug, eLogFile, 0, "MouseDown");
  const TPointIG p(x, y);
  setFocus(Qt::MouseFocusReason);
  if (!visor_) return;

  if (button == mbLeft && Ajuste("Vistas", "View_Scrolls", true) && (barraH_->OnMouseDown(p) || barraV_->OnMouseDown(p))) {
    Captura(true);
    paintBox_->Invalidate();
    return;
  }
  if (button == mbRight) {
    rightPressPoint = p;
    visor_->RButtonDown(p);
    return;
  }
  if (button == mbMiddle || shift.Contains(ssMiddle)) {
    visor_->MButtonDown(p);
    return;
  }
  leftPressedInView = true;
  if (shift.Contains(ssCtrl)) return visor_->CntrButtonDown(p);
  if (shift.Contains(ssShift)) return visor_->ShiftButtonDown(p);
  if (shift.Contains(ssAlt)) return visor_->AltButtonDown(p);
  if (ModoScroll() == kModoPincelRelieve) return visor_->ManchaPincelRelieve(p, 16);

  if (Ajuste("Vistas", "Use_Cursor_Arrows", true)) {
    int cursor = kSinCursor;
    visor_->CalculaCursor(p, cursor, false);
    const int comanda = GetComandaPorCursor(cursor);
    if (comanda >= 0) {
      toolV_->EjecutaComandaRep(TComandasVornalis(comanda));
      repeatRunning = true;
      savedScrollMode = ModoScroll();
      SetModoScroll(kModoNinguno);
      return;
    }
  }
  if (ModoScroll() == kModoPropiedades) return ClickPropsEntities(p, true);

  TVectorComandas lista;
  TPointIG menu = p;
  int cursor = kSinCursor;
  visor_->LButtonDown(p, lista, menu, cursor);
  if (lista.Numero() > 0) MuestraMenu(lista, menu);
  if (cursor != kSinCursor) SetMapCursor(cursor, false);
}

void TFrame_2D::PaintBoxGPSMouseMove(TShiftState shift, int x, int y) {
  if (!visor_) return;
  try {
    const TPointIG p(x, y);
    const bool medio = shift.Contains(ssMiddle);
    const bool izquierdo = shift.Contains(ssLeft) && leftPressedInView;
    const bool derecho = shift.Contains(ssRight);
    const bool ctrl = shift.Contains(ssCtrl);
    if (!derecho && Ajuste("Vistas", "View_Scrolls", true)) {
      bool repintar = false;
      bool tomado = barraH_->OnMouseMove(p, izquierdo, repintar);
      if (!tomado) tomado = barraV_->OnMouseMove(p, izquierdo, repintar);
      if (repintar) paintBox_->Invalidate();
      if (tomado) {
        SetMapCursor(crArrow, false);
        return;
      }
    }
    if (ctrl) Anula_ZoomPan();
    const int botones = (izquierdo ? 1 : 0) | (derecho ? 2 : 0) | (medio ? 16 : 0);
    if (derecho && (std::abs(x - rightPressPoint.x) > 2 || std::abs(y - rightPressPoint.y) > 2)) rightDragMoved = true;
    if (ModoScroll() == kModoPincelRelieve && botones) return visor_->ManchaPincelRelieve(p, 16);
    int cursor = kSinCursor;
    visor_->MouseMove(p, botones, ctrl, cursor);
    lastMoveCursor = cursor;
    SetMapCursor(cursor, false);
    if (botones && !HayCaptura()) Captura(true);
    Actu_Form_Lupa2(p);
  } catch (...) {
    // A move is repeated soon enough: an error in one is dropped.
  }
}

void TFrame_2D::PaintBoxGPSMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (Ahora() - lastDblClickTime < 400) return;
  lastDblClickTime = 0;
  VLogG("Frame2D", eLogDebug, eLogFile, 0, "MouseUp");
  Captura(false);
  const TPointIG p(x, y);
  if (!visor_) return;

  if (button == mbLeft && Ajuste("Vistas", "View_Scrolls", true) && (barraH_->OnMouseUp(p) || barraV_->OnMouseUp(p))) {
    paintBox_->Invalidate();
    return;
  }
  const int cursorCaja = paintBox_->Cursor();
  if (GetComandaPorCursor(cursorCaja) >= 0 || repeatRunning) {
    toolH_->EjecutaComandaRep(TComandasVornalis(-1));
    toolV_->EjecutaComandaRep(TComandasVornalis(-1));
    repeatRunning = false;
    SetModoScroll(savedScrollMode);
    Actu_Check_Global_Recentrador();
    return;
  }
  if (cursorCaja == crCursorManoCerrada) SetMapCursor(lastMoveCursor != kSinCursor ? lastMoveCursor : crCursorMano, true);
  if (button == mbMiddle) {
    visor_->MButtonUp(p);
    Actu_Check_Global_Recentrador();
    return;
  }
  if (button == mbRight) {
    Actu_Check_Global_Recentrador();
    bool handled = false;
    PaintBoxGPSContextPopup(x, y, handled);
    return;
  }
  if (ModoScroll() == kModoPincelRelieve) return visor_->FinManchaPincelRelieve();
  if (ModoScroll() == kModoPropiedades) return ClickPropsEntities(p, false);
  TVectorComandas lista;
  TPointIG menu = p;
  if (shift.Contains(ssShift))
    visor_->ShiftButtonUp(p);
  else if (shift.Contains(ssCtrl))
    visor_->CntrButtonUp(p);
  else
    visor_->LButtonUp(p, &lista, menu);
  if (lista.Numero() > 0) MuestraMenu(lista, menu);
  leftPressedInView = false;
  Actu_Check_Global_Recentrador();
}

void TFrame_2D::Actu_Check_Global_Recentrador() {
  if (vista_ && vista_->desactivado_moving_map != 0 && visor_ && visor_->GetElementoAnclado())
    visor_->Actu_Checks_Global(false);
}

void TFrame_2D::PaintBoxGPSDblClick() {
  lastDblClickTime = Ahora();
  VLogG("Frame2D", eLogDebug, eLogFile, 0, "MouseDblClk");
  if (visor_ && vista_) {
    const vector2D& u = vista_->ultimo_punto;
    visor_->MouseDblClick(TPointIG(int(u.x), int(u.y)));
  }
}

void TFrame_2D::PaintBoxGPSMouseLeave() {
  if (!visor_) return;
  visor_->MouseLeave();
  if (Ajuste("Vistas", "View_Scrolls", true)) {
    const bool h = barraH_->OnMouseLeave();
    const bool v = barraV_->OnMouseLeave();
    if (h || v) paintBox_->Invalidate();
  }
}

void TFrame_2D::PaintBoxGPSContextPopup(int x, int y, bool& handled) {
  handled = true;
  Anula_ZoomPan();
  if (!visor_) return;
  const bool arrastrado = rightDragMoved;
  rightDragMoved = false;
  if (arrastrado && visor_->Get3DMode() != 0) return;
  TPointIG p(x, y);
  if (p.x < 0 || p.y < 0) {
    const QPoint c = platform::vcl::Widget(*paintBox_)->mapFromGlobal(QPoint(x, y));
    p = TPointIG(c.x(), c.y());
  }
  if (hooks_.frameCalibrarInferior && hooks_.frameCalibrarInferior(hooks_.owner)) return;
  visor_->SetFocus_Objeto_Coords(p, false);
  visor_->Selecciona_Polilinea_Click(p, true, false, false, true);
  TVectorComandas lista;
  visor_->SetMenuPopup1(lista, static_cast<EFlagsContextMenuElemGPS>(TVisor_Vornalis_Comun::kCtxMapa), nullptr);
  Invalidate2(nullptr);
  MuestraMenu(lista, TPointIG(p.x + 4, p.y + 4));
  Invalidate2(nullptr);
}

// ---- wheel ----

void TFrame_2D::FrameMouseWheel(TShiftState shift, int delta, const TPointIG& screen, bool& handled) {
  if (!visor_ || !vista_) return;
  if (shift.Contains(ssMiddle)) {
    handled = true;
    return;
  }
  // A docked overview lies over the map: it takes its own wheel.
  if (formMiniatura_ && formMiniatura_->Rueda_desde_Ppal(screen, delta)) {
    handled = true;
    return;
  }
  const bool ambosAntes = vista_->Is_Zoom_In_Enabled() && vista_->Is_Zoom_Out_Enabled();
  const QPoint c = platform::vcl::Widget(*paintBox_)->mapFromGlobal(QPoint(screen.x, screen.y));
  if (c.x() < 0 || c.y() < 0 || c.x() > panelMapa2_->Width() || c.y() > panelMapa2_->Height() || !isEnabled()) return;
  const TPointIG p(c.x(), c.y());
  const float factor = 1.0f - 0.002f * float(std::abs(delta));
  visor_->ZoomWheel(delta, p, factor);
  const bool ambosDespues = vista_->Is_Zoom_In_Enabled() && vista_->Is_Zoom_Out_Enabled();
  if (!ambosAntes || !ambosDespues) visor_->Actu_Checks_Global(false);
  handled = true;
  lupaPendiente = p;
}

// ---- keys ----

bool TFrame_2D::ExecKeyDownUp(int& key, bool down) {
  if (!visor_) return true;
  const int vk = key & 0xFFF;
  const bool alt = (key & 0x8000) != 0;
  if (vk == 33) {
    visor_->ZoomDins(nullptr, true, -1, -1);
    return true;
  }
  if (vk == 34) {
    visor_->ZoomFora(nullptr, true, -1, -1);
    return true;
  }
  if (vk == 32) {
    SetModoScroll(kModoPanning);
    Actu_Cursor_Arrow();
    visor_->Actu_Checks_Global(false);
    return true;
  }
  if (vk == 46 && !down) visor_->Key_Delete();
  if (visor_->Cursor_Teclas()) {
    visor_->CursorFlechas_KeyUp(key, -1, -1);
    if (vk == 13 && !down) {
      const TPointIG c = visor_->Pixel_Cursor_Teclas();
      bool handled = false;
      PaintBoxGPSContextPopup(c.x, c.y, handled);
    }
  } else if (vk >= 37 && vk <= 40 && down) {
    const double ahora = Ahora();
    const int paso = int(std::min(300.0, ahora - gUltimaFlecha2D));
    gUltimaFlecha2D = ahora;
    visor_->CursorFlechas_KeyUp(key, -1, paso);
  }
  if (alt && (vk == 118 || vk == 119)) {
    vista_->IncreAngloVista(vk == 118 ? 0.01f : -0.01f);
    vista_->Modifica_Escala(1.0f, nullptr);
  }
  return true;
}

// The key's code as command lists store them: the virtual key and the
// modifier bits.
static int CodigoTecla2D(const QKeyEvent& e) {
  return platform::vcl::ShortCutOfKeySequence(QKeySequence(e.keyCombination()));
}

void TFrame_2D::keyPressEvent(QKeyEvent* event) {
  int key = CodigoTecla2D(*event);
  if (key == 0) return QFrame::keyPressEvent(event);
  ExecKeyDownUp(key, true);
  event->accept();
}

void TFrame_2D::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return event->accept();
  int key = CodigoTecla2D(*event);
  if (key == 0) return QFrame::keyReleaseEvent(event);
  ExecKeyDownUp(key, false);
  event->accept();
}

// ---- cursors ----

void TFrame_2D::SetMapCursor(int cursor, bool force) {
  if (cursor == kSinCursor) return;
  if (cursor != paintBox_->Cursor() || force) {
    paintBox_->SetCursor(cursor);
    Actu_Cursor();
  }
}

void TFrame_2D::Actu_Cursor() {
  // Qt shows a widget's new cursor at once; nothing more is needed.
}

void TFrame_2D::Actu_Cursor_Arrow() {
  if (!visor_) return;
  int cursor = kSinCursor;
  visor_->CalculaCursor(TPointIG(-1000, -1000), cursor, paintBox_->Cursor() == crCursorManoCerrada);
  SetMapCursor(cursor, false);
}

void TFrame_2D::Cambia_Cursor_Arrow(int cursor) {
  if (paintBox_->Cursor() != cursor) SetMapCursor(cursor, false);
}

void TFrame_2D::Anula_ZoomPan() {
  if (ModoScroll() == kModoNinguno) return;
  SetModoScroll(kModoNinguno);
  Actu_Cursor_Arrow();
  if (visor_) visor_->Actu_Checks_Global(false);
}

// ---- properties of elements ----

void TFrame_2D::ClickPropsEntities(const TPointIG& p, bool down) {
  if (!down || !visor_) return;
  std::vector<TElementoGPS*> hallados;
  TElementoGPS* objetivo = nullptr;
  if (visor_->Busca_Objetos_en_P(p, hallados)) {
    if (hallados.empty()) return;
    // Several elements: the multiple selection is not built yet; the first
    // one found stands for them.
    objetivo = hallados.front();
  }
  visor_->SetSeleccionado(objetivo);
  Invalidate2(nullptr);
  visor_->Muestra_Propiedades(objetivo);
}
