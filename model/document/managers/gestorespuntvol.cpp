#include "model/document/managers/gestorespuntvol.h"

#include "elements/tracks/puntvol_gestores.h"
#include "model/document/managers/adjuntos.h"
#include "model/document/managers/coordsmanager.h"

void InstalaGestoresPuntVol(bool instala) {
  TGestoresPuntVol g;
  if (instala) {
    g.Coordenadas = [](TPuntoCoord& position, TElementoGPS* parent, bool editable,
                       bool withAltitude) -> TElementoGPS* {
      return TCoordsManager::GetGlobalCoordsManager(position, parent, editable, withAltitude);
    };
    g.Adjuntos = [](TElementoGPS* parent, bool editable) -> TElementoGPS* {
      return TContenedorManager::GetGlobalContenedorManager(parent, editable);
    };
  }
  SetGestoresPuntVol(g);
}
