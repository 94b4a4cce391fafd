#include "foundation/coords/proylista.h"

#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proyalbers.h"
#include "foundation/coords/proyecef.h"
#include "foundation/coords/proyindia.h"
#include "foundation/coords/proylaea.h"
#include "foundation/coords/proylambert.h"
#include "foundation/coords/proylatlon.h"
#include "foundation/coords/proymercator.h"
#include "foundation/coords/proymgrs.h"
#include "foundation/coords/proypolyconic.h"
#include "foundation/coords/proystereo.h"
#include "foundation/coords/proytm.h"
#include "foundation/coords/proyutm.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/files/zip_archive.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"

// ---- Parameter definition files ----

namespace {

// An angle with its hemisphere letter ("41 23.5N"), else a plain number.
bool Lee_Angulo(const DString& valor, double& v) {
  // The angle reader takes any text with a hemisphere letter; one without
  // a digit ("North") holds no angle.
  if (valor.strchrs(0, "0123456789") < 0) return false;
  bool latitud = false;
  DString error;
  double a = 0;
  if (valor.strlen() <= 64 && TPuntoGrados::Lee_Coord(valor.c_str(), latitud, a, error) && std::isfinite(a)) {
    v = a;
    return true;
  }
  return Lee_Decimal(valor.c_str(), v);
}

void A_Mayusculas_ASCII(DString& s) {
  for (int i = 0; i < s.strlen(); ++i)
    if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
}

}  // namespace

bool TDatosProyeccion::Lee(const TStringNomFitx& fichero, TStringErr& error) {
  TFicheroQOR f;
  if (!f.Abre(fichero, FQ_READ | FQ_TEXT, &error)) return false;
  const int64_t n = f.FileSize64() - f.PosActual64();
  DString texto;
  if (n > kTamanyoMaximo || (n > 0 && f.Lee_Todo_Str(texto, true) == 0)) {
    error = "TDatosProyeccion Err 1";
    return false;
  }
  return Lee_Texto(texto, error);
}

bool TDatosProyeccion::Lee_Texto(const DString& texto, TStringErr& error) {
  // Sample ("VornaProy_RD.dat"):
  //   VERSION=1
  //   PROJECTION=Oblique Stereographic
  //   NAME=Amersfoort / RD New
  //   LAT_ORIGIN=52 9 22.178N
  //   ...
  VectorS<DString> lineas(16, 16);
  if (!texto.Separa_En_Palabras("\r\n", lineas)) {
    error = "TDatosProyeccion Err 1";
    return false;
  }
  claves = 0;
  for (int i = 0; i < lineas.Numero(); ++i) {
    if (!lineas.Existe(i)) continue;
    const DString& linea = lineas[i];
    const int igual = linea.strchr('=');
    if (linea.strlen() <= 2 || igual < 0) {
      error = "TDatosProyeccion Err 2";
      return false;
    }
    // The key keeps its blanks: "NAME =x" is not NAME.
    DString clave = linea.SubString(0, igual);
    A_Mayusculas_ASCII(clave);
    const DString valor = linea.SubString(igual + 1);
    auto numero = [&](double& destino, uint32_t bit, bool angulo) {
      double v = 0;
      if (!(angulo ? Lee_Angulo(valor, v) : Lee_Decimal(valor.c_str(), v))) {
        error = DString("TDatosProyeccion Err 5: ") + clave;
        return false;
      }
      destino = v;
      claves |= bit;
      return true;
    };
    bool ok = true;
    if (clave == "VERSION") {
      DString v = valor;
      v.Trim();
      if (v != "1") {
        error = "TDatosProyeccion Err 3";
        return false;
      }
      claves |= kVersion;
    } else if (clave == "PROJECTION") {
      proyeccion = valor;
      claves |= kProyeccion;
    } else if (clave == "NAME") {
      nombre = valor;
      claves |= kNombre;
    } else if (clave == "LON_ORIGIN") {
      ok = numero(Lon_Origen, kLonOrigen, true);
    } else if (clave == "LAT_ORIGIN") {
      ok = numero(Lat_Origen, kLatOrigen, true);
    } else if (clave == "LAT1") {
      ok = numero(Lat1, kLat1, true);
    } else if (clave == "LAT2") {
      ok = numero(Lat2, kLat2, true);
    } else if (clave == "SCALE_FACTOR") {
      ok = numero(Factor_Escala, kFactorEscala, false);
    } else if (clave == "FN") {
      ok = numero(Falso_Norte, kFalsoNorte, false);
    } else if (clave == "FE") {
      ok = numero(Falso_Este, kFalsoEste, false);
    } else if (clave == "PREFERED_DATUM") {
      datumPreferido = Datum_Provider().Obten_Datum_Str(valor.c_str());
    } else if (clave == "OTHER_NAMES") {
      otrosNombres << valor << ";";
    } else if (clave == "VERIF_POINT") {
      puntosVerif << valor << ";";
    } else if (clave == "UNIT") {
      DString u = valor;
      A_Mayusculas_ASCII(u);
      if (u == "FEET") unidad = 14;
    } else {
      error = "TDatosProyeccion Err 4";
      return false;
    }
    if (!ok) return false;
  }
  return true;
}

