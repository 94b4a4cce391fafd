#pragma once
// TBalizasBase: the ordered list of waypoints that waypoint files (and, with
// the rest of the tracks model, routes and tracks) are built on. A file
// element that owns its waypoints unless told otherwise; each waypoint it
// holds has it as parent. This is the list itself; fields, painting,
// proximity, sorting and the formats come with the rest of the waypoints
// model.

#include <cstdint>

#include "elements/waypoints/baliza.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogpsfile.h"

class TPuntoCoord;
class TContenedor;

// The kind of a waypoint list, kept as a number: 0 the ordinary list, 2 the
// waypoints of a route or a track; lists of kind 3 are left out of waypoint
// searches.
enum ETipoBalizas : int32_t {
  tbNormal = 0,
  tbRutaTrack = 2,
};

// The waypoint of list nearest p on a local plane, or null; shared by
// waypoint files and routes.
TBaliza* Baliza_Mas_Proxima(VectorP<TBaliza>& list, const TPuntoCoord& p);
// Widens r by every waypoint of list with a position; false when none.
bool Balizas_Incre_Extremos(const VectorP<TBaliza>& list, TRectCoord& r);

class TBalizasBase : public TElementoGPSfile {
 public:
  ETipoBalizas tipoBalizas = tbNormal;
  // Cleared by a profile set for the lists it takes in.
  bool esArchivo = true;
  // The own WPT writer then writes the W line alone for each waypoint.
  bool sinAdjuntosWPT = false;
  // Cache of the list's extent; the extent of a list without waypoints.
  TRectCoord rectangulo;

  TBalizasBase(TTipoObjetoGPS kind, TElementoGPS* parent);
  // Destroys the waypoints it owns.
  ~TBalizasBase() override;

  int Base() const { return balizas.Base(); }
  int Numero() const override { return balizas.Numero(); }
  bool Existe(int i) const { return balizas.Existe(i); }
  TBaliza& operator[](int i) { return balizas[i]; }
  const TBaliza& operator[](int i) const { return balizas[i]; }

  // Inserts b at pos (-1 appends; a taken position moves the following
  // ones back) and makes the list its parent; notify marks the list as
  // modified. Returns the index used.
  int Anyade(TBaliza& b, int pos, bool notify);
  // Removes the waypoint at i, destroying it when the list owns its
  // waypoints; false past the end.
  bool Elimina(int i);
  bool EliminaP_sinDelete(TBaliza* b) { return balizas.EliminaP_sinDelete(b); }
  void SetShouldDeleteTo(bool owns) {
    propietaria = owns;
    balizas.SetShouldDeleteTo(owns);
  }
  // The index of that waypoint, or -1.
  int Busca(const TBaliza* b) const { return balizas.Busca_Numero(b); }
  // The first waypoint whose name equals name ignoring case (ASCII), or -1.
  int Busca(const char* name) const;

  /* 178 */ virtual TBaliza* Localiza_Proxima_Baliza_P(const TPuntoCoord& p);  // the waypoints model fills it in

  bool IsFile() const override { return esArchivo; }
  // Also destroys the waypoints it owns.
  void Vacia() override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  TElementoGPS* ElemN(int i) override;
  // Takes e out without destroying it.
  bool Saca_Hijo(TElementoGPS& e) override;
  int64_t MemoriaUsada() override;

  // Widens r by every waypoint with a position; a list without waypoints
  // by its cached rectangle. False when neither gave anything.
  bool Incre_Extremos(TRectCoord& r) override;

  // Files attached to the list as a whole; created on demand, owned.
  TElementoGPS* GetContenedor(int i) override;
  TElementoGPS* CreateContenedor(TElementoGPS* e) override;
  TContenedor* Contenedor() const { return contenedor; }
  // An "a" line to the list's container, made first when there is none
  // (and dropped again when the line is refused).
  bool Lee_Linea_Contenedor(const DString& line);

 protected:
  VectorP<TBaliza> balizas{20, -50, true};
  bool propietaria = true;
  TContenedor* contenedor = nullptr;
};
