#pragma once
// The drawing context of a map view. Every element of the data tree paints
// through it: it joins the view's projection to the view transform, so
// stored positions become pixels and pixels positions, and it keeps what
// the window shows of the ground (the visible zone, also in the perspective
// views), the 3D camera's eye and target and the near and far depths.
//
// A stored position goes through the projection (in metres, also for a
// geographic one) and then the transform; the integer pixel is the double
// screen point truncated toward zero in every mode. A point that cannot be
// shown (no projection, an empty position, behind the eye) answers false and
// the double point (-10000, -10000).
//
// The main map view derives from this class and fills the matrices, the
// camera and the scale parameters. Like any drawing context it belongs to
// the one thread that paints with it.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/coords/rectcompact.h"
#include "foundation/drawing/idcvar.h"
#include "foundation/maths/polygons.h"
#include "foundation/text/dstring.h"

class TAltServer;
class TDibIG;
class TProyeccion;
class TPuntoCoord;
class TPuntoCoordE;
class TPuntoGrados;
class TRectCoord;
class TTipoInvalidate;

// The pixel of a position that cannot be shown.
constexpr double kPixelNoVisible = -10000.0;

// Base-2 logarithm, as ln x / ln 2.
double Log2(double x);

class IDCcoord : public IDCvar {
 public:
  IDCcoord();
  ~IDCcoord() override;

  // ---- virtual, in this order ----
  // The view's bearing and the 3D view's tilt, radians; the map view
  // overrides them.
  float Rumbo() const override { return 0.0f; }
  virtual float AnguloX() const { return 0.0f; }
  // Repaint requests; the window binding of the main view answers them.
  virtual void Invalidate(TTipoInvalidate*) {}
  virtual void InvalidateAll(TTipoInvalidate*) {}
  // Pixels per metre at the view's target.
  float Escala() const override = 0;
  // Pixels per metre at a screen row: base + pendiente * y in the
  // perspective views (at least 0.00001); the base, or Escala() when the
  // base is unset, in the plan view.
  float EscalaPuntY(int y) const override;
  // The same with GetCoefPuntY16() fraction bits (at least 1 in the
  // perspective views); the plan view's fallback Escala() * 65536 always
  // has 16.
  int32_t EscalaPuntY16(int y) const override;
  int64_t EscalaPuntY16_64(int y) const override;
  int GetCoefPuntY16() const override { return escala_var_bits; }
  // Pixels per metre at a point of the current model-view space in the
  // real 3D view: 0.000001 at depth 0 or behind the eye, at most 300; at
  // the screen row `fila` in the other views.
  float EscalaPunt3Di(int x, int y, int z, int fila) override;
  // Metres per pixel there with 8 fraction bits, which `bits` receives.
  // On the integer depth path 0 only for a depth of exactly 0.
  int EscalaPunt3Dii_mpix(int x, int y, int z, int fila, int& bits) override;

  // ---- projection ----
  // 1 while calibrating, 0 without a projection, else its stock handle.
  uint16_t hProyeccion() const;
  // The projection in use: a shared geographic one while calibrating, else
  // the view's; null when the view has none.
  const TProyeccion* Proyeccion() const;
  // The view's own projection, also while calibrating; null when none.
  const TProyeccion* ProyeccionPropia() const { return proyeccion.get(); }
  // A metric copy of p becomes the view's projection unless it equals the
  // current one; the replaced one is condemned, not deleted.
  void Set_Proyeccion(const TProyeccion& p);
  // Keeps a replaced projection alive: painters may still hold it during
  // the paint that replaced it. The oldest beyond ten is deleted.
  void CondenaProeccion(TProyeccion* p);
  // The replaced projections still alive, oldest first.
  const std::vector<std::unique_ptr<TProyeccion>>& Condenadas() const { return proyecciones_condenadas; }
  // Deletes the projection at once; the view is left without one.
  void Proyeccion_NULL();
  // Projected metres and height of a stored position (the view's projection
  // also while calibrating); false without a projection or position.
  bool Coord_a_Proy(const TPuntoCoord& c, vector3D& out) const;

  // ---- world to screen ----
  // False with (-10000, -10000) when the position cannot be shown.
  bool cvar(const TPuntoCoord& c, vector2D& out, bool = false) const;
  // Truncated toward zero; on failure the pixel is left as it was.
  bool cvar(const TPuntoCoord& c, TPointIG& out, bool = false) const;
  bool cvar(const TPuntoGrados& g, TPointIG& out) const;
  // An unfilled coordinate: false, output untouched. Without a projection
  // or when it cannot be projected: false, (-10000, -10000). Otherwise true
  // whatever the transform answered (a point behind the eye included).
  bool cvar(const TPuntoCoordE& c, vector2D& out) const;
  // Homogeneous (x, y, w) for near-plane clipping; (-10000, -10000, 1)
  // when the position cannot be projected.
  bool cvarw(const TPuntoCoord& c, vector3D& out) const;
  // A projected point (height -1) to a pixel, rounded in modes 0 and 1;
  // false, (-10000, -10000), only without a projection.
  bool cvar2(const vector2D& p, TPointIG& out) const;

  // ---- screen to world ----
  // The ground point under a screen point as a stored position. Failure of
  // the transform or the projection empties it; a position that converts
  // but is not plausible is kept and answers false.
  bool cvar_inv(const vector2D& p, TPuntoCoord& out) const;
  bool cvar_inv(const TPointIG& p, TPuntoCoord& out) const;
  bool cvar_inv(const vector2D& p, TPuntoCoordE& out) const;
  // The terrain seen at the pixel when the altitude service is set, else
  // the ground plane.
  bool cvar_inv_superf(const TPointIG& p, TPuntoCoord& out) const;

