#include "elements/waypoints/vecbalizas.h"

#include "elements/waypoints/listahijos.h"

TVecBalizas::TVecBalizas(TElementoGPS* parent) : TElementoGPSvecPw(togVecBalizas, parent) { nom = "Balizas"; }

TVecBalizas::~TVecBalizas() { activa = nullptr; }

int TVecBalizas::Anyade(TBalizas& b, DString&, int pos, bool own) {
  if (own) b.SetPadre(this);
  return AnyadeHijo(b, pos, own);
}

bool TVecBalizas::Anyade_Archivo_Balizas(TBalizas& b) {
  if (Pos_WPTs(b.nom) >= 0) return false;
  b.SetPadre(this);
  AnyadeHijo(b, -1, true);
  return true;
}

int TVecBalizas::Pos_WPTs(const TStringNomFitx& path) const {
  return Hijos_Busca_Nom(hijos, path);
}

bool TVecBalizas::Elimina(int i) {
  if (Existe(i) && &hijos[i] == activa) activa = nullptr;
  return TElementoGPSvecPw::Elimina(i);
}

bool TVecBalizas::HayWpts() const {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && (!(*this)[i].nom.IsEmpty() || (*this)[i].Numero() > 0)) return true;
  return false;
}

bool TVecBalizas::IsOnlyActiveWpts() const { return Numero() == 1 && activa && &hijos[0] == activa; }

TElementoGPS* TVecBalizas::BalizasUserC() { return activa && Busca_Elemento_GPS(*activa) ? activa : nullptr; }

TElementoGPS* TVecBalizas::BalizasUserA(DString&) { return BalizasUserC(); }

bool TVecBalizas::Incre_Extremos_B(TRectCoord& r, bool conActiva) {
  bool alguno = false;
  for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i) {
    TElementoGPS& f = hijos[i];
    if (!f.IsVisible() || (!conActiva && &f == activa)) continue;
    if (f.Incre_Extremos(r)) alguno = true;
  }
  return alguno;
}

bool TVecBalizas::Incre_Extremos(TRectCoord& r) {
  bool alguno = false;
  for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i)
    if (hijos[i].Incre_Extremos(r)) alguno = true;
  return alguno;
}

bool TVecBalizas::Busca_Proximidad(const TPuntoCoord&, float, float, float& dist, VectorS<TBaliza*>&) {
  dist = -1.0f;
  return false;
}

void TVecBalizas::Vacia() {
  activa = nullptr;
  TElementoGPSvecPw::Vacia();
}

bool TVecBalizas::Saca_Hijo(TElementoGPS& e) {
  if (&e == activa) activa = nullptr;
  return TElementoGPSvecPw::Saca_Hijo(e);
}

bool TVecBalizas::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == &sobrante || TElementoGPSvecPw::Busca_Elemento_GPS(e);
}

bool TVecBalizas::GetSortBy(TSortBy& s) {
  s = sortBy;
  return true;
}

TVecBalizasPOIs::TVecBalizasPOIs() : TVecBalizas(nullptr) { nom = "POIs"; }

TVecBalizasPOIs::~TVecBalizasPOIs() = default;

bool TVecBalizasPOIs::Init(TMonitorProc*) { return true; }
