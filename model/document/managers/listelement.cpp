#include "model/document/managers/listelement.h"

#include "foundation/files/fitx_utils.h"
#include "model/tree/cachebmp.h"

TListElement::TListElement(TElementoGPS* parent) : TListElement(togListElement, parent) {}

TListElement::TListElement(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPS(kind, parent) {}

TListElement::~TListElement() = default;

int TListElement::TieneHijos(TObtenHijosParams*) const { return TipoLista == kCarpeta ? 1 : 0; }

bool TListElement::GetTitulo(DString& out) {
  out = nom;
  return true;
}

void TListElement::Load_iconFile() {
  if (!TFitxUtils::Verifica_Existencia_Archivo(FicheroIcono)) return;
  if (TCacheBMP* cache = CacheBMP()) Icono = cache->Carga_DIB_nomfitx(FicheroIcono);
}

bool TListElement::GetIconEx(TParamsGetIcon& p) {
  p.iconPath.Vacia();
  // A file that is missing now is tried again on the next request.
  if (!FicheroIcono.IsEmpty() && Icono == nullptr) Load_iconFile();
  if (Icono != nullptr) {
    p.SetDib(Icono);
    return true;
  }
  switch (TipoLista) {
    case kItem:
      p.iconIndex = kIconoItem;
      break;
    case kCarpeta:
      p.iconIndex = Expandido() ? kIconoCarpetaAbierta : kIconoCarpeta;
      break;
    default:
      p.iconIndex = kIconoPlano;
      break;
  }
  return true;
}

TElementoGPS* TListElement::Localiza_Elemento_Mapa(IDCcoord&, int, const TPointIG&) { return nullptr; }
