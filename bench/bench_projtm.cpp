// Transverse Mercator (general and British grid), MGRS (UTM arithmetic in
// a fixed zone), spherical and ellipsoidal Mercator against PROJ on WGS 84.
// PROJ's tmerc is its exact (Poder/Engsager) algorithm. The transverse
// Mercators keep within 3 degrees of their central meridian.

#include "foundation/coords/proymercator.h"
#include "foundation/coords/proymgrs.h"
#include "foundation/coords/proytm.h"
#include "proj_bench.h"

namespace {

using proj_bench::Caso;

std::unique_ptr<TProyeccionVirtual> MGRS31U() {
  auto p = std::make_unique<TProyeccionMGRS>();
  TZona z;
  z.numero = 31;
  z.letra = 'U';
  p->Set_Zona_UTM(z);
  return p;
}

const bool kRegistrado = proj_bench::Registra({
    {"TM", "+proj=tmerc +lat_0=0 +lon_0=3 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84",
     [] { return std::make_unique<TProyeccionTransversalMercator>(); }, 0, 6, -60, 60},
    {"BNG", "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=WGS84",
     [] { return std::make_unique<TProyeccion_TM_BNG>(); }, -5, 1, 49, 61},
    {"MGRS", "+proj=utm +zone=31 +ellps=WGS84", MGRS31U, 0, 6, 0, 80},
    {"Mercator", "+proj=merc +R=6378137", [] { return std::make_unique<TProyeccionMercator>(); }, -180, 180, -80,
     80},
    {"MercatorElliptical", "+proj=merc +ellps=WGS84",
     [] { return std::make_unique<TProyeccionMercatorElliptical>(); }, -180, 180, -80, 80},
});

}  // namespace
