#include "elements/polylines/polilineacoords.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/maths/segments.h"
#include "foundation/maths/vectors.h"

TPolilineaCoords::TPolilineaCoords(TElementoGPS* parent, uint8_t t) : TElementoGPS(togPolilinea, parent), tipo(t) {}

TPolilineaCoords::~TPolilineaCoords() = default;

TPolilineaCoords& TPolilineaCoords::operator=(const TPolilineaCoords& other) {
  if (this == &other) return *this;
  tipo = other.tipo;
  puntos = other.puntos;
  anillos = other.anillos;
  return *this;
}

void TPolilineaCoords::Vacia() {
  puntos.Vacia();
  anillos.Vacia();
}

void TDatosBuscarPunto::CalcDistMax() {
  if (EscalaMpix > 0 && NumPixels > 0 && DistMax < 0) DistMax = float(NumPixels) * EscalaMpix;
  if (DistMax < 0) DistMax = 10.0f;
  DistMaxGrados = float(180.0 * DistMax / 20420352.248333655);
  // Frames in metres keep the radius in metres; degrees otherwise.
  const TProyeccionStock proy(hProyeccion);
  if (proy.Es_NULL() || !proy.GetUsaMetros()) DistMax = DistMaxGrados;
  DistMax2 = DistMax * DistMax;
}

TPuntoCoord TPolilineaCoords::PuntoADistancia(double d) const {
  const int n = NumPuntos();
  for (int i = 1; i < n; ++i) {
    const double tramo = Distancia(Punto(i - 1), Punto(i), DISTANCIA_POR_DEFECTO);
    if (tramo > 0 && d <= tramo) {
      const double f = d / tramo;
      TPuntoCoord p = Punto(i - 1);
      p.Set_x(Punto(i - 1).Get_x() + f * (Punto(i).Get_x() - Punto(i - 1).Get_x()));
      p.Set_y(Punto(i - 1).Get_y() + f * (Punto(i).Get_y() - Punto(i - 1).Get_y()));
      return p;
    }
    d -= std::max(tramo, 0.0);
  }
  return Punto(n - 1);
}

