#include "foundation/text/markup/xmlitem.h"

#include <cstdio>
#include <utility>

#include "foundation/runtime/temps.h"
#include "foundation/text/markup/xmlescapes.h"
#include "foundation/text/markup/xmlgestor.h"

namespace {
// The list grows by its step of 1000; past that size it is doubled instead,
// so that a track of a million points is not copied a thousand times.
TItemsGPX& Lista(TItemsGPX*& items) {
  if (!items) items = new TItemsGPX;
  const int n = items->Numero();
  if (n >= 1000 && n >= items->Maxelem()) items->Num_Maximo(n * 2, false);
  return *items;
}
}  // namespace

TItemsGPX::~TItemsGPX() {
  // Last to first, as Vacia does; a large tree is mostly out of the cache,
  // so the nodes to come and their parts are fetched while one is deleted.
  for (int k = count_ - 1; k >= 0; --k) {
    if (k >= 2 && slots_[k - 2]) __builtin_prefetch(slots_[k - 2]);
    if (k >= 1 && slots_[k - 1]) {
      const TItemXML* next = static_cast<const TItemXML*>(slots_[k - 1]);
      __builtin_prefetch(next->items);
      __builtin_prefetch(next->nombre.c_ptr());
      __builtin_prefetch(next->valor.c_ptr());
    }
    void* p = slots_[k];
    slots_[k] = nullptr;
    count_ = k;
    delete static_cast<TItemXML*>(p);
  }
  Vacia(true);
}

TItemXML::TItemXML(const char* name) {
  if (name && *name) nombre = name;
}

TItemXML::~TItemXML() {
  // The subtree is freed as a whole.
  textpool::Lote lote;
  delete items;
}

void TItemXML::Vacia() {
  delete items;
  items = nullptr;
  nombre.Vacia();
  valor.Vacia();
  simple = true;
  instruccion = false;
  atributo = false;
}

void TItemXML::Swap(TItemXML& other) {
  nombre.Swap(other.nombre);
  valor.Swap(other.valor);
  std::swap(simple, other.simple);
  std::swap(instruccion, other.instruccion);
  std::swap(items, other.items);
  std::swap(datosUsuario, other.datosUsuario);
}

void TItemXML::CloneTo(TItemXML& target) const {
  if (&target == this) return;
  target.nombre = nombre;
  target.valor = valor;
  target.simple = simple;
  target.instruccion = instruccion;
  delete target.items;
  target.items = nullptr;
  if (!items) return;
  target.items = new TItemsGPX;
  target.items->Num_Maximo(items->Numero(), false);
  for (int i = 0; i < items->Numero(); ++i) {
    if (!items->Existe(i)) continue;
    TItemXML* c = new TItemXML;
    (*items)[i].CloneTo(*c);
    target.items->Anyade(c, -1);
  }
}

int64_t TItemXML::MemoriaUsada() const {
  int64_t m = nombre.memsize() + valor.memsize() + static_cast<int64_t>(sizeof(TItemXML));
  if (items)
    for (int i = 0; i < items->Numero(); ++i)
      if (items->Existe(i)) m += (*items)[i].MemoriaUsada();
  return m;
}

TItemXML* TItemXML::AddStr(const char* name, const char* value, bool simpleFlag, int pos, bool force) {
  if (!force && (!value || !*value)) return nullptr;
  TItemsGPX& l = Lista(items);
  TItemXML* c = new TItemXML(name);
  if (value && *value) c->valor = value;
  c->simple = simpleFlag;
  l.Anyade(c, pos);
  return c;
}

TItemXML* TItemXML::AddInt(const char* name, int value, bool simpleFlag, int pos) {
  DString s;
  s << value;
  return AddStr(name, s.c_str(), simpleFlag, pos, true);
}

TItemXML* TItemXML::AddIntHex(const char* name, unsigned int value, bool simpleFlag, int pos) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", value);
  return AddStr(name, buf, simpleFlag, pos, true);
}

TItemXML* TItemXML::AddFloat(const char* name, float value, int decimals, bool simpleFlag) {
  return AddDouble(name, static_cast<double>(value), decimals, simpleFlag);
}

TItemXML* TItemXML::AddDouble(const char* name, double value, int decimals, bool simpleFlag) {
  DString s;
  s.SetPrecision_Floats(decimals, false);
  s << value;
  return AddStr(name, s.c_str(), simpleFlag, -1, true);
}

