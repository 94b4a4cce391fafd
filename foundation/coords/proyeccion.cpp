#include "foundation/coords/proyeccion.h"

#include <cmath>
#include <cstring>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proyalbers.h"
#include "foundation/coords/proyecef.h"
#include "foundation/coords/proyindia.h"
#include "foundation/coords/proylambert.h"
#include "foundation/coords/proylatlon.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proymercator.h"
#include "foundation/coords/proypolyconic.h"
#include "foundation/coords/proytm.h"
#include "foundation/coords/proyutm.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/matrices.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/transf.h"

TProyeccion ProyeccionGlobal;
int32_t DatumProyeccionGlobal = -1;

namespace {

constexpr TEnumUnidades kMetros = TEnumUnidades(10);
constexpr TEnumTipoMagnitudes kDistancia = TEnumTipoMagnitudes(1);
// Projected values beyond this are refused before any formula sees them.
constexpr double kMaxProyectado = 1e15;

// Codes the handle builds itself; the rest come from the catalogue.
bool Es_Directo(int c) {
  return (c >= 0 && c <= 21) || c == 23 || c == 26 || c == 27 || c == 28 || c == 32 || c == 33 || c == 39;
}

bool Es_De_Catalogo(int c) { return (c >= 34 && c <= 38) || c == 40 || c == 41 || c >= 100; }

// The formula object of a direct code, owned by the caller. Null for a
// code that is not direct.
TProyeccionVirtual* Crea_Proyeccion_Directa(EProyeccion codigo) {
  switch (static_cast<int>(codigo)) {
    case 0: return new TProyeccionUTM(Config_Coordenadas().Default_UTM_Zone(), true);
    case 1: return new TProyeccionLatLon();
    case 2: return new TProyeccionMercator();
    case 3: return new TProyeccionTransversalMercator();
    case 4: return new TProyeccionLambert_2SP();
    case 5: return new TProyeccionLambert_1SP();
    case 6: return new TProyeccion_TM_BNG();
    case 7: return new TProyeccion_TM_Irish();
    case 8: return new TProyeccion_IGRS_0();
    case 9: return new TProyeccion_IGRS_IA();
    case 10: return new TProyeccion_IGRS_IB();
    case 11: return new TProyeccion_IGRS_IIA();
    case 12: return new TProyeccion_IGRS_IIB();
    case 13: return new TProyeccion_IGRS_IIIA();
    case 14: return new TProyeccion_IGRS_IIIB();
    case 15: return new TProyeccion_IGRS_IVA();
    case 16: return new TProyeccion_IGRS_IVB();
    case 17: return new TProyeccionLambert_I();
    case 18: return new TProyeccionLambert_II();
    case 19: return new TProyeccionLambert_III();
    case 20: return new TProyeccionLambert_IV();
    case 21: return new TProyeccionLambert_II_etendu();
    case 23: return new TProyeccionSuiza();
    case 26: return new TProyeccionLatLonGrados();
    case 27: return new TProyeccionPolyconic();
    case 28: return new TProyeccionDefault();
    case 32:
    case 33: return new TProyeccionECEF(codigo);
    case 39: return new TProyeccionMercatorElliptical();
    default:
      return nullptr;
  }
}

// The leading decimal digits of a name's tail: 0 without any, -1 when they
// do not make a zone (above 60).
int Zona_De_Texto(const char* t) {
  int n = 0;
  for (; *t >= '0' && *t <= '9'; ++t) {
    n = n * 10 + (*t - '0');
    if (n > 60) return -1;
  }
  return n;
}

// All the decimal digits of a text as one number; -1 above 60.
int Digitos_De_Texto(const char* t) {
  int n = 0;
  for (; *t; ++t) {
    if (*t < '0' || *t > '9') continue;
    n = n * 10 + (*t - '0');
    if (n > 60) return -1;
  }
  return n;
}

bool Empieza(const char* texto, const char* prefijo) { return std::strncmp(texto, prefijo, std::strlen(prefijo)) == 0; }

// Fixed names of the projections whose object is built by code: up to three
// whole names (case counts) and a short form, the name cut after its first
// ")".
struct TNombreFijo {
  const char* nombres[3];
  const char* corto;
  int codigo;
};

const TNombreFijo kNombres[] = {
    {{"Mercator", "MERCATOR", nullptr}, nullptr, 2},
    {{"Transverse Mercator", "TRANSVERSE MERCATOR", nullptr}, nullptr, 3},
    {{"Lambert Conformal Conic", "LAMBERT CONFORMAL CONIC", nullptr}, nullptr, 4},
    {{"(IG) Irish Grid", "Irish Grid", nullptr}, "(IG)", 7},
    {{"(BNG) British National Grid", "BGN (British National Grid)", "TMOSGB"}, "(BNG)", 6},
    {{"Indian Grid 0", "Indian Grid (0)", nullptr}, "(IGRS_0)", 8},
    {{"Indian Grid IA", "Indian Grid (IA)", nullptr}, "(IGRS_IA)", 9},
    {{"Indian Grid IB", "Indian Grid (IB)", nullptr}, "(IGRS_IB)", 10},
    {{"Indian Grid IIA", "Indian Grid (IIA)", nullptr}, "(IGRS_IIA)", 11},
    {{"Indian Grid IIB", "Indian Grid (IIB)", nullptr}, "(IGRS_IIB)", 12},
    {{"Indian Grid IIIA", "Indian Grid (IIIA)", nullptr}, "(IGRS_IIIA)", 13},
    {{"Indian Grid IIIB", "Indian Grid (IIIB)", nullptr}, "(IGRS_IIIB)", 14},
    {{"Indian Grid IVA", "Indian Grid (IVA)", nullptr}, "(IGRS_IVA)", 15},
    {{"Indian Grid IVB", "Indian Grid (IVB)", nullptr}, "(IGRS_IVB)", 16},
    {{"(SUI) Swiss Grid", "Swiss Grid", nullptr}, "(SUI)", 23},
    {{"Polyconic (American)", "Polyconic", nullptr}, nullptr, 27},
    {{nullptr, nullptr, nullptr}, "(I)", 17},
    {{"LM2FRANC", "LM1FRE2D", "LM1FRA2D"}, "(II)", 18},
    {{nullptr, nullptr, nullptr}, "(III)", 19},
    {{nullptr, nullptr, nullptr}, "(IV)", 20},
};

// The object a fixed name selects; null when the name is not one of them
// or its text is refused.
TProyeccionVirtual* Crea_Por_Nombre(const char* nombre) {
  // "(UTM) Zone 31" -> "(UTM)"; a ")" in first place does not cut.
  const char* cierre = std::strchr(nombre, ')');
  DString corto(nombre);
  if (cierre && cierre != nombre) corto[static_cast<int>(cierre - nombre) + 1] = 0;
  auto es = [nombre](const char* a) { return a && std::strcmp(nombre, a) == 0; };

  if (es("(UTM) Universal Transverse Mercator") || es("Universal Transverse Mercator") || es("UTM") ||
      corto == "(UTM)")
    return new TProyeccionUTM(0, true);
  if (Empieza(nombre, "UTM")) {
    // Every digit of the tail makes the zone: more than the grid has is
    // refused before the zone byte could wrap it into a valid one.
    if (Digitos_De_Texto(nombre + 3) < 0) return nullptr;
    auto* p = new TProyeccionUTM(0, true);
    if (p->Lee_TXT(nombre + 3)) return p;
    delete p;
    return nullptr;
  }
  struct {
    const char* prefijo;
    bool norte;
  } const kPrefijos[] = {{"NUTM", true}, {"MGA", false}, {"SUTM", false}};
  for (const auto& pr : kPrefijos) {
    if (!Empieza(nombre, pr.prefijo)) continue;
    // A zone that does not fit the grid is refused rather than wrapped.
    const int zona = Zona_De_Texto(nombre + std::strlen(pr.prefijo));
    return zona < 0 ? nullptr : new TProyeccionUTM(zona, pr.norte);
  }
  if (es("Latitude/Longitude") || es("geographic") || es("GEOGRAPHIC") || es("GEODETIC")) {
    auto* p = new TProyeccionLatLon();
    p->SetUnidadMetros(false);
    return p;
  }
  for (const TNombreFijo& f : kNombres) {
    if (es(f.nombres[0]) || es(f.nombres[1]) || es(f.nombres[2]) || (f.corto && corto == f.corto))
      return Crea_Proyeccion_Directa(EProyeccion(f.codigo));
  }
  return nullptr;
}

}  // namespace

