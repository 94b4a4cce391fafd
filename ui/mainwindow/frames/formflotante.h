#pragma once
// TForm_Flotante: a top-level tool window that shows one frame away from
// the main window's docks. It hands keys, drops, activation and its close
// box to the frame's controller, stores where it is whenever it moves,
// offers docking back and transparency in its header's menu, and can turn
// into a borderless window of a given size. Without a controller it is the
// ghost that follows a dragged tab.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "foundation/text/dstring.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frames/framefloat.h"

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class TDragDropDataQOR;
class TDropTarjetFiles_QOR;

class TForm_Flotante : public QWidget {
 public:
  // Commands of the header's menu (the window's system menu elsewhere).
  static constexpr int kCmdAnclar = 1000;
  static constexpr int kCmdTransparente = 1001;
  static constexpr int kAlfaTransparente = 178;
  static constexpr int kAlfaFantasma = 128;

  explicit TForm_Flotante(QWidget* owner);
  ~TForm_Flotante() override;

  // Shows `frame` filling the window.
  void SetFrame(QWidget* frame);
  QWidget* GetFrame() const { return frame_; }
  // Gives the frame up: it loses its parent and is hidden.
  void SueltaFrame();

  // Builds the header's menu and the window's buttons from the flags.
  void SetSystemMenu();
  // Runs a command of the header's menu; false when not handled here (and
  // always without a controller).
  bool WMSysCommand(int id);
  // Asks the manager to dock the frame back, on the next turn.
  void ButtonAnclarClick();
  // Applies the transparency flag.
  void ActuTransp();
  // Stores where the window is as the frame's position and tells the frame.
  void FormResize();
  // Sized mode (borderless, at 0, 0, on top) when normal is false; a
  // normal window again when true, back where it was before.
  void Set_Frame_Size(int width, int height, bool normal);
  void SetSize(int width, int height, bool normal) { Set_Frame_Size(width, height, normal); }
  // Turns the window into the half-transparent ghost of a dragged tab.
  void CalcRegionTransp();

  // Drops over the window, handed to the controller.
  bool EvOnDrop(TDragDropDataQOR& data);
  bool EvOnDragOver(TDragDropDataQOR& data);

  QMenu* MenuSistema() const { return menu_; }
  // The menu's action of a command; null when the menu has no such item.
  QAction* AccionSistema(int id) const;

  TFrameFlotante* cframe = nullptr;  // not owned
  DString titulo;
  EPosFrames posAnclaje = epfIzquierda;  // where it docks back
  bool maximizable = false;
  bool transparente = false;
  bool sizedMode = false;
  // The frame's wheel handler, asked for wheels over this window.
  TMouseWheelEvent OnMouseWheel;

  QWidget* Panel1 = nullptr;  // hidden: the dock button is reached by the menu
  QPushButton* ButtonAnclar = nullptr;
  QWidget* PanelCabecera = nullptr;  // holds the menu button

 protected:
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  // The key preview: keys of the frame pass here first.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool FormKeyDownUp(int& key, bool down);
  Qt::WindowFlags FlagsNormales() const;

  QWidget* frame_ = nullptr;
  QMenu* menu_ = nullptr;
  QToolButton* botonMenu_ = nullptr;
  std::unique_ptr<TDropTarjetFiles_QOR> dropTarget_;
  QRect guardado_;  // before sized mode: left, top, width, height
  bool enKeyDown_ = false;
  bool enKeyUp_ = false;
};
