#include "model/document/managers/adjuntos.h"

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/valcampo.h"

namespace {
TContenedorManager* g_principal = nullptr;
TContenedorManager* g_listaTodos = nullptr;

// The value of the property table's context-menu flag for a value row.
constexpr int32_t kMenuValor = 0x80;
constexpr TComandasVornalis kCmdFoto = TComandasVornalis(2354);
constexpr TComandasVornalis kCmdVideo = TComandasVornalis(2356);
constexpr TComandasVornalis kCmdListAll = TComandasVornalis(2003);
}  // namespace

// The list-all instance only borrows files that their own elements hold.
TContenedorManager::TContenedorManager() : contenedorPropio(nullptr, false) {}

TContenedorManager::~TContenedorManager() {
  if (g_principal == this) g_principal = nullptr;
  if (g_listaTodos == this) g_listaTodos = nullptr;
}

TContenedorManager* TContenedorManager::GetGlobalContenedorManager(TElementoGPS* parent, bool editable) {
  if (g_principal == nullptr) g_principal = new TContenedorManager();
  g_principal->padre = parent;
  g_principal->SetContenedor(editable);
  g_principal->nom = IdiomaDefGPS.secVeduzIZU[124];
  return g_principal;
}

TContenedorManager* TContenedorManager::GetGlobalContenedorManager2() {
  if (g_listaTodos == nullptr) g_listaTodos = new TContenedorManager();
  g_listaTodos->padre = nullptr;
  g_listaTodos->editable = false;
  g_listaTodos->contenedor = &g_listaTodos->contenedorPropio;
  return g_listaTodos;
}

void TContenedorManager::SetContenedor(bool edit) {
  contenedor = nullptr;
  editable = edit;
  if (padre != nullptr) contenedor = static_cast<TContenedor*>(padre->GetContenedor(-1));
}

TContenedor* TContenedorManager::ContenedorCreado() {
  if (contenedor == nullptr && padre != nullptr) contenedor = static_cast<TContenedor*>(padre->CreateContenedor(nullptr));
  return contenedor;
}

TFitxCont* TContenedorManager::FitxCampo(TEnumCampo f) {
  const int n = f - kPrimerCampo;
  if (contenedor == nullptr || n < 0 || !contenedor->Existe(n)) return nullptr;
  return &(*contenedor)[n];
}

void TContenedorManager::AddFile(const TStringNomFitx& path, bool noAuto) {
  TContenedor* c = ContenedorCreado();
  if (c == nullptr) return;
  c->noAuto = noAuto;
  c->Anyade_Archivo(path, nullptr, eFitxContNormal);
  c->TeModifique(nullptr);
}

bool TContenedorManager::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f < kPrimerCampo || f >= kPrimerCampo + kMaxFilas) return TElementoGPS_Singleton::Retorna_Val_Campo_Global2(f, v, p);
  TFitxCont* fc = FitxCampo(f);
  if (fc == nullptr) return true;
  return fc->Retorna_Val_Campo_Global2(TFitxCont::kCampoFichero, v, p);
}

bool TContenedorManager::PropiedadDeleteable(TEnumCampo f) { return FitxCampo(f) != nullptr; }

bool TContenedorManager::PropsGotoParentOk() { return padre != nullptr; }

void TContenedorManager::Obten_Campos_Props(TCampos& c) {
  int n = editable ? 1 : 0;
  if (contenedor != nullptr) {
    n = contenedor->Numero() + (editable ? 1 : 0);
    if (n > kMaxFilas) n = kMaxFilas;
  }
  for (int i = 0; i < n; i++) c.Anyade(kPrimerCampo + i);
}

bool TContenedorManager::Campo_Global_Editable(TEnumCampo) const { return editable; }

bool TContenedorManager::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (f < kPrimerCampo || f >= kPrimerCampo + kMaxFilas) return false;
  TContenedor* c = ContenedorCreado();
  if (c == nullptr) return false;
  const int n = f - kPrimerCampo;
  if (!v.text.IsEmpty()) {
    const TStringNomFitx path(v.text);
    if (!TFitxUtils::Verifica_Existencia_Archivo(path)) {
      TFicheroQOR::ComposeStringError(&err, false, path, nullptr);
      return false;
    }
    if (c->Existe(n)) {
      (*c)[n].fichero = path;
      (*c)[n].nom = path;
    } else {
      TFitxCont* fc = new TFitxCont(c, padre);
      fc->fichero = path;
      fc->nom = path;
      c->Anyade(*fc);
    }
  } else if (c->Existe(n)) {
    c->Elimina(n);
  }
  c->TeModifique(nullptr);
  return true;
}

int TContenedorManager::PuedeEmpilarPropUndo(TEnumCampo) { return 3; }

bool TContenedorManager::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if ((static_cast<int32_t>(flags) & kMenuValor) != 0 && editable && HasDeviceCamera()) {
    menu.Anyade_Comanda(kCmdFoto);
    menu.Anyade_Comanda(kCmdVideo);
  }
  if (this != g_listaTodos) menu.Anyade_Comanda(kCmdListAll);
  return menu.Numero() > 0;
}
