#pragma once
// Transforms fitted to control points: n source points and their images give
// the TMatriz3 that carries the source plane onto the target plane. Every fit
// writes M only when it succeeds.

#include "foundation/maths/intervals.h"
#include "foundation/maths/matrices.h"
#include "foundation/maths/matriz_nm.h"
#include "foundation/maths/rect_ig.h"

#include <cstdint>

enum TModiTransf : int32_t {
  ModiTransf_Semejanza = 0,   // two points: similarity
  ModiTransf_Escalas = 1,     // two points: separate axis scales
  ModiTransf_Proyectiva = 2,  // exactly four points: projective
};

// Projective for 4 points in mode 2, least-squares affine for more than 3,
// exact affine for 3, then the two-point fit of the mode; each failure falls
// back to the first points of the next simpler fit (a failure with 4 or more
// points is logged as debug warning 37001). False when n < 2 or every fit
// fails, M untouched.
bool Crea_Matriz_Transf(int n, const vector2D* src, const vector2D* dst, TModiTransf mode, TMatriz3& M);

bool Crea_Matriz_Transf_2Puntos(TModiTransf mode, const vector2D* src, const vector2D* dst, TMatriz3& M);
bool Crea_Matriz_Transf_Semejanza2(const vector2D* src, const vector2D* dst, TMatriz3& M);
bool Crea_Matriz_Transf_Escalas2(const vector2D* src, const vector2D* dst, TMatriz3& M);
bool Crea_Matriz_Transf_Afin3(const vector2D* src, const vector2D* dst, TMatriz3& M);
bool Crea_Matriz_Transf_MinimosCuadrados(int n, const vector2D* src, const vector2D* dst, TMatriz3& M);
// Targets enter truncated to whole numbers. Fails when the decomposition does
// not converge or the fitted map sends the source origin to infinity.
bool Crea_Matriz_Transf_Proyectiva4(const vector2D* src, const vector2D* dst, TMatriz3& M);

// Three points far enough from collinear.
bool Verifica_No_Linealidad_3(const vector2D* p);
// The segment between two points lies within about 0.57 degrees of an axis,
// or is too short to tell.
bool Puntos_Horiz_o_Vert_2(const vector2D* p);

// M (3 x 4) maps (x, y, z, 1) to (x', y', 1), the image of the point's
// projection onto the plane of P. Returns the inner three-point fit's result.
bool Crea_Matriz_Transf3_3D_2D(const vector3D* P, const vector2D* q, TMatrizNM& M);

// Rectangle a onto rectangle b by separate x and y interval maps.
class TTransformacionRects {
 public:
  TTranformacionIntervals tx, ty;

  TTransformacionRects(const TRectIG& a, const TRectIG& b);
  // Results truncated toward zero.
  void Trans(const TRectIG& r, TRectIG& out) const;
  void Trans(const TPointIG& p, TPointIG& out) const;
};
