// The textual descriptions of a projection: calibration (IMP) lines,
// OziExplorer lines, keyword and well-known-text PRJ side files, EPSG codes
// and raster-header names. All of them come from outside, so every reader
// bounds its input and refuses what it cannot read with a message.

#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/epsg.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/proytm.h"
#include "foundation/coords/proyutm.h"
#include "foundation/coords/wkt.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/units.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace {

// The leading decimal digits of a text as an integer; -1 without any and
// beyond nine digits (no code or zone is that long).
int Lee_Entero(const char* t) {
  while (*t == ' ' || *t == '\t') ++t;
  int n = 0, digitos = 0;
  for (; *t >= '0' && *t <= '9'; ++t) {
    if (++digitos > 9) return -1;
    n = n * 10 + (*t - '0');
  }
  return digitos ? n : -1;
}

// The name of a datum for the keyword PRJ form.
bool Nombre_Datum(int datum, DString& nombre) {
  if (datum < 0) datum = Datum_Configurado_Valido();
  nombre = Datum_Provider().Nombre_Datum(datum);
  return nombre.strlen() > 0;
}

bool Demasiado_Largo(const DString& s, TStringErr& error) {
  if (s.strlen() <= TProyeccion::kMaxDescripcion) return false;
  error = "Projection description too long";
  return true;
}

}  // namespace

// ---- Calibration lines ----

void TProyeccion::Guarda_IMP(DString& texto) const {
  if (!instancia) return;
  texto << Get_Proyeccion() << "," << Nombre_ID() << ",";
  instancia->Guarda_IMP(texto);
  const TOffsetsProyeccion& o = instancia->offsets;
  if (!o.enVigor) return;
  TUnidades u;
  texto << "|" << u.Nombre_Unidad(o.unidad_xy) << "," << u.Nombre_Unidad(o.unidad_z) << ",";
  Anyade_Decimales_IMP(texto, {static_cast<double>(o.propz), o.offsets.x});
  Anyade_Decimal_IMP(texto, o.offsets.y);
}

bool TProyeccion::Lee_IMP(DString& linea, TStringErr& error, int& datum) {
  if (Demasiado_Largo(linea, error)) return false;
  // "34,Albers,30.00000000,...,|ft,m,1.00000000,1000.00000000,0.00000000"
  DString descripcion = linea, cola;
  const int barra = linea.strchr('|');
  if (barra > 0) {
    descripcion = linea.SubString(0, barra);
    cola = linea.SubString(barra + 1);
  }
  if (descripcion.IsEmpty()) {
    error = "Projection not found";
    return false;
  }
  VectorS<DString> campos(8, 8);
  descripcion.Separa_En_Palabras(",", campos, -1, false, true);
  const bool numerico = descripcion[0] >= '0' && descripcion[0] <= '9';
  if (campos.Numero() <= 1 && numerico) {
    const int codigo = Lee_Entero(descripcion.c_str());
    if (codigo >= 0 && Set_Proyeccion(EProyeccion(codigo))) return true;
    error << "Error seting numerical projection " << descripcion.c_str();
    return false;
  }
  // The code is not trusted: only the name selects.
  if (numerico) campos.Elimina(0);
  if (campos.Numero() == 0 || !campos.Existe(0)) {
    error = "Projection not found";
    return false;
  }
  const DString nombre = campos[0];
  bool ok = true;
  if (Set_Proyeccion(nombre)) {
    Cambiada();
    if (!instancia->Lee_IMP(campos)) {
      error = DString("Error reading IMP file: ") + nombre;
      ok = false;
    }
  } else {
    TStringErr_i e;
    if (!Lee_PRJ_catalogo(nombre, e, datum)) {
      error = e.IsEmpty() ? DString("Error reading IMP file, projection not accepted: ") + nombre : DString(e);
      return false;
    }
  }
  if (ok && !cola.IsEmpty()) {
    VectorS<DString> partes(8, 8);
    cola.Separa_En_Palabras(",", partes);
    if (partes.Numero() >= 5) {
      double x = 0, y = 0;
      if (!Lee_Decimal(partes[3].c_str(), x) || !Lee_Decimal(partes[4].c_str(), y)) {
        error = DString("Error reading IMP file, bad offsets: ") + cola;
        return false;
      }
      instancia->offsets.offsets.x = x;
      instancia->offsets.offsets.y = y;
    }
  }
  if (instancia) instancia->offsets.enVigor = instancia->offsets.TieneOffsets();
  Verifica_TM_a_UTM();
  return ok;
}