// ---- Life ----

TProyeccion::TProyeccion(const TProyeccion& o) { *this = o; }

TProyeccion& TProyeccion::operator=(const TProyeccion& o) {
  if (this == &o) return *this;
  // Copied before clearing: o may share the object this one owns.
  TProyeccionVirtual* copia = o.instancia ? o.instancia->CreaCopia() : nullptr;
  Vacia();
  instancia = copia;
  return *this;
}

TProyeccion::~TProyeccion() { Vacia(); }

void TProyeccion::Vacia() {
  if (propia) delete instancia;
  instancia = nullptr;
  handle = 0;
  propia = true;
}

bool TProyeccion::Set_Proyeccion(EProyeccion codigo) {
  if (instancia && instancia->tipo == codigo) return true;
  Vacia();
  const int c = static_cast<int>(codigo);
  if (Es_Directo(c)) {
    instancia = Crea_Proyeccion_Directa(codigo);
  } else if (Es_De_Catalogo(c)) {
    if (const TProyeccionVirtual* p = Lista_Proyecciones().Proyeccion_Tipo(codigo)) instancia = p->CreaCopia();
  }
  return instancia != nullptr;
}

bool TProyeccion::Set_Proyeccion(const DString& nombre) {
  Vacia();
  if (const TProyeccionVirtual* p = Lista_Proyecciones().Proyeccion_Nombre(nombre)) {
    instancia = p->CreaCopia();
    return instancia != nullptr;
  }
  instancia = Crea_Por_Nombre(nombre.c_str());
  return instancia != nullptr;
}

