#pragma once
// TForm_Flotante: a top-level tool window that shows one frame away from
// the main window's docks. It hands keys, drops, activation and its close
// box to the frame's controller, stores where it is whenever it moves,
// offers docking back and transparency in its header's menu, can turn into
// a borderless window of a given size, and has a hidden layered design
// mode. Without a controller it is the ghost that follows a dragged tab.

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
class TDibIG;
class TLayeredQORWin;
class TDragDropDataQOR;
class TDropTarjetFiles_QOR;

// Sent to the frame's widget (a TFrameSetLayeredEvent) when the design mode
// starts or ends.
constexpr int WM_QOR_FRAME_SETLAYERED = 21865;
// A frame in design mode posts this to its own widget when it has painted
// anew, so that the layered picture is made again.
constexpr int WM_QOR_FRAME_PINTADO = 21864;

class TFrameSetLayeredEvent : public QEvent {
 public:
  explicit TFrameSetLayeredEvent(bool on) : QEvent(QEvent::Type(WM_QOR_FRAME_SETLAYERED)), activo(on) {}
  bool activo;
};

class TForm_Flotante : public QWidget {
 public:
  // Commands of the header's menu (the window's system menu elsewhere).
  static constexpr int kCmdAnclar = 1000;
  static constexpr int kCmdTransparente = 1001;
  static constexpr int kCmdDisenyo = 1002;  // no item: reached only by command
  static constexpr int kAlfaTransparente = 178;
  static constexpr int kAlfaFantasma = 128;
  // The design picture's see-through colour: red 99, green 98, blue 97.
  static constexpr uint32_t kColorClave = 0x636261;
  // The repaint of the design picture, posted to the window.
  static constexpr int kMsgRepintar = 17717;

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

  // Design mode: the window shown layered from its design picture.
  bool DisenyoActivo() const;
  bool DisenyoMarcado() const { return disenyoMarcado_; }
  // The picture of the window's frame, made once: a yellow rim, the client
  // and the caption's tab cut out in the see-through colour.
  void Crea_Marco_Disenyo();
  const TDibIG* MarcoDisenyo() const { return disenyo_.get(); }
  // Premultiplied 32-bit pixels, top-down: the see-through colour becomes
  // clear, the button face a see-through grey, and clear pixels away from
  // the edges take the mean alpha of their 5 by 5 neighbours: a soft shadow.
  static void EvAppFilter(uint32_t* pixels, int width, int height, uint32_t buttonFace);
  // A new layered picture, posted at most once at a time.
  void Invalidate2();
  void Repintarse();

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
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  // The key preview: keys of the frame pass here first.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool FormKeyDownUp(int& key, bool down);
  void ConmutaDisenyo();
  void ActuPila();
  Qt::WindowFlags FlagsNormales() const;

  QWidget* frame_ = nullptr;
  QMenu* menu_ = nullptr;
  QToolButton* botonMenu_ = nullptr;
  std::unique_ptr<TDropTarjetFiles_QOR> dropTarget_;
  QRect guardado_;  // before sized mode: left, top, width, height
  bool enKeyDown_ = false;
  bool enKeyUp_ = false;
  bool enPila_ = false;  // on the stack of top forms

  std::unique_ptr<TDibIG> disenyo_;
  std::unique_ptr<TLayeredQORWin> layered_;
  QWidget* frameVigilado_ = nullptr;  // the frame whose paints are watched
  bool repintadoPendiente_ = false;
  bool disenyoMarcado_ = false;
};