TItemXML* TItemXML::AddTempsDA(const char* name, const TTemps& t, bool simpleFlag) {
  DString s;
  t.A_str_dd_mm_aaaa_hora(s);
  return AddStr(name, s.c_str(), simpleFlag, -1, true);
}

TItemXML* TItemXML::AddTemps70(const char* name, const TTemps& t, bool simpleFlag) {
  DString s;
  s << t.Segs1970();
  return AddStr(name, s.c_str(), simpleFlag, -1, true);
}

TItemXML* TItemXML::AddTempsX(const char* name, const TTemps& t, bool simpleFlag) {
  const DString s = Set_Temps_GPX(t, false);
  return AddStr(name, s.c_str(), simpleFlag, -1, true);
}

TItemXML* TItemXML::AddTempsX(const char* name, const TTemps64_UTC& t, bool simpleFlag) {
  return AddTempsX(name, TTempsUTC(t), simpleFlag);
}

TItemXML* TItemXML::AddItem(TItemXML& child) {
  Lista(items).Anyade(&child, -1);
  return &child;
}

TItemXML* TItemXML::NewItem(const char* name) { return AddItem(*new TItemXML(name)); }

int TItemXML::Numero() const { return items ? items->Numero() : 0; }

bool TItemXML::Existe(int i) const { return items && items->Existe(i); }

TItemXML& TItemXML::operator[](int i) {
  if (!items) VectorIBase::Error_Vectores_DG_x(7, "TItemXML", 0, i, 0, 0);
  return (*items)[i];
}

const TItemXML& TItemXML::operator[](int i) const {
  if (!items) VectorIBase::Error_Vectores_DG_x(9, "TItemXML", 0, i, 0, 0);
  return (*items)[i];
}

CDString TItemXML::operator[](const char* name) const {
  if (items)
    for (int i = 0; i < items->Numero(); ++i)
      if (items->Existe(i) && (*items)[i].nombre == name) return CDString((*items)[i].valor.c_ptr());
  return CDString();
}

int TItemXML::CuentaItems(const char* name) const {
  int n = 0;
  if (items)
    for (int i = 0; i < items->Numero(); ++i)
      if (items->Existe(i) && (*items)[i].nombre == name) ++n;
  return n;
}

const TItemXML* TItemXML::Busca_Item(const char* name, bool deep) const {
  if (nombre == name) return this;
  if (!items) return nullptr;
  for (int i = 0; i < items->Numero(); ++i) {
    if (!items->Existe(i)) continue;
    const TItemXML& c = (*items)[i];
    if (deep) {
      if (const TItemXML* r = c.Busca_Item(name, true)) return r;
    } else if (c.nombre == name) {
      return &c;
    }
  }
  return nullptr;
}

TItemXML* TItemXML::Busca_Item(const char* name, bool deep) {
  return const_cast<TItemXML*>(static_cast<const TItemXML*>(this)->Busca_Item(name, deep));
}

bool TItemXML::GetValorTempsX(TTemps& t) const { return Lee_Temps_GPX(valor.c_str(), t); }

bool TItemXML::GetValorTempsX(const char* name, TTemps& t) const {
  const TItemXML* n = Busca_Item(name, false);
  if (!n) {
    t.Set_NULL();
    return false;
  }
  return n->GetValorTempsX(t);
}

bool TItemXML::GetValorTempsX(const char* name, TTemps64_UTC& t) const {
  const TItemXML* n = Busca_Item(name, false);
  if (!n) return false;
  TTemps local;
  if (!n->GetValorTempsX(local)) return false;
  t.SetSegs1970(local.Segs1970());
  return true;
}

void TItemXML::SetValor(DString& text, int, bool append) {
  if (!append) valor.Vacia();
  valor << text;
  if (valor.strlen() <= kXmlMaxDecodedValue) TGestorXML::RemoveHTMLSpeciaChars(valor);
}

DString TItemXML::ValorCod() const { return XmlEncodeValue(valor); }

void Remove_HTML_Tags(TItemXML& item) {
  Remove_HTML_Tags_Str(item.valor, true);
  if (item.items)
    for (int i = 0; i < item.items->Numero(); ++i)
      if (item.items->Existe(i)) Remove_HTML_Tags((*item.items)[i]);
}