bool TProyeccion::Set_Proyeccion_TM_en(double lon) {
  Vacia();
  auto* tm = new TProyeccionTransversalMercator();
  tm->datos.Lon_Origen = lon;
  // A meridian that is not a number gives no projection.
  if (!tm->Calculos()) {
    delete tm;
    return false;
  }
  instancia = tm;
  return true;
}

int TProyeccion::Get_Proyeccion() const { return instancia ? static_cast<int>(instancia->tipo) : -1; }

unsigned short TProyeccion::GetHandle() const {
  if (handle != 0) return handle;
  if (!instancia) return 0;
  handle = Gestor_Proyecciones().Busca_o_Crea(instancia);
  return handle;
}

void TProyeccion::Guarda_ZNA(TFicheroQOR& f) const { f << static_cast<int32_t>(Get_Proyeccion()); }

void TProyeccion::Lee_ZNA(TFicheroQOR& f) {
  int32_t c = 1;
  f >> c;
  if (!Set_Proyeccion(EProyeccion(c)) || c >= 10) Set_Proyeccion(EProyeccion(1));
}

TProyeccionStock::TProyeccionStock(unsigned short h) {
  instancia = Gestor_Proyecciones().Get(h);
  if (instancia) {
    propia = false;
    handle = h;
  }
}

// ---- Comparison ----

bool TProyeccion::operator==(const TProyeccion& o) const {
  if (instancia == o.instancia) return true;
  if (!instancia || !o.instancia) return false;
  if (instancia->tipo != o.instancia->tipo) return false;
  return *instancia == *o.instancia;
}

bool Misma_Proy(const TProyeccion& a, const TProyeccion& b, bool strict) {
  if (a == b) return true;
  return !strict && a.Get_Proyeccion() == 1 && b.Get_Proyeccion() == 1;
}

