#pragma once
// TCjtoCharts: the set of open maps (kind 25, "Charts"). It owns every map
// in its load list, in the order opened, and keeps the drawing order as its
// children's view (index 0 in front). Closed maps go to deferred deletion.
// This is the set as the document uses it; reliefs, the primary-map rules,
// room making, routing, geocoding and painting come with the map set's own
// model.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "elements/maps/mapa.h"
#include "elements/waypoints/elementogpsvecpw.h"
#include "foundation/text/vectors.h"

class DStringCP;
class TBalizas;
class TGeoCode;
class TMapaVectorialFast;
class TIndiceMapas;
class TMonitorProc;
class TPuntoCoord;
class TRelieves;
class TStringErr;
class TThreadDetallado;

class TCjtoCharts : public TElementoGPSvecPw {
 public:
  // Not owned; set by the document right after construction.
  TRelieves* relieves = nullptr;
  TIndiceMapas* indiceMapas = nullptr;
  // The route-detail thread, null while there is none (its own subsystem
  // creates it).
  TThreadDetallado* threadDetallado = nullptr;

  explicit TCjtoCharts(TElementoGPS* parent);
  // Destroys the maps still open.
  ~TCjtoCharts() override;

  // Maps loaded, and maps painted (the drawing order).
  int Numero() const override { return propios.Numero(); }
  int Numero2() const { return hijos.Numero(); }
  // The map at i of the load list (0 the first opened).
  TMapa& operator[](int i) { return static_cast<TMapa&>(propios[i]); }
  const TMapa& operator[](int i) const { return static_cast<const TMapa&>(propios[i]); }
  TElementoGPS* ElemN(int i) override { return propios.Existe(i) ? &propios[i] : nullptr; }

  // Takes an opened map: owned, its parent the set, last in the load list
  // and in front of the drawing order. A map already in the set stays where
  // it is. True; refusals (room, reading) come with the map set's model.
  bool Anyade_Chart(TMapa& map, TStringErr& err, TMonitorProc* mon, const char* options);
  // Takes the map out of both lists and hands it to deferred deletion; true.
  // Asking to save a modified map comes with the map set's model.
  bool Cierra__Chart(TMapa& map, bool ask);
  // Moves the map to the primary end (the last) of the load list; a map not
  // in it changes nothing.
  void Set_Primario(TMapa* map);
  // Appends every loaded map modified since read.
  void Obten_Modificados(VectorP<TElementoGPS>& out);
  // No map, or a single empty one.
  bool EsVacio() const;
  int64_t Memoria_Total_Usada() { return MemoriaUsada(); }
  void Actu_Relieves() {}  // the map set's model fills it in
  bool HayVectoriales() const { return false; }  // the vector maps fill it in
  bool HayVectorialesPintables3D() const { return false; }  // the vector maps fill it in
  bool HayMapasParaRouting(int kind, VectorS<unsigned>* out) const;  // routing fills it in
  // Reads the maps' points of interest near p into out; none yet.
  int Lee_POIs_En_Coord(const TPuntoCoord& p, TBalizas& out, int n);

  // ---- Addresses ----
  // The default routing map, not owned: the fast vector format sets it when
  // it opens one; null while there is none.
  TMapaVectorialFast* mapaRoutingDefecto = nullptr;
  TMapaVectorialFast* GetDefaultRoutingMap() const { return mapaRoutingDefecto; }
  // The address at p: the first map of the drawing order that gives one
  // fills out. False when none does.
  bool Coords_a_Geocode(const TPuntoCoord& p, float radius, TGeoCode& out, int a, unsigned short b, float c,
                        float d);
  // The addresses matching query near ref, from the maps in drawing order
  // until max are found (max 0 or less: no limit); the number appended.
  int Geocode_a_Coords(TGeoCode& query, VectorP<TGeoCode>& out, int flags, int max, DStringCP& text,
                       TPuntoCoord& ref);
  // The front-most visible map that holds p within radius metres; kinds is
  // kept for the map kinds of the map set's model (-1: all). Null when none.
  TMapa* Busca_Mapa_En(const TPuntoCoord& p, float radius, int kinds);

  // ---- Background loading, as the main window shows it ----
  // A loader registers its monitor while it works, from any thread, and
  // takes it back before the monitor goes; the set never owns it.
  void Registra_Proceso(TMonitorProc* monitor);
  void Quita_Proceso(TMonitorProc* monitor);
  // A notice a map shows once when it first opens (its copyright terms).
  void Anyade_Aviso_Inicio(const char* text);
  // Busy when a registered monitor has not finished: percentage and text
  // are the first such one's, second the mean percentage of all of them.
  // pending: a registered monitor has not started yet. The view is kept for
  // per-view loading. Leaves the outputs alone when idle.
  bool EstadoProcesos(double& percentage, DString& text, double& second, bool& pending, void* view);
  // Takes the first waiting start notice; false when there is none.
  bool GetCopyrightStartMessages(DString& text);

  // Hands every map, the last first, to deferred deletion.
  void Vacia() override;
  // Moves a child of the drawing order by offset; with 0, whether a move is
  // possible.
  bool Desplaza_Orden_hijo(TElementoGPS* e, int offset) override;
  // No global field yet: the map set's model fills them in.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool IsFile() const override { return false; }
  TTipoObjetoGPS Tipo_Obj_Hijo() const override { return togMapa; }

 protected:
  // Deferred: a painting pass or a posted task may still hold the map. With
  // nobody above to defer to, at once.
  void Destruye(TElementoGPS* e) override;

 private:
  std::mutex procesosLock_;
  std::vector<TMonitorProc*> procesos_;
  std::deque<std::string> avisosInicio_;
};

// The state of the raster cell cache's workers, set by the cache as its
// downloads succeed or fail and as it starts and ends work; read by the
// main window from any thread.
class TVisorVornalisFormat_Cache {
 public:
  static bool isDownloadsOk();
  static bool isBusy();
  static void SetDownloadsOk(bool ok);
  static void SetBusy(bool busy);
};
