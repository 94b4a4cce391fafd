#include "foundation/coords/proytm.h"

#include <cmath>
#include <cstring>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace {

// Longest number text taken, and most digits before the decimal separator
// (within what Datof reads exactly); real values need far fewer.

char Mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

DString Plegado(const char* s, char (*f)(char)) {
  DString r;
  for (; *s; ++s) r << f(*s);
  return r;
}

// Only a factor that is not positive breaks the inverse; any other is the
// definition's business.
bool Escala_Valida(double k) { return std::isfinite(k) && k > 0; }

// British and Irish squares: five rows of five letters, south to north.
const char kTablaBNG[5][6] = {"VWXYZ", "QRSTU", "LMNOP", "FGHJK", "ABCDE"};

// Row and column of a letter among the first `columnas` columns.
bool Busca_Letra_BNG(char c, int columnas, int& fila, int& columna) {
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < columnas; ++j)
      if (kTablaBNG[i][j] == c) {
        fila = i;
        columna = j;
        return true;
      }
  return false;
}

// Whole 100 km or 500 km steps of a grid value, truncated toward zero. The
// range test comes first, so a huge or NaN value never reaches the cast.
bool Cociente(double v, double paso, int maximo, int& q) {
  if (!(v >= 0) || !(v < paso * (maximo + 1))) return false;
  q = static_cast<int>(v / paso);
  return q <= maximo;
}

}  // namespace

// ------------------------------------------------------------ general TM

TProyeccionTransversalMercator::TProyeccionTransversalMercator()
    : TProyeccionTransversalMercator(EProyeccion(3), "Transversal Mercator", 3.0, 0.0, 0.0, 500000.0, 0.9996) {}

TProyeccionTransversalMercator::TProyeccionTransversalMercator(EProyeccion codigo, const char* id, double lonOrigen,
                                                               double latOrigen, double falsoNorte, double falsoEste,
                                                               double factorEscala)
    : TProyeccionVirtual(codigo) {
  nombreID = id;
  datos.Lon_Origen = lonOrigen;
  datos.Lat_Origen = latOrigen;
  datos.Falso_Norte = falsoNorte;
  datos.Falso_Este = falsoEste;
  datos.Factor_Escala = factorEscala;
}

bool TProyeccionTransversalMercator::Parametros_Validos(const TDatosProyTransversalMercator& d) {
  return std::isfinite(d.Lon_Origen) && std::isfinite(d.Falso_Norte) && std::isfinite(d.Falso_Este) &&
         std::fabs(d.Lat_Origen) <= 90.0 && Escala_Valida(d.Factor_Escala);
}

void TProyeccionTransversalMercator::Guarda_IMP(DString& texto) const {
  Anyade_Decimales_IMP(texto,
                       {datos.Lon_Origen, datos.Lat_Origen, datos.Falso_Norte, datos.Falso_Este, datos.Factor_Escala});
}

bool TProyeccionTransversalMercator::Lee_IMP(VectorS<DString>& items) {
  double v[5];
  if (!Lee_Decimales_Items(items, 5, v)) return false;
  TDatosProyTransversalMercator d;
  d.Lon_Origen = v[0];
  d.Lat_Origen = v[1];
  d.Falso_Norte = v[2];
  d.Falso_Este = v[3];
  d.Factor_Escala = v[4];
  if (!Parametros_Validos(d)) return false;
  datos = d;
  return Calculos();
}

bool TProyeccionTransversalMercator::Lee_OZI(VectorS<DString>& items) {
  double v[5];
  if (!Lee_Decimales_Items(items, 5, v)) return false;
  TDatosProyTransversalMercator d;
  d.Lat_Origen = v[0];
  d.Lon_Origen = v[1];
  d.Factor_Escala = v[2];
  d.Falso_Este = v[3];
  d.Falso_Norte = v[4];
  if (!Parametros_Validos(d)) return false;
  datos = d;
  return true;
}

bool TProyeccionTransversalMercator::Lee_Params_WKT(TItemXML& projcs, TStringErr& error) {
  int bits = 0;
  for (int i = 0; i < projcs.Numero(); ++i) {
    if (!projcs.Existe(i)) continue;
    TItemXML& p = projcs[i];
    if (!(p.nombre == "PARAMETER") || p.Numero() != 1) continue;
    double v;
    // A value that is no number counts as missing.
    if (!Lee_Decimal(p[0].valor.c_str(), v)) continue;
    const DString clave = Plegado(p.valor.c_str(), Minuscula);
    if (clave == "latitude_of_origin") {
      datos.Lat_Origen = v;
      bits |= 1;
    } else if (clave == "central_meridian") {
      datos.Lon_Origen = v;
      bits |= 2;
    } else if (clave == "scale_factor") {
      datos.Factor_Escala = v;
      bits |= 4;
    } else if (clave == "false_easting") {
      datos.Falso_Este = v;
      bits |= 8;
    } else if (clave == "false_northing") {
      datos.Falso_Norte = v;
      bits |= 16;
    }
  }
  if (bits != 31) {
    error = "WKT parameters needed for projection TM";
    return false;
  }
  if (!Calculos()) {
    error = "WKT parameters out of range for projection TM";
    return false;
  }
  return true;
}

