#include <cmath>
#include <cstdint>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyvirtual.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/palabrasstr.h"
#include "foundation/text/vectors.h"

namespace {

// Southern northings are written on top of their false northing, so the
// hemisphere survives a zone text without a band letter.
constexpr double kNorteSur = 10000000.0;

// The value of a word, negative when a letter after its first character is
// S or W.
double Numero_Palabra(const CDString& w) {
  double v = w.atof();
  if (w.strchr(1, 'S') >= 0 || w.strchr(1, 'W') >= 0) v = -v;
  return v;
}

bool Es_Latitud(const CDString& w) { return w.strchr(1, 'N') >= 0 || w.strchr(1, 'S') >= 0; }

// What a display shows for a position its system cannot express.
constexpr const char* kSinTexto = "---";

// The catalogue's MGRS object writes the grid reference of the UTM point.
void Texto_MGRS(const TPuntoCoord& p, DString& s, int datum) {
  TPuntoUTM u;
  const TProyeccionVirtual* mgrs = Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(41));
  if (mgrs && p.A_UTM(u, datum)) {
    TPuntoProyZona z;
    z.x = u.x;
    z.y = u.y;
    z.zona = u.zona.Str();
    if (mgrs->Proy_a_Str(z, s, 0)) return;
  }
  s.Vacia();
  s << kSinTexto;
}

// A projected value rounded half up to whole units. Values that do not fit
// a 64-bit integer (or are not numbers) cannot be shown.
bool Entero_Redondeado(double v, int64_t& n) {
  const double r = std::trunc(v + 0.5);
  if (!(std::fabs(r) < 9.0e18)) return false;
  n = static_cast<int64_t>(r);
  return true;
}

void Texto_Proyectado(const TPuntoCoord& p, EProyeccion sistema, DString& s, bool tabs, int datum) {
  const TProyeccionVirtual* proy = Lista_Proyecciones().Proyeccion_Tipo(sistema);
  TPuntoCoordE e;
  e = p;
  // Without the system's formula, or when it refuses the position, there
  // are no x and y to show: zeros would read as a real place.
  if (!proy || !e.Set_Tipo_Coords(sistema, true, datum)) {
    s << kSinTexto;
    return;
  }
  double x = e.Get_x(), y = e.Get_y();
  DString zona;
  TPuntoProyZona z;
  z.x = x;
  z.y = y;
  z.zona = "31T";
  if (proy->Proy_a_Str(z, s, 0)) return;
  s.Vacia();
  TPuntoProyZona z2;
  if (!proy->Proyeccion_a_ProyZona(z, z2)) {
    s << kSinTexto;
    return;
  }
  x = z2.x;
  y = z2.y;
  zona = z2.zona;
  int64_t ix = 0, iy = 0;
  if (!Entero_Redondeado(x, ix) || !Entero_Redondeado(y, iy)) {
    s.Vacia();
    s << kSinTexto;
    return;
  }
  if (zona != "") s << zona << (tabs ? "\t" : "  ");
  if (!tabs) s << "x=";
  DString n;
  n.Dsprintf("%lld", static_cast<long long>(ix));
  s << n << (tabs ? "\t" : "  y=");
  n.Dsprintf("%lld", static_cast<long long>(iy));
  s << n;
}

}  // namespace

void TPuntoCoord::Coord_a_String(DString& s, bool tabs, int datum) const {
  Coord_a_String(static_cast<EProyeccion>(Config_Coordenadas().Sistema()), s, tabs, datum);
}

void TPuntoCoord::Coord_a_String(EProyeccion sistema, DString& s, bool tabs, int datum) const {
  s.Vacia();
  if (!Rellenado()) return;
  if (sistema == 0) {
    TPuntoUTM u;
    A_UTM(u, datum);
    DString x, y;
    u.Str_X(x);
    u.Str_Y(y);
    s << u.zona.Str() << (tabs ? "\t" : "  x=") << x << (tabs ? "\t" : "  y=") << y;
  } else if (sistema == 1) {
    TPuntoGrados g;
    A_Grados(g, datum);
    g.A_Str(s, tabs, -1);
  } else if (sistema == 41) {
    Texto_MGRS(*this, s, datum);
  } else {
    Texto_Proyectado(*this, sistema, s, tabs, datum);
  }
}

