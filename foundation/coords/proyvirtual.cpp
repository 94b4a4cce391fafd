#include "foundation/coords/proyvirtual.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/text/stringerr.h"

void sincos(double angle, double& s, double& c) {
  s = std::sin(angle);
  c = std::cos(angle);
}

bool Lee_Decimal(const char* texto, double& v, bool coma) {
  DString s(texto ? texto : "");
  s.Trim();
  const int n = s.strlen();
  if (n == 0 || n > 40) return false;
  const char* p = s.c_str();
  if (*p == '-' || *p == '+') ++p;
  int digitos = 0, enteros = 0;
  bool separador = false;
  for (; *p; ++p) {
    if (*p >= '0' && *p <= '9') {
      ++digitos;
      if (!separador && ++enteros > 15) return false;
    } else if (!separador && (*p == '.' || (coma && *p == ','))) {
      separador = true;
    } else {
      return false;
    }
  }
  if (digitos == 0) return false;
  const char* q = s.c_str();
  if (*q == '+') ++q;
  const double r = Datof(q, coma);
  if (!std::isfinite(r)) return false;
  v = r;
  return true;
}

bool Lee_Decimales_Items(VectorS<DString>& items, int n, double* out) {
  if (items.Numero() < n + 1) return false;
  for (int i = 0; i < n; ++i)
    if (!items.Existe(i + 1) || !Lee_Decimal_Item(items[i + 1], out[i])) return false;
  return true;
}

void Anyade_Decimal_IMP(DString& texto, double v) {
  char buf[400];
  // Fixed notation of a finite double fits; anything else is written as 0.
  auto r = std::to_chars(buf, buf + sizeof buf - 1, std::isfinite(v) ? v : 0.0, std::chars_format::fixed, 8);
  *r.ptr = 0;
  // A negative zero after rounding reads as zero.
  texto += std::strcmp(buf, "-0.00000000") == 0 ? buf + 1 : buf;
}

void Anyade_Decimales_IMP(DString& texto, std::initializer_list<double> valores) {
  for (double v : valores) {
    Anyade_Decimal_IMP(texto, v);
    texto += ",";
  }
}

bool TOffsetsProyeccion::TieneOffsets() const {
  return unidad_xy != 10 || unidad_z != 10 || std::fabs(propz - 1.0) > 0.001 || std::fabs(offsets.x) > 0.001 ||
         std::fabs(offsets.y) > 0.001;
}

bool TOffsetsProyeccion::operator==(const TOffsetsProyeccion& o) const {
  if (!enVigor && !o.enVigor) return true;
  return unidad_xy == o.unidad_xy && unidad_z == o.unidad_z && std::fabs(propz - o.propz) <= 0.001 &&
         std::fabs(offsets.x - o.offsets.x) <= 0.001 && std::fabs(offsets.y - o.offsets.y) <= 0.001;
}

TProyeccionVirtual::~TProyeccionVirtual() = default;

void TProyeccionVirtual::Guarda_IMP(DString&) const {}
bool TProyeccionVirtual::Lee_IMP(VectorS<DString>&) { return true; }
bool TProyeccionVirtual::Lee_OZI(VectorS<DString>&) { return true; }
bool TProyeccionVirtual::Lee_Params_WKT(TItemXML&, TStringErr&) { return false; }
const char* TProyeccionVirtual::Nombre_ID() const { return nombreID.c_str(); }
const char* TProyeccionVirtual::Nombre_Trad() const { return Nombre_ID(); }
DString TProyeccionVirtual::Descripcion() const { return DString(Nombre_Trad()); }
void TProyeccionVirtual::GetParams(TParamsProy&, bool) {}

bool TProyeccionVirtual::Coords_a_Proyeccion(const TPuntoCoordE& e, vector3D& out, int datum) {
  // A formula that throws must not take the caller down with it.
  try {
    TPuntoGrados g;
    if (!e.A_Grados(g, datum)) return false;
    out.z = e.GetAltura();
    return Grados_a_Proyeccion(g, out, datum);
  } catch (...) {
    return false;
  }
}

bool TProyeccionVirtual::Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& e, int datum) {
  TPuntoGrados g;
  g.altura = static_cast<float>(v.z);
  // Also refuses NaN, which no formula turns into a position.
  if (!(std::fabs(v.x) <= 1e18) || !(std::fabs(v.y) <= 1e18)) return false;
  if (!Proyeccion_a_Grados(v, g, datum)) return false;
  e = g;
  return true;
}

bool TProyeccionVirtual::Calculos() { return true; }
void TProyeccionVirtual::Set_Zona_UTM(const TZona&) {}
void TProyeccionVirtual::Get_Zona_UTM(TZona& z) { z.numero = 0; }
bool TProyeccionVirtual::SetUnidadMetros(bool) { return metros; }

bool TProyeccionVirtual::LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo, TStringErr&) {
  tipo = codigo;
  nombreID = datos.nombre;
  return true;
}