bool TProyeccionTransversalMercator::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  vector2D xy;
  const bool ok = Grados_a_TM(g, xy, datum, datos);
  out.x = xy.x;
  out.y = xy.y;
  out.z = g.altura;
  return ok;
}

bool TProyeccionTransversalMercator::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  g.altura = static_cast<float>(v.z);
  return TM_a_Grados(vector2D(v.x, v.y), g, datum, datos);
}

void TProyeccionTransversalMercator::GetParams(TParamsProy& lista, bool editable) {
  if (editable && standard) return;
  lista.Anyade_Coord(datos.Lon_Origen, "Lon Origin", false);
  lista.Anyade_Coord(datos.Lat_Origen, "Lat Origin", true);
  lista.Anyade_Double(datos.Falso_Norte, "False Northing");
  lista.Anyade_Double(datos.Falso_Este, "False Easting");
  lista.Anyade_Double(datos.Factor_Escala, "Scale Factor");
}

bool TProyeccionTransversalMercator::Calculos() { return Parametros_Validos(datos); }

bool TProyeccionTransversalMercator::LeeDatosStandard(const TDatosProyeccion& d, EProyeccion codigo,
                                                      TStringErr& error) {
  if (!Toma_Datos_Standard(d, codigo, 255, error)) return false;
  datos.Lat_Origen = d.Lat_Origen;
  datos.Lon_Origen = d.Lon_Origen;
  datos.Falso_Este = d.Falso_Este;
  datos.Falso_Norte = d.Falso_Norte;
  datos.Factor_Escala = d.Factor_Escala;
  standard = true;
  return Calculos();
}

bool TProyeccionTransversalMercator::Corta_Rect_Rejilla(TRectCoord& rect) const {
  rect.Excluye_Longs(datos.Lon_Origen - 40.1, datos.Lon_Origen + 40.1);
  return true;
}

void TProyeccionTransversalMercator::GetFalseNE(vector2D& fe_fn) {
  fe_fn.x = datos.Falso_Este;
  fe_fn.y = datos.Falso_Norte;
}

TProyeccionVirtual* TProyeccionTransversalMercator::Crea_Copia() const {
  auto* c = new TProyeccionTransversalMercator();
  c->datos = datos;
  c->standard = standard;
  return c;
}

// ------------------------------------------------------------ British grid

TProyeccion_TM_BNG::TProyeccion_TM_BNG()
    // The scale factor is the grid's defining 0.9996012717; the rounded
    // 0.9996013 puts northings in Scotland about 4 cm off.
    : TProyeccion_TM_Grid(EProyeccion(6), "BGN (British National Grid)", -2.0, 49.0, -100000.0, 400000.0,
                          0.9996012717) {
  datumPreferido = Datum_Provider().Obten_Datum_Str("Ord Srvy Grt Britn");
}

bool TProyeccion_TM_BNG::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const {
  z.x = v.x;
  z.y = v.y;
  z.norte = true;
  z.zona.Vacia();
  int d, c;
  if (!Cociente(v.x, 500000.0, 2, d) || !Cociente(v.y, 500000.0, 3, c)) {
    z.zona = "--";
    return true;
  }
  z.zona << kTablaBNG[c + 1][d + 2];
  z.x -= d * 500000.0;
  z.y -= c * 500000.0;
  int p, m;
  if (!Cociente(z.x, 100000.0, 4, p) || !Cociente(z.y, 100000.0, 4, m)) return true;
  z.zona << kTablaBNG[m][p];
  z.x -= p * 100000.0;
  z.y -= m * 100000.0;
  return true;
}

bool TProyeccion_TM_BNG::ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const {
  v.x = z.x;
  v.y = z.y;
  int i, j;
  if (Busca_Letra_BNG(z.zona[0], 5, i, j)) {
    v.x += (j - 2) * 500000.0;
    v.y += (i - 1) * 500000.0;
  }
  if (z.zona[0] && Busca_Letra_BNG(z.zona[1], 5, i, j)) {
    v.x += j * 100000.0;
    v.y += i * 100000.0;
  }
  return true;
}

TProyeccionVirtual* TProyeccion_TM_BNG::Crea_Copia() const {
  auto* c = new TProyeccion_TM_BNG();
  c->datos = datos;
  c->nombreID = nombreID;
  return c;
}

// ------------------------------------------------------------ Irish grid

TProyeccion_TM_Irish::TProyeccion_TM_Irish()
    : TProyeccion_TM_Grid(EProyeccion(7), "Irish Grid", -8.0, 53.5, 250000.0, 200000.0, 1.000035) {
  datumPreferido = Datum_Provider().Obten_Datum_Str("Ireland 1965");
}

bool TProyeccion_TM_Irish::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const {
  z.x = v.x;
  z.y = v.y;
  z.norte = true;
  z.zona.Vacia();
  int p, c;
  if (!Cociente(v.x, 100000.0, 3, p) || !Cociente(v.y, 100000.0, 4, c)) {
    z.zona = "--";
    return true;
  }
  z.zona << kTablaBNG[c][p];
  z.x -= p * 100000.0;
  z.y -= c * 100000.0;
  return true;
}

