#pragma once
// The drawing context of the main map view. The 2D map frame, the 3D view,
// printing, export, the magnifier and the whole-map image paint through
// it. It adds a camera to the map view context: a target point, a bearing,
// a tilt, a roll and an eye distance, from which it builds the matrices of
// the three view modes (0 plan, 1 perspective of the ground plane, 2 real
// 3D), and it keeps the scale in pixels per metre within the configured
// limits. Through its second base it is the view the zoom, scroll and pan
// controller drives.
//
// Angles in radians; the bearing is counter-clockwise from grid north to
// the top of the window; distances in metres of the view's projection.
// Main thread only; nothing here locks. The settings are read at every
// call, so a change takes effect at the next matrix build or scale change.

#include <cstdint>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/vistaidc.h"
#include "foundation/maths/matrices.h"
#include "foundation/runtime/temps.h"
#include "ui/controls/zoomscrolls.h"

// A 3x3 homogeneous 2D matrix placed in the x, y and w rows and columns of
// the 4x4 identity; z stays untouched.
class TMatriz4Exp2D : public TMatriz4 {
 public:
  explicit TMatriz4Exp2D(const TMatriz3& m);
};

// Normalised coordinates (-1 to 1) to the pixels of a rectangle whose corner
// is (0, 0): x scaled by half the width, y by half the height (negated with
// invertirY, for y down the screen), z by half the width with escalarZ.
class TMatriz411toPant : public TMatriz4 {
 public:
  TMatriz411toPant(const TRectIG& r, bool escalarZ, bool invertirY);
};

// The same for 2D homogeneous points.
class TMatriz311toPant : public TMatriz3 {
 public:
  TMatriz311toPant(const TRectIG& r, bool invertirY);
};

// Animation of the pixel where the target is drawn: linear, 3 s whatever
// the distance.
struct TAnimadorCentroPixels {
  bool activo = false;
  uint32_t t_inicio = 0;
  uint32_t t_ultimo = 0;
  vector2D pixeles_por_ms{0, 0};
  vector2D actual{0, 0};
  vector2D destino{0, 0};
  TPointIG destino_pixel{0, 0};
};

// Animation of the scale: geometric, by a factor 1 + 0.001 per elapsed ms.
struct TAnimadorZooms {
  int estado = 0;  // 0 idle, 1 zooming in, -1 zooming out
  float destino = 0;
  float actual = 0;
  int t_ultimo = 0;
};

// A saved view of the main map view: the 2D matrices and the camera,
// projection and controller state. Kept in memory by whoever changes the
// view for its own rendering and puts it back afterwards.
class TVistaIDVira : public TVistaIDC {
 public:
  ~TVistaIDVira() override = default;

  TRectCoord rect_imagen;
  double escala = 0;
  double dist_ojo = 0;
  double rumbo = 0;
  double rumbo_efectivo = 0;
  double angulo_imagen = 0;
  int modo_3D = 0;
  float angulo_x = 0;
  vector3D centro{0, 0, 0};
  TProyeccion proyeccion;  // empty when the view had none
  TRectIG rect_imagen_pix{0, 0, 0, 0};
  vector2D posicion_scroll{0, 0};
  vector2D centro_zoom{0, 0};
  TRectIG rect_viewport{0, 0, 0, 0};
  TRectIG rect_zoom_ventana{0, 0, 0, 0};
};

// What the view takes from above its library: the skin images of the
// symbol cache. The program installs it at start; without it there is no
// image.
struct TServiciosVornalis {
  // An image of the symbols' skins folder, owned by the cache; null when
  // missing.
  TDibIG* (*CargaSkin)(const char* nombre) = nullptr;
};
void SetServiciosVornalis(const TServiciosVornalis& s);
const TServiciosVornalis& ServiciosVornalis();

class IDC_Vornalis : public IDCcoord, public TZoomScrolls {
 public:
  IDC_Vornalis();
  ~IDC_Vornalis() override;

