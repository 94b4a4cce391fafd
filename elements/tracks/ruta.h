#pragma once
// TRuta: the route, the element of kind 1: an ordered list of waypoints it
// owns, joined by legs. A leg is straight unless the waypoint at its start
// owns a leg polyline giving its shape. The route's own text file (RTE)
// is in ruta_rte.cpp.

#include <cstdint>
#include <memory>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/waypoints/baliza.h"
#include "foundation/text/dstring.h"

class TFicheroQOR;
class TMonitorProc;
class TStringErr;

class TRuta : public TTrackRutaBase {
 public:
  // The route's slot in a device's route table; -1 when none.
  int32_t route_number = -1;
  // Line width in pixels and on the ground (metres, -1 none) of its legs.
  int32_t line_width = 3;
  float line_width_metres = -1.0f;
  // Declaration of a flight task.
  TTempsUTC task_time;
  DString task_id;
  // Read from an OziExplorer route file: the own writer refuses to
  // overwrite it.
  bool from_ozi = false;
  // 1 when the contest scoring last found a closed figure.
  int32_t closed_figure = 0;
  // 1 for an FAI triangle.
  int32_t fai_mode = 0;
  // Where the first and last waypoint of a four-waypoint FAI triangle meet;
  // otherwise it follows the first waypoint.
  TPuntoCoord closing_point;
  // Further routes read from the same file; the routes folder takes them
  // when it takes this one.
  std::unique_ptr<VectorP<TRuta>> more_routes;
  // The route's slot on the device it was last sent to; 0 when none.
  int32_t posGuardar = 0;

  explicit TRuta(TElementoGPS* parent);
  // Also destroys the waypoints and their leg polylines.
  ~TRuta() override;
  TRuta(const TRuta&) = delete;
  // Waypoints, name and device number; presentation, task and profile stay.
  TRuta& operator=(const TRuta& other);

  using TBalizasBase::Anyade;
  // Takes b at pos (-1 appends), as its parent, without a modification
  // notice; returns the index.
  int Anyade(TBaliza& b, int pos) { return TBalizasBase::Anyade(b, pos, false); }

  // Exchanges the waypoints only, each then parented by its new route.
  void Swap(TRuta& other);

  // ---- Element ----
  bool IsFile() const override { return true; }
  bool EsRuta() const override { return true; }
  // A route keeps no times.
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }
  bool Es_Vacio() const override { return balizas.Numero() == 0; }
  int TieneHijos(TObtenHijosParams*) const override { return balizas.Numero(); }
  TElementoGPS* GetSubObjeto(int i) override;
  bool Clonate(TParamsClonate& p) const override;
  void TeModifique(TeModifiqueParam* p) override;
  bool Modificado(bool all) const override;
  // The waypoints and the ground profile; presentation and task stay.
  void Vacia() override;
  bool Aceptas_Drag(TElementoGPS& e, bool copy) override;
  int Dragable(int a, int b) const override;
  // A dropped route gives a copy of its waypoints and is deleted.
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Desplaza_Orden_hijo(TElementoGPS* e, int steps) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  // i = -1: the first waypoint with a position; null where none stands.
  TPuntoCoord* CoordPtr(int i) override;
  bool Punto_Interior(const TPuntoCoord&, float) override { return false; }
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo) override { return nullptr; }
  int Visible_Modificable() override { return 1; }
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  int64_t MemoriaUsada() override;
  // The route's file, then the files attached to its waypoints.
  void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) override;
  // Rubber-band legs to the cursor while waypoint a is moved (mode 1) or a
  // new waypoint is placed after it (any other mode).
  void Pinta_Drag(IDCcoord& dc, const TPointIG& cursor, int a, int mode) override;
  // The route's waypoint nearest p on a local plane, hidden ones too; null
  // for a route without waypoints.
  TBaliza* Localiza_Proxima_Baliza_P(const TPuntoCoord& p) override;

  // ---- Legs ----
  bool RutaPolilinea() const override;
  // Waypoint i must exist.
  bool HayPolilinea_Tras_wpt(int i) const override;
  // Waypoint i must exist and own a leg polyline.
  bool Localiza_Punto_Polilinea(int i, const TPuntoCoord& p, TDatosBuscarPunto& d) override;
  // The route points are each waypoint followed by its leg's vertices: the
  // index of the waypoint at point n, or -1 for a leg vertex or past the end.
  int Punto_Tiene_Baliza(int n) const;
  // Gives waypoint i a leg polyline of its own, styled as the route; the
  // route takes ownership.
  TPolilineaCoords& Crea_Polilinea_Tramo(int i);

  // The profile: the legs draped on the terrain, created empty on first
  // request. A point whose auxiliary datum is 1000 + k starts the leg from
  // waypoint k.
  TPolilineaCoords& GetPolilineaCoords();
  const TPolilineaCoords& GetPolilineaCoords() const { return const_cast<TRuta*>(this)->GetPolilineaCoords(); }

  // ---- Files (ruta_rte.cpp) ----
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) override;
  // Empties the route and reads path by its extension.
  bool LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly,
             const char* options) override;
  // Names the route after path and reads it.
  bool Lee_RTE(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly);
  // Appends what the stream holds; with extentOnly a z line ends reading
  // with the extent alone.
  bool Lee_RTE(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon, bool extentOnly);
  // A name without folder goes into the routes folder.
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, const char* options) override;
  // Writes the route's own file; the old file stays untouched unless the
  // whole route was written.
  bool Guarda_RTE(TStringErr& err, TMonitorProc* mon);
  bool Guarda_RTE(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon);
  bool GravaStream(TFicheroStreamElementoGPS& s) override;
  bool LeeStream(TFicheroStreamElementoGPS& s) override;

 private:
  std::unique_ptr<TPolilineaCoords> ground_profile;
  TBaliza* Ultima_Baliza();
};