// ---- Conversions ----

void TProyeccion::Convierte_Proys_Unidad(vector3D& v) const {
  if (!instancia) return;
  const TOffsetsProyeccion& o = instancia->offsets;
  if (o.unidad_xy != kMetros) {
    TUnidades u;
    v.x = u.Convierte(v.x, kDistancia, kMetros, o.unidad_xy);
    v.y = u.Convierte(v.y, kDistancia, kMetros, o.unidad_xy);
  }
  v.x -= o.offsets.x;
  v.y -= o.offsets.y;
}

void TProyeccion::Convierte_Proys_Metros(vector3D& v) const {
  if (!instancia) return;
  const TOffsetsProyeccion& o = instancia->offsets;
  v.x += o.offsets.x;
  v.y += o.offsets.y;
  if (o.unidad_xy != kMetros) {
    TUnidades u;
    v.x = u.Convierte(v.x, kDistancia, o.unidad_xy, kMetros);
    v.y = u.Convierte(v.y, kDistancia, o.unidad_xy, kMetros);
  }
}

bool TProyeccion::Coords_a_Proyeccion(const TPuntoCoord& p, vector3D& out, int datum) const {
  if (!instancia) return false;
  const TOffsetsProyeccion& o = instancia->offsets;
  out.z = p.GetAltura();
  if (o.enVigor) out.z *= o.propz;
  if (!p.Rellenado()) return false;
  TPuntoGrados g;
  p.A_Grados(g, -1);
  g.altura *= o.propz;
  const bool ok = instancia->Grados_a_Proyeccion(g, out, datum);
  if (o.enVigor) Convierte_Proys_Unidad(out);
  return ok;
}

bool TProyeccion::Coords_a_Proyeccion(const TPuntoCoord& p, vector2D& out, int datum) const {
  vector3D v;
  if (!Coords_a_Proyeccion(p, v, datum)) return false;
  out.x = v.x;
  out.y = v.y;
  return true;
}

bool TProyeccion::Coords_a_Proyeccion(const TPuntoCoordE& e, vector3D& out, int datum) const {
  if (!instancia) return false;
  const TOffsetsProyeccion& o = instancia->offsets;
  TPuntoCoordE c = e;
  out.z = e.GetAltura();
  if (o.enVigor) out.z *= o.propz;
  c.SetAltura(out.z);
  const bool ok = instancia->Coords_a_Proyeccion(c, out, datum);
  if (o.enVigor) Convierte_Proys_Unidad(out);
  return ok;
}

bool TProyeccion::Coords_a_Proyeccion(const TRectCoord& r, TRectIGd& out, int datum) const {
  vector2D v[4];
  const TPuntoCoord esquinas[4] = {r.ExtremoNW(), r.ExtremoNE(), r.ExtremoSE(), r.ExtremoSW()};
  for (int i = 0; i < 4; ++i)
    if (!Coords_a_Proyeccion(esquinas[i], v[i], datum)) return false;
  out = TRectIGd(v[0], v[1]);
  out.Crece_Incluyendo(v[2].x, v[2].y);
  out.Crece_Incluyendo(v[3].x, v[3].y);
  return true;
}

bool TProyeccion::Proyeccion_a_Coords(const vector3D& v, TPuntoCoord& p, int datum) const {
  // Written so that NaN is refused too.
  if (!(std::fabs(v.x) <= kMaxProyectado) || !(std::fabs(v.y) <= kMaxProyectado)) return false;
  if (!instancia) return false;
  const TOffsetsProyeccion& o = instancia->offsets;
  vector3D w = v;
  if (o.enVigor) Convierte_Proys_Metros(w);
  p.SetAltura(static_cast<float>(w.z));
  TPuntoGrados g;
  g.altura = static_cast<float>(w.z);
  if (!instancia->Proyeccion_a_Grados(w, g, datum)) return false;
  p = g;
  if (!p.Rellenado()) return false;
  // A zero factor would send every altitude to infinity.
  if (o.enVigor && o.propz != 0) p.SetAltura(p.GetAltura() / o.propz);
  return true;
}

