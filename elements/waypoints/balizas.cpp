#include "elements/waypoints/balizas.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/listahijos.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/coords/distancias.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geocoords.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/campos.h"
#include "model/fields/camposxml.h"
#include "model/tree/valcampo.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/codepage.h"
#include "model/config/config.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"
#include "elements/waypoints/wptformato.h"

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
        f.codepageFile = TCodePageHelper::CodepageNameToNum(wpt::ValorCabecera(line));
        break;
      case 'G':
        datum = Datum_Provider().Obten_Datum_Str(wpt::ValorCabecera(line).c_str());
        break;
      case 'U':
        sistema = EProyeccion(wpt::ValorCabecera(line).atoi());
        break;
      case 'z':
        if (extentOnly) {
          VectorS<DString> c(4, 4);
          wpt::Campos_Coma(wpt::ValorCabecera(line).c_str(), 0, 5, c);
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
        if (kind == 'W' && plantillaPendiente) b->Importa_Props(plantilla);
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
  // Attachments are written relative to the file: they lie beside it.
  const TStringNomFitx base = f.NomOriginal();
  const auto absolutas = [&base](TContenedor* c) {
    if (!c || base.IsEmpty()) return;
    for (int i = c->fitxers.Base(); i < c->fitxers.Base() + c->fitxers.Numero(); ++i)
      if (c->fitxers.Existe(i)) c->fitxers[i].fichero.Set_Path_del_Fitx(base);
  };
  absolutas(contenedor);
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) absolutas(balizas[i].contenedor.get());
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
  const EProyeccion sistema = wpt::SistemaGuardar();
  if (int(sistema) != 0) cab << "U  " << int(sistema) << "\r\n";
  TRectCoord r;
  Incre_Extremos(r);
  double w = 0, s = 0, e = 0, n = 0;
  if (r.lleno) r.Exporta_LatLon84(w, s, e, n);
  DString z;
  z.Dsprintf("z  %.6f,%.6f,%.6f,%.6f\r\n", w, s, e, n);
  cab << z;
  if (elementoAsociado) cab << "D  " << elementoAsociado->nom << "\r\n";
  ok = wpt::Escribe(f, cab) && ok;
  if (contenedor) ok = contenedor->Guarda_WPT(f, f.NomOriginal()) && ok;
  if (mon) mon->Start(balizas.Numero());
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (balizas.Existe(i)) ok = balizas[i].Grava_Linea_WPT(f, sistema, -1, !sinAdjuntosWPT) && ok;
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

// ---- The waypoint file element ----

void TBalizas::Devora(TBalizas& other) {
  if (&other == this) return;
  balizas.Num_Maximo(balizas.Numero() + other.balizas.Numero(), false);
  for (int i = other.balizas.Base(); i < other.balizas.Base() + other.balizas.Numero(); ++i) {
    if (!other.balizas.Existe(i)) continue;
    TBaliza* b = &other.balizas[i];
    balizas.Anyade(b, -1);
    b->SetPadre(this);
  }
  other.balizas.Vacia_sinDelete();
  if (!contenedor && other.contenedor) {
    contenedor = other.contenedor;
    other.contenedor = nullptr;
    contenedor->SetPadre(this);
  }
}

bool TBalizas::Contiene(const TBaliza& b) const {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && balizas[i] == b) return true;
  return false;
}

bool TBalizas::Contiene(const VectorP<TBaliza>& v) const {
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i)
    if (v.Existe(i) && !Contiene(v[i])) return false;
  return true;
}

bool TBalizas::Contiene_Diferente(const TBaliza& b) const {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && &balizas[i] != &b && balizas[i] == b) return true;
  return false;
}

bool TBalizas::ContieneCoordenada(const TBaliza& b) const {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && balizas[i].coord == b.coord) return true;
  return false;
}

bool TBalizas::VisibleNivZoom(float scale) const {
  return !(nivZoom > 0.0f && scale > 1e-7f && nivZoom < 100.0f / scale);
}

void TBalizas::RefreshNivZoomGlobal() {
  nivZoom = -1.0f;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && balizas[i].escala_visible.AsFloat() > nivZoom) nivZoom = balizas[i].escala_visible.AsFloat();
}

