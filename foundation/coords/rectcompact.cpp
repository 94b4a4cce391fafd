#include "foundation/coords/rectcompact.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/rectcoord.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {

TPuntoCoord Punto_Grados(double lon, double lat) {
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  return p;
}

TPuntoCoord Punto_Unidades(int32_t lon, int32_t lat) {
  TPuntoCoord p;
  p.Set_xy_i(TPointIG{lon, lat});
  return p;
}

}  // namespace

TRectCoordf& TRectCoordf::operator=(const TRectCoordi& r) {
  oeste = static_cast<float>(r.oeste * TPuntoCoord::kGradosPorUnidad);
  sur = static_cast<float>(r.sur * TPuntoCoord::kGradosPorUnidad);
  este = static_cast<float>(r.este * TPuntoCoord::kGradosPorUnidad);
  norte = static_cast<float>(r.norte * TPuntoCoord::kGradosPorUnidad);
  return *this;
}

void TRectCoordf::Incrementa(const TPuntoCoord& p, float) {
  const float x = static_cast<float>(p.Get_x());
  const float y = static_cast<float>(p.Get_y());
  if (!Lleno()) {
    oeste = este = x;
    sur = norte = y;
    return;
  }
  oeste = std::min(oeste, x);
  este = std::max(este, x);
  sur = std::min(sur, y);
  norte = std::max(norte, y);
}

void TRectCoordf::Incrementa(const TRectCoordf& r) {
  if (!Lleno()) {
    *this = r;
  } else if (r.Lleno()) {
    Incrementa(r.ExtremoSW());
    Incrementa(r.ExtremoNE());
  }
}

bool TRectCoordf::Punto_Interior(const TPuntoCoord& p, float m) const {
  const float x = static_cast<float>(p.Get_x());
  const float y = static_cast<float>(p.Get_y());
  return oeste - m < x && x < este + m && sur - m < y && y < norte + m;
}

bool TRectCoordf::Linea_Contacto(const TPuntoCoord& a, const TPuntoCoord& b) const {
  const double ax = a.Get_x(), ay = a.Get_y(), bx = b.Get_x(), by = b.Get_y();
  if (ax < oeste && bx < oeste) return false;
  if (ax > este && bx > este) return false;
  if (ay < sur && by < sur) return false;
  if (ay > norte && by > norte) return false;
  return true;
}

bool TRectCoordf::Rect_Contacto(const TRectCoordf& r) const {
  return oeste <= r.este && r.oeste <= este && sur <= r.norte && r.sur <= norte;
}

TPuntoCoord TRectCoordf::ExtremoSW() const { return Punto_Grados(oeste, sur); }
TPuntoCoord TRectCoordf::ExtremoNE() const { return Punto_Grados(este, norte); }

bool TRectCoordf::PuntoCentral(TPuntoCoord& out) const {
  if (!Lleno()) return false;
  out = Punto_Grados((oeste + este) / 2, (sur + norte) / 2);
  return true;
}

TPuntoCoord TRectCoordf::Centro() const {
  const TPuntoCoord sw = ExtremoSW(), ne = ExtremoNE();
  return Punto_Grados((sw.Get_x() + ne.Get_x()) / 2, (sw.Get_y() + ne.Get_y()) / 2);
}

double TRectCoordf::Ancho() const {
  double lat = std::min(std::fabs(sur), std::fabs(norte));
  if (static_cast<double>(sur) * norte < 0) lat = 0;
  return Semieje_Trabajo() * std::cos(lat * kGradARad) * std::fabs(static_cast<double>(oeste) - este) * kGradARad;
}

double TRectCoordf::Alto() const {
  return Semieje_Trabajo() * std::fabs(static_cast<double>(sur) - norte) * kPi / 180;
}

double TRectCoordf::Tamanyo() const { return std::max(Ancho(), Alto()); }

TRectCoordi::TRectCoordi(const TRectCoordf& r) {
  if (!r.Lleno()) return;
  oeste = RoundInt(r.oeste * TPuntoCoord::kUnidadesPorGrado);
  sur = RoundInt(r.sur * TPuntoCoord::kUnidadesPorGrado);
  este = RoundInt(r.este * TPuntoCoord::kUnidadesPorGrado);
  norte = RoundInt(r.norte * TPuntoCoord::kUnidadesPorGrado);
}

