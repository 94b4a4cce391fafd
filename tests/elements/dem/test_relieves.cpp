#include <gtest/gtest.h>

#include "elements/dem/relieves.h"
#include "foundation/coords/rectcompact.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/text/stringerr.h"
#include "tests/foundation/coords/punto_prueba.h"

namespace {

// A 4 x 3 grid of posts 0.01 degree apart from (1.00, 40.00); the post at
// (col, row) stands 100 * col + 10 * row metres high.
Tdem* Rejilla(double oeste = 1.0, float extra = 0) {
  auto* d = new Tdem(nullptr);
  d->Crea(4, 3, oeste, 40.0, 0.01, 0.01);
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 4; ++c) d->SetAltura(c, f, 100.0f * c + 10.0f * f + extra);
  return d;
}

TRelieve* Modelo(Tdem* d) {
  auto* r = new TRelieve(nullptr);
  r->SetDem(d);
  return r;
}

TEST(Relieves, AlturaPorInterpolacionOPostMasCercano) {
  TRelieves set(nullptr);
  EXPECT_FLOAT_EQ(set.Altura__Punto(P(1.015, 40.015), true, -9999.0f, nullptr), -9999.0f);
  set.Anyade(*Modelo(Rejilla()), -1);

  EXPECT_NEAR(set.Altura__Punto(P(1.015, 40.015), true, -9999.0f, nullptr), 165.0f, 0.01);
  EXPECT_NEAR(set.Altura__Punto(P(1.03, 40.02), true, -9999.0f, nullptr), 320.0f, 0.01);  // far corner
  EXPECT_NEAR(set.Altura__Punto(P(1.0126, 40.0074), false, -9999.0f, nullptr), 110.0f, 0.01);
  EXPECT_FLOAT_EQ(set.Altura__Punto(P(1.031, 40.01), true, -9999.0f, nullptr), -9999.0f);
  EXPECT_FLOAT_EQ(set.Altura__Punto(P(0.999, 40.01), true, -9999.0f, nullptr), -9999.0f);
}

TEST(Relieves, PostSinDatoDaElValorPorDefecto) {
  TRelieves set(nullptr);
  Tdem* d = Rejilla();
  d->SetAltura(1, 1, Tdem::kSinDato);
  set.Anyade(*Modelo(d), -1);
  EXPECT_FLOAT_EQ(set.Altura__Punto(P(1.015, 40.015), true, -5.0f, nullptr), -5.0f);
  EXPECT_NEAR(set.Altura__Punto(P(1.0, 40.0), false, -5.0f, nullptr), 0.0f, 0.01);
}

TEST(Relieves, ConVariosResponde_ElPrimeroQueCubre) {
  TRelieves set(nullptr);
  set.Anyade(*Modelo(Rejilla(1.0, 1000)), -1);
  set.Anyade(*Modelo(Rejilla(1.02, 2000)), -1);  // overlaps the first from 1.02 to 1.03
  const TPuntoCoord comun = P(1.02, 40.0), segundo = P(1.05, 40.0), ninguno = P(2.0, 40.0);
  EXPECT_EQ(set.Localiza_Relieve_Punto(comun, true), 0);
  EXPECT_EQ(set.Localiza_Relieve_Punto(segundo, true), 1);
  EXPECT_EQ(set.Localiza_Relieve_Punto(ninguno, true), -1);
  EXPECT_NEAR(set.Altura__Punto(comun, true, -9999.0f, nullptr), 1200.0f, 0.01);
  EXPECT_NEAR(set.Altura__Punto(segundo, true, -9999.0f, nullptr), 2300.0f, 0.01);
  EXPECT_FLOAT_EQ(set.Altura__Punto(ninguno, true, -9999.0f, nullptr), -9999.0f);

  TRectCoord r;
  EXPECT_TRUE(set.Incre_Extremos(r));
  EXPECT_NEAR(r.ExtremoSW().Get_x(), 1.0, 1e-6);
  EXPECT_NEAR(r.ExtremoNE().Get_x(), 1.05, 1e-6);
  EXPECT_NEAR(r.ExtremoNE().Get_y(), 40.02, 1e-6);
}