void TBalizas::Calcula_Centro(TPuntoCoord& out) const {
  const int n = balizas.Numero();
  if (n <= 0) return;
  double sx = 0, sy = 0;
  for (int i = balizas.Base(); i < balizas.Base() + n; ++i) {
    if (!balizas.Existe(i)) continue;
    TPuntoGrados g;
    balizas[i].coord.A_Grados(g, -1);
    sx += g.x;
    sy += g.y;
  }
  out = TPuntoGrados(sx / n, sy / n);
}

double TBalizas::Distancia_a_la_mas_Cercana(int i) const {
  double mejor = -1.0;
  if (!balizas.Existe(i)) return mejor;
  for (int j = balizas.Base(); j < balizas.Base() + balizas.Numero(); ++j) {
    if (j == i || !balizas.Existe(j)) continue;
    const double d = Distancia(balizas[i].coord, balizas[j].coord, DISTANCIA_POR_DEFECTO);
    if (mejor < 0 || d < mejor) mejor = d;
  }
  return mejor;
}

void TBalizas::Crea_WPT_ParaEditProts(TBaliza& out) const {
  if (balizas.Numero() <= 0) return;
  DString nombres;
  const TBaliza* primera = nullptr;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (!balizas.Existe(i)) continue;
    if (!primera) primera = &balizas[i];
    if (!nombres.IsEmpty()) nombres << ",";
    nombres << balizas[i].GetShortName();
  }
  if (!primera) return;
  out = *primera;
  out.SetShortName(nombres.c_str());
}

TBaliza& TBalizas::NuevaBalizaDefault(const TPuntoCoord& pos, const char* symbol) {
  auto* b = new TBaliza(this);
  b->coord = pos;
  Set_Nombre_porDefecto(*b, nullptr);
  if (symbol && *symbol) b->SetNomSimbolo(symbol);
  Anyade(*b, -1, true);
  return *b;
}

bool TBalizas::Modificado(bool all) const {
  if (TElementoGPS::Modificado(all)) return true;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && balizas[i].Modificado(all)) return true;
  return false;
}

void TBalizas::TeModifique(TeModifiqueParam* p) {
  RefreshNivZoomGlobal();
  if (BitSoloLectura()) return;
  TBalizasBase::TeModifique(p);
  if (nom.IsEmpty()) Set_Default_New_Name();
  rectangulo.Vacia();
  Incre_Extremos(rectangulo);
}

void TBalizas::Set_Default_New_Name() {
  if (tipoBalizas == tbRutaTrack || !Config) return;
  static int contador = 0;
  DString nombre;
  nombre << IdiomaDefGPS.secBalizas[23] << "%d.wpt";
  TStringNomFitx pattern;
  pattern.Set_Path_y_Fitx(Config->GetDirWpts(false), nombre.c_str());
  SetNewNameAutoNumeric(pattern, contador, true);
}

TStringNomFitx TBalizas::Get_Nom_Guardar_Como() const {
  if (strcasecmp(nom.extension(), "KMZ") != 0) return nom;
  DString d(nom.c_str());
  d.SkipLasts(3);
  d << "WPT";
  return TStringNomFitx(d.c_str());
}

namespace {

bool ExtensionEnBalizas(const TStringNomFitx& path, std::initializer_list<const char*> list) {
  for (const char* e : list)
    if (strcasecmp(path.extension(), e) == 0) return true;
  return false;
}

}  // namespace

bool TBalizas::NombreElemNatural() const { return !ExtensionEnBalizas(nom, {"DGN", "DXF", "SHP", "DWG"}); }

bool TBalizas::RequierePreguntarProy(const TStringNomFitx& path) const {
  return ExtensionEnBalizas(path, {"DGN", "DXF", "SHP", "DWG", "CSV"});
}

bool TBalizas::Aceptas_Drag(TElementoGPS& e, bool full) {
  switch (e.Tipo_Obj()) {
    case togBaliza:
    case togBalizas:
    case togFitxCont:
    case togMultipleProps:
      return true;
    case togFoto:
    case togPuntVol:
      return full;
    default:
      return false;
  }
}