  // ======== virtual, in this order ========
  TRectIG GetClientRectV() const override { return GetClientRect(); }
  // Enters the 4x4 OpenGL mode with a depth offset, or changes the offset;
  // true when the mode is in force afterwards (false without OpenGL).
  bool Activa_Matrix4x4_OpenGL(float dz, bool conNiebla) override;
  void Desactiva_Matrix4x4_OpenGL() override;
  // Overlays of level n on the ground: offset n * -0.03, fog allowed.
  void Set_Z_Level_OpenGL(int nivel, int) override;
  float Rumbo() const override { return rumbo; }
  float AnguloX() const override { return angulo_x; }
  float Escala() const override { return escala; }
  // The fixed viewport while one is set, else the whole surface.
  virtual TRectIG GetClientRect() const;
  // The window binding refreshes the client size here.
  virtual void CalculaWH_Window() {}
  // The window binding writes the zoom text; unchanged here.
  virtual void GetPorcentajeZoomStr(DString&) const {}
  virtual void Posiciona_Centro_y_Escala(const TPuntoCoord& c, float escala);
  void PosicionaP(const vector3D& v, const TPointIG* px, float s, TTipoInvalidate* inv) override;
  void Restaura_Vista(TVistaIDC& vista) override;
  void Guarda_Vista(TVistaIDC& vista) override;
  void Empila_Transformacion(const TMatriz3& m, bool antes, bool combinar, float escalaZ) override;
  void Desempila_Transformacion() override;
  // The window binding also shows the scale in the frame.
  virtual void ActuEscala(double e) { escala_anunciada = e; }
  void Obten_Tamanyo_Viewport() override;
  void Obten_Extension_Imagen() override;
  // Multiplies the scale by factor within the limits, moves the eye and
  // asks for a repaint.
  void Modifica_Escala(float factor, TTipoInvalidate* inv) override;
  void Realizando_Panning3(const vector3D& d, bool enCurso, TTipoInvalidate* inv) override;
  void Realizando_GirosA(const vector2D& d, bool radianes) override;
  void Realizando_Multitouch(float factor, const vector2D&, const vector2D&) override;
  TDibIG* GetImageCenterDrag() override;
  void Realizado_Panning(bool repintar) override;
  void zooms_cvar_inv(const TPointIG& pixel, vector2D& vista) override;
  void zooms_cvar(const vector2D& vista, TPointIG& pixel) override;
  void zooms_cvar(const vector2D& vista, vector2D& pixel) override;
  // A pan in progress; a pan without an end is dropped after 20 s.
  bool IsPanning() override;

  // ======== scale and camera ========
  float GetRumboVista() const { return rumbo; }
  // Scale and eye distance are tied by the field of view and the surface
  // height; a scale below 1e-8 or a distance of 0.1 m or less changes
  // nothing.
  void Calcula_Dist_Ojo();
  void Calcula_Escala_de_Dist_Ojo();
  // The eye from target, distance, bearing and tilt; in the real 3D view at
  // least 5 m above the ground.
  void Calcula_Ojo();
  void SetDistOjo(float d);

  // ======== positioning ========
  // Nothing without a projection.
  void Posiciona(const TPuntoCoord& c, const TPointIG& px, float s, TTipoInvalidate* inv);
  // The scale 0 and false without a projection.
  bool Get_Centro_y_Escala(TPuntoCoord& c, float& s);
  // Centres on c when its pixel is off the window.
  void Posiciona_Coord_Visible(const TPuntoCoord& c);
  void SetCenterPixel(const TPointIG& p) { centro_pixel = p; }
  // Fits a rectangle into the viewport, with a 10 % margin when asked;
  // nothing for one under 1 m both ways or without a centre.
  void Set_Rect_Vista(const TRectCoord& r, bool margen);
  // One step of an animated move toward c at pixel p with scale s; flags:
  // 1 animate the centre pixel, 2 the scale.
  void Posiciona_Anim(const TPuntoCoord& c, const TPointIG& p, float s, TTipoInvalidate* inv, int flags);
  // Advances the animations; true while one ran.
  bool EvTimer_Posiciona_Anim();
  bool EvTimer_IsOn() const { return animador_zoom.estado != 0 || animador_centro.activo; }

  // ======== panning, rotation and 3D ========
  void SetPanning(bool p);
  // Suspends parts of the moving map's following for "Time_To_Recenter"
  // seconds: 1 a pan (bits 1 and 2), 2 a pinch (bit 2), 12 a turn or tilt.
  void DesactivaTemp_ModoDesplaza_RivezoRud(int tipo);
  void SetRumboVista(float r);
  void IncreAngloVista(float d);
  void IncreAngloVista3Dx(float d);
  void IncreAngloVista3Dz(float d) { angulo_z += d; }
  // The tilt into 0 to 1.39 radians.
  void Revisa_Topes_angulo_X();
  // Nothing without a projection; the eye position sets only the distance.
  void Set_Vista_3D(int modo, TPuntoCoord& ojo_pos, TPuntoCoord& objetivo, float rumbo_vista, float inclinacion);
  // To the plan view (true) or the perspective view (false).
  void Cancela_Vista_3D(bool plano);
  bool Is_Zoom_In_Enabled() const { return !tope_zoom_in; }
  bool Is_Zoom_Out_Enabled() const { return !tope_zoom_out; }

