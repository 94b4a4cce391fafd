#include "elements/waypoints/balizasbase.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <vector>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/listahijos.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/rectcoord.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/links.h"
#include "model/tree/valcampo.h"

TBalizasBase::TBalizasBase(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPSfile(kind, parent) {}

TBalizasBase::~TBalizasBase() {
  Hijos_Vacia(balizas, propietaria);
  delete contenedor;
  TTablaLinksElemGPS::Deleted(this);
}

void TBalizasBase::PreDelete() {
  TTablaLinksElemGPS::Deleted(this);
  TElementoGPSfile::PreDelete();
}

int TBalizasBase::Anyade(TBaliza& b, int pos, bool notify) {
  const int i = balizas.Anyade(&b, pos);
  b.SetPadre(this);
  if (notify) TeModifique(nullptr);
  return i;
}

bool TBalizasBase::Elimina(int i) {
  if (i < balizas.Base() || i >= balizas.Base() + balizas.Numero()) return false;
  TBaliza* b = balizas.Existe(i) ? &balizas[i] : nullptr;
  balizas.Elimina_sinDelete(i);
  if (propietaria) delete b;
  return true;
}

int TBalizasBase::Busca(const char* name) const {
  return Hijos_Busca_Nom(balizas, name);
}

// Nearest on a local plane: longitudes shrunk by the cosine of the query's
// latitude. Exact enough to rank waypoints near a click, and it needs no
// projection, so a list of any size costs one pass of multiplications.
TBaliza* Baliza_Mas_Proxima(VectorP<TBaliza>& list, const TPuntoCoord& p) {
  if (p.EsNULL()) return nullptr;
  const double px = p.Get_x(), py = p.Get_y();
  const double k = std::cos(py * (M_PI / 180.0));
  TBaliza* mejor = nullptr;
  double dmin = std::numeric_limits<double>::infinity();
  for (int i = list.Base(), n = list.Base() + list.Numero(); i < n; ++i) {
    TBaliza& b = list[i];
    if (b.coord.EsNULL()) continue;
    const double dx = (b.coord.Get_x() - px) * k, dy = b.coord.Get_y() - py;
    const double d = dx * dx + dy * dy;
    if (d < dmin) {
      dmin = d;
      mejor = &b;
    }
  }
  return mejor;
}

bool Balizas_Incre_Extremos(const VectorP<TBaliza>& list, TRectCoord& r) {
  bool alguno = false;
  for (int i = list.Base(), n = list.Base() + list.Numero(); i < n; ++i) {
    const TBaliza& b = list[i];
    if (b.coord.EsNULL()) continue;
    // The circle belongs to the waypoint's extent.
    const float radio = b.GetRadioProximidad();
    r.Incrementa(b.coord, radio >= 0.1f && radio < 1e6f ? double(radio) : 0.0, true);
    alguno = true;
  }
  return alguno;
}


bool TBalizasBase::Incre_Extremos(TRectCoord& r) {
  if (balizas.Numero() > 0) return Balizas_Incre_Extremos(balizas, r);
  if (!rectangulo.lleno) return false;
  r.Incrementa(rectangulo);
  return true;
}

void TBalizasBase::Vacia() {
  Hijos_Vacia(balizas, propietaria);
  delete contenedor;
  contenedor = nullptr;
  TElementoGPSfile::Vacia();
}

TElementoGPS* TBalizasBase::GetContenedor(int) { return contenedor; }

TElementoGPS* TBalizasBase::CreateContenedor(TElementoGPS*) {
  if (!contenedor) contenedor = new TContenedor(this);
  return contenedor;
}

bool TBalizasBase::Lee_Linea_Contenedor(const DString& line) {
  const bool nuevo = contenedor == nullptr;
  if (nuevo) contenedor = new TContenedor(this);
  const bool ok = contenedor->Lee_Linea_WPT_TRK_IGC(line);
  if (!ok && nuevo) {
    delete contenedor;
    contenedor = nullptr;
  }
  return ok;
}

// The waypoints, then the files attached to the list.
int TBalizasBase::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  Hijos_Obten(balizas, out);
  if (contenedor)
    for (int i = contenedor->fitxers.Base(); i < contenedor->fitxers.Base() + contenedor->fitxers.Numero(); ++i)
      if (contenedor->fitxers.Existe(i)) out.Anyade(&contenedor->fitxers[i], -1);
  return out.Numero();
}

