#pragma once
// TVecBalizas: the collection of open waypoint files (kind 27, "Balizas"),
// with the active file that new waypoints go to. Files are owned or borrowed
// as added. This is the collection as the document uses it; the folder of
// stored files, the opening of the active file, drops, menus and proximity
// searches come with the rest of the waypoints model.
//
// TVecBalizasPOIs: the POI and speed-camera folders ("POIs"), built without
// a parent.

#include "elements/waypoints/balizas.h"
#include "elements/waypoints/elementogpsvecpw.h"
#include "foundation/text/vectors.h"
#include "model/tree/sortby.h"

class DString;
class TIndiceMapas;
class TMonitorProc;
class TRectCoord;

class TVecBalizas : public TElementoGPSvecPw {
 public:
  explicit TVecBalizas(TElementoGPS* parent);
  ~TVecBalizas() override;

  int Numero() const override { return hijos.Numero(); }
  TBalizas& operator[](int i) { return static_cast<TBalizas&>(hijos[i]); }
  const TBalizas& operator[](int i) const { return static_cast<const TBalizas&>(hijos[i]); }

  // When own, the collection becomes the file's parent and owns it; the
  // file goes to the view at pos (-1 appends). Returns the index; the text
  // is not used (nothing is refused).
  int Anyade(TBalizas& b, DString& msg, int pos, bool own);
  // Adds the file, owned, at the end unless a file with the same path
  // (ignoring case) is open; true when added.
  bool Anyade_Archivo_Balizas(TBalizas& b);
  // The first open file whose path equals path ignoring case, or -1.
  int Pos_WPTs(const TStringNomFitx& path) const;
  // Removes (destroying an owned file) the file at i; the active file is
  // forgotten when it was that one.
  bool Elimina(int i);
  void Set_Active(TBalizas* b) { activa = b; }
  // Some open file has a path or holds waypoints.
  bool HayWpts() const;
  // Exactly one file is open and it is the active one.
  bool IsOnlyActiveWpts() const;
  // The active file when still open, else null: opening or creating the
  // default active file comes with the waypoints model.
  TElementoGPS* BalizasUserC();
  TElementoGPS* BalizasUserA(DString& notice);
  // Widens r by the visible files, the active one only with conActiva;
  // true when some waypoint was taken in.
  bool Incre_Extremos_B(TRectCoord& r, bool conActiva);
  // Sets dist to -1; the search itself comes with the waypoints model.
  bool Busca_Proximidad(const TPuntoCoord& p, float a, float b, float& dist, VectorS<TBaliza*>& found);
  void ClearManagerFiles(bool) {}  // the folder of stored files comes with the waypoints model
  void SetIndiceMapas(TIndiceMapas* im) { indiceMapas = im; }
  TIndiceMapas* GetIndiceMapas() const { return indiceMapas; }

  bool IsFile() const override { return false; }
  // Also forgets the active file.
  void Vacia() override;
  bool Saca_Hijo(TElementoGPS& e) override;
  // Also the spare waypoint.
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool IsActiveElem(const TElementoGPS& e) const override { return activa && &e == activa; }
  TTipoObjetoGPS Tipo_Obj_Hijo() const override { return togBalizas; }
  void SetSortBy(const TSortBy& s) override { sortBy = s; }
  bool GetSortBy(TSortBy& s) override;
  // Every open file, visible or not.
  bool Incre_Extremos(TRectCoord& r) override;

 protected:
  TBaliza sobrante{nullptr};  // the spare waypoint
  TBalizas* activa = nullptr;  // not owned
  TSortBy sortBy{0, -1};
  TIndiceMapas* indiceMapas = nullptr;  // not owned
};

class TVecBalizasPOIs : public TVecBalizas {
 public:
  TVecBalizasPOIs();
  ~TVecBalizasPOIs() override;

  // Opens the folders: comes with the waypoints model; true meanwhile.
  bool Init(TMonitorProc* mon);
};
