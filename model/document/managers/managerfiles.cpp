// Folder managers: the entries, the scan of folders into entries, listing,
// rescans, loading and look-ups.

#include "model/document/managers/managerfiles.h"

#include <dirent.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/tree/links.h"
#include "model/tree/nuvolfiledata.h"
#include "model/tree/obtenhijosparams.h"
#include "model/tree/tipoarchivos.h"

namespace {

std::atomic<int> g_generacionScan{0};

// The expanded date folders live from static initialisation to the
// document's end; entries die on scanning threads too, hence the mutex.
std::mutex g_dirExpMutex;
VectorS<DString>* g_dirExp = new VectorS<DString>(10, 10);

DString ClaveDirExp(const TManagerFiles& e) {
  DString k(e.nom);
  k << "|" << e.DisplayName().c_str();
  return k;
}

bool MismaCarpeta(const TStringNomFitx& a, const DString& b) {
  if (b.IsEmpty()) return false;
  TStringNomFitx x(a), y(b);
  x.Quita_Final_Slash();
  y.Quita_Final_Slash();
  return x == y;
}

}  // namespace

// ---- Deferred sync refresh ----

TManagerFilesPostExecuteNuvols::~TManagerFilesPostExecuteNuvols() {
  CancelPostExecute(TNotifyClosure::Of<&TManagerFilesPostExecuteNuvols::Run>(this));
}

void TManagerFilesPostExecuteNuvols::DoPostExecute() {
  const TNotifyClosure c = TNotifyClosure::Of<&TManagerFilesPostExecuteNuvols::Run>(this);
  // One waiting request is enough: a burst of notices asks once.
  CancelPostExecute(c);
  PostExecuteG(c, nullptr);
}

void TManagerFilesPostExecuteNuvols::Run(void*) { entry->DirModificatMain(); }

// ---- Expanded date folders ----

void TListDirExpanded::Anyade(const TManagerFiles& e) {
  const DString k = ClaveDirExp(e);
  std::lock_guard<std::mutex> g(g_dirExpMutex);
  if (!g_dirExp) return;
  for (int i = 0; i < g_dirExp->Numero(); ++i)
    if ((*g_dirExp)[i] == k) return;
  g_dirExp->Anyade(k, -1);
}

bool TListDirExpanded::IsDirExp(const TManagerFiles& e) {
  const DString k = ClaveDirExp(e);
  std::lock_guard<std::mutex> g(g_dirExpMutex);
  if (!g_dirExp) return false;
  for (int i = 0; i < g_dirExp->Numero(); ++i)
    if ((*g_dirExp)[i] == k) {
      g_dirExp->Elimina(i);
      return true;
    }
  return false;
}

int TListDirExpanded::Busca(const DString& key) {
  std::lock_guard<std::mutex> g(g_dirExpMutex);
  if (!g_dirExp) return -1;
  for (int i = 0; i < g_dirExp->Numero(); ++i)
    if ((*g_dirExp)[i] == key) return i;
  return -1;
}

void TManagerFilesMain::Delete_ListDirExpanded() {
  std::lock_guard<std::mutex> g(g_dirExpMutex);
  delete g_dirExp;
  g_dirExp = nullptr;
}

// ---- Construction ----

TManagerFiles::TManagerFiles(TManagerFilesMain* t, TElementoGPS* parent)
    : TElementoGPSfile(togManagerFiles, parent), top(t) {
  SetBitVisible(false);
}

TManagerFiles::~TManagerFiles() {
  delete guardado;
  guardado = nullptr;
  if (tipo != kArchivo && Expandido()) TListDirExpanded::Anyade(*this);
  {
    TCriticalSectionQOREntra g(lock);
    items.Vacia();
    itemsPrevios.Vacia();
  }
  // Date folders only point at entries that the folders above own.
  carpetasFecha.Vacia();
  TTablaLinksElemGPS::Deleted(this);
}

TManagerFilesMain::TManagerFilesMain(TElementoGPS* parent, TTipoObjetoGPS type)
    : TManagerFiles(nullptr, parent), tipoListado(type) {
  top = this;
}

TManagerFilesMain::~TManagerFilesMain() {
  // A watcher thread calls DirModificat: it must end before this does.
  DejaDeVigilar();
}

TManagerFilesMainSE::TManagerFilesMainSE(TElementoGPS* parent, TTipoObjetoGPS type)
    : TManagerFilesMain(parent, type) {
  tipo = kListaCarpetas;
}

int TManagerFilesMainSE::Visible_Modificable() { return visibleConfig ? 1 : 0; }