int TBalizasBase::TieneHijos(TObtenHijosParams*) const { return balizas.Numero() > 0; }

bool TBalizasBase::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this || Hijos_Busca_Elemento_GPS(balizas, e)) return true;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && balizas[i].contenedor && balizas[i].contenedor->Busca_Elemento_GPS(e)) return true;
  return contenedor && contenedor->Busca_Elemento_GPS(e);
}

TElementoGPS* TBalizasBase::ElemN(int i) { return balizas.Existe(i) ? &balizas[i] : nullptr; }

bool TBalizasBase::Saca_Hijo(TElementoGPS& e) {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && &balizas[i] == &e) {
      balizas.Elimina_sinDelete(i);
      TeModifique(nullptr);
      return true;
    }
  return contenedor ? contenedor->Saca_Hijo(e) : false;
}

int64_t TBalizasBase::MemoriaUsada() { return Hijos_MemoriaUsada(balizas); }

// ---- Ordered list ----

TBaliza* TBalizasBase::Anyade() {
  auto* b = new TBaliza(this);
  Anyade(*b, -1, true);
  return b;
}

void TBalizasBase::Anyade(const VectorP<TBaliza>& source) {
  for (int i = source.Base(), n = source.Base() + source.Numero(); i < n; ++i) {
    if (!source.Existe(i)) continue;
    auto* b = new TBaliza(this);
    *b = source[i];
    Anyade(*b, -1, false);
  }
  TeModifique(nullptr);
}

void TBalizasBase::Anyade(const TBalizasBase& other) {
  if (&other == this) return;
  Anyade(other.balizas);
}

bool TBalizasBase::Elimina_sinDesp_sinDelete(int i) { return balizas.Elimina_sinDesp_sinDelete(i); }

int TBalizasBase::Numero_Existentes() const {
  int n = 0;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) n += balizas.Existe(i);
  return n;
}

int TBalizasBase::Localiza_Proxima_Baliza(const TPuntoCoord& p) const {
  int mejor = -1;
  float dmin = 0.0f;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (!balizas.Existe(i) || !balizas[i].BitVisible()) continue;
    const float d = float(Distancia(p, balizas[i].coord, DISTANCIA_POR_DEFECTO));
    if (mejor < 0 || d < dmin) {
      mejor = i;
      dmin = d;
    }
  }
  return mejor;
}

TBaliza* TBalizasBase::Localiza_Proxima_Baliza_P(const TPuntoCoord& p) {
  const int i = Localiza_Proxima_Baliza(p);
  return i >= 0 ? &balizas[i] : nullptr;
}

void TBalizasBase::Set_Nombre_porDefecto(TBaliza& b, const char* prefix) {
  DString pre;
  if (prefix)
    pre = prefix;
  else if (Config)
    Config->Default_Wpt_Name.GetValorStr(pre);
  else
    pre = "wpt";
  if (b.GetShortName()[0] == 0) b.tiempo.Set_Ahora();
  DString name;
  for (int n = 1;; ++n) {
    name.Dsprintf("%s%03d", pre.c_str(), n);
    if (Busca(name.c_str()) < 0) break;
  }
  b.SetShortName(name.c_str());
}

