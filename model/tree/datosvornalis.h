#pragma once
// TDatos_Vornalis: what the element tree and the code below the document ask
// of it. The document lives above the tree and installs itself at start;
// without it, nothing is created or added.

#include <cstdint>

#include "foundation/runtime/funcevent.h"
#include "model/fields/enumcampo.h"
#include "model/tree/tipoobjetogps.h"

class DString;
class IDCcoord;
class TElementoGPS;
class TElementoGPSMultipleProps;
struct TPointIG;
class TGeoCode;
class TPuntoCoord;
class TStringNomFitx;
class TStringErr;
class TTipoInvalidate;
class TValCampo;
class TVectorComandas;
struct TParamsRetValCampo;

class TDatos_Vornalis : public TBasePostExecute {
 public:
  virtual ~TDatos_Vornalis() = default;

  // ---- The document's operations, in slot order ----
  // Document-wide data fields; false for a field it does not answer.
  virtual bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p);
  // The message box of the document: the platform's flags and answers;
  // 0x40000000 in flags shows nothing and answers 1. Without a box, 1.
  virtual int MessageBoxGPS(const char* text, const char* caption, int flags, int extra, const char* extraText);
  // The place of a position; false: no geocoder here.
  virtual bool Coords_a_Geocode(const TPuntoCoord& p, float radius, TGeoCode& out, int a, unsigned short b,
                                float c, float d);
  // Elements changed (elem, or all when null): the views refresh.
  virtual void Modificado_Objetos(bool flag, TElementoGPS* elem) = 0;
  // Every view repaints, wholly or in part.
  virtual void InvalidateAll(TTipoInvalidate* kind) = 0;
  virtual void Invalidate(TTipoInvalidate* kind) = 0;
  virtual double GetEscalaPorcent() { return 1.0; }
  virtual double GetEscalaMPix() { return 1.0; }
  // Whether a kept pointer still designates an element the document holds;
  // by identity, kind unused. Main thread. With no collections, none is.
  virtual bool Verifica_Objeto(const TElementoGPS* p, TTipoObjetoGPS kind);
  // The external interface's extra answer; false: not filled here.
  virtual bool MensajeVornalisAPI_F_2(const char* request, DString& answer);
  // The outside temperature; false: none known.
  virtual bool GetTemperature(float& t);
  // The context menus of vector, elevation and track editing; false: none.
  virtual bool SetMenuPopupEditMapaVectorial(TVectorComandas& cmds, bool a, bool b, IDCcoord& dc);
  virtual bool SetMenuPopupEditRelive(TVectorComandas& cmds, bool a, IDCcoord& dc);
  virtual bool SetMenuPopupEditTrack(TVectorComandas& cmds, bool a, IDCcoord& dc);
  // The command server's text commands, asked on its connection threads;
  // here "Error:Not available".
  virtual void MensajeVornalisAPI_F(const char* text, DString& reply);
  // Which clicks on the map are reported to the program that asked (main
  // thread); nothing here.
  virtual void SetNotificaClicks(bool simple, bool doble);
  // Main thread: a numbered command of the command server, as the
  // controller hands it over; nothing here.
  virtual void ExecVornalisAPI_datos(int number, const DString& text);
  // The first loaded element whose file name equals path; null here.
  virtual TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& /*path*/) { return nullptr; }

  // ---- The selection the controller keeps in the document ----
  // The selected and the edited element (not owned); null for none.
  virtual TElementoGPS* Objeto_Seleccionado() const { return seleccionadoBase_; }
  virtual void Set_Objeto_Seleccionado(TElementoGPS* e) { seleccionadoBase_ = e; }
  virtual TElementoGPS* Objeto_Editando() const { return editandoBase_; }
  virtual void Set_Objeto_Editando(TElementoGPS* e) { editandoBase_ = e; }
  // The document's multiple selection; null when it has none.
  virtual TElementoGPSMultipleProps* Seleccion_Multiple() { return nullptr; }
  // While a polyline set is being edited: the track to select in place of
  // e when e is one of the edited track's lines (e itself otherwise)...
  virtual TElementoGPS* Seleccion_En_Edicion(TElementoGPS* e) { return e; }
  // ...the set follows a new selection (its current line and point)...
  virtual void Selecciona_En_Edicion(TElementoGPS* /*e*/, int64_t /*sub*/) {}
  // ...and its current point; false when no set is being edited.
  virtual bool Punto_En_Edicion(int64_t& /*punto*/) const { return false; }
  // Track-editing mode: the editor takes up track e.
  virtual void Edita_Track(TElementoGPS* /*e*/) {}
  // ---- What a click on the map asks of the data ----
  // The waypoint nearest to pixel within the pick distance; dist in pixels,
  // -1 for none. None here.
  virtual TElementoGPS* Localiza_Baliza(const TPointIG& pixel, const TPuntoCoord& pos, float& dist, IDCcoord& dc);
  // The visible route under pixel: its waypoint index or its leg (-1 for
  // none); dist in pixels. None here.
  virtual TElementoGPS* Localiza_Ruta(const TPuntoCoord& pos, float& dist, int& wptIndex, const TPointIG& pixel,
                                      int& legIndex, IDCcoord& dc);
  // e is a roadbook waypoint, the label of one track point; pos gets its
  // exact position.
  virtual bool EsBalizaRoadbook(const TElementoGPS& e, TPuntoCoord& pos) const;
  // The root's containers: 0 the map set, 1 the tracks, 2 the waypoint
  // files, 3 the routes; null for any other index, and here.
  virtual TElementoGPS* ElemRaiz(int i);
  // The node of the loaded elements, the document's face in the data tree;
  // null here.
  virtual TElementoGPS* GetLoadedElements();
  // The waypoint that point i of track carries; null when none.
  virtual TElementoGPS* Baliza_Punto_Track(TElementoGPS& track, int i);
  // The front-most visible map holding pos within radius metres; null.
  virtual TElementoGPS* Busca_Mapa_En(const TPuntoCoord& pos, float radius);
  // The calibration point of the primary map drawn within tolerance pixels
  // of pixel, or -1; map gets the primary map (null: none open).
  virtual int Localiza_Punto_Calibracion(IDCcoord& dc, int tolerance, const TPointIG& pixel, TElementoGPS*& map);
  // What a click finds inside map at pos: a tile or an elevation layer built
  // from it; null when the map answers itself, with sub its vector object
  // (-1 none).
  virtual TElementoGPS* Busca_Objeto_en_Mapa(TElementoGPS& map, TPuntoCoord& pos, IDCcoord& dc, long long& sub);
  // e is a map whose vector data may be edited.
  virtual bool EsMapaVectorialEditable(TElementoGPS& e);

  // A new, empty element of the class of kind, its parent pointer set to
  // parent but not inserted there. Null for a kind without a class
  // (EsTipoCreable) and without a document.
  static TElementoGPS* CreaElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent);
  // Kinds 0, 1, 2, 3, 6, 7, 8, 18, 31, 33, 35, 36, 48, 51, 53, 73 and 93.
  static bool EsTipoCreable(TTipoObjetoGPS kind);

  // Adds e to the document's collection of its kind, which becomes its
  // parent. False, with a text in err, when the kind cannot be added.
  virtual bool Anyade_Objeto(TElementoGPS& e, TStringErr& err) = 0;

  // The document in use; null until one installs itself.
  static TDatos_Vornalis* Documento();
  static void SetDocumento(TDatos_Vornalis* d);

 protected:
  // Called only for the kinds of EsTipoCreable.
  virtual TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) = 0;

 private:
  TElementoGPS* seleccionadoBase_ = nullptr;
  TElementoGPS* editandoBase_ = nullptr;
};
