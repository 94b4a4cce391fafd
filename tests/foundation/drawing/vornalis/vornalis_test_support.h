#pragma once
// Helpers of the main map view's tests: a view on an 800 x 600 surface
// that counts its repaint requests, a field of view set for one scope, a
// ground at a fixed height and a UTM 31N view around Barcelona.

#include <gtest/gtest.h>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"

namespace vornalis_test {

// 41.38N 2.17E.
struct Geo {
  double lat, lon;
};
constexpr Geo kBarcelona{41.38, 2.17};

inline TPuntoCoord Posicion(const Geo& g) {
  TPuntoCoord c;
  c = TPuntoGrados(g.lon, g.lat);
  return c;
}

class Vista : public IDC_Vornalis {
 public:
  Vista(int w, int h) {
    clientWidth = float(w);
    clientHeight = float(h);
  }
  void Invalidate(TTipoInvalidate* inv) override {
    invalidaciones++;
    ultima_peticion = inv;
  }

  // A UTM 31N plan view with the position at `pixel` and scale s.
  void PlanoUtm(const Geo& g, float s, const TPointIG& pixel) {
    TProyeccion p;
    ASSERT_TRUE(p.Set_Proyeccion(DString("UTM 31N")));
    Set_Proyeccion(p);
    ASSERT_TRUE(Coord_a_Proy(Posicion(g), centro));
    centro.z = 0;
    escala = s;
    centro_pixel = pixel;
    Calcula_Dist_Ojo();
    Calcula_Ojo();
    ASSERT_TRUE(Calcula_Matrices());
  }

  // An OpenGL back end that keeps what it is asked; the context owns it.
  IDCOpenGL* ConOpenGL() {
    IDCOpenGL* gl = new IDCOpenGL;
    idc3D = gl;
    idc_opengl = gl;
    return gl;
  }
  // The Barcelona view as a real 3D view tilted by t.
  void Real3D(float t) {
    PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
    modo_3D = 2;
    angulo_x = t;
    Calcula_Ojo();
    ASSERT_TRUE(Calcula_Matrices());
  }

  int invalidaciones = 0;
  TTipoInvalidate* ultima_peticion = nullptr;
};

// The view services answer this field of view while the scope lasts.
class FovScope {
 public:
  explicit FovScope(float fov) : antes_(ServiciosVista()) {
    fov_ = fov;
    TServiciosVista s = antes_;
    s.Config = [] {
      TConfigVista c;
      c.Fov_Perspective_Angle = fov_;
      return c;
    };
    SetServiciosVista(s);
  }
  ~FovScope() { SetServiciosVista(antes_); }
  FovScope(const FovScope&) = delete;
  FovScope& operator=(const FovScope&) = delete;

 private:
  static inline float fov_ = 65;
  TServiciosVista antes_;
};

// Level ground at `altura`, or no elevation models at all.
class Suelo : public TAltServer {
 public:
  Suelo(double altura, bool hay) : altura_(altura), hay_(hay) {}
  bool FillAltsHayDems() override { return hay_; }
  bool FillAltsProys(vector3D* p, int n, int& rellenados) override {
    for (int i = 0; i < n; i++) p[i].z = altura_;
    rellenados = n;
    return true;
  }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }

 private:
  double altura_;
  bool hay_;
};

}  // namespace vornalis_test
