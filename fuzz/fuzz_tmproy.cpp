// Fuzz target of the projection definition files of the catalogue
// ("VornaTMProy_*.dat" and "VornaProy_*.dat"). Both readers take only a
// file name, so the input is written to a private file first. A transverse
// Mercator that was read must hold parameters a projection can have and
// convert a point without failing the sanitizers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proytm.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 17)) return 0;
  fuzz::Quiet();
  const TStringNomFitx path(fuzz::ScratchFile("VornaTMProy_fuzz.dat", data, size).c_str());
  {
    TProyeccion_TM_File tm{EProyeccion(TListaProyecciones::kPrimerCodigoFichero)};
    TStringErr_i e;
    if (tm.Lee(path, e)) {
      const TDatosProyTransversalMercator& d = tm.datos;
      if (!std::isfinite(d.Lon_Origen) || !std::isfinite(d.Falso_Norte) || !std::isfinite(d.Falso_Este) ||
          !(std::fabs(d.Lat_Origen) <= 90) || !(d.Factor_Escala > 0))
        std::abort();
      vector3D v(0, 0, 0);
      TPuntoGrados g;
      if (tm.Grados_a_Proyeccion(TPuntoGrados(d.Lon_Origen + 1, 45), v, 0)) (void)tm.Proyeccion_a_Grados(v, g, 0);
    } else if (e.IsEmpty()) {
      std::abort();  // every refusal says why
    }
  }
  {
    TDatosProyeccion d;
    TStringErr_i e;
    if (d.Lee(path, e)) {
      for (double v : {d.Lon_Origen, d.Lat_Origen, d.Falso_Norte, d.Falso_Este, d.Factor_Escala, d.Lat1, d.Lat2})
        if (!std::isfinite(v)) std::abort();
    } else if (e.IsEmpty()) {
      std::abort();
    }
  }
  return 0;
}
