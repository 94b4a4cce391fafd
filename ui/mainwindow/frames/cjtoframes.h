#pragma once
// TFrame_Cjto_Frames: the frame set at one docking position. It fills its
// panel of the main window and shows the frames docked there as tabs, one
// visible at a time under a header of tabs, or stacked: each frame in a pane
// of its own (a nested set), panes divided by splitters.

#include <QFrame>
#include <QPointer>

#include <memory>
#include <vector>

#include "foundation/maths/rect_ig.h"
#include "foundation/text/vectors.h"
#include "platform/vcl/controls.h"
#include "ui/controls/tabstrip.h"
#include "ui/mainwindow/frames/framefloat.h"

class IDC;
class QAction;
class QMenu;
class QSplitter;
class QStackedLayout;
class QTimer;
class TDatosFrame;

class TFrame_Cjto_Frames : public QFrame {
 public:
  // When the owner is itself a set, the new set is a pane of it.
  TFrame_Cjto_Frames(QWidget* owner, EPosFrames position, TGestorFormsPpal* gestor);
  ~TFrame_Cjto_Frames() override;

  TFrame_Cjto_Frames* ParentCjto() const { return parentCjto_; }

  EPosFrames Posicion() const { return posicion_; }
  bool EsVertical() const { return posicion_ == epfIzquierda || posicion_ == epfDerecha; }
  int Numero() const { return int(frames_.size()); }
  QWidget* GetFrame(int index) const;

  void Anyade(QWidget* frame, bool keepOthers);
  void Anyade_Tab(QWidget* frame);
  void Anyade_Frame_Apilado(QWidget* frame);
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

  // Stacked panes (on) or tabs (off). Turning it on stores the flag.
  void SetModoApilados(bool on);
  bool ModoApilados() const { return modoApilados_; }
  int NumeroApilados() const { return int(apilados_.size()); }
  TFrame_Cjto_Frames* GetApilado(int index) const;
  QSplitter* SplitterApilados() const { return splitter_; }
  void ApiladosSetAlignClient0();
  void PanelApiladosResize();

  // The stored flags of a top-level set; a pane answers with its parent's.
  bool iGetApilados();
  void iSetApilados(bool on);
  bool iGetAutoHide();
  void iSetAutoHide(bool on);
  void Read_FrameFlags();
  void Save_FrameFlags();

  class TPropertyapilados {
   public:
    explicit TPropertyapilados(TFrame_Cjto_Frames* s) : s_(s) {}
    operator bool() const { return s_->iGetApilados(); }
    TPropertyapilados& operator=(bool on) {
      s_->iSetApilados(on);
      return *this;
    }

   private:
    TFrame_Cjto_Frames* s_;
  };
  class TPropertyautoHide {
   public:
    explicit TPropertyautoHide(TFrame_Cjto_Frames* s) : s_(s) {}
    operator bool() const { return s_->iGetAutoHide(); }
    TPropertyautoHide& operator=(bool on) {
      s_->iSetAutoHide(on);
      return *this;
    }

   private:
    TFrame_Cjto_Frames* s_;
  };
  TPropertyapilados apilados{this};
  TPropertyautoHide autoHide{this};

  // Shared by every set of the run: the number that names the last pane.
  static int contadorApilados;

  // The header's options menu; its items are made once and set up afresh
  // each time it opens.
  QMenu* PopupMenuOpciones() const { return popup_; }
  void PopupMenuOpcionesPopup();
  void PopupMenuVerticalClick();
  void PopupMenuDerechaClick();
  void PopupMenuHorizontalClick();
  void PopupMenuCentralClick();
  void PopupMenuFloatClick();
  void PopupMenuTabsClick();
  void PopupMenuSplitClick() { PopupMenuTabsClick(); }
  void PopupMenuAutoHideClick();
  void BotCerrarClick();
  void BotMaximizarClick() {}
  void PopupMenuDebug_SlowAnimsClick() {}
  int GetMinWidthFrames();

  void Invalidate_Tabs();
  void InvalidateAllTabs() { Invalidate_Tabs(); }
  void RepaintForceNow();
  void Actu_Paneles_Nocturno();
  void Compacta_Frames();

  bool addButton = false;  // the central set's tab strip shows an add button

  // The set's wheel handler, asked by the manager for wheels over the window.
  TMouseWheelEvent OnMouseWheel;

  QWidget* PanelCentral() const { return panelCentral_; }
  // The header's widget (tabs and, on the bottom set, the splitter).
  QWidget* TabBar() const;

  // Stores the set's size as the size its frames open at next time; not
  // while a splitter is dragged or a panel slides.
  void FrameResize();

  // ---------------------------------------------------------------------
  // Header, borders and splitters (cjtoframes_cabecera.cpp). The header and
  // the three borders are paint boxes around PanelCentral; the splitter
  // that resizes the set's panel is painted on one of them.
  enum EPosSplitter { epsNinguno = 0, epsHeader = 1, epsIzquierda = 2, epsDerecha = 3 };
  static int GetSplitterSize();
  static int GetBorderSize();
  EPosSplitter GetPosSplitter() const;
  bool conHeaderPequenyo() const;
  void PosicionaPaintBoxesSplitters();
  bool GetSplitterRect(TPaintBox* box, TRectIG& r) const;
  int IsMousePosSplitter(TPaintBox* box, const TPointIG& p) const;

  void PaintBoxHeaderPaint();
  void PaintBox_Border_Paint(TPaintBox* box);
  void Pinta_SplitterNew(IDC& dc, const TRectIG& r);
  // The tabs as the header paints them: one description per frame.
  void DescripcionesTabs(VectorS<TStrPestanyaLee>& list);
  int GetFocusedIndex();

