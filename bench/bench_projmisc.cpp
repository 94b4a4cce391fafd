// Oblique and spherical stereographic, polyconic, Swiss grid, earth-centred
// cartesian, equirectangular and an Indian grid zone against PROJ. All on
// WGS 84 (datum 0 of the built-in datum list), except the Swiss grid, whose
// polynomials stand for the oblique Mercator on Bessel.

#include "foundation/coords/proyecef.h"
#include "foundation/coords/proyindia.h"
#include "foundation/coords/proypolyconic.h"
#include "foundation/coords/proystereo.h"
#include "proj_bench.h"

namespace {

enum { kSterea, kStere, kPoly, kSuiza, kEcef, kEqc, kIndia };

std::unique_ptr<TProyeccionVirtual> Crea(int k) {
  switch (k) {
    case kSterea: {
      auto p = std::make_unique<TProyeccionObliqueStereographic>();
      p->lat0 = 52.15616055555555, p->lon0 = 5.38763888888889, p->k0 = 0.9999079, p->fe = 155000, p->fn = 463000;
      p->Calculos();
      return p;
    }
    case kStere: {
      auto p = std::make_unique<TProyeccionStereographic>();
      p->lat0 = 40, p->lon0 = -3, p->indiceDatum = 0;
      p->Calculos();
      return p;
    }
    case kPoly: {
      auto p = std::make_unique<TProyeccionPolyconic>();
      p->lon0 = -54;
      p->Calculos();
      return p;
    }
    case kSuiza: return std::make_unique<TProyeccionSuiza>();
    case kEcef: return std::make_unique<TProyeccionECEF>(EProyeccion(32));
    case kEqc: return std::make_unique<TProyeccionEquirectangular>();
    default: return std::make_unique<TProyeccion_IGRS_IIA>();
  }
}

template <int k>
std::unique_ptr<TProyeccionVirtual> Una() {
  return Crea(k);
}

const bool kRegistrado = proj_bench::Registra({
    {"ObliqueStereographic",
     "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 "
     "+ellps=WGS84",
     Una<kSterea>, -4.6, 15.4, 42.2, 62.2},
    {"Stereographic", "+proj=stere +lat_0=40 +lon_0=-3 +k_0=1 +x_0=250000 +y_0=150000 +R=6378137", Una<kStere>, -13,
     7, 30, 50},
    {"Polyconic", "+proj=poly +lon_0=-54 +R=6378137 +y_0=20037508.342789244", Una<kPoly>, -64, -44, -10, 10},
    {"Swiss",
     "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 "
     "+ellps=bessel",
     Una<kSuiza>, 6.2, 10.2, 44.8, 48.8},
    {"ECEF", "+proj=cart +ellps=WGS84", Una<kEcef>, -80, 80, -80, 80, true},
    {"Equirectangular", "+proj=eqc +lat_ts=46.50000129398039 +R=6378137.177487832", Una<kEqc>, -80, 80, -80, 80},
    {"IndianIIA",
     "+proj=lcc +lat_1=26 +lat_0=26 +lon_0=74 +k_0=0.99878641 +x_0=2743196.4 +y_0=914398.8 +ellps=WGS84",
     Una<kIndia>, 64, 84, 16, 36},
});

}  // namespace
