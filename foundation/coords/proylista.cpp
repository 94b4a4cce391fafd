#include "foundation/coords/proylista.h"

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylatlon.h"
#include "foundation/coords/proymercator.h"

TListaProyecciones::TListaProyecciones() : lista(20, 20, true) {}

TListaProyecciones::~TListaProyecciones() = default;

int TListaProyecciones::Numero() const { return lista.Numero(); }

int TListaProyecciones::Anyade(TProyeccionVirtual* p) { return lista.Anyade(p, -1); }

TProyeccionVirtual* TListaProyecciones::Get(int i) const {
  if (!lista.Existe(i)) return nullptr;
  return const_cast<TProyeccionVirtual*>(&lista[i]);
}

EProyeccion TListaProyecciones::GetEProyeccion(int i) const {
  TProyeccionVirtual* p = Get(i);
  return p ? p->tipo : EProyeccion(-1);
}

int TListaProyecciones::PosVec_EProyeccion(EProyeccion codigo) const {
  for (int i = 0; i < lista.Numero(); ++i) {
    if (lista.Existe(i) && lista[i].tipo == codigo) return i;
  }
  return -1;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Tipo(EProyeccion codigo) const {
  return Get(PosVec_EProyeccion(codigo));
}

namespace {
// One of the ";"-separated parts equals the name, case ignored.
bool Nombre_En_Lista(const DString& lista, const DString& nombre) {
  if (lista.IsEmpty()) return false;
  VectorS<DString> partes(4, 4);
  lista.Separa_En_Palabras(";", partes);
  for (int i = 0; i < partes.Numero(); ++i) {
    if (Dstrcmpi(partes[i].c_str(), nombre.c_str()) == 0) return true;
  }
  return false;
}
}  // namespace

TProyeccionVirtual* TListaProyecciones::Proyeccion_Nombre(const DString& nombre) const {
  for (int i = 0; i < lista.Numero(); ++i) {
    TProyeccionVirtual* p = Get(i);
    if (!p) continue;
    if (Dstrcmpi(nombre.c_str(), p->Nombre_ID()) == 0 || Dstrcmpi(nombre.c_str(), p->Nombre_Trad()) == 0 ||
        Nombre_En_Lista(p->otrosNombres, nombre))
      return p;
  }
  return nullptr;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Config() const {
  return Proyeccion_Tipo(static_cast<EProyeccion>(Config_Coordenadas().Sistema()));
}

TListaProyecciones& Lista_Proyecciones() {
  static TListaProyecciones lista;
  return lista;
}

namespace {
// Positions below this are the fixed shared instances.
constexpr int kPrimeraLibre = 3;
}  // namespace

TGestorProyecciones::TGestorProyecciones() : lista(5, 5, true) {
  lista.Anyade(new TProyeccionLatLon(), 0);
  lista.Anyade(new TProyeccionLatLonMetros(), 1);
  lista.Anyade(new TProyeccionMercator(), 2);
}

TGestorProyecciones::~TGestorProyecciones() = default;

int TGestorProyecciones::Anyade(TProyeccionVirtual* p) {
  std::lock_guard<std::recursive_mutex> g(lock);
  // Never into a reserved slot: handles of the fixed instances stay put.
  const int pos = lista.Numero() < kPrimeraLibre ? kPrimeraLibre : lista.Numero();
  return lista.Anyade(p, pos);
}

unsigned short TGestorProyecciones::Busca_o_Crea(const TProyeccionVirtual* p) {
  if (!p) return 0;
  // Handles are asked for from any thread, and the look-up and the append
  // must be one step, or two threads could add the same projection twice.
  std::lock_guard<std::recursive_mutex> g(lock);
  for (int i = 1; i < lista.Numero(); ++i) {
    if (lista.Existe(i) && lista[i] == *p) return static_cast<unsigned short>(i);
  }
  return static_cast<unsigned short>(Anyade(p->CreaCopia()));
}

TProyeccionVirtual* TGestorProyecciones::Get(unsigned short handle) const {
  std::lock_guard<std::recursive_mutex> g(lock);
  if (!lista.Existe(handle)) return nullptr;
  return const_cast<TProyeccionVirtual*>(&lista[handle]);
}

int TGestorProyecciones::Numero() const {
  std::lock_guard<std::recursive_mutex> g(lock);
  return lista.Numero();
}

TGestorProyecciones& Gestor_Proyecciones() {
  static TGestorProyecciones gestor;
  return gestor;
}
