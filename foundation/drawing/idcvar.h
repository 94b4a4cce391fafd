#pragma once
// Drawing contexts that carry a view transform.
//
// IDCvar joins the drawing context and the view transform, and adds what a
// perspective view needs beyond the conversions: clipping of lines and
// polylines whose points lie behind the eye, and polylines whose width
// follows the perspective's scale at each point. IDCvector2D draws
// primitives given in world coordinates through its own conversions;
// IDCmatrix is the one whose conversions are the transform's 2D matrix.
//
// Like any drawing context, these belong to the one thread that paints with
// them.

#include "foundation/drawing/cvar.h"
#include "foundation/drawing/idc.h"

// Moves p along the line through p and q onto the row `fila`; a line with no
// slope is left as it was, a vertical one lands below q.
void ClipaLineaPerspectiva(TPointIG& p, const TPointIG& q, int fila);

class IDCvar : public IDC, public TInterfaceGraficoCVAR {
 public:
  IDCvar() = default;
  ~IDCvar() override = default;

  // The map view drives OpenGL's 4x4 matrix through these; nothing here.
  virtual bool Activa_Matrix4x4_OpenGL(float, bool) { return false; }
  virtual void Desactiva_Matrix4x4_OpenGL() {}
  virtual void Set_Z_Level_OpenGL(int, int) {}

  // a and b are homogeneous screen points (x, y, w) from cvarw_matrix.
  // Returns 1 with the two pixels when some of the line is to be drawn: an
  // end behind the eye is replaced by the point where the line meets the
  // bottom row of the client rectangle. 0 when neither end lies in front.
  int ClipLineW(const vector3D& a, const vector3D& b, TPointIG& p1, TPointIG& p2);
  // Clips a polyline of n points in place against the row `fila`: each
  // point flagged 0 in `validos` (behind the eye) moves along its segment to
  // a valid neighbour (flag exactly 1) onto that row. A closed polyline may
  // gain one point when puede_insertar is set; the buffers must then hold
  // n + 1 points. Open polylines first drop valid points below the row.
  void ClipPerspectiveYDownW(int& n, int fila, bool cerrada, TPointIG* puntos, char* validos,
                             bool puede_insertar);
  // The same on the context's shared point and flag buffers, filled by the
  // caller for n points; a point is inserted only when both have room.
  void BuffersClipPerspectiveYDownW(int& n, int fila, bool cerrada);
  // A polyline whose width at each point is `ancho` world units at that
  // point's screen row, at least ancho_min pixels.
  void PolylineGvar(TPointIG* puntos, int n, float ancho, int ancho_min);
};

// A context that draws primitives given in world coordinates. Points are
// converted and drawn where the conversion puts them, in front of the eye
// or not; callers that must hide such points test the conversions.
class IDCvector2D : public IDCvar {
 public:
  // World point to pixel; false when the point cannot be shown.
  virtual bool cvar(const vector2D& p, TPointIG& out) const = 0;
  virtual bool cvar(const vector2D& p, vector2D& out) const = 0;
  virtual bool cvar_inv(const TPointIG& p, vector2D& out) const = 0;

  // Fits r into the client area at one scale for both axes, world y
  // upwards, r's corner of smaller x and larger y on pixel (0, 0). r must
  // have a width and a height.
  void SetWindow(const TRectIGd& r);
  void SetPixelD(double x, double y, const TColorIG& colour);
  void LineD(double x1, double y1, double x2, double y2);
  void LineD(const vector2D& a, const vector2D& b);
  void MoveToD(double x, double y);
  void LineToD(double x, double y);
  void PolygonD(const vector2D* puntos, int n);
  void PolylineD(const vector2D* puntos, int n, const TColorIG* colores, int n_colores);
  // The radius in world units, scaled by Escala().
  void CircleD(const vector2D& centro, double radio);
  void CircleSolidD(const vector2D& centro, double radio);
  void RectangleD(const TRectIGd& r);

 private:
  // The points converted into the shared point buffer, the last repeated
  // once more.
  TPointIG* ConviertePuntos(const vector2D* puntos, int n);
};

class IDCmatrix : public IDCvector2D {
 public:
  bool cvar(const vector2D& p, TPointIG& out) const override { return cvar_matrix(p, out); }
  bool cvar(const vector2D& p, vector2D& out) const override { return cvar_matrix(p, out); }
  bool cvar_inv(const TPointIG& p, vector2D& out) const override { return cvar_inv_matrix(p, out); }
  virtual bool cvar_inv(const vector2D& p, vector2D& out) const { return cvar_inv_matrix(p, out); }
  // Pixels per world unit along y, measured over 10000 units on rounded
  // pixels.
  float Escala() const override;
  // Pushes a local frame at `origen` turned by `angulo` radians; the caller
  // pops it with Desempila_Transformacion.
  void Empila_Transformacion_Ref_angulo(const vector2D& origen, double angulo) override;
  // M becomes the 2D matrix, and its inverse the inverse (kept when M is
  // singular).
  void SetMatrizTransf3(const TMatriz3& M);
};