void TBalizasBase::Reordena(int (*cmp)(const TBaliza&, const TBaliza&)) {
  if (balizas.Numero() < 2) return;
  TElementoGPS* padre0 = balizas.Existe(0) ? balizas[0].GetPadre() : this;
  std::vector<TBaliza*> v;
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    v.push_back(balizas.Existe(i) ? &balizas[i] : nullptr);
  // Holes go last; the waypoints keep the order the comparison gives.
  std::stable_sort(v.begin(), v.end(), [cmp](TBaliza* a, TBaliza* b) {
    if (!a || !b) return a && !b;
    return cmp(*a, *b) < 0;
  });
  balizas.Vacia_sinDelete();
  for (TBaliza* b : v)
    if (b) {
      balizas.Anyade(b, -1);
      b->SetPadre(padre0);
    }
}

int TBalizasBase::FuncOrdenarBalizas_latitud(const TBaliza& a, const TBaliza& b) {
  const double ya = a.coord.Get_y(), yb = b.coord.Get_y();
  return ya < yb ? -1 : (ya > yb ? 1 : 0);
}

void TBalizasBase::CompactaQ() {
  balizas.Compacta(true);
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
    if (!balizas.Existe(i)) continue;
    TBaliza& b = balizas[i];
    b.SetPadre(this);
    if (TElementoGPS* c = b.GetContenedor(0)) c->SetPadre(&b);
  }
}

void TBalizasBase::Invierte() { balizas.Invierte(); }

bool TBalizasBase::Swap(int i, int j) {
  const int b = balizas.Base(), n = balizas.Base() + balizas.Numero();
  if (i == j || i < b || j < b || i >= n || j >= n) return false;
  std::vector<TBaliza*> v;
  for (int k = b; k < n; ++k) v.push_back(balizas.Existe(k) ? &balizas[k] : nullptr);
  std::swap(v[size_t(i - b)], v[size_t(j - b)]);
  balizas.Vacia_sinDelete();
  // Holes stay where they were: each waypoint goes back to its own index.
  for (size_t k = 0; k < v.size(); ++k)
    if (v[k]) balizas.Anyade(v[k], b + int(k));
  return true;
}

void TBalizasBase::Swap(TBalizasBase& other) {
  balizas.Swap(other.balizas);
  std::swap(propietaria, other.propietaria);
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) balizas[i].SetPadre(this);
  for (int i = other.balizas.Base(); i < other.balizas.Base() + other.balizas.Numero(); ++i)
    if (other.balizas.Existe(i)) other.balizas[i].SetPadre(&other);
}

bool TBalizasBase::IsGeoCache() const { return strcasecmp(nom.extension(), "LOC") == 0; }

// ---- Element tree ----

bool TBalizasBase::Desplaza_a(TPuntoCoord& p, int sub, EFlagsDesplazaObj flags) {
  if (!balizas.Existe(sub)) return false;
  return balizas[sub].Desplaza_a(p, -1, flags);
}

void TBalizasBase::Cambia_Datums_Todo(int from, int to) {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) balizas[i].Cambia_Datums_Todo(from, to);
}

int TBalizasBase::Indice_Subobjeto(const TElementoGPS* e) const {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && &balizas[i] == e) return i;
  return -1;
}

bool TBalizasBase::Desplaza_Orden_hijo(TElementoGPS* e, int steps) {
  if (BitSoloLectura()) return false;
  if (tipoBalizas != tbRutaTrack && Config && int(Config->SortWpts.campo) != 0) return false;
  if (steps == 0) return true;
  const int i = e ? Indice_Subobjeto(e) : -1;
  if (i < 0 || !balizas.Existe(i + steps)) return false;
  TBaliza* b = &balizas[i];
  balizas.Elimina_sinDelete(i);
  balizas.Anyade(b, i + steps);
  return true;
}

void TBalizasBase::TeGuarde() {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) balizas[i].TeGuarde();
  TElementoGPSfile::TeGuarde();
}

void TBalizasBase::TeLei() {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i)) balizas[i].TeLei();
  TElementoGPSfile::TeLei();
}

