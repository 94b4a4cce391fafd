#pragma once
// Folder managers: entries of the data tree that stand for data folders and
// the files in them, listed without being opened. A top-level manager
// (TManagerFilesMain) lists one kind of file; every subfolder, file and
// date group below it is a TManagerFiles. A file entry opens its file into
// the document when it is ticked and stays linked to the opened element.
//
// Threads: listing and scanning run in the thread that asks for the
// children; each entry's lock guards its items, previous items and date
// folders, and a folder's lock is always taken before its subfolders'.
// DirModificat may come from the folder watcher's thread: it only clears
// the scanned flag and posts the rest to the main thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/locks.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogpsfile.h"
#include "model/tree/sortby.h"

class TIndiceMapas;
class TManagerFiles;
class TManagerFilesMain;
class TManagerFilesWatcher;
class TboolConfig;

// Posts an entry's cloud-state recalculation (and its change notice) to the
// main thread; a request still waiting is withdrawn when the entry ends.
class TManagerFilesPostExecuteNuvols {
 public:
  explicit TManagerFilesPostExecuteNuvols(TManagerFiles* e) : entry(e) {}
  ~TManagerFilesPostExecuteNuvols();
  TManagerFilesPostExecuteNuvols(const TManagerFilesPostExecuteNuvols&) = delete;
  TManagerFilesPostExecuteNuvols& operator=(const TManagerFilesPostExecuteNuvols&) = delete;
  void DoPostExecute();

 private:
  void Run(void* sender);
  TManagerFiles* entry;
};

class TManagerFiles : public TElementoGPSfile {
 public:
  // Kinds of entry.
  static constexpr int kArchivo = 0;
  static constexpr int kListaCarpetas = 1;  // nom lists folders, split at "," and ";"
  static constexpr int kCarpeta = 2;
  static constexpr int kCarpetaFecha = 3;
  // A scan expires after 365 days.
  static constexpr double kCaducidadSegs = 31536000.0;

  TManagerFiles(TManagerFilesMain* top, TElementoGPS* parent);
  ~TManagerFiles() override;

