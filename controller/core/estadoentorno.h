#pragma once
// What the command-state query reads outside the controller: the map view,
// the document's collections, the moving objects, the device protocols and
// the services built above the controller. The controller cannot link them,
// so it asks this interface; the program installs an implementation that
// knows them, and tests install a fake.
//
// TEstadoEntornoNada answers "nothing there" to every question: no view (so
// the map is not shown), no data, no maps, no fleet, no protocol, no edited
// set, empty undo stack. It is what a controller without an installed
// implementation asks.

class TElementoGPS;

// What a device protocol may allow; one capability per question the
// protocol object answers.
enum class TCapacidadProtocolo {
  RivezoRud,         // the moving map
  Bajar_Track,
  Bajar_Balizas,
  Bajar_Rutas,
  Enviar_Balizas,
  Enviar_Rutas,
  Enviar_Track,
  Preguntar_Version,
  Apagar,
  PonerEnHora,
  Borrar_Track,
  Borrar_Waypoints,
  Borrar_Rutas,
  Nombre_Usuario,
  ControlPanel,
};

class TEstadoEntorno {
 public:
  virtual ~TEstadoEntorno() = default;

  // ---- The map view ----
  // The view is missing or shows nothing.
  virtual bool Vista_Vacia() const = 0;
  virtual bool Vista_Is_Zoom_In_Enabled() const = 0;
  virtual bool Vista_Is_Zoom_Out_Enabled() const = 0;
  // Steps in the view's zoom history.
  virtual int Vista_Zoom_Previo_Numero() const = 0;
  // The view's moving-map pan state (0 none).
  virtual int Vista_Estado_Desplaza_RivezoRud() const = 0;

  // ---- The document ----
  virtual bool Datos_Vacio() const = 0;
  virtual int Tracks_Numero() const = 0;
  virtual int Rutas_Numero() const = 0;
  virtual int Conjuntos_Numero() const = 0;
  virtual bool HayFotos() const = 0;
  // Elements in the document's photo-folder container.
  virtual int Fotos_Carpetas_Numero() const = 0;
  // The document holds an element whose file is `file`.
  virtual bool Busca_Elemento_GPS_nom(const char* file) const = 0;
  // e lies inside a track, a vector map or a route of the document.
  virtual bool Pertenece_Track(const TElementoGPS* e) const = 0;
  virtual bool Pertenece_Mapa_Vectorial(const TElementoGPS* e) const = 0;
  virtual bool Pertenece_Ruta(const TElementoGPS* e) const = 0;
  // Elements in the multiple selection, and whether each may be copied.
  virtual int MultiSel_Numero() const = 0;
  virtual bool MultiSel_FreeToCopy() const = 0;
  // Vector layers of the document, counting their layers.
  virtual int Capas_Vectoriales_Numero() const = 0;

  // ---- Maps and the map index ----
  virtual int Mapas_Numero() const = 0;
  // No map, or a single empty one.
  virtual bool Mapas_EsVacio() const = 0;
  // Maps in the drawing order, and maps painted.
  virtual int Mapas_Numero_Orden() const = 0;
  virtual int Mapas_Numero2() const = 0;
  virtual bool Mapas_HayVectoriales() const = 0;
  virtual int Mapas_Vectoriales_Numero() const = 0;
  virtual bool Mapas_HayMapasParaRouting(int kind) const = 0;
  virtual int IndiceMapas_GetCountryListCount() const = 0;
  virtual bool IndiceMapas_HayMapasRutablesOnRoad() const = 0;

  // ---- Waypoint files and elevation models ----
  virtual int Balizas_Numero() const = 0;
  virtual bool Balizas_HayWpts() const = 0;
  // Waypoints in the first waypoint file (0 without one).
  virtual int Balizas_Primero_Numero() const = 0;
  // The user's waypoint list; null without waypoint files.
  virtual TElementoGPS* Balizas_User() const = 0;
  virtual int Relieves_Numero() const = 0;
  // Elevation model i is a triangulation without a grid.
  virtual bool Relieve_EsTIN(int i) const = 0;