  void PaintBoxHeaderMouseDown(TPaintBox* box, TMouseButton button, TShiftState shift, int x, int y);
  void PaintBoxHeaderMouseMove(TPaintBox* box, TShiftState shift, int x, int y);
  void PaintBoxHeaderMouseUp(TPaintBox* box, TMouseButton button, TShiftState shift, int x, int y);
  void PaintBoxHeaderMouseLeave(TPaintBox* box);
  // Opens the options menu at a screen point; false when the selected
  // frame may not move.
  bool PaintBoxHeaderContextPopup(const QPoint& screen);

  void MueveSplitterNew(int d);
  void peMoveSplitterLive(void* unused);

  TPaintBox* PaintBoxHeader() const { return boxHeader_.get(); }
  TPaintBox* PaintBox_Left() const { return boxLeft_.get(); }
  TPaintBox* PaintBox_Right() const { return boxRight_.get(); }
  TPaintBox* PaintBox_Down() const { return boxDown_.get(); }
  TPestanyasLee& Pestanyas() { return pestanyas_; }
  QWidget* GhostWindow() const { return ghost_.data(); }
  int HoverSplitter() const { return hoverSplitter_; }
  bool ArrastrandoSplitter() const { return splitterDragging_; }

  // ---------------------------------------------------------------------
  // Auto-hide, collapse and slide (cjtoframes_ocultar.cpp). A collapsed set
  // shows a strip with an arrow and its frames' titles instead of its
  // content; slides size the set's panel a little more at every step.
  struct TDataAnimH {
    double inicio = 0;   // ms, when the slide started
    double actual = 0;   // pixels
    int destino = 0;     // pixels
    bool cerrando = false;
    bool running = false;
  };
  bool collapsed = false;
  bool userCollapsed = false;  // collapsed by the user or narrower than 16 pixels
  bool menuAbierto = false;    // the header's options menu is open
  double tiempoActividad = 0;  // ms; auto-hide waits one second past it
  int sizeRecordado = -1;      // width (vertical) or height to reopen to
  TDataAnimH animH;

  static int GetStripSize();
  static int GetMinReopenSize();
  bool isAnimating() const { return animH.running; }
  void Efectua_Hidden(bool animate);
  void Restore_Hidded(bool focus, bool animate);
  void ResetTimeAutoHide(double seconds);
  void StartAnimation(int target, bool closing, bool animate);
  void peMovePanel(void* unused);
  void TimerAutoHideTimer();
  void PaintBoxHidePaint();
  void PaintBoxHideMouseDown();
  void PaintBoxHideMouseEnter();
  void BotMinimizarClick();
  // Starts or stops the timer as the auto-hide flag says (top-level only).
  void ActuTimerAutoHide();

  QWidget* PanelTot1() const { return panelTot1_; }
  QWidget* PanelAutoHide() const { return panelAutoHide_; }
  TPaintBox* PaintBoxHide() const { return boxHide_.get(); }
  QTimer* TimerAutoHide() const { return timerAutoHide_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void RefreshTabs();
  void DestruyeApilados();
  void CreaMenuOpciones();
  void MueveSel(EPosFrames position);
  TFrame_Cjto_Frames* Raiz() { return parentCjto_ ? parentCjto_ : this; }

  EPosFrames posicion_;
  TGestorFormsPpal* gestor_;
  // Not owned, in tab order; a frame deleted by its controller reads null.
  std::vector<QPointer<QWidget>> frames_;
  QWidget* panelCentral_ = nullptr;
  QStackedLayout* stack_ = nullptr;

  TFrame_Cjto_Frames* parentCjto_ = nullptr;
  std::vector<TFrame_Cjto_Frames*> apilados_;  // owned through the splitter
  QSplitter* splitter_ = nullptr;
  bool modoApilados_ = false;
  bool flagApilados_ = true;
  bool flagAutoHide_ = false;
  bool flagsLeidos_ = false;

  // Header, borders and splitters.
  void CreaCabecera();
  void ColocaCajas();
  bool MovimientoPermitido();
  static void FijaTamPanel(QWidget* panel, bool vertical, int size);
  QWidget* panelTot1_ = nullptr;
  std::unique_ptr<TPaintBox> boxHeader_, boxLeft_, boxRight_, boxDown_;
  TPestanyasLee pestanyas_;
  int headerHeight_ = 0, leftWidth_ = 0, rightWidth_ = 0, downHeight_ = 0;
  TPointIG pressPoint_{0, 0}, lastPoint_{0, 0};
  int hoverSplitter_ = 0;
  int pressSplitter_ = 0;
  bool tabDragArmed_ = false;
  bool splitterDragging_ = false;
  int splitterAcumulado_ = 0;
  QPointer<QWidget> ghost_;
  TPointIG puntoFlotar_{0, 0};  // read by the deferred move to a floating window

  // Auto-hide.
  void CreaOcultar();
  void TerminaSlide();
  QWidget* panelAutoHide_ = nullptr;
  std::unique_ptr<TPaintBox> boxHide_;
  QTimer* timerAutoHide_ = nullptr;
  bool dentroHide_ = false;  // the pointer is over the strip

  QMenu* popup_ = nullptr;
  QAction *MenuMaximizar = nullptr, *MenuMinimizar = nullptr, *PopupMenuVertical = nullptr,
          *PopupMenuDerecha = nullptr, *PopupMenuHorizontal = nullptr, *PopupMenuCentral = nullptr,
          *PopupMenuFloat = nullptr, *PopupMenuTabs = nullptr, *PopupMenuSplit = nullptr,
          *PopupMenuAutoHide = nullptr, *PopupMenuCerrar = nullptr, *PopupMenuDebug_SlowAnims = nullptr;
};