bool TBalizas::UnLoad(TStringErr&) {
  DeleteElement(this, 1);
  return true;
}

int64_t TBalizas::MemoriaUsada() {
  int64_t m = 256;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) m += balizas[i].MemoriaUsada();
  if (contenedor) m += contenedor->MemoriaUsada();
  return m;
}

bool TBalizas::Clonate(TParamsClonate& p) const {
  if (p.tipo != togBalizas || !p.destino) return false;
  auto* t = static_cast<TBalizas*>(p.destino);
  if (t == this) return false;
  Hijos_Vacia(t->balizas, t->propietaria);
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (!balizas.Existe(i)) continue;
    auto* b = new TBaliza(t);
    *b = balizas[i];
    t->Anyade(*b, -1, false);
  }
  t->nom = nom;
  t->TeModifique(nullptr);
  return true;
}

bool TBalizas::Click_Edit(TPuntoCoord& p, long long& sub, TElementoGPS* e, DString& text, unsigned short) {
  text.Vacia();
  const bool alFinal = sub == Numero();
  auto* b = new TBaliza(this);
  if (auto* bajo = dynamic_cast<TBaliza*>(e)) {
    *b = *bajo;
  } else {
    b->coord = p;
    Set_Nombre_porDefecto(*b, nullptr);
    DString simbolo;
    if (Config) {
      DString s;
      if (Config->GetValorStr("Rutas", "Simbolo_WP_Ruta", s, "")) simbolo = s;
      if (simbolo.IsEmpty()) Config->Simbolo.GetValorStr(simbolo);
    } else {
      simbolo = "Waypoint";
    }
    if (!simbolo.IsEmpty()) b->SetNomSimbolo(simbolo.c_str());
  }
  if (Numero() == 0)
    sub = -1;
  else if (sub > Numero() - 1)
    sub = Numero() - 1;
  Anyade(*b, int(sub + 1), true);
  ++sub;
  TeModifique(nullptr);
  return sub > 0 && !alFinal;
}

void TBalizas::Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) {
  TBalizasBase::Lista_Todos_Archivos(files, others);
  if (strcasecmp(nom.extension(), "bwpt") == 0) return;
  const auto anyade = [&files](const TContenedor* c) {
    if (!c) return;
    for (int i = c->fitxers.Base(); i < c->fitxers.Base() + c->fitxers.Numero(); ++i)
      if (c->fitxers.Existe(i)) files.Anyade(c->fitxers[i].fichero, -1);
  };
  anyade(contenedor);
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) anyade(balizas[i].contenedor.get());
}

bool TBalizas::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  v.SetString("");
  v.SetDouble(0.0);
  switch (f) {
    case 717:
      if (contenedor) {
        DString d;
        for (int i = contenedor->fitxers.Base(); i < contenedor->fitxers.Base() + contenedor->fitxers.Numero(); ++i) {
          if (!contenedor->fitxers.Existe(i)) continue;
          if (!d.IsEmpty()) d << ", ";
          DString carpeta, nombre;
          contenedor->fitxers[i].fichero.Separa_Path_Fitx(carpeta, nombre);
          d << nombre;
        }
        v.SetString(d.c_str());
        v.SetPtr(contenedor);
      }
      return true;
    case 1803:
      v.SetDouble(Numero());
      break;
    case 1804:
      v.SetDouble(BitVisible() ? 1 : 0);
      break;
    case 1805:
      break;
    case 2706:
      v.SetDouble(double(MemoriaUsada()));
      break;
    default:
      return TBalizasBase::Retorna_Val_Campo_Global2(f, v, p);
  }
  Prepara_String_Campo(f, v, p);
  return true;
}

bool TBalizas::Campo_Global_Editable(TEnumCampo f) const {
  if (BitSoloLectura()) return false;
  if (f == 1806) return false;
  if (EsCampoPresentacion(f) || (f >= 716 && f <= 721) || f == 1804 || f == 1805 || f == 2707) return true;
  return TBalizasBase::Campo_Global_Editable(f);
}

