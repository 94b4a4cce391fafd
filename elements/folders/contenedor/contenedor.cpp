#include "elements/folders/contenedor/contenedor.h"

#include "model/tree/valcampo.h"

TFitxCont::TFitxCont(TContenedor* container, TElementoGPS* parent)
    : TElementoGPS(togFitxCont, parent), contenedor(container) {}

TFitxCont::~TFitxCont() = default;

bool TFitxCont::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f != kCampoFichero) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
  v.SetString(fichero.c_str());
  v.file = fichero;
  return true;
}

TContenedor::TContenedor(TElementoGPS* parent, bool owns)
    : TElementoGPS(togContenedor, parent), fitxers(4, 4, owns) {}

TContenedor::~TContenedor() { fitxers.Vacia(); }

TFitxCont& TContenedor::Anyade_Archivo(const TStringNomFitx& path, const char* description, ETiposFitxCont kind) {
  TFitxCont* f = new TFitxCont(this, padre);
  f->fichero = path;
  f->nom = path;
  if (description != nullptr) f->descripcion = description;
  f->tipo = kind;
  fitxers.Anyade(f);
  return *f;
}
