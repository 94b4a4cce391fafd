// The laps of a track: rebuilding the lap list (manual, automatic),
// making, moving, joining and deleting laps, and the branch graph.

#include <algorithm>
#include <memory>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "elements/tracks/track/track.h"
#include "elements/tracks/track/tramotrack.h"
#include "foundation/bitmaps/colourtext.h"
#include "foundation/coords/distancias.h"
#include "model/config/config.h"
#include "elements/waypoints/baliza.h"
#include "model/tree/elementlock.h"

namespace track_tramos_impl {

int ModoTramos() { return Config ? int(Config->TrackLegMode2) : 0; }

// A write block asked over this thread's own read block could wait for
// good on another reader doing the same.
bool SoloLecturaAqui(const TElementoGPS& e) {
  int w = 0, r = 0;
  TThreadBlockElem::HeldHere(e, w, r);
  return r > 0 && w == 0;
}

// Puts the point's container into text when it has one.
bool ComentarioAdjuntos(TPuntVol& p, DString& text) {
  auto* c = dynamic_cast<TContenedor*>(p.GetContenedor(-1));
  if (!c) return false;
  text = c->Descripcion();
  return true;
}

}  // namespace track_tramos_impl

// ------------------------------------------------------------ Rebuilding

void TTrack::RecalculateLaps() {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return;
  TThreadBlockElem block(*this, true, "TTrack::RecalculateLaps");
  // The new list is built aside: readers that come after the swap see it
  // whole, and the old laps are freed only under the write block.
  auto nueva = std::make_unique<TListaTramosVol>();
  laps_building = nueva.get();
  switch (track_tramos_impl::ModoTramos()) {
    case 0: RecalculateManualLaps(); break;
    case 2:
    case 3:
    case 4: RecalculateAutolaps(); break;
    default: break;  // thermals fill their own list in the flight analysis
  }
  laps_building = nullptr;
  laps.Reemplaza(nueva.release());
}

TListaTramosVol& TTrack::ListaTramosDestino() { return laps_building ? *laps_building : laps.Lista(); }

void TTrack::RecalculateManualLaps() {
  ListaTramosDestino().Vacia(true);
  const int n = NumPuntos();
  int cabeceras = 0;
  for (int k = 0; k < n; ++k) cabeceras += Punto(k).datos_tramo != nullptr;
  user_laps = cabeceras >= 2;
  if (cabeceras == 0) return;
  int first = 0;
  for (int k = 1; k < n; ++k) {
    if (!Punto(k).datos_tramo) continue;
    // A header right after another makes no one-point lap.
    if (k - 1 > first) AddTramoTrackTerv(first, k - 1);
    first = k;
  }
  if (first < n) AddTramoTrackTerv(first, n - 1);
}

void TTrack::RecalculateAutolaps() {
  ListaTramosDestino().Vacia(true);
  UpdateAutolaps();
}

TTramoTrackTerv* TTrack::AddTramoTrackTerv(int first, int last) {
  TListaTramosVol& l = ListaTramosDestino();
  auto* t = new TTramoTrackTerv(*this, first, last, l.Numero() + 1);
  l.Anyade(t, -1);
  return t;
}

bool TTrack::UpdateAutolaps() {
  const int n = NumPuntos();
  if (n < 2) return false;
  if (track_tramos_impl::SoloLecturaAqui(*this)) return false;
  TThreadBlockElem block(*this, true, "TTrack::UpdateAutolaps");
  TTramoTrackTerv* last = dynamic_cast<TTramoTrackTerv*>(GetLastLap());
  int first = last ? last->ultimo : 0;
  for (int i = first + 1; i < n; ++i) {
    Punto(i).flags &= ~kPuntFinAutoTramo;
    if (last && !last->IsCompleted()) {
      // The end mark goes with the lap's end, not with where it was made.
      if (last->ultimo >= 0 && last->ultimo < n) Punto(last->ultimo).flags &= ~kPuntFinAutoTramo;
      last->UpdateLastPoint(i);
      Punto(i).flags |= kPuntFinAutoTramo;
      first = i;
    } else if (IsAutolapThresholdReached(first, i, last) || i == n - 1) {
      last = CreateAutolap(first, i);
      first = i;
    }
  }
  return last && last->IsCompleted();
}

bool TTrack::IsAutolapThresholdReached(int first, int i, TTramoTrackTerv* last) const {
  const int modo = track_tramos_impl::ModoTramos();
  double umbral = 0.0, suma = 0.0;
  const double llevado = last ? last->GetAccumulated() : 0.0;
  if (modo == 2) {
    umbral = Config ? double(Config->TrackLegDistanceInterval) : 1000.0;
    suma = llevado + double(Punto(i).distancia) - double(Punto(first).distancia);
  } else if (modo == 3) {
    umbral = Config ? double(int(Config->TrackLegTimeInterval)) : 3600.0;
    suma = llevado + Punto(i).tiempo.Segs1970() - Punto(first).tiempo.Segs1970();
  }
  return suma >= umbral;
}

