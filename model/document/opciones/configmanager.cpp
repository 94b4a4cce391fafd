#include "model/document/opciones/configmanager.h"

#include "foundation/text/markup/xmlitem.h"
#include "model/config/config.h"

namespace {

constexpr int kEdicionSyla = 0;

// The edition setting; without settings the default edition (Terv).
int Edicion() { return Config ? int(Config->ProgrammType) : 1; }

int Atributo(const TItemXML& item, const char* name) { return item[name].atoi(); }

}  // namespace

bool TConfigManagerMain::VerificaPlataform(TItemXML& item, VectorS<DString>*) {
  return VerificaPlataform(Atributo(item, "platform"), Atributo(item, "prodvers"));
}

bool TConfigManagerMain::VerificaPlataform(int platform, int prodvers) {
  if (platform != 0 && (platform & 1) == 0) return false;
  if (prodvers == 0) return true;
  if (prodvers & 8) return Edicion() == kEdicionSyla;
  return (prodvers & 4) != 0;
}