TListaProyecciones::TListaProyecciones() : lista(20, 20, true) {}

TListaProyecciones::~TListaProyecciones() = default;

void TListaProyecciones::Vacia() { lista.Vacia(); }

int TListaProyecciones::Numero() const { return lista.Numero(); }

const char* TListaProyecciones::NomProyeccion(int i) const {
  const TProyeccionVirtual* p = Get(i);
  return p ? p->Nombre_Trad() : "";
}

bool TListaProyecciones::Proyeccion_Con_Sistema_Publico(int i) const {
  const TProyeccionVirtual* p = Get(i);
  return p && p->Proyeccion_Con_Sistema_Publico();
}

bool TListaProyecciones::Proyeccion_Publica(int i, bool l) const {
  const TProyeccionVirtual* p = Get(i);
  return p && p->Proyeccion_Publica(l);
}

int FuncComparaProysNom(const TProyeccionVirtual* a, const TProyeccionVirtual* b, void*) {
  const int r = std::strcmp(a->Nombre_ID(), b->Nombre_ID());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

// Positions kept in the table's order by the sort: the automatic system,
// UTM, geographic and the three Mercators every list starts with.
constexpr int kFijas = 6;

// The definition files of a place that match a mask, sorted by name so
// that the codes do not depend on how the archive or folder was written.
void Lista_Ficheros(const TStringNomFitx& lugar, bool esZip, const char* mascara, VectorS<TStringNomFitx>& out) {
  std::vector<std::string> nombres;
  if (esZip) {
    VectorS<DString> miembros(16, 16);
    TIteradorFitx::GetListaZip(lugar, miembros);
    for (int i = 0; i < miembros.Numero(); ++i) {
      if (!miembros.Existe(i)) continue;
      // Members in sub-folders are not definitions of this place.
      const char* m = miembros[i].c_str();
      if (std::strchr(m, '/') || std::strchr(m, '\\')) continue;
      if (fnmatch(mascara, m, FNM_CASEFOLD) == 0) nombres.emplace_back(m);
    }
    std::sort(nombres.begin(), nombres.end());
    for (const std::string& n : nombres) {
      DString miembro(lugar);
      miembro << "!/" << n.c_str();
      *out.Anyade(-1) = miembro;
    }
    return;
  }
  TStringNomFitx patron(lugar);
  patron << mascara;
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (!it.is_folder) nombres.emplace_back(it.c_str());
  }
  std::sort(nombres.begin(), nombres.end());
  for (const std::string& n : nombres) *out.Anyade(-1) = n.c_str();
}

}  // namespace