TTramoTrackTerv* TTrack::CreateAutolap(int first, int last) {
  TTramoTrackTerv* t = AddTramoTrackTerv(first, last);
  t->SetSoloLectura(true);
  const int modo = track_tramos_impl::ModoTramos();
  t->tipo = modo == 2 ? ttAutoDistancia : modo == 3 ? ttAutoTiempo : ttAutoCadaPunto;
  Punto(last).flags |= kPuntFinAutoTramo;
  return t;
}

TTramoTrack* TTrack::GetLastLap() {
  TListaTramosVol& l = ListaTramosDestino();
  return l.Numero() > 0 ? &l.Tramo(l.Numero() - 1) : nullptr;
}

TTramoTrack* TTrack::GetLastCompletedLap() {
  TListaTramosVol& l = ListaTramosDestino();
  for (int k = l.Numero() - 1; k >= 0; --k)
    if (l.Tramo(k).IsCompleted()) return &l.Tramo(k);
  return nullptr;
}

TTramoTrack* TTrack::Busca_Tramo_Punt(int i) {
  const int k = laps.Lista().TramoPuntoTrack(i);
  return k >= 0 ? &laps.Lista().Tramo(k) : nullptr;
}

const TTramoTrack* TTrack::Busca_Tramo_Punt(int i) const {
  const int k = laps.Lista().TramoPuntoTrack(i);
  return k >= 0 ? &laps.Lista().Tramo(k) : nullptr;
}

// ------------------------------------------------------------ Editing laps

TTramoTrack* TTrack::Crea_Nuevo_Tramo(int i) {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return nullptr;
  // Points and laps change together: readers see both before or both after.
  TThreadBlockElem block(*this, true, "TTrack::Crea_Nuevo_Tramo");
  const int n = NumPuntos();
  if (i < 0 || i >= n) return nullptr;
  if (i + 1 < n && !Punto(i + 1).Continua()) return nullptr;
  const TColorIG color = GetNextLegColor(i);
  Anyade_Punto_cp(Punto(i), i + 1, false);
  TPuntVol& copia = Punto(i + 1);
  // The duplicate starts the new lap: the old one ends at point i.
  copia.SetContinua(false);
  if (!copia.datos_tramo) copia.datos_tramo = new TDatosTramoTrack;
  copia.datos_tramo->color = color;
  SetHdrTramo0();
  RecalculateLaps();
  TeModifique(nullptr);
  return Busca_Tramo_Punt(i + 1);
}

TColorIG TTrack::GetNextLegColor(int i) {
  TColorIG evitar = colour;
  if (const TTramoTrack* t = Busca_Tramo_Punt(i)) {
    if (const TDatosTramoTrack* h = t->getHdr(); h && !h->color.EsNULL()) evitar = h->color;
  }
  TColorIG c = Siguiente_Color_Predeterminado_NoW();
  for (int k = 1; k < 100 && c == evitar; ++k) c = Siguiente_Color_Predeterminado_NoW();
  return c;
}

bool TTrack::Cambia_Inicio_Tramo(int a, int b) {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return false;
  TThreadBlockElem block(*this, true, "TTrack::Cambia_Inicio_Tramo");
  const int n = NumPuntos();
  if (a < 0 || b < 0 || a >= n || b + 1 >= n) return false;
  if (!Punto(a).datos_tramo || Punto(b + 1).datos_tramo) return false;
  std::unique_ptr<TDatosTramoTrack> guardada(Punto(a).datos_tramo);
  Punto(a).datos_tramo = new TDatosTramoTrack;
  const TPuntVol* destino = &Punto(b + 1);
  CancelaCambioTramoTrackEn(a);
  int c = -1;
  for (int k = 0; k < NumPuntos(); ++k)
    if (&Punto(k) == destino) {
      c = k;
      break;
    }
  if (c < 1) return false;
  // The join above may leave a break before the new start; the new lap
  // must be able to begin there.
  Punto(c).SetContinua(true);
  if (!Crea_Nuevo_Tramo(c - 1)) return false;
  delete Punto(c).datos_tramo;
  Punto(c).datos_tramo = guardada.release();
  RecalculateLaps();
  return true;
}

