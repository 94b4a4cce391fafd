#include "foundation/coords/puntoutm.h"

#include <cmath>
#include <cstring>

#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

TZona& TZona::operator=(const char* texto) {
  if (!texto || !texto[0] || !texto[1]) return *this;
  char dos[3] = {texto[0], texto[1], 0};
  numero = static_cast<int8_t>(atoi(dos));
  letra = texto[2] ? static_cast<char>(toupper(static_cast<unsigned char>(texto[2]))) : 'T';
  return *this;
}

DString TZona::Str() const {
  DString s;
  if (numero == 0 && letra == 0) return s;
  s.Dsprintf("%02d%c", numero, letra);
  return s;
}

void TZona::Set_Letra_NS(char hemisferio) { letra = (hemisferio == 'N' || hemisferio == 'n') ? 'T' : 'G'; }

namespace {
// Northings on the central meridian of 8, 16, ... 80 and 84 degrees.
constexpr double kNortesBanda[] = {884308,  1768957, 2654263, 3540490, 4427834, 5316405,
                                   6206218, 7097190, 7989151, 8881849, 9328381};
}  // namespace

void TZona::Set_Letra_UTMs(double n, bool norte) {
  if (norte) {
    if (!(n > 0)) return;
    // Bands N..X each up to the northing of their top latitude; X runs to 84.
    static const char kNorte[] = "NPQRSTUVW";
    for (int i = 0; i < 9; ++i) {
      if (n <= kNortesBanda[i]) {
        letra = kNorte[i];
        return;
      }
    }
    letra = n <= kNortesBanda[10] ? 'X' : 'Z';
    return;
  }
  if (n < 0) {
    letra = 'T';
    return;
  }
  double d = 10000000.0 - n;
  if (d < 0) return;
  static const char kSur[] = "MLKJHGFEDC";
  for (int i = 0; i < 10; ++i) {
    if (d < kNortesBanda[i]) {
      letra = kSur[i];
      return;
    }
  }
  letra = 'A';
}

namespace {
void Str_Metros(DString& s, double v) {
  if (Config_Coordenadas().Precision_Display() == 2)
    s.Dsprintf("%.2f", v);
  else
    s.Dsprintf("%d", RoundIntI(v));
}
}  // namespace

void TPuntoUTM::Str_X(DString& s) const { Str_Metros(s, x); }
void TPuntoUTM::Str_Y(DString& s) const { Str_Metros(s, y); }

bool TPuntoUTM::Lee_X_Y(const char* tx, const char* ty, int z, char hemisferio, DString&) {
  x = Datof(tx ? tx : "");
  y = Datof(ty ? ty : "");
  zona.numero = static_cast<int8_t>(z);
  zona.Set_Letra_NS(hemisferio);
  return true;
}

bool TPuntoUTM::Lee_X_Y(const char* tx, const char* ty, const char* z, DString& error) {
  x = Datof(tx ? tx : "");
  y = Datof(ty ? ty : "");
  zona = z;
  if (!zona.Ok()) {
    error = "Error in the UTM zome. It must be a value between 1 and 60";
    return false;
  }
  if (std::fabs(y) > 9886785.0) {
    error = "Error in the Y Coordinate";
    error << "(" << y << ")";
    return false;
  }
  if (x < 50000.0 || x > 950000.0) {
    error = "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000";
    return false;
  }
  return true;
}

void TPuntoUTM::SetBaseNorte() {
  if (!zona.Es_Sur()) return;
  y -= 10000000.0;
  zona.letra = 'T';
}

void TPuntoUTM::Efectua_Offset(const vector3D& d) {
  x += d.x;
  y += d.y;
  altura = static_cast<float>(altura + d.z);
}

void TPuntoUTM::Graba(TFicheroQOR& f) const {
  f << x << y << altura << static_cast<char>(zona.numero) << zona.letra;
}

void TPuntoUTM::Lee(TFicheroQOR& f) {
  char n = 0;
  f >> x >> y >> altura >> n >> zona.letra;
  zona.numero = static_cast<int8_t>(n);
}

int Compara_UTMX(const TPuntoUTM& a, const TPuntoUTM& b) {
  if (a.zona.numero < b.zona.numero) return -1;
  if (a.zona.numero > b.zona.numero) return 1;
  if (a.x < b.x) return -1;
  if (a.x > b.x) return 1;
  return 0;
}

int Compara_UTMY(const TPuntoUTM& a, const TPuntoUTM& b) {
  if (a.y < b.y) return -1;
  if (a.y > b.y) return 1;
  return 0;
}

TPuntoUTM minimo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b) {
  TPuntoUTM r(a);
  if (Compara_UTMX(a, b) > 0) {
    r.x = b.x;
    r.zona = b.zona;
  }
  return r;
}

TPuntoUTM maximo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b) {
  TPuntoUTM r(a);
  if (Compara_UTMX(a, b) < 0) {
    r.x = b.x;
    r.zona = b.zona;
  }
  return r;
}
