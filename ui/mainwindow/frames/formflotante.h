#pragma once
// TForm_Flotante: a top-level window that shows one frame away from the
// main window's docks, and remembers where to dock it back.

#include <QWidget>

#include "foundation/text/dstring.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frames/framefloat.h"

class TForm_Flotante : public QWidget {
 public:
  explicit TForm_Flotante(QWidget* owner);
  ~TForm_Flotante() override;

  // Shows `frame` filling the window.
  void SetFrame(QWidget* frame);
  QWidget* GetFrame() const { return frame_; }
  // Gives the frame up: it loses its parent and is hidden.
  void SueltaFrame();
  // Sized mode (borderless, on top) when normal is false; a normal window
  // again when true.
  void SetSize(int width, int height, bool normal);

  TFrameFlotante* cframe = nullptr;  // not owned
  DString titulo;
  EPosFrames posAnclaje = epfIzquierda;  // where it docks back
  bool maximizable = false;
  bool transparente = false;
  bool sizedMode = false;
  // The frame's wheel handler, asked for wheels over this window.
  TMouseWheelEvent OnMouseWheel;

 protected:
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Where the window is, as the frame's stored position.
  void GuardaPosicion();

  QWidget* frame_ = nullptr;
};
