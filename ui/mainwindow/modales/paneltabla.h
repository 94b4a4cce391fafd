#pragma once
// A property table on a widget: one element's fields as rows, painted
// through the table, edited in place through the property editor, and link
// rows followed to the page they name. Main thread only.

#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/properties/propertyeditor.h"
#include "ui/properties/propertytable.h"

class TElementoGPS;
class TVisor_Vornalis_Comun;

class TPanelTablaPropiedades : public QWidget {
 public:
  explicit TPanelTablaPropiedades(QWidget* parent);
  ~TPanelTablaPropiedades() override;

  void Init(TElementoGPS* element, TVisor_Vornalis_Comun* visor);
  // Shows another element with the same controller.
  void ReInit(TElementoGPS* element);
  TElementoGPS* Elemento() const { return elemento_; }
  // Fills the rows again: the element itself, or everything (null), changed.
  void Datos_Modificados(TElementoGPS* element);
  // Ends an open in-place edit, keeping what it holds.
  void EndEditors();
  // Arrow keys move the selection, Enter edits it; true when it was used.
  bool ExecKeyDownUp(int key, bool down);
  bool FrameMouseWheel(int delta);

  TPropertyTableQOR& Tabla() { return tabla_; }
  TPropertyEditorQOR& Editor() { return editor_; }
  // Called after a link row led to another element.
  std::function<void(TElementoGPS*)> onSigueEnlace;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void Rellena();
  bool EditaSeleccion(int key);
  TPropertyTableQOR tabla_;
  TPropertyEditorQOR editor_;
  TElementoGPS* elemento_ = nullptr;
  TVisor_Vornalis_Comun* visor_ = nullptr;
  TRectIG celda_{0, 0, 0, 0};
};
