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

  // ---- projection ----
  // 1 while calibrating, 0 without a projection, else its stock handle.
  uint16_t hProyeccion() const;
  // The projection in use: a shared geographic one while calibrating, else
  // the view's; null when the view has none.
  const TProyeccion* Proyeccion() const;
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
