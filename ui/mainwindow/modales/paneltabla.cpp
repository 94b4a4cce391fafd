#include "ui/mainwindow/modales/paneltabla.h"

#include <QMouseEvent>
#include <QPainter>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "model/tree/elementogps.h"
#include "ui/properties/propertytable_rellena.h"

TPanelTablaPropiedades::TPanelTablaPropiedades(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // A written value may show or hide other rows: the rows are made again.
  editor_.owner = this;
  editor_.onValueChanged = [](void* owner) { static_cast<TPanelTablaPropiedades*>(owner)->Rellena(); };
}

TPanelTablaPropiedades::~TPanelTablaPropiedades() {
  editor_.onValueChanged = nullptr;
  editor_.Oculta_Controles();
  editor_.Chapu_Todo_Null();
}

void TPanelTablaPropiedades::Init(TElementoGPS* element, TVisor_Vornalis_Comun* visor) {
  visor_ = visor;
  ReInit(element);
}

void TPanelTablaPropiedades::ReInit(TElementoGPS* element) {
  editor_.Oculta_Controles();
  elemento_ = element;
  tabla_.scrollOffset = 0;
  Rellena();
}

void TPanelTablaPropiedades::Rellena() {
  tabla_.Clear();
  if (elemento_) Rellena_PropertyTable(tabla_, *elemento_, nullptr);
  tabla_.Resize(TRectIG(0, 0, std::max(1, width()), std::max(1, height())));
  // Painting lays the rows out, so that the rows can be hit at once.
  TDibIGrasterizable dib;
  if (dib.Crea(TRectIG(0, 0, std::max(1, width()), std::max(1, height())))) {
    IDC dc;
    dc.BeginPaint(dib);
    tabla_.Paint(dc);
    dc.EndPaint();
  }
  update();
}

void TPanelTablaPropiedades::Datos_Modificados(TElementoGPS* element) {
  if (!element || element == elemento_ || !editor_.IsActive(-1)) Rellena();
}

void TPanelTablaPropiedades::EndEditors() {
  if (editor_.IsActive(-1)) editor_.ControlExit();
}

bool TPanelTablaPropiedades::EditaSeleccion(int key) {
  int field = 0;
  void* element = nullptr;
  if (!tabla_.GetSelectedEx(field, celda_, &element) || !element) return false;
  return editor_.Activate(celda_, static_cast<TElementoGPS*>(element), field, this, visor_, key);
}

bool TPanelTablaPropiedades::ExecKeyDownUp(int key, bool down) {
  if (!down) return false;
  int step = 0;
  switch (key) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_PageUp: step = -10; break;
    case Qt::Key_PageDown: step = 10; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditaSeleccion(0);
    default: return false;
  }
  if (tabla_.KeyArrow(step)) update();
  return true;
}

bool TPanelTablaPropiedades::FrameMouseWheel(int delta) {
  if (!tabla_.MouseWheel(delta)) return false;
  update();
  return true;
}

void TPanelTablaPropiedades::paintEvent(QPaintEvent*) {
  const int w = std::max(1, width()), h = std::max(1, height());
  TDibIGrasterizable dib;
  if (!dib.Crea(TRectIG(0, 0, w, h)) || !dib.GetBits()) return;
  IDC dc;
  dc.BeginPaint(dib);
  tabla_.Paint(dc);
  dc.EndPaint();
  const QImage image(dib.GetBits(), w, h, w * 4, QImage::Format_RGB32);
  QPainter p(this);
  p.drawImage(0, 0, image);
}

void TPanelTablaPropiedades::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  tabla_.Resize(TRectIG(0, 0, std::max(1, width()), std::max(1, height())));
}

void TPanelTablaPropiedades::mousePressEvent(QMouseEvent* e) {
  EndEditors();
  const QPoint p = e->position().toPoint();
  if (tabla_.MouseDown(TPointIG(p.x(), p.y()))) update();
}

void TPanelTablaPropiedades::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  int cursor = 0;
  if (tabla_.MouseMove(TPointIG(p.x(), p.y()), int(e->buttons()), cursor)) update();
  setCursor(cursor == 1 ? Qt::SplitHCursor : cursor == 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TPanelTablaPropiedades::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  int field = 0, action = 0, groupField = 0, groupDirection = 0;
  bool repaint = false;
  tabla_.MouseUp(TPointIG(p.x(), p.y()), field, action, groupField, groupDirection, repaint);
  if (repaint) update();
  if (action == 4 && elemento_) {
    // A link row leads to the element it names (a sub-page).
    if (TElementoGPS* next = elemento_->Retorna_Val_Campo_Elemento(field)) {
      ReInit(next);
      if (onSigueEnlace) onSigueEnlace(next);
    }
  } else if (action == 1 || action == 2) {
    EditaSeleccion(0);
  }
}

void TPanelTablaPropiedades::mouseDoubleClickEvent(QMouseEvent*) { EditaSeleccion(0); }
