// The lap elements: their figures, field values, branch links and the
// branch waypoint.

#include "elements/tracks/track/tramotrack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/balizas.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/penig.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/tree/elementogps_params.h"
#include "model/fields/campos.h"
#include "model/tree/valcampo.h"

namespace tramotrack_impl {

constexpr int kMagnitudPaso = 27;  // speed shown as pace

double Segs(const TTempsUTC& t) { return t.Segs1970(); }

}  // namespace tramotrack_impl

// ---------------------------------------------------------------- TTramoTrack

TTramoTrack::TTramoTrack(TTrack* t, ETipoTramo kind) : TElementoGPS(togTramoTrack, t), tipo(kind), track(t) {}

TTramoTrack::~TTramoTrack() {
  delete desvio;
  desvio = nullptr;
}

TDatosTramoTrack* TTramoTrack::getHdr() const {
  if (!track || primero < 0 || primero >= track->NumPuntos()) return nullptr;
  return track->Punto(primero).datos_tramo;
}

TTempsUTC TTramoTrack::Hora_Inicio() const {
  if (!track || primero < 0 || primero >= track->NumPuntos()) return TTempsUTC();
  return track->Temps_Punt_UTC(primero);
}

TTempsUTC TTramoTrack::Hora_Final() const {
  if (!track || ultimo < 0 || ultimo >= track->NumPuntos()) return TTempsUTC();
  return track->Temps_Punt_UTC(ultimo);
}

int TTramoTrack::Temps_Interior(const TTempsUTC& t) const {
  const double s = tramotrack_impl::Segs(t);
  if (s < tramotrack_impl::Segs(Hora_Inicio())) return -1;
  if (s > tramotrack_impl::Segs(Hora_Final())) return 1;
  return 0;
}

float TTramoTrack::GetInterval() const {
  if (tipo == ttAutoDistancia) return float(distancia);
  if (tipo == ttAutoTiempo) return float(duracion.segs);
  return 0.0f;
}

float TTramoTrack::GetAccumulated() const {
  float umbral = 0.0f;
  if (tipo == ttAutoDistancia) umbral = Config ? float(Config->TrackLegDistanceInterval) : 1000.0f;
  if (tipo == ttAutoTiempo) umbral = Config ? float(int(Config->TrackLegTimeInterval)) : 3600.0f;
  return GetInterval() - umbral;
}

bool TTramoTrack::IsCompleted() const {
  if (tipo != ttAutoDistancia && tipo != ttAutoTiempo) return true;
  return GetAccumulated() >= 0.0f;
}

TTramoTrack* TTramoTrack::GetNextTramo() const {
  if (alternativo && tomar_alternativo) return alternativo;
  return siguiente;
}

void TTramoTrack::Exporta_a_WPT(TBaliza& w) const { w.coord = pos_inicio; }

void TTramoTrack::GetStrSignpost(DString& s) {
  if (!desvio) return;
  DString a, b;
  if (siguiente) siguiente->Nom__Elemento(a);
  if (alternativo) alternativo->Nom__Elemento(b);
  s = a;
  s += "|";
  s += b;
}

void TTramoTrack::CreaWptDesvio() {
  delete desvio;
  desvio = new TDesvio(track, this);
}

void TTramoTrack::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  if (!track || !sels || !(sels->GetSelMask(this, -1) & 1)) return;
  const TDatosTramoTrack* h = getHdr();
  const TColorIG color = (h && !h->color.EsNULL() ? h->color : track->colour).Negative2();
  TDatosPintarTrack d;
  d.fromPos = float(primero);
  d.toPos = float(ultimo);
  d.selectedPoint = primero;
  d.selectedLast = ultimo;
  d.colourOverride = &color;
  track->Pinta(dc, d);
}

bool TTramoTrack::Incre_Extremos(TRectCoord& r) {
  if (!track || primero < 0 || ultimo < primero) return false;
  return track->Incre_Extremos_Punts(r, primero, ultimo);
}

