#pragma once
// TGestorFormsPpal: the docking shell of the main window. It owns every
// frame controller and floating window and one frame set per docking
// position; it places, moves and closes frames, keeps the map area from
// being squeezed out, tells which frame has the focus, and passes
// notifications, commands, keys, hints, timers and repaints on to the
// frames. Main thread only: closes asked from elsewhere are re-posted.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frames/datosframe.h"
#include "ui/mainwindow/frames/framefloat.h"

class QObject;
class QWidget;
class TFrame_Cjto_Frames;
class TForm_Flotante;

class TGestorFormsPpal {
 public:
  struct TParamsAnyade {
    int width = -1;   // docked width of vertical sets; -1: the frame's own
    int height = -1;  // docked height of horizontal sets
    int bannerHeight = -1;  // 40 when not positive
    bool useSavedPos = true;
    bool showDespiteAutoHide = true;
    bool animate = true;
    bool keepOthers = true;
    EPosFrames posicion = epfNinguna;  // none: the controller's default
  };

  // The panels are the main form's; the manager never deletes them.
  TGestorFormsPpal(QWidget* form, QWidget* Panel_Ppal, QWidget* PanelFramesInferiores, QWidget* PanelFramesIzquierda,
                   QWidget* PanelFramesDerecha, QWidget* PanelSupIzqDerCentro, QWidget* Panel_Map,
                   QWidget* PanelFramesTopBanner);
  virtual ~TGestorFormsPpal();
  TGestorFormsPpal(const TGestorFormsPpal&) = delete;
  TGestorFormsPpal& operator=(const TGestorFormsPpal&) = delete;

  // ---- adding ----
  // Adopts the controller (from now on owned here) and docks its frame.
  void AnyadeFrame8s(TFrameFlotante* controller, TParamsAnyade& params);
  void Anyade(QWidget* frame, bool useConfig, TParamsAnyade& params);
  // Null when the controller has no frame.
  TForm_Flotante* Anyade_Form_Flotante(TFrameFlotante* controller, TDatosFrame& datos);

  // ---- closing and moving ----
  bool Cierra_Frame(QWidget* frame, TDatosFrame* out);
  bool Cierra_Frame_8s(TFrameFlotante* controller, bool borrar, bool force, bool relayout);
  void CloseFrame8_delay(TFrameFlotante* controller);
  void Cierra_Todos(TFrameFlotante* except);
  // deferred: the move runs on the main thread's next turn; `point` must
  // stay valid until then.
  void Mueve_Frame(TFrameFlotante* controller, EPosFrames position, TPointIG* point, bool deferred);
  bool Set_Frame_Size(TFrameFlotante* controller, int width, int height, bool normal);
  void Set_Floating_Title_Ex(TFrameFlotante* controller, const char* text);
  void Compacta_Frames();

  // ---- queries ----
  int Numero();
  TFrameFlotante* BuscaF(QWidget* frame);
  bool Busca(QWidget* frame);
  bool Busca(TFrameFlotante* controller);
  // The first controller (adding order) of exactly that class, showing
  // `element` when given, of kind `atipo` when it is not -1 (a controller
  // of negative kind matches any), visible when asked.
  TFrameFlotante* Busca(const std::type_info& tipo, TElementoGPS* element, int atipo, bool soloVisibles);
  TFrame_Cjto_Frames* BuscaFrameDocked(QWidget* frame);
  void SetVisible(QWidget* frame);
  bool EsVisible(QWidget* frame);
  bool ContainsControl(QWidget* control);
  TFrameFlotante* GetFrameContainsControl(QWidget* control);
  TForm_Flotante* isInFloatingForm(TFrameFlotante* controller);
  bool ValidaTCFrame(TFrameFlotante* controller);
  void GetHayFrames(bool& left, bool& right, bool& bottom, bool& central, bool& banner);
  QWidget* GetPanelParent(EPosFrames position);
  QWidget* GetPanelParent(TFrame_Cjto_Frames* set);
  // Flags: 1 the floating window with the focus, 2 the frame holding the
  // active control; a modal frame always comes first.
  TFrameFlotante* GetFocusedFrame(int flags);
  bool isAnimating();
  TFrameFlotante* BuscaEnPos(const TPointIG& screen);
  // Clamps a splitter drag; false when the size was changed.
  bool PuedeMoverSplitter(QWidget* panel, int& size, bool horizontal, int minimum);

