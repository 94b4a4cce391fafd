#pragma once
// TFrame_2D: the frame that shows one map view of the main controller. The
// controller paints the map into the paint box's back buffer through its
// drawing context; the widget only copies the buffer to the screen. After
// the map it paints the slim scroll bars and runs the after-paint hook. All
// pointer, wheel and key input of the view enters here and becomes
// controller calls. Main thread only.

#include <QFrame>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps_params.h"
#include "platform/vcl/controls.h"

class IDC_Vornalis;
class TCFrame_2D;
class TCommandVornalisadv;
class TDragDropDataQOR;
class QAction;
class QMenu;
class QSlider;
class TElementoGPSMultipleProps;
class TPuntoCoord;
class TRectCoord;
class TElementoGPS;
class TFrame_ToolBarVorna;
class TForm_Vista_Total;
struct TParamsFuncEvent;
class TScrollBarAdv;
class TTipoInvalidate;
class TVectorComandas;
class TVisor_Vornaliswin;

class TFrame_2D : public QFrame {
 public:
  // The paint's progress, for the error text: 0 before the controller is
  // asked, 1 while it paints, 3 after it, 4 at the end. Shared by all views.
  static int paintStep;
  static int paintErrorCount;

  // Scroll modes the frame acts on itself; others are the controller's.
  enum : int { kModoNinguno = 0, kModoPanning = 2, kModoPincelRelieve = 4, kModoPropiedades = 8 };
  static constexpr int kSinCursor = INT_MAX;

  TFrame_2D(QWidget* owner, TCFrame_2D& cframe);
  ~TFrame_2D() override;
  TFrame_2D(const TFrame_2D&) = delete;
  TFrame_2D& operator=(const TFrame_2D&) = delete;

  // ---- hooks of the main form; each may be empty ----
  struct THooks {
    void* owner = nullptr;
    void (*afterPaint)(void* owner, TFrame_2D& frame) = nullptr;
    bool (*estadoBotonPpal)(void* owner, TCommandVornalisadv& comanda, int& marcado, bool& visible,
                            bool& activo) = nullptr;
    QWidget* (*frameCalibrarInferior)(void* owner) = nullptr;
    // True when a line in edit took the selection rectangle's points.
    bool (*seleccionaRectLineaEdit)(void* owner) = nullptr;
    // For a selected map: -1 empty, 0 no sub-map can be cut, 1 one can.
    int (*estadoSubmapa)(void* owner, TElementoGPS& mapa) = nullptr;
  };
  void SetHooks(const THooks& hooks) { hooks_ = hooks; }

  // Binds the controller (not owned) and its drawing context.
  void Init(TVisor_Vornaliswin* visor);
  TVisor_Vornaliswin* Visor() const { return visor_; }
  IDC_Vornalis* Vista() const { return vista_; }
  TCFrame_2D& CFrame() const { return cframe_; }
  int Get_nFrame() const;

  // ---- painting ----
  // Paints now; a plain request waits while replay runs.
  void Repintarse2(bool force);
  // Third flag: nothing; second: paint now; else a paint comes later.
  void Invalidate2(TTipoInvalidate* kind);
  void Panel_MapaResize();
  void DoResize();
  void Actu_Paneles_Nocturno();
  // The window-system bars are never shown: slim ones are painted instead.
  void Set_Scrolls_Visible(bool);

  // ---- toolbars ----
  void Actu_Botones();
  bool Actu_Checks_Global_Frame(bool full);
  bool Actu_Ocultar_Botones(bool hide);
  void Crea_Botones_Config() {}
  // True when the frame answered the command's state.
  bool Obten_Estado_Boton_2D(TCommandVornalisadv& comanda, int& marcado, bool& visible, bool& activo);
  bool Ejecuta_Comanda(TCommandVornalisadv& comanda);