bool TListaProyecciones::Init(DString& error) {
  Anyade(new TProyeccionDefault());
  Anyade(new TProyeccionUTM(0, true));
  Anyade(new TProyeccionLatLon());
  Anyade(new TProyeccionMercator());
  Anyade(new TProyeccionMercatorElliptical());
  Anyade(new TProyeccionTransversalMercator());
  Anyade(new TProyeccionLambert_2SP());
  Anyade(new TProyeccionLambert_1SP());
  Anyade(new TProyeccion_TM_BNG());
  Anyade(new TProyeccion_TM_Irish());
  Anyade(new TProyeccion_IGRS_0());
  Anyade(new TProyeccion_IGRS_IA());
  Anyade(new TProyeccion_IGRS_IB());
  Anyade(new TProyeccion_IGRS_IIA());
  Anyade(new TProyeccion_IGRS_IIB());
  Anyade(new TProyeccion_IGRS_IIIA());
  Anyade(new TProyeccion_IGRS_IIIB());
  Anyade(new TProyeccion_IGRS_IVA());
  Anyade(new TProyeccion_IGRS_IVB());
  Anyade(new TProyeccionLambert_I());
  Anyade(new TProyeccionLambert_II());
  Anyade(new TProyeccionLambert_III());
  Anyade(new TProyeccionLambert_IV());
  Anyade(new TProyeccionLambert_II_etendu());
  Anyade(new TProyeccionLambert_93());
  Anyade(new TProyeccionSuiza());
  Anyade(new TProyeccionPolyconic());
  Anyade(new TProyeccionAlbers());
  Anyade(new TProyeccionLambert_AzimuthalEqualArea());
  Anyade(new TProyeccionStereographic());
  Anyade(new TProyeccionEquirectangular());
  Anyade(new TProyeccionObliqueStereographic());
  Anyade(new TProyeccionMGRS());

  if (!Lee_Dir_Projections("projections.zip")) {
    Warning_Vornalis(58001, "Error: file projections.zip not found", eWarnDebug);
    Lee_Dir_Projections("projections");
  }

  if (lista.Numero() > kFijas + 1) lista.QuickSortF(kFijas, lista.Numero() - 1, &FuncComparaProysNom, nullptr);

  // Equal identifiers in code order, so the message names the entry
  // loaded first first, whatever the quick sort did with them.
  std::vector<const TProyeccionVirtual*> orden;
  for (int i = 0; i < lista.Numero(); ++i)
    if (const TProyeccionVirtual* p = Get(i)) orden.push_back(p);
  std::stable_sort(orden.begin(), orden.end(), [](const TProyeccionVirtual* a, const TProyeccionVirtual* b) {
    const int c = FuncComparaProysNom(a, b, nullptr);
    return c != 0 ? c < 0 : a->tipo < b->tipo;
  });
  for (size_t i = 1; i < orden.size(); ++i) {
    if (FuncComparaProysNom(orden[i - 1], orden[i], nullptr) != 0) continue;
    error = DString("Error: duplicated projections: ") + orden[i]->Nombre_ID() + " (" +
            orden[i - 1]->ficheroDefinicion + ") " + " (" + orden[i]->ficheroDefinicion + ") ";
    return false;
  }
  return true;
}

bool TListaProyecciones::Lee_Dir_Projections(const char* lugar) {
  if (!lugar || !*lugar) return false;
  TStringNomFitx sitio(lugar);
  if (!sitio.Path_Absoluto()) {
    sitio = TStringNomFitx::Ret_Path_Exe();
    sitio << lugar;
  }
  const bool esZip = sitio.es_extension("zip");
  bool encontrado = false;
  int codigo = kPrimerCodigoFichero;

  VectorS<TStringNomFitx> ficheros(16, 16);
  Lista_Ficheros(sitio, esZip, "VornaTMProy_*.dat", ficheros);
  for (int i = 0; i < ficheros.Numero(); ++i) {
    if (!ficheros.Existe(i)) continue;
    encontrado = true;
    auto* tm = new TProyeccion_TM_File(EProyeccion(codigo));
    TStringErr_i err;
    if (tm->Lee(ficheros[i], err)) {
      Anyade(tm);
      ++codigo;
      continue;
    }
    delete tm;
    const DString texto = DString("Error reading TM proy: ") + " " + ficheros[i] + "\r\n" + " " + err;
    Warning_Vornalis(58002, texto.c_str(), eWarnDebug);
  }

  ficheros.Vacia();
  Lista_Ficheros(sitio, esZip, "VornaProy_*.dat", ficheros);
  for (int i = 0; i < ficheros.Numero(); ++i) {
    if (!ficheros.Existe(i)) continue;
    encontrado = true;
    TDatosProyeccion datos;
    TStringErr_i err;
    bool ok = datos.Lee(ficheros[i], err);
    if (ok) {
      const TProyeccionVirtual* base = Proyeccion_Nombre(datos.proyeccion);
      TProyeccionVirtual* copia = base ? base->CreaCopia() : nullptr;
      if (!base) {
        err = DString("Base projection not found: ") + datos.proyeccion;
        ok = false;
      } else if (!copia) {
        ok = false;
      } else if (!copia->LeeDatosStandard(datos, EProyeccion(codigo), err)) {
        delete copia;
        ok = false;
      } else {
        copia->offsets.unidad_xy = TEnumUnidades(datos.unidad);
        copia->offsets.enVigor = copia->offsets.TieneOffsets();
        copia->puntosComprovacion = datos.puntosVerif;
        copia->ficheroDefinicion = ficheros[i].nom_fitx_ext();
        Anyade(copia);
        ++codigo;
      }
    }
    if (ok) continue;
    const DString texto = DString("Error reading projection: ") + ficheros[i].nom_fitx_ext() + " : " + err;
    Warning_Vornalis(58003, texto.c_str(), eWarnDebug);
  }
  return encontrado;
}