// ---- OziExplorer ----

bool TProyeccion::Guarda_Ozi(DString& nombre, DString& setup, TStringErr& error) const {
  setup = ",,,,,,,,,";
  switch (Get_Proyeccion()) {
    case 0:
      nombre = "(UTM) Universal Transverse Mercator";
      return true;
    case 1:
      nombre = "Latitude/Longitude";
      return true;
    default:
      error = "This Vornalis version does not accept saving this projection for Ozi";
      return false;
  }
}

bool TProyeccion::Lee_OZI(DString& lineaProyeccion, DString& lineaSetup, TStringErr& error) {
  if (Demasiado_Largo(lineaProyeccion, error) || Demasiado_Largo(lineaSetup, error)) return false;
  // "Map Projection,Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No"
  VectorS<DString> campos(8, 8);
  lineaProyeccion.Separa_En_Palabras(",", campos);
  if (campos.Numero() < 2) {
    error = "Error reading MAP file.";
    return false;
  }
  if (!Set_Proyeccion(campos[1])) {
    error = DString("Error reading MAP file: projection not compatible with Vorna-GPS: ") + campos[1];
    return false;
  }
  VectorS<DString> items(12, 12);
  lineaSetup.Separa_En_Palabras(",", items, -1, true);
  Cambiada();
  instancia->offsets.enVigor = false;
  if (!instancia->Lee_OZI(items)) {
    error = DString("Error reading MAP file, bad projection setup: ") + lineaSetup;
    return false;
  }
  return true;
}

// ---- Keyword PRJ files ----

bool TProyeccion::Grava_PRJ(const TStringNomFitx& path, TStringErr& error, int datum) const {
  TStringNomFitx prj(path);
  prj.Cambia_Ext("PRJ");
  TFicheroQOR f;
  if (!f.Abre(prj, FQ_WRITE | FQ_TEXT | FQ_NO_BOM | FQ_SAFE_SAVE, &error)) return false;
  f.sepToken = 0;
  if (!Grava_PRJ(f, error, datum)) {
    // The temporary is dropped: an earlier file stays as it was.
    TStringErr_i e;
    f.CierraEx(false, &e);
    return false;
  }
  return f.CierraEx(true, &error);
}

bool TProyeccion::Grava_PRJ(TFicheroQOR& f, TStringErr& error, int datum) const {
  if (!instancia) {
    error = "No projection selected";
    return false;
  }
  DString nombreDatum;
  if (!Nombre_Datum(datum, nombreDatum)) {
    error << "Datum name not available: " << datum;
    return false;
  }
  // Keys padded to 14 characters, lines ending CR LF.
  DString s;
  const int codigo = Get_Proyeccion();
  if (codigo == 0) {
    s << "Projection    UTM\r\nZone          " << static_cast<int>(Get_Zona_UTM().numero) << "\r\n";
  } else if (codigo == 1) {
    s << "Projection    GEOGRAPHIC\r\n";
  } else {
    s << "Projection    ";
    Guarda_IMP(s);
    s << "\r\n";
  }
  s << "Datum         " << nombreDatum << "\r\n";
  s << "Zunits        METERS\r\n";
  s << "Units         " << (codigo == 1 ? "DD" : "METERS") << "\r\n";
  const vector3D o = instancia->offsets.offsets;
  if (std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z) > 1e-6) {
    s.SetPrecision_Floats(1, false);
    s << "Xshift        " << o.x << "\r\nYshift        " << o.y << "\r\n";
  }
  if (!f.PonTokenText(s.c_str())) {
    TFicheroQOR::ComposeStringError(&error, true, f.nombre, nullptr);
    return false;
  }
  return true;
}