int TTramoTrack::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  if (!track || primero < 0 || ultimo >= track->NumPuntos()) return 0;
  int n = 0;
  for (int i = primero; i <= ultimo; ++i)
    if (TRkBaliza* b = track->RetoraBalizaPunto(i)) {
      out.Anyade(b, -1);
      ++n;
    }
  if (const TDatosTramoTrack* h = getHdr(); h && h->adjuntos)
    for (int k = 0; k < h->adjuntos->fitxers.Numero(); ++k) {
      out.Anyade(&h->adjuntos->fitxers[h->adjuntos->fitxers.Base() + k], -1);
      ++n;
    }
  return n;
}

int TTramoTrack::TieneHijos(TObtenHijosParams*) const {
  if (!track || primero < 0 || ultimo < primero || ultimo >= track->NumPuntos()) return 0;
  if (const TDatosTramoTrack* h = getHdr(); h && h->adjuntos) return 1;
  for (int i = primero; i <= ultimo; ++i)
    if (track->Punto(i).GetBaliza()) return 1;
  return 0;
}

TElementoGPS* TTramoTrack::GetContenedor(int) {
  TDatosTramoTrack* h = getHdr();
  return h ? h->adjuntos : nullptr;
}

TElementoGPS* TTramoTrack::CreateContenedor(TElementoGPS*) {
  TDatosTramoTrack* h = getHdr();
  if (!h) return nullptr;
  // Under the lap's first point, which outlives the lap: laps are rebuilt
  // by every recalculation, the header and its files stay.
  if (!h->adjuntos) h->adjuntos = new TContenedor(&track->Punto(primero));
  return h->adjuntos;
}

bool TTramoTrack::Aceptas_Drag(TElementoGPS& e, bool) { return e.Tipo_Obj() == togFitxCont; }

bool TTramoTrack::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr&) {
  if (p.mantenerConPropietario) return false;
  auto* f = dynamic_cast<TFitxCont*>(&e);
  if (!f) return false;
  auto* c = static_cast<TContenedor*>(CreateContenedor(this));
  if (!c) return false;
  c->Anyade(*f);
  f->contenedor = c;
  f->SetPadre(c);
  return true;
}

bool TTramoTrack::Saca_Hijo(TElementoGPS& e) {
  TDatosTramoTrack* h = getHdr();
  auto* f = dynamic_cast<TFitxCont*>(&e);
  if (!h || !h->adjuntos || !f) return false;
  if (!h->adjuntos->fitxers.EliminaP_sinDelete(f)) return false;
  f->contenedor = nullptr;
  f->SetPadre(nullptr);
  return true;
}

float TTramoTrack::GetHeightOnTreeView() {
  const DString lista = Config ? DString(Config->Campos_Resumen_Tramo2) : DString("185,108,124");
  return lista.IsEmpty() ? 1.0f : 2.6f;
}

bool TTramoTrack::Retorna_Descripcion_Listas(DString& out, bool) {
  const DString lista = Config ? DString(Config->Campos_Resumen_Tramo2) : DString("185,108,124");
  TCampos campos;
  int valores[32];
  const int nv = lista.LeeArrayInts(",", valores, 32);
  for (int i = 0; i < nv; i++) campos.Anyade(valores[i]);
  Obten_String_Campos(out, campos, false, false);
  return true;
}

bool TTramoTrack::Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) {
  constexpr TEnumCampo kCampoMuestra = 185;
  const DString lista = Config ? DString(Config->Campos_Resumen_Tramo2) : DString("185,108,124");
  TCampos campos;
  int valores[32];
  const int nv = lista.LeeArrayInts(",", valores, 32);
  for (int i = 0; i < nv; i++) campos.Anyade(valores[i]);
  TRectIG resto = r;
  const TDatosTramoTrack* h = getHdr();
  if (campos.Busca(kCampoMuestra) >= 0 && h && track) {
    const TColorIG c = !h->habilitado ? TColorIG(0x999999u) : (h->color.EsNULL() ? track->colour : h->color);
    const int ancho = std::min(h->ancho < 0 ? track->thickness : int(h->ancho), 16);
    const int tipo = h->tipo_linea < 0 ? track->line_type : h->tipo_linea;
    const int largo = int(30.0f * dc.screenScale);
    const int y = (r.top + r.bottom) / 2;
    TPointIG linea[2] = {TPointIG(r.left, y), TPointIG(r.left + largo, y)};
    dc.SetPen(c, ancho, tipo, track->line_type_bitmap);
    dc.LineHorizBmp(linea, tipo, track->line_type_bitmap);
    resto.left += largo + 4;
    campos.Elimina(kCampoMuestra);
  }
  dc.SetBkMode(1);
  Pinta_Lista_Campos(dc, resto, campos, p);
  return true;
}

