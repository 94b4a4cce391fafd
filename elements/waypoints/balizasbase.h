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
// Widens r by every waypoint of list with a position and its circle;
// false when none.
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

  // The nearest visible waypoint (see Localiza_Proxima_Baliza), or null.
  /* 178 */ virtual TBaliza* Localiza_Proxima_Baliza_P(const TPuntoCoord& p);

  // ---- Ordered list ----
  // A new empty waypoint appended, with a modification notice.
  TBaliza* Anyade();
  // Copies of every waypoint of the source appended, then one notice.
  void Anyade(const VectorP<TBaliza>& source);
  // The same from another list; nothing when it is this one.
  void Anyade(const TBalizasBase& other);
  // Empties the slot without moving the others and without destroying;
  // trailing holes are trimmed.
  bool Elimina_sinDesp_sinDelete(int i);
  // Index of the nearest visible waypoint by great-circle distance; of
  // equal distances the earliest wins. -1 when none is visible.
  int Localiza_Proxima_Baliza(const TPuntoCoord& p) const;
  // A unique name prefix + "%03d" (prefix null: the setting, "wpt" by
  // default), compared ignoring case with the list's names. A waypoint
  // without a name also takes the current time.
  void Set_Nombre_porDefecto(TBaliza& b, const char* prefix);
  // Sorts the positions with cmp (-1, 0, 1); the parent of position 0
  // becomes the parent of every waypoint. No notice.
  void Reordena(int (*cmp)(const TBaliza&, const TBaliza&));
  static int FuncOrdenarBalizas_latitud(const TBaliza& a, const TBaliza& b);
  // Closes the holes; order kept, parents of the waypoints and of their
  // containers made right.
  void CompactaQ();
  // The positions in reverse order.
  void Invierte();
  // Exchanges two positions; false when i equals j or one is outside.
  bool Swap(int i, int j);
  // Exchanges the whole waypoint vectors of two lists (ownership too); each
  // list becomes the parent of the waypoints it now holds.
  void Swap(TBalizasBase& other);
  // Sorted by name, then of each run of waypoints with the same name only
  // the last is kept; true when any went. Holes close when the vector has
  // room to spare. No notice.
  bool Delete_Repeated();
  // The file name has the extension "LOC".
  bool IsGeoCache() const;
  int Numero_Existentes() const;

  // ---- Element tree ----
  // The list's links leave the link table first.
  void PreDelete() override;
  bool PermisoBorrarArchivo() const override { return true; }
  bool Desplaza_a(TPuntoCoord& p, int sub, EFlagsDesplazaObj flags) override;
  void Cambia_Datums_Todo(int from, int to) override;
  int Indice_Subobjeto(const TElementoGPS* e) const override;
  // Refused while the list is read-only or sorted by a field other than
  // 0 (lists of kind 2 are never sorted); 0 steps is always true.
  bool Desplaza_Orden_hijo(TElementoGPS* e, int steps) override;
  TElementoGPS* CancelVectorQ(TElementoGPS& e) override { return &e; }
  void TeGuarde() override;
  void TeLei() override;
  // Waypoint files (their waypoints copied, the file deleted), waypoints
  // (taken over), attached files (to the container). Refused while the
  // element is to stay with its present owner.
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Elimina_SubObjeto(int i) override;
  int PuedeEmpilarPropUndo(TEnumCampo f) override;
  // No value list for the symbol of a whole list.
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  bool AnyadeSubCampos(TCampos& set, TEnumCampo f) override;
  // The presentation fields of the waypoints: merged when read, set on
  // every waypoint when changed.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  static bool EsCampoPresentacion(TEnumCampo f);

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
