#include "elements/folders/cjtotracks.h"

#include "elements/folders/obtenmodificados.h"
#include "elements/waypoints/listahijos.h"

TCjtoTracks::TCjtoTracks(TElementoGPS* parent) : TElementoGPSvecPw(togCjtoTracks, parent) {}

TCjtoTracks::~TCjtoTracks() = default;

int TCjtoTracks::Anyade_Trk(TTrack& t, int pos, bool own) {
  t.SetPadre(this);
  return AnyadeHijo(t, pos, own);
}

int TCjtoTracks::Pos_Vuelo(const TStringNomFitx& name) const {
  return Hijos_Busca_Nom(hijos, name);
}

TVecTracks::TVecTracks(TElementoGPS* parent) : TCjtoTracks(parent) { nom = "Tracks"; }

TVecTracks::~TVecTracks() = default;

void TVecTracks::Obten_Modificados(VectorP<TElementoGPS>& out, bool all) { Hijos_Modificados(hijos, out, all); }

bool TVecTracks::GetSortBy(TSortBy& s) {
  s = sortBy;
  return true;
}
