#include "model/tree/elementogpslist.h"

TElementoGPSList::TElementoGPSList(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPSvec(kind, parent, true) {}

int TElementoGPSList::GetAddNewElementCommand() { return -1; }
DString TElementoGPSList::GetEnableElementButtonText() { return DString(); }

bool TElementoGPSList::Enable() {
  active = !active;
  return active;
}

bool TElementoGPSList::IsActive() { return active; }
bool TElementoGPSList::CanAddNewElements() { return true; }

TElementoGPSLoadingBase::TElementoGPSLoadingBase(TElementoGPS* parent) : TElementoGPS(togSinDatos, parent) {
  SetLoadingNom(nom);
}

bool TElementoGPSLoadingBase::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = kIconoCargando;
  return true;
}

void TFicheroStreamElementoGPS::Adjunta_Archivo(const TStringNomFitx&) {}
