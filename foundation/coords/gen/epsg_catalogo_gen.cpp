// Writes "wkt_catalogo.dat", the EPSG look-up data that ships beside the
// program, from PROJ's EPSG database: every geographic 2D and projected
// system that is not deprecated, as one line of ESRI well-known text (the
// dialect of .prj side files, whose "GCS_" and "D_" names the PRJ reader
// strips). A system is kept only when the program's own reader makes a
// projection of that text and the projection agrees with PROJ within a
// metre, forward and back, at two points of the system's area of use.
//
// Usage: epsg_catalogo_gen [-v] <program folder>
// The program folder must already hold "projections.zip": projection names
// are looked up in the catalogue as the program does. -v lists every
// system left out and why.
#include <proj.h>
#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/coords/epsg.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/proylista.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr double kToleranciaMetros = 1.0;
constexpr double kMetrosPorGrado = 111320.0;
// Longest token the catalogue reader keeps whole.
constexpr size_t kMaxTexto = 19999;

// Whatever datum a text names is datum 1, on the ellipsoid of the system
// being checked: which names the program knows is its datum list's matter
// at run time, not this data's.
class TDatumDelSistema : public TDatumProvider {
 public:
  TElipsoide elipsoide = Elipsoide_De(6378137.0, 298.257223563);

  bool Existe(int i) const override { return i >= -1 && i <= 1; }
  bool Elipsoide(int i, TElipsoide& out) const override {
    if (i > 1) return false;
    out = i == 1 ? elipsoide : Elipsoide_De(6378137.0, 298.257223563);
    return true;
  }
  int Datum_Configurado() const override { return 0; }
  void Set_Datum_Configurado(int) override {}
  bool Transforma_Grados(TPuntoGrados&, int, int, TStringErr&) const override { return true; }
  int Obten_Datum_Str(const char* nombre) const override {
    char n[256];
    Nombre_Datum_Normalizado(nombre, n, sizeof n);
    return n[0] ? 1 : -1;
  }
};

class Pj {
 public:
  explicit Pj(PJ* p = nullptr) : p_(p) {}
  ~Pj() {
    if (p_) proj_destroy(p_);
  }
  Pj(const Pj&) = delete;
  Pj& operator=(const Pj&) = delete;
  PJ* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset(PJ* p) {
    if (p_) proj_destroy(p_);
    p_ = p;
  }

 private:
  PJ* p_;
};

struct Sistema {
  int codigo;
  bool proyectado;
};

// Why a system was left out; the summary counts them in this order.
enum Motivo {
  kSinTextoEsri,
  kTextoNoCabe,
  kLectorRechaza,
  kMetodoDesconocido,
  kMetodoSinLector,
  kUnidades,
  kSinReferencia,
  kDifiere,
  kNumMotivos
};
const char* const kMotivos[kNumMotivos] = {
    "PROJ writes no ESRI text for it",
    "text unfit for the file (';', line break, non-ASCII or too long)",
    "the PRJ reader refuses the text",
    "a projection name the handle does not know",
    "the handle reads no WKT parameters for its projection",
    "units or prime meridian that the PRJ reader ignores",
    "no area of use or PROJ cannot convert there",
    "differs from PROJ by more than a metre",
};

std::vector<Sistema> Lista_Sistemas(PJ_CONTEXT* ctx, int& deprecados) {
  std::vector<Sistema> lista;
  deprecados = 0;
  for (const auto& [tipo, proyectado] :
       {std::pair{PJ_TYPE_GEOGRAPHIC_2D_CRS, false}, std::pair{PJ_TYPE_PROJECTED_CRS, true}}) {
    PROJ_STRING_LIST codigos = proj_get_codes_from_database(ctx, "EPSG", tipo, 0);
    for (PROJ_STRING_LIST c = codigos; c && *c; ++c) lista.push_back({std::atoi(*c), proyectado});
    proj_string_list_destroy(codigos);
    PROJ_STRING_LIST todos = proj_get_codes_from_database(ctx, "EPSG", tipo, 1);
    for (PROJ_STRING_LIST c = todos; c && *c; ++c) ++deprecados;
    proj_string_list_destroy(todos);
  }
  deprecados -= static_cast<int>(lista.size());
  std::sort(lista.begin(), lista.end(), [](const Sistema& a, const Sistema& b) { return a.codigo < b.codigo; });
  return lista;
}

