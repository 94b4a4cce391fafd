#pragma once
// TTrackRutaBase: the common base of tracks and routes, which map views,
// graphs, lists, playback and the live navigation call without knowing
// which of the two they hold. Every track and route is also an ordered
// list of waypoints: the route's own, or the roadbook points of a track.
// Where a question makes sense for only one of the two, the base gives a
// neutral answer and the subclass that knows better overrides it.

#include "elements/polylines/polilineacoords.h"
#include "elements/waypoints/balizasbase.h"
#include "foundation/bitmaps/colour.h"
#include "foundation/runtime/temps.h"
#include "model/fields/enumcampo.h"
#include "model/tree/sortby.h"

class TBaliza;
class TCamposPuntVol;
class TColorVariableParamsMC;
class TDatosPuntoTrack;
class TDibIG;
class TDifTemps;
class TPenIG;
class TRutaOnRoad;
class TStringNomFitx;
class TValCampo;
class segmento2D;
struct TParamsRetValCampo;

// One entry of the points-of-interest cache of a route.
struct TWptOverRoute {
  TBaliza* baliza = nullptr;  // not owned: it belongs to a waypoint file
  float distancia = 0.0f;     // metres from the route start
  int estado = 0;             // 0 to be searched, 1 found, 2 searched and none found
  int indicePunto = -1;       // nearest point: -1 not yet located, -2 none within 10000 m
};

class TTrackRutaBase : public TBalizasBase {
 public:
  // Entry 0 is for speed cameras, 1 to 5 for the configured categories.
  static constexpr int kNumWptsOverRoute = 6;

  // Colour of the line; routes made by the navigator use orange.
  TColorIG colorLinea{0};
  // The value-to-colour scale when painted by a data field; borrowed.
  TColorVariableParamsMC* colorVariable = nullptr;
  // A route the navigation made itself to recalculate on the road network.
  bool rutaNavegador = false;

  TTrackRutaBase(TTipoObjetoGPS kind, TElementoGPS* parent);
  ~TTrackRutaBase() override;

  virtual bool esActividad() const { return false; }
  virtual int NumeroPuntos() const { return 0; }
  virtual int NumberGraphPoints() { return NumeroPuntos(); }
  // Fractional point index at t: the fraction is the share of the way to
  // the next point. -1 when the line has no times.
  virtual float Posicion_TiempoF(const TTempsUTC& t, bool b) const;
  virtual float Posicion_Metros_Tiempo(TTempsUTC& t, bool b) const;
  virtual bool PuntoExiste(int i) const;
  virtual bool Retorna_Extremos_Campo(TEnumCampo f, double& min, double& max, bool b, int from, int to);
  virtual bool Track_sin_Fecha() const { return true; }
  // No time when the element has none there.
  virtual TTempsUTC Hora__Salida() const = 0;
  virtual TTempsUTC Hora__Llegada() const = 0;
  virtual TTempsLocal Temps_Punt_Local(int i) const;
  virtual TTempsUTC Temps_Punt_UTC(int i) const;
  virtual TTempsUTC Temps_Punt_UTC_2(int i, int j) const;
  virtual float TotalProjectedDistance() const { return -1.0f; }
  // Length in metres along the points; -1 when unknown.
  virtual double TotalDistance() const { return -1.0; }
  virtual float Distancia_Total_Hasta(int i) const;
  virtual float Distancia_Total_Hasta_2(int i, int j) const;
  virtual float Altura_En_Punto(int i);
  // Comment and picture of the lap or leg at point i.
  virtual DString Comentario_Tramo_2(int i, int j) const;
  virtual TDibIG* Imagen_Tramo_2(int i, int j, int& isWaypoint);
  virtual bool TieneDescripciones() const { return true; }
  // Point index at distance d; -1 when unknown.
  virtual int Posicion_Distancia(double d) const;
  // The lap around point i; false with the outputs untouched.
  virtual bool BuscaTramoPunto(int i, int& a, int& b) const;
  // The colour of the lap at point i; true with the outputs untouched.
  virtual bool GetTramoColor(int i, int& x, TColorIG& c) const;
  virtual bool Retorna_Val_Campo_Punto_2(TEnumCampo f, int i, int j, TValCampo& v, TParamsRetValCampo& p);
  virtual bool Vuelo_con_Alturas() const { return true; }
  virtual const char* GetIconName_2D() { return nullptr; }
  virtual void GetIconName_3D(TStringNomFitx& name);
  virtual bool EsRutaOnRoad() const { return false; }
  virtual TRutaOnRoad* GetRutaOnRoad() { return nullptr; }
  virtual bool EsRuta() const { return false; }
  // The line follows real geometry.
  virtual bool EsDetallada() const { return EsTrack() || EsRutaOnRoad(); }
  virtual bool EsTrack() const { return false; }
  virtual bool CalculaTiempos_Ruta(int i, double d, TDifTemps& a, TDifTemps& b, float x, float y) const;
  // Distances along the line between waypoints of the waypoint list.
  virtual float Distancia_hasta_wpt(int i) const { return Distancia_entre_wpt(0, i); }
  virtual float Distancia_entre_wpt(int i, int j) const;
  virtual float Distancia_desde_wpt(int i) const { return Distancia_entre_wpt(i, Numero() - 1); }
  virtual bool CalculaPendientes_Ruta(int i, double a, double b, double c, float& x, float& y, float& z) const;
  virtual float Ascenso_Acumulado_Entre_Wpt(int i, int j) const;
  virtual float Descenso_Acumulado_Entre_Wpt(int i, int j) const;
  virtual float Ascenso_Acumulado() const;
  virtual float Descenso_Acumulado() const;
  // Advance along the polyline rather than from waypoint to waypoint.
  virtual bool RutaPolilinea() const { return true; }
  virtual bool HayPolilinea_Tras_wpt(int i) const;
  // Searches the polyline after waypoint i; nothing to search here.
  virtual bool Localiza_Punto_Polilinea(int i, const TPuntoCoord& p, TDatosBuscarPunto& d);
  // Position and bearing distanceAlong metres from the start, on the leg
  // that routePos names; false with the outputs untouched.
  virtual bool Extrapola_Posicion(float routePos, float distanceAlong, TPuntoCoord& position, float& bearing);
  // The values d asks for at t; false when the element has none there.
  virtual bool Datos_Por_Tiempo(const TTemps64_UTC& t, TDatosPuntoTrack& d);
  // Widens r by the points from..to; nothing to widen here.
  virtual void Incre_Extremos_2(TRectCoord& r, int from, int to);
  virtual bool GetPilotName(DString& name);
  // Move t to the previous or the next marked moment; true when t moved.
  virtual bool Rew_Previus(TTemps64_UTC& t);
  virtual bool FF_Next(TTemps64_UTC& t);
  // Writes a minimal page next to the element's file (path becomes its
  // name with the extension "html"); always true, errors are dropped.
  virtual bool Generar_Report_HTML(TStringNomFitx& path);
  virtual void GetColorAndPen(TColorIG& c, TPenIG& pen) const;

