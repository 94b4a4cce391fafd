#include "elements/folders/contenedor/contenedor.h"

#include <strings.h>

#include <cstring>

#include "model/tree/valcampo.h"

TFitxCont::TFitxCont(TContenedor* container, TElementoGPS* parent)
    : TElementoGPS(togFitxCont, parent), contenedor(container) {}

TFitxCont::~TFitxCont() = default;

bool TFitxCont::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f != kCampoFichero) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
  v.SetString(fichero.c_str());
  v.file = fichero;
  // The kind travels with the path: the command that opens the file refuses
  // programs by it.
  v.number = tipo;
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

TContenedor& TContenedor::operator=(const TContenedor& other) {
  if (this == &other) return *this;
  fitxers.Vacia();
  noAuto = other.noAuto;
  for (int i = 0; i < other.fitxers.Numero(); i++) {
    const int k = other.fitxers.Base() + i;
    if (!other.fitxers.Existe(k)) continue;
    const TFitxCont& f = other.fitxers[k];
    TFitxCont& n = Anyade_Archivo(f.fichero, f.descripcion.c_str(), f.tipo);
    n.nom = f.nom;
  }
  return *this;
}

TFitxCont* TContenedor::Busca_Tipo(ETiposFitxCont kind) {
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (fitxers.Existe(k) && fitxers[k].tipo == kind) return &fitxers[k];
  }
  return nullptr;
}

TFitxCont* TContenedor::Busca_Extension(const char* list) {
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (!fitxers.Existe(k)) continue;
    const DString ext(fitxers[k].fichero.extension());
    if (ext.IsEmpty()) continue;
    const char* t = list;
    while (t && *t) {
      const char* fin = std::strchr(t, ';');
      const size_t n = fin ? size_t(fin - t) : std::strlen(t);
      if (n == size_t(ext.strlen()) && strncasecmp(t, ext.c_str(), n) == 0) return &fitxers[k];
      t = fin ? fin + 1 : nullptr;
    }
  }
  return nullptr;
}

DString TContenedor::Descripcion() const {
  DString out;
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (!fitxers.Existe(k)) continue;
    if (!out.IsEmpty()) out << ", ";
    out << fitxers[k].fichero.nom_fitx_ext();
  }
  return out;
}

void TContenedor::SetPadreEntradas() {
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (fitxers.Existe(k)) fitxers[k].padre = padre;
  }
}
