#pragma once
// TDatos_Vornalis_PC: the desktop document, holder of every loaded element by
// kind and of the working state the main controller keeps beside them. It is
// no element itself: its root in the tree is the loaded-elements node.
// Exactly one exists; it installs itself as the document at construction and
// removes itself at destruction. Main thread only.
//
// Members of subsystems not built yet are left out, and so are their rules
// in Verifica_Objeto, the node's children, the fields and the memory total:
//   - simulador3D, editTrack (track editor state): omitted;
//   - simulador3D: omitted;
//   - fotos, friends, adsController, indiceMapas, storageElements,
//     tablaProximidades, clipboard, facebookRef/facebookElem, configManager:
//     owned pointers declared only, always null;
//   - the flight logbook, the global vector layers, the cloud-sync service,
//     the device protocols' message texts and the caches of the map views
//     and symbols: not asked;
//   - the coordinates manager's document and the week-day and month
//     names: not set.

#include <cstdint>
#include <functional>
#include <vector>

#include "elements/folders/conjuntoelems.h"
#include "elements/folders/vecrutas.h"
#include "elements/folders/cjtotracks.h"
#include "elements/dem/relieves.h"
#include "elements/mapset/cjtocharts.h"
#include "elements/waypoints/balizas.h"
#include "elements/waypoints/vecbalizas.h"
#include "elements/tracks/ruta.h"
#include "devices/livegps/flota/controlflota.h"
#include "foundation/coords/rectcompact.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/document/animador09.h"
#include "model/tree/carpetas.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps.h"
#include "model/tree/garbage.h"
#include "model/tree/tipoarchivos.h"
#include "model/tree/undo.h"

class DStringCP;
class IDCcoord;
class TAForm_VeduzIZU;
class TAltServer;
class TClipboardObjsVorna;
class TCjtoFotos;
class TConfigManagerMain;
class TContenedor;
class TDatosDiaCalendario;
class TDatosGPSActual;
class TDatosMovilRivezoRud;
class TGeoCode;
class TDifTemps;
class TRuta;
class TEditTrack;
class TEventoGPSb;
class TFacebookElem;
class TFriends;
class TInAppAdsController;
class TIndiceMapas;
class TItemElemRectRet;
class TListStorageElements;
class TMapa;
class TMonitorProc;
class TRectCoord;
class TTablaProximidades;
class TTrack;
class TTrackRutaBase;
class TVisor_Vornalis_Comun;

class TDatos_Vornalis_PC;

// The loaded-elements node: the document's visible root in the tree. It
// lists the collections (or their children, in the flat layout) without
// owning them.
class TLoadedElements : public TElementoGPS {
 public:
  static constexpr int kIcono = 32;
  static constexpr int kComandaRecientes = 509;

  TLoadedElements(TDatos_Vornalis_PC& datos);
  ~TLoadedElements() override;

  void Nom__Elemento(DString& out) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* /*params*/) const override { return 1; }
  bool GetIconEx(TParamsGetIcon& p) override;
  // Only maps move, and only in the flat layout.
  bool Desplaza_Orden_hijo(TElementoGPS* e, int pasos) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
  TElementoGPS* GetPadreArbolDatos(TElementoGPS* e, bool activity) override;

  TDatos_Vornalis_PC& datos;
  bool hijosMostrados = false;
};

class TDatos_Vornalis_PC : public TDatos_Vornalis {
 public:
  // The empty element: what the map frame selects when a click picks
  // nothing, so the selection is never null. Always alive.
  class TElementoGPSvacio : public TElementoGPS {
   public:
    TElementoGPSvacio() : TElementoGPS(togNinguno, nullptr) {}
  };

  // Where the memory figures come from; tests give their own. A missing
  // source leaves its field unanswered.
  struct TFuentes {
    // Free physical memory in bytes.
    std::function<uint64_t()> memoriaLibre;
    // Virtual memory the process uses, in bytes.
    std::function<uint64_t()> memoriaVirtualUsada;
    // Fields 275, 276 and 277: the product's friendly name, version and
    // build number; false when not known.
    std::function<bool(TEnumCampo f, DString& out)> producto;
  };

