#pragma once
// The zoom, scroll and pan controller of a view: turns pointer, touch and
// timer events, handed in as plain values, into view changes (drag panning
// with inertia, rotation, 3D panning, two-finger pinch and turn, zoom and
// selection rubber bands, the centre-drag joystick), and zooms, pans and
// publishes scroll positions on request. It knows nothing of maps: every
// change leaves through its virtual operations, which the view implements.
// Main thread only. Times come from GetTickCountAdvD and the pointer from
// platform::vcl::AsyncInput(), so a test steps both.

#include <cstdint>

#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"
#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/tipoinvalidate.h"

class IDC;
class TDibIG;

class TZoomScrolls {
 public:
  // The tool of a gesture. 4 and 8 belong to the main controller, which
  // handles them itself.
  typedef int TModoScrolls;
  enum : int {
    kNinguno = 0,
    kZoomVentana = 1,
    kPanning = 2,
    kSeleccion = 3,
    kGiro = 5,
    kPanning3D = 6,
    kMultitouch = 7,
    kCentroDrag = 9,
  };

  // x of drag start while no drag is in progress.
  static constexpr double kSinDrag = -10000.0;
  // Either side of a zoom window below this is not applied.
  static constexpr int kMinZoomVentana = 40;

  typedef void (*TFuncScrolls)(void* data, float posH, float pageH, float posV, float pageV);

  TZoomScrolls();
  TZoomScrolls(const TZoomScrolls&) = delete;
  TZoomScrolls& operator=(const TZoomScrolls&) = delete;

  // ======== virtual operations, implemented by the view ========
  virtual void Empila_Vista_Previa() {}
  // valid: both sides at least kMinZoomVentana.
  virtual void Realizando_Zoom_Window(const TRectIG& r, bool valid) { (void)r, (void)valid; }
  virtual void Realizado_Zoom_Ventana(bool zoomed) { (void)zoomed; }
  // A 2D pan by d pixels, passed on as a 3D one with z 0.
  virtual void Realizando_Panning2(const vector2D& d, bool inProgress, TTipoInvalidate* inv);
  virtual void Realizando_Panning3(const vector3D& d, bool inProgress, TTipoInvalidate* inv) {
    (void)d, (void)inProgress, (void)inv;
  }
  // radians: d is (angle in radians, 0) from two fingers, else pointer pixels.
  virtual void Realizando_GirosA(const vector2D& d, bool radians) { (void)d, (void)radians; }
  virtual void Realizado_Panning(bool moved) { (void)moved; }
  virtual void Realizando_Multitouch(float scale, const vector2D& shift, const vector2D& rotation) {
    (void)scale, (void)shift, (void)rotation;
  }
  // Refresh rect_viewport and rect_imagen.
  virtual void Obten_Tamanyo_Viewport() {}
  virtual void Obten_Extension_Imagen() {}
  virtual void Realizando_Select() {}
  virtual void Realizado_Select(const TRectIG& r, const TPointIG& end) { (void)r, (void)end; }
  // Multiply the zoom by factor; above 1 zooms in.
  virtual void Modifica_Escala(float factor, TTipoInvalidate* inv) { (void)factor, (void)inv; }
  // page -1: the bar is disabled.
  virtual void ActuScrollV(double position, double page) { (void)position, (void)page; }
  virtual void ActuScrollH(double position, double page) { (void)position, (void)page; }
  virtual void zooms_cvar_inv(const TPointIG& pixel, vector2D& view) = 0;
  virtual void zooms_cvar(const vector2D& view, TPointIG& pixel) = 0;
  virtual void zooms_cvar(const vector2D& view, vector2D& pixel) = 0;
  virtual void Anima_ZoomWindow(const TRectIG& r) { (void)r; }
  // Put view point centre at pixel (null: viewport centre) with scale
  // (negative: keep).
  virtual void PosicionaP(const vector3D& centre, const TPointIG* pixel, float scale, TTipoInvalidate* inv) {
    (void)centre, (void)pixel, (void)scale, (void)inv;
  }
  // Picture drawn at the anchor of a centre drag; null for none.
  virtual TDibIG* GetImageCenterDrag() { return nullptr; }

  // ======== pointer and timer ========
  // pointer 0: the mouse or first finger, 1: a second finger. mode 0 takes
  // the default mode. time is not used: the clock is read.
  void LButtonDown(int pointer, const TPointIG& p, double time, TModoScrolls mode);
  // True when the move was consumed: a direct pan, a two-finger step, a
  // rubber-band step or a centre-drag update. inertial: the setting
  // Use_Inertial_Panning_p2.
  bool MouseMove(int pointer, const TPointIG& p, bool held, TModoScrolls mode, bool inertial, double time);
  // True when a pan moved farther than clickTolerance or a zoom window was
  // applied.
  bool LButtonUp(int pointer, const TPointIG& p, int clickTolerance, bool inertial);
  // One inertia step; minimumStep is the caller's timer period in ms.
  void TimerPanningInercia(double now, double minimumStep);
  void ActivaPanningInercial(int, double, const vector2D&);
  void Calcula_Deceleracion();
  void GetMouseStateNOW(bool& leftDown, TPointIG& cursor, double& now);
  // Recompute the scroll positions and publish them to the callback and to
  // ActuScrollV / ActuScrollH.
  void Actualiza_Scrolls();

