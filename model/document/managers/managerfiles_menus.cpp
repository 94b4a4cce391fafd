// Folder managers in the data tree: context menus, command states, the
// second line, the folder watcher and the folder services of the tree.

#include <memory>

#include "elements/folders/cjtotracks.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/dirwatcher.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/document/managers/managerfiles.h"
#include "model/fields/campos.h"
#include "model/tree/carpetas.h"
#include "model/tree/nuvolfiledata.h"
#include "model/tree/pintacampos.h"

namespace {

constexpr TEnumCampo kCampoNoSegundaLinea = 185;
constexpr int kFondoTransparente = 1;
const TColorIG kGrisSegundaLinea(0x999999);

}  // namespace

// ---- Context menu and command states ----

bool TManagerFiles::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
  return top->SetMenuPopup2(menu, flags, n, *this);
}

bool TManagerFilesMain::AddMenuOrderByCommands(TVectorComandas& menu) const {
  TVecTracks::Anyade_Submenu_OrderBy(menu, false);
  return true;
}

bool TManagerFilesMain::SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS, int, TManagerFiles& entry) {
  const int kind = entry.Kind();
  if (kind == kArchivo) {
    menu.Anyade_Comanda(cmd_597, true);
    if (!listaDispositivo) Anyade_Command_Popup_Share(menu, tipoEntrada);
  }
  // No entry has a track summary yet, so the own-track commands (2222,
  // 2223) that need one are never offered.
  if (tipoListado == togTrack || tipoListado == togTrackNoActividad || tipoListado == togTrackActividad)
    AddMenuOrderByCommands(menu);
  if (!listaDispositivo && kind != kCarpetaFecha) {
    // No storage reached through ActiveSync exists here: the file explorer
    // can always be shown.
    menu << Command_Popup_Archivo_FileExplorer;
    menu << Command_Popup_Vistas_Ver_Propiedades;
    if (!noBorrar) menu << Command_Popup_Archivo_Eliminar_Disk;
  }
  TNuvolFileData sync;
  if (const_cast<TManagerFilesMain*>(this)->GetNuvol(sync, false)) {
    auto sub = std::make_unique<TVectorComandas>();
    *sub << cmd_3704 << cmd_3706;
    menu.Anyade_Popup(nullptr, *sub.release(), cmd_3714);
  }
  return false;
}

bool TManagerFiles::Obten_Estado_Boton(TCommandVornalisadv& cmd, int& check, int& state2, bool& enabled,
                                       bool& flag2) const {
  bool checked = false;
  if (top->Obten_Estado_Boton2(*this, cmd, enabled, checked)) {
    check = checked ? 1 : 0;
    return true;
  }
  return TElementoGPSfile::Obten_Estado_Boton(cmd, check, state2, enabled, flag2);
}

bool TManagerFilesMain::Obten_Estado_Boton2(const TManagerFiles&, TCommandVornalisadv&, bool&, bool&) const {
  return false;
}

// ---- Second line ----

void TManagerFiles::CamposSegundaLinea(TCampos& c) {
  if (!Config) return;
  c << Config->Campos_Resumen_Track2.c_str();
  c.Elimina(kCampoNoSegundaLinea);
}

bool TManagerFiles::Retorna_Descripcion_Listas(DString& out, bool withText) {
  if (!TipoConSegundaLinea()) return false;
  if (withText) {
    TCampos c;
    CamposSegundaLinea(c);
    Obten_String_Campos(out, c, true, false);
  }
  return true;
}

bool TManagerFiles::Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) {
  if (!HasSecondLine()) return false;
  dc.SetBkMode(kFondoTransparente);
  TCampos c;
  CamposSegundaLinea(c);
  // The entry answers what it knows of its file; fields it cannot answer
  // are left out of the row.
  p.color = kGrisSegundaLinea;
  Pinta_Lista_Campos(dc, r, c, p);
  return true;
}

// ---- Folder watcher ----

// Hears every change below one folder on its own thread and only marks the
// manager: the listing that follows rescans on the thread that asks.
class TManagerFilesWatcher : public TDirWatcher2 {
 public:
  explicit TManagerFilesWatcher(TManagerFiles& m) : manager(m) { collect = true; }
  ~TManagerFilesWatcher() override {
    Acabate();
    WaitForExit();
  }
  // An empty batch is a lost notice (overflow): the folder changed all the
  // same.
  bool OnModificats(TListaModificats&) override {
    manager.DirModificat();
    return true;
  }

 private:
  TManagerFiles& manager;
};

int TManagerFilesMain::VigilaCarpetas() {
  DejaDeVigilar();
  VectorS<DString> carpetas(4, 4);
  if (tipo == kListaCarpetas)
    SeparaCarpetas(nom, carpetas);
  else if (tipo == kCarpeta && !nom.IsEmpty())
    carpetas.Anyade(DString(nom.c_str()), -1);
  for (int i = 0; i < carpetas.Numero(); ++i) {
    auto w = std::make_unique<TManagerFilesWatcher>(*this);
    if (w->StartDirWatch(carpetas[carpetas.Base() + i], nullptr)) vigilantes.push_back(std::move(w));
  }
  return static_cast<int>(vigilantes.size());
}

void TManagerFilesMain::DejaDeVigilar() { vigilantes.clear(); }

// ---- Folder services of the data tree ----

namespace {

class TServiciosCarpetasMF : public TServiciosCarpetas {
 public:
  TElementoGPS* CreaManagerFiles(TElementoGPS* parent, TTipoObjetoGPS kind, const char* path, const char* title,
                                 TboolConfig* visible) override {
    auto* m = new TManagerFilesMainSE(parent, kind);
    m->nom = path ? path : "";
    m->SetDisplayName(title);
    m->visibleConfig = visible;
    m->VigilaCarpetas();
    return m;
  }
  void ClearScan(TElementoGPS& manager, bool flag) override {
    if (auto* m = dynamic_cast<TManagerFiles*>(&manager)) m->ClearScan(flag);
  }
  // Tracks carry no activity category yet: none is an activity.
  bool EsActividad(const TElementoGPS&) override { return false; }
  bool Anyade_Submenu_OrderBy(TElementoGPS&, TVectorComandas& menu, bool flag) override {
    return TVecTracks::Anyade_Submenu_OrderBy(menu, flag);
  }
  bool Desplaza_Orden_hijo_2(TElementoGPS& tracks, TElementoGPS* e, int step, bool) override {
    return tracks.Desplaza_Orden_hijo(e, step);
  }
};

TServiciosCarpetasMF g_serviciosCarpetas;

}  // namespace

void InstalaServiciosManagerFiles() { TServiciosCarpetas::Set(&g_serviciosCarpetas); }

void QuitaServiciosManagerFiles() {
  if (TServiciosCarpetas::Get() == &g_serviciosCarpetas) TServiciosCarpetas::Set(nullptr);
}