// The catalogue reader takes a token up to a line break, NUL or ";" and
// reads the file as text: only printable ASCII goes through unchanged.
bool Texto_Cabe(const std::string& t) {
  if (t.empty() || t.size() > kMaxTexto) return false;
  for (unsigned char c : t)
    if (c < 0x20 || c > 0x7E || c == ';') return false;
  return t[0] != ' ';
}

// The reader ignores UNIT and PRIMEM: only degrees on Greenwich and, for
// projected systems, metres read right.
bool Unidades_Del_Lector(PJ_CONTEXT* ctx, PJ* crs, PJ* geod, bool proyectado) {
  Pj pm(proj_get_prime_meridian(ctx, geod));
  double lon = 1, factor = 0;
  if (!pm || !proj_prime_meridian_get_parameters(ctx, pm.get(), &lon, &factor, nullptr) || lon != 0) return false;
  auto unidad = [ctx](PJ* sistema, double esperado) {
    Pj cs(proj_crs_get_coordinate_system(ctx, sistema));
    if (!cs) return false;
    const int n = proj_cs_get_axis_count(ctx, cs.get());
    if (n < 2) return false;
    for (int i = 0; i < n; ++i) {
      double f = 0;
      if (!proj_cs_get_axis_info(ctx, cs.get(), i, nullptr, nullptr, nullptr, &f, nullptr, nullptr, nullptr) ||
          std::fabs(f / esperado - 1) > 1e-12)
        return false;
    }
    return true;
  };
  return unidad(geod, kGradARad) && (!proyectado || unidad(crs, 1.0));
}

bool Elipsoide_Del_Sistema(PJ_CONTEXT* ctx, PJ* crs, TElipsoide& out) {
  Pj el(proj_get_ellipsoid(ctx, crs));
  double a = 0, b = 0, invf = 0;
  int calculado = 0;
  if (!el || !proj_ellipsoid_get_parameters(ctx, el.get(), &a, &b, &calculado, &invf)) return false;
  out = Elipsoide_De(a, invf == 0 ? INFINITY : invf);
  return true;
}

// The middle of the area of use and the point halfway from there to its
// north-east corner, in degrees.
bool Puntos_De_Uso(PJ_CONTEXT* ctx, PJ* crs, double lon[2], double lat[2]) {
  double w = 0, s = 0, e = 0, n = 0;
  if (!proj_get_area_of_use(ctx, crs, &w, &s, &e, &n, nullptr) || w < -180 || s < -90) return false;
  if (e < w) e += 360;  // across the antimeridian
  const double mlon = (w + e) / 2, mlat = (s + n) / 2;
  lon[0] = mlon;
  lat[0] = mlat;
  lon[1] = (mlon + e) / 2;
  lat[1] = (mlat + n) / 2;
  for (int i = 0; i < 2; ++i)
    if (lon[i] >= 180) lon[i] -= 360;
  return true;
}

double Metros(double dlon, double dlat, double lat) {
  return kMetrosPorGrado * std::hypot(dlon * std::cos(lat * kGradARad), dlat);
}

class Generador {
 public:
  explicit Generador(bool detalle) : detalle_(detalle), ctx_(proj_context_create()) {
    proj_log_level(ctx_, PJ_LOG_NONE);
    Set_Datum_Provider(&datums_);
  }
  ~Generador() {
    Set_Datum_Provider(nullptr);
    proj_context_destroy(ctx_);
  }

  int Escribe(const std::string& carpeta);

 private:
  bool Examina(const Sistema& s, std::string& texto, Motivo& motivo, std::string& porque);
  bool Compara(PJ* crs, PJ* geod, bool proyectado, const TProyeccion& p, int datum, std::string& porque);
  bool Verifica_Fichero(const std::string& ruta, const std::vector<std::pair<int, std::string>>& entradas);

  bool detalle_;
  PJ_CONTEXT* ctx_;
  TDatumDelSistema datums_;
};

