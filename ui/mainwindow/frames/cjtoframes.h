#pragma once
// TFrame_Cjto_Frames: the frame set at one docking position. It fills its
// panel of the main window and shows the frames docked there as tabs, one
// visible at a time under a header of tabs.

#include <QFrame>
#include <QPointer>

#include <vector>

#include "foundation/maths/rect_ig.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frames/framefloat.h"

class QStackedLayout;
class QTabBar;
class TDatosFrame;

class TFrame_Cjto_Frames : public QFrame {
 public:
  TFrame_Cjto_Frames(QWidget* owner, EPosFrames position, TGestorFormsPpal* gestor);
  ~TFrame_Cjto_Frames() override;

  EPosFrames Posicion() const { return posicion_; }
  bool EsVertical() const { return posicion_ == epfIzquierda || posicion_ == epfDerecha; }
  int Numero() const { return int(frames_.size()); }
  QWidget* GetFrame(int index) const;

  void Anyade(QWidget* frame, bool keepOthers);
  void Anyade_Tab(QWidget* frame);
  // Takes the frame out; fills `out` with the set's position and its screen
  // place and size. False when the frame is not here.
  bool Elimina(QWidget* frame, TDatosFrame* out);
  int Busca(QWidget* frame) const;

  void SetSelFrameIndex(int index);
  int GetSelFrameIndex() const;
  QWidget* GetSelFrame() const;
  TFrameFlotante* GetSelCFrame() const;
  void SetVisible(QWidget* frame);
  bool EsVisible(QWidget* frame) const;
  // The selected frame's controller when the screen point lies within the
  // set, edges included.
  TFrameFlotante* BuscaEnPos(const TPointIG& screen) const;

  void Invalidate_Tabs();
  void InvalidateAllTabs() { Invalidate_Tabs(); }
  void RepaintForceNow();
  void Actu_Paneles_Nocturno();
  void Compacta_Frames();

  // Collapsed sets (auto-hide) keep their panel at a thin strip.
  bool autoHide = false;
  bool collapsed = false;
  bool addButton = false;  // the central set's tab strip shows an add button
  int sizeRecordado = -1;  // width (vertical) or height when open
  bool isAnimating() const { return false; }
  void Collapse(bool animate);
  void Restore(bool animate);

  // The set's wheel handler, asked by the manager for wheels over the window.
  TMouseWheelEvent OnMouseWheel;

  QWidget* PanelCentral() const { return panelCentral_; }
  QTabBar* TabBar() const { return tabs_; }

 private:
  void RefreshTabs();

  EPosFrames posicion_;
  TGestorFormsPpal* gestor_;
  // Not owned, in tab order; a frame deleted by its controller reads null.
  std::vector<QPointer<QWidget>> frames_;
  QTabBar* tabs_ = nullptr;
  QWidget* panelCentral_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  bool refreshing_ = false;
};