bool TTrack::CancelaCambioTramoTrackEn(int a) {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return false;
  TThreadBlockElem block(*this, true, "TTrack::CancelaCambioTramoTrackEn");
  if (a < 0 || a >= NumPuntos() || !Punto(a).datos_tramo) return false;
  bool mismo = true;
  if (a >= 1) mismo = Punto(a).coord == Punto(a - 1).coord;
  delete Punto(a).datos_tramo;
  Punto(a).datos_tramo = nullptr;
  // A duplicated start joins the line again; a jump stays a break.
  Punto(a).SetContinua(mismo);
  RecalculateLaps();
  LeeHdrTramo0();
  TeModifique(nullptr);
  return true;
}

void TTrack::Elimina_Tramo(int i) {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return;
  // The laps of the deleted points go in the same block as the points.
  TThreadBlockElem block(*this, true, "TTrack::Elimina_Tramo");
  const int n = NumPuntos();
  if (i < 0 || i >= n) return;
  const int inicio = Punto_Inicio_Tramo(i);
  int k = i + 1;
  while (k < n - 1 && !Punto(k).datos_tramo) ++k;
  if (k < n - 1) {
    --k;
  } else if (k == n - 1 && Punto(k).datos_tramo) {
    --k;  // a one-point last lap is a lap of its own
  }
  k = std::min(k, n - 1);
  for (int j = k; j >= inicio && j >= 0; --j) points.Elimina(points.Base() + j);
  needs_recalc = true;
  Recalculate(true, false, true, nullptr);
  LeeHdrTramo0();
  TeModifique(nullptr);
}

void TTrack::Tramos_Cancelar_Microcortes() {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return;
  TThreadBlockElem block(*this, true, "TTrack::Tramos_Cancelar_Microcortes");
  bool cambio = false;
  for (int k = 1; k < NumPuntos(); ++k) {
    TPuntVol& p = Punto(k);
    if (!p.Continua() && !p.datos_tramo) {
      p.SetContinua(true);
      cambio = true;
    }
  }
  if (!cambio) return;
  LeeHdrTramo0();
  needs_recalc = true;
  TeModifique(nullptr);
}

float TTrack::Distancia_Siguiente_Tramo(float d) const {
  const int k = Punto_Final_Tramo(Posicion_Distancia(d));
  if (k < 0) return 0.0f;
  // The cumulative distance the recalculation left, as Posicion_Distancia
  // reads it; the line base's Distancia_Total_Hasta answers 0 for a track.
  const float hasta = Punto(k).distancia >= 0.0f ? Punto(k).distancia : float(Distancia_Hasta(k));
  return hasta - d;
}

DString TTrack::Comentario_Tramo_2(int i, int) const {
  DString text;
  if (i < 0 || i >= NumPuntos()) return text;
  TPuntVol& p = const_cast<TPuntVol&>(Punto(i));
  if (p.datos_tramo) text = p.datos_tramo->nombre;
  track_tramos_impl::ComentarioAdjuntos(p, text);
  return text;
}

TDibIG* TTrack::Imagen_Tramo_2(int i, int, int& isWaypoint) {
  isWaypoint = 0;
  if (TWptOverRoute* cache = GetWptsOverRoute(false)) {
    // The last entry is not shown along the line.
    for (int k = 0; k < kNumWptsOverRoute - 1; ++k) {
      TWptOverRoute& e = cache[k];
      if (e.estado != 1 || !e.baliza) continue;
      if (e.indicePunto == -1) {
        const int j = Localiza_Punto(0, e.baliza->coord, 10000.0f, 0, nullptr);
        e.indicePunto = j < 0 ? -2 : j;
      }
      if (e.indicePunto == i) {
        isWaypoint = 1;
        int indice = -1;
        TStringNomFitx fichero;
        return e.baliza->GetIcon(indice, fichero);
      }
    }
  }
  if (i < 0 || i >= NumPuntos()) return nullptr;
  TElementoGPS::TParamsGetIcon p;
  Punto(i).GetIconEx(p);
  return p.image;
}

void TTrack::LeeHdrTramo0() {
  if (NumPuntos() == 0 || !Punto(0).datos_tramo) return;
  int cabeceras = 0;
  for (int k = 0; k < NumPuntos() && cabeceras < 2; ++k) cabeceras += Punto(k).datos_tramo != nullptr;
  if (cabeceras >= 2) return;
  const TDatosTramoTrack* h = Punto(0).datos_tramo;
  if (!h->color.EsNULL()) colour = h->color;
  if (h->ancho > 0) thickness = h->ancho;
  if (h->ancho_real > 0.0f) real_width = h->ancho_real;
  if (h->tipo_linea >= 0) line_type = h->tipo_linea;
  delete Punto(0).datos_tramo;
  Punto(0).datos_tramo = nullptr;
}