  // ---- Tracks beyond the controller's own selection ----
  // The track and segment at point `punto` of e: false when e has no track
  // or the track no segment there; otherwise the segment's index and the
  // track's segment count.
  virtual bool Track_Tramo(TElementoGPS* e, int punto, int& tramo, int& numTramos) const = 0;
  // A track point other than an end point is selected.
  virtual bool TrackPuntSelectedNoExtremo() const = 0;
  // e is sorted by data field `campo`.
  virtual bool Sort_By_isChecked(TElementoGPS* e, int campo) const = 0;

  // ---- The polyline set under editing ----
  virtual bool EditSet_Existe() const = 0;
  virtual bool EditSet_MostarHerramientasEnabled() const = 0;
  virtual bool EditSet_Puede_Nuevos_Poligonos() const = 0;
  virtual bool EditSet_Puede_Nuevas_Lineas() const = 0;
  virtual bool EditSet_Puede_Nuevos_Puntos() const = 0;

  // ---- Device protocols ----
  // The protocol of a port (-1: the current port) exists, and allows c.
  virtual bool Protocolo_Existe(int puerto) const = 0;
  virtual bool Protocolo_Admite(int puerto, TCapacidadProtocolo c) const = 0;

  // ---- The fleet of moving objects ----
  virtual bool Flota_EsActivo() const = 0;
  virtual bool Flota_EsActivo(int link) const = 0;
  virtual bool Flota_EsActivoPos() const = 0;
  virtual bool Flota_EsActivoNoSim() const = 0;
  virtual bool Flota_EsActivoTolbrin() const = 0;
  virtual int Flota_GetTriplogStatus() const = 0;
  virtual bool Flota_PermitidoPlay() const = 0;
  virtual bool Flota_GetOdoData(int odometer) const = 0;
  virtual bool Flota_HayMovilVirtualPartner() const = 0;

  // ---- The selected moving object ----
  virtual bool Movil_Existe() const = 0;
  // e is the selected moving object.
  virtual bool Movil_Es(const TElementoGPS* e) const = 0;
  virtual bool Movil_EsActivo() const = 0;
  virtual bool Movil_Navegacion_Activada() const = 0;
  virtual bool Movil_Puede_Navegar_Atras() const = 0;
  virtual bool Movil_Puede_Navegar_Siguiente() const = 0;
  virtual bool Movil_Grabando_Tramo_Extra() const = 0;
  virtual bool Movil_Tiene_Track_Grabacion() const = 0;
  virtual bool Movil_Tiene_Wpt_Actual() const = 0;
  // Attached files of the current waypoint.
  virtual int Movil_Wpt_Actual_Adjuntos() const = 0;

  // ---- Other services ----
  virtual bool Clipboard_Paste_Enabled_Text() const = 0;
  // False without the document's private clipboard.
  virtual bool Clipboard_Paste_Enabled_vornaObj() const = 0;
  virtual int Undo_Numero() const = 0;
  virtual int Undo_NumeroRedo() const = 0;
  virtual bool Audio_GetSoundMute() const = 0;
  virtual bool RecordMacro_isOn() const = 0;
  // False when e is not remote data.
  virtual bool RemoteData_HasProviders(const TElementoGPS* e) const = 0;
  // The flight logbook's show-all switch.
  virtual bool Logbook_ShowAll() const = 0;
  // The cloud window exists and is visible.
  virtual bool Nuvols_Visible() const = 0;
};

class TEstadoEntornoNada : public TEstadoEntorno {
 public:
  bool Vista_Vacia() const override { return true; }
  bool Vista_Is_Zoom_In_Enabled() const override { return false; }
  bool Vista_Is_Zoom_Out_Enabled() const override { return false; }
  int Vista_Zoom_Previo_Numero() const override { return 0; }
  int Vista_Estado_Desplaza_RivezoRud() const override { return 0; }

