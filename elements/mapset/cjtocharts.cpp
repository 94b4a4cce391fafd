#include "elements/mapset/cjtocharts.h"

TCjtoCharts::TCjtoCharts(TElementoGPS* parent) : TElementoGPSvecPw(togCjtoCharts, parent) { nom = "Charts"; }

TCjtoCharts::~TCjtoCharts() = default;

bool TCjtoCharts::Anyade_Chart(TMapa& map, TStringErr&, TMonitorProc*, const char*) {
  if (EsPropio(map)) return true;
  map.SetPadre(this);
  AnyadeHijo(map, 0, true);
  return true;
}

bool TCjtoCharts::Cierra__Chart(TMapa& map, bool) {
  if (!EsPropio(map)) return false;
  EliminaP_sinDelete(&map);
  Destruye(&map);
  return true;
}

void TCjtoCharts::Set_Primario(TMapa* map) {
  if (!map || !EsPropio(*map)) return;
  propios.EliminaP_sinDelete(map);
  propios.Anyade(map, -1);
}

void TCjtoCharts::Obten_Modificados(VectorP<TElementoGPS>& out) {
  for (int i = 0; i < propios.Numero(); ++i)
    if (propios.Existe(i) && propios[i].Modificado(true)) out.Anyade(&propios[i], -1);
}

bool TCjtoCharts::EsVacio() const {
  if (propios.Numero() == 0) return true;
  return propios.Numero() == 1 && propios.Existe(0) && propios[0].Es_Vacio();
}

bool TCjtoCharts::HayMapasParaRouting(int, VectorS<unsigned>*) const { return false; }

int TCjtoCharts::Lee_POIs_En_Coord(const TPuntoCoord&, TBalizas&, int) { return 0; }

bool TCjtoCharts::Coords_a_Geocode(const TPuntoCoord& p, float radius, TGeoCode& out, int a, unsigned short b,
                                   float c, float d) {
  for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i) {
    auto* map = hijos.Existe(i) ? dynamic_cast<TMapa*>(&hijos[i]) : nullptr;
    if (map && map->Coords_a_Geocode(p, radius, out, a, b, c, d)) return true;
  }
  return false;
}

int TCjtoCharts::Geocode_a_Coords(TGeoCode& query, VectorP<TGeoCode>& out, int flags, int max, DStringCP& text,
                                  TPuntoCoord& ref) {
  int total = 0;
  for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i) {
    if (max > 0 && total >= max) break;
    auto* map = hijos.Existe(i) ? dynamic_cast<TMapa*>(&hijos[i]) : nullptr;
    if (!map) continue;
    const int found = map->Geocode_a_Coords(query, out, flags, max > 0 ? max - total : max, text, ref);
    if (found > 0) total += found;
  }
  return total;
}

TMapa* TCjtoCharts::Busca_Mapa_En(const TPuntoCoord& p, float radius, int) {
  for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i) {
    auto* map = hijos.Existe(i) ? dynamic_cast<TMapa*>(&hijos[i]) : nullptr;
    if (map && map->BitVisible() && map->Punto_Interior(p, radius)) return map;
  }
  return nullptr;
}

void TCjtoCharts::Vacia() {
  TElementoGPSvecPw::Vacia();
  Actu_Relieves();
}

bool TCjtoCharts::Desplaza_Orden_hijo(TElementoGPS* e, int offset) {
  if (offset == 0) return hijos.Numero() > 1;
  const int i = hijos.Busca_Numero(e);
  if (i < 0 || !hijos.Existe(i + offset)) return false;
  hijos.Elimina_sinDelete(i);
  hijos.Anyade(e, i + offset);
  return true;
}

bool TCjtoCharts::Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) { return false; }

void TCjtoCharts::Destruye(TElementoGPS* e) {
  if (!GarbageDelete(*e)) delete e;
}
