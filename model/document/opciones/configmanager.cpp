#include "model/document/opciones/configmanager.h"

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/slowop.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/config/opciones/campoconfigadv.h"
#include "platform/folders.h"

namespace {

constexpr int kEdicionSyla = 0;
constexpr int kIconoSyla = 98;
constexpr int kComandaExplorar = 2609;

// The edition setting; without settings the default edition (Terv).
int Edicion() { return Config ? int(Config->ProgrammType) : 1; }

int Atributo(const TItemXML& item, const char* name) { return item[name].atoi(); }

bool VerificaValor(TItemXML& item) { return TConfigManagerMain::VerificaPlataform(item, nullptr); }

}  // namespace

TConfigManagerMain::TConfigManagerMain(TVisor_Vornalis_Comun* v) : TConfigManager(nullptr, v) {
  pathOptions_ = "options.cxml";
  pathOptions_.Set_Path_Exe();
  nom = pathOptions_;
  upOk = false;
  icon = Edicion() == kEdicionSyla ? kIconoSyla : 0;
  // The values of list options pass the same applicability test.
  TCampoConfigAdv::SetVerificaPlataforma(&VerificaValor);
}

TConfigManagerMain::~TConfigManagerMain() = default;

void TConfigManagerMain::GetXMLOptionsPath(TStringNomFitx& path) const { path = pathOptions_; }

bool TConfigManagerMain::Load_XML(TStringErr& err) {
  TRelojTierra busy;
  TItemXML root("TConfigManager");
  TGestorXML reader;
  reader.compactaAtributos = true;
  TStringNomFitx path;
  GetXMLOptionsPath(path);
  if (!reader.Lee(path, root, err, nullptr)) return false;
  TStringErr inner;
  if (!Lee_XML(root, inner)) {
    DString msg("Error reading xml options ");
    msg << inner;
    err = msg;
    return false;
  }
  return true;
}

void TConfigManagerMain::Nom__Elemento(DString& out) { out = IdiomaDefGPS.secVeduzIZU[1]; }

bool TConfigManagerMain::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if (int32_t(flags) & 0x80) return false;
  AnyadeMenuComun(menu);
  TStringNomFitx options;
  GetXMLOptionsPath(options);
  menu.Anyade_Comanda(TComandasVornalis(kComandaExplorar), false, "Explore options.cxml", options.c_str());
  // A settings file named without folder lies in the data folder.
  DString ini(Config ? Config->FileName().c_str() : "gps.ini");
  if (!ini.Contains("/")) {
    DString full(platform::DataFolder().c_str());
    full << "/" << ini;
    ini = full;
  }
  menu.Anyade_Comanda(TComandasVornalis(kComandaExplorar), false, "Explore GPS.INI", ini.c_str());
  menu.Anyade_Comanda(TComandasVornalis(3066));
  menu.Anyade_Comanda(TComandasVornalis(2632), false, nullptr, "/all");
  return true;
}

bool TConfigManagerMain::VerificaPlataform(TItemXML& item, VectorS<DString>*) {
  return VerificaPlataform(Atributo(item, "platform"), Atributo(item, "prodvers"));
}

bool TConfigManagerMain::VerificaPlataform(int platform, int prodvers) {
  if (platform != 0 && (platform & 1) == 0) return false;
  if (prodvers == 0) return true;
  if (prodvers & 8) return Edicion() == kEdicionSyla;
  return (prodvers & 4) != 0;
}
