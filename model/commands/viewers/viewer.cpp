#include "model/commands/viewers/viewer.h"

#include "foundation/runtime/logfile.h"

bool TViewer::Ejecuta_Comanda(TCommandVornalisadv&) { return false; }

bool TViewer::Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) { return false; }

bool TViewer::Verifica_Objeto(TElementoGPS*, int32_t) { return false; }

bool TViewerController::Ejecuta_Comanda(TCommandVornalisadv& comanda) {
  for (int i = 0; i < viewers_.Numero(); i++)
    if (viewers_[i].Ejecuta_Comanda(comanda)) return true;
  return false;
}

bool TViewerController::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& value, TParamsRetValCampo& params) {
  for (int i = 0; i < viewers_.Numero(); i++)
    if (viewers_[i].Retorna_Val_Campo_Global2(campo, value, params)) return true;
  return false;
}

bool TViewerController::Verifica_Objeto(TElementoGPS* element, int32_t kind) {
  for (int i = 0; i < viewers_.Numero(); i++)
    if (viewers_[i].Verifica_Objeto(element, kind)) return true;
  return false;
}

TViewerController::~TViewerController() { LogC("~TViewerController"); }
