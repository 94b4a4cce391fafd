#pragma once
// TIndiceMapas: the index of the map, elevation and data files the program
// knows without loading them. It answers which indexed objects lie in an
// area, which countries the indexed maps cover and which dated entries fall
// in a calendar day.

#include <cstdint>

#include "foundation/coords/rectcoord.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/locks.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TDatosDiaCalendario;
// ---- Data-file entries and area search results ----

// A data file the index knows: its path, the object kind it holds (0 track,
// 1 route, 3 waypoint file) and the extent of its data.
class TIndexElemRect {
 public:
  TStringNomFitx path;
  int32_t Tipo = 0;
  TRectCoord Rect;

  TIndexElemRect() = default;
  TIndexElemRect(const TStringNomFitx& p, int32_t tipo, const TRectCoord& r) : path(p), Tipo(tipo), Rect(r) {}
  virtual ~TIndexElemRect() = default;
  TIndexElemRect(const TIndexElemRect&) = default;
  TIndexElemRect& operator=(const TIndexElemRect&) = default;

  // The file name with extension.
  const char* GetNomFitx() const { return path.nom_fitx_ext(); }
};

// One answer of an area search; the caller owns it.
class TItemElemRectRet : public TIndexElemRect {
 public:
  double Escala = 0.0;
  bool Remoto = false;
  DString Nombre;              // display name given by the document's search
  float Dist_Busqueda = -1.0f;  // metres to the searched point; < 0: not set
  TElementoGPS* Enlace = nullptr;  // not owned

  TItemElemRectRet() = default;
  TItemElemRectRet(const TItemElemRectRet& o) : TIndexElemRect() { *this = o; }
  // Path and kind of the entry; scale and remote cleared. The extent is
  // not copied: each search grows it by what the result stands for.
  TItemElemRectRet& operator=(const TIndexElemRect& e);
  // Path, kind, scale, remote, name and distance: neither the extent nor
  // the linked element.
  TItemElemRectRet& operator=(const TItemElemRectRet& o);

  // The display name when there is one, else the file name with extension.
  const char* GetNom() const { return Nombre.IsEmpty() ? GetNomFitx() : Nombre.c_str(); }

 private:
  void Copia(const TItemElemRectRet& o);
};

class TIndiceMapas : public TElementoGPS {
 public:
  explicit TIndiceMapas(TElementoGPS* parent);
  ~TIndiceMapas() override;

  // ---- Countries and calendar days ----
  // The countries the indexed maps cover, in the order the catalogue lists
  // them (the index's catalogue fills it in).
  VectorS<DString> paises{8, 8};
  // The countries, sorted, replacing out.
  void GetCountryList(VectorS<DString>& out) const;
  int GetCountryListCount() const { return paises.Numero(); }
  // Appends the index's dated entries of the day; the catalogue's dated
  // entries come with the index's model, none until then.
  virtual void GetDatosDiaCalendario(TDatosDiaCalendario& d);
  // ---- Data files and area search ----

  // Data-file entries (owned).
  VectorP<TIndexElemRect> Objetos{100, 100, true};
  // Held by every look-up and change of the lists; re-entrant.
  TCriticalSectionQOR CS_Indice;

  // Records a data file; returns the entry (owned by the index).
  TIndexElemRect* Anyade_Objeto(const TStringNomFitx& path, int32_t tipo, const TRectCoord& rect);
  // Appends to out the data-file entries whose extent overlaps rect (every
  // entry when all is set) and whose file name with extension holds the
  // filter, ignoring case; an empty or null filter passes every entry.
  void Busca_Lista_Objetos_EnK(const TRectCoord& rect, const char* filter, VectorP<TIndexElemRect>& out, bool all);
  // Appends a new result for each indexed object in rect whose name holds
  // the filter, with the object's extent; a radius below 0.5 lists them
  // wherever they lie.
  void Busca_Lista_Objetos_En(const TRectCoord& rect, float radius, const char* filter,
                              VectorP<TItemElemRectRet>& out);
};