  // controller may be null (tests): the collections then have no parent and
  // the forwards do nothing. form is kept for the window layer.
  explicit TDatos_Vornalis_PC(TVisor_Vornalis_Comun* controller, TAForm_VeduzIZU* form = nullptr);
  ~TDatos_Vornalis_PC() override;
  TDatos_Vornalis_PC(const TDatos_Vornalis_PC&) = delete;
  TDatos_Vornalis_PC& operator=(const TDatos_Vornalis_PC&) = delete;

  // ---- The interface ----
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Modificado_Objetos(bool flag, TElementoGPS* elem) override;
  void InvalidateAll(TTipoInvalidate* kind) override;
  void Invalidate(TTipoInvalidate* kind) override;
  double GetEscalaPorcent() override;
  bool Verifica_Objeto(const TElementoGPS* p, TTipoObjetoGPS kind) override;
  bool Anyade_Objeto(TElementoGPS& e, TStringErr& err) override;
  TElementoGPS* Objeto_Seleccionado() const override { return objetoSeleccionado; }
  void Set_Objeto_Seleccionado(TElementoGPS* e) override { objetoSeleccionado = e; }
  TElementoGPS* Objeto_Editando() const override { return objetoEditando; }
  void Set_Objeto_Editando(TElementoGPS* e) override { objetoEditando = e; }
  TElementoGPSMultipleProps* Seleccion_Multiple() override { return &multiSeleccion; }

  // ---- Queries ----
  // e passes Verifica_Objeto until popped, though outside the tree.
  void PushObjAuxVerif(TElementoGPS* e);
  void PopObjAuxVerif(TElementoGPS* e);
  // The elements of kind under the waypoint files, the track and route
  // folder, the activities and the profile sets, in that order.
  void ObtenTodosElemsTipo(VectorP<TElementoGPS>& out, TTipoObjetoGPS kind, bool soloVisibles);
  void ObtenTodosElems_Trk(VectorP<TTrack>& out);
  // The elements of one kind to paint, in painting order: ordinary tracks,
  // then the navigated one over them; routes; waypoint files.
  void GetElemsPintar(TTipoObjetoGPS kind, VectorP<TElementoGPS>& out);
  // Bytes in use: the collections and the document itself.
  int Memoria_Usada();
  // Names the collections in the current language.
  void Init_Nombres();
  // The bitmap e's icon request fills in; null when none.
  TDibIG* GetIconD(TElementoGPS& e);
  TElementoGPS* GetElementoArbol(TElementoGPS* e) { return e; }
  bool HayFotos() const;
  // The track element stands for: itself when a loaded track, the parent of
  // a track point (its index into pointIndex when given), a track held by a
  // profile set; null otherwise.
  TTrack* Busca_Vuelo(TElementoGPS* element, int* pointIndex);

  // ---- Saving, closing and autosave (datosvornalis_guardar.cpp) ----
  // The save-all dialog, shown by the window layer: `listed` are the
  // elements the user is asked about, `checked` their boxes (all set on
  // entry; the dialog clears the ones the user unchecks). Answers
  // TElemsIO::kIDYES, kIDNO or kIDCANCEL; the no button is offered only
  // with allowNo. Any other answer counts as cancel.
  using TCallbackGuardarTodo = int (*)(void* ctx, VectorP<TElementoGPS>& listed, std::vector<bool>& checked,
                                       bool allowNo);
  using TCallbackMessageBoxGPS = int (*)(void* ctx, const char* text, const char* caption, int flags, int extra,
                                         const char* extraText);

