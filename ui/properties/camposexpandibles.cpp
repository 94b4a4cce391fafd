#include "ui/properties/camposexpandibles.h"

#include "model/config/config.h"

TCamposExpandibles CamposExpandibles;

void TCamposExpandibles::Init() {
  if (loaded) return;
  loaded = true;
  Vacia();
  const DString text = Config ? DString(Config->Campos_Expandidos_Props_.c_str()) : DString();
  if (text.IsEmpty()) {
    static const TEnumCampo kPorDefecto[] = {188, 732, 2345, 2346};
    Rellenate(kPorDefecto, 4);
  } else {
    *this << text.c_str();
  }
}

void TCamposExpandibles::Expande(TEnumCampo f) {
  if (Busca(f) < 0) Anyade(f);
  Guarda();
}

void TCamposExpandibles::Colapsa(TEnumCampo f) {
  Elimina(f);
  Guarda();
}

void TCamposExpandibles::ColapsaTodos() {
  Vacia();
  Guarda();
}

void TCamposExpandibles::Guarda() {
  if (!Config) return;
  DString text;
  *this >> text;
  Config->Campos_Expandidos_Props_ = text;
}