bool TBalizas::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (BitSoloLectura()) return false;
  if (f == 1804) {
    SetBitVisible((int(v.AsDouble()) & 1) != 0);
    return true;
  }
  return TBalizasBase::Modifica_Campo_Global2(f, v, err);
}

// ---- Proximity for the live alarms ----

TBaliza* TBalizas::Busca_Proximidad(const TPuntoCoord& pos, float heading, float, float& dist) {
  return Proximidad(pos, heading, dist, nullptr);
}

bool TBalizas::Busca_Proximidad(const TPuntoCoord& pos, float heading, float, float& dist,
                                VectorS<TBaliza*>& found) {
  const int antes = found.Numero();
  Proximidad(pos, heading, dist, &found);
  return found.Numero() > antes;
}

TBaliza* TBalizas::Proximidad(const TPuntoCoord& pos, float heading, float& dist, VectorS<TBaliza*>* found) {
  const int n = balizas.Numero();
  if (n <= 0 || n > 15000) return nullptr;
  const bool ordenada = n > 200;  // POI folders keep their waypoints by latitude
  if (!rectangulo.Punto_Interior(pos)) {
    ultimoProximo = -1;
    return nullptr;
  }
  const bool radar = radarProximidad;
  dist = -1.0f;
  int mejor = -1;
  const int primeroAnyadido = found ? found->Numero() : 0;
  int posMejor = -1;
  const float radarCfg = Config ? float(Config->DefaultRADAR_radius) : 1000.0f;
  float R = radar ? radarCfg : -1.0f;
  if (R < 1.0f) R = Config ? float(Config->Radio_Default_Balizas_Ruta) : 50.0f;
  // The coarse square: fixed-point words of a square of half-size 2R.
  TRectCoord cuadro;
  cuadro.Incrementa(pos, 2.0 * R, true);
  TPointIG sw{0, 0}, ne{0, 0}, pw{0, 0};
  cuadro.ExtremoSW().Get_xy_i(sw);
  cuadro.ExtremoNE().Get_xy_i(ne);
  pos.Get_xy_i(pw);
  const bool alarmas = Config ? bool(Config->Waypoint_Alarm) : true;
  const double banda = 1000.0 / 111120.0;
  const double lat = pos.Get_y();
  for (int i = balizas.Base(); i < balizas.Base() + n; ++i) {
    if (!balizas.Existe(i)) continue;
    TBaliza& b = balizas[i];
    if (!b.contenedor && !alarmas) continue;
    int r = int(b.GetRadioProximidad());
    if (radar && radarCfg < 0.0f) r = int(-radarCfg);
    if (ordenada) {
      const double y = b.coord.Get_y();
      if (y < lat - banda) continue;
      if (y > lat + banda) break;
    }
    if (r > 0) {
      const int rapida = DistanciaRomb(pos, b.coord);
      if (rapida < 0 || rapida >= 2 * r) continue;
    } else {
      r = int(R);
      TPointIG bw{0, 0};
      b.coord.Get_xy_i(bw);
      if (bw.x < sw.x || bw.x >= ne.x || bw.y < sw.y || bw.y >= ne.y) continue;
    }
    const float d = float(Distancia(pos, b.coord, DISTANCIA_POR_DEFECTO));
    if (!(d < float(r))) continue;
    bool delante = true;
    if (heading >= -0.5f) {
      const float rumbo = Demora_Coords(pos, b.coord, false);
      const double dif = std::fabs(Diferencia_Rumbos(double(rumbo), double(heading)));
      if (radar) delante = dif < (ultimoProximo < 0 ? M_PI / 6 : M_PI / 2);
      if (!delante && d >= 50.0f) continue;
      const int dir = b.modo.Direccion();
      if (dir != 255) {
        const double a = AnguloMat_a_Rumbo(dir * 2.0 * M_PI / 180.0);
        const double h = AnguloMat_a_Rumbo(double(heading));
        if (!(std::fabs(Diferencia_Rumbos(a, h)) < M_PI / 4)) continue;
      }
    }
    if (found) found->Anyade(&b, -1);
    if (mejor < 0 || d < std::fabs(dist)) {
      mejor = i;
      dist = delante ? d : -d;
      if (found) posMejor = found->Numero() - 1;
    }
  }
  if (found && posMejor > primeroAnyadido) {
    TBaliza* t = (*found)[primeroAnyadido];
    (*found)[primeroAnyadido] = (*found)[posMejor];
    (*found)[posMejor] = t;
  }
  ultimoProximo = mejor;
  return mejor >= 0 ? &balizas[mejor] : nullptr;
}

