#include "elements/waypoints/balizasbase.h"

#include <cmath>
#include <limits>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/listahijos.h"
#include "foundation/coords/rectcoord.h"

TBalizasBase::TBalizasBase(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPSfile(kind, parent) {}

TBalizasBase::~TBalizasBase() {
  Hijos_Vacia(balizas, propietaria);
  delete contenedor;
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
    r.Incrementa(b.coord, 0, true);
    alguno = true;
  }
  return alguno;
}

TBaliza* TBalizasBase::Localiza_Proxima_Baliza_P(const TPuntoCoord& p) { return Baliza_Mas_Proxima(balizas, p); }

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

int TBalizasBase::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) { return Hijos_Obten(balizas, out); }

int TBalizasBase::TieneHijos(TObtenHijosParams*) const { return balizas.Numero(); }

bool TBalizasBase::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || Hijos_Busca_Elemento_GPS(balizas, e);
}

TElementoGPS* TBalizasBase::ElemN(int i) { return balizas.Existe(i) ? &balizas[i] : nullptr; }

bool TBalizasBase::Saca_Hijo(TElementoGPS& e) {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && &balizas[i] == &e) return balizas.Elimina_sinDelete(i);
  return false;
}

int64_t TBalizasBase::MemoriaUsada() { return Hijos_MemoriaUsada(balizas); }
