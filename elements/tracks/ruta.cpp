#include "elements/tracks/ruta.h"

#include "elements/folders/contenedor/contenedor.h"
#include "foundation/coords/distancias.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/tree/elementogps_params.h"

TRuta::TRuta(TElementoGPS* parent) : TTrackRutaBase(togRuta, parent) {
  colorLinea = TColorIG(Config ? Config->GetValorInt("Colores", "Rutas", 0xFF0000) : 0xFF0000);
  SetSinFichero(true);
}

TRuta::~TRuta() = default;

TRuta& TRuta::operator=(const TRuta& other) {
  if (&other == this) return *this;
  Vacia();
  nom = other.nom;
  if (other.Modificado(true)) TeModifique(nullptr);
  route_number = other.route_number;
  rutaNavegador = other.rutaNavegador;
  for (int i = other.Base(); i < other.Base() + other.Numero(); ++i) {
    if (!other.Existe(i)) continue;
    auto* w = new TBaliza(this);
    *w = other[i];
    TBalizasBase::Anyade(*w, -1, true);
  }
  return *this;
}

void TRuta::Swap(TRuta& other) { TBalizasBase::Swap(other); }

TElementoGPS* TRuta::GetSubObjeto(int i) { return Existe(i) ? &balizas[i] : nullptr; }

bool TRuta::Clonate(TParamsClonate& p) const {
  if (p.tipo != togRuta || !p.destino) return false;
  *static_cast<TRuta*>(p.destino) = *this;
  return true;
}

void TRuta::TeModifique(TeModifiqueParam* p) {
  TTrackRutaBase::TeModifique(p);
  if (nom.IsEmpty() && Config) {
    // One counter for every route of the session, so names never repeat.
    static int contador = 0;
    DString nombre;
    nombre << IdiomaDefGPS.secRutas[17] << "%d.rte";
    TStringNomFitx pattern;
    pattern.Set_Path_y_Fitx(Config->GetDirRutas(false), nombre.c_str());
    SetNewNameAutoNumeric(pattern, contador, false);
  }
  // In a four-waypoint FAI triangle the first and last waypoint are one
  // point: whichever the user moved drags the other along.
  TBaliza* primera = Existe(Base()) ? &balizas[Base()] : nullptr;
  if (!closing_point.Rellenado()) {
    if (primera) closing_point = primera->coord;
    return;
  }
  if (fai_mode == 1 && Numero() == 4 && primera && Existe(Base() + 3)) {
    TBaliza& ultima = balizas[Base() + 3];
    if (Distancia(primera->coord, ultima.coord, DISTANCIA_POR_DEFECTO) <= 0.1) return;
    const double d0 = Distancia(primera->coord, closing_point, DISTANCIA_POR_DEFECTO);
    const double d3 = Distancia(ultima.coord, closing_point, DISTANCIA_POR_DEFECTO);
    if (d3 > d0)
      primera->coord = ultima.coord;
    else
      ultima.coord = primera->coord;
    closing_point = primera->coord;
    return;
  }
  if (primera) closing_point = primera->coord;
}

bool TRuta::Modificado(bool all) const {
  if (TElementoGPS::Modificado(all)) return true;
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && balizas[i].Modificado(all)) return true;
  return false;
}

void TRuta::Vacia() {
  TTrackRutaBase::Vacia();
  ground_profile.reset();
}

bool TRuta::Aceptas_Drag(TElementoGPS& e, bool copy) {
  const TTipoObjetoGPS t = e.Tipo_Obj();
  return t == togBaliza || (t == togRuta && copy);
}

int TRuta::Dragable(int a, int) const {
  if (IsFile()) return a == 2 ? 2 : 0;
  return 1;
}

bool TRuta::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) {
  auto* otra = e.Tipo_Obj() == togRuta ? dynamic_cast<TRuta*>(&e) : nullptr;
  if (!otra) return TTrackRutaBase::Inserta_Hijo(e, p, err);
  if (otra == this) return false;
  for (int i = otra->Base(); i < otra->Base() + otra->Numero(); ++i) {
    if (!otra->Existe(i)) continue;
    auto* w = new TBaliza(this);
    *w = (*otra)[i];
    TBalizasBase::Anyade(*w, -1, true);
  }
  TeModifique(nullptr);
  delete otra;
  return true;
}