bool TManagerFilesMainSE::IsVisible() { return visibleConfig && static_cast<bool>(*visibleConfig); }

bool TManagerFilesMainSE::Modifica_Visible(bool v, TStringErr& err) {
  if (!visibleConfig) return false;
  SetBitVisible(v);
  *visibleConfig = v;
  return Visible_Modificado(err);
}

int TManagerFiles::ForceReloadFileList() { return ++g_generacionScan; }

// ---- Listing ----

int TManagerFiles::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  const bool foldersAsItems =
      top->tipoListado == togTrackNoActividad && Config && static_cast<bool>(Config->UIShowRoutesInFolders);
  return ObtenHijos_MF(0, out, foldersAsItems, nullptr);
}

int TManagerFiles::ObtenHijos_MF(int depth, VectorP<TElementoGPS>& out, bool foldersAsItems, TMonitorProc* mon) {
  if (ShouldScan()) Scan(mon);
  {
    TCriticalSectionQOREntra g(lock);
    for (int i = items.Base(), n = items.Base() + items.Numero(); i < n; ++i) {
      if (!items.Existe(i)) continue;
      TManagerFiles& e = items[i];
      const bool carpeta = e.tipo == kListaCarpetas || e.tipo == kCarpeta;
      // The child's lock is taken inside, under ours: parent before child.
      if (carpeta && !foldersAsItems)
        e.ObtenHijos_MF(depth + 1, out, foldersAsItems, nullptr);
      else if (ShouldAddFile(e))
        out.Anyade(&e, -1);
    }
    // A date folder's own date folders are not walked: their items are the
    // same entries, regrouped by the sort below.
  }
  if (depth == 0 && out.Numero() > 0) SortElements(out);
  return out.Numero();
}

int TManagerFiles::ObtenHijos_MFsimple(VectorP<TElementoGPS>& out) {
  TCriticalSectionQOREntra g(lock);
  for (int i = items.Base(), n = items.Base() + items.Numero(); i < n; ++i)
    if (items.Existe(i)) out.Anyade(&items[i], -1);
  return out.Numero();
}

int TManagerFiles::TieneHijos(TObtenHijosParams*) const {
  TCriticalSectionQOREntra g(lock);
  if (tipo == kArchivo) return items.Numero();
  if (tipo == kCarpetaFecha) return items.Numero() + carpetasFecha.Numero();
  if (!scanned) return 1;
  return items.Numero();
}

int TManagerFiles::NumItems() const {
  TCriticalSectionQOREntra g(lock);
  return items.Numero();
}

TManagerFiles* TManagerFiles::Item(int i) const {
  TCriticalSectionQOREntra g(lock);
  const int k = items.Base() + i;
  return i >= 0 && i < items.Numero() && items.Existe(k) ? const_cast<TManagerFiles*>(&items[k]) : nullptr;
}

int TManagerFiles::NumDateFolders() const {
  TCriticalSectionQOREntra g(lock);
  return carpetasFecha.Numero();
}

TManagerFiles* TManagerFiles::DateFolder(int i) const {
  TCriticalSectionQOREntra g(lock);
  const int k = carpetasFecha.Base() + i;
  return i >= 0 && i < carpetasFecha.Numero() && carpetasFecha.Existe(k)
             ? const_cast<TManagerFiles*>(&carpetasFecha[k])
             : nullptr;
}

bool TManagerFiles::ShouldAddFile(TManagerFiles& e) {
  if (top->ocultarCargados && e.tipo == kArchivo) {
    TElementoGPS* root = GetMain();
    // A tree without a root above the managers has nothing open.
    if (root && !dynamic_cast<TManagerFiles*>(root) && root->Busca_Elemento_GPS_nom(e.nom)) return false;
  }
  return top->ValidateFile(e.nom) && !e.excluido;
}

// ---- Scanning ----

bool TManagerFiles::ShouldScan() {
  if (scanned && nivelFecha == -1 && !listaFija) {
    TTemps64_UTC ahora;
    ahora.Set_Ahora();
    if ((ahora - ultimoScan).segs > kCaducidadSegs) scanned = false;
  }
  return !scanned;
}

void TManagerFiles::Scan(TMonitorProc* mon) {
  Pre_ScanFolder();
  if (tipo == kCarpeta) {
    ScanFolder(nom.c_str(), mon);
  } else if (tipo == kListaCarpetas) {
    VectorS<DString> paths(4, 4);
    SeparaCarpetas(nom, paths);
    if (paths.Numero() <= 1) {
      for (int i = 0; i < paths.Numero(); ++i) ScanFolder(paths[paths.Base() + i].c_str(), mon);
    } else {
      for (int i = 0; i < paths.Numero(); ++i) {
        TStringNomFitx p(paths[paths.Base() + i]);
        p.Quita_Final_Slash();
        TManagerFiles* e = newSubItem(p, true);
        e->nomMostrado = p.nom_fitx_ext();
        TCriticalSectionQOREntra g(lock);
        items.Anyade(e, -1);
      }
    }
  }
  Post_ScanFolder();
}

