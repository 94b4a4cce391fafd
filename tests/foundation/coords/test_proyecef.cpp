#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <memory>

#include "foundation/coords/proyecef.h"
#include "foundation/maths/datumprovider.h"
#include "proj_ref.h"

namespace {

// PROJ's geocentric conversion, 3D (degrees and metres).
class Cartesianas {
 public:
  explicit Cartesianas(const char* def) : ctx_(proj_context_create()), pj_(proj_create(ctx_, def)) {}
  ~Cartesianas() {
    if (pj_) proj_destroy(pj_);
    proj_context_destroy(ctx_);
  }
  bool ok() const { return pj_ != nullptr; }
  vector3D Directa(double lon, double lat, double h) const {
    PJ_COORD r = proj_trans(pj_, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), h, 0));
    return vector3D(r.xyz.x, r.xyz.y, r.xyz.z);
  }
  vector3D Inversa(const vector3D& v) const {
    PJ_COORD r = proj_trans(pj_, PJ_INV, proj_coord(v.x, v.y, v.z, 0));
    return vector3D(proj_todeg(r.lpz.lam), proj_todeg(r.lpz.phi), r.lpz.z);
  }

 private:
  PJ_CONTEXT* ctx_;
  PJ* pj_;
};

vector3D Directa(TProyeccionVirtual& p, double lon, double lat, double h) {
  TPuntoGrados g(lon, lat);
  g.altura = static_cast<float>(h);
  vector3D v(0, 0, 0);
  EXPECT_TRUE(p.Grados_a_Proyeccion(g, v, 5));
  return v;
}

// The built-in datum provider serves: entry 0 is WGS 84.
TEST(Ecef, WorkedExamples) {
  TProyeccionECEF p(EProyeccion(32));
  struct Caso {
    double lon, lat, h, x, y, z;
  } casos[] = {
      {0, 0, 0, 6378137, 0, 0},
      {0, 90, 0, 0, 0, 6356752.314},
      {10, 45, 1000, 4449654.887, 784594.211, 4488055.516},
  };
  for (const Caso& c : casos) {
    vector3D v = Directa(p, c.lon, c.lat, c.h);
    EXPECT_NEAR(v.x, c.x, 1e-3);
    EXPECT_NEAR(v.y, c.y, 1e-3);
    EXPECT_NEAR(v.z, c.z, 1e-3);
  }
  TPuntoGrados g;
  ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(4449654.887, 784594.211, 4488055.516), g, -1));
  EXPECT_NEAR(g.x, 10, 1e-8);
  EXPECT_NEAR(g.y, 45, 1e-8);
  EXPECT_NEAR(g.altura, 1000, 1e-3);
  // Its own exact output comes back to 1e-11 degrees.
  vector3D v = Directa(p, 10, 45, 1000);
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, -1));
  EXPECT_NEAR(g.x, 10, 1e-11);
  EXPECT_NEAR(g.y, 45, 1e-11);

  TProyeccionECEF s(EProyeccion(33));
  v = Directa(s, 0, 45, 0);
  EXPECT_NEAR(v.x, 6378137 * std::cos(M_PI / 4), 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-6);
  EXPECT_NEAR(v.z, 6378137 * std::sin(M_PI / 4), 1e-6);
}

TEST(Ecef, AgreesWithProjBothWays) {
  struct Caso {
    const char* def;
    int codigo;
  } casos[] = {{"+proj=cart +ellps=WGS84", 32}, {"+proj=cart +R=6378137", 33}};
  for (const Caso& c : casos) {
    Cartesianas ref(c.def);
    ASSERT_TRUE(ref.ok());
    TProyeccionECEF p{EProyeccion(c.codigo)};
    for (double lon = -180; lon <= 180; lon += 30) {
      for (double lat = -89; lat <= 89; lat += 11) {
        for (double h : {-400.0, 0.0, 2500.0, 35786000.0}) {
          vector3D r = ref.Directa(lon, lat, h);
          vector3D v = Directa(p, lon, lat, h);
          EXPECT_NEAR(v.x, r.x, 1e-3) << c.def << " " << lon << " " << lat << " " << h;
          EXPECT_NEAR(v.y, r.y, 1e-3);
          EXPECT_NEAR(v.z, r.z, 1e-3);
          TPuntoGrados g;
          ASSERT_TRUE(p.Proyeccion_a_Grados(r, g, 5));
          // Against the starting point: PROJ's closed-form inverse drifts
          // by centimetres at satellite heights, the iteration does not.
          EXPECT_NEAR(std::remainder(g.x - lon, 360.0), 0, 1e-9) << c.def << " " << lon << " " << lat;
          EXPECT_NEAR(g.y, lat, 1e-9) << c.def << " " << lon << " " << lat << " " << h;
          // The altitude is kept in single precision.
          EXPECT_NEAR(g.altura, h, std::fabs(h) * 1e-7 + 1e-3);
          if (h < 10000) {
            vector3D gr = ref.Inversa(r);
            EXPECT_NEAR(std::remainder(g.x - gr.x, 360.0), 0, 1e-9);
            EXPECT_NEAR(g.y, gr.y, 1e-9) << c.def << " " << lon << " " << lat << " " << h;
            EXPECT_NEAR(g.altura, gr.z, 1e-3);
          }
        }
      }
    }
  }
}