bool TProyeccion_TM_Irish::ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const {
  v.x = z.x;
  v.y = z.y;
  int i, j;
  // The fifth column (E, K, P, U, Z) lies east of the island.
  if (Busca_Letra_BNG(z.zona[0], 4, i, j)) {
    v.x += j * 100000.0;
    v.y += i * 100000.0;
  }
  return true;
}

TProyeccionVirtual* TProyeccion_TM_Irish::Crea_Copia() const {
  auto* c = new TProyeccion_TM_Irish();
  c->datos = datos;
  return c;
}

// ------------------------------------------------------------ definition files

TProyeccion_TM_File::TProyeccion_TM_File(EProyeccion codigo)
    : TProyeccionTransversalMercator(codigo, "Transversal Mercator", 5.38763, 0.0, -5316592.0, 155000.0, 0.9999079) {}

TProyeccionVirtual* TProyeccion_TM_File::Crea_Copia() const {
  auto* c = new TProyeccion_TM_File(tipo);
  c->nombreID = nombreID;
  c->datos = datos;
  c->datumPreferido = datumPreferido;
  c->ficheroDefinicion = ficheroDefinicion;
  return c;
}

bool TProyeccion_TM_File::Lee(const TStringNomFitx& fichero, TStringErr& error) {
  TFicheroQOR f;
  if (!f.Abre(fichero, FQ_READ | FQ_TEXT, &error)) return false;
  ficheroDefinicion = fichero.nom_fitx_ext();
  const int64_t n = f.FileSize64() - f.PosActual64();
  if (n > kTamanyoMaximo) {
    error = "TM definition file too large";
    return false;
  }
  DString texto;
  if (n > 0 && f.Lee_Todo_Str(texto, true) == 0) {
    TFicheroQOR::ComposeStringError(&error, false, fichero, nullptr);
    return false;
  }
  return Lee_Texto(texto, error);
}

bool TProyeccion_TM_File::Lee_Texto(const DString& texto, TStringErr& error) {
  // Sample:
  //   VERSION=1
  //   PROJECTION=Transversal Mercator
  //   NAME=Gauss-Kruger zone 3
  //   LON_ORIGIN=9
  //   ...
  VectorS<DString> lineas(16, 16);
  texto.Separa_En_Palabras("\r\n", lineas);
  int bits = 0;
  for (int i = 0; i < lineas.Numero(); ++i) {
    if (!lineas.Existe(i)) continue;
    DString linea = lineas[i];
    // A line of blanks is an empty line.
    linea.Trim();
    if (linea.IsEmpty()) continue;
    const int igual = linea.strchr('=');
    if (igual < 0) {
      error = DString("Error in ") + linea;
      return false;
    }
    DString clave = Plegado(linea.SubString(0, igual).c_str(), Mayuscula);
    clave.Trim();
    DString valor = linea.SubString(igual + 1);
    valor.Trim();
    double v = 0;
    auto numero = [&](const char* nombre, double& destino, int bit) {
      if (!Lee_Decimal(valor.c_str(), v, true)) {
        error = DString("Error in '") + nombre + "'";
        return false;
      }
      destino = v;
      bits |= bit;
      return true;
    };
    if (clave == "VERSION") {
      if (!valor.is_numeric() || valor.IsEmpty() || valor.strlen() > 9 || valor.atoi() != 1) {
        error = "Error in 'VERSION'";
        return false;
      }
      bits |= 1;
    } else if (clave == "PROJECTION") {
      if (valor != "Transversal Mercator" && valor != "Transveral Mercator") {
        error = "Error in 'PROJECTION'";
        return false;
      }
      bits |= 2;
    } else if (clave == "NAME") {
      nombreID = valor;
      bits |= 4;
    } else if (clave == "LON_ORIGIN") {
      if (!numero("LON_ORIGIN", datos.Lon_Origen, 8)) return false;
    } else if (clave == "LAT_ORIGIN") {
      if (!numero("LAT_ORIGIN", datos.Lat_Origen, 16)) return false;
    } else if (clave == "SCALE_FACTOR") {
      if (!numero("SCALE_FACTOR", datos.Factor_Escala, 32)) return false;
    } else if (clave == "FN") {
      if (!numero("FN", datos.Falso_Norte, 64)) return false;
    } else if (clave == "FE") {
      if (!numero("FE", datos.Falso_Este, 128)) return false;
    } else if (clave == "PREFERED_DATUM") {
      datumPreferido = Datum_Provider().Obten_Datum_Str(valor.c_str());
    } else if (clave == "OTHER_NAMES") {
      otrosNombres << valor << ";";
    } else {
      error = DString("Error in ") + linea;
      return false;
    }
  }
  if (bits != 255) {
    error = "Error, some fields missing";
    return false;
  }
  if (!Calculos()) {
    error = "Error, parameters out of range";
    return false;
  }
  return true;
}