  // ======== zooms and pans without a drag ========
  // Zoom so that r (grown to the viewport's aspect) fills the viewport.
  // False, nothing changed, for a side under kMinZoomVentana with
  // checkMinimum, or a grown width under 2.
  bool ZoomWindow(TRectIG& r, bool checkMinimum, bool animate, TTipoInvalidate* inv, bool pushPrevious);
  // factor below 1 zooms in; pixel stays where it is on the screen (null:
  // the viewport centre).
  void ZoomProp(float factor, const TPointIG* pixel, bool pushPrevious);
  void ZoomDins(const TPointIG* pixel) { ZoomProp(0.8f, pixel, true); }
  void ZoomFora(const TPointIG* pixel) { ZoomProp(1.25f, pixel, true); }
  // A finished pan by d pixels.
  void Desplaza(const TPointIG& d);
  // Pan by a fraction (negative: a quarter) of the mean viewport side; the
  // image moves by (dx, dy), so the view travels the other way.
  void Tecla_Flecha(float fraction, int dx, int dy);
  void Tecla_Up(float f) { Tecla_Flecha(f, 0, 1); }
  void Tecla_Down(float f) { Tecla_Flecha(f, 0, -1); }
  void Tecla_Left(float f) { Tecla_Flecha(f, 1, 0); }
  void Tecla_Right(float f) { Tecla_Flecha(f, -1, 0); }
  // Pan so that pixel p comes to the viewport centre.
  void Panning_a_Punt_Central(const TPointIG& p);
  // A scroll bar moved to a fraction 0..1 of its travel; ignored while the
  // controller itself publishes positions.
  void MovidoScrollH(double position);
  void MovidoScrollV(double position);
  // Bit 1 disables the vertical bar, bit 2 the horizontal one.
  void DisableScrolls(int which);
  // The owner moved the view itself: re-derive the scroll offset.
  void Recalcula_Topleft();
  // Fit the image into an overview box; viewOut gets the viewport inside it
  // (left unwritten when the image or the box is empty).
  void Calcula_Rect_Minatura(const TRectIG& box, TRectIG& imageOut, TRectIG& viewOut, const TRectIG&);
  // While the button is held, paint on idc the zoom-window rubber band
  // (tinted blue where the context can blend, outlined in `outline`) and
  // the centre-drag marker at the anchor.
  void Pinta_Elementos_ZoomScrooll(const TColorIG& outline);

  // ======== state, read and written by the owner ========
  TRectIG rect_imagen{0, 0, 0, 0};        // pixels the whole scrollable image covers
  vector2D centro_zoom{0, 0};             // view point at the viewport centre / last zoom window
  TRectIG rect_select{0, 0, 0, 0};        // selection rubber band
  TRectIG rect_zoom_ventana{0, 0, 0, 0};  // zoom-window rubber band
  vector2D velocidad{0, 0};               // inertia, pixels per ms
  float rapidez = 0;                      // length of velocidad
  IDC* idc = nullptr;                     // feedback context, not owned
  double retardo_inicio_inercia = 0;      // ms to the first inertia step; -11 not measured yet
  DString texto;
  vector2D posicion_scroll{0, 0};         // every pan subtracts its displacement
  TModoScrolls modo_defecto = kNinguno;   // the user's tool
  TModoScrolls modo = kNinguno;           // the gesture in progress
  bool pinta_rect_moviendo = false;       // outline the zoom window on idc at every move
  bool boton_pulsado = false;
  bool inercia_activa = false;            // the owner keeps its timer running while set
  uint32_t tick_ultimo_gesto = 0;
  TFuncScrolls func_scrolls = nullptr;
  void* data_func_scrolls = nullptr;
  vector2D inicio_drag{kSinDrag, 0};
  vector2D ultimo_punto{0, 0};
  vector2D toque1{0, 0}, toque2{0, 0};    // fingers of a two-finger gesture
  TRectIG rect_viewport{0, 0, 0, 0};
  // Cleared at every press; the view sums two-finger turns here for its
  // dead zone.
  float giro_acumulado = 0;
  TPointIG ancla;                         // start of a rubber band or centre drag
  bool guarda_scroll = false;             // set while publishing positions
  vector2D ultimo_pan{0, 0};
  double t_ultimo_paso = 0;
  double t_ultimo_move = 0;
  double t_inicio_inercia = 0;
  int num_moves = 0;
  vector2D deceleracion{0, 0};            // pixels per ms squared
  bool inercia_cancelada = false;         // the drag turned against the inertia
  TPointIG ultimo_cursor;                 // screen coordinates
  double t_ultima_muestra = 0;
  bool ultimo_boton = false;

 protected:
  // Not deleted through this base: the view is.
  ~TZoomScrolls() = default;

 private:
  // Moves the image and the offset by d and tells the view.
  void Mueve(const vector2D& d, bool inProgress, TTipoInvalidate* inv);
  // False, nothing changed, while the fingers were closer than a pixel.
  bool PasoMultitouch(const vector2D& first, const vector2D& second);
  void ParaInercia();
  void MovidoScroll(double position, bool vertical);
};