bool TPolilineaCoords::Localiza_Punto_Polilinea(const TPuntoCoord& pos, TDatosBuscarPunto& d) {
  if (d.hProyeccion != 0) return false;
  d.CalcDistMax();
  const int n = NumPuntos();
  d.IdxPunto = -1;
  d.IdxSegmento = -1;
  if (n == 0) return false;
  const vector2D P(pos.Get_x(), pos.Get_y());
  auto xy = [this](int i) { return vector2D(Punto(i).Get_x(), Punto(i).Get_y()); };

  double mejor2 = d.DistMax2;
  if (d.Flags & TDatosBuscarPunto::kVertices)
    for (int i = 0; i < n; ++i) {
      const vector2D v = xy(i);
      const double d2 = (v.x - P.x) * (v.x - P.x) + (v.y - P.y) * (v.y - P.y);
      if (d2 < mejor2) {
        mejor2 = d2;
        d.IdxPunto = i;
      }
    }
  double radio = d.IdxPunto >= 0 ? std::sqrt(mejor2) : d.DistMax;

  vector2D pie;
  float alturaPie = 0.0f;
  int finSegmento = -1;
  // Accepts segment a-b when strictly nearer than anything so far; a foot
  // outside the segment (-1) is refused by the floor.
  auto prueba = [&](int a, int b) {
    const vector2D A = xy(a), B = xy(b);
    if (P.x < std::min(A.x, B.x) - radio || P.x > std::max(A.x, B.x) + radio || P.y < std::min(A.y, B.y) - radio ||
        P.y > std::max(A.y, B.y) + radio)
      return;
    vector2D X;
    const float dist = float(Distancia_Punto_Segmento(P, A, B, &X));
    if (dist < radio && dist > -0.0001f) {
      radio = dist;
      d.IdxSegmento = a;
      d.IdxPunto = -1;
      pie = X;
      alturaPie = (Punto(a).GetAltura() + Punto(b).GetAltura()) / 2;
      finSegmento = b;
    }
  };
  const bool segmentos = (d.Flags & TDatosBuscarPunto::kSegmentos) ||
                         ((d.Flags & TDatosBuscarPunto::kSegmentosSiNoVertice) && d.IdxPunto < 0);
  if (segmentos) {
    for (int i = 1; i < n; ++i) {
      bool uneAnillos = false;
      for (int k = 0; k < anillos.Numero(); ++k) uneAnillos |= anillos[anillos.Base() + k] == i;
      if (!uneAnillos) prueba(i - 1, i);
    }
    if (d.IdxPunto < 0 && d.IdxSegmento < 0 && (tipo == kLineaCerrada || tipo == kPoligono) && n > 1) prueba(n - 1, 0);
  }
  if (d.IdxPunto < 0 && d.IdxSegmento < 0) return false;

  const uint32_t calcula = d.Flags & (TDatosBuscarPunto::kPuntoEncontrado | TDatosBuscarPunto::kDistRecorrida);
  const int desde = d.IdxSegmento >= 0 ? d.IdxSegmento : d.IdxPunto;
  if (calcula) {
    if (d.IdxSegmento >= 0) {
      d.PuntoEncontrado = Punto(desde);
      d.PuntoEncontrado.Set_x(pie.x);
      d.PuntoEncontrado.Set_y(pie.y);
      d.PuntoEncontrado.SetAltura(alturaPie);
    } else {
      d.PuntoEncontrado = Punto(desde);
    }
  }
  if (d.Flags & TDatosBuscarPunto::kDistRecorrida) {
    double largo = 0;
    for (int i = 1; i <= desde; ++i) largo += Distancia(Punto(i - 1), Punto(i), DISTANCIA_POR_DEFECTO);
    if (d.IdxSegmento >= 0) largo += Distancia(Punto(desde), d.PuntoEncontrado, DISTANCIA_POR_DEFECTO);
    d.DistRecorrida = float(largo);
  }
  if (d.Flags & (TDatosBuscarPunto::kPuntoEncontrado | TDatosBuscarPunto::kDistRecorrida |
                 TDatosBuscarPunto::kSegmentosSiNoVertice)) {
    if (d.DistRumbo > 1) {
      // The bearing ahead: from the hit to the point DistRumbo metres on.
      double largo = 0;
      for (int i = 1; i <= desde; ++i) largo += Distancia(Punto(i - 1), Punto(i), DISTANCIA_POR_DEFECTO);
      TPuntoCoord aqui = Punto(desde);
      if (d.IdxSegmento >= 0) {
        aqui.Set_x(pie.x);
        aqui.Set_y(pie.y);
        largo += Distancia(Punto(desde), aqui, DISTANCIA_POR_DEFECTO);
      }
      d.Rumbo = Demora_Coords(aqui, PuntoADistancia(largo + d.DistRumbo), false);
    } else {
      d.Rumbo = d.IdxSegmento >= 0 ? Demora_Coords(Punto(d.IdxSegmento), Punto(finSegmento), false) : -1.0f;
    }
  }
  return true;
}

TCjtoPolilineasCoords::TCjtoPolilineasCoords(TElementoGPS* parent) : TElementoGPS(togCjtoPolilineas, parent) {}

TCjtoPolilineasCoords::~TCjtoPolilineasCoords() = default;

TPolilineaCoords& TCjtoPolilineasCoords::Anyade(TPolilineaCoords* l) {
  l->SetPadre(this);
  lineas.Anyade(l);
  return *l;
}

TPolilineaCoords* TCjtoPolilineasCoords::LineaSel() {
  if (lineaSel < 0 || lineaSel >= NumLineas()) return nullptr;
  return &lineas[lineas.Base() + lineaSel];
}

bool TCjtoPolilineasCoords::PuntSelec_es_Extremo() const {
  if (lineaSel < 0 || lineaSel >= NumLineas()) return false;
  const TPolilineaCoords& l = lineas[lineas.Base() + lineaSel];
  return puntoSel1 == 0 || puntoSel1 == l.NumPuntos() - 1;
}

int TCjtoPolilineasCoords::Localiza_Polilinea(const TPuntoCoord& pos, TDatosBuscarPunto& d) {
  d.IdxPolilinea = -1;
  const double tolerancia = double(d.NumPixels) * d.EscalaMpix;
  for (int i = 0; i < NumLineas(); ++i) {
    if (i == lineaSel) continue;
    const TPolilineaCoords& l = lineas[lineas.Base() + i];
    if (l.NumPuntos() == 0) continue;
    for (int extremo : {0, l.NumPuntos() - 1}) {
      const double m = Distancia(pos, l.Punto(extremo), DISTANCIA_POR_DEFECTO);
      if (m >= 0.0 && m <= tolerancia) {
        d.IdxPolilinea = i;
        return i;
      }
    }
  }
  return -1;
}