  // ---- Element slots ----
  bool IsFile() const override { return true; }
  bool CanShowCloseX() const override { return false; }
  bool PermisoBorrarArchivo() const override;
  void Nom__Elemento(DString& out) override;
  void Vacia() override;
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, const char* ext) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool CanDoObtenHijos_Adv_Delayed() override { return false; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  bool GetIconEx(TParamsGetIcon& p) override;
  void Obten_Campos_Props(TCampos& c) override;
  void DesvinculaLink(TElementoGPS* other) override;
  int Visible_Modificable() override;
  bool Visible_Modificado(TStringErr& err) override;
  bool IsLoadChecked() const override { return cargado != nullptr; }
  bool IsVisible() override { return cargado != nullptr; }
  bool Load(TStringErr& err) override;
  bool Refresh() override;
  bool UnLoad(TStringErr& err) override;
  bool CanUnfold() override { return true; }
  bool CanBeLoaded() override { return tipo == kArchivo; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& path) override;
  int Dragable(int, int) const override { return tipo == kArchivo ? 1 : 0; }
  bool Aceptas_Drag(TElementoGPS& e, bool allowed) override;
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Saca_Hijo(TElementoGPS& e) override;
  bool IsFolder() override { return tipo == kListaCarpetas || tipo == kCarpeta; }
  float GetHeightOnTreeView() override { return HasSecondLine() ? 2.0f : 1.0f; }
  TTipoObjetoGPS Tipo_Obj2() const override { return tipoEntrada; }
  // Both ask the top-level manager (SetMenuPopup2, Obten_Estado_Boton2).
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  bool Obten_Estado_Boton(TCommandVornalisadv& cmd, int& check, int& state2, bool& enabled,
                          bool& flag2) const override;
  // The second line: the fields of "Campos_Resumen_Track2" but 185, grey.
  bool Retorna_Descripcion_Listas(DString& out, bool withText) override;
  bool Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) override;

  // ---- Added slots ----
  // type is the entry's own kind or the kind of the file it stands for.
  virtual bool Is_Objeto(const char* path, TTipoObjetoGPS type);
  // The folder changed on disk (any thread): the next listing rescans.
  virtual void DirModificat();
  // The entry of a path: one kept from the previous listing when there is
  // one, else a new entry named path (a folder or a file).
  virtual TManagerFiles* newSubItem(const TStringNomFitx& path, bool isFolder);

  // ---- Listing ----
  // Children for the tree; with foldersAsItems false the files of every
  // subfolder come out as one flat list. The count of out.
  int ObtenHijos_MF(int depth, VectorP<TElementoGPS>& out, bool foldersAsItems, TMonitorProc* mon);
  // Every item as it stands: no scan, no filter.
  int ObtenHijos_MFsimple(VectorP<TElementoGPS>& out);

  // ---- Scanning ----
  // Also expires a scan older than 365 days.
  bool ShouldScan();
  void Scan(TMonitorProc* mon);
  void ScanDataTree(const char* path, TMonitorProc* mon);
  void Pre_ScanFolder();
  // One directory read; hidden entries are skipped. A stop request ends it.
  void ScanFolder(const char* folder, TMonitorProc* mon);
  void Post_ScanFolder();
  bool ShouldScanFile(const TStringNomFitx& path) const;
  void ScanFile(const TStringNomFitx& path, bool isFolder, TMonitorProc* mon);
  bool ShouldAddScannedFile(TManagerFiles& e, bool& secondType, TMonitorProc* mon);
  void AddScannedFile(TManagerFiles* e, bool secondType, TMonitorProc* mon);
  bool ShouldAddFile(TManagerFiles& e);
  // A file entry holding elem (an element handed over instead of a file).
  void AnyadeItemElem(TElementoGPS& elem);
  // Not scanned; withItems also lets the items go (deferred deletion).
  void ClearScan(bool withItems);
  // Advances the process-wide scan generation; the new value.
  static int ForceReloadFileList();

  // ---- Look-ups and removal ----
  TElementoGPS* Is_Mapa(const char* path);
  TElementoGPS* Is_Dem(const char* path);
  static bool Is_Radar(const DString& name);
  void Elimina(const TStringNomFitx& path);
  void Elimina(TElementoGPS* entry);

  // ---- Presentation ----
  void SortElements(VectorP<TElementoGPS>& list);
  void AgrupaPorFechas(VectorP<TElementoGPS>& list);
  static int GetLevelFechaValue(const DString& name, int level, DString& text);
  TManagerFiles* GetVirtualFolder(int value, const DString& text, TTipoObjetoGPS type, int level);
  TManagerFiles* CreateVirtualFolder(int value, const DString& text, TTipoObjetoGPS type, int level);
  void ClearVirtualFolders();
  bool HasSecondLine() const;
  // The entry's sync state again, then that of its items; main thread.
  void RecalcNuvolStatus();

  // ---- Access ----
  int Kind() const { return tipo; }
  void SetKind(int k) { tipo = k; }
  const DString& DisplayName() const { return nomMostrado; }
  void SetDisplayName(const char* n) { nomMostrado = n ? n : ""; }
  const DString& GroupKey() const { return clave; }
  TTipoObjetoGPS EntryType() const { return tipoEntrada; }
  TManagerFilesMain* Top() const { return top; }
  bool Scanned() const { return scanned.load(); }
  // When the last scan ended; tests age it to see the expiry.
  TTemps64_UTC& LastScan() { return ultimoScan; }
  int DateLevel() const { return nivelFecha; }
  int DateValue() const { return valorFecha; }
  TElementoGPS* Loaded() const { return cargado; }
  TElementoGPS* Held() const { return guardado; }
  int NumItems() const;
  // The item at i (a copy of the pointer, taken under the lock).
  TManagerFiles* Item(int i) const;
  int NumDateFolders() const;
  TManagerFiles* DateFolder(int i) const;
  bool excluido = false;

 protected:
  friend class TManagerFilesMain;
  friend class TManagerFilesPostExecuteNuvols;
  // The main-thread half of DirModificat.
  void DirModificatMain();
  bool VolumeIsDevice(const TStringNomFitx& path) const;
  // The folder paths of a folder list, split at "," and ";", trimmed, empty
  // parts dropped.
  static void SeparaCarpetas(const DString& list, VectorS<DString>& out);
  // Entries whose kind may show a second line, whatever the setting says.
  bool TipoConSegundaLinea() const;
  // The fields of the second line, field 185 left out.
  static void CamposSegundaLinea(TCampos& c);

  DString nomMostrado;
  DString clave;
  int32_t tipo = kArchivo;
  TElementoGPS* cargado = nullptr;   // not owned; linked
  TElementoGPS* guardado = nullptr;  // owned
  TTipoObjetoGPS tipoEntrada = togNinguno;
  int32_t icono = -1;
  bool descargarAlCargar = false;
  bool enDispositivo = false;
  VectorP<TManagerFiles> items{0, -50, true};
  mutable TCriticalSectionQOR lock;
  TManagerFilesMain* top;
  std::atomic<bool> scanned{false};
  bool listaFija = false;
  TTemps64_UTC ultimoScan;
  VectorP<TManagerFiles> itemsPrevios{0, -50, true};
  int32_t valorFecha = 0;
  int32_t nivelFecha = -1;
  VectorP<TManagerFiles> carpetasFecha{0, -50, true};
  TManagerFilesPostExecuteNuvols postNuvols{this};
};