void TRectCoordi::Incrementa(const TPuntoCoord& p, float) {
  TPointIG u;
  p.Get_xy_i(u);
  if (!Lleno()) {
    oeste = este = u.x;
    sur = norte = u.y;
    return;
  }
  oeste = std::min(oeste, u.x);
  este = std::max(este, u.x);
  sur = std::min(sur, u.y);
  norte = std::max(norte, u.y);
}

bool TRectCoordi::Punto_Interior(const TPuntoCoord& p, int margen) const {
  TPointIG u;
  p.Get_xy_i(u);
  // Widened in 64 bits: an edge near the word's limits must not wrap.
  const int64_t m = margen;
  return oeste - m < u.x && u.x < este + m && sur - m < u.y && u.y < norte + m;
}

bool TRectCoordi::Rect_Contacto(const TRectCoordi& r) const {
  return oeste <= r.este && r.oeste <= este && sur <= r.norte && r.sur <= norte;
}

TPuntoCoord TRectCoordi::ExtremoSW() const { return Punto_Unidades(oeste, sur); }
TPuntoCoord TRectCoordi::ExtremoNE() const { return Punto_Unidades(este, norte); }

bool TRectCoordi::PuntoCentral(TPuntoCoord& out) const {
  if (!Lleno()) return false;
  // Summed in 64 bits: east and west near 180 degrees overflow a word.
  out = Punto_Unidades(static_cast<int32_t>((int64_t{oeste} + este) / 2),
                       static_cast<int32_t>((int64_t{sur} + norte) / 2));
  return true;
}

void TRectCoordf::Importa_RectCoord(const TRectCoord& r) {
  if (!r.lleno) {
    Vacia();
    return;
  }
  TPuntoGrados sw(r.extremoSW.Get_x(), r.extremoSW.Get_y()), ne(r.extremoNE.Get_x(), r.extremoNE.Get_y());
  // Eastings and northings are no degrees: a rectangle grown with a margin
  // has UTM corners.
  if ((r.extremoSW.GetTipoCoord() != 1 && !r.extremoSW.A_Grados(sw, -1)) ||
      (r.extremoNE.GetTipoCoord() != 1 && !r.extremoNE.A_Grados(ne, -1))) {
    Vacia();
    return;
  }
  oeste = static_cast<float>(sw.x);
  sur = static_cast<float>(sw.y);
  este = static_cast<float>(ne.x);
  norte = static_cast<float>(ne.y);
}

void TRectCoordf::Exporta_RectCoord(TRectCoord& out) const {
  if (!Lleno()) {
    out.lleno = false;
    return;
  }
  out.Vacia();
  out.extremoSW.Set_x(oeste);
  out.extremoSW.Set_y(sur);
  out.extremoNE.Set_x(este);
  out.extremoNE.Set_y(norte);
  out.extremoSW.Set_Tipo_Coords(EProyeccion(1), false, -1);
  out.extremoNE.Set_Tipo_Coords(EProyeccion(1), false, -1);
  out.lleno = true;
}

void TRectCoordi::Importa_RectCoord(const TRectCoord& r) {
  if (!r.lleno) {
    Vacia();
    return;
  }
  const TPuntoCoord a = r.extremoSW.coord(-1), b = r.extremoNE.coord(-1);
  // A corner that cannot be converted must not leave half a rectangle.
  if (!a.Rellenado() || !b.Rellenado()) {
    Vacia();
    return;
  }
  TPointIG sw, ne;
  a.Get_xy_i(sw);
  b.Get_xy_i(ne);
  oeste = sw.x;
  sur = sw.y;
  este = ne.x;
  norte = ne.y;
}

void TRectCoordi::Exporta_RectCoord(TRectCoord& out) const {
  if (!Lleno()) {
    out.lleno = false;
    return;
  }
  out.Vacia();
  const TPuntoCoord sw = ExtremoSW(), ne = ExtremoNE();
  out.extremoSW.Set_x(sw.Get_x());
  out.extremoSW.Set_y(sw.Get_y());
  out.extremoNE.Set_x(ne.Get_x());
  out.extremoNE.Set_y(ne.Get_y());
  out.extremoSW.Set_Tipo_Coords(EProyeccion(1), false, -1);
  out.extremoNE.Set_Tipo_Coords(EProyeccion(1), false, -1);
  out.lleno = true;
}
