#pragma once
// The magnifier: one small stay-on-top tool window for the whole program
// that shows the map view around the pointer enlarged. The map frame that
// last activated it feeds it the pointer; its controller paints the
// enlarged picture into the magnifier's paint box. Main thread only.

#include <QFrame>
#include <QWidget>
#include <memory>

#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"

class QAction;
class QMenu;
class TPaintBox;
class TVisor_Vornalis;
class TWinControl;

class TFrame_Lupa : public QFrame {
 public:
  explicit TFrame_Lupa(QWidget* owner);
  ~TFrame_Lupa() override;
  TFrame_Lupa(const TFrame_Lupa&) = delete;
  TFrame_Lupa& operator=(const TFrame_Lupa&) = delete;

  void Activa(bool show, TVisor_Vornalis* visor);
  // The view pixel at the magnifier's centre, then a new picture.
  void Actu_Vistas(const TPointIG& point, TVisor_Vornalis* visor);
  // A new picture, then shown.
  void Actu_Imagen();
  // The paint box's paint: the picture only, so that a paint asks for no
  // further paint.
  void PaintBoxLupaPaint();
  TPaintBox& PaintBoxLupa() { return *paintBox_; }

  TVisor_Vornalis* visor = nullptr;
  TRectIG rectImagen{0, 0, 0, 0};
  // Sharp pixels instead of a smoothed picture.
  bool pixels = false;
  int zoom = 2;
  TPointIG puntoVista{0, 0};

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::unique_ptr<TWinControl> panel_;
  std::unique_ptr<TPaintBox> paintBox_;
};

class TForm_Lupa : public QWidget {
 public:
  explicit TForm_Lupa(QWidget* owner);
  ~TForm_Lupa() override;
  TForm_Lupa(const TForm_Lupa&) = delete;
  TForm_Lupa& operator=(const TForm_Lupa&) = delete;

  // Places the window where the settings say, shows or hides it, and
  // binds it to the controller; onClose runs when the user closes it. A
  // view number above 1 goes into the caption.
  void Activa(bool show, TVisor_Vornalis* visor, TFuncEvent& onClose, int viewNumber);
  // The user moved the window: kept as its place, unless it is still the
  // placement of the last activation (its first 2 seconds).
  void MsgMove();
  void FormClose();

  void MenuFollowMouseClick();
  void MenuPixelsClick();
  // Doubles the magnification, without limit.
  void MenuZoomInClick();
  // Halves it, never below 2.
  void MenuZoomOutClick();
  // Client twice (or half) the client height, square; not below 50.
  void MenuBiggerClick();
  void MenuSmallerClick();

  TFrame_Lupa& Frame_Lupa() { return *frame_; }
  QMenu& PopupMenuLupa() { return *menu_; }
  QAction* MenuFollowMouse = nullptr;
  QAction* MenuPixels = nullptr;
  QAction* MenuZoomIn = nullptr;
  QAction* MenuZoomOut = nullptr;
  QAction* MenuBigger = nullptr;
  QAction* MenuSmaller = nullptr;

  TFuncEvent onClose;
  bool trackMoves = false;
  // Seconds of the clock at the last activation.
  double activatedAt = 0;
  // The window moves with the pointer.
  bool followMouse = false;
  // The view point stays where it is.
  bool frozen = false;

 protected:
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Seconds; tests set their own clock.
  virtual double Ahora() const;
  void SetClientSize(int width, int height);

 private:
  TFrame_Lupa* frame_ = nullptr;  // owned by Qt through the window
  QMenu* menu_ = nullptr;
};

// The program's magnifier while it lives; null before the first use.
extern TForm_Lupa* Form_Lupa;
