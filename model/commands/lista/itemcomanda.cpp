#include "foundation/files/fichero_qor.h"
#include "foundation/text/markup/xmlitem.h"
#include "model/commands/lista/campos_fitx.h"
#include "model/commands/lista/vectorcomandas.h"

TItemComanda::~TItemComanda() { delete subMenu; }

TItemComanda& TItemComanda::operator=(const TItemComanda& other) {
  if (this == &other) return *this;
  comanda = other.comanda;
  teclaRapida = other.teclaRapida;
  texto = other.texto;
  param = other.param;
  dataParams = other.dataParams;
  porDefecto = other.porDefecto;
  versionNuevo = other.versionNuevo;
  icono = other.icono;
  icono2 = other.icono2;
  toolButton = other.toolButton;
  toolGroup = other.toolGroup;
  if (other.subMenu) {
    // Built aside first: the other's submenu may hang below this item.
    auto* copia = new TVectorComandas();
    *copia = *other.subMenu;
    delete subMenu;
    subMenu = copia;
  } else {
    delete subMenu;
    subMenu = nullptr;
  }
  return *this;
}

bool TItemComanda::operator==(const TItemComanda& other) const {
  return comanda == other.comanda && param == other.param;
}

DString TItemComanda::Nombre(bool largo) const {
  if (!texto.IsEmpty()) return texto;
  DString nombre;
  NomComanda(comanda, nombre, param.c_str(), largo);
  return nombre;
}

DString TItemComanda::GetId2() const {
  DString id;
  id << static_cast<int>(comanda) << "-" << param;
  return id;
}

bool TItemComanda::Lee_XML(TItemXML& item, TStringErr& error) {
  using campos_fitx::Decimal;
  for (int i = 0; i < item.Numero(); ++i) {
    TItemXML& hijo = item[i];
    const DString& n = hijo.nombre;
    if (n == "name") {
      texto = hijo.valor;
    } else if (n == "command") {
      comanda = static_cast<TComandasVornalis>(Decimal(hijo.valor));
    } else if (n == "param") {
      param = hijo.valor;
    } else if (n == "icon") {
      icono = hijo.valor;
    } else if (n == "shortcut") {
      teclaRapida = Decimal(hijo.valor);
    } else if (n == "toolgroup") {
      toolGroup = Decimal(hijo.valor);
    } else if (n == "toolbutton") {
      toolButton = Decimal(hijo.valor);
    } else if (n == "Submenu") {
      // Several "Submenu" children: the last one's items are kept.
      if (!subMenu) subMenu = new TVectorComandas();
      if (!subMenu->Lee_Vector_XML(hijo, error)) return false;
    }
  }
  return true;
}

void TItemComanda::Guarda_XML(TItemXML& padre) const {
  TItemXML* item = padre.NewItem("Item");
  item->simple = false;
  item->AddStr("name", texto.c_str());
  item->AddInt("command", comanda);
  item->AddStr("param", param.c_str());
  item->AddStr("icon", icono.c_str());
  if (teclaRapida != 0) item->AddInt("shortcut", teclaRapida);
  // Written back so that saving a list read from a file loses no toolbar
  // placement.
  if (toolGroup != 0) item->AddInt("toolgroup", toolGroup);
  if (toolButton != 0) item->AddInt("toolbutton", toolButton);
  if (subMenu) {
    TItemXML* sub = item->NewItem("Submenu");
    sub->simple = false;
    for (int i = 0; i < subMenu->Numero(); ++i) (*subMenu)[i].Guarda_XML(*sub);
  }
}

bool TItemComanda::Lee_cgp(TFicheroQOR& f, int version, TStringErr& error) {
  using namespace campos_fitx;
  // Each field lands as it is read: a failed item keeps what came before.
  int32_t id = 0;
  if (!LeeInt(f, id)) return Truncado(f, error);
  comanda = static_cast<TComandasVornalis>(id);
  bool tieneSub = false;
  if (!LeeInt(f, teclaRapida) || !LeeTexto(f, param) || !LeeBool(f, tieneSub)) return Truncado(f, error);
  if (version >= 2 && !LeeTexto(f, texto)) return Truncado(f, error);
  if (tieneSub) {
    if (!subMenu) subMenu = new TVectorComandas();
    if (!subMenu->Lee_Vector_cgp(f, version, error)) return false;
  }
  if (version >= 3 && !LeeBool(f, porDefecto)) return Truncado(f, error);
  if (version >= 4 && !LeeInt(f, versionNuevo)) return Truncado(f, error);
  if (version >= 6 && !LeeTexto(f, icono)) return Truncado(f, error);
  return true;
}

bool TItemComanda::Guarda_cgp(TFicheroQOR& f) const {
  using namespace campos_fitx;
  bool ok = GuardaInt(f, comanda) && GuardaInt(f, teclaRapida) && GuardaTexto(f, param) &&
            GuardaBool(f, subMenu != nullptr) && GuardaTexto(f, texto);
  if (ok && subMenu) ok = subMenu->Guarda_Vector_cgp(f);
  return ok && GuardaBool(f, porDefecto) && GuardaInt(f, versionNuevo) && GuardaTexto(f, icono);
}
