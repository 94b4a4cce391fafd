#include "elements/waypoints/balizas.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/listahijos.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/codepage.h"
#include "model/config/config.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

TBalizas::TBalizas(TElementoGPS* parent, ETipoBalizas kind) : TBalizasBase(togBalizas, parent) {
  tipoBalizas = kind;
  SetBitVisible(true);
  Vacia();
}

TBalizas::~TBalizas() {
  delete elementoAsociado;
  elementoAsociado = nullptr;
}

void TBalizas::Vacia() {
  TBalizasBase::Vacia();
  nom.Vacia();
  origenOzi = false;
  delete elementoAsociado;
  elementoAsociado = nullptr;
}

bool TBalizas::Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) {
  if (strcasecmp(path.extension(), "LOC") == 0) return Lee_LOC(path, err, mon);
  if (strcasecmp(path.extension(), "WPT") == 0 || strcasecmp(path.extension(), "MRK") == 0)
    return Lee_WPT(path, err, mon, false);
  return TBalizasBase::Lee(path, err, mon);
}

namespace {

// A coordinate attribute in degrees, read in the C locale as files write
// numbers; false when missing, not a number or beyond limit.
bool LeeGrados(const TItemXML& coord, const char* name, double limit, double& out) {
  CDString v = coord[name];
  const char* s = v.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  if (*s == '+') ++s;
  const char* d = *s == '-' ? s + 1 : s;
  const auto digito = [](char c) { return c >= '0' && c <= '9'; };
  if (!digito(*d) && !(*d == '.' && digito(d[1]))) return false;
  out = Datof(s);
  return std::isfinite(out) && std::fabs(out) <= limit;
}

}  // namespace

bool TBalizas::Lee_LOC(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) {
  TGestorXML xml;
  TItemXML root;
  if (!xml.Lee(path, root, err, mon)) return false;
  if (!(root == "loc")) {
    err = "Not a LOC file";
    return false;
  }
  TDatumProvider& datums = Datum_Provider();
  for (int i = 0; i < root.Numero(); ++i) {
    const TItemXML& w = root[i];
    if (!(w == "waypoint")) continue;
    auto* b = new TBaliza(this);
    b->SetNomSimbolo("traditional cache");
    bool lat = false;
    bool lon = false;
    TPuntoGrados g(0, 0);
    for (int j = 0; j < w.Numero(); ++j) {
      const TItemXML& c = w[j];
      if (c == "name") {
        const DString id = c["id"].c_str();
        b->SetShortName(id.c_str());
        if (id.IsEmpty())
          b->SetShortName(c.valor.c_str());
        else
          b->SetDescription(c.valor.c_str());
      } else if (c == "coord") {
        lat = LeeGrados(c, "lat", 90.0, g.y);
        lon = LeeGrados(c, "lon", 180.0, g.x);
      }
      // "link" waits for the waypoint's attachments; "type" is not used.
    }
    TStringErr datumErr;
    if (!lat || !lon || !datums.Transforma_Grados(g, 0, -1, datumErr)) {
      delete b;
      continue;
    }
    b->coord.Set_x(g.x);
    b->coord.Set_y(g.y);
    Anyade(*b, -1, false);
  }
  TeLei();
  nom = path;
  SetBitModificado(true);
  return true;
}

// ---- Own waypoint file (WPT) ----

namespace {

// The text after a header line's kind letter and blank, cut at a line feed
// and trimmed.
DString ValorCabecera(const DString& line) {
  DString v = line.SubString(2);
  v.Caracter_Final('\n');
  v.Trim();
  return v;
}

// The coordinate system the file is written in: the setting, or the
// geographic form for a system that has no position text (so that the
// file reads back).
EProyeccion SistemaGuardar() {
  const int s = Config ? int(Config->Sistema_Guardar) : 1;
  return EProyeccion(s == 0 ? 0 : 1);
}

bool Escribe(TFicheroQOR& f, const DString& text) { return f.GuardaBytes(text.c_str(), text.strlen()); }

}  // namespace