class TManagerFilesMain : public TManagerFiles {
 public:
  TManagerFilesMain(TElementoGPS* parent, TTipoObjetoGPS type);
  ~TManagerFilesMain() override;

  void SetTipo2(TTipoObjetoGPS t) { tipoEntrada = t; }
  TTipoObjetoGPS ListedType() const { return tipoListado; }

  // Kept, and stored in the settings for tracks, waypoints, tracks and
  // routes, and activities.
  void SetSortBy(const TSortBy& s) override;
  bool GetSortBy(TSortBy& s) override;
  TTipoObjetoGPS Tipo_Obj2() const override { return tipoEntrada; }
  // The sort submenu of track lists.
  bool AddMenuOrderByCommands(TVectorComandas& menu) const override;

  // The context menu of entry, one of this manager's entries (or itself).
  // False: the caller adds its own commands too.
  virtual bool SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n, TManagerFiles& entry);
  // The state of cmd on entry; false leaves it to the element.
  virtual bool Obten_Estado_Boton2(const TManagerFiles& entry, TCommandVornalisadv& cmd, bool& enabled,
                                   bool& checked) const;

  // Watches the folders this manager lists (its name: one folder or a list)
  // for changes made by anyone; a change marks the manager, so that the next
  // listing rescans. The folders that can be watched (local ones); 0 stops
  // nothing that was watching before. Stopped by the destructor.
  int VigilaCarpetas();
  void DejaDeVigilar();

  // Fetches a held element before it is opened; null: nothing to fetch.
  virtual TElementoGPS* DownloadElem(TElementoGPS* e, TMonitorProc* mon, bool& cancelled, TStringErr& err);
  virtual bool ValidateFile(const TStringNomFitx& path);

  // Frees the list of expanded date folders (the document's end).
  static void Delete_ListDirExpanded();

  TTipoObjetoGPS tipoListado;
  bool ocultarCargados = true;
  DString textoExtra;
  DString opcionesAbrir;
  bool checkCarga = true;
  bool listaDispositivo = false;
  bool aceptaDrops = true;
  bool noBorrar = false;
  TIndiceMapas* indice = nullptr;  // not owned
  TSortBy orden{0, -1};

 private:
  std::vector<std::unique_ptr<TManagerFilesWatcher>> vigilantes;
};

// A top-level manager of a storage element, or of the activities and the
// tracks-and-routes folders: a folder list whose visibility may follow a
// setting.
class TManagerFilesMainSE : public TManagerFilesMain {
 public:
  TManagerFilesMainSE(TElementoGPS* parent, TTipoObjetoGPS type);
  int Visible_Modificable() override;
  bool IsVisible() override;
  bool Modifica_Visible(bool v, TStringErr& err) override;
  TboolConfig* visibleConfig = nullptr;
};

// The device-volume test reads the mounts table and the kernel's block
// device tree; tests point both at files of their own (null: the system's).
void Set_ManagerFiles_VolumeSources(const char* mountsTable, const char* sysRoot);
// Whether the mount holding path is removable media or sits on USB, by the
// kernel's "removable" flag of its disk or a USB device above it.
bool EsVolumenExtraible(const TStringNomFitx& path);

// The folder services of the data tree (TServiciosCarpetas) made of these
// managers; the start installs them and the stop removes them.
void InstalaServiciosManagerFiles();
void QuitaServiciosManagerFiles();

// Date folders that were expanded when their owner went, by element name
// and display name, so that a rebuilt folder opens again.
class TListDirExpanded {
 public:
  static void Anyade(const TManagerFiles& e);
  // Found keys are removed.
  static bool IsDirExp(const TManagerFiles& e);
  static int Busca(const DString& key);
};