void TManagerFiles::SeparaCarpetas(const DString& list, VectorS<DString>& out) {
  DString parte;
  for (const char* s = list.c_str();; ++s) {
    if (*s == ',' || *s == ';' || *s == '\0') {
      parte.Trim();
      if (!parte.IsEmpty()) out.Anyade(parte, -1);
      parte = "";
      if (*s == '\0') break;
    } else {
      const char c[2] = {*s, '\0'};
      parte << c;
    }
  }
}

void TManagerFiles::ScanDataTree(const char* path, TMonitorProc* mon) {
  nom = path ? path : "";
  Scan(mon);
}

void TManagerFiles::Pre_ScanFolder() {
  TCriticalSectionQOREntra g(lock);
  items.Vacia();
  itemsPrevios.Vacia();
  items.Swap(itemsPrevios);
}

void TManagerFiles::Post_ScanFolder() {
  scanned = true;
  ultimoScan.Set_Ahora();
  TCriticalSectionQOREntra g(lock);
  itemsPrevios.Vacia();
}

void TManagerFiles::ScanFolder(const char* folder, TMonitorProc* mon) {
  if (!folder || !*folder) return;
  TStringNomFitx carpeta(folder);
  carpeta.Quita_Final_Slash();
  if (mon) {
    TStringNomFitx patron(carpeta);
    patron << "/*.*";
    mon->text = patron;
  }
  // One read of the folder; the kind of each entry comes with it, so only
  // file systems that do not give it cost a stat.
  DIR* d = ::opendir(carpeta.c_str());
  if (!d) return;
  while (dirent* de = ::readdir(d)) {
    if (mon && mon->HayStop()) break;
    if (de->d_name[0] == '.') continue;  // ".", ".." and hidden entries
    TStringNomFitx path(carpeta);
    path << "/" << de->d_name;
    bool isFolder;
    if (de->d_type == DT_DIR)
      isFolder = true;
    else if (de->d_type == DT_REG)
      isFolder = false;
    else
      isFolder = TFitxUtils::Verifica_Existencia_Carpeta(path, false);
    if (ShouldScanFile(path)) ScanFile(path, isFolder, mon);
  }
  ::closedir(d);
}

bool TManagerFiles::ShouldScanFile(const TStringNomFitx& path) const {
  if (Config) {
    if (MismaCarpeta(path, Config->SpeedCams2.c_str()) || MismaCarpeta(path, Config->POIs2.c_str())) return false;
  }
  const char* n = path.nom_fitx_ext();
  return std::strcmp(n, "conflicted_files") != 0 && std::strcmp(n, "deleted_files") != 0 &&
         std::strcmp(n, "trash") != 0;
}

void TManagerFiles::ScanFile(const TStringNomFitx& path, bool isFolder, TMonitorProc* mon) {
  if (mon) {
    DString t("Scanning: ");
    t << path.nom_fitx_ext();
    mon->text = t;
  }
  TManagerFiles* e = newSubItem(path, isFolder);
  if (isFolder) e->Scan(mon);
  bool secondType = false;
  if (ShouldAddScannedFile(*e, secondType, mon))
    AddScannedFile(e, secondType, mon);
  else
    delete e;
}

bool TManagerFiles::ShouldAddScannedFile(TManagerFiles& e, bool& secondType, TMonitorProc*) {
  secondType = false;
  if (e.tipo == kCarpeta || e.tipo == kListaCarpetas) return e.TieneHijos(nullptr) > 0;
  const TTipoObjetoGPS listed = top->tipoListado;
  const TTipoObjetoGPS second = top->tipoEntrada;
  const TTipoObjetoGPS t = TipoExtension(e.nom, togNinguno, ETipoArchivo(-1), true);
  const bool juntos = Config && static_cast<bool>(Config->Activities_and_Tracks);
  // Track files would be read for their summary and category filter here;
  // without summaries every file is visible.
  bool visible = true;
  if (second == TTipoObjetoGPS(71)) visible = t == togBalizas && Is_Radar(DString(e.nom.nom_fitx_ext()));
  bool coincide = listed == -2 ? t != togNinguno : t == listed;
  if (second != togNinguno && t == second) secondType = true;
  bool acepta = visible && (coincide || secondType);
  if (juntos) {
    if (listed == togTrackNoActividad && (t == togRuta || t == togTrack)) {
      e.tipoEntrada = t;
      acepta = true;
    } else if (listed == togTrackActividad && t == togTrack) {
      e.tipoEntrada = togTrack;
      acepta = true;
    }
  }
  return acepta;
}