bool TBalizas::Lee_WPT(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly) {
  nom = path;
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT | FQ_CACHE, &err, mon)) return false;
  return Lee_WPT(f, err, mon, extentOnly);
}

bool TBalizas::Lee_WPT(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon, bool extentOnly) {
  DString line;
  if (!f.get_linea_CR(line)) line.Vacia();
  if (line.strncmp("OziExplorer", 11) == 0) {
    f.Cierra();
    err = "OziExplorer waypoint files are not read by this version";
    return false;
  }
  if (line.strncmp("$Format", 7) == 0) {
    const bool ok = Lee_WPT_fs(line, f, err, mon);
    f.Cierra();
    return ok;
  }
  origenOzi = false;
  Hijos_Vacia(balizas, propietaria);
  int datum = -1;
  EProyeccion sistema = EProyeccion(0);
  if (mon) mon->Start(f.FileSize64());
  TBaliza plantilla(nullptr);
  bool plantillaPendiente = false;
  bool fallo = false;
  bool ok = true;
  int64_t pos = f.PosActual64();
  DString error;
  for (bool sigue = true; sigue;) {
    const char kind = line[0];
    TBaliza* ultima = nullptr;
    for (int i = balizas.Base() + balizas.Numero() - 1; i >= balizas.Base() && !ultima; --i)
      if (balizas.Existe(i)) ultima = &balizas[i];
    switch (kind) {
      case 'B':
        f.codepageFile = TCodePageHelper::CodepageNameToNum(ValorCabecera(line));
        break;
      case 'G':
        datum = Datum_Provider().Obten_Datum_Str(ValorCabecera(line).c_str());
        break;
      case 'U':
        sistema = EProyeccion(ValorCabecera(line).atoi());
        break;
      case 'z':
        if (extentOnly) {
          VectorS<DString> c(4, 4);
          wpt::Campos_Coma(ValorCabecera(line).c_str(), 0, 5, c);
          if (c.Numero() == 4) {
            double v[4];
            bool finitos = true;
            for (int i = 0; i < 4; ++i) {
              v[i] = c[i].atof();
              finitos = finitos && std::isfinite(v[i]) && std::fabs(v[i]) <= 360.0;
            }
            if (finitos) {
              rectangulo.Importa_LatLon84(v[0], v[1], v[2], v[3]);
              f.Cierra();
              return true;
            }
          }
        }
        break;
      case 'm':
      case 'W': {
        auto* b = new TBaliza(this);
        if (kind == 'W' && plantillaPendiente) b->CopiaDatosWPT(plantilla);
        const bool leida = kind == 'W' ? b->Lee_Linea_WPT(line.c_str(), datum, error, sistema)
                                       : b->Lee_Linea_m(line.c_str(), datum, error, sistema);
        if (leida) {
          Anyade(*b, -1, false);
        } else {
          delete b;
          fallo = true;
          if (!error.IsEmpty()) err = error.c_str();
          error.Vacia();
        }
        break;
      }
      case 'w':
      case 't':
        if (ultima) {
          ultima->Lee_Linea_WPT_Ext(line.c_str());
        } else {
          plantilla.Lee_Linea_WPT_Ext(line.c_str());
          plantillaPendiente = true;
        }
        break;
      case 'a':
        if (ultima)
          ultima->Lee_Linea_Contenedor(line);
        else
          Lee_Linea_Contenedor(line);
        break;
      case 'e':
        if (line[1] != 'e' && ultima) {
          auto* c = static_cast<TContenedor*>(ultima->CreateContenedor(ultima));
          DString simbolo;
          if (!c->Lee_Extension_Fitx(f, err, simbolo)) {
            ok = false;
            sigue = false;
            break;
          }
          if (!simbolo.IsEmpty()) ultima->SetNomSimbolo(simbolo.c_str());
        }
        break;
      default:
        break;
    }
    if (!sigue) break;
    if (f.eof() || !f.get_linea_CR(line)) break;
    if (mon) {
      if (mon->HayStop()) {
        ok = false;
        break;
      }
      const int64_t ahora = f.PosActual64();
      mon->Incre(ahora - pos);
      pos = ahora;
    }
  }
  f.Cierra();
  rectangulo.Vacia();
  Incre_Extremos(rectangulo);
  TeLei();
  return ok && !fallo;
}

