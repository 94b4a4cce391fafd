// What a selection rectangle on the map view selects, and what the map
// frame's selection menu and drops hand on to the data.

#include <algorithm>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elemsio.h"

namespace {

// Borders included: a rubber band may be dragged in any direction.
bool DentroRect(const TRectIG& r, const TPointIG& p) {
  return std::min(r.left, r.right) <= p.x && p.x <= std::max(r.left, r.right) && std::min(r.top, r.bottom) <= p.y &&
         p.y <= std::max(r.top, r.bottom);
}

// A point element is drawn at the centre of its extent.
bool PosicionDentro(TElementoGPS& e, IDCcoord& dc, const TRectIG& r) {
  TRectCoord ext;
  if (!e.Incre_Extremos(ext) || !ext.lleno) return false;
  TPointIG p;
  return dc.cvar(ext.Centro(), p) && DentroRect(r, p);
}

bool TrackConPuntoDentro(TElementoGPS& t, IDCcoord& dc, const TRectIG& r) {
  const auto* puntos = dynamic_cast<const TPuntosTrack*>(&t);
  if (!puntos) return false;
  for (int i = 0, n = puntos->NumPuntosTrack(); i < n; i++) {
    TPointIG p;
    if (dc.cvar(puntos->PosicionPuntoTrack(i), p) && DentroRect(r, p)) return true;
  }
  return false;
}

}  // namespace

void TVisor_Vornalis::Selecciona_Rect(const TRectIG& rect) {
  TElementoGPSMultipleProps* multi = GetSeleccionMultiple();
  if (multi)
    for (int i = multi->Base(); i < multi->Base() + multi->Numero(); i++)
      if (multi->Existe(i)) (*multi)[i].Deselecciona();
  rectSeleccion = rect;
  rectSeleccionCoord.Vacia();
  IDC_Vornalis* vista = Vista2D();
  if (vista) {
    try {
      TPuntoCoord a, b;
      if (vista->cvar_inv(TPointIG(rect.left, rect.top), a) && vista->cvar_inv(TPointIG(rect.right, rect.bottom), b))
        rectSeleccionCoord = TRectCoord(a, b);
    } catch (...) {
      rectSeleccionCoord.Vacia();
    }
  }
  if (multi) multi->Vacia();
  if (Entorno().EditSet_Existe()) {
    Rect_Edita_Polilinea(rect);
    return;
  }
  TDatos_Vornalis* datos = GetDatos();
  if (!multi || !vista || !datos) return;
  IDCcoord& dc = *vista;

  if (TElementoGPS* ficheros = datos->ElemRaiz(2))
    for (int f = 0; f < ficheros->Numero(); f++) {
      TElementoGPS* fichero = ficheros->ElemN(f);
      if (!fichero) continue;
      for (int w = 0; w < fichero->Numero(); w++) {
        TElementoGPS* b = fichero->ElemN(w);
        if (b && b->Tipo_Obj() == togBaliza && PosicionDentro(*b, dc, rect)) multi->Anyade(*b);
      }
    }

  if (TElementoGPS* tracks = datos->ElemRaiz(1))
    for (int i = 0; i < tracks->Numero(); i++) {
      TElementoGPS* t = tracks->ElemN(i);
      if (t && t->Tipo_Obj() == togTrack && TrackConPuntoDentro(*t, dc, rect)) multi->Anyade(*t);
    }

  if (TElementoGPS* mapas = datos->ElemRaiz(0)) {
    TPuntoCoord esquinas[4];
    const TPointIG pixeles[4] = {TPointIG(rect.left, rect.top), TPointIG(rect.left, rect.bottom),
                                 TPointIG(rect.right, rect.top), TPointIG(rect.right, rect.bottom)};
    bool convertida[4];
    for (int k = 0; k < 4; k++) {
      try {
        convertida[k] = dc.cvar_inv(pixeles[k], esquinas[k]);
      } catch (...) {
        convertida[k] = false;
      }
    }
    for (int i = 0; i < mapas->Numero(); i++) {
      TElementoGPS* m = mapas->ElemN(i);
      if (!m || m->Tipo_Obj() != togMapa) continue;
      for (int k = 0; k < 4; k++)
        if (convertida[k] && m->Punto_Interior(esquinas[k], 0)) {
          multi->Anyade(*m);
          break;
        }
    }
  }
  // Map tiles and elevation models are not reachable from the document's
  // roots yet; the rectangle selects neither.
}

void TVisor_Vornalis::Rect_Edita_Polilinea(const TRectIG&) { Manejador_No_Disponible("Rect_Edita_Polilinea"); }

bool TVisor_Vornalis::Subtrack_Puntos(TElementoGPS&, int, int) {
  Manejador_No_Disponible("Subtrack_Puntos");
  return false;
}

bool TVisor_Vornalis::Elimina_Puntos(TElementoGPS&, const std::vector<int>&) {
  Manejador_No_Disponible("Elimina_Puntos");
  return false;
}

bool TVisor_Vornalis::Guarda_Balizas_Como(const std::vector<TElementoGPS*>&) {
  Manejador_No_Disponible("Guarda_Balizas_Como");
  return false;
}

bool TVisor_Vornalis::Cambio_de_Plano2(const TPuntoCoord&, const TPuntoCoord&) {
  Manejador_No_Disponible("Cambio_de_Plano2");
  return false;
}

bool TVisor_Vornalis::CrearSubmapaSelect(bool) {
  Manejador_No_Disponible("CrearSubmapaSelect");
  return false;
}

bool TVisor_Vornalis::CrearSubDEMSelect(const TRectCoordi&) {
  Manejador_No_Disponible("CrearSubDEMSelect");
  return false;
}

bool TVisor_Vornalis::FixDemHolesRect(const TRectCoord&) {
  Manejador_No_Disponible("FixDemHolesRect");
  return false;
}

bool TVisor_Vornalis::Imprimir_Rect(const TRectCoord&) {
  Manejador_No_Disponible("Imprimir_Rect");
  return false;
}

bool TVisor_Vornalis::DropIconHere(const TPointIG&, TElementoGPS&) {
  Manejador_No_Disponible("DropIconHere");
  return false;
}

bool TVisor_Vornalis::DropFilesElem(TElementoGPS&, TDragDropDataQOR&, bool) {
  Manejador_No_Disponible("DropFilesElem");
  return false;
}