  bool Datos_Vacio() const override { return true; }
  int Tracks_Numero() const override { return 0; }
  int Rutas_Numero() const override { return 0; }
  int Conjuntos_Numero() const override { return 0; }
  bool HayFotos() const override { return false; }
  int Fotos_Carpetas_Numero() const override { return 0; }
  bool Busca_Elemento_GPS_nom(const char*) const override { return false; }
  bool Pertenece_Track(const TElementoGPS*) const override { return false; }
  bool Pertenece_Mapa_Vectorial(const TElementoGPS*) const override { return false; }
  bool Pertenece_Ruta(const TElementoGPS*) const override { return false; }
  int MultiSel_Numero() const override { return 0; }
  bool MultiSel_FreeToCopy() const override { return true; }
  int Capas_Vectoriales_Numero() const override { return 0; }

  int Mapas_Numero() const override { return 0; }
  bool Mapas_EsVacio() const override { return true; }
  int Mapas_Numero_Orden() const override { return 0; }
  int Mapas_Numero2() const override { return 0; }
  bool Mapas_HayVectoriales() const override { return false; }
  int Mapas_Vectoriales_Numero() const override { return 0; }
  bool Mapas_HayMapasParaRouting(int) const override { return false; }
  int IndiceMapas_GetCountryListCount() const override { return 0; }
  bool IndiceMapas_HayMapasRutablesOnRoad() const override { return false; }

  int Balizas_Numero() const override { return 0; }
  bool Balizas_HayWpts() const override { return false; }
  int Balizas_Primero_Numero() const override { return 0; }
  TElementoGPS* Balizas_User() const override { return nullptr; }
  int Relieves_Numero() const override { return 0; }
  bool Relieve_EsTIN(int) const override { return false; }

  bool Track_Tramo(TElementoGPS*, int, int&, int&) const override { return false; }
  bool TrackPuntSelectedNoExtremo() const override { return false; }
  bool Sort_By_isChecked(TElementoGPS*, int) const override { return false; }

  bool EditSet_Existe() const override { return false; }
  bool EditSet_MostarHerramientasEnabled() const override { return false; }
  bool EditSet_Puede_Nuevos_Poligonos() const override { return false; }
  bool EditSet_Puede_Nuevas_Lineas() const override { return false; }
  bool EditSet_Puede_Nuevos_Puntos() const override { return false; }

  bool Protocolo_Existe(int) const override { return false; }
  bool Protocolo_Admite(int, TCapacidadProtocolo) const override { return false; }

  bool Flota_EsActivo() const override { return false; }
  bool Flota_EsActivo(int) const override { return false; }
  bool Flota_EsActivoPos() const override { return false; }
  bool Flota_EsActivoNoSim() const override { return false; }
  bool Flota_EsActivoTolbrin() const override { return false; }
  int Flota_GetTriplogStatus() const override { return 0; }
  // The fleet always allows playback.
  bool Flota_PermitidoPlay() const override { return true; }
  bool Flota_GetOdoData(int) const override { return false; }
  bool Flota_HayMovilVirtualPartner() const override { return false; }

  bool Movil_Existe() const override { return false; }
  bool Movil_Es(const TElementoGPS*) const override { return false; }
  bool Movil_EsActivo() const override { return false; }
  bool Movil_Navegacion_Activada() const override { return false; }
  bool Movil_Puede_Navegar_Atras() const override { return false; }
  bool Movil_Puede_Navegar_Siguiente() const override { return false; }
  bool Movil_Grabando_Tramo_Extra() const override { return false; }
  bool Movil_Tiene_Track_Grabacion() const override { return false; }
  bool Movil_Tiene_Wpt_Actual() const override { return false; }
  int Movil_Wpt_Actual_Adjuntos() const override { return 0; }

  bool Clipboard_Paste_Enabled_Text() const override { return false; }
  bool Clipboard_Paste_Enabled_vornaObj() const override { return false; }
  int Undo_Numero() const override { return 0; }
  int Undo_NumeroRedo() const override { return 0; }
  bool Audio_GetSoundMute() const override { return false; }
  bool RecordMacro_isOn() const override { return false; }
  bool RemoteData_HasProviders(const TElementoGPS*) const override { return false; }
  bool Logbook_ShowAll() const override { return false; }
  bool Nuvols_Visible() const override { return false; }
};