bool TProyeccion::Proyeccion_a_Coords(const vector2D& v, TPuntoCoord& p, int datum) const {
  return Proyeccion_a_Coords(vector3D(v, 0), p, datum);
}

bool TProyeccion::Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& e, int datum) const {
  if (!instancia) return false;
  const TOffsetsProyeccion& o = instancia->offsets;
  vector3D w = v;
  if (o.enVigor) Convierte_Proys_Metros(w);
  e.SetAltura(w.z);
  const bool ok = instancia->Proyeccion_a_Coords(w, e, datum);
  if (o.enVigor && o.propz != 0) e.SetAltura(e.GetAltura() / o.propz);
  return ok;
}

bool TProyeccion::Proyeccion_a_Coords(const TRectIGd& r, TRectCoord& out, int datum) const {
  out.Vacia();
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const vector2D puntos[8] = {r.TopLeft(false),         r.TopRight(false),          r.BottomRight(false),
                              r.BottomLeft(false),      vector2D(r.left, cy),       vector2D(r.right, cy),
                              vector2D(cx, r.bottom),   vector2D(cx, r.top)};
  for (const vector2D& v : puntos) {
    TPuntoCoord p;
    if (!Proyeccion_a_Coords(v, p, datum)) return false;
    out.Incrementa(p, 0, true);
  }
  return true;
}

bool TProyeccion::Coords_a_ProyZona(const TPuntoCoord& p, TPuntoProyZona& z, int datum) const {
  if (!instancia) return false;
  TPuntoCoordE e;
  e = p;
  vector3D v;
  if (!instancia->Coords_a_Proyeccion(e, v, datum)) return false;
  return instancia->Proyeccion_a_ProyZona(v, z);
}

bool TProyeccion::ProyZona_a_Coords(const TPuntoProyZona& z, TPuntoCoord& p, int datum) const {
  if (!instancia) return false;
  vector3D v;
  if (!instancia->ProyZona_a_Proyeccion(z, v)) return false;
  TPuntoCoordE e;
  if (!instancia->Proyeccion_a_Coords(v, e, datum)) return false;
  e.A_PuntoCoord(p, datum);
  return true;
}

bool Crea_Matriz_Transf_Proys(const TRectIGd& rect, TProyeccion& p1, int d1, TProyeccion& p2, int d2, TMatriz3& m,
                              bool proyectiva) {
  if (d1 == d2 && p1 == p2) {
    m.SetIdentidad();
    return true;
  }
  const vector2D origen[4] = {rect.TopLeft(false), rect.TopRight(false), rect.BottomLeft(false),
                              rect.BottomRight(false)};
  vector2D destino[4];
  for (int i = 0; i < 4; ++i) {
    TPuntoCoord p;
    if (!p1.Proyeccion_a_Coords(origen[i], p, d1)) return false;
    p.Convierte_Datum(d1, d2);
    if (!p2.Coords_a_Proyeccion(p, destino[i], d2)) return false;
  }
  if (proyectiva) return Crea_Matriz_Transf(4, origen, destino, ModiTransf_Proyectiva, m);
  return Crea_Matriz_Transf(3, origen, destino, ModiTransf_Semejanza, m);
}

// ---- Passed on to the object ----

const char* TProyeccion::Nombre_ID() const { return instancia ? instancia->Nombre_ID() : ""; }
const char* TProyeccion::Nombre_Trad() const { return instancia ? instancia->Nombre_Trad() : ""; }
DString TProyeccion::Descripcion() const { return instancia ? instancia->Descripcion() : DString(); }

void TProyeccion::GetParams(TParamsProy& lista) {
  if (!instancia) return;
  // The caller edits the parameters through the list.
  Cambiada();
  instancia->GetParams(lista, true);
}

bool TProyeccion::Calculos() {
  if (!instancia) return false;
  Cambiada();
  return instancia->Calculos();
}