bool TProyeccionVirtual::Toma_Datos_Standard(const TDatosProyeccion& datos, EProyeccion codigo, uint32_t mascara,
                                             TStringErr& error) {
  if (datos.claves != mascara) {
    error = "parameter mask error";
    return false;
  }
  return TProyeccionVirtual::LeeDatosStandard(datos, codigo, error);
}

bool TProyeccionVirtual::Proyeccion_Con_Sistema_Publico() const { return false; }
bool TProyeccionVirtual::Proyeccion_Publica(bool) const { return false; }

bool TProyeccionVirtual::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const {
  z.x = v.x;
  z.y = v.y;
  z.z = v.z;
  return true;
}

bool TProyeccionVirtual::ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const {
  v.x = z.x;
  v.y = z.y;
  v.z = z.z;
  return true;
}

int TProyeccionVirtual::Usa_Str_Zonas() const { return 0; }
bool TProyeccionVirtual::Usa_Coords_Str() const { return false; }
bool TProyeccionVirtual::Usa_NS_Zona() const { return false; }

void TProyeccionVirtual::Calcula_K(const TPuntoCoord&, double& k1, double& k2) {
  k1 = 1.0;
  k2 = 1.0;
}

bool TProyeccionVirtual::Corta_Rect_Rejilla(TRectCoord&) const { return false; }
void TProyeccionVirtual::SetZonaOptima(const TPuntoCoord&) {}
bool TProyeccionVirtual::Proy_a_Str(const TPuntoProyZona&, DString&, int) const { return false; }
bool TProyeccionVirtual::Str_a_Proy(const DString&, TPuntoProyZona&) const { return false; }

void TProyeccionVirtual::GetFalseNE(vector2D& fe_fn) {
  fe_fn.x = 0;
  fe_fn.y = 0;
}

bool TProyeccionVirtual::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                                                 int& datum) const {
  if (datumPreferido < 0 || puntosComprovacion.IsEmpty()) return false;
  datum = datumPreferido;
  VectorS<DString> campos(8, 8);
  puntosComprovacion.Separa_En_Palabras(",", campos, -1, false, true);
  // The split keeps the quotes that protected a comma; the readers do not
  // expect them.
  for (int i = 0; i < campos.Numero(); ++i) {
    DString& c = campos[i];
    if (c.strlen() >= 2 && c[0] == '"' && c.Ultimo_Caracter() == '"') c = c.SubString(1, c.strlen() - 1);
  }
  const int n = campos.Numero() / 4;
  if (n == 0) return false;
  for (int i = 0; i < n; ++i) {
    TPuntoGrados* g = grados.Anyade(-1);
    vector3D* v = proyectados.Anyade(-1);
    DString error;
    if (!g->Lee_X_Y(campos[4 * i].c_str(), campos[4 * i + 1].c_str(), error)) return false;
    v->x = Datof(campos[4 * i + 2].c_str());
    v->y = Datof(campos[4 * i + 3].c_str());
  }
  return true;
}

TProyeccionVirtual* TProyeccionVirtual::CreaCopia() const {
  TProyeccionVirtual* c = Crea_Copia();
  if (!c) return nullptr;
  c->offsets = offsets;
  c->offsets.enVigor = offsets.TieneOffsets();
  c->puntosComprovacion = puntosComprovacion;
  return c;
}

bool TProyeccionVirtual::operator==(const TProyeccionVirtual& o) const {
  if (tipo != o.tipo) return false;
  // GetParams hands out pointers to members; nothing is written through them.
  TParamsProy a, b;
  const_cast<TProyeccionVirtual*>(this)->GetParams(a, false);
  const_cast<TProyeccionVirtual&>(o).GetParams(b, false);
  if (a.Numero() != b.Numero()) return false;
  for (int i = 0; i < a.Numero(); ++i) {
    if (!a.Existe(i) || !b.Existe(i)) continue;
    if (!(a[i] == b[i])) return false;
  }
  return offsets == o.offsets;
}

bool TProyeccionVirtual::Verifica(DString& texto) {
  VectorS<TPuntoGrados> grados(8, 8);
  VectorS<vector3D> proyectados(8, 8);
  int datum = -1;
  if (!Get_Puntos_Comprovacion(grados, proyectados, datum) || grados.Numero() == 0 ||
      grados.Numero() != proyectados.Numero()) {
    texto = "Projection has no test points";
    return false;
  }
  for (int i = 0; i < grados.Numero(); ++i) {
    if (!grados.Existe(i) || !proyectados.Existe(i)) continue;
    vector3D v(0, 0, 0);
    if (!Grados_a_Proyeccion(grados[i], v, datum)) {
      texto = "Error en Grados_a_Proyeccion ";
      return false;
    }
    TPuntoGrados g;
    if (!Proyeccion_a_Grados(proyectados[i], g, datum)) {
      texto = "Error en Proyeccion_a_Grados";
      return false;
    }
  }
  texto = "_!!!!";
  return true;
}
