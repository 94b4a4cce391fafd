#pragma once
// TCjtoTracks: an indexed set of tracks (kind 26), each owned or borrowed as
// added; all indexes refer to the view. Also used on its own as a holder of
// downloaded tracks.
//
// TVecTracks: the tracks folder of the data tree ("Tracks"), the one set
// under the document that owns every loaded track. This is the folder as
// the document uses it; the folder of stored files, sorting, menus and the
// oldest-track search come with the rest of the folders model.

#include <cstdint>

#include "elements/tracks/track/track.h"
#include "elements/waypoints/elementogpsvecpw.h"
#include "model/tree/sortby.h"

class TCjtoTracks : public TElementoGPSvecPw {
 public:
  explicit TCjtoTracks(TElementoGPS* parent);
  ~TCjtoTracks() override;

  int Numero() const override { return hijos.Numero(); }
  TTrack& operator[](int i) { return static_cast<TTrack&>(hijos[i]); }
  const TTrack& operator[](int i) const { return static_cast<const TTrack&>(hijos[i]); }

  // Makes the set the track's parent and puts it in the view at pos (-1
  // appends), owned when own. Returns the view index.
  int Anyade_Trk(TTrack& t, int pos, bool own);
  // The first track whose name (its file name) equals name ignoring case
  // (ASCII), or -1.
  int Pos_Vuelo(const TStringNomFitx& name) const;
  // The view index of that track, or -1.
  int Busca_Numero(const TElementoGPS& t) const { return hijos.Busca_Numero(&t); }
  bool Elimina_sinDelete(int i) { return Existe(i) && EliminaP_sinDelete(&hijos[i]); }

  bool IsFile() const override { return false; }
  TTipoObjetoGPS Tipo_Obj_Hijo() const override { return togTrack; }
  // Honours the activity filter of params, so that the two track folders
  // never list the same track; without the folders' service no track is
  // an activity.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
};

class TVecTracks : public TCjtoTracks {
 public:
  explicit TVecTracks(TElementoGPS* parent);
  ~TVecTracks() override;

  // Appends the tracks modified since read.
  void Obten_Modificados(VectorP<TElementoGPS>& out, bool all);
  void ClearManagerFiles(bool) {}  // the folder of stored files comes with the folders model

  void SetSortBy(const TSortBy& s) override { sortBy = s; }
  bool GetSortBy(TSortBy& s) override;
  // The sort-by submenu of track lists (name, date, distance from here...);
  // true when added. The flag is carried for callers that tell loaded from
  // stored tracks and changes nothing yet.
  static bool Anyade_Submenu_OrderBy(TVectorComandas& menu, bool flag);

 private:
  TSortBy sortBy{0, -1};
};
