#include "foundation/coords/puntocoord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/files/fichero_qor.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"

void TPuntoCoord::Get_xy(vector2D& v) const {
  v.x = Get_x();
  v.y = Get_y();
}

void TPuntoCoord::Set_xy(const vector2D& v) {
  Set_x(v.x);
  Set_y(v.y);
}

void TPuntoCoord::Set_xy(const vector2Df& v) {
  Set_x(v.x);
  Set_y(v.y);
}

void TPuntoCoord::Get_xyz(vector3D& v) const {
  v.x = Get_x();
  v.y = Get_y();
  v.z = altura;
}

void TPuntoCoord::Set_xyz(const vector3D& v) {
  Set_x(v.x);
  Set_y(v.y);
  altura = static_cast<float>(v.z);
}

void TPuntoCoord::Set_xyz(const vector3Df& v) {
  Set_x(v.x);
  Set_y(v.y);
  altura = v.z;
}

void TPuntoCoord::Get_xy_i(TPointIG& p) const {
  p.x = lon;
  p.y = lat;
}

void TPuntoCoord::Set_xy_i(const TPointIG& p) {
  lon = p.x;
  lat = p.y;
}

double TPuntoCoord::GetDatoAux(int tipo) const {
  if (tipo != 2) return -1.0;
  float f;
  memcpy(&f, &datoAux[0], sizeof f);
  return f;
}

void TPuntoCoord::SetDatoAux(int tipo, double valor) {
  if (tipo != 2) return;
  float f = static_cast<float>(valor);
  memcpy(&datoAux[0], &f, sizeof f);
}

TPuntoCoord TPuntoCoord::minimo_CoordX(const TPuntoCoord& a, const TPuntoCoord& b) { return a.lon < b.lon ? a : b; }
TPuntoCoord TPuntoCoord::maximo_CoordX(const TPuntoCoord& a, const TPuntoCoord& b) { return b.lon < a.lon ? a : b; }
double TPuntoCoord::minimo_CoordY(const TPuntoCoord& a, const TPuntoCoord& b) { return std::min(a.lat, b.lat); }
double TPuntoCoord::maximo_CoordY(const TPuntoCoord& a, const TPuntoCoord& b) { return std::max(a.lat, b.lat); }

TPuntoCoord& TPuntoCoord::operator=(const TPuntoGrados& g) {
  if (std::fabs(g.x) < 360 && std::fabs(g.y) < 360) {
    Set_x(g.x);
    Set_y(g.y);
  } else {
    Vacia();
  }
  altura = g.altura;
  return *this;
}

void TPuntoCoord::Set_UTM(const char* zona, double x, double y) {
  TPuntoUTM u;
  u.zona = zona;
  u.x = x;
  u.y = y;
  *this = u;
}

void TPuntoCoord::Convierte_Datum(int desde, int hasta) {
  if (desde < 0) desde = Datum_Configurado_Valido();
  if (hasta < 0) hasta = Datum_Configurado_Valido();
  if (desde == hasta) return;
  TPuntoGrados g;
  A_Grados(g, desde);
  // Near the poles the shift formulas are unreliable; the angles stay.
  if (std::fabs(g.y) > 89.9) return;
  TStringErr_i err;
  if (!Datum_Provider().Transforma_Grados(g, desde, hasta, err)) return;
  float a = altura;
  *this = g;
  altura = a;
}

bool TPuntoCoord::Efectua_Offset(const vector3D& d) {
  TPuntoUTM u;
  if (!A_UTM(u, -1)) return false;
  u.Efectua_Offset(d);
  *this = u;
  return true;
}

int TPuntoCoord::METERS2FIX(float metros) {
  float a = metros / 6378137.0f;
  float b = static_cast<float>(a * kRadAGrad);
  return RoundInt(b * kUnidadesPorGrado);
}

namespace {
// Truncation toward zero, saturated: an empty word (0x7FFFFFFF) becomes
// 2^31 as a float, which has no int32 value.
int32_t A_Palabra(float f) {
  if (!(f > -2147483648.0f)) return INT32_MIN;
  if (f >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(f);
}
}  // namespace

void TPuntoCoord::InterpolaCoord(const TPuntoCoord& a, float t, const TPuntoCoord& b) {
  float u = 1.0f - t;
  lon = A_Palabra(static_cast<float>(a.lon) * t + static_cast<float>(b.lon) * u);
  lat = A_Palabra(static_cast<float>(a.lat) * t + static_cast<float>(b.lat) * u);
}

void TPuntoCoord::Asegura_LimitesY() { lat = std::clamp<int32_t>(lat, -0x40000000, 0x40000000); }

bool TPuntoCoord::Verifica_NoAberrante() const {
  TPuntoGrados g;
  A_Grados(g, -1);
  return g.Verifica_NoAberrante();
}

void TPuntoCoord::Graba(TFicheroQOR& f, EProyeccion sistema) const {
  if (sistema != 0) {
    TPuntoGrados g;
    A_Grados(g, -1);
    g.Graba(f);
  } else {
    TPuntoUTM u;
    A_UTM(u, -1);
    u.Graba(f);
  }
}

void TPuntoCoord::Lee(TFicheroQOR& f, EProyeccion sistema) {
  if (sistema != 0) {
    TPuntoGrados g;
    g.Lee(f);
    *this = g;
  } else {
    TPuntoUTM u;
    u.Lee(f);
    *this = u;
  }
}

void TPuntoCoord::Coord_a_String_Debug(DString& s) const { s << " x=" << Get_x() << " y=" << Get_y(); }

int Compara_CoordX(const TPuntoCoord& a, const TPuntoCoord& b) {
  TPointIG pa, pb;
  a.Get_xy_i(pa);
  b.Get_xy_i(pb);
  return pa.x < pb.x ? -1 : (pa.x > pb.x ? 1 : 0);
}

int Compara_CoordY(const TPuntoCoord& a, const TPuntoCoord& b) {
  TPointIG pa, pb;
  a.Get_xy_i(pa);
  b.Get_xy_i(pb);
  return pa.y < pb.y ? -1 : (pa.y > pb.y ? 1 : 0);
}

int Compara_CoordX(const TPuntoUTM& u, const TPuntoCoord& c) {
  TPuntoUTM uc;
  c.A_UTM(uc, -1);
  return Compara_UTMX(u, uc);
}

int Compara_CoordY(const TPuntoUTM& u, const TPuntoCoord& c) {
  TPuntoUTM uc;
  c.A_UTM(uc, -1);
  return Compara_UTMY(u, uc);
}