void TPuntoCoord::Coord_a_String_X(DString& s) const {
  if (Config_Coordenadas().Sistema() != 0) {
    TPuntoGrados g;
    A_Grados(g, -1);
    g.A_Str_X(s, -1);
    return;
  }
  TPuntoUTM u;
  A_UTM(u, -1);
  DString t;
  t.Dsprintf("%02d  %06d", int(u.zona.numero), static_cast<int>(u.x));
  s << t;
}

void TPuntoCoord::Coord_a_String_Y(DString& s) const {
  if (Config_Coordenadas().Sistema() != 0) {
    TPuntoGrados g;
    A_Grados(g, -1);
    g.A_Str_Y(s, -1);
    return;
  }
  TPuntoUTM u;
  A_UTM(u, -1);
  s.Vacia();
  s.Dsprintf("%07d", static_cast<int>(u.y));
}

bool TPuntoCoord::A_ProyStandard(EProyeccion sistema, DString& zona, double& x, double& y, int) const {
  if (sistema == 1) {
    TPuntoGrados g;
    A_Grados(g, -1);
    x = g.x;
    y = g.y;
    zona.Vacia();
    zona << "A";
    return true;
  }
  if (sistema == 0) {
    TPuntoUTM u;
    A_UTM(u, -1);
    x = u.x;
    y = u.y;
    zona = u.zona.Str();
    if (u.zona.Es_Sur()) y += kNorteSur;
    return true;
  }
  return false;
}

void TPuntoCoord::Graba_Str(DString& out, const char* separador, EProyeccion sistema) const {
  DString zona;
  double x = 0, y = 0;
  // Other systems have no standard fields: an empty zone and zeros.
  A_ProyStandard(sistema, zona, x, y, -1);
  const char sep = separador && *separador ? *separador : ',';
  out << zona << sep;
  out.SetPrecision_Floats(sistema == 1 ? 8 : 1);
  if (sistema == 1) {
    char ns = 'N', ew = 'E';
    if (y < 0) {
      ns = 'S';
      y = -y;
    }
    if (x < 0) {
      ew = 'W';
      x = -x;
    }
    out << y << TPuntoGrados::CharGrados() << ns << sep << x << TPuntoGrados::CharGrados() << ew;
  } else {
    out << x << sep << y;
  }
}

bool TPuntoCoord::Lee_ProyStandard(EProyeccion sistema, const char* zona, double x, double y, int) {
  if (sistema == 1) {
    *this = TPuntoGrados(x, y);
    return true;
  }
  if (sistema == 0) {
    TPuntoUTM u;
    u.zona = zona ? zona : "";
    u.x = x;
    u.y = u.zona.Es_Sur() ? y - kNorteSur : y;
    *this = u;
    return true;
  }
  return false;
}

namespace {

template <class Lista>
bool Lee_Palabras(TPuntoCoord& p, const Lista& palabras, int n, int i, EProyeccion sistema) {
  if (n < 3 || i < 0 || i + 2 >= n) return false;
  const CDString zona = palabras[i];
  const CDString w1 = palabras[i + 1];
  const CDString w2 = palabras[i + 2];
  double a = Numero_Palabra(w1), b = Numero_Palabra(w2);
  if (Es_Latitud(w1)) std::swap(a, b);
  return p.Lee_ProyStandard(sistema, zona.c_str(), a, b, -1);
}

}  // namespace

bool TPuntoCoord::Lee_Str(VectorS<DString>& palabras, int i, EProyeccion sistema) {
  return Lee_Palabras(*this, palabras, palabras.Numero(), i, sistema);
}

bool TPuntoCoord::Lee_Str(const TPalabrasStr& palabras, int i, EProyeccion sistema) {
  return Lee_Palabras(*this, palabras, palabras.Numero(), i, sistema);
}

bool TPuntoCoord::Lee_Str(const DString& texto, const char* separadores, EProyeccion sistema) {
  DString copia = texto;
  TPalabrasStr palabras(copia, separadores, 3, false, true);
  return Lee_Str(palabras, 0, sistema);
}