  // flags 1: Modificado(true) is asked, else Modificado(false). Waypoint
  // files, tracks, routes, maps, in that order.
  void GetElemParaGuardar(VectorP<TElementoGPS>& out, int flags);
  // As above, plus the profile sets' members; flags 2 leaves the maps out.
  void Obten_Modificados(VectorP<TElementoGPS>& out, int flags);
  bool Guarda_Elementos(VectorP<TElementoGPS>& list, bool each);
  // Saves the modified elements that may be saved without the user: in
  // place, or a copy in the folder of new files for those never saved.
  // True when something was saved.
  bool Guarda_Elementos_autoguardar();
  // The collections forget their cached folder listings.
  void ClearManagerFiles(bool b);
  // Closes the elements whose file is gone; never one that has no file yet
  // or that holds unsaved changes.
  void Cierra_Elementos_Inexistentes();
  // Ask with the save-all dialog, then save what the user left checked.
  // True to go on closing; false when cancelled, when the dialog cannot be
  // shown or when saving failed. `list` must not own its elements.
  bool Guarda_Vuelos_Preguntando_(bool allowNo);
  bool Guarda_Rutas_Preguntando(bool allowNo);
  bool Guarda_Mapas_Preguntando(bool allowNo);
  bool Guarda_Obetos_Preguntando(VectorP<TElementoGPS>& list, bool allowNo);
  bool Guarda_Mapa_Preguntando(TMapa& map, bool allowNo);
  // The files the cloud sync leaves alone, separated by ";": the live
  // recording's, then every file with unsaved changes.
  DString GetIgnoreFiles();
  // Also installed in TElemsIO, so that its questions go the same way.
  void SetCallbackMessageBox(TCallbackMessageBoxGPS fn, void* ctx);
  int MessageBoxGPS(const char* text, const char* caption, int flags, int extra, const char* extraText) override;
  void SetCallbackGuardarTodo(TCallbackGuardarTodo fn, void* ctx);