bool TBalizas::Lee_WPT_fs(const DString& first, TFicheroQOR& f, TStringErr& err, TMonitorProc* mon) {
  if (!(first == "$FormatUTM")) {
    err = "Vornalis can only read fs-WPT files in $FormatUTM";
    return false;
  }
  if (mon) mon->Start(f.FileSize64());
  int64_t pos = f.PosActual64();
  DString line;
  VectorS<DString> w(5, 5);
  while (f.get_linea_CR(line)) {
    line.Separa_En_Palabras(" ", w, 5, false, true);
    if (w.Numero() >= 5) {
      TPuntoCoord p;
      p.Lee_ProyStandard(EProyeccion(0), w[1].c_str(), w[2].atof(), w[3].atof(), -1);
      if (!p.EsNULL() && p.Rellenado()) {
        p.Convierte_Datum(0, -1);
        auto* b = new TBaliza(this);
        b->SetShortName(w[0].c_str());
        b->coord = p;
        b->SetNomSimbolo("Waypoint");
        Anyade(*b, -1, false);
      }
    }
    if (mon) {
      const int64_t ahora = f.PosActual64();
      mon->Incre(ahora - pos);
      pos = ahora;
    }
  }
  TeLei();
  TeModifique(nullptr);
  return true;
}

bool TBalizas::Guarda_WPT(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err, mon)) return false;
  const bool escrito = Guarda_WPT(f, err, mon);
  // Only a complete file replaces the target.
  const bool cerrado = f.CierraEx(escrito, &err);
  if (!escrito || !cerrado) return false;
  nom = path;
  TeGuarde();
  return true;
}

bool TBalizas::Guarda_WPT(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon) {
  f.sepToken = 0;
  f.Guarda_BOM(65001);
  bool ok = true;
  DString cab;
  const DString cp = TCodePageHelper::CodepageNumToName(65001);
  if (!cp.IsEmpty()) cab << "B  " << cp << "\r\n";
  cab << "G  " << Datum_Provider().Nombre_Datum(-1) << "\r\n";
  const EProyeccion sistema = SistemaGuardar();
  if (int(sistema) != 0) cab << "U  " << int(sistema) << "\r\n";
  TRectCoord r;
  Incre_Extremos(r);
  double w = 0, s = 0, e = 0, n = 0;
  if (r.lleno) r.Exporta_LatLon84(w, s, e, n);
  DString z;
  z.Dsprintf("z  %.6f,%.6f,%.6f,%.6f\r\n", w, s, e, n);
  cab << z;
  if (elementoAsociado) cab << "D  " << elementoAsociado->nom << "\r\n";
  ok = Escribe(f, cab) && ok;
  if (contenedor) ok = contenedor->Guarda_WPT(f, f.NomOriginal()) && ok;
  if (mon) mon->Start(balizas.Numero());
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (balizas.Existe(i)) ok = balizas[i].Grava_Linea_WPT(f, sistema, -1, !sinAdjuntosWPT) && ok;
    if (mon) {
      if (mon->HayStop()) return false;
      mon->Incre(1);
    }
  }
  ok = Escribe(f, DString("\r\n\r\n")) && ok;
  if (!ok) {
    DString msg;
    msg << "Error writing " << f.NomOriginal();
    err = msg.c_str();
  }
  return ok;
}
