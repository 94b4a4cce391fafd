#include "mapdata/indexmap/indicemapas.h"

TItemElemRectRet& TItemElemRectRet::operator=(const TIndexElemRect& e) {
  path = e.path;
  Tipo = e.Tipo;
  Escala = 0.0;
  Remoto = false;
  return *this;
}

TItemElemRectRet& TItemElemRectRet::operator=(const TItemElemRectRet& o) {
  if (this != &o) {
    path = o.path;
    Tipo = o.Tipo;
    Copia(o);
  }
  return *this;
}

void TItemElemRectRet::Copia(const TItemElemRectRet& o) {
  Escala = o.Escala;
  Remoto = o.Remoto;
  Nombre = o.Nombre;
  Dist_Busqueda = o.Dist_Busqueda;
}

TIndiceMapas::TIndiceMapas(TElementoGPS* parent) : TElementoGPS(togNinguno, parent) {}

TIndiceMapas::~TIndiceMapas() = default;

void TIndiceMapas::GetCountryList(VectorS<DString>& out) const {
  out = paises;
  out.Reordena1();
}

void TIndiceMapas::GetDatosDiaCalendario(TDatosDiaCalendario&) {}
TIndexElemRect* TIndiceMapas::Anyade_Objeto(const TStringNomFitx& path, int32_t tipo, const TRectCoord& rect) {
  TCriticalSectionQOREntra cs(CS_Indice);
  auto* e = new TIndexElemRect(path, tipo, rect);
  Objetos.Anyade(e, -1);
  return e;
}

void TIndiceMapas::Busca_Lista_Objetos_EnK(const TRectCoord& rect, const char* filter, VectorP<TIndexElemRect>& out,
                                           bool all) {
  TCriticalSectionQOREntra cs(CS_Indice);
  const bool filtra = filter && *filter;
  for (int i = Objetos.Base(), n = Objetos.Base() + Objetos.Numero(); i < n; ++i) {
    TIndexElemRect& e = Objetos[i];
    if (!all && !rect.Rect_Contacto(e.Rect)) continue;
    if (filtra && DString(e.GetNomFitx()).strstrpos(filter, 0, false, true) < 0) continue;
    out.Anyade(&e, -1);
  }
}

void TIndiceMapas::Busca_Lista_Objetos_En(const TRectCoord& rect, float radius, const char* filter,
                                          VectorP<TItemElemRectRet>& out) {
  TCriticalSectionQOREntra cs(CS_Indice);
  // Map and elevation entries are not indexed yet: only data files answer.
  VectorP<TIndexElemRect> objs(16, 64, false);
  Busca_Lista_Objetos_EnK(rect, filter, objs, radius < 0.5f);
  for (int i = objs.Base(), n = objs.Base() + objs.Numero(); i < n; ++i) {
    auto* r = new TItemElemRectRet;
    *r = objs[i];
    r->Rect.Incrementa(objs[i].Rect);
    out.Anyade(r, -1);
  }
}