bool TTramoTrack::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  TDatosTramoTrack* h = getHdr();
  // The whole-track lap answers the look of its line from the track.
  if (!h && primero == 0 && track && (f == 113 || f == 160 || f == 169 || f == 172 || f == 175)) {
    if (f == 160 || f == 172) return track->Retorna_Val_Campo_Global2(f, v, p);
    TQuita_track_con_tramos_usuario guard(*track);
    return track->Retorna_Val_Campo_Global2(f, v, p);
  }
  switch (f) {
    case 14:
      v.number = track && primero >= 0 && primero < track->NumPuntos() ? track->Punto(primero).distancia : 0.0;
      break;
    case 60: v.number = pendiente_media; break;
    case 107: v.number = distancia_recta; break;
    case 108:
    case 242:
      v.number = duracion.segs;
      duracion.A_str_Hora(v.text, true, true, true, false);
      return true;
    case 112: case 153: case 241: v.number = distancia; break;
    case 113:
      if (!h) return true;
      v.text = h->nombre;
      return true;
    case 122: case 123: v.number = desnivel; break;
    case 124: case 245: v.number = ascenso; break;
    case 127: case 227: case 243: v.number = vel_media; break;
    case 160:
      if (!h) return true;
      v.number = h->ancho;
      v.text.Vacia();
      if (h->ancho >= 1) v.text << int(h->ancho);
      return true;
    case 169:
      if (!h) return true;
      v.number = double(uint32_t(h->color.valor));
      break;
    case 172:
      if (!h) return true;
      v.number = h->ancho_real;
      v.text.Vacia();
      if (h->ancho_real >= 1.0f) v.text << double(h->ancho_real);
      return true;
    case 175:
      if (!h) return true;
      v.number = h->tipo_linea;
      break;
    case 186: case 246: v.number = descenso; break;
    case 200: v.number = vario_medio; break;
    case 212:
      v.number = Demora_Coords(pos_inicio, pos_fin, false);
      break;
    case 215: v.number = vario_max; break;
    case 216: v.number = vario_min; break;
    case 223: case 228: case 244:
      v.number = vel_media;
      Prepara_String_Campo_S(f, v, p, TEnumTipoMagnitudes(tramotrack_impl::kMagnitudPaso));
      return true;
    case 225:
    case 226:
      v.number = f == 225 ? primero : ultimo;
      v.text.Vacia();
      v.text << int(v.number);
      return true;
    case 230:
      v.number = numero;
      v.text.Vacia();
      v.text << int(numero);
      return true;
    case 240:
    case 2700:
      Nom__Elemento(v.text);
      return true;
    case 251: v.number = h ? (h->habilitado ? 1 : 0) : 1; break;
    case 376: case 691: v.number = fc_media; break;
    case 692: v.number = fc_max; break;
    case 693: v.number = potencia_media; break;
    case 694: v.number = potencia_max; break;
    case 377: case 695: v.number = cadencia_media; break;
    case 717:
      if (h && h->adjuntos) {
        h->adjuntos->Nom__Elemento(v.text);
        v.pointer = h->adjuntos;
      }
      return true;
    default:
      v.text.Vacia();
      return false;
  }
  Prepara_String_Campo(f, v, p);
  return true;
}

// ------------------------------------------------------------ TTramoTrackTerv

TTramoTrackTerv::TTramoTrackTerv(TTrack& t, int first, int last, int number) : TTramoTrack(&t, ttTramo) {
  Init(first, last, number);
}

