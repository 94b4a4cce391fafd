#pragma once
// The view transform: world points to pixels and pixels back to world
// points, carried by every transforming drawing context as its second base.
//
// Three view modes (modo_3D):
//   0 plan view: matriz2D is an affine map of (x, y);
//   1 perspective of the ground plane: matriz2D is a homography, heights are
//     ignored, a point is in front of the eye when its W is above 0;
//   2 real 3D view: matriz4 maps (x, y, z, 1); points without height go
//     through matriz2D, which the map view keeps equal to matriz4 on z = 0.
// Every conversion answers a bool: false when the point lies behind the eye
// (or, for the fixed-point paths, no pixel could be computed); the output is
// written even then unless an operation says otherwise.
//
// "Rounded" pixels add 0.5 and truncate toward zero (-1.7 gives -1);
// "truncated" ones drop the fraction. Values beyond the 32-bit range
// saturate and NaN gives 0, where the plain conversion would be undefined.
//
// A transform belongs to the drawing context that owns it and to the one
// thread that paints with that context; it holds nothing process-wide.

#include <cstdint>

#include "foundation/maths/matrices.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/vectors.h"

// A 64-bit value saturated into 32 bits: a pixel coordinate or fixed-point
// scale that must not wrap.
inline int32_t Satura32(int64_t v) { return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : int32_t(v)); }

class TVistaIDC;

// A double truncated toward zero into a pixel coordinate, saturated at the
// 32-bit range; NaN gives 0.
inline int32_t TruncaPixel(double v) {
  if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int32_t>(v);
  return v > 0 ? INT32_MAX : (v < 0 ? INT32_MIN : 0);
}
// Adds the half before truncating toward zero, as every "rounded" pixel.
inline int32_t RedondeaPixel(double v) { return TruncaPixel(v + 0.5); }

// Saved 3x3 matrices; each push stores a copy. Popping an empty stack is the
// container's misuse report (TXErrorVectoresDG).
class TPilaMatrices : public TPila<TMatriz3> {
 public:
  TPilaMatrices() : TPila<TMatriz3>(5, 5) {}
};

// Saved 4x4 matrices, as TPilaMatrices.
class TPilaMatrices4 : public TPila<TMatriz4> {
 public:
  TPilaMatrices4() : TPila<TMatriz4>(5, 5) {}
};

class TInterfaceGraficoCVAR {
 public:
  // Every matrix the identity, the stacks empty, mode 0.
  TInterfaceGraficoCVAR();
  virtual ~TInterfaceGraficoCVAR();
  TInterfaceGraficoCVAR(const TInterfaceGraficoCVAR&) = delete;
  TInterfaceGraficoCVAR& operator=(const TInterfaceGraficoCVAR&) = delete;

  // ---- world to screen (virtual, in this order) ----
  // Mode 0 affine, rounded, true; modes 1 and 2 the homography, rounded,
  // W > 0.
  virtual bool cvar_matrix(const vector2Df& p, TPointIG& out) const;
  // Mode 0 affine; modes 1 and 2 the homography; always true.
  virtual bool cvar_matrix(const vector2Df& p, vector2D& out) const;
  // Mode 2: the 4x4 matrix, X / W and Y / W truncated, W > 0; the other
  // modes as the 2D point (x, y).
  virtual bool cvar_matrix(const vector3Df& p, TPointIG& out) const;
  virtual bool cvar_matrix(const vector2D& p, TPointIG& out) const;
  // Mode 0 affine, true; modes 1 and 2 the homography, W > 0.
  virtual bool cvar_matrix(const vector2D& p, vector2D& out) const;
  virtual bool cvar_matrix(const vector3D& p, TPointIG& out) const;
  // Mode 2 writes the output only when |W| > 1e-9. With both
  // activa_matriz4_opengl and puntos3D_por_matriz4 set, the 4x4 matrix
  // serves in every mode.
  virtual bool cvar_matrix(const vector3D& p, vector2D& out) const;
  // Mode 0: matriz2D times (x, y, z); mode 1 (X / W, Y / W, 1); mode 2
  // (X / W, Y / W, Z / W). The OpenGL switches as above.
  virtual bool cvar_matrix(const vector3D& p, vector3D& out) const;
  // The fixed-point path of integer world points (cell-local coordinates of
  // the fast vector-map painters) after CalculaMatrixInts. In modes 1 and 2
  // points within 3 units of the low edges or at or beyond `limite` take the
  // double path. False when W is not above 0; W = 0 leaves the unscaled
  // integer X and Y in the output.
  virtual bool cvar_matrixInt(const TPointIG& p, TPointIG& out, int limite) const;

  // ---- screen to world ----
  virtual bool cvar_inv_matrix(const TPointIG& p, vector2D& out) const;
  // Mode 0 gives z = 0; modes 1 and 2 the homography's inverse with z = 1.
  virtual bool cvar_inv_matrix(const TPointIG& p, vector3D& out) const;
  // While the 4x4 OpenGL matrix is active, the pixel's ray meets the ground
  // z = 0; false, output untouched, when the ray runs parallel to it.
  virtual bool cvar_inv_matrix(const vector2D& p, vector2D& out) const;
  // Mode 0 writes only x and y (of matriz4_inv on z = 0).
  virtual bool cvar_inv_matrix(const vector3D& p, vector3D& out) const;
  virtual void cvar2_inv(const TPointIG&, vector2D&) {}