  // ---- layout ----
  void Actu_Paneles_FramesMainForm(bool animate);
  void FormMainMoved();

  // ---- modal frames ----
  void Set_Form_Modal(QWidget* window, TFrameFlotante* controller);
  void Close_Form_Modal();

  // ---- routing to the frames ----
  bool Ejecuta_Comanda(TCommandVornalisadv& command);
  bool ExecKeyDownUp(int& key, bool down);
  void OnMouseWheel(QWidget* sender, TShiftState shift, int wheelDelta, const TPointIG& screen, bool& handled);
  bool iDragOver(TDragDropDataQOR& data);
  bool DoShowHint(DString& hint, QWidget* control);
  bool EvTimer();
  void Datos_Modificados(TElementoGPS* element, EFlgaDatosModificados flags);
  void Set_Seleccionado(TElementoGPS* element, int64_t subIndex);
  void Set_Senyalado(TElementoGPS* element, int64_t subIndex);
  void AppMessage(tagMSG& msg, bool& handled);
  void Pinta_2D(IDCcoord& dc);
  void Actu_Checks_Global(bool value);
  void Crea_Botones_Config();
  void Aborta();
  void Traduce_Todo();
  void InvalidateAll(TTipoInvalidate* kind);
  void Actu_Paneles_Nocturno();
  void Actu_Ocultar_Botones(bool hide);
  void RepaintForceNow();
  void Wm_SetFocus();
  void EvFrameEnter(QWidget* frame);

  // ---- access ----
  TFrame_Cjto_Frames* GetCjto(EPosFrames position) const;
  int NumeroControladores() const { return int(controllers_.size()); }
  TFrameFlotante* GetControlador(int index) const { return controllers_[size_t(index)].get(); }
  int NumeroFlotantes() const { return int(flotantes_.size()); }
  TForm_Flotante* GetFlotante(int index) const { return flotantes_[size_t(index)].get(); }
  QWidget* GetForm() const { return form_; }

  TFuncEvent onCambiosFrames;  // end of every re-layout
  TFuncEvent onAddButton;      // the central set's add button
  TFrameFlotante* lastFocused = nullptr;
  bool splitterDragging = false;

 private:
  void peCierraFrame(void* controller);
  void peMueveFrame(void* unused);
  void ProtegeMapa();
  TFrame_Cjto_Frames* CreaCjto(EPosFrames position);
  TFrame_Cjto_Frames*& Cjto(EPosFrames position);
  std::vector<TFrame_Cjto_Frames*> SetsEnOrden(const EPosFrames* order, int n) const;

  QWidget* form_;
  QWidget* Panel_Ppal_;
  QWidget* PanelFramesInferiores_;
  QWidget* PanelFramesIzquierda_;
  QWidget* PanelFramesDerecha_;
  QWidget* PanelSupIzqDerCentro_;
  QWidget* Panel_Map_;
  QWidget* PanelFramesTopBanner_;

  TFrame_Cjto_Frames* cjtoInferior_ = nullptr;
  TFrame_Cjto_Frames* cjtoIzquierda_ = nullptr;
  TFrame_Cjto_Frames* cjtoDerecha_ = nullptr;
  TFrame_Cjto_Frames* cjtoCentral_ = nullptr;
  TFrame_Cjto_Frames* cjtoTopBanner_ = nullptr;
  TFrame_Cjto_Frames* cjtoNulo_ = nullptr;

  std::vector<std::unique_ptr<TForm_Flotante>> flotantes_;
  std::vector<std::unique_ptr<TFrameFlotante>> controllers_;

  std::unique_ptr<QObject> focusHook_;  // follows the application's focus
  QWidget* modalForm_ = nullptr;
  TFrameFlotante* modalFrame_ = nullptr;

  // The move waiting for the main thread's next turn.
  struct {
    TFrameFlotante* controller = nullptr;
    EPosFrames posicion = epfNinguna;
    TPointIG* point = nullptr;
  } moveEvent_;
};
