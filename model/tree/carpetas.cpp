#include "model/tree/carpetas.h"

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/obtenhijosparams.h"

namespace {

TServiciosCarpetas* servicios = nullptr;

// "General"/"usar_Manager_Files_": 0 no stored files, 2 the file manager as
// one node, anything else its files listed directly.
int UsarManagerFiles() { return Config ? int(Config->usar_Manager_Files_) : 2; }

// Whether a listing asked with params shows the stored files at all.
bool MuestraArchivos(const TElementoGPS* archivos, const TObtenHijosParams* params) {
  return UsarManagerFiles() != 0 && archivos && !(params && !params->incluirArchivos);
}

constexpr TEnumCampo kCampoActividad = 2902;

}  // namespace

void TServiciosCarpetas::Set(TServiciosCarpetas* s) { servicios = s; }
TServiciosCarpetas* TServiciosCarpetas::Get() { return servicios; }

// ---- Common part ----

TCarpetaVirtualGPS::TCarpetaVirtualGPS(TTipoObjetoGPS kind, TElementoGPS* padre, TElementoGPS& t, TElementoGPS* r,
                                       TTipoObjetoGPS kindArchivos, const char* path, int titleLine,
                                       TboolConfig* visible, TSortByConfig* oc)
    : TElementoGPS(kind, padre), tracks(t), rutas(r), ordenConfig(oc) {
  if (servicios)
    archivos = servicios->CreaManagerFiles(this, kindArchivos, path, IdiomaDefGPS.secMenu[titleLine], visible);
}

TCarpetaVirtualGPS::~TCarpetaVirtualGPS() {
  SetPadre(nullptr);
  // A listing made this folder the parent of what the collections own; left
  // so, those elements would climb into freed memory.
  for (TElementoGPS* c : {&tracks, rutas}) {
    if (!c) continue;
    VectorP<TElementoGPS> list(50, 50, false);
    TObtenHijosParams q;
    q.incluirArchivos = false;
    c->ObtenHijos_Adv(list, &q);
    for (int i = 0; i < list.Numero(); ++i)
      if (list[i].GetPadre() == this) list[i].SetPadre(c);
  }
  delete archivos;
}

int TCarpetaVirtualGPS::GetLoadedChildsSorted(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  GetLoadedChilds(out, params);
  orden.Sort(out);
  return out.Numero();
}

int TCarpetaVirtualGPS::GetRecordedChildsSorted(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  if (!MuestraArchivos(archivos, params)) return 0;
  if (UsarManagerFiles() == 2) {
    out.Anyade(archivos, -1);
    return 1;
  }
  TObtenHijosParams q(params);
  return archivos->ObtenHijos_Adv(out, &q);
}

int TCarpetaVirtualGPS::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  VectorP<TElementoGPS> loaded(50, 50, false);
  VectorP<TElementoGPS> stored(50, 50, false);
  GetLoadedChildsSorted(loaded, params);
  GetRecordedChildsSorted(stored, params);
  // Only what this folder lists becomes its child: out may already hold
  // another folder's children, which must keep their parent.
  const int inicio = out.Numero();
  out.Anyade(loaded);
  out.Anyade(stored);
  for (int i = inicio; i < out.Numero(); ++i) out[out.Base() + i].SetPadre(this);
  return out.Numero();
}

int TCarpetaVirtualGPS::TieneArchivos(TObtenHijosParams* params) const {
  return MuestraArchivos(archivos, params) ? archivos->TieneHijos(nullptr) : 0;
}

bool TCarpetaVirtualGPS::CanDoObtenHijos_Adv_Delayed() { return tracks.CanDoObtenHijos_Adv_Delayed(); }

bool TCarpetaVirtualGPS::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || (archivos && archivos->Busca_Elemento_GPS(e));
}

bool TCarpetaVirtualGPS::AddMenuOrderByCommands(TVectorComandas& menu) const {
  return servicios && servicios->Anyade_Submenu_OrderBy(tracks, menu, true);
}

void TCarpetaVirtualGPS::SetSortBy(const TSortBy& s) {
  orden = s;
  if (archivos) archivos->SetSortBy(s);
  if (ordenConfig) ordenConfig->Set(s.GetCampo(), s.GetSentido());
}

bool TCarpetaVirtualGPS::GetSortBy(TSortBy& s) {
  s = orden;
  return true;
}