  // The table of the extra values its points carry; null for a line whose
  // points carry none. After the table grew, ReallocaDatosExtra moves every
  // point's values into a block of the new size.
  virtual TCamposPuntVol* CamposExtraPuntos() { return nullptr; }
  virtual void ReallocaDatosExtra() {}

  // ---- Element ----
  void Vacia() override;
  bool GetSortBy(TSortBy& s) override;
  void RecalculateTodo() override {}
  // The element the line stands under in the data tree, as its parent
  // places lines and activities; null without a parent.
  TElementoGPS* GetPadreArbol() override;

  // Point index at t: a time 1 % or less past a point maps to it, any
  // later one to the next point; -1 outside the line.
  int Posicion_TiempoI(const TTempsUTC& t, bool b) const;
  // The six cache entries; created in their first state only when create
  // is true, else null until then.
  TWptOverRoute* GetWptsOverRoute(bool create);
  // Every entry to be searched again; the rest of the entries stays.
  void Reset_WptOverRoute();
  // Caption and picture of point i of a graph of n points; the last point
  // never gets a picture.
  void GetGraphPointCaption(int i, int n, DString& caption, TDibIG*& picture);

  // ---- Advancing a position along the line ----
  // After every fix: where along the line the traveller is. routePos is
  // the last waypoint reached plus the share of the next leg (-1 not
  // started, -0.5 far from the line); the caller keeps the state between
  // fixes. True when a waypoint was passed (or, on polylines, lost).
  bool Avanza_Posicion(float& routePos, int& segment, float& distanceDone, float& ascentDone, float& descentDone,
                       const TPuntoCoord& fix, bool& onLine, TPuntoCoord& linePoint, unsigned short projection,
                       int stopAtEnd, float& bearing, float searchRadius, int waypointStep);
  bool Avanza_Posicion_Polilinea(float& routePos, int& segment, float& distanceDone, float& ascentDone,
                                 float& descentDone, const TPuntoCoord& fix, bool& onLine, TPuntoCoord& linePoint,
                                 unsigned short projection, int stopAtEnd, float& bearing, float searchRadius);
  bool Avanza_Posicion_Baliza(float& routePos, float& distanceDone, float& ascentDone, float& descentDone,
                              const TPuntoCoord& fix, bool& onLine, TPuntoCoord& linePoint, unsigned short projection,
                              int waypointStep);
  // One pass over every leg's polyline; the nearest match wins.
  void Localiza_Punto_Ruta_Polilinea(bool nearOnly, const TPuntoCoord& fix, float margin, int stopAtEnd,
                                     float searchRadius, float lookAhead, unsigned short projection, bool& onLine,
                                     float& routePos, int& segment, float& distanceDone, float& ascentDone,
                                     float& descentDone, TPuntoCoord& linePoint, float& bearing);
  // The line through waypoint i that splits the angle of its legs, in
  // waypoint i's UTM zone; false with fewer than two waypoints.
  bool Calcula_Bisectriz_UTM(int i, segmento2D& line) const;
  // The extent a fix must lie near to be matched to the line.
  virtual const TRectCoord& ExtensionAvance() const { return rectangulo; }
  // ---- end of advancing ----

 protected:
  TSortBy ordenHijos{0, 1};

 private:
  TWptOverRoute* wptsOverRoute = nullptr;  // owned, kNumWptsOverRoute entries
};
