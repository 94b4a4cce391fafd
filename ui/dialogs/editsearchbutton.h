#pragma once
// A compact edit box with a search button that runs the map's find command
// with the typed text; it sits in a toolbar as the control of a button, and
// text dropped on that button reaches it. Hovering raises it in the hover
// colour.

#include <QFrame>

#include "foundation/bitmaps/colour.h"

class QLineEdit;
class QToolButton;
class TDragDropDataQOR;
class TVisor_Vornalis;

class TFrame_EditSearchButton : public QFrame {
 public:
  explicit TFrame_EditSearchButton(QWidget* parent = nullptr);

  void Activa_Sel();
  void Desactiva_Sel();
  bool Seleccionado() const { return seleccionado_; }
  // A dragged text replaces the edit text; the drop is always taken.
  bool DropFiles(TDragDropDataQOR& data);
  // Without a controller nothing happens.
  void BotBuscarClick();

  TColorIG colorHover = TColorIG(0);
  TVisor_Vornalis* visor = nullptr;  // set by the owner

  QFrame* Panel;
  QLineEdit* EditSearch;
  QToolButton* BotBuscarD;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool seleccionado_ = false;
};