TEST(Ecef, InverseRefusals) {
  TProyeccionECEF p(EProyeccion(32));
  TPuntoGrados g;
  // On the polar axis the longitude is undefined.
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(0, 0, 6356752), g, 0));
  // Some 28 km from the earth's centre the latitude passes swing without
  // settling; after 20 of them the point is refused.
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(27783.7, 0, 606), g, 0));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(21372.1, 0, -171), g, 0));
}

TEST(Ecef, NamesFlagsAndCopies) {
  TProyeccionECEF p(EProyeccion(33));
  p.datumPreferido = 3;
  EXPECT_STREQ(p.Nombre_ID(), "ECEF");
  EXPECT_STREQ(p.Nombre_Trad(), "Earth Centered Proyection, XYZ");
  EXPECT_TRUE(p.metros);
  EXPECT_TRUE(p.Proyeccion_Con_Sistema_Publico());
  EXPECT_TRUE(p.Proyeccion_Publica(false));
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  auto* q = dynamic_cast<TProyeccionECEF*>(c.get());
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->tipo, 33);
  EXPECT_TRUE(q->esferico);
  EXPECT_EQ(q->Datum_Preferido(), 3);
  EXPECT_FALSE(TProyeccionECEF(EProyeccion(32)).esferico);
}

TEST(Equirectangular, WorkedExampleAndRoundTrip) {
  TProyeccionEquirectangular p;
  EXPECT_EQ(p.tipo, 38);
  EXPECT_STREQ(p.Nombre_ID(), "Equirectangular");
  EXPECT_FALSE(p.Proyeccion_Publica(true));
  vector3D v = Directa(p, 180, 0, 12);
  EXPECT_NEAR(v.x, 13792910.6088, 1e-4);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.z, 12);
  // The inverse undoes the forward exactly; dividing by 20037508.0
  // instead would give 180.0000081 here.
  TPuntoGrados g;
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0));
  EXPECT_NEAR(g.x, 180, 1e-12);
  EXPECT_EQ(g.altura, 12);
  v = Directa(p, -73.5, 89.25, 0);
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0));
  EXPECT_NEAR(g.x, -73.5, 1e-12);
  EXPECT_NEAR(g.y, 89.25, 1e-12);
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  EXPECT_EQ(c->tipo, 38);
}

TEST(Equirectangular, AgreesWithProj) {
  // The system's constants as PROJ parameters: pi rounded to single
  // precision scales the radius, and the standard parallel is 46.5 degrees
  // converted with that pi.
  const double piS = 3.1415927410125732;
  char def[200];
  std::snprintf(def, sizeof def, "+proj=eqc +lat_ts=%.17g +R=%.17g", 0.8115781247615814 * 180 / M_PI,
                piS * 6378137 / M_PI);
  ProjRef ref(def);
  ASSERT_TRUE(ref.ok());
  TProyeccionEquirectangular p;
  for (double lon = -180; lon <= 180; lon += 22.5) {
    for (double lat = -90; lat <= 90; lat += 15) {
      double xr, yr, lonr, latr;
      ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
      vector3D v = Directa(p, lon, lat, 0);
      EXPECT_NEAR(v.x, xr, 1e-3) << lon << " " << lat;
      EXPECT_NEAR(v.y, yr, 1e-3) << lon << " " << lat;
      ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
      TPuntoGrados g;
      ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(xr, yr, 0), g, 0));
      EXPECT_NEAR(g.x, lonr, 1e-9);
      EXPECT_NEAR(g.y, latr, 1e-9);
    }
  }
}

}  // namespace
