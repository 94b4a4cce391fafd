// Fuzz target of the extra point-field lines of track files: the TRK "X"
// header and "x" value lines, and the IGC "LXVL FIELD:", "I" and "B"
// records, plus a point's attachment lines. Values written back from a
// block read again into the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "elements/tracks/camposxtra.h"
#include "elements/tracks/puntvol.h"
#include "foundation/text/stringerr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string in(reinterpret_cast<const char*>(data), size);
  TCamposPuntVol tabla;
  VectorS<TEnumCampo> lx{4, 4};
  TPuntVol punto;
  size_t pos = 0;
  while (pos <= in.size()) {
    size_t fin = in.find('\n', pos);
    if (fin == std::string::npos) fin = in.size();
    const std::string s = in.substr(pos, fin - pos);
    pos = fin + 1;
    const DString linea(s.c_str());
    if (s.empty()) continue;
    switch (s[0]) {
      case 'X':
        tabla.Lee_Cabecera_Trk(linea);
        if (tabla.total_bits < 0 || tabla.total_bits > 16 * tabla.Numero()) std::abort();
        break;
      case 'L':
        TCamposPuntVol::Lee_Field_CampoI_IGC(s.c_str(), lx);
        break;
      case 'I':
        tabla.Lee_CampoI_IGC(linea, &lx);
        tabla.CalculaParams_ExtraDataBin(true);
        break;
      case 'B':
        for (int i = 0; i < tabla.Numero(); ++i) {
          double v;
          tabla[i].Lee_Valor_Str(v, linea);
        }
        break;
      case 'x': {
        const int n = tabla.sizeof_DatosExtraBin();
        std::vector<uint8_t> b(n > 8 ? n : 8, 0xFF);
        TStringErr err(eReported);
        if (!tabla.LeeDatosExtraBin(b.data(), linea.SubString(1), err, n > 8, int(b.size()))) break;
        DString text;
        text.SetPrecision_Floats(6);
        tabla.GuardaDatosExtraBin(b.data(), text, n > 8);
        // A value at the bottom of its range may step below it once; after
        // that the text stays as it is.
        std::vector<uint8_t> c(b.size(), 0xFF);
        if (!tabla.LeeDatosExtraBin(c.data(), text, err, n > 8, int(c.size()))) std::abort();
        DString text2, text3;
        text2.SetPrecision_Floats(6);
        text3.SetPrecision_Floats(6);
        tabla.GuardaDatosExtraBin(c.data(), text2, n > 8);
        std::vector<uint8_t> d(b.size(), 0xFF);
        if (!tabla.LeeDatosExtraBin(d.data(), text2, err, n > 8, int(d.size()))) std::abort();
        tabla.GuardaDatosExtraBin(d.data(), text3, n > 8);
        if (!(text2 == text3)) std::abort();
        break;
      }
      default:
        punto.Lee_Contenedor(linea, &punto, s[0] == 'A');
        break;
    }
  }
  return 0;
}