TEST(Relieves, SonTodosDEMs) {
  TRelieves set(nullptr);
  EXPECT_FALSE(set.Son_Todos_DEMS());
  set.Anyade(*Modelo(Rejilla()), -1);
  EXPECT_TRUE(set.Son_Todos_DEMS());
  set.Anyade(*new TRelieve(nullptr), -1);  // a model without a grid (TIN)
  EXPECT_FALSE(set.Son_Todos_DEMS());
}

TEST(Relieves, ApoyaLineaDaUnPuntoPorPostConSuAltura) {
  TRelieves set(nullptr);
  TPolilineaCoords vacia;
  set.Apoya_Linea(P(1.0, 40.0), P(1.03, 40.0), vacia, 0.0, false);
  EXPECT_EQ(vacia.NumPuntos(), 0);

  set.Anyade(*Modelo(Rejilla()), -1);
  TPolilineaCoords linea;
  set.Apoya_Linea(P(1.0, 40.0), P(1.03, 40.0), linea, 0.0, false);
  ASSERT_EQ(linea.NumPuntos(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(linea.Punto(i).Get_x(), 1.0 + 0.01 * i, 1e-6) << i;
    EXPECT_NEAR(linea.Punto(i).GetAltura(), 100.0f * i, 0.05) << i;
  }
}

// The cut keeps the posts inside the rectangle, borders included.
TEST(Relieves, RecorteDeUnRectangulo) {
  struct Caso {
    const char* nombre;
    double o, s, e, n;
    int maxCeldas;
    bool ok;
    int nx, ny;
    float sw, ne;  // heights of the cut's corner posts
  };
  const Caso casos[] = {
      {"interior", 1.01, 40.0, 1.02, 40.01, -1, true, 2, 2, 100, 210},
      {"entero", 0.5, 39.0, 1.5, 41.0, -1, true, 4, 3, 0, 320},
      {"entre posts", 1.005, 40.005, 1.025, 40.025, -1, true, 2, 2, 110, 220},
      {"submuestreado", 0.5, 39.0, 1.5, 41.0, 4, true, 2, 2, 0, 220},
      {"fuera", 2.0, 40.0, 2.1, 40.1, -1, false, 0, 0, 0, 0},
      {"entre dos posts", 1.012, 40.0, 1.018, 40.02, -1, false, 0, 0, 0, 0},
  };
  TRelieve modelo(nullptr);
  modelo.SetDem(Rejilla());
  for (const Caso& c : casos) {
    TRectCoordi r;
    r.Incrementa(P(c.o, c.s));
    r.Incrementa(P(c.e, c.n));
    Tdem out(nullptr);
    TStringErr err(eReported);
    ASSERT_EQ(modelo.Exporta_subDEM(r, out, c.maxCeldas, nullptr, err), c.ok) << c.nombre;
    if (!c.ok) {
      EXPECT_FALSE(err.IsEmpty()) << c.nombre;
      continue;
    }
    EXPECT_EQ(out.Columnas(), c.nx) << c.nombre;
    EXPECT_EQ(out.Filas(), c.ny) << c.nombre;
    EXPECT_FLOAT_EQ(out.GetAltura(0, 0), c.sw) << c.nombre;
    EXPECT_FLOAT_EQ(out.GetAltura(c.nx - 1, c.ny - 1), c.ne) << c.nombre;
    // The cut stands where the source's posts stood.
    const TPuntoCoord sw = P(out.Oeste(), out.Sur());
    EXPECT_NEAR(out.Altura_Punto(sw, true, -1), modelo.Altura_Punto(sw, true, -1), 0.01) << c.nombre;
  }

  TRelieve sinRejilla(nullptr);
  TRectCoordi r;
  r.Incrementa(P(1.0, 40.0));
  r.Incrementa(P(1.1, 40.1));
  Tdem out(nullptr);
  TStringErr err(eReported);
  EXPECT_FALSE(sinRejilla.Exporta_subDEM(r, out, -1, nullptr, err));
}

}  // namespace
