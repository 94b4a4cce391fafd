// The route's own text file (RTE): the waypoint file's header and W groups,
// an R line for the route, and p lines for the vertices of each leg.
#include <cmath>
#include <cstring>

#include "elements/tracks/ruta.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/codepage.h"
#include "foundation/text/palabrasstr.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/tree/elementogpslist.h"
#include "elements/waypoints/wptformato.h"

bool TRuta::Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) {
  return LeeEx(path, err, mon, false, nullptr);
}

bool TRuta::LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly, const char*) {
  from_ozi = false;
  Vacia();
  if (!path.es_extension("RTE")) {
    DString msg;
    msg << "Unknown file format: " << path;
    err = msg.c_str();
    return false;
  }
  const bool ok = Lee_RTE(path, err, mon, extentOnly);
  if (ok) TeLei();
  return ok;
}

bool TRuta::Lee_RTE(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly) {
  from_ozi = false;
  nom = path;
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT | FQ_CACHE, &err, mon)) return false;
  return Lee_RTE(f, err, mon, extentOnly);
}

bool TRuta::Lee_RTE(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon, bool extentOnly) {
  from_ozi = false;
  DString line;
  if (!f.get_linea_CR(line)) line.Vacia();
  if (line.strncmp("OziExplorer", 11) == 0 || line.strncmp("$PMG", 4) == 0) {
    f.Cierra();
    err = "OziExplorer and Magellan route files are not read by this version";
    return false;
  }
  int datum = -1;
  EProyeccion sistema = EProyeccion(0);
  bool fallo = false;
  if (mon) mon->Start(f.FileSize64());
  int64_t pos = f.PosActual64();
  DString error;
  for (;;) {
    const char kind = line[0];
    switch (kind) {
      case 'G':
        datum = Datum_Provider().Obten_Datum_Str(wpt::ValorCabecera(line).c_str());
        break;
      case 'U':
        sistema = EProyeccion(wpt::ValorCabecera(line).atoi());
        break;
      case 'z':
        if (extentOnly) {
          VectorS<DString> c(4, 4);
          wpt::ValorCabecera(line).Separa_En_Palabras(",", c, -1, false);
          if (c.Numero() == 4) {
            double v[4];
            bool finitos = true;
            for (int i = 0; i < 4; ++i) {
              v[i] = c[c.Base() + i].atof();
              finitos = finitos && std::isfinite(v[i]) && std::fabs(v[i]) <= 360.0;
            }
            if (finitos) {
              rectangulo.Importa_LatLon84(v[0], v[1], v[2], v[3]);
              return true;
            }
          }
        }
        break;
      case 'R': {
        DString texto = line.SubString(2);
        texto.Caracter_Final('\n');
        VectorS<DString> c(4, 4);
        texto.Separa_En_Palabras(",", c, -1, true, true);
        const int n = c.Numero();
        // The blank after the kind letter would hide a "0x" colour.
        if (n > 0) colorLinea = TColorIG(c[c.Base()].Trim().atoi());
        if (n > 2) line_width = c[c.Base() + 2].atoi();
        if (n > 3) route_number = c[c.Base() + 3].atoi();
        break;
      }
      case 'W':
      case 'm': {
        line.Caracter_Final('\n');
        line.Caracter_Final('\r');
        auto* b = new TBaliza(this);
        const bool leida = kind == 'W' ? b->Lee_Linea_WPT(line.c_str(), datum, error, sistema)
                                       : b->Lee_Linea_m(line.c_str(), datum, error, sistema);
        if (leida) {
          TBalizasBase::Anyade(*b, -1, true);
        } else {
          delete b;
          fallo = true;
          if (!error.IsEmpty()) err = error.c_str();
          error.Vacia();
        }
        break;
      }
      case 'w':
        if (TBaliza* ultima = Ultima_Baliza()) ultima->Lee_Linea_WPT_Ext(line.c_str());
        break;
      case 'p': {
        TBaliza* ultima = Ultima_Baliza();
        if (!ultima) break;
        DString texto = line.SubString(2);
        texto.Trim();
        TPalabrasStr w;
        w.Lee(texto, " ", 4, false);
        TPuntoCoord v;
        // A vertex off the globe would be written back as a different one.
        if (!v.Lee_Str(w, 0, sistema) || v.EsNULL() || !v.Rellenado() || std::fabs(v.Get_y()) > 90.0) break;
        if (w.Numero() > 3) v.SetAltura(float(w[3].atof()));
        v.Convierte_Datum(datum, -1);
        Crea_Polilinea_Tramo(Busca(ultima)).Anyade_Punto(v);
        break;
      }
      case 'a':
        if (TBaliza* ultima = Ultima_Baliza()) ultima->Lee_Linea_Contenedor(line);
        break;
      default:
        break;
    }
    // The writer ends with two empty lines: a line the file ends in is not
    // taken.
    if (!f.get_linea_CR(line) || f.eof()) break;
    if (mon) {
      if (mon->HayStop()) return false;
      const int64_t ahora = f.PosActual64();
      mon->Incre(ahora - pos);
      pos = ahora;
    }
  }
  f.Cierra();
  TeLei();
  return !fallo;
}