bool Generador::Examina(const Sistema& s, std::string& texto, Motivo& motivo, std::string& porque) {
  const std::string codigo = std::to_string(s.codigo);
  Pj crs(proj_create_from_database(ctx_, "EPSG", codigo.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
  const char* const opciones[] = {"MULTILINE=NO", nullptr};
  const char* wkt = crs ? proj_as_wkt(ctx_, crs.get(), PJ_WKT1_ESRI, opciones) : nullptr;
  if (!wkt) {
    motivo = kSinTextoEsri;
    return false;
  }
  texto = wkt;
  // ESRI calls the transverse Mercator of many systems "Gauss_Kruger";
  // the reader knows it by its other name (same parameters, same formula).
  const std::string gk = "PROJECTION[\"Gauss_Kruger\"]";
  if (const size_t p = texto.find(gk); p != std::string::npos)
    texto.replace(p, gk.size(), "PROJECTION[\"Transverse_Mercator\"]");
  if (!Texto_Cabe(texto)) {
    motivo = kTextoNoCabe;
    return false;
  }
  Pj geod(proj_crs_get_geodetic_crs(ctx_, crs.get()));
  if (!geod || !Elipsoide_Del_Sistema(ctx_, crs.get(), datums_.elipsoide)) {
    motivo = kSinReferencia;
    return false;
  }
  // What Lee_PRJ_catalogo does with the text it finds.
  TProyeccion p;
  TStringErr_i error;
  int datum = -1;
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, texto.data(), static_cast<int32_t>(texto.size()));
  if (!p.Lee_PRJ_SHP(f, error, datum)) {
    porque = error.c_str();
    if (porque.rfind("WKT Projection not found", 0) == 0)
      motivo = kMetodoDesconocido;
    else if (porque == "Cannot read this proyection params.")
      motivo = kMetodoSinLector;
    else
      motivo = kLectorRechaza;
    return false;
  }
  if (!Unidades_Del_Lector(ctx_, crs.get(), geod.get(), s.proyectado)) {
    motivo = kUnidades;
    return false;
  }
  const bool ok = Compara(crs.get(), geod.get(), s.proyectado, p, datum, porque);
  if (!ok) motivo = porque.rfind("PROJ", 0) == 0 ? kSinReferencia : kDifiere;
  return ok;
}

bool Generador::Compara(PJ* crs, PJ* geod, bool proyectado, const TProyeccion& p, int datum, std::string& porque) {
  double lon[2], lat[2];
  if (!Puntos_De_Uso(ctx_, crs, lon, lat)) {
    porque = "PROJ gives no area of use";
    return false;
  }
  Pj op, norm;
  if (proyectado) {
    op.reset(proj_create_crs_to_crs_from_pj(ctx_, geod, crs, nullptr, nullptr));
    if (op) norm.reset(proj_normalize_for_visualization(ctx_, op.get()));
    if (!norm) {
      porque = "PROJ builds no conversion";
      return false;
    }
  }
  for (int i = 0; i < 2; ++i) {
    // PROJ's easting and northing, or for a geographic system the point.
    double x = lon[i], y = lat[i];
    if (proyectado) {
      const PJ_COORD r = proj_trans(norm.get(), PJ_FWD, proj_coord(lon[i], lat[i], 0, 0));
      if (!std::isfinite(r.v[0]) || !std::isfinite(r.v[1])) {
        proj_errno_reset(norm.get());
        porque = "PROJ cannot convert the point";
        return false;
      }
      x = r.v[0];
      y = r.v[1];
    }
    TPuntoCoord c;
    c.Set_x(lon[i]);
    c.Set_y(lat[i]);
    vector3D v(0, 0, 0);
    TPuntoCoord atras;
    char b[160];
    if (!p.Coords_a_Proyeccion(c, v, datum) || !p.Proyeccion_a_Coords(vector3D(x, y, 0), atras, datum)) {
      std::snprintf(b, sizeof b, "no conversion at %.6f %.6f", lon[i], lat[i]);
      porque = b;
      return false;
    }
    const double ida = proyectado ? std::hypot(v.x - x, v.y - y) : Metros(v.x - x, v.y - y, lat[i]);
    const double vuelta = Metros(atras.Get_x() - c.Get_x(), atras.Get_y() - c.Get_y(), lat[i]);
    if (!(ida <= kToleranciaMetros) || !(vuelta <= kToleranciaMetros)) {
      std::snprintf(b, sizeof b, "at %.6f %.6f off by %.3f m forward, %.3f m back", lon[i], lat[i], ida, vuelta);
      porque = b;
      return false;
    }
  }
  return true;
}

// The written file read back as the look-up reads it: the tokens must be
// the entries, key then text, in order.
bool Generador::Verifica_Fichero(const std::string& ruta, const std::vector<std::pair<int, std::string>>& entradas) {
  TFicheroQOR f;
  TStringErr_i error;
  if (!f.Abre(TStringNomFitx(ruta.c_str()), FQ_READ | FQ_TEXT, &error)) return false;
  DString token;
  f.get_linea(token);  // the heading
  bool ok = true;
  for (const auto& [codigo, texto] : entradas) {
    DString clave, valor;
    f.get_linea(clave);
    f.get_linea(valor);
    if (clave != (std::string("EPSG=") + std::to_string(codigo)).c_str() || valor != texto.c_str()) {
      std::fprintf(stderr, "epsg_catalogo_gen: EPSG:%d does not read back\n", codigo);
      ok = false;
      break;
    }
  }
  token.Vacia();
  f.get_linea(token);
  f.Cierra();
  return ok && token.IsEmpty();
}

int Generador::Escribe(const std::string& carpeta) {
  int deprecados = 0;
  const std::vector<Sistema> sistemas = Lista_Sistemas(ctx_, deprecados);
  std::vector<std::pair<int, std::string>> entradas;
  int descartados[kNumMotivos] = {};
  std::map<std::string, int> metodos;
  for (const Sistema& s : sistemas) {
    std::string texto, porque;
    Motivo motivo = kDifiere;
    if (Examina(s, texto, motivo, porque)) {
      entradas.emplace_back(s.codigo, texto);
      continue;
    }
    ++descartados[motivo];
    if (motivo == kMetodoDesconocido || motivo == kMetodoSinLector) {
      const size_t p = texto.find("PROJECTION[\"");
      ++metodos[p == std::string::npos ? "?" : texto.substr(p + 12, texto.find('"', p + 12) - p - 12)];
    }
    if (detalle_) std::fprintf(stderr, "EPSG:%d %s%s%s\n", s.codigo, kMotivos[motivo], porque.empty() ? "" : ": ",
                               porque.c_str());
  }

  const std::string ruta = carpeta + "/" + Twkt_Catalogo::kFichero;
  const std::string temporal = ruta + ".tmp";
  FILE* f = std::fopen(temporal.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "epsg_catalogo_gen: cannot write %s\n", temporal.c_str());
    return 1;
  }
  // A heading token, which the look-up passes over: where the data came
  // from, so that the same PROJ gives the same bytes.
  const char* version = proj_context_get_database_metadata(ctx_, "EPSG.VERSION");
  std::fprintf(f, "Vornalis EPSG look-up data from EPSG dataset %s, PROJ %s\n", version ? version : "unknown",
               proj_info().version);
  for (const auto& [codigo, texto] : entradas) std::fprintf(f, "EPSG=%d\n%s\n", codigo, texto.c_str());
  const bool escrito = std::fflush(f) == 0 && !std::ferror(f);
  if (std::fclose(f) != 0 || !escrito || !Verifica_Fichero(temporal, entradas) ||
      std::rename(temporal.c_str(), ruta.c_str()) != 0) {
    std::fprintf(stderr, "epsg_catalogo_gen: cannot write %s\n", ruta.c_str());
    std::remove(temporal.c_str());
    return 1;
  }

  std::printf("%s: %zu of %zu EPSG systems kept (%d deprecated not listed)\n", Twkt_Catalogo::kFichero,
              entradas.size(), sistemas.size(), deprecados);
  for (int m = 0; m < kNumMotivos; ++m)
    if (descartados[m]) std::printf("  left out, %s: %d\n", kMotivos[m], descartados[m]);
  if (detalle_)
    for (const auto& [metodo, n] : metodos) std::printf("    %s: %d\n", metodo.c_str(), n);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool detalle = argc == 3 && std::strcmp(argv[1], "-v") == 0;
  if (argc != 2 && !detalle) {
    std::fprintf(stderr, "usage: %s [-v] <program folder>\n", argv[0]);
    return 2;
  }
  const std::string carpeta = argv[argc - 1];
  // Names resolve against the catalogue the program itself builds.
  const std::string zip = carpeta + "/projections.zip";
  if (FILE* z = std::fopen(zip.c_str(), "rb")) {
    std::fclose(z);
  } else {
    std::fprintf(stderr, "epsg_catalogo_gen: %s is missing\n", zip.c_str());
    return 1;
  }
  TStringNomFitx::Set_this_Path_Exe((carpeta + "/Vornalis").c_str());
  TFicheroQOR_zip::Registra();
  DString error;
  if (!Lista_Proyecciones().Init(error)) {
    std::fprintf(stderr, "epsg_catalogo_gen: %s\n", error.c_str());
    return 1;
  }
  int r = 0;
  {
    Generador g(detalle);
    r = g.Escribe(carpeta);
  }
  TFicheroQOR::DeleteGlobals();
  return r;
}
