// The roadbook waypoint of a track point (its attachments, symbol and short
// name), the attachments of the lap it begins, and the point's place in the
// element tree.
#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/trackrutabase.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/diftemps.h"

TElementoGPS* TPuntVol::CreateContenedor(TElementoGPS*) {
  if (!baliza) {
    baliza = new TRkBaliza(this);
    baliza->Contenedor();
    baliza->coord = coord;
    baliza->tiempo = tiempo;
  }
  return baliza->contenedor.get();
}

TElementoGPS* TPuntVol::GetContenedor(int) { return Contenedor(); }

TContenedor* TPuntVol::Contenedor() const { return baliza ? baliza->contenedor.get() : nullptr; }

void TPuntVol::QuitaContenedor() {
  if (!baliza) return;
  TRkBaliza* b = baliza;
  baliza = nullptr;
  if (TElementoGPS* owner = b->GetPadre(); owner && owner != this) owner->Saca_Hijo_Destr(*b);
  delete b;
}

bool TPuntVol::Asocia_Baliza(const TBaliza& w) {
  CreateContenedor(this);
  static_cast<TBaliza&>(*baliza) = w;
  baliza->SetPadre(this);
  if (baliza->contenedor) baliza->contenedor->SetPadreEntradas();
  baliza->coord = coord;
  return true;
}

void TPuntVol::MueveContenedor(TPuntVol& from, TPuntVol& to) {
  if (to.baliza || &from == &to) return;
  to.baliza = from.baliza;
  from.baliza = nullptr;
  if (to.baliza) to.baliza->SetPadre(&to);
}

bool TPuntVol::Lee_Contenedor(const DString& line, TElementoGPS* parent, bool toLap) {
  bool ok = false;
  if (toLap && datos_tramo) {
    const bool nuevo = !datos_tramo->adjuntos;
    if (nuevo) datos_tramo->adjuntos = new TContenedor(this);
    ok = datos_tramo->adjuntos->Lee_Linea_WPT_TRK_IGC(line);
    if (!ok && nuevo) {
      delete datos_tramo->adjuntos;
      datos_tramo->adjuntos = nullptr;
    }
  } else if (!toLap) {
    if (TContenedor* c = Contenedor()) {
      ok = c->Lee_Linea_WPT_TRK_IGC(line);
    } else {
      CreateContenedor(parent);
      ok = Contenedor()->Lee_Linea_WPT_TRK_IGC(line);
      if (ok)
        OldContenedor_to_Baliza();
      else
        QuitaContenedor();
    }
  }
  if (line.strncmp("w", 1) == 0 && baliza) {
    baliza->Lee_Linea_WPT_Ext(line.c_str());
    ok = true;
  }
  return ok;
}

void TPuntVol::OldContenedor_to_Baliza() {
  TContenedor* c = Contenedor();
  if (!c) return;
  for (int i = 0; i < c->Numero(); ++i) {
    const int k = c->fitxers.Base() + i;
    if (!c->Existe(k) || (*c)[k].tipo != eFitxContIcono) continue;
    baliza->SetNomSimbolo((*c)[k].fichero.c_str());
    baliza->SetShortName((*c)[k].descripcion.c_str());
    c->Elimina(k);
    return;
  }
}

void TPuntVol::Baliza_to_OldContenedor_Logo(TFitxCont& entry) const {
  if (!baliza) return;
  entry.tipo = eFitxContIcono;
  entry.fichero = TStringNomFitx(baliza->GetNomSimbolo());
  entry.descripcion = baliza->GetShortName();
}

bool TPuntVol::EsProtected() const { return Contenedor() != nullptr || datos_tramo != nullptr; }

void TPuntVol::Track_Recalculate() {
  if (TElementoGPS* p = GetPadre()) p->RecalculateTodo();
}

int64_t TPuntVol::MemoriaUsada() {
  int64_t m = GetSizeOf();
  if (flags & kXtraEnHeap) m += BytesBloque();
  if (baliza) m += baliza->MemoriaUsada();
  if (datos_tramo) m += datos_tramo->MemoriaUsada();
  return m;
}

bool TPuntVol::Incre_Extremos(TRectCoord& r) {
  r.Incrementa(coord);
  return true;
}

bool TPuntVol::Desplaza_a(TPuntoCoord& p, int, EFlagsDesplazaObj f) {
  TElementoGPS* padre_ = GetPadre();
  if (!padre_) return false;
  const int i = padre_->Indice_Subobjeto(this);
  if (i < 0) return false;
  return padre_->Desplaza_a(p, i, f);
}

bool TPuntVol::Desplaza_Todo(const vector2D& d, float dGps, float dBaro, const TDifTemps& dt) {
  const float a = coord.GetAltura();
  coord.Efectua_Offset(vector3D(d, 0.0));
  coord.SetAltura(a);
  altura_gps += dGps;
  altura_baro += dBaro;
  tiempo.SetSegs1970(tiempo.Segs1970() + dt.segs);
  coord.SetAltura(Altura());
  return true;
}

void TPuntVol::Cambia_Datums_Todo(int from, int to) { coord.Convierte_Datum(from, to); }

bool TPuntVol::Clonate(TParamsClonate& p) const {
  if (p.tipo != togPuntVol || !p.destino) return false;
  *static_cast<TPuntVol*>(p.destino) = *this;
  return true;
}

int TPuntVol::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  return baliza ? baliza->ObtenHijos_Adv(out, params) : 0;
}

int TPuntVol::TieneHijos(TObtenHijosParams* params) const { return baliza ? baliza->TieneHijos(params) : 0; }

void TPuntVol::VectorQ_ReAllocked() {
  if (baliza) baliza->padre = this;
  if (datos_tramo && datos_tramo->adjuntos) {
    datos_tramo->adjuntos->padre = this;
    datos_tramo->adjuntos->SetPadreEntradas();
  }
}

int TPuntVol::Dragable(int kind, int) const {
  if (EsSoloLectura()) return 0;
  if (kind == 1 && !const_cast<TPuntVol*>(this)->GetContenedor(0)) return 0;
  return 3;
}

bool TPuntVol::Aceptas_Drag(TElementoGPS& e, bool drop) {
  if (!drop) return false;
  const TTipoObjetoGPS k = e.Tipo_Obj();
  return k == togFoto || k == togIconLibraryImage;
}

bool TPuntVol::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) {
  if (p.mantenerConPropietario || e.Tipo_Obj() != togContenedor) return false;
  CreateContenedor(this);
  return baliza->Inserta_Hijo(e, p, err);
}

bool TPuntVol::Saca_Hijo(TElementoGPS& e) {
  if (!baliza || &e != baliza) return false;
  baliza = nullptr;
  return true;
}