void TTramoTrackTerv::Init(int first, int last, int number) {
  SetSoloLectura(false);
  primero = ultimo = first;
  numero = number;
  duracion = TDifTemps(0.0);
  distancia = vel_media = ascenso = descenso = pendiente_media = 0.0;
  vario_max = -1000.0;
  vario_min = 1000.0;
  fc_media = potencia_media = cadencia_media = 0.0;
  fc_max = potencia_max = -1.0;
  UpdateLastPoint(last);
}

void TTramoTrackTerv::UpdateLastPoint(int i) {
  const int n = track ? track->NumPuntos() : 0;
  if (i < 0 || i >= n || ultimo < 0 || ultimo >= n) return;
  const TPuntVol& e = track->Punto(ultimo);
  const TPuntVol& q = track->Punto(i);
  if (i != ultimo) {
    if (e.tiempo.Segs1970() > 0.0 && q.tiempo.Segs1970() > 0.0)
      duracion += TDifTemps(q.tiempo.Segs1970() - e.tiempo.Segs1970());
    if (e.distancia >= 0.0f && q.distancia >= 0.0f) distancia += double(q.distancia) - double(e.distancia);
    if (duracion.segs > 0.1) vel_media = distancia / duracion.segs;
    ascenso += track->Ascenso_Acumulado_Entre_Puntos(ultimo, i);
    descenso += track->Descenso_Acumulado_Entre_Puntos(ultimo, i);
    for (int k = ultimo; k < i; ++k) {
      const double vz = track->Vario(k, 1);
      vario_max = std::max(vario_max, vz);
      vario_min = std::min(vario_min, vz);
    }
  }
  ultimo = i;
  UpdateTotals();
}

void TTramoTrackTerv::UpdateTotals() {
  if (!track || primero < 0 || ultimo >= track->NumPuntos()) return;
  const TPuntVol& a = track->Punto(primero);
  const TPuntVol& b = track->Punto(ultimo);
  desnivel = double(b.Altura()) - double(a.Altura());
  if (duracion.segs > 0.1) vario_medio = desnivel / duracion.segs;
  distancia_recta = Distancia(a.coord, b.coord, DISTANCIA_POR_DEFECTO);
  planeo = std::fabs(desnivel) > 0.01 ? std::fabs(distancia_recta / desnivel) : 0.0;
  pos_inicio = a.coord;
  pos_fin = b.coord;
  rumbo = Demora_Coords(a.coord, b.coord, false);
}

void TTramoTrackTerv::Nom__Elemento(DString& out) {
  if (!nom.IsEmpty()) {
    out = nom.c_str();
    return;
  }
  out = Texto_Idioma("Vuelos", 302, "Lap");
  out += " ";
  out << int(numero);
  if (const TDatosTramoTrack* h = getHdr(); h && !h->nombre.IsEmpty()) {
    // Only the first line shows, and not all of a long one.
    DString nombre = h->nombre.SubString(0, 50);
    for (int k = 0; k < nombre.strlen(); ++k)
      if (nombre[k] == '\r' || nombre[k] == '\n') {
        nombre = nombre.SubString(0, k);
        break;
      }
    out += "  ";
    out += nombre;
  }
}

bool TTramoTrackTerv::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  const int f = int(flags);
  if (f & 0x400) {
    menu.Anyade_Comanda(TComandasVornalis(151));
    return true;
  }
  if (f & (0x80 | 0x40)) return false;
  // A lap off the chosen way offers to take it.
  if (const TDatosTramoTrack* h = getHdr(); h && !h->habilitado) menu.Anyade_Comanda(TComandasVornalis(2227), true);
  for (int c : {151, 788, 123}) menu.Anyade_Comanda(TComandasVornalis(c));
  if (tipo == ttTramo)
    for (int c : {769, 795, 796}) menu.Anyade_Comanda(TComandasVornalis(c));
  menu.Anyade_Comanda(TComandasVornalis(2634));
  return false;
}

// ------------------------------------------------------------ TListaTramosVol

int TListaTramosVol::TramoPuntoTrack(int i) const {
  for (int k = 0; k < Numero(); ++k) {
    const TTramoTrack& t = Tramo(k);
    if (t.primero <= i && i <= t.ultimo) return k;
  }
  return -1;
}