bool TProyeccion::Verifica(DString& texto) { return instancia && instancia->Verifica(texto); }

void TProyeccion::Set_Zona_UTM(const TZona& z) {
  if (!instancia) return;
  Cambiada();
  instancia->Set_Zona_UTM(z);
}

TZona TProyeccion::Get_Zona_UTM() const {
  TZona z;
  z.numero = 0;
  if (instancia) instancia->Get_Zona_UTM(z);
  return z;
}

void TProyeccion::SetZonaOptima(const TPuntoCoord& p) {
  if (!instancia) return;
  Cambiada();
  instancia->SetZonaOptima(p);
}

void TProyeccion::SetUnidadMetros(bool enMetros) {
  if (!instancia || instancia->tipo != 1) return;
  Cambiada();
  instancia->SetUnidadMetros(enMetros);
}

bool TProyeccion::GetUsaMetros() const {
  if (!instancia || instancia->tipo != 1) return true;
  return instancia->metros;
}

void TProyeccion::Calcula_K(const TPuntoCoord& p, double& k1, double& k2) const {
  if (!instancia) {
    k1 = k2 = 1.0;
    return;
  }
  instancia->Calcula_K(p, k1, k2);
}

bool TProyeccion::Corta_Rect_Rejilla(TRectCoord& r) const { return instancia && instancia->Corta_Rect_Rejilla(r); }

bool TProyeccion::Proyeccion_Con_Sistema_Publico() const {
  return instancia && instancia->Proyeccion_Con_Sistema_Publico();
}

bool TProyeccion::Proyeccion_Publica(bool lista) const { return instancia && instancia->Proyeccion_Publica(lista); }

int TProyeccion::Datum_Preferido() const { return instancia ? instancia->Datum_Preferido() : -1; }

void TProyeccion::GetFalseNE(vector2D& fe_fn) {
  if (!instancia) {
    fe_fn = vector2D(0, 0);
    return;
  }
  instancia->GetFalseNE(fe_fn);
}

bool TProyeccion::Proy_a_Str(const TPuntoProyZona& p, DString& s, int modo) const {
  return instancia && instancia->Proy_a_Str(p, s, modo);
}

bool TProyeccion::Str_a_Proy(const DString& s, TPuntoProyZona& p) const {
  return instancia && instancia->Str_a_Proy(s, p);
}

// ---- Offsets record ----

TEnumUnidades TProyeccion::Get_unidad_xy() const { return instancia ? instancia->offsets.unidad_xy : kMetros; }
TEnumUnidades TProyeccion::Get_unidad_z() const { return instancia ? instancia->offsets.unidad_z : kMetros; }
vector3D TProyeccion::Get_offsets() const { return instancia ? instancia->offsets.offsets : vector3D(0, 0, 0); }

namespace {

template <class F>
bool Cambia_Offsets(TProyeccionVirtual* p, F f) {
  if (!p) return false;
  f(p->offsets);
  p->offsets.enVigor = p->offsets.TieneOffsets();
  return p->offsets.enVigor;
}

}  // namespace

bool TProyeccion::Set_unidad_xy(TEnumUnidades u) {
  Cambiada();
  return Cambia_Offsets(instancia, [u](TOffsetsProyeccion& o) { o.unidad_xy = u; });
}

bool TProyeccion::Set_unidad_z(TEnumUnidades u) {
  Cambiada();
  return Cambia_Offsets(instancia, [u](TOffsetsProyeccion& o) { o.unidad_z = u; });
}

bool TProyeccion::Set_offsets(const vector3D& v) {
  Cambiada();
  return Cambia_Offsets(instancia, [&v](TOffsetsProyeccion& o) { o.offsets = v; });
}

bool TProyeccion::Set_propz(double f) {
  Cambiada();
  return Cambia_Offsets(instancia, [f](TOffsetsProyeccion& o) { o.propz = static_cast<float>(f); });
}

bool TProyeccion::TieneOffsets() const { return instancia && instancia->offsets.TieneOffsets(); }