void TTrack::SetHdrTramo0() {
  if (NumPuntos() == 0 || Punto(0).datos_tramo) return;
  auto* h = new TDatosTramoTrack;
  h->color = colour;
  h->ancho = int16_t(thickness);
  h->ancho_real = real_width;
  h->tipo_linea = int16_t(line_type);
  Punto(0).datos_tramo = h;
}

// ------------------------------------------------------------ Branch graph

bool TTrack::TramosConsecutivos(const TTramoTrack& a, const TTramoTrack& b) const {
  const int d = DistanciaRomb(a.pos_fin, b.pos_inicio);
  return d >= 0 && d < 100;
}

void TTrack::Calcula_Bifurcaciones() {
  TListaTramosVol& l = laps.Lista();
  const int n = l.Numero();
  if (n < 2) return;
  // Links of an earlier pass over the same laps start again.
  for (int i = 0; i < n; ++i) {
    TTramoTrack& t = l.Tramo(i);
    delete t.desvio;
    t.desvio = nullptr;
    t.siguiente = t.alternativo = t.anterior = nullptr;
  }
  for (int i = 1; i < n; ++i) {
    TTramoTrack& t = l.Tramo(i);
    if (TramosConsecutivos(l.Tramo(i - 1), t)) {
      l.Tramo(i - 1).siguiente = &t;
      t.anterior = &l.Tramo(i - 1);
      continue;
    }
    for (int k = i - 2; k >= 0; --k)
      if (TramosConsecutivos(l.Tramo(k), t)) {
        l.Tramo(k).alternativo = &t;
        t.anterior = &l.Tramo(k);
      }
  }
  const int np = NumPuntos();
  for (int i = 0; i < n; ++i) {
    TTramoTrack& t = l.Tramo(i);
    if (!t.siguiente || !t.alternativo) continue;
    const int pn = t.siguiente->primero + 1, pa = t.alternativo->primero + 1;
    if (pn < 0 || pn >= np || pa < 0 || pa >= np) continue;
    vector2D vn, va;
    DistanciaXY(t.pos_fin, Punto(pn).coord, vn);
    DistanciaXY(t.pos_fin, Punto(pa).coord, va);
    // The next lap is the left-hand way, the alternative the right-hand one.
    if (float(vn.x * va.y - vn.y * va.x) > 0.0f) std::swap(t.siguiente, t.alternativo);
    t.CreaWptDesvio();
  }
  RecalculaTramosEnabledBifurcaciones();
}

void TTrack::RecalculaTramosEnabledBifurcaciones() {
  if (track_tramos_impl::SoloLecturaAqui(*this)) return;
  // A junction's waypoint asks for this from the user's side too.
  TThreadBlockElem block(*this, true, "TTrack::RecalculaTramosEnabledBifurcaciones");
  TListaTramosVol& l = laps.Lista();
  // Without junctions the enabled flags are the user's own (saved with
  // the track): only the branch graph may decide them.
  if (!l.TieneDesvios()) return;
  for (int i = 0; i < l.Numero(); ++i)
    if (TDatosTramoTrack* h = l.Tramo(i).getHdr()) h->habilitado = false;
  TTramoTrack* ultimo = nullptr;
  // The branch links form a graph without cycles back to the start, but
  // a bad graph must not loop for good.
  int pasos = 0;
  for (TTramoTrack* t = l.Numero() ? &l.Tramo(0) : nullptr; t && pasos <= l.Numero(); t = t->GetNextTramo(), ++pasos) {
    if (TDatosTramoTrack* h = t->getHdr()) h->habilitado = true;
    ultimo = t;
  }
  RecalcTramosDisabled();
  if (ultimo) CreateBalizaStartEnd(ultimo->ultimo);
}

void TTrack::RecalcTramosDisabled() {
  last_enabled_point = calcPuntoFinalEnabled();
  bool habilitado = true;
  for (int k = 0; k < NumPuntos(); ++k) {
    TPuntVol& p = Punto(k);
    if (p.datos_tramo) habilitado = p.datos_tramo->habilitado;
    if (habilitado)
      p.flags |= kPuntTramoHabilitado;
    else
      p.flags &= ~kPuntTramoHabilitado;
  }
}

int TTrack::calcPuntoFinalEnabled() const {
  int i = NumPuntos() - 1;
  while (i >= 0) {
    const TTramoTrack* t = Busca_Tramo_Punt(i);
    if (!t) break;
    const int s = t->primero;
    if (s < 0 || s > i) break;
    const TDatosTramoTrack* h = Punto(s).datos_tramo;
    if (!h || h->habilitado) break;
    i = s - 1;
  }
  return i;
}

bool TTrack::PuedeInsertarDesvio(int i) const {
  if (i <= 0 || i >= NumPuntos() - 1) return false;
  return laps.Lista().BuscaDesvioPunto(i) == nullptr;
}