int TListaProyecciones::Anyade(TProyeccionVirtual* p) { return lista.Anyade(p, -1); }

TProyeccionVirtual* TListaProyecciones::Get(int i) const {
  if (!lista.Existe(i)) return nullptr;
  return const_cast<TProyeccionVirtual*>(&lista[i]);
}

EProyeccion TListaProyecciones::GetEProyeccion(int i) const {
  TProyeccionVirtual* p = Get(i);
  return p ? p->tipo : EProyeccion(-1);
}

int TListaProyecciones::PosVec_EProyeccion(EProyeccion codigo) const {
  for (int i = 0; i < lista.Numero(); ++i) {
    if (lista.Existe(i) && lista[i].tipo == codigo) return i;
  }
  return -1;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Tipo(EProyeccion codigo) const {
  return Get(PosVec_EProyeccion(codigo));
}

namespace {
// One of the ";"-separated parts equals the name, case ignored.
bool Nombre_En_Lista(const DString& lista, const DString& nombre) {
  if (lista.IsEmpty()) return false;
  VectorS<DString> partes(4, 4);
  lista.Separa_En_Palabras(";", partes);
  for (int i = 0; i < partes.Numero(); ++i) {
    if (Dstrcmpi(partes[i].c_str(), nombre.c_str()) == 0) return true;
  }
  return false;
}
}  // namespace

TProyeccionVirtual* TListaProyecciones::Proyeccion_Nombre(const DString& nombre) const {
  for (int i = 0; i < lista.Numero(); ++i) {
    TProyeccionVirtual* p = Get(i);
    if (!p) continue;
    if (Dstrcmpi(nombre.c_str(), p->Nombre_ID()) == 0 || Dstrcmpi(nombre.c_str(), p->Nombre_Trad()) == 0 ||
        Nombre_En_Lista(p->otrosNombres, nombre))
      return p;
  }
  return nullptr;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Config() const {
  return Proyeccion_Tipo(static_cast<EProyeccion>(Config_Coordenadas().Sistema()));
}

TListaProyecciones& Lista_Proyecciones() {
  static TListaProyecciones lista;
  return lista;
}

namespace {
// Positions below this are the fixed shared instances.
constexpr int kPrimeraLibre = 3;
}  // namespace

TGestorProyecciones::TGestorProyecciones() : lista(5, 5, true) {
  lista.Anyade(new TProyeccionLatLon(), 0);
  lista.Anyade(new TProyeccionLatLonMetros(), 1);
  lista.Anyade(new TProyeccionMercator(), 2);
}

TGestorProyecciones::~TGestorProyecciones() = default;

int TGestorProyecciones::Anyade(TProyeccionVirtual* p) {
  std::lock_guard<std::recursive_mutex> g(lock);
  // Never into a reserved slot: handles of the fixed instances stay put.
  const int pos = lista.Numero() < kPrimeraLibre ? kPrimeraLibre : lista.Numero();
  return lista.Anyade(p, pos);
}

unsigned short TGestorProyecciones::Busca_o_Crea(const TProyeccionVirtual* p) {
  if (!p) return 0;
  // Handles are asked for from any thread, and the look-up and the append
  // must be one step, or two threads could add the same projection twice.
  std::lock_guard<std::recursive_mutex> g(lock);
  for (int i = 1; i < lista.Numero(); ++i) {
    if (lista.Existe(i) && lista[i] == *p) return static_cast<unsigned short>(i);
  }
  return static_cast<unsigned short>(Anyade(p->CreaCopia()));
}

TProyeccionVirtual* TGestorProyecciones::Get(unsigned short handle) const {
  std::lock_guard<std::recursive_mutex> g(lock);
  if (!lista.Existe(handle)) return nullptr;
  return const_cast<TProyeccionVirtual*>(&lista[handle]);
}

int TGestorProyecciones::Numero() const {
  std::lock_guard<std::recursive_mutex> g(lock);
  return lista.Numero();
}

TGestorProyecciones& Gestor_Proyecciones() {
  static TGestorProyecciones gestor;
  return gestor;
}