void TManagerFiles::AddScannedFile(TManagerFiles* e, bool secondType, TMonitorProc*) {
  {
    TCriticalSectionQOREntra g(lock);
    items.Anyade(e, -1);
  }
  e->nomMostrado = e->nom.nom_fitx_ext();
  if (e->tipoEntrada == togNinguno) e->tipoEntrada = top->tipoListado;
  if (secondType) e->tipoEntrada = top->tipoEntrada;
  if (e->tipo != kArchivo) return;
  // Linking touches the tree: only the main thread may do it.
  if (!TThreadQOR::InMainThreadNow()) return;
  TElementoGPS* root = GetMain();
  if (root && !dynamic_cast<TManagerFiles*>(root)) {
    if (TElementoGPS* abierto = root->Busca_Elemento_GPS_nom(e->nom)) {
      e->cargado = abierto;
      TTablaLinksElemGPS::Linka(e, abierto);
    }
  }
}

TManagerFiles* TManagerFiles::newSubItem(const TStringNomFitx& path, bool isFolder) {
  if (!path.IsEmpty()) {
    TCriticalSectionQOREntra g(lock);
    for (int i = itemsPrevios.Base(), n = itemsPrevios.Base() + itemsPrevios.Numero(); i < n; ++i) {
      if (itemsPrevios.Existe(i) && itemsPrevios[i].nom == path) {
        TManagerFiles* e = &itemsPrevios[i];
        itemsPrevios.SetShouldDeleteTo(false);
        itemsPrevios.Elimina(i);
        itemsPrevios.SetShouldDeleteTo(true);
        return e;
      }
    }
  }
  auto* e = new TManagerFiles(top, this);
  e->nom = path;
  e->tipo = isFolder ? kCarpeta : kArchivo;
  return e;
}

void TManagerFiles::AnyadeItemElem(TElementoGPS& elem) {
  TManagerFiles* e = newSubItem(TStringNomFitx(), false);
  e->guardado = &elem;
  e->nomMostrado = elem.nom.nom_fitx_ext();
  e->tipoEntrada = top->tipoListado;
  e->descargarAlCargar = true;
  TCriticalSectionQOREntra g(lock);
  items.Anyade(e, -1);
}

void TManagerFiles::ClearScan(bool withItems) {
  if (!scanned) return;
  scanned = false;
  if (!withItems) return;
  TCriticalSectionQOREntra g(lock);
  for (int i = items.Base(), n = items.Base() + items.Numero(); i < n; ++i) {
    if (!items.Existe(i)) continue;
    TManagerFiles* e = &items[i];
    e->ClearScan(true);
    if (!GarbageDelete(*e)) delete e;
  }
  items.Vacia(false);
}

bool TManagerFiles::Refresh() {
  ClearScan(true);
  return true;
}

void TManagerFiles::Vacia() {
  scanned = false;
  TCriticalSectionQOREntra g(lock);
  items.Vacia();
}

void TManagerFiles::DirModificat() {
  if (GetPadre()) scanned = false;
  if (TThreadQOR::InMainThreadNow())
    DirModificatMain();
  else
    postNuvols.DoPostExecute();
  DString t(" TManagerFiles::DirModificat() ");
  t << nom.c_str();
  Warning_Vornalis(66001, t.c_str(), 2);
}

void TManagerFiles::DirModificatMain() {
  RecalcNuvolStatus();
  Post_DatosModificados(this, eDatosModifLimitado);
}

void TManagerFiles::RecalcNuvolStatus() {
  TNuvolFileData d;
  if (!GetNuvol(d, false)) return;
  GetNuvol(d, true);
  TCriticalSectionQOREntra g(lock);
  for (int i = items.Base(), n = items.Base() + items.Numero(); i < n; ++i)
    if (items.Existe(i)) items[i].GetNuvol(d, true);
}

// ---- Loading ----