bool TListaTramosVol::Busca_Tramo_Temps(const TTempsUTC& t, int& index, int& other) const {
  other = -1;
  for (int k = 0; k < Numero(); ++k)
    if (Tramo(k).Temps_Interior(t) == 0) {
      index = k;
      return true;
    }
  return false;
}

bool TListaTramosVol::Rew_Previus(TTemps64_UTC& t) {
  int k = -1, other = -1;
  if (!Busca_Tramo_Temps(TTempsUTC(t), k, other) || k < 1) return false;
  t.SetSegs1970(Tramo(k - 1).Hora_Inicio().Segs1970());
  return true;
}

bool TListaTramosVol::FF_Next(TTemps64_UTC& t) {
  int k = -1, other = -1;
  if (!Busca_Tramo_Temps(TTempsUTC(t), k, other) || k + 1 >= Numero()) return false;
  t.SetSegs1970(Tramo(k + 1).Hora_Inicio().Segs1970());
  return true;
}

int TListaTramosVol::NumeroTermicas() const {
  int n = 0;
  for (int k = 0; k < Numero(); ++k) n += Tramo(k).tipo == ttTermica;
  return n;
}

TDifTemps TListaTramosVol::TiempoTotal_Termica() const {
  double s = 0.0;
  for (int k = 0; k < Numero(); ++k)
    if (Tramo(k).tipo == ttTermica) s += Tramo(k).duracion.segs;
  return TDifTemps(s);
}

TDifTemps TListaTramosVol::TiempoTotal_Termica_Derecha() const {
  double s = 0.0;
  for (int k = 0; k < Numero(); ++k)
    if (Tramo(k).tipo == ttTermica) s += Tramo(k).duracion.segs * Tramo(k).giro_derecha;
  return TDifTemps(s);
}

TDifTemps TListaTramosVol::TiempoTotal_Termica_Izquierda() const {
  double s = 0.0;
  for (int k = 0; k < Numero(); ++k)
    if (Tramo(k).tipo == ttTermica) s += Tramo(k).duracion.segs * Tramo(k).giro_izquierda;
  return TDifTemps(s);
}

double TListaTramosVol::RadioMedio_Termicas() {
  double total = 0.0, suma = 0.0;
  for (int k = 0; k < Numero(); ++k) {
    TTramoTrack& t = Tramo(k);
    if (t.tipo != ttTermica) continue;
    TValCampo v;
    const double radio = t.Retorna_Val_Campo_Global1(204, v, true, false) ? v.number : 0.0;
    total += t.duracion.segs;
    suma += radio * t.duracion.segs;
  }
  return total < 1.0 ? 0.0 : suma / total;
}

void TListaTramosVol::Calcula_Balizas_Termicas(TBalizas& list) const {
  auto usado = [&list](const DString& name) {
    for (int i = list.Base(), n = list.Base() + list.Numero(); i < n; ++i)
      if (list.Existe(i) && std::strcmp(list[i].GetShortName(), name.c_str()) == 0) return true;
    return false;
  };
  int contador = 1;
  for (int k = 0; k < Numero(); ++k) {
    const TTramoTrack& t = Tramo(k);
    if (t.tipo != ttTermica) continue;
    DString name;
    do {
      name.Vacia();
      name << "th" << contador++;
    } while (usado(name));
    auto* b = new TBaliza(&list);
    b->SetShortName(name.c_str());
    b->coord = t.pos_inicio;
    list.Anyade(*b, -1, true);
  }
}

void TListaTramosVol::Pinta(IDCcoord& dc) {
  for (int k = 0; k < Numero(); ++k) Tramo(k).Pinta(dc);
}

TDesvio* TListaTramosVol::BuscaDesvioPunto(int i) const {
  const int k = TramoPuntoTrack(i);
  if (k < 0) return nullptr;
  const TTramoTrack& l = Tramo(k);
  if (i == l.ultimo) return l.desvio;
  if (i == l.primero)
    for (int j = 0; j < Numero(); ++j) {
      const TTramoTrack& o = Tramo(j);
      if (o.siguiente == &l || o.alternativo == &l) return o.desvio;
    }
  return nullptr;
}

