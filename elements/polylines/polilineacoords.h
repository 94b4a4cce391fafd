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

// The parameters and results of one search of a position on a line, copied
// member by member. Bearings are radians clockwise from north.
struct TDatosBuscarPunto {
  // What to search and compute.
  static constexpr uint32_t kVertices = 0x1;
  static constexpr uint32_t kSegmentos = 0x2;
  static constexpr uint32_t kPuntoEncontrado = 0x4;
  static constexpr uint32_t kDistRecorrida = 0x8;  // implies the position
  static constexpr uint32_t kSegmentosSiNoVertice = 0x10;
  static constexpr uint32_t kSoloCercanas = 0x20;

  int32_t PuntoIni = 0;    // first point of a track or route search
  int32_t PuntoFin = -1;   // last point of a track or route search
  uint16_t hProyeccion = 0;  // frame of the distances; 0 longitude and latitude in degrees
  uint32_t Flags = 0;
  float DistMax = -1.0f;       // radius; negative: derived by CalcDistMax
  float DistMaxGrados = -1.0f;
  float DistMax2 = -1.0f;
  float DistRumbo = 100.0f;    // metres ahead over which the bearing is measured
  int32_t NumPixels = 10;      // radius in screen pixels
  float EscalaMpix = -1.0f;    // metres per pixel of the view; negative unknown
  float DistRef = 0.0f;
  uint8_t BuscaInterior = 0;
  uint8_t opcion = 0;
  float RumboRef = -1.0f;      // -1 none
  int64_t IdxPolilinea = -1;   // line hit by a search of a set of lines
  int32_t IdxPunto = -1;       // vertex hit
  int32_t IdxSegmento = -1;    // first point of the segment hit
  TPuntoCoord PuntoEncontrado;
  float DistRecorrida = 0.0f;  // metres along the line to the hit
  float DistPunto = -1.0f;
  float Rumbo = -1.0f;
  uint8_t RumboOk = 1;
  float valorTrack1 = -1.0f;   // per-point values of a track search at the hit
  float valorTrack2 = -1.0f;

  TDatosBuscarPunto() { PuntoEncontrado.Vacia(); }
  // The radius from the pixels and the scale when not given (10 m when
  // neither), in degrees unless the frame works in metres; and its square.
  void CalcDistMax();
};

class TPolilineaCoords : public TElementoGPS {
 public:
  // The kind byte; values the program gives meaning to here.
  static constexpr uint8_t kPoligono = 3;
  static constexpr uint8_t kLinea = 4;
  static constexpr uint8_t kLineaCerrada = 6;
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

  // The vertex or segment nearest p within the record's radius; false when
  // nothing was hit. Searched in longitude and latitude degrees: a record
  // naming a projection cannot be searched yet and answers false.
  bool Localiza_Punto_Polilinea(const TPuntoCoord& p, TDatosBuscarPunto& d);

 private:
  // The point d metres along the line, clamped to its ends.
  TPuntoCoord PuntoADistancia(double d) const;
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
  // Puts in d.IdxPolilinea the first line other than the selected one with
  // an end within d.NumPixels pixels (d.EscalaMpix metres each) of pos, and
  // returns it; -1 when none.
  int Localiza_Polilinea(const TPuntoCoord& pos, TDatosBuscarPunto& d);
};