  // ---- what the frame controller passes on ----
  bool DoShowHint(DString& text, QWidget* control);
  bool EvTimer();
  void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados flags);
  void Aborta();
  // The docked overview follows the frame.
  void FormMainMoved();
  void Movido_Hwnd() {}
  bool DropFiles(TDragDropDataQOR& data);
  bool DragOver(TDragDropDataQOR& data) { return iDragOver(data); }

  // ---- input ----
  // key: virtual key plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt. Always
  // consumed.
  bool ExecKeyDownUp(int& key, bool down);
  void PaintBoxGPSMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void PaintBoxGPSMouseMove(TShiftState shift, int x, int y);
  void PaintBoxGPSMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void PaintBoxGPSDblClick();
  void PaintBoxGPSMouseLeave();
  // x, y in client pixels; a negative point is a screen point.
  void PaintBoxGPSContextPopup(int x, int y, bool& handled);
  // The point is in screen pixels.
  void FrameMouseWheel(TShiftState shift, int delta, const TPointIG& screen, bool& handled);
  void SetMapCursor(int cursor, bool force);
  void Cambia_Cursor_Arrow(int cursor);
  void Actu_Cursor();
  void Actu_Cursor_Arrow();
  void Anula_ZoomPan();
  // The pan command of an edge-arrow cursor; -1 for any other.
  static int GetComandaPorCursor(int cursor);
  void ClickPropsEntities(const TPointIG& p, bool down);
  int ModoScroll() const;
  void SetModoScroll(int modo);

  // ---- scroll bars and zoom bar ----
  // The view's scroll callback: positions are fractions of the scrollable
  // range, pages the visible share of the data extent.
  static void EvOnActuScroll(void* context, float xPosition, float xPage, float yPosition, float yPage);
  // A page below 0 or above 1, or the 3D mode, disables the bar.
  void ActuScrollV(double position, double page);
  void ActuScrollH(double position, double page);
  void ScrollBarVerticalChange(TScrollBar* sender);
  void ScrollBarHorizontalChange(TScrollBar* sender);
  // Makes bar the zoom track bar and binds its changes to this frame.
  void ConectaTrackBarZoom(QSlider* bar);
  void TrackBarZoomChange(QSlider* sender);
  // The scale is read from the view; only the first view moves the bar.
  void SetComboEscala(float value);
  // Set while the program moves the track bar, so its change is ignored.
  bool updatingZoomBar = false;

  // ---- selection rectangle ----
  // A finished rubber band: offers the multiple-selection menu at point
  // (paint-box pixels); a side of 4 pixels or less offers nothing.
  void Realizado_Select(const TRectIG& rect, const TPointIG& point);
  // Posted after the menu: empties the selection but for keepKindAfterMenu.
  void PostVaciaObjsSelect(void* sender);
  QMenu& PopupMenuMultiSelect();
  QAction* EntradaSelect(const char* nombre);
  void PopupSelectTilesClick();
  void PopupSelectGuardarObjetosClick();
  void PopupSelectEliminarWaypointsClick();
  void PopupSelectEliminarPoligClick();
  void PopupSelectCerrarTracksClick();
  void PupupSelectBuscarMapaRectListaClick();
  void PupupSelectCrearSubtrackClick();
  void PupupSelectEliminarPuntosClick();
  void PopupSelectGuardarCjtoBalizasClick();
  void PopupSelectBuscarMapaRectClick();
  void PopupSelectCrearSubMapaClick();
  void PopupSelectCreaSubMapaPDAClick();
  void PopupSelectCreaSubDEMClick();
  void PopupSelectFixDemHolesClick();
  void PopupSelectImprimirClick();
  // The points of a track that the last selection rectangle covered, in
  // order; empty for an element without points.
  std::vector<int> PuntosEnRectSelect(TElementoGPS& track) const;
  // The element kind that stays selected after the menu; -1 none.
  int keepKindAfterMenu = -1;

  // ---- drops on the map ----
  // Elements of these kinds can be dropped: waypoints, photos, track points
  // and icon-library images.
  static bool TipoArrastrable(int tipo);
  // x, y in paint-box pixels.
  void PaintBoxGPSDragOver(TControl* sender, TControl* source, int x, int y, TDragState state, bool& accept);
  void PaintBoxGPSDragDrop(TControl* sender, TControl* source, int x, int y);
  // True when the frame handled the drag over it (or its leaving).
  bool iDragOver(TDragDropDataQOR& data);
  // Posted after a dropped element moved.
  void PostModificado_Objetos(void* sender);

  // ---- controls ----
  TPaintBox& PaintBoxGPS() { return *paintBox_; }
  TWinControl& Panel_Mapa_2() { return *panelMapa2_; }
  TScrollBar& ScrollBarHorizontal() { return *scrollH_; }
  TScrollBar& ScrollBarVertical() { return *scrollV_; }
  TScrollBarAdv& BarraH() { return *barraH_; }
  TScrollBarAdv& BarraV() { return *barraV_; }
  TFrame_ToolBarVorna& ToolBarH() { return *toolH_; }
  TFrame_ToolBarVorna& ToolBarV() { return *toolV_; }
  QWidget* PanelToolBarsH() const { return panelToolH_; }
  QWidget* PanelToolBarsV() const { return panelToolV_; }

  // The mouse state, read by tests and the magnifier.
  double lastDblClickTime = 0;
  bool leftPressedInView = false;
  bool repeatRunning = false;
  int savedScrollMode = 0;
  TPointIG rightPressPoint{0, 0};
  bool rightDragMoved = false;
  int lastMoveCursor = kSinCursor;
  // The magnifier's pending point, served after the next paint.
  TPointIG lupaPendiente{-1000, 0};

  // ---- magnifier and overview (frame2d_lupa.cpp) ----
  // "2" freezes or frees an open magnifier; anything else opens or closes
  // it for this view. Answers 1.
  int Click_Command_Vistas_Ver_Lupa(const char* parameter);
  void feCierraLupa(TParamsFuncEvent& params);
  bool isFormLupaOn() const;
  // Served after the next paint of the view.
  void Actu_Form_Lupa1(const TPointIG& point) { lupaPendiente = point; }
  // At the start's end: both windows as the settings left them.
  void Actu_Lupa_y_Miniatura();
  // The overview's picture and frame in step with the view; hidden in 3D.
  void Repinta_Ventana_Miniatura();
  bool isFormMiniaturaOn() const;
  // Shows a hidden overview (made on first use) or hides a shown one; the
  // first view keeps the choice. Answers whether it is shown now.
  bool Click_Command_Vistas_Ver_MapaTotal();
  void Click_Command_Vistas_Ver_MapaTotal_Docked();
  void Posiciona_Form_Miniatura();
  // Made on first use, owned by this frame; null before.
  TForm_Vista_Total* FormMiniatura() const { return formMiniatura_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // Shows a command list as a context menu at a paint-box point; returns
  // when it closes.
  virtual void MuestraMenu(TVectorComandas& lista, const TPointIG& p);
  // Shows the multiple-selection menu at a screen point until it closes.
  virtual void MuestraMenuSelect(QMenu& menu, const TPointIG& screen);
  // The magnifier follows the pointer (or stays, frozen) while it is on.
  virtual void Actu_Form_Lupa2(const TPointIG& point);
  // The view's time in ms; the program's tick clock.
  virtual double Ahora() const;
  // Tells the user that an entry's work cannot be done yet.
  virtual void AvisoNoDisponible(const char* que);

 private:
  void PaintBoxGPSPaint();
  void Actu_Check_Global_Recentrador();
  void Captura(bool on);
  bool HayCaptura() const;
  static bool Ajuste(const char* section, const char* key, bool def);
  void Layout();
  bool ActuaScroll(TScrollBar& bar, double position, double page);
  TElementoGPSMultipleProps* SeleccionMultiple() const;
  void FinSeleccionRect();
  void EliminaSeleccionados(int tipo1, int tipo2, bool repeticion);
  // The rectangle's corners on the map; false when either fails.
  bool EsquinasSelect(TPuntoCoord& arribaIzq, TPuntoCoord& abajoDer) const;
  bool RectCoordSelect(TRectCoord& rect) const;
  // The dragged element when it may be dropped here; null otherwise.
  TElementoGPS* ElementoArrastrado(TControl* source) const;
  bool CoordDrop(int x, int y, TPuntoCoord& coord) const;
  QMenu* menuSelect_ = nullptr;  // owned by Qt through the frame
  TRectIG rectSelect_{0, 0, 0, 0};

  TCFrame_2D& cframe_;
  THooks hooks_;
  TVisor_Vornaliswin* visor_ = nullptr;
  IDC_Vornalis* vista_ = nullptr;
  QWidget* panelToolH_ = nullptr;
  QWidget* panelToolV_ = nullptr;
  std::unique_ptr<TWinControl> panelMapa2_;
  std::unique_ptr<TPaintBox> paintBox_;
  std::unique_ptr<TScrollBar> scrollH_, scrollV_;
  std::unique_ptr<TScrollBarAdv> barraH_, barraV_;
  TFrame_ToolBarVorna* toolH_ = nullptr;  // owned by Qt through its panel
  TFrame_ToolBarVorna* toolV_ = nullptr;
  bool toolbarsOcultas_ = false;
  TForm_Vista_Total* formMiniatura_ = nullptr;  // owned by Qt through the frame
  // The magnifier lets go of this view's controller before it goes.
  void SueltaLupa();
};
