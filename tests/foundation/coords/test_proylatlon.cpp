#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/coords/proylatlon.h"
#include "foundation/coords/proyparams.h"

namespace {

TEST(ProyeccionLatLon, DegreesPassThrough) {
  TProyeccionLatLon p;
  EXPECT_EQ(p.tipo, 1);
  EXPECT_FALSE(p.metros);
  EXPECT_STREQ(p.Nombre_ID(), "Lat/Long");
  TPuntoGrados g(2.5, 41.2);
  g.altura = 100;
  for (int datum : {-1, 0}) {
    vector3D v;
    ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, datum));
    EXPECT_EQ(v.x, 2.5);
    EXPECT_EQ(v.y, 41.2);
    EXPECT_EQ(v.z, 100);
    TPuntoGrados b;
    ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(-179.5, -89.5, 7.5), b, datum));
    EXPECT_EQ(b.x, -179.5);
    EXPECT_EQ(b.y, -89.5);
    EXPECT_EQ(b.altura, 7.5f);
  }
}

TEST(ProyeccionLatLon, MetresAlongTheEquator) {
  TProyeccionLatLonMetros p;
  EXPECT_TRUE(p.metros);
  EXPECT_EQ(p.tipo, 1);
  vector3D v;
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(1, -2), v, 0));
  EXPECT_NEAR(v.x, 111319.49079327358, 1e-8);
  EXPECT_NEAR(v.y, -2 * 111319.49079327358, 1e-8);
  TPuntoGrados g;
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0));
  EXPECT_NEAR(g.x, 1, 1e-14);
  EXPECT_NEAR(g.y, -2, 1e-14);
  // A datum the list does not know has no axis to scale by.
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(1, 1), v, 57));
  EXPECT_FALSE(p.Proyeccion_a_Grados(v, g, 57));
  // In degrees the datum is not needed.
  TProyeccionLatLonGrados d;
  EXPECT_TRUE(d.Grados_a_Proyeccion(TPuntoGrados(1, 1), v, 57));
}

TEST(ProyeccionLatLon, UnitSwitchAndCopies) {
  TProyeccionLatLon p;
  EXPECT_TRUE(p.SetUnidadMetros(true));
  EXPECT_TRUE(p.metros);
  EXPECT_FALSE(p.SetUnidadMetros(false));

  TProyeccionLatLonMetros m;
  m.datumPreferido = 3;
  std::unique_ptr<TProyeccionVirtual> c(m.CreaCopia());
  EXPECT_TRUE(c->metros);
  EXPECT_EQ(c->Datum_Preferido(), 3);
  vector3D v;
  ASSERT_TRUE(c->Grados_a_Proyeccion(TPuntoGrados(1, 0), v, 0));
  EXPECT_NEAR(v.x, 111319.49079327358, 1e-8);
  // Degrees and metres differ as parameters.
  EXPECT_FALSE(TProyeccionLatLon() == TProyeccionLatLonMetros());
  EXPECT_TRUE(TProyeccionLatLon() == TProyeccionLatLonGrados());
}

TEST(ProyeccionLatLon, ScaleFactors) {
  TPuntoCoord p;
  p.Set_x(10);
  p.Set_y(60);
  double kx = 0, ky = 0;
  TProyeccionLatLon g;
  g.Calcula_K(p, kx, ky);
  // The fixed-point latitude is 60 to within 1e-7 degree.
  EXPECT_NEAR(kx, 55661.93578484805, 1e-3);
  EXPECT_DOUBLE_EQ(ky, 111323.87156969607);
  TProyeccionLatLonMetros m;
  m.Calcula_K(p, kx, ky);
  EXPECT_NEAR(kx, 0.5, 1e-8);
  EXPECT_EQ(ky, 1.0);
}

TEST(ProyeccionLatLon, ParametersAndListing) {
  TProyeccionLatLon p;
  TParamsProy editables, todos;
  p.GetParams(editables, true);
  EXPECT_EQ(editables.Numero(), 0);
  p.GetParams(todos, false);
  ASSERT_EQ(todos.Numero(), 1);
  EXPECT_EQ(todos[0].nombre, "Meters");
  EXPECT_EQ(todos[0].valorBool, &p.metros);
  EXPECT_TRUE(p.Proyeccion_Con_Sistema_Publico());
  EXPECT_TRUE(p.Proyeccion_Publica(false));
  EXPECT_TRUE(p.Proyeccion_Publica(true));
}

}  // namespace
