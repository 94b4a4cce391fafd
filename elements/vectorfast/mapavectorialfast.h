#pragma once
// TMapaVectorialFast: the vector data of a map in the program's own fast,
// cell-based format. Only what the document's address services ask of it so
// far: the countries it covers, its address index, its keyboard for address
// entry and the network category of the road at a place. Reading, cells,
// painting and writing come with the format's own model.

#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/dstringcp.h"
#include "foundation/text/vectors.h"

class TIndiceGeoCodesMPVF;
class TMapa;

class TMapaVectorialFast {
 public:
  explicit TMapaVectorialFast(TMapa& map);
  virtual ~TMapaVectorialFast();
  TMapaVectorialFast(const TMapaVectorialFast&) = delete;
  TMapaVectorialFast& operator=(const TMapaVectorialFast&) = delete;

  TMapa& mapa;
  // Country names, each in the code page of the map, and the parallel list
  // of their second forms.
  VectorS<DStringCP> paises{4, 4};
  VectorS<DString> paises2{4, 4};
  // The map's address index, not owned; null when it has none.
  TIndiceGeoCodesMPVF* indiceGeoCodes = nullptr;

  // The keyboard layout for address entry in this map's countries; null
  // when it has none.
  virtual const char* GetCountryKeyboard();
  // The network category of the road at p; false when none is known.
  virtual bool GetNetCategory(const TPuntoCoord& p, int& category);
};