bool TBalizasBase::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr&) {
  if (p.mantenerConPropietario) return false;
  switch (e.Tipo_Obj()) {
    case togBalizas: {
      auto* otra = dynamic_cast<TBalizasBase*>(&e);
      if (!otra || otra == this) return false;
      Anyade(*otra);
      delete otra;
      return true;
    }
    case togBaliza: {
      auto* b = dynamic_cast<TBaliza*>(&e);
      if (!b) return false;
      Anyade(*b, p.posicion, false);
      TeModifique(nullptr);
      return true;
    }
    case togFitxCont: {
      auto* f = dynamic_cast<TFitxCont*>(&e);
      if (!f) return false;
      CreateContenedor(this);
      if (f->contenedor) f->contenedor->fitxers.EliminaP_sinDelete(f);
      f->contenedor = contenedor;
      f->SetPadre(this);
      contenedor->Anyade(*f);
      TeModifique(nullptr);
      return true;
    }
    default:
      return false;
  }
}

bool TBalizasBase::Elimina_SubObjeto(int i) {
  if (!balizas.Existe(i)) return false;
  Elimina(i);
  TeModifique(nullptr);
  return true;
}

bool TBalizasBase::EsCampoPresentacion(TEnumCampo f) {
  switch (f) {
    case 703: case 706: case 708: case 709: case 710: case 711: case 716:
    case 718: case 719: case 720: case 721: case 723: case 724: case 1401:
      return true;
    default:
      return false;
  }
}

bool TBalizasBase::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  if (f == 703) return false;
  return TElementoGPSfile::Get_Lista_Campo(view, f, list);
}

int TBalizasBase::PuedeEmpilarPropUndo(TEnumCampo f) { return EsCampoPresentacion(f) ? 2 : 1; }

bool TBalizasBase::AnyadeSubCampos(TCampos& set, TEnumCampo f) {
  if (f != 1806) return false;
  for (TEnumCampo c : {716, 703, 708, 709, 1401, 718, 719, 720, 721, 724, 723, 706}) set.Anyade(c);
  return true;
}

bool TBalizasBase::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (EsCampoPresentacion(f)) {
    bool primero = true;
    for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i) {
      if (!balizas.Existe(i)) continue;
      if (primero) {
        balizas[i].Retorna_Val_Campo_Global2(f, v, p);
        primero = false;
        continue;
      }
      TValCampo otro;
      balizas[i].Retorna_Val_Campo_Global2(f, otro, p);
      if (!Fusiona_ValCampos(v, otro)) break;
    }
    return true;
  }
  if (f == 1802) return TElementoGPSfile::Retorna_Val_Campo_Global2(2707, v, p);
  if (f == 1807) return TElementoGPSfile::Retorna_Val_Campo_Global2(2701, v, p);
  return false;
}

bool TBalizasBase::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (EsCampoPresentacion(f)) {
    for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
      if (balizas.Existe(i)) balizas[i].Modifica_Campo_Global2(f, v, err);
    return true;
  }
  if (f == 717) {
    // The container handed over in the value becomes the list's.
    contenedor = static_cast<TContenedor*>(v.pointer);
    TeModifique(nullptr);
    return true;
  }
  return false;
}

bool TBalizasBase::Delete_Repeated() {
  Reordena([](const TBaliza& a, const TBaliza& b) {
    const int c = std::strcmp(a.GetShortName(), b.GetShortName());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  });
  int borradas = 0;
  for (int i = balizas.Base() + 1; i < balizas.Base() + balizas.Numero(); ++i) {
    if (!balizas.Existe(i - 1) || !balizas.Existe(i)) continue;
    if (!(balizas[i - 1] == balizas[i])) continue;
    TBaliza* b = &balizas[i - 1];
    balizas.Elimina_sinDesp_sinDelete(i - 1);
    if (propietaria) delete b;
    ++borradas;
  }
  balizas.Compacta(false);
  return borradas > 0;
}