  // ======== viewport ========
  // The viewport becomes r until SacaViewport2.
  void SetViewport2(const TRectIG& r);
  void SacaViewport2();

  // ======== matrices ========
  // False, every matrix as it was, for a surface under one pixel.
  bool Calcula_Matrices();
  bool Calcula_Matrices_new_3D();
  // Depth change per metre at z metres in front of the eye.
  float Calcula_DZ(float z);
  // Normalised depth of a point z metres in front of the eye.
  float Cancula_ZpGl(float z);
  void Calcula_Params_EscalaVariable();
  void Pinta_Horizonte_3Dm();

  // ======== own fields ========
  int desactivado_moving_map = 0;
  TTemps64_UTC fin_desactivado_moving_map;
  TAnimadorCentroPixels animador_centro;
  TAnimadorZooms animador_zoom;
  float escala = 1.0f;
  double escala_anunciada = 1.0;
  float dist_ojo_min = 10.0f;
  float rumbo = 0;
  float rumbo_efectivo = 0;
  bool tope_zoom_out = false;
  bool tope_zoom_in = false;
  bool panning = false;
  uint32_t inicio_panning = 0;
  float angulo_imagen = 0;
  float angulo_x = 0;
  float angulo_z = 0;
  bool vista_modificada = true;
  bool topes_escala = true;
  TRectCoord rect_imagen;
  bool viewport_fijo = false;
  TRectIG rect_viewport_fijo{0, 0, 0, 0};
  bool matriz4_activa = false;
  double factor_normalizacion = 1.0;
  int fila_horizonte_calc = -100;
  float nivel_z_activo = 0;
  TPointIG centro_pixel{0, 0};
};

// ---- sky and horizon of the 3D view ----

// Paints the sky of a tilted view in screen pixels, before the map: a plain
// colour, a vertical gradient or a picture that turns with the bearing
// (setting "Tipo_Fondo_3D"; night vision makes it a dark blue), the bands
// that darken it as the eye climbs, and a haze fading it into the top rows
// of the map. Its lower horizon colour is the fog colour of the 3D view.
// Settings are read on every paint; the picture file once, until
// Recarga_Dib. Main thread.
class THorizonSkyStars3D {
 public:
  THorizonSkyStars3D() = default;
  ~THorizonSkyStars3D();
  THorizonSkyStars3D(const THorizonSkyStars3D&) = delete;
  THorizonSkyStars3D& operator=(const THorizonSkyStars3D&) = delete;

  // Leaves the lower horizon colour in the view's color_horizonte even when
  // no sky shows.
  void Pinta(IDC_Vornalis& vista);
  // 0 plain, 1 gradient, 2 picture, 3 night; others paint no sky area.
  static int GetTipoFondo3D();
  // The colours next to the horizon and at the top of the sky.
  TColorIG ColorHorizInferior();
  TColorIG ColorHorizSuperior();
  TColorIG ColorHoriz(bool superior);
  // Reads the picture of "Dibujo_Fondo_3D" (a bare name lies in the
  // program's symbols/sky folder) unless one was tried already. A missing
  // or unreadable file is not reported: the plain colour stands in.
  void Carga_DibCielo();
  // Forgets the picture, so that the next use reads the file again.
  void Recarga_Dib();
  void Pinta_Cielo_Rect(IDC_Vornalis& vista, const TRectIG& r, int fila_cielo1);
  // The picture over r, scrolled by the bearing, four times a turn.
  void Pinta_Cielo_BMP(IDC_Vornalis& vista, const TRectIG& r);
  void Pinta_Estratosfera(IDC_Vornalis& vista, const TRectIG& r, int fila_cielo1, int fila_cielo2);
  void Pinta_Ionosfera_Negra(IDC_Vornalis& vista, const TRectIG& r, int fila_cielo2);
  // No stars are drawn.
  void Pinta_Estrellas_Esfera(IDCcoord&) {}

  TDibIG* dib = nullptr;  // owned; none until first needed
  bool dib_cargado = true;
  TColorIG color_inferior_dib = TColorIG(0u);  // first pixel of the last stored row
  TColorIG color_superior_dib = TColorIG(0u);  // first pixel of the first stored row
};