  // ---- rectangles ----
  // The rectangle spanned by two corner pixels; false when a conversion
  // throws.
  bool cvar_inv(const TRectIG& r, TRectCoord& out) const;
  // False for an empty rectangle.
  bool cvar(const TRectCoord& r, TRectIG& out) const;
  // North-west, north-east, south-east, south-west; true when all four
  // convert.
  bool cvar(const TRectCoord& r, TRect4d& out) const;
  // Output untouched unless both corners convert.
  bool cvar(const TRectCoord& r, TRectIGd& out) const;
  // Whether r may be visible: in the plan view hidden only when it lies
  // wholly beyond one side of the window.
  bool Rect_Visible(const TRectCoord& r) const;

  // ---- visible zone and camera ----
  // The ground under the window (from the horizon down in the perspective
  // views), limited to 20 eye heights into the distance. False without a
  // projection, the zone left as it was.
  bool CalculaZonaRect0();
  // Corrects the zone of the real 3D view for the terrain: far corners over
  // the lowest ground, near ones over the highest.
  bool CalculaZonaRectA(int altura_min, int altura_max);
  void CalculaZonaRectProfundidades(float altura_ref);
  // Empty positions without a projection.
  TPuntoCoord GetCoordEye() const;
  TPuntoCoord GetCoordCenter() const;
  float Altura_Vista() const { return float(ojo.z); }
  bool CalibrandoX() const { return calibrando; }

  // ---- scales (the views' own) ----
  // Metres per pixel; 0 below 0.00001 pixels per metre.
  float EscalaMpix() const;
  // The web tile zoom level (256-pixel web-Mercator tiles, at the equator
  // whatever the latitude) nearest to the view's resolution; 0 for a view
  // too far out to have one.
  int EscalaGoogle() const;
  // Pixels per metre at a stored position; -1 when it cannot be shown.
  float EscalaPunt(const TPuntoCoord& c) const;
  // Metres per pixel at a row with 8 fraction bits.
  int EscalaPuntYi8(int y) const;
  // The eye distance of the 3D camera and the pixels per metre at its
  // target, through the vertical field of view (whole degrees) and the
  // client height. 0 for an eye distance of 0.
  float DistOjo_to_Pixelsmetro(float d) const;
  float Pixelsmetro_to_DistOjo(float s) const;
  // Pixels per metre for the moving map by the auto zoom setting, or -1
  // for no automatic scale (off, no speed). speed in m/s; d1, d2, d3 the
  // distances to the next waypoint, the destination and the next leg of
  // the followed track, -1 when missing; map_scale the pixels per metre of
  // the map in front. flag: the distance rule applied (flight mode).
  float GetPixelsMetro_AutoZoom(float speed, bool& flag, float d1, float d2, float d3, float map_scale) const;
  // The same for the moving object of the map controller; -1 without one.
  float GetPixelsMetro_AutoZoom(bool& flag) const;
  // An icon centred on a pixel, at most 32 x 32 with `limit`, at least
  // `minimum` wide, sized by the icon setting and the screen scale;
  // returns the drawn width.
  int Pinta_Icono_2D(const TPointIG& p, TDibIG& icon, bool limit, int minimum);
  // A sign picture standing at a 3D point of the model-view space, sized by
  // the scale there and turned with the view (IDCOpenGL::PintaSenyal3D for
  // the flags). Nothing without an OpenGL back end.
  void PintaSenyal3D(const vector3D& p, TDibIG& icon, int flags);
  // A dimension line between the pixels of two positions (one that cannot
  // be shown stands at (0, 0)), labelled with their distance in the user's
  // length unit that suits it; the arguments as CotaLineal's, on its left.
  void CotaDistancia(const TPuntoCoord& a, const TPuntoCoord& b, int size, int width, bool filled, int offset);

  // ---- fields ----
  bool calibrando = false;
  TAltServer* servidor_alturas = nullptr;  // not owned
  DString texto_pintado;
  int altura_min_zona = 0, altura_max_zona = 0;
  vector3D ojo{-1, -1, -1};
  vector3D centro{0, 0, 0};
  double altura_suelo_ojo = 0;
  double dist_ojo = 0;
  double plano_lejano = 1000.0;
  double plano_cercano = 1.0;
  TColorIG color_horizonte;
  TRect4d zona;
  TRect4d zona_3D;
  TRectIGd rect_zona;
  TRectIGd rect_zona_3D;
  TRectCoordf zona_grados;
  TRectCoordf zona_grados_3D;
  vector2D punto_base{-1, -1};
  vector3D punto_base_3D{-1, -1, -1};
  bool antialiasing = false;
  bool pintando_miniatura = false;
  uint32_t tick_camara = 0;
  // Pixels per metre at row y of a perspective view: base + pendiente * y;
  // the plan view uses the base alone.
  float escala_var_base = 0, escala_var_pendiente = 0;
  int32_t escala_var_base_int = 0, escala_var_pendiente_int = 0;
  int escala_var_bits = 16;
  // Focal length in pixels, signed as eye depth: the scale at depth d is
  // focal_pix / d.
  float focal_pix = 0;
  float focal_pix_inv = 0;
  int32_t focal_pix_inv_int = 0;  // 65536 / focal_pix

 private:
  // The rectangle of the geographic extent of a projected rectangle.
  bool Grados_de_Rect(const TRectIGd& r, TRectCoordf& out) const;

  std::unique_ptr<TProyeccion> proyeccion;
  std::vector<std::unique_ptr<TProyeccion>> proyecciones_condenadas;
};
