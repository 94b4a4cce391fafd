#pragma once
// The two virtual folders of the data tree: activities, and tracks and
// routes. They own no element: the loaded tracks and routes stay in the
// document's collections, and stored files are listed by a file manager
// element that the folder holds. A listing makes the folder the parent of
// what it lists, so the tree finds them under it; destroying the folder
// gives them back to their collections.

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"
#include "model/tree/sortby.h"

class TObtenHijosParams;
class TSortByConfig;
class TboolConfig;

// What the folders need of the collections and the file managers, which lie
// above the tree; the document installs it at start (tests their own).
// Without it a folder has no file manager and treats no track as an activity.
class TServiciosCarpetas {
 public:
  virtual ~TServiciosCarpetas() = default;
  // A top-level file manager (TManagerFilesMainSE) of the files of one
  // kind in folder path, titled title, its visibility bound to visible;
  // owned by the caller.
  virtual TElementoGPS* CreaManagerFiles(TElementoGPS* parent, TTipoObjetoGPS kind, const char* path,
                                         const char* title, TboolConfig* visible) = 0;
  // TManagerFiles::ClearScan of a manager made above.
  virtual void ClearScan(TElementoGPS& manager, bool flag) = 0;
  // TTrack::esActividad.
  virtual bool EsActividad(const TElementoGPS& track) = 0;
  // TVecTracks::Anyade_Submenu_OrderBy and Desplaza_Orden_hijo_2.
  virtual bool Anyade_Submenu_OrderBy(TElementoGPS& tracks, TVectorComandas& menu, bool flag) = 0;
  virtual bool Desplaza_Orden_hijo_2(TElementoGPS& tracks, TElementoGPS* e, int step, bool flag) = 0;

  static void Set(TServiciosCarpetas* s);
  static TServiciosCarpetas* Get();
};

// What both folders share.
class TCarpetaVirtualGPS : public TElementoGPS {
 public:
  // Gives the listed elements back to their collections, then frees the
  // file manager. The document destroys its folders before its collections.
  ~TCarpetaVirtualGPS() override;

  // Loaded, sorted by the folder's order, then stored; every entry of out
  // gets the folder as parent. The count of out.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int GetLoadedChildsSorted(VectorP<TElementoGPS>& out, TObtenHijosParams* params);
  int GetRecordedChildsSorted(VectorP<TElementoGPS>& out, TObtenHijosParams* params);
  virtual int GetLoadedChilds(VectorP<TElementoGPS>& out, TObtenHijosParams* params) = 0;

  bool CanDoObtenHijos_Adv_Delayed() override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int PuedeCopiarCortarPegarBorrar() override { return 4; }  // paste only
  bool AddMenuOrderByCommands(TVectorComandas& menu) const override;
  // Kept, handed to the file manager and stored in the folder's settings.
  void SetSortBy(const TSortBy& s) override;
  bool GetSortBy(TSortBy& s) override;

  void ClearManagerFiles(bool flag);
  TElementoGPS* Archivos() const { return archivos; }
  TSortBy orden{0, -1};

 protected:
  TCarpetaVirtualGPS(TTipoObjetoGPS kind, TElementoGPS* padre, TElementoGPS& tracks, TElementoGPS* rutas,
                     TTipoObjetoGPS kindArchivos, const char* path, int titleLine, TboolConfig* visible,
                     TSortByConfig* ordenConfig);
  // The file manager's count when stored files are asked for.
  int TieneArchivos(TObtenHijosParams* params) const;

  TElementoGPS& tracks;
  TElementoGPS* rutas;  // null for the activities
  TElementoGPS* archivos = nullptr;  // owned
  TSortByConfig* ordenConfig;
};

// The loaded tracks that are activities, then the stored activity files.
class TVecActivities : public TCarpetaVirtualGPS {
 public:
  TVecActivities(TElementoGPS* padre, TElementoGPS& tracks);

  int GetLoadedChilds(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  bool GetIconEx(TParamsGetIcon& p) override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Desplaza_Orden_hijo(TElementoGPS* e, int delta) override;
  // A track that is already an activity is refused.
  bool Aceptas_Drag(TElementoGPS& e, bool copy) override;
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Saca_Hijo(TElementoGPS& e) override;
  // The newest stored activity: the first file, descending into date
  // groups; empty when there is none.
  TStringNomFitx GetLatest();
  virtual bool EsActividades() const { return true; }
};

// The loaded tracks that are not activities and the loaded routes, sorted as
// one list, then the stored track and route files.
class TVecTurutas : public TCarpetaVirtualGPS {
 public:
  TVecTurutas(TElementoGPS* padre, TElementoGPS& tracks, TElementoGPS& rutas);

  int GetLoadedChilds(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  bool GetIconEx(TParamsGetIcon& p) override;
  // A track to the track collection, anything else to the routes.
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  // Only the two collections are asked.
  bool Saca_Hijo(TElementoGPS& e) override;
  virtual bool EsTurutas() const { return true; }
};