  // ---- Creating, opening and adding elements ----
  // Options mark of a name made in this process by the drop handler
  // ("ISTREAM:<id>:/name"); without it such a name came from outside.
  static constexpr const char* kOpcionStreamInterno = "/istream";
  // Names carrying a memory handle ("ISTREAM:", "rmap:") only make sense
  // inside this process: true when path has none, or when it is a stream
  // name marked as made here. Compared ignoring case.
  static bool NombreAdmitido(const TStringNomFitx& path, const char* options);
  // Creates, reads on the calling thread and inserts one file; null with
  // the reader's or the collection's text in err. Nothing is left
  // half-inserted.
  TElementoGPSfile* Abre_Archivo_pr(TTipoObjetoGPS kind, TStringNomFitx& path, const char* options, TStringErr& err,
                                    TMonitorProc* mon);
  // A file already loaded is opened again: only maps react.
  void Reabriendo_Archivo(TElementoGPS& e);
  // Opens a map into charts ("/hide": invisible). The map index is not
  // built yet: no second try at an indexed path, no overview list.
  TElementoGPSfile* Abrir_Archivo_Chart(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon,
                                        const char* options);
  bool Anyade_Archivo_Balizas(TBalizas& file);
  // Opens the POI and speed-camera folders.
  void Abre_BalizasPoi(TMonitorProc* mon);
  // The interchange reader (GPX, KML, KMZ) is not built yet: always null,
  // with err saying so.
  TElementoGPS* Abrir_Perfil_xml(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, ETipoArchivo kind);
  // The set's tracks, waypoint files and routes are listed by the
  // collections too, borrowed: the set stays their parent and owner. The
  // set must be held by conjuntos. Always true.
  bool Conjunto_Arbol_Anyade(TConjuntoElemsGPS& set);
  // Undoes that for a closing set (e of kind 59), or for one member (e's
  // parent of kind 59): the removal's result. True in every other case.
  // Must come before the set or member is destroyed.
  bool Conjunto_Arbol_Cierra(TElementoGPS& e);
  // Renames e and writes it to the new file, which replaces the old one.
  // The name keeps the old extension unless it brings one of the same
  // kind. False when refused (read-only, or a file that may not be
  // deleted), when the name does not change, when the user declines to
  // overwrite, or when writing fails: then name and old file stay.
  bool Renombra_Elemento(TElementoGPS* e, const char* newName);
  // e when it is a waypoint of a waypoint file, of a route or of a profile
  // set. Tracks hold no waypoints yet.
  TElementoGPS* Busca_Waypoint(TElementoGPS* e);
  // Elevation models and moving objects are not held yet: null.
  TElementoGPS* Busca_Relieve(TElementoGPS* e);
  TElementoGPS* Busca_RivezoRud(TElementoGPS* e);
  // Busca_Mapa: the maps that elevation models carry are not held yet.
  TElementoGPS* Busca_MapaRel(TElementoGPS* e);
  // The active waypoint file; a notice from choosing it is shown.
  TElementoGPS* BalizasUserA(bool);
  // The first loaded element whose file name equals path: maps, tracks,
  // waypoint files, routes, then the profile sets.
  TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& path) override;
  TElementoGPS* Busca_TrackRuta(TElementoGPS* e);
  TElementoGPS* Busca_Ruta(TElementoGPS* e);
  TElementoGPS* Busca_Balizas(TElementoGPS* e);
  TElementoGPS* Busca_Mapa(TElementoGPS* e);
  bool DatosVacio(bool allowActiveOnly);
  bool SoloCargadoActiveWPT();

  void SetFuentes(const TFuentes& f) { fuentes = f; }
  TVisor_Vornalis_Comun* Controlador() const { return controlador; }

  // ---- Ground altitudes (datosvornalis_alturas.cpp) ----
  // Context of a single-position lookup run as a task.
  struct TDatosAlturaSuelo {
    TDatos_Vornalis_PC* datos;
    const TPuntoCoord* punto;  // borrowed
    float porDefecto;
    float resultado;
  };
  // Context of a track's ground altitudes run as a task.
  struct TDatosAlturaSueloTrack {
    TDatos_Vornalis_PC* datos;
    TTrack* track;  // borrowed
    int contados = 0;
    bool SobreescribirGPS = false;
  };
  // Ground altitude at p from the open elevation models, porDefecto where
  // none covers it (callers pass -9999). comoTarea runs the lookup as a
  // modal task, behind a progress window only past 2 s.
  float Altura_Suelo(const TPuntoCoord& p, bool comoTarea, float porDefecto);
  // Ground altitudes of the track element stands for. True when a point got
  // one; mensaje gets the text for the user. Without a track, false (the
  // height servers come with the terrain model).
  bool Calcula_Altura_Suelo(TElementoGPS& element, TAltServer* servidor, DString& mensaje, bool marcarModificado,
                            bool sobreescribirGPS);
  static bool funcAlturaSueloTrack(void* contexto, TStringErr& err, TMonitorProc* mon);
  static bool funcAlturaSuelo(void* contexto, TStringErr& err, TMonitorProc* mon);
  // Raises the route's waypoints to the ground (never lowers them) and
  // drapes its legs into the profile; false, unchanged, without a model.
  bool Calcula_Alturas_Ruta(TRuta& ruta);
  // Waypoints over a model get its altitude. False with a text in err when
  // none did; the list is then unchanged.
  bool CalculaAlturasWaypoints(TBalizas& wpts, TStringErr& err);
  // With only grid models open, ground altitudes for every track lacking them.
  void Proyecta_Vuelos();

  // ---- Route and track conversions (datosvornalis_conversiones.cpp) ----
  static constexpr double kVelocidadTrackDefecto = 10.0;  // m/s
  static constexpr double kEspaciadoMinimo = 0.9;         // metres between track points
  // Fills track from the route: from its waypoints, or from its profile when
  // it has one. Times run at 10 m/s from now.
  void Convierte_Ruta_a_Track(TRuta& ruta, TTrack& track, bool flag);
  // Appends copies of the route's waypoints to wpts.
  void Convierte_Ruta_a_Waypoints(TRuta& ruta, TBalizas& wpts);
  // Fills subtrack with the stretch of track that passes every route
  // waypoint in order, each within its following radius. False, subtrack
  // untouched, when one is never passed.
  bool Extrae_Subtrack_por_Ruta(const TTrack& track, const TRuta& ruta, TTrack& subtrack);
  // Passes a change of datum (-1: the working one) to everything held: the
  // map index is not built yet.
  void Cambia_Datums_Todo(int desde, int hasta);
  // Whether e may be edited; a signed element asks the user.
  bool Pregunta_Firma_Editable(TElementoGPS& e, bool siempre);

  // ---- Sub-maps and sub-elevation models (datosvornalis_submapas.cpp) ----
  // Context of the elevation cut task.
  struct TDatosCrearSubDEM {
    TRelieve* relieve = nullptr;  // not owned
    Tdem* dem = nullptr;          // the grid the cut fills
    TRectCoordi rect;
    explicit TDatosCrearSubDEM(const TRectCoordi& r) : rect(r) {}
  };
  static bool func_crear_subdem(void* contexto, TStringErr& err, TMonitorProc* mon);
  // True when exactly one map is open; otherwise tells why not.
  bool MsgUnSoloMapaRaster();
  // Cuts r out of fuente's vector data into destino's (null fuente: the
  // only open map, asking for the file name). False when there is no
  // single source or it holds no vector data, as every map does until the
  // vector maps are built.
  bool CrearSubmapaSelect(TMapa* fuente, TMapa& destino, const TRectCoord& r, bool flag, TMonitorProc* mon);
  // The name offered for a cut of the model read from path:
  // "sector-" + its file name, extension "VDEM".
  static TStringNomFitx NombreSubDEM(const TStringNomFitx& path);
  // Cuts r out of the only open elevation model and offers to save it.
  // Nothing with no model or several.
  void CrearSubDEMSelect(const TRectCoordi& r);
  // Paints the vector lines of every open model, in list order.
  void Pinta_Relieve_Vect(IDCcoord& dc);
  // Offers each open model for saving; false at the first refused.
  bool Guardar_Relieves_Preguntando(bool allowNo);
  // ---- Picking and area search (datosvornalis_pick.cpp) ----
  // Widens rect by the loaded elements; with soloCentrables only the kinds
  // the "Vistas" settings let the view centre on, retried with all kinds
  // when that leaves it empty. A single spot is grown by 5000 m.
  void Incre_Extremos(TRectCoord& rect, bool soloCentrables);
  // The waypoint of the first visible file whose nearest waypoint lies
  // within Pixeles_Seleccion of pixel, else a live mobile's home waypoint
  // under 10 pixels; null when none. dist: pixels, -1 for none.
  TBaliza* Localiza_Baliza(const TPointIG& pixel, const TPuntoCoord& pos, float& dist, IDCcoord& dc) override;
  // list's waypoint nearest pos when it beats best (pixels, in and out,
  // negative for none); null otherwise.
  TBaliza* Compara_Punto_Balizas(TBalizasBase& list, const TPuntoCoord& pos, float& best, const TPointIG& pixel,
                                 IDCcoord& dc);
  // The visible route under pixel: exactly one of wptIndex and legIndex is
  // 0 or more when a route is returned; dist in pixels.
  TRuta* Localiza_Ruta(const TPuntoCoord& pos, float& dist, int& wptIndex, const TPointIG& pixel, int& legIndex,
                       IDCcoord& dc) override;
  // A TRkBaliza; the waypoint of a loaded track's point; charts' front map.
  bool EsBalizaRoadbook(const TElementoGPS& e, TPuntoCoord& pos) const override;
  TElementoGPS* ElemRaiz(int i) override;
  TElementoGPS* GetLoadedElements() override { return loadedElements; }
  TElementoGPS* Baliza_Punto_Track(TElementoGPS& track, int i) override;
  TElementoGPS* Busca_Mapa_En(const TPuntoCoord& pos, float radius) override;
  int Localiza_Punto_Calibracion(IDCcoord& dc, int tolerance, const TPointIG& pixel, TElementoGPS*& map) override;
  TElementoGPS* Busca_Objeto_en_Mapa(TElementoGPS& map, TPuntoCoord& pos, IDCcoord& dc, long long& sub) override;
  bool EsMapaVectorialEditable(TElementoGPS& e) override;
  // The map index's frame nearest pixel. Without a map index, index -1.
  void Localiza_Extremo_Chart_Proximo(const TPointIG& pixel, float& dist, int& index, IDCcoord& dc);
  // The first loaded elevation model covering pos (visible ones only unless
  // todos), -1 for none.
  void Localiza_Relieve_Proximo(const TPuntoCoord& pos, int& index, bool todos);
  // Kept in the interface: index -1, no element.
  TElementoGPS* Localiza_Zona_Proxima(const TPuntoCoord& pos, float& dist, const TPointIG& pixel, int& index,
                                      IDCcoord& dc);
  // The waypoints near pos for proximity alarms; true when found holds any.
  bool Busca_Proximidad(const TPuntoCoord& pos, float limit1, float limit2, float& nearest,
                        VectorS<TBaliza*>& found);

  // ---- Area search (datosvornalis_busca.cpp) ----
  // Options of Busca_Lista_Objetos_En: the waypoints of indexed waypoint
  // files; the text as an address in every country of the country list;
  // the text as an address or place in the open maps.
  static constexpr int kBuscaEnBalizas = 128;
  static constexpr int kBuscaDireccionEnPaises = 256;
  static constexpr int kBuscaDireccionDirecta = 512;
  // The waypoint part stops once results holds this many.
  static constexpr int kMaxResultadosBusca = 1000;
  // Answers asked of the maps per address search, and per refinement of a
  // place found directly.
  static constexpr int kMaxRespuestasDireccion = 100;
  static constexpr int kMaxRespuestasRefinadas = 10;
  // Object kind of an address or place found directly (one found through
  // the country list has the address kind, togGeoCode).
  static constexpr int kTipoLugarBuscado = 66;
  // Appends to results the indexed objects in rect whose names match text
  // (scale goes to the map index), then, with the options, the waypoints
  // of the indexed waypoint files whose name or description holds text,
  // and the addresses and places the maps find for text. A stop of the
  // monitor ends the waypoint part; what was found stays. The address
  // searches always run to their end.
  void Busca_Lista_Objetos_En(const TRectCoord& rect, float scale, const DString& text,
                              VectorP<TItemElemRectRet>& results, int flags, TMonitorProc* monitor);

  // ---- Calendar days (datosvornalis_calendario.cpp) ----
  // Fills a day of the calendar: a day with no range gets local midnight
  // to one day later (kept in d), then the waypoints and tracks that fall
  // in it are listed. Kind 2 only resets the statistic.
  void GetDatosDiaCalendario(TDatosDiaCalendario& d);
  // ---- Addresses, countries and thermals (datosvornalis_geocode.cpp) ----
  // The address at p, from the open maps.
  bool Coords_a_Geocode(const TPuntoCoord& p, float radius, TGeoCode& out, int a, unsigned short b, float c,
                        float d) override;
  // The positions of an address, appended to out; the number found. Kind 0
  // is the current position: a copy placed there, and 1.
  int Geocode_a_Coords(const TGeoCode& g, VectorP<TGeoCode>& out, int flags, int max, DStringCP& text);
  // Searches a stored address again when its position is not usable (or
  // it is kind 0, or auto-routing wants its POI text); true when it ends
  // with a usable position.
  bool ReCalcula_Coord_Geocode(TGeoCode& g);
  // Bit 1: the default routing map's address index has postcodes; bit 2:
  // the map index knows a country.
  int GetAdvGeocodingCaps();
  // The map index's countries, sorted, and the one to preselect (-1: none;
  // "DefaultCountry" is then emptied). True when the list is not empty.
  bool GetCountryList(VectorS<DString>& out, int& selected);
  // No country keyboard of the document itself.
  const char* GetCountryKeyboard() { return nullptr; }
  // The default routing map's keyboard layout, else the language's.
  const char* GetCountryMapKeyboard();
  bool IsRightToLeft();
  // The network category of the road under the selected mobile (-1: none).
  void RefreshNetCategory();
  // The thermals of track as waypoints of the active waypoint file, asking
  // first when it already holds some.
  void Exporta_Waypoints_Termicas(const TTrack& track);

  // ---- Track playback and moving-map start (datosvornalis_play.cpp) ----
  // The played element; cleared (null) once it is no longer among the
  // tracks and routes.
  TTrackRutaBase* GetAnimationTrack();
  // One playback tick of ms for the replaying mobile m. With port slot 0 on
  // the simulated port the position goes out as a "GGA" sentence to that
  // port; otherwise fix is filled and bFixNuevo set. True when the view
  // must be repainted.
  bool Ev_Timer_Animador(TDatosMovilRivezoRud& m, int ms, bool& bActualiza, TDatosGPSActual& fix, bool& bFixNuevo);
  // The replaying mobile of the played element; with all, one for every
  // track (null when the played element is not among them).
  TDatosMovilRivezoRud* Ini_Simulador(bool all);
  // Switches the moving map of port on or off.
  void Inicia_Moving_Map(TTrack* track, bool bGPS, bool bYaLeyendo, int port);
  // The track recording the moving map into path, made when not loaded.
  TTrack* Crea_Track_RivezoRud(const TStringNomFitx& path, bool& bNuevo);

  // ---- Sending elements to devices and by mail (datosvornalis_enviar.cpp) ----
  // The text-input dialog (a window, shown by the window layer): true when
  // accepted, with text changed. Without one every question is cancelled.
  using TCallbackInputGPS = bool (*)(void* ctx, const char* prompt, const char* title, DString& text);
  void SetCallbackInput(TCallbackInputGPS fn, void* ctx);
  void Enviar_Balizas();
  void Enviar_Rutas();
  void Envia_Ruta_GPS(TRuta& route);
  void Enviar_Tracks();
  // Device storage is not held yet: false.
  bool Version_GPS();
  bool Envia_Archivo_PDA(const TStringNomFitx& file, bool flag, const TStringNomFitx* destination);
  bool Envia_Archivo_Email(const TStringNomFitx& file);
  // Not available.
  bool Envia_Archivo_BT(const TStringNomFitx&, const char*) { return false; }
  // ---- External command interface (datosvornalis_api.cpp) ----
  // Text commands of other programs, answered at once (see the command
  // server, devices/livegps/api). Any thread: those that read or change the
  // active waypoint file ("4" to "7") run on the main thread, and answer
  // "Error:Not available" when it cannot take them. Numbers are read
  // strictly: a field that is no finite number is refused.
  void MensajeVornalisAPI_F(const char* text, DString& reply) override;
  void SetNotificaClicks(bool simple, bool doble) override;
  // Main thread: the numbered commands 12, 13, 16, 18, 23 and 31; others,
  // and commands with refused fields, do nothing.
  void ExecVornalisAPI_datos(int number, const DString& text) override;
  // Main thread: a click on the map, reported when the mode asks for it.
  void MouseClickCallback(float lon, float lat, float alt, bool doubleClick);
  // Writes "command|data\n" to the click listener's socket: 0 written, 5
  // no listener (or one of another user) after 12 tries 20 ms apart, 6 the
  // write failed.
  int Trans_PipeVornaPort(const char* command, const char* data);
  // ---- Track stops (datosvornalis_paradas.cpp) ----
  // Labels where the track stood still: removes every roadbook waypoint of
  // its points (and its laps), then labels the start, each stop longer than
  // kParadaMinima where it began and where the movement resumed, and the
  // end. The labels live in the track until it is saved.
  static constexpr double kVelocidadParada = 0.277;  // m/s, strictly below
  static constexpr double kRadioParada = 50.0;       // m, strictly beyond
  static constexpr double kParadaMinima = 151.0;     // s, strictly longer
  void Calcula_Paradas_Track(TTrack& track);
  // The labels of one stop from point s to point e; `ultima`: the stop
  // reaches the end of the track.
  void Crea_Parada_Track(TTrack& track, int s, int e, bool ultima);
  // The first point at or after `desde` slower than kVelocidadParada; -1.
  static int Busca_Inicio_Parada(TTrack& track, int desde);
  // The first point after s farther than kRadioParada from it; -1.
  static int Busca_Fin_Parada(TTrack& track, int s);
  // The duration text of a stop: "2m ", "2h 5m ".
  static DString Texto_Duracion_Parada(double segundos);

  // ---- Vector-editing context menus (datosvornalis_menusedit.cpp) ----
  // Append to the context menu of line editing on the map, by what is
  // edited and selected; `editando`: the edit set has a selection. The edit
  // set is polilineasEditando when it is a TCjtoPolilineasCoords. True.
  bool SetMenuPopupEditMapaVectorial(TVectorComandas& menu, bool editando, bool track, IDCcoord& dc) override;
  bool SetMenuPopupEditRelive(TVectorComandas& menu, bool editando, IDCcoord& dc) override;
  bool SetMenuPopupEditTrack(TVectorComandas& menu, bool editando, IDCcoord& dc) override;
  // Two or more elements selected at once.
  void SetMenuPopupEditMapaVectorial_Multiple(TVectorComandas& menu, TElementoGPSMultipleProps& sel);
  // The track editor while tracks are edited as lines; borrowed.
  TEditTrack* editTrack = nullptr;

  // ---- Members, in the order they are built ----
  TCjtoCharts charts;
  // The open elevation models; linked both ways with charts.
  TRelieves relieves;
  // The folders go before the collections they list, whose children their
  // destructors hand back: so the collections are declared first.
  TVecTracks tracks;
  TVecRutas rutas;
  TVecActivities activities;
  TVecTurutas turutas;
  TVecBalizas balizas;
  TVecBalizasPOIs balizasPOIs;
  TEventoGPSb* eventoGPS = nullptr;  // owned; installed by the controller
  TControlFlota flota;
  TConjuntoElemsGPS conjuntos;
  TCjtoFotos* fotos = nullptr;
  TFriends* friends = nullptr;
  TInAppAdsController* adsController = nullptr;
  TIndiceMapas* indiceMapas = nullptr;
  VectorP<TElementoGPS> objsAuxVerif{4, 4, false};
  TElementoGPSvacio elementoVacio;
  TAnimador09 animador;
  TUndoEditElementoGPS undo;
  TBalizas balizasInfoPOI;
  TLoadedElements* loadedElements = nullptr;  // owned
  TListStorageElements* storageElements = nullptr;
  TTablaProximidades* tablaProximidades = nullptr;
  TTempsUTC tiempoUltimoEnvio;
  TClipboardObjsVorna* clipboard = nullptr;
  TFacebookElem* facebookRef = nullptr;
  TFacebookElem* facebookElem = nullptr;
  TConfigManagerMain* configManager = nullptr;
  TElementoGPS* polilineasEditando = nullptr;  // borrowed, as the three below
  TElementoGPS* objetoSeleccionado = nullptr;
  TElementoGPS* objetoEditando = nullptr;
  TElementoGPSMultipleProps multiSeleccion;
  TElementoGPSMultipleProps multiBorrando;
  TElementoGPS* camaraEsclava = nullptr;
  int32_t categoriaRed = -1;
  VectorP<TTrackRutaBase> trksGraficas{4, 4, false};
  VectorP<TElementoGPS> loadingElems{4, 4, true};
  TGarbage_TElementoGPS garbage;
  bool NotificaClickSimple = false;
  bool NotificaDobleClick = false;
  void* ctxAnimContenedor = nullptr;
  void (*callbackAnimContenedor)(void* ctx, TContenedor* c, TDifTemps* t, float speed) = nullptr;
  int (*callbackMessageBox)(void* ctx, const char* text, const char* caption, int flags, int extra,
                            const char* extraText) = nullptr;
  void* ctxMessageBox = nullptr;

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override;
  // Takes e out of the collection that lists it for its profile set,
  // without destroying it; false when none did.
  bool SacaMiembroConjunto(TElementoGPS& e);

 private:
  TVisor_Vornalis_Comun* controlador;
  TAForm_VeduzIZU* form;
  TFuentes fuentes;
  TCallbackGuardarTodo callbackGuardarTodo = nullptr;
  void* ctxGuardarTodo = nullptr;
  TCallbackInputGPS callbackInput = nullptr;
  void* ctxInput = nullptr;

  // The steps of Busca_Lista_Objetos_En (datosvornalis_busca.cpp).
  void Busca_Objetos_Indice(const TRectCoord& rect, float scale, const DString& text,
                            VectorP<TItemElemRectRet>& results, int flags, TMonitorProc* monitor);
  void Busca_Direccion_En_Paises(const DString& text, VectorP<TItemElemRectRet>& results);
  void Busca_Direccion_Directa(const DString& text, VectorP<TItemElemRectRet>& results);
};