bool TProyeccion::Lee_PRJ(const TStringNomFitx& path, TStringErr& error, int& datum) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT, &error)) return false;
  return Lee_PRJ(f, error, datum);
}

bool TProyeccion::Lee_PRJ(TFicheroQOR& f, TStringErr& error, int& datum) {
  if (f.FileSize64() - f.PosActual64() > kMaxFicheroPRJ) {
    error = "PRJ file too large";
    return false;
  }
  const int64_t inicio = f.PosActual64();
  DString primera;
  f.get_linea_CR(primera);
  f.Posicionate64(inicio);
  if (primera.strchr('[') > 0) return Lee_PRJ_SHP(f, error, datum);
  return Lee_PRJ_DEM(f, error, datum);
}

bool TProyeccion::Lee_DEM_HDR(DString& nombre, TStringErr& error) {
  if (Set_Proyeccion(nombre)) return true;
  error = DString("Error reading DEM, projection not accepted: ") + nombre;
  return false;
}

bool TProyeccion::Lee_PRJ_DEM(TFicheroQOR& f, TStringErr& error, int& datum) {
  // Projection    UTM
  // Zone          31
  // Datum         WGS 84
  // Zunits        METERS
  // Units         METERS
  bool proyeccion = false, conDatum = false, datumDeImp = false;
  int datumImp = -1;
  bool conX = false, conY = false;
  double x = 0, y = 0;
  // Zone and shifts are applied at the end: a file may give them before
  // the projection line.
  int zona = 0;
  DString linea;
  int lineas = 0;
  while (f.get_linea_CR(linea)) {
    if (++lineas > 10000) break;
    if (Demasiado_Largo(linea, error)) return false;
    DString clave, valor;
    int corte = linea.strchr('\t');
    if (corte < 0) corte = linea.strchrs(0, " ");
    if (corte <= 0) continue;
    clave = linea.SubString(0, corte);
    valor = linea.SubString(corte + 1);
    clave.Trim();
    valor.Trim();
    if (clave == "Projection") {
      if (!Lee_DEM_HDR(valor, error) && valor.strchr(',') >= 0) {
        error.Vacia();
        // A later Datum line still decides: the writer puts the datum
        // there, not in the projection line.
        datumImp = -1;
        if (Lee_IMP(valor, error, datumImp)) datumDeImp = true;
      }
      if (Es_NULL()) return false;
      proyeccion = true;
    } else if (clave == "Datum") {
      if (conDatum) continue;
      const int d = Datum_Provider().Obten_Datum_Str(valor.c_str());
      if (d < 0) {
        error = DString(Texto_Idioma("VeduzIZU", 56)) + valor;
        return false;
      }
      datum = d;
      conDatum = true;
    } else if (clave == "Zone") {
      const int z = Lee_Entero(valor.c_str());
      if (z < 1 || z > 60) {
        error = DString("Error in PRJ file, bad zone: ") + valor;
        return false;
      }
      zona = z;
    } else if (clave == "Xshift" || clave == "Yshift") {
      double v = 0;
      if (!Lee_Decimal(valor.c_str(), v)) {
        error = DString("Error in PRJ file, bad number: ") + linea;
        return false;
      }
      (clave == "Xshift" ? x : y) = v;
      (clave == "Xshift" ? conX : conY) = true;
    }
  }
  if (!conDatum && datumDeImp) {
    // The working datum, unless the line was an EPSG code naming one.
    datum = datumImp;
    conDatum = true;
  }
  if (!proyeccion || !conDatum || Es_NULL()) {
    error = "Data not found in PRJ file.";
    return false;
  }
  if (zona > 0) {
    TZona z;
    z.numero = static_cast<int8_t>(zona);
    Set_Zona_UTM(z);
  }
  Verifica_TM_a_UTM();
  Cambiada();
  if (conX) instancia->offsets.offsets.x = x;
  if (conY) instancia->offsets.offsets.y = y;
  instancia->offsets.enVigor = instancia->offsets.TieneOffsets();
  return true;
}

