#pragma once
// Polylines in geographic coordinates, and the set of them being edited on
// the map. This is the part the document's editing menus, the elevation
// models and the route profiles need: each line's kind, points and rings,
// the set's selection, and the search for a line with an end near a place. Drawing, editing operations, layers and file
// forms come with the rest of the polylines subsystem.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

// Search parameters of the polyline look-ups, and their result.
struct TDatosBuscarPunto {
  uint16_t hProyeccion = 0;   // projection of the view that asks
  int32_t modo = 0;           // search flags
  float distancia = 0.0f;     // tolerance, in pixels
  float metrosPixel = 1.0f;   // metres per pixel of the view
  int32_t resultado = -1;     // index found; -1 when none
};

class TPolilineaCoords : public TElementoGPS {
 public:
  // The kind byte; values the program gives meaning to here.
  static constexpr uint8_t kPoligono = 3;
  static constexpr uint8_t kLinea = 4;
  static constexpr uint8_t kPunto = 9;  // a single-point feature

  explicit TPolilineaCoords(TElementoGPS* parent = nullptr, uint8_t tipo = kLinea);
  ~TPolilineaCoords() override;

  uint8_t tipo;
  VectorS<TPuntoCoord> puntos{16, -16};
  // First point of each ring after the outer one; empty for a polygon
  // without islands.
  VectorS<int32_t> anillos{4, 4};

  int NumPuntos() const { return puntos.Numero(); }
  bool TieneAnillos() const { return anillos.Numero() > 0; }
  bool Existe_Punto(int i) const { return i >= 0 && i < NumPuntos(); }
  const TPuntoCoord& Punto(int i) const { return puntos[puntos.Base() + i]; }
  TPuntoCoord& Punto(int i) { return puntos[puntos.Base() + i]; }
  void Anyade_Punto(const TPuntoCoord& p) { puntos.Anyade(p, -1); }
  // The points and rings.
  void Vacia() override;
  // Kind, points and rings; the parent stays.
  TPolilineaCoords& operator=(const TPolilineaCoords& other);
};

class TCjtoPolilineasCoords : public TElementoGPS {
 public:
  explicit TCjtoPolilineasCoords(TElementoGPS* parent);
  ~TCjtoPolilineasCoords() override;

  VectorP<TPolilineaCoords> lineas{8, 8, true};
  // The selection: a line and up to two of its points; -1 when none.
  int32_t lineaSel = -1;
  int32_t puntoSel1 = -1;
  int32_t puntoSel2 = -1;

  int NumLineas() const { return lineas.Numero(); }
  // Takes the line.
  TPolilineaCoords& Anyade(TPolilineaCoords* l);
  // The selected line; null when none or out of range.
  TPolilineaCoords* LineaSel();
  // The first selected point index is 0 or the last index of the selected
  // line (0 also on an empty line: a stale selection the caller clears).
  bool PuntSelec_es_Extremo() const;
  // Puts in d.resultado the first line other than the selected one with an
  // end within d.distancia pixels (d.metrosPixel metres each) of pos, and
  // returns it; -1 when none.
  int Localiza_Polilinea(const TPuntoCoord& pos, TDatosBuscarPunto& d);
};
