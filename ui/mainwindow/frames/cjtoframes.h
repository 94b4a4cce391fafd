#pragma once
// TFrame_Cjto_Frames: the frame set at one docking position. It fills its
// panel of the main window and shows the frames docked there as tabs, one
// visible at a time under a header of tabs, or stacked: each frame in a pane
// of its own (a nested set), panes divided by splitters.

#include <QFrame>
#include <QPointer>

#include <vector>

#include "foundation/maths/rect_ig.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frames/framefloat.h"

class QAction;
class QMenu;
class QSplitter;
class QStackedLayout;
class QTabBar;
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

  // Collapsed sets (auto-hide) keep their panel at a thin strip.
  bool collapsed = false;
  bool userCollapsed = false;  // collapsed by the user or narrower than 16 pixels
  bool addButton = false;  // the central set's tab strip shows an add button
  int sizeRecordado = -1;  // width (vertical) or height when open
  bool isAnimating() const { return false; }
  void Collapse(bool animate);
  void Restore(bool animate);

  // The set's wheel handler, asked by the manager for wheels over the window.
  TMouseWheelEvent OnMouseWheel;

  QWidget* PanelCentral() const { return panelCentral_; }
  QTabBar* TabBar() const { return tabs_; }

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
  QTabBar* tabs_ = nullptr;
  QWidget* panelCentral_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  bool refreshing_ = false;

  TFrame_Cjto_Frames* parentCjto_ = nullptr;
  std::vector<TFrame_Cjto_Frames*> apilados_;  // owned through the splitter
  QSplitter* splitter_ = nullptr;
  bool modoApilados_ = false;
  bool flagApilados_ = true;
  bool flagAutoHide_ = false;
  bool flagsLeidos_ = false;

  QMenu* popup_ = nullptr;
  QAction *MenuMaximizar = nullptr, *MenuMinimizar = nullptr, *PopupMenuVertical = nullptr,
          *PopupMenuDerecha = nullptr, *PopupMenuHorizontal = nullptr, *PopupMenuCentral = nullptr,
          *PopupMenuFloat = nullptr, *PopupMenuTabs = nullptr, *PopupMenuSplit = nullptr,
          *PopupMenuAutoHide = nullptr, *PopupMenuCerrar = nullptr, *PopupMenuDebug_SlowAnims = nullptr;
};