bool TRuta::Desplaza_Orden_hijo(TElementoGPS* e, int steps) {
  const bool ok = TTrackRutaBase::Desplaza_Orden_hijo(e, steps);
  if (ok && steps != 0) TeModifique(nullptr);
  return ok;
}

bool TRuta::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || TTrackRutaBase::Busca_Elemento_GPS(e);
}

TPuntoCoord* TRuta::CoordPtr(int i) {
  if (i != -1) return Existe(i) ? &balizas[i].coord : nullptr;
  for (int k = Base(); k < Base() + Numero(); ++k)
    if (Existe(k) && !balizas[k].coord.EsNULL()) return &balizas[k].coord;
  return nullptr;
}

int64_t TRuta::MemoriaUsada() {
  int64_t m = int64_t(sizeof(TRuta)) + TTrackRutaBase::MemoriaUsada();
  if (ground_profile) m += ground_profile->MemoriaUsada();
  return m;
}

void TRuta::Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) {
  TElementoGPS::Lista_Todos_Archivos(files, others);
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && balizas[i].contenedor) balizas[i].contenedor->Lista_Todos_Archivos(files, others);
}

void TRuta::Pinta_Drag(IDCcoord& dc, const TPointIG& cursor, int a, int mode) {
  if (!Existe(a)) return;
  const bool noche = Config && int(Config->Vision_Nocturna) != 0;
  dc.SetPen(noche ? TColorIG(255, 255, 255) : TColorIG(0, 0, 0), 1);
  auto linea = [&](int k) {
    TPointIG p;
    if (Existe(k) && dc.cvar(balizas[k].coord, p)) dc.Line(p, cursor);
  };
  const int ultima = Base() + Numero() - 1;
  if (Numero() == 1) {
    linea(a);
    return;
  }
  if (mode == 1) {
    if (a > Base()) linea(a - 1);
  } else {
    linea(a);
  }
  if (a < ultima) linea(a + 1);
}

TBaliza* TRuta::Localiza_Proxima_Baliza_P(const TPuntoCoord& p) { return Baliza_Mas_Proxima(balizas, p); }

bool TRuta::RutaPolilinea() const { return Numero() > 0 && Existe(Base()) && balizas[Base()].polilinea != nullptr; }

bool TRuta::HayPolilinea_Tras_wpt(int i) const { return Existe(i) && balizas[i].polilinea != nullptr; }

bool TRuta::Localiza_Punto_Polilinea(int i, const TPuntoCoord& p, TDatosBuscarPunto& d) {
  if (!HayPolilinea_Tras_wpt(i)) return false;
  return balizas[i].polilinea->Localiza_Punto_Polilinea(p, d);
}

int TRuta::Punto_Tiene_Baliza(int n) const {
  if (Numero() == 0) return -1;
  const bool onRoad = EsRutaOnRoad();
  for (int i = Base(); i < Base() + Numero(); ++i) {
    if (!Existe(i)) continue;
    const TPolilineaCoords* leg = balizas[i].polilinea.get();
    const int v = leg ? leg->NumPuntos() : 0;
    if (n == 0) return i;
    if (leg && n < v) return -1;
    if (n == v) return i + 1;
    if (!leg && onRoad) return i + 1;
    n -= v + 1;
  }
  return -1;
}

TPolilineaCoords& TRuta::Crea_Polilinea_Tramo(int i) {
  TBaliza& b = balizas[i];
  if (!b.polilinea) b.polilinea = std::make_unique<TPolilineaCoords>(this, TPolilineaCoords::kLinea);
  return *b.polilinea;
}

TPolilineaCoords& TRuta::GetPolilineaCoords() {
  if (!ground_profile) ground_profile = std::make_unique<TPolilineaCoords>(this);
  return *ground_profile;
}

TBaliza* TRuta::Ultima_Baliza() {
  for (int i = Base() + Numero() - 1; i >= Base(); --i)
    if (Existe(i)) return &balizas[i];
  return nullptr;
}