// ---- Menus ----

namespace {

TComandasVornalis CmdBalizas(int id) { return static_cast<TComandasVornalis>(id); }

DString SinAmpersandBalizas(const DString& t) {
  DString s(t);
  s.Elimina_Umpersand();
  return s;
}

}  // namespace

bool TBalizas::AddMenuOrderByCommands(TVectorComandas& menu) const {
  TCampos campos;
  campos.Anyade(0, SinAmpersandBalizas(IdiomaDefGPS.secVeduzIZU[163]).c_str());
  for (TEnumCampo f : {701, 702, 704, 713, 730, 707}) campos.Anyade(f);
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (!balizas.Existe(i) || !balizas[i].contenedor) continue;
    if (balizas[i].contenedor->extensionesGPX.Numero() == 0) continue;
    CamposXML.Obten_Campos_Props_PorOrdenarWpts(campos, 2, 0, nullptr);
    break;
  }
  menu.Anyade_Submenu_Sort(campos);
  return true;
}

bool TBalizas::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  const int fl = int(flags);
  if (fl & 0x400) {
    menu.Anyade_Comanda(CmdBalizas(151), true);
    return true;
  }
  if (fl & 0x80) return false;
  if (fl & 8) {
    AddMenuOrderByCommands(menu);
    return false;
  }
  if (fl & 0x40) {
    menu << CmdBalizas(413) << CmdBalizas(408) << CmdBalizas(157);
    return true;
  }
  const bool guardable = IsFile() && !GetBit(1u);
  const bool activa = padre && padre->IsActiveElem(*this);
  menu << CmdBalizas(157) << CmdBalizas(10) << CmdBalizas(151);
  auto* sub = new TVectorComandas;
  if (guardable) *sub << CmdBalizas(406);
  *sub << CmdBalizas(407);
  if (IsFile()) *sub << CmdBalizas(2609) << CmdBalizas(2628) << CmdBalizas(2636) << CmdBalizas(403);
  else Anyade_Submenu_SubItem_Conjunto(menu);
  *sub << CmdBalizas(599);
  if (IsFile()) *sub << CmdBalizas(598);
  if (activa) *sub << CmdBalizas(2621);
  menu.Anyade_Popup(IdiomaDefGPS.secMenu[2].c_str(), *sub, CmdBalizas(3062));
  if (guardable) menu << CmdBalizas(418);
  menu << CmdBalizas(404);
  if (!BitSoloLectura()) menu << CmdBalizas(408);
  menu << CmdBalizas(10) << CmdBalizas(405) << CmdBalizas(10);
  Anyade_Command_Popup_Share(menu, static_cast<TTipoObjetoGPS>(-1));
  menu << CmdBalizas(10);
  if (fl & 0x4002) {
    AddMenuOrderByCommands(menu);
    menu << CmdBalizas(2634);
  }
  return true;
}

void TBalizas::Anyade_Submenu_SecondLine(TVectorComandas& menu) const { menu << CmdBalizas(2634); }

bool TBalizas::GetIconEx(TParamsGetIcon& p) {
  TBalizasBase::GetIconEx(p);
  p.iconIndex = padre && padre->IsActiveElem(*this) ? 27 : 4;
  p.iconPath.Vacia();
  return true;
}

void TBalizas::Obten_Campos_Props(TCampos& c) {
  if (CamposXML.Obten_Campos_Props(c, 3, 0, nullptr)) return;
  c.Anyade(1807);
  c.Anyade(1803);
  if (Numero() > 0) {
    c.Anyade(1806);
    AnyadeSubCampos(c, 1806);
  }
  c.Anyade(717);
}
