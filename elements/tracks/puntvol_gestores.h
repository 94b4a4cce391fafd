#pragma once
// The shared property-page managers a track point hands out for its
// position and its attachments. They live with the document's managers,
// which install these at start; without them the point offers none.

class TElementoGPS;
class TPuntoCoord;

struct TGestoresPuntVol {
  // The coordinates manager aimed at the position, under parent.
  TElementoGPS* (*Coordenadas)(TPuntoCoord& position, TElementoGPS* parent, bool editable,
                               bool withAltitude) = nullptr;
  // The attachments manager showing parent's files.
  TElementoGPS* (*Adjuntos)(TElementoGPS* parent, bool editable) = nullptr;
};

void SetGestoresPuntVol(const TGestoresPuntVol& g);
const TGestoresPuntVol& GestoresPuntVol();
