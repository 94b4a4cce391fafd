#include "model/tree/datosvornalis.h"

namespace {
TDatos_Vornalis* documento = nullptr;
}

TDatos_Vornalis* TDatos_Vornalis::Documento() { return documento; }
void TDatos_Vornalis::SetDocumento(TDatos_Vornalis* d) { documento = d; }

bool TDatos_Vornalis::EsTipoCreable(TTipoObjetoGPS kind) {
  switch (kind) {
    case togTrack:
    case togRuta:
    case togBaliza:
    case togBalizas:
    case togRelieve:
    case togPolilinea:
    case togMapa:
    case togCapaPolilineas:
    case togCapasPolilineas:
    case togPuntVol:
    case togFotos:
    case togFoto:
    case togContenedor:
    case togMultipleProps:
    case togManagerFiles:
    case togFitxCont:
    case togCancion:
      return true;
    default:
      return false;
  }
}

TElementoGPS* TDatos_Vornalis::CreaElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) {
  if (!documento || !EsTipoCreable(kind)) return nullptr;
  return documento->NuevoElementoGPS(kind, parent);
}
