#pragma once
// A map view for the tests of the drawing context: UTM 31N, plan or
// perspective matrices set by hand, drawing on the rasterizer.

#include <gtest/gtest.h>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/geopoints.h"
#include "idc_test_support.h"

namespace idc_test {

inline TPuntoCoord Grados(double lat, double lon) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat);
  return c;
}

inline TProyeccion Utm31N() {
  TProyeccion p;
  EXPECT_TRUE(p.Set_Proyeccion(DString("UTM 31N")));
  return p;
}

// A map view as the main view sets its plan view: a scale in pixels per
// metre, bearing 0, a projected centre drawn on a centre pixel.
class VistaMapa : public IDCcoord {
 public:
  float escala = 1;
  float Escala() const override { return escala; }

  void PlanoCentrado(const vector2D& centro, float s, const vector2D& pixel) {
    modo_3D = 0;
    escala = s;
    double* m = matriz2D.m;
    m[0] = s, m[1] = 0, m[2] = pixel.x - s * centro.x;
    m[3] = 0, m[4] = -s, m[5] = pixel.y + s * centro.y;
    m[6] = 0, m[7] = 0, m[8] = 1;
    ASSERT_TRUE(matriz2D.Inversa(matriz2D_inv));
  }

  // A camera `detras` metres south of `centro` and `altura` metres up,
  // looking north along the ground with focal length f pixels; the horizon
  // on row `horizonte`. Ground points south of the eye lie behind it.
  void PerspectivaNorte(const vector2D& centro, double detras, double altura, double f, double cx, int horizonte) {
    modo_3D = 1;
    fila_horizonte = horizonte;
    const double ye = centro.y - detras;
    double* m = matriz2D.m;
    m[0] = f, m[1] = cx, m[2] = -f * centro.x - cx * ye;
    m[3] = 0, m[4] = horizonte, m[5] = f * altura - horizonte * ye;
    m[6] = 0, m[7] = 1, m[8] = -ye;
    matriz2D.proyectiva = 1;
    ASSERT_TRUE(matriz2D.Inversa(matriz2D_inv));
    ojo = vector3D(centro.x, ye, altura);
    centro_ = centro;
  }
  vector2D centro_;
};

// A view of width x height pixels drawing on the rasterizer.
struct LienzoMapa : RasterCanvas {
  VistaMapa dc;
  LienzoMapa(int width, int height) : RasterCanvas(width, height) {
    dc.BeginPaintRasterizer(&r);
    dc.clientWidth = float(width);
    dc.clientHeight = float(height);
  }
};

}  // namespace idc_test
