#include "elements/folders/cjtotracks.h"

#include "elements/folders/obtenmodificados.h"
#include "elements/waypoints/listahijos.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/campos.h"
#include "model/tree/carpetas.h"
#include "model/tree/obtenhijosparams.h"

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

bool TVecTracks::Anyade_Submenu_OrderBy(TVectorComandas& menu, bool) {
  // Name, date, file name, distance from the reference point, distance.
  static constexpr TEnumCampo kOrden[] = {2700, 110, 133, 713, 124};
  TCampos campos;
  campos.Rellenate(kOrden, sizeof(kOrden) / sizeof(kOrden[0]));
  menu.Anyade_Submenu_Sort(campos);
  return true;
}

int TCjtoTracks::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  const int filtro = params ? int(params->filtroActividad) : 0;
  if (filtro == 0) return TElementoGPSvecPw::ObtenHijos_Adv(out, params);
  VectorP<TElementoGPS> todos(16, 64, false);
  TElementoGPSvecPw::ObtenHijos_Adv(todos, params);
  TServiciosCarpetas* s = TServiciosCarpetas::Get();
  int n = 0;
  for (int i = todos.Base(); i < todos.Base() + todos.Numero(); ++i) {
    const bool actividad = s && s->EsActividad(todos[i]);
    if (actividad != (filtro > 0)) continue;
    out.Anyade(&todos[i], -1);
    ++n;
  }
  return n;
}

int TCjtoTracks::TieneHijos(TObtenHijosParams* params) const {
  if (!params || params->filtroActividad == 0) return TElementoGPSvecPw::TieneHijos(params);
  VectorP<TElementoGPS> lista(16, 64, false);
  return const_cast<TCjtoTracks*>(this)->ObtenHijos_Adv(lista, params);
}
