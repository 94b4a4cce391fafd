#include "elements/folders/cjtotracks.h"

#include "elements/folders/obtenmodificados.h"

TCjtoTracks::TCjtoTracks(TElementoGPS* parent) : TElementoGPSvecPw(togCjtoTracks, parent) {}

TCjtoTracks::~TCjtoTracks() = default;

int TCjtoTracks::Anyade_Trk(TTrack& t, int pos, bool own) {
  t.SetPadre(this);
  return AnyadeHijo(t, pos, own);
}

int TCjtoTracks::Pos_Vuelo(const TStringNomFitx& name) const {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && hijos[i].nom.Strcmpi(name) == 0) return i;
  return -1;
}

TVecTracks::TVecTracks(TElementoGPS* parent) : TCjtoTracks(parent) { nom = "Tracks"; }

TVecTracks::~TVecTracks() = default;

void TVecTracks::Obten_Modificados(VectorP<TElementoGPS>& out, bool all) { Hijos_Modificados(hijos, out, all); }

bool TVecTracks::GetSortBy(TSortBy& s) {
  s = sortBy;
  return true;
}
