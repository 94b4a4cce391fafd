// Lambert conformal conic (two parallels and one), Lambert azimuthal
// equal-area and Albers against PROJ on WGS 84, within 10 degrees of each
// projection's centre.

#include "foundation/coords/proyalbers.h"
#include "foundation/coords/proylaea.h"
#include "foundation/coords/proylambert.h"
#include "proj_bench.h"

namespace {

std::unique_ptr<TProyeccionVirtual> Lcc2() {
  auto p = std::make_unique<TProyeccionLambert_2SP>();
  p->lat1 = 44, p->lat2 = 49, p->lat0 = 46.5, p->lon0 = 3, p->fe = 700000, p->fn = 6600000;
  p->Calculos();
  return p;
}

std::unique_ptr<TProyeccionVirtual> Lcc1() {
  auto p = std::make_unique<TProyeccionLambert_1SP>();
  p->lat0 = 46.8, p->lon0 = 2.337229166666667, p->k0 = 0.99987742, p->fe = 600000, p->fn = 2200000;
  p->Calculos();
  return p;
}

std::unique_ptr<TProyeccionVirtual> Laea() {
  auto p = std::make_unique<TProyeccionLambert_AzimuthalEqualArea>();
  p->lat0 = 52, p->lon0 = 10, p->fe = 4321000, p->fn = 3210000;
  p->Calculos();
  return p;
}

std::unique_ptr<TProyeccionVirtual> Aea() {
  auto p = std::make_unique<TProyeccionAlbers>();
  p->lat1 = 29.5, p->lat2 = 45.5, p->latOrigen = 23, p->lonOrigen = -96;
  p->Calculos();
  return p;
}

const bool kRegistrado = proj_bench::Registra({
    {"Lcc2SP", "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=WGS84", Lcc2,
     -7, 13, 36.5, 56.5},
    {"Lcc1SP",
     "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=2.337229166666667 +k_0=0.99987742 +x_0=600000 +y_0=2200000 "
     "+ellps=WGS84",
     Lcc1, -7.7, 12.3, 36.8, 56.8},
    {"Laea", "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=WGS84", Laea, 0, 20, 42, 62},
    {"Albers", "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=WGS84", Aea, -106, -86, 28, 48},
});

}  // namespace
