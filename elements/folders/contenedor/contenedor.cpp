#include "elements/folders/contenedor/contenedor.h"

TFitxCont::TFitxCont(TContenedor* container, TElementoGPS* parent)
    : TElementoGPS(togFitxCont, parent), contenedor(container) {}

TFitxCont::~TFitxCont() = default;

TContenedor::TContenedor(TElementoGPS* parent) : TElementoGPS(togContenedor, parent) {}

TContenedor::~TContenedor() = default;

TFitxCont& TContenedor::Anyade_Archivo(const TStringNomFitx& path, const char* description, ETiposFitxCont kind) {
  auto* f = new TFitxCont(this, this);
  f->fitx = path;
  f->descripcion = description ? description : "";
  f->tipo = kind;
  fitxs.Anyade(f);
  return *f;
}