bool TRuta::GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, const char* options) {
  TStringNomFitx p = path;
  if (Config) p.Anyade_dir_sinotiene(Config->GetDirRutas(false));
  if (p.es_extension("RTE")) {
    if (from_ozi) {
      err =
          "Vornalis cannot save routes in the OZI original format. To save in Vornalis format, select 'Save Route "
          "As'";
      return false;
    }
    nom = p;
    if (options && std::strstr(options, "/subtipo=804")) {
      err = "Magellan route files are not written by this version";
      return false;
    }
    return Guarda_RTE(err, mon);
  }
  DString msg;
  msg << "Unknown file format: " << p;
  err = msg.c_str();
  return false;
}

bool TRuta::Guarda_RTE(TStringErr& err, TMonitorProc* mon) {
  TFicheroQOR f;
  if (!f.Abre(nom, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err, mon)) return false;
  const bool escrito = Guarda_RTE(f, err, mon);
  // Only a complete file replaces the old one.
  const bool cerrado = f.CierraEx(escrito, &err);
  if (!escrito || !cerrado) return false;
  TeGuarde();
  return true;
}

bool TRuta::Guarda_RTE(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon) {
  f.sepToken = 0;
  f.Guarda_BOM(65001);
  DString cab;
  const DString cp = TCodePageHelper::CodepageNumToName(65001);
  if (!cp.IsEmpty()) cab << "B  " << cp << "\r\n";
  cab << "G  " << Datum_Provider().Nombre_Datum(-1) << "\r\n";
  const EProyeccion sistema = wpt::SistemaGuardar();
  if (int(sistema) != 0) cab << "U  " << int(sistema) << "\r\n";
  cab << "R  " << int(int32_t(colorLinea.valor)) << "," << nom.nom_fitx_sinext() << "," << int(line_width) << ","
      << int(route_number) << "\r\n";
  TRectCoord ext;
  if (Incre_Extremos(ext)) {
    double w = 0, s = 0, e = 0, n = 0;
    ext.Exporta_LatLon84(w, s, e, n);
    DString z;
    z.Dsprintf("z  %.6f,%.6f,%.6f,%.6f\r\n", w, s, e, n);
    cab << z;
  }
  bool ok = wpt::Escribe(f, cab);
  if (mon) mon->Start(Numero());
  for (int i = Base(); i < Base() + Numero(); ++i) {
    if (Existe(i)) {
      const TBaliza& b = balizas[i];
      ok = b.Grava_Linea_WPT(f, sistema, -1, true) && ok;
      if (b.polilinea) {
        DString lineas;
        for (int k = 0; k < b.polilinea->NumPuntos(); ++k) {
          const TPuntoCoord& v = b.polilinea->Punto(k);
          DString pos;
          v.Graba_Str(pos, " ", sistema);
          lineas << "p  " << pos << " " << wpt::Real1(v.GetAltura()) << "\r\n";
        }
        ok = wpt::Escribe(f, lineas) && ok;
      }
    }
    if (mon) {
      if (mon->HayStop()) return false;
      mon->Incre(1);
    }
  }
  ok = wpt::Escribe(f, DString("\r\n\r\n")) && ok;
  if (!ok) {
    DString msg;
    msg << "Error writing " << f.NomOriginal();
    err = msg.c_str();
  }
  return ok;
}

bool TRuta::GravaStream(TFicheroStreamElementoGPS& s) {
  if (s.mode != 1) return false;
  const bool ok = Guarda_RTE(s.file, s.err, s.monitor);
  if (ok) TeGuarde();
  return ok;
}

bool TRuta::LeeStream(TFicheroStreamElementoGPS& s) {
  if (s.mode != 1) return false;
  return Lee_RTE(s.file, s.err, nullptr, false);
}