// ---- Well-known text ----

bool TProyeccion::Lee_PRJ_SHP(TFicheroQOR& f, TStringErr& error, int& datum) {
  TItemXML raiz;
  DString mensaje;
  if (!TGestorWKT::Lee(f, raiz, mensaje)) {
    error = mensaje;
    return false;
  }
  TItemXML* projcs = raiz.Busca_Item("PROJCS", false);
  TItemXML* geogcs = raiz.Busca_Item("GEOGCS", false);
  if (!projcs) {
    Set_Proyeccion(EProyeccion(1));
  } else {
    const TItemXML* proy = projcs->Busca_Item("PROJECTION", false);
    if (!proy || proy == projcs) {
      error = "PROJECTION tag not found";
      return false;
    }
    DString nombre = proy->valor;
    if (Demasiado_Largo(nombre, error)) return false;
    nombre.Sustituye('_', ' ', 0);
    if (!Set_Proyeccion(nombre)) {
      error = DString("WKT Projection not found ") + nombre;
      return false;
    }
    Cambiada();
    if (!instancia->Lee_Params_WKT(*projcs, error)) {
      if (error.IsEmpty()) error = "Cannot read this proyection params.";
      return false;
    }
    Verifica_TM_a_UTM();
  }
  if (!geogcs) {
    error = "Datum info not found in WKT prj file";
    return false;
  }
  int d = Datum_Provider().Obten_Datum_Geotiff(geogcs->valor.c_str());
  if (d < 0 && projcs) {
    if (const TItemXML* dat = projcs->Busca_Item("DATUM", false)) d = Datum_Provider().Obten_Datum_Geotiff(dat->valor.c_str());
  }
  if (d < 0) {
    if (const TItemXML* dat = geogcs->Busca_Item("DATUM", false)) d = Datum_Provider().Obten_Datum_Geotiff(dat->valor.c_str());
  }
  if (d < 0) {
    error = DString("Unknown Datum in WKT prj file:") + geogcs->valor;
    return false;
  }
  datum = d;
  return true;
}

bool TProyeccion::Lee_PRJ_catalogo(const DString& nombre, TStringErr& error, int& datum) {
  if (nombre.strncmp("EPSG:", 5) != 0) return false;
  const int n = Lee_Entero(nombre.c_str() + 5);
  if (n <= 0) return false;
  DString texto, mensaje;
  if (!Twkt_Catalogo::GetProyTotString(n, texto, mensaje)) {
    error = mensaje;
    return false;
  }
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, texto.c_str(), texto.strlen());
  return Lee_PRJ_SHP(f, error, datum);
}

// ---- UTM recognition ----

void TProyeccion::Verifica_TM_a_UTM() {
  const auto* tm = dynamic_cast<const TProyeccionTransversalMercator*>(instancia);
  if (!tm) return;
  const TDatosProyTransversalMercator& d = tm->datos;
  constexpr double kTol = 1e-7;
  const bool norte = std::fabs(d.Falso_Norte) <= kTol;
  if (std::fabs(d.Lat_Origen) > kTol || (!norte && std::fabs(d.Falso_Norte - 10000000.0) > kTol) ||
      std::fabs(d.Falso_Este - 500000.0) > kTol || std::fabs(d.Factor_Escala - 0.9996) > kTol)
    return;
  const double w = (3 + d.Lon_Origen) / 6 + 30;
  if (!(w > 0.5 && w < 60.5)) return;
  const int zona = static_cast<int>(w + 0.5);
  if (std::fabs(w - zona) > kTol) return;
  // The false origin and units the description gave still apply: without
  // them every position would move by the offsets.
  const TOffsetsProyeccion offsets = instancia->offsets;
  Vacia();
  instancia = new TProyeccionUTM(zona, norte);
  instancia->offsets = offsets;
  instancia->offsets.enVigor = offsets.TieneOffsets();
}
