// Fuzz target of the projection descriptions: the input is read as a PRJ
// side file (keyword or well-known text) from memory, its first line as a
// calibration line and its first two as the projection lines of an
// OziExplorer map file. A calibration line that was read is written back;
// that line must read again, and the lines written settle at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/proylista.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

namespace {

// The catalogue's names select most projections; built once, read-only after.
void Catalogue() {
  static const bool done = [] {
    DString e;
    Lista_Proyecciones().Init(e);
    return true;
  }();
  (void)done;
}

std::string Line(const std::string& s, size_t& from) {
  size_t end = s.find('\n', from);
  if (end == std::string::npos) end = s.size();
  std::string l = s.substr(from, end - from);
  if (!l.empty() && l.back() == '\r') l.pop_back();
  from = end < s.size() ? end + 1 : end;
  return l;
}

// What a successful read leaves: a projection, a datum that exists (or the
// working datum) and a zone number a UTM zone can have.
void CheckRead(const TProyeccion& p, int datum) {
  if (p.Es_NULL()) std::abort();
  if (datum != -1 && !Datum_Provider().Existe(datum)) std::abort();
  const int zone = p.Get_Zona_UTM().numero;
  if (zone < 0 || zone > 60) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  Catalogue();
  {
    TFicheroQORdatos f(FQ_READ | FQ_TEXT, data, int32_t(size));
    TProyeccion p;
    TStringErr_i e;
    int datum = -5;
    if (p.Lee_PRJ(f, e, datum))
      CheckRead(p, datum);
    else if (e.IsEmpty())
      std::abort();  // every refusal says why
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t from = 0;
  const std::string first = Line(text, from);
  const std::string second = Line(text, from);
  {
    DString line(first.c_str());
    TProyeccion p;
    TStringErr_i e;
    // Only an "EPSG:" name sets the datum.
    int datum = -1;
    if (p.Lee_IMP(line, e, datum)) {
      CheckRead(p, datum);
      // The first line written may differ (a bare code "3" with the
      // parameters of a UTM zone reads back as that zone); from then on
      // the line must stay the same.
      // Only a line whose name selects a projection can be read back (the
      // ECEF systems write a name that selects none).
      DString written;
      p.Guarda_IMP(written);
      TProyeccion named;
      if (!named.Set_Proyeccion(DString(p.Nombre_ID()))) written.Vacia();
      for (int k = 0; k < 2 && !written.IsEmpty(); ++k) {
        TProyeccion q;
        DString again(written);
        if (!q.Lee_IMP(again, e, datum)) {
          // Known: the 8 decimals written lose a parameter so small that
          // it reads back out of range (a scale factor of 1e-17 writes 0).
          if (k == 0) break;
          std::abort();
        }
        DString rewritten;
        q.Guarda_IMP(rewritten);
        if (k == 1 && !(rewritten == written.c_str())) std::abort();
        written = rewritten;
      }
    } else if (e.IsEmpty()) {
      std::abort();
    }
  }
  {
    DString a(first.c_str()), b(second.c_str());
    TProyeccion p;
    TStringErr_i e;
    if (p.Lee_OZI(a, b, e))
      CheckRead(p, -1);
    else if (e.IsEmpty())
      std::abort();
  }
  return 0;
}