bool TListaTramosVol::TieneDesvios() const {
  for (int k = 0; k < Numero(); ++k)
    if (Tramo(k).desvio) return true;
  return false;
}

// ------------------------------------------------------------ TCjtoTramosVol

TCjtoTramosVol::TCjtoTramosVol(TElementoGPS* parent)
    : TElementoGPS(togCjtoTramosVol, parent), lista_(new TListaTramosVol) {}

TCjtoTramosVol::~TCjtoTramosVol() { delete lista_; }

void TCjtoTramosVol::Reemplaza(TListaTramosVol* nueva) {
  if (!nueva || nueva == lista_) return;
  TListaTramosVol* vieja = lista_;
  lista_ = nueva;
  delete vieja;
}

int TCjtoTramosVol::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  for (int k = 0; k < lista_->Numero(); ++k) out.Anyade(&lista_->Tramo(k), -1);
  return lista_->Numero();
}

bool TCjtoTramosVol::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int k = 0; k < lista_->Numero(); ++k) {
    const TTramoTrack& t = lista_->Tramo(k);
    if (&e == &t || (t.desvio && &e == t.desvio)) return true;
    if (const TDatosTramoTrack* h = t.getHdr(); h && h->adjuntos)
      if (h->adjuntos->Busca_Elemento_GPS(e)) return true;
  }
  return false;
}

// ------------------------------------------------------------------- TDesvio

TDesvio::TDesvio(TTrack* t, TTramoTrack* lap) : TRkBaliza(lap), tramo(lap), track(t) {
  SetTipo_Obj(togDesvio);
  if (lap) coord = lap->pos_fin;
  TParamsGetIcon p;
  GetIconEx(p);
}

bool TDesvio::esDerecha() const { return tramo && tramo->tomar_alternativo; }

void TDesvio::setDerecha(bool right) {
  if (!tramo) return;
  tramo->tomar_alternativo = right;
  if (track) track->RecalculaTramosEnabledBifurcaciones();
}

void TDesvio::Nom__Elemento(DString& out) {
  out = Texto_Idioma("Menu", 2381, "Junction");
  out += ": ";
  const bool right = esDerecha();
  out += right ? Texto_Idioma("Balizas", 22, "right") : Texto_Idioma("Balizas", 21, "left");
  TTramoTrack* next = tramo ? (right ? tramo->alternativo : tramo->siguiente) : nullptr;
  if (next) {
    DString n;
    next->Nom__Elemento(n);
    out += " ";
    out += n;
  }
}

bool TDesvio::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f == kCampoIzquierda || f == kCampoDerecha) {
    v.number = (f == kCampoDerecha) == esDerecha() ? 1 : 0;
    Prepara_String_Campo(f, v, p);
    return true;
  }
  return TRkBaliza::Retorna_Val_Campo_Global2(f, v, p);
}

// Writing either field picks its way, whatever the value written.
bool TDesvio::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (f == kCampoIzquierda || f == kCampoDerecha) {
    setDerecha(f == kCampoDerecha);
    return true;
  }
  return TRkBaliza::Modifica_Campo_Global2(f, v, err);
}

bool TDesvio::GetIconEx(TParamsGetIcon& p) {
  const char* simbolo = esDerecha() ? "nav_bifuraction_right" : "nav_bifuraction_left";
  if (DString(GetNomSimbolo()) != DString(simbolo)) SetNomSimbolo(simbolo);
  return TRkBaliza::GetIconEx(p);
}

bool TDesvio::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(TComandasVornalis(2224), true);
  menu.Anyade_Comanda(TComandasVornalis(2225));
  menu.Anyade_Comanda(TComandasVornalis(2226));
  menu.Anyade_Comanda(TComandasVornalis(151));
  return false;
}

// ---------------------------------------------- TQuita_track_con_tramos_usuario

TQuita_track_con_tramos_usuario::TQuita_track_con_tramos_usuario(TTrack& t) : track_(t), antes_(t.user_laps) {
  t.user_laps = false;
}

TQuita_track_con_tramos_usuario::~TQuita_track_con_tramos_usuario() { track_.user_laps = antes_; }
