#pragma once
// The overview map: a small picture of all the map data with a red frame
// around what the map view shows. Dragging the frame or clicking in the
// picture moves the view there; the wheel zooms the view around the
// pointed place. It floats as a stay-on-top tool window at a stored place
// or sits docked in the bottom-right corner of its map frame. The
// controller paints the picture; the map frame keeps the geometry in step.
// Main thread only.

#include <QWidget>
#include <memory>

#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"

class TPaintBox;
class TPuntoCoord;
class TVisor_Vornalis;
class TWinControl;

class TForm_Vista_Total : public QWidget {
 public:
  static constexpr int kMinLado = 150;
  static constexpr int kMaxLado = 600;

  // owner: the map frame, which the window docks into.
  explicit TForm_Vista_Total(QWidget* owner);
  ~TForm_Vista_Total() override;
  TForm_Vista_Total(const TForm_Vista_Total&) = delete;
  TForm_Vista_Total& operator=(const TForm_Vista_Total&) = delete;

  // Binds the controller and the frame; a window already shown stays as it
  // is, a hidden one is placed, captioned and shown.
  void Activa(TVisor_Vornalis* visor, QWidget* frame, int viewNumber);
  // The paint of the picture.
  void Repintate();
  // New geometry from the map frame: the picture, the view frame in it.
  void Repintate(const TRectIG& picture, const TRectIG& viewFrame, bool visible);
  void Posiciona_Docked_o_Libre();
  void Posiciona_Docked();
  void Posiciona_Pos_Libre();
  void FormMainMoved();
  void peReviewPos(void* sender);
  // Docked to floating and back; the choice is kept.
  void Click_Command_Vistas_Ver_MapaTotal_Docked();
  // The map frame's wheel comes here first: true when the point lies over
  // the picture and the wheel zoomed the view.
  bool Rueda_desde_Ppal(const TPointIG& screenPoint, int delta);
  bool Punto_Sobre_Mapa(const TPointIG& screenPoint) const;
  // A picture pixel on the map; the coordinate stays unset without the
  // controller's overview transform.
  void GetCoord(const TPointIG& pixel, TPuntoCoord& coordinate) const;
  // The user moved the window, or ended a move or resize.
  void DoOnMove();
  void DoOnEndMove();
  // A size asked for, brought to 150 to 600 pixels each way.
  static void FormCanResize(int& width, int& height);
  void FormResize();
  void FormClose();

  void PaintBoxTotalMouseDown(int x, int y);
  void PaintBoxTotalMouseMove(bool leftHeld, int x, int y);
  // x, y in picture pixels; delta 120 a notch.
  void FormMouseWheel(int delta, int x, int y);
  void PaintBoxTotalContextPopup(int x, int y);
  TPaintBox& PaintBoxTotal() { return *paintBox_; }

  TVisor_Vornalis* visor = nullptr;
  QWidget* frame = nullptr;
  int viewNumber = 1;
  bool showViewFrame = false;
  bool trackMoves = false;
  bool docked = false;
  TRectIG viewFrame{0, 0, 0, 0};
  TRectIG baseRect{0, 0, 300, 300};
  TRectIG pictureRect{0, 0, 300, 300};
  TPointIG dragOffset{0, 0};
  // Set while the window changes its own size, border or place.
  bool placing = true;

 protected:
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The view centred on a picture pixel, its scale times factor.
  void CentraVista(const TPointIG& pixel, double factor);

 private:
  void SetClientSize(int width, int height);
  std::unique_ptr<TWinControl> panel_;
  std::unique_ptr<TPaintBox> paintBox_;
};