bool TManagerFiles::Load(TStringErr& err) {
  if (tipo != kArchivo) return false;
  SetBitVisible(false);
  TElementoGPS* root = GetMain();
  if (!root || root == this || dynamic_cast<TManagerFiles*>(root)) return false;
  if (guardado && descargarAlCargar) {
    bool cancelled = false;
    TElementoGPS* bajado = top->DownloadElem(guardado, nullptr, cancelled, err);
    if (cancelled) return false;
    TParamsInsertaHijo p;
    p.mantenerConPropietario = bajado == nullptr;
    TElementoGPS* insertar = bajado ? bajado : guardado;
    if (root->Inserta_Hijo(*insertar, p, err)) {
      // The root owns what it took: the entry must not free it too.
      if (insertar == guardado) guardado = nullptr;
      TStringNomFitx vacio;
      if (root->LoadElement(vacio, insertar, top->opcionesAbrir.c_str(), this)) {
        cargado = insertar;
        TTablaLinksElemGPS::Linka(this, cargado);
      }
    }
    return true;
  }
  if (cargado && !root->Busca_Elemento_GPS(*cargado)) cargado = nullptr;
  if (!cargado && !guardado) {
    TStringNomFitx path(nom);
    if (root->LoadElement(path, nullptr, top->opcionesAbrir.c_str(), this)) {
      if (TElementoGPS* e = root->Busca_Elemento_GPS_nom(nom)) {
        cargado = e;
        TTablaLinksElemGPS::Linka(this, e);
      }
    }
  }
  return true;
}

bool TManagerFiles::UnLoad(TStringErr& err) {
  if (cargado) {
    TElementoGPS* e = cargado;
    return e->UnLoad(err);
  }
  return TElementoGPSfile::UnLoad(err);
}

bool TManagerFiles::Visible_Modificado(TStringErr& err) { return cargado ? UnLoad(err) : Load(err); }

int TManagerFiles::Visible_Modificable() {
  if (tipo != kArchivo) return 0;
  return top->checkCarga ? 2 : 1;
}

void TManagerFiles::DesvinculaLink(TElementoGPS* other) {
  if (!other || other == cargado) cargado = nullptr;
}

// ---- Look-ups and removal ----

bool TManagerFiles::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  TCriticalSectionQOREntra g(lock);
  if (tipo != kCarpetaFecha)
    for (int i = items.Base(), n = items.Base() + items.Numero(); i < n; ++i)
      if (items.Existe(i) && items[i].Busca_Elemento_GPS(e)) return true;
  for (int i = carpetasFecha.Base(), n = carpetasFecha.Base() + carpetasFecha.Numero(); i < n; ++i)
    if (carpetasFecha.Existe(i) && carpetasFecha[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

// The map index is not attached to any manager yet: no map or elevation
// model entry is ever found.
TElementoGPS* TManagerFiles::Is_Mapa(const char*) { return nullptr; }
TElementoGPS* TManagerFiles::Is_Dem(const char*) { return nullptr; }

TElementoGPS* TManagerFiles::Busca_Elemento_GPS_nom(const TStringNomFitx& path) {
  if (TElementoGPS* e = Is_Mapa(path.c_str())) return e;
  return Is_Dem(path.c_str());
}

bool TManagerFiles::Is_Objeto(const char*, TTipoObjetoGPS type) { return type == Tipo_Obj() || type == tipoEntrada; }

bool TManagerFiles::Is_Radar(const DString& name) { return name.strstr("-FixSpeedcam") >= 0; }

void TManagerFiles::Elimina(const TStringNomFitx& path) {
  TCriticalSectionQOREntra g(lock);
  for (int i = items.Base(), n = items.Base() + items.Numero(); i < n; ++i)
    if (items.Existe(i) && items[i].nom == path) {
      items.Elimina(i);
      return;
    }
}

void TManagerFiles::Elimina(TElementoGPS* entry) {
  TCriticalSectionQOREntra g(lock);
  const int i = items.Busca_Numero(static_cast<TManagerFiles*>(entry));
  if (entry && i >= 0) items.Elimina(items.Base() + i);
}

bool TManagerFiles::Saca_Hijo(TElementoGPS& e) {
  TCriticalSectionQOREntra g(lock);
  const int i = items.Busca_Numero(dynamic_cast<TManagerFiles*>(&e));
  if (i < 0) return false;
  items.SetShouldDeleteTo(false);
  items.Elimina(items.Base() + i);
  items.SetShouldDeleteTo(true);
  return true;
}

bool TManagerFiles::GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, const char*) {
  return TFitxUtils::Copy(nom, path, err, true, mon, false);
}

// ---- Top-level hooks ----

TElementoGPS* TManagerFilesMain::DownloadElem(TElementoGPS*, TMonitorProc*, bool& cancelled, TStringErr&) {
  cancelled = false;
  return nullptr;
}

bool TManagerFilesMain::ValidateFile(const TStringNomFitx&) { return true; }
