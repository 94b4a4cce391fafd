#include <cmath>

#include "foundation/coords/configcoords.h"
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
  } else {
    s << "---";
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
