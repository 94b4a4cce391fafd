// Sorting of element lists: TSortBy, the sort slots of the element and the
// two sorts by name.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/coords/distancias.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/sortby.h"

namespace {

constexpr TEnumCampo kCampoDistanciaOrden = 713;

// Names, texts and lists of choices compare as text; all else as numbers.
bool Ordena_Como_Texto(TEnumCampo campo) {
  switch (static_cast<int>(Magnitud_Campo(campo))) {
    case 0:
    case 6:
    case 18:
    case 19:
    case 32:
      return true;
    default:
      return false;
  }
}

// -sentido, 0 or sentido as a is below, equal to or above b.
template <class T>
int Compara_En_Sentido(const T& a, const T& b, int sentido) {
  if (a < b) return -sentido;
  if (b < a) return sentido;
  return 0;
}

// Case-insensitive, an empty text first: Dstrcmpi alone puts an empty text
// after every other, both ways round, which no sort can follow.
int Compara_Nombres(const char* a, const char* b) {
  const bool sinA = !a || !*a, sinB = !b || !*b;
  if (sinA || sinB) return sinB - sinA;
  return Dstrcmpi(a, b);
}

int Compara_Por_Nombre(const TElementoGPS* a, const TElementoGPS* b, void*) {
  return Compara_Nombres(a->StrForComparations(), b->StrForComparations());
}

int Compara_Por_Visible_Nombre(const TElementoGPS* a, const TElementoGPS* b, void*) {
  if (a->BitVisible() != b->BitVisible()) return a->BitVisible() ? -1 : 1;
  return Compara_Por_Nombre(a, b, nullptr);
}

void Ordena_Rango(VectorP<TElementoGPS>& list, int first, int last, VectorP<TElementoGPS>::CompareFn cmp) {
  if (first < 0) first = 0;
  if (last < 0) last = list.Numero() - 1;
  list.QuickSortF(first, last, cmp, nullptr);
}

}  // namespace

// ---- TSortBy ----

namespace {

// What one element is sorted by. Kept small and sorted by value: with a
// long list, comparisons through pointers to whole field values would
// wait on memory rather than compare.
struct TClaveOrden {
  double number;
  const DString* text;  // the value's text, upper case; read in text sorts only
  TElementoGPS* element;
  uint32_t index;  // of the element's name in TNombresMayus
  bool folder;
};

// The elements' names (as they compare) in upper case, made when a tie first asks for it: in a
// numeric sort most elements never tie, and a name per element would cost
// an allocation each.
class TNombresMayus {
 public:
  explicit TNombresMayus(size_t n) : noms_(n), hechos_(n, 0) {}
  const DString& Get(const TClaveOrden& k) {
    if (!hechos_[k.index]) {
      noms_[k.index] = k.element->StrForComparations();
      noms_[k.index].A_Mayusculas();
      hechos_[k.index] = 1;
    }
    return noms_[k.index];
  }

 private:
  std::vector<DString> noms_;
  std::vector<char> hechos_;
};

// FuncReordenar's order over keys.
int Compara_Claves(const TClaveOrden& a, const TClaveOrden& b, const TSortBy::TParamsReordenar& p,
                   TNombresMayus& noms) {
  // Folders stay on top in either direction.
  if (a.folder != b.folder) return a.folder ? -1 : 1;
  const int r = p.text ? Compara_En_Sentido(*a.text, *b.text, p.sentido)
                       : Compara_En_Sentido(a.number, b.number, p.sentido);
  return r != 0 ? r : Compara_En_Sentido(noms.Get(a), noms.Get(b), p.sentido);
}

TClaveOrden Clave_De(const TElementoGPSyVal& e, uint32_t index) {
  return {e.value.number, &e.value.text, e.element, index, e.folder};
}

}  // namespace

void TSortBy::Sort(VectorP<TElementoGPS>& list) const {
  if (campo == 0) return;
  TParamsReordenar params;
  params.text = Ordena_Como_Texto(campo);
  params.sentido = sentido;

  // The keys point into texts; reserved, so that it never moves.
  const size_t n = static_cast<size_t>(list.Numero());
  std::vector<DString> texts;
  if (params.text) texts.reserve(n);
  std::vector<TClaveOrden> keys;
  keys.reserve(n);
  for (int i = list.Base(); i < list.Base() + list.Numero(); ++i) {
    if (!list.Existe(i)) continue;
    TElementoGPSyVal e;
    e.element = &list[i];
    if (HasFixedCoords() && campo == kCampoDistanciaOrden) {
      SortByFixedCoords(e);
    } else {
      TParamsRetValCampo p(true, false, false, true);
      p.noText = !params.text;
      e.element->Retorna_Val_Campo_Global2(campo, e.value, p);
    }
    e.folder = e.element->IsFolder();
    TClaveOrden k = Clave_De(e, static_cast<uint32_t>(keys.size()));
    if (params.text) {
      texts.emplace_back().Swap(e.value.text);
      texts.back().A_Mayusculas();
      k.text = &texts.back();
    }
    keys.push_back(k);
  }

  TNombresMayus noms(keys.size());
  std::stable_sort(keys.begin(), keys.end(), [&params, &noms](const TClaveOrden& a, const TClaveOrden& b) {
    return Compara_Claves(a, b, params, noms) < 0;
  });

  list.Vacia(false);
  // Room first: the lists grow by a fixed step, and refilling a long one a
  // step at a time copies it over and over.
  list.Num_Maximo(static_cast<int>(keys.size()), false);
  for (const TClaveOrden& k : keys) list.Anyade(k.element, -1);
}

void TSortBy::SortByFixedCoords(TElementoGPSyVal& e) const {
  double d = -1.0;
  if (const TPuntoCoord* p = e.element->CoordPtr(-1)) d = Distancia(reference, *p, DISTANCIA_POR_DEFECTO);
  e.value.SetDouble(d < -0.5 ? 40000000.0 : d);
}

int TSortBy::FuncReordenar(TElementoGPSyVal& a, TElementoGPSyVal& b, void* params) {
  TNombresMayus noms(2);
  return Compara_Claves(Clave_De(a, 0), Clave_De(b, 1), *static_cast<const TParamsReordenar*>(params), noms);
}

// ---- Sort slots ----

void TElementoGPS::SetSortBy(const TSortBy& s) {
  if (TElementoGPS* p = GetPadre()) p->SetSortBy(s);
}

bool TElementoGPS::GetSortBy(TSortBy& s) {
  TElementoGPS* p = GetPadre();
  return p ? p->GetSortBy(s) : false;
}

bool TElementoGPS::IsSortByChecked(TEnumCampo f) {
  TSortBy s(0, -1);
  GetSortBy(s);
  if (s.GetCampo() != 0) return s.GetCampo() == f;
  TElementoGPS* p = GetPadre();
  return p ? p->IsSortByChecked(f) : false;
}

// ---- Sorts by name ----

void TElementoGPS::Ordena_Por_Nombre(VectorP<TElementoGPS>& list, int first, int last) {
  Ordena_Rango(list, first, last, &Compara_Por_Nombre);
}

void TElementoGPS::Ordena_Por_Visible_Nombre(VectorP<TElementoGPS>& list, int first, int last) {
  Ordena_Rango(list, first, last, &Compara_Por_Visible_Nombre);
}