  // ---- scale: pixels per world unit ----
  virtual float Escala() const = 0;
  // The scale at a screen row, or at a point: uniform here, the perspective
  // views answer per row.
  virtual float EscalaPuntY(int) const { return Escala(); }
  // Escala() with GetCoefPuntY16() fraction bits.
  virtual int32_t EscalaPuntY16(int) const;
  virtual int64_t EscalaPuntY16_64(int) const;
  virtual int GetCoefPuntY16() const { return 16; }
  virtual float EscalaPunt3Di(int, int, int, int) { return Escala(); }
  // World units per pixel, truncated; the last argument is left untouched.
  virtual int EscalaPunt3Dii_mpix(int, int, int, int, int&);

  // ---- local transforms ----
  virtual void Empila_Transformacion_Ref_angulo(const vector2D&, double) {}
  // Saves matriz2D and its inverse, then matriz2D becomes M (combinar
  // false), M times matriz2D (antes) or matriz2D times M; the inverse is
  // recomputed and keeps its old value when the result is singular. With
  // antes false, M maps a local frame into the current world coordinates.
  // z is for the map view's override.
  virtual void Empila_Transformacion(const TMatriz3& M, bool antes, bool combinar, float z);
  // Restores the saved matrix and inverse as they were (no recomputation).
  // Misuse report on an empty stack: pushes and pops are the caller's to
  // balance.
  virtual void Desempila_Transformacion();
  virtual void Restaura_Vista(TVistaIDC& vista);
  virtual void Guarda_Vista(TVistaIDC& vista);
  virtual float Rumbo() const { return 0.0f; }
  virtual bool IsPanning() { return false; }
  // The 3x3 transform placed in the x, y and w rows and columns of a 4x4
  // one, pushed onto matriz4 and matriz4_modelo_vista alike.
  virtual void Empila_Transformacion4(const TMatriz3& M, bool antes, bool combinar);
  // Nothing when no 4x4 transform was pushed.
  virtual void Desempila_Transformacion4();

  // ---- non-virtual ----
  // Homogeneous screen point (x, y, w), not divided, for near-plane
  // clipping; always true. Mode 2 uses the 4x4 matrix only for |z| >= 1.
  bool cvarw_matrix(const vector3D& p, vector3D& out) const;
  // The fixed-point path of 3D points; cvar_matrixInt unless mode 2 and
  // z != 0.
  bool cvar_matrixInt4(const TPointIG& p, int z, TPointIG& out, int limite) const;
  // The fixed-point copies of the current matrices, at the largest scale at
  // which coordinates up to 4080 cannot overflow; menos_bits admits one bit
  // less. Call after the last push, before the fixed-point paths.
  void CalculaMatrixInts(bool menos_bits);
  void Empila_Transformacion4_m(const TMatriz3& M, bool antes, bool combinar, TMatriz4& destino,
                                TPilaMatrices4& pila);
  // Zero polylines counted, the tick counter noted.
  void ResetCountsTimers();
  bool vista_3D_real() const { return modo_3D == 2; }
  // The screen row where the ground begins (0 in the plan view).
  int GetYHorizonte() const { return modo_3D != 0 ? fila_horizonte : 0; }
  // In the real 3D view the row of the ground at the far plane.
  int GetYHorizonte_zf() const { return modo_3D == 2 ? fila_horizonte2 : GetYHorizonte(); }

  // ---- fields ----
  int modo_3D = 0;
  TMatriz4 matriz4;               // screen x projection x view x pushed local transforms
  TMatriz4 matriz4_inv;
  TMatriz4 matriz4_proy_vista;    // kept by the map view's camera
  TMatriz4 matriz4_vista;
  TMatriz4 matriz4_modelo_vista;  // its third row gives eye depth
  TMatriz4 matriz4_proyeccion;
  bool activa_matriz4_opengl = false;
  TPilaMatrices4 pila4;
  TPilaMatrices4 pila4_modelo_vista;
  // Polylines painted since ResetCountsTimers; in the real 3D view the fast
  // vector-map painter stops a cell once it passes the setting
  // "MaxBuildingFacesToDraw" (section "3D").
  int contador_polilineas = 0;
  uint32_t tick_contador = 0;
  TMatriz3 matriz2D;
  TMatriz3 matriz2D_inv;
  int32_t matriz2D_int[9] = {};   // matriz2D << bits_matriz2D_int, row by row
  int32_t matriz4_int[16] = {};   // matriz4 << bits_matriz4_int
  int bits_matriz2D_int = 0;
  int bits_matriz4_int = 0;
  bool valida_matriz4_int = false;
  int estado_matriz2D_int = 0;    // 1: matriz2D_int is valid
  bool puntos3D_por_matriz4 = false;
  int32_t profundidad_int[4] = {};  // third row of matriz4_modelo_vista x 256
  bool valida_profundidad_int = false;
  int modo_pintado_mapas = 0;     // the map painters' own word
  int tipos_mapas_pintados = 1;   // bits written by the map set's painter
  int fila_cielo1 = -1, fila_cielo2 = -1;
  TPilaMatrices pila2D;
  TPilaMatrices pila2D_inv;
  int fila_horizonte = 0;
  int fila_horizonte2 = 0;
};