void TCarpetaVirtualGPS::ClearManagerFiles(bool flag) {
  if (servicios && archivos) servicios->ClearScan(*archivos, flag);
}

// ---- Activities ----

TVecActivities::TVecActivities(TElementoGPS* padre, TElementoGPS& t)
    : TCarpetaVirtualGPS(togVecActivities, padre, t, nullptr, togTrackActividad,
                         Config ? Config->GetDirTrackRutas().c_str() : "", 2375,
                         Config ? &Config->Paint_Start_Activities : nullptr,
                         Config ? &Config->SortActivities : nullptr) {}

int TVecActivities::GetLoadedChilds(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  TObtenHijosParams q(params);
  q.filtroActividad = 1;
  q.incluirArchivos = false;
  q.sinRivezoRud = true;
  return tracks.ObtenHijos_Adv(out, &q);
}

int TVecActivities::TieneHijos(TObtenHijosParams* params) const {
  TObtenHijosParams q(params);
  q.filtroActividad = 1;
  q.incluirArchivos = false;
  return tracks.TieneHijos(&q) + TieneArchivos(params);
}

bool TVecActivities::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = 94;
  return true;
}

void TVecActivities::Obten_Campos_Props(TCampos& c) {
  tracks.Obten_Campos_Props(c);
  c.Anyade(kCampoActividad);
}

bool TVecActivities::Desplaza_Orden_hijo(TElementoGPS* e, int delta) {
  return servicios && servicios->Desplaza_Orden_hijo_2(tracks, e, delta, true);
}

bool TVecActivities::Aceptas_Drag(TElementoGPS& e, bool copy) {
  if (e.Tipo_Obj() == togTrack) return !(servicios && servicios->EsActividad(e));
  return tracks.Aceptas_Drag(e, copy);
}

bool TVecActivities::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) {
  return tracks.Inserta_Hijo(e, p, err);
}

bool TVecActivities::Saca_Hijo(TElementoGPS& e) {
  if (tracks.Saca_Hijo(e)) return true;
  return UsarManagerFiles() != 0 && archivos && archivos->Saca_Hijo(e);
}

TStringNomFitx TVecActivities::GetLatest() {
  TElementoGPS* dir = archivos;
  // Date groups are subfolders of the manager; a bounded descent, since a
  // group is never its own member.
  for (int depth = 0; dir && depth < 16; ++depth) {
    VectorP<TElementoGPS> list(10, 10, false);
    dir->ObtenHijos_Adv(list, nullptr);
    if (list.Numero() <= 0) return TStringNomFitx();
    TElementoGPS& first = list[0];
    if (!first.IsFolder()) return first.GetFullPath();
    dir = &first;
  }
  return TStringNomFitx();
}

// ---- Tracks and routes ----

TVecTurutas::TVecTurutas(TElementoGPS* padre, TElementoGPS& t, TElementoGPS& r)
    : TCarpetaVirtualGPS(togVecTurutas, padre, t, &r, togTrackNoActividad, Config ? Config->GetDirRutas(true) : "",
                         2376, Config ? &Config->Paint_Start_Routes : nullptr,
                         Config ? &Config->SortRoutes : nullptr) {}

int TVecTurutas::GetLoadedChilds(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  TObtenHijosParams qt(params);
  qt.filtroActividad = -1;
  qt.incluirArchivos = false;
  tracks.ObtenHijos_Adv(out, &qt);
  TObtenHijosParams qr(params);
  qr.incluirArchivos = false;
  rutas->ObtenHijos_Adv(out, &qr);
  return out.Numero();
}

int TVecTurutas::TieneHijos(TObtenHijosParams* params) const {
  TObtenHijosParams qt;
  qt.filtroActividad = -1;
  qt.incluirArchivos = false;
  return tracks.TieneHijos(&qt) + rutas->TieneHijos(params) + TieneArchivos(params);
}

bool TVecTurutas::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = 28;
  return true;
}

bool TVecTurutas::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) {
  return e.Tipo_Obj() == togTrack ? tracks.Inserta_Hijo(e, p, err) : rutas->Inserta_Hijo(e, p, err);
}

bool TVecTurutas::Saca_Hijo(TElementoGPS& e) { return tracks.Saca_Hijo(e) || rutas->Saca_Hijo(e); }
