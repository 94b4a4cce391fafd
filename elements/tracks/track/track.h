#pragma once
// TTrack: the element of kind 0 that holds one recorded line, an ordered
// list of track points that it owns, with the flight header, the
// presentation, the laps, the categories (in the summary), the derived
// statistics, the signature state and the caches of the algorithms that
// run over the points. The roadbook waypoints in its waypoint list belong
// to their points.

#include "elements/tracks/camposxtra.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/resumenfuente.h"
#include "elements/tracks/trackresum.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/tracks/track/datosextraigc.h"
#include "elements/tracks/track/datospintartrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/vectors.h"
#include "model/tree/elemsio.h"
#include "tools/logbook/elevacion/cumulativeelevation.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/vectors.h"
#include "foundation/runtime/intervaltemps.h"

class TBaliza;
class TBalizas;
class TDatosFirmaIGC_md5_FicheroQOR;
class TDibIG;
class TFicheroQOR;
class TStringErr;
class TMonitorProc;
class IDCcoord;
class TPenIG;
class TPolar;
class TRuta;
class TListaTramosVol;
class TTramoTrack;
class TTramoTrackTerv;
class TDesvio;

class TTrack : public TTrackRutaBase, public TPuntosTrack, public TResumenFuente {
 public:
  // A thermal of the flight: its first and last point. The flight analysis
  // finds them (with the laps, which come with the rest of the model).
  struct TTermica {
    int32_t primero = 0;
    int32_t ultimo = 0;
    bool operator==(const TTermica& o) const { return primero == o.primero && ultimo == o.ultimo; }
    bool operator<(const TTermica& o) const { return primero < o.primero; }
  };
  VectorS<TTermica> termicas{4, 4};

  // The state of the aberrant-point filter of live fixes.
  struct tagABERRACION {
    int32_t ultimo = -1;
    int32_t segundo = -1;
    bool flag = false;
    float ultima_vel = -1.0f;
    float vel_maxima = 0.0f;
    float vel[10];
    TTemps64_UTC tiempo[10];
    TPuntoCoord pos[10];
    float valor[10];
  };

  VectorP<TPuntVol> points{500, -500, true};
  DString title;
  DString pilot_name;
  DString mobile_name;
  DString field_text_2727;
  DString field_text_2718;
  TStringNomFitx icon_2d;
  TStringNomFitx icon_3d;
  DString spare_text;
  TColorIG colour;
  TColorIG second_colour{0xFFFFFFFFu};
  TDifTemps utc_offset;
  bool utc_offset_set = false;
  DString takeoff_name;
  DString text_173;
  int32_t takeoff_number = -1;
  TDifTemps diary_time;
  bool has_passenger = false;
  DString passenger;
  int32_t passenger_number = -1;
  DString comments;
  DString text_157;
  DString gps_text;
  bool signed_ = false;
  bool own_signature = false;
  bool signing_barred = false;
  DString glider_type;
  DString glider_id;
  DString competition_id;
  DString competition_class;
  double mass = 0.0;
  int32_t age = 0;
  int32_t sex = 0;
  int32_t value_839 = 0;
  double vo2max = 0.0;
  DString profile_description;
  double k_drag = 0.0;
  bool header_flag = true;
  bool without_points = false;
  bool colours_by_lap = false;
  int32_t value_180 = -1;
  TTempsUTC header_date;
  TDifTemps header_duration;
  DString igc_security_record;
  TDatosExtra_IGC igc_extra;
  TPolar* polar = nullptr;  // owned
  DString text_140;
  TRuta* declared_task = nullptr;  // owned
  DString igc_text;
  // The extra fields its points carry.
  TCamposPuntVol extra_fields;
  TCjtoTramosVol laps;
  DString own_signature_tag;
  TDatosFirmaIGC_md5_FicheroQOR* signature_data = nullptr;  // owned
  int32_t thickness = 4;
  float real_width = -1.0f;
  float paint_value = 0.0f;
  float max_vario_typed = 0.0f;
  float min_vario_typed = 0.0f;
  int32_t min_altitude_typed = 0;
  int32_t max_altitude_typed = 0;
  float linear_distance_typed = 0.0f;
  int32_t header_value_a = 0;
  int32_t paint_state = 0;
  float typed_value_b = -1.0f;
  float typed_value_c = -1.0f;
  float energy_typed = -1.0f;
  bool header_bool = false;
  int32_t flight_number = 0;
  int32_t line_type = 0;
  DString line_type_text;
  TDibIG* line_type_bitmap = nullptr;
  DString device_info;
  bool trk_flag = false;
  int16_t points_projection = 0;
  TTrackResum summary{this, this};
  int32_t trk_value = -1;
  float recording_interval_time = 0.0f;
  float recording_interval_distance = 0.0f;
  bool with_altitudes = false;
  bool altitudes_checked = false;
  bool with_positions = false;
  bool with_ground_track = false;
  float max_altitude = 0.0f;
  float min_altitude = 0.0f;
  float max_vario = 0.0f;
  float min_vario = 0.0f;
  bool with_descriptions = false;
  float max_slope = 0.0f;
  float min_slope = 0.0f;
  int32_t last_enabled_point = -1;
  double energy = 0.0;
  double energy_climbing = 0.0;
  double energy_estimated = 0.0;
  double energy_estimated_climbing = 0.0;
  TDifTemps time_climbing;
  bool needs_recalc = true;
  bool needs_power_recalc = true;
  TBaliza* start_waypoint = nullptr;  // owned
  TBaliza* end_waypoint = nullptr;    // owned
  int32_t ozi_value_a = -1;
  int32_t ozi_value_b = -1;
  TColorIG ozi_colour{0u};
  bool live = false;
  bool live_paint = false;
  bool never_modified = false;
  void* paint_link = nullptr;
  tagABERRACION aberration_cache;
  TTemps64_UTC append_saved_until;
  int32_t reduction_count = 0;
  int32_t reduction_first = -1;
  int32_t reduction_last = -1;
  void (*on_destroy)(uint64_t) = nullptr;
  uint64_t on_destroy_data = 0;
  bool climb_from_points = true;
  TCronometro duration_timer{false, true};
  TCronometro stopped_timer{false, true};
  TCumulativeElevation elevation_accumulator{TCumulativeElevation::kFiltroMaxMin, points, UmbralAcumulacion()};
  // The smallest climb or descent counted, from the settings.
  static float UmbralAcumulacion();
  // Kept out of the flight logbook: the add-to-logbook command skips it.
  // Clear on a new track and on downloaded tracks.
  bool fueraDelLibro = false;

  // Under parent (null for a free-standing track): empty, with the next
  // colour of the default sequence, the configured thickness and every
  // category at its default.
  explicit TTrack(TElementoGPS* parent);
  // Frees what the track owns; the roadbook waypoints go with their points.
  ~TTrack() override;
  void PreDelete() override;
  // The configured pilot, glider and athlete data of a new track, and the
  // configured activity.
  void SetValoresDefecto();
  void Set_Color_Aleatorio();
  void Init_Cache_Aberracion();
  // The category fields 401 to 407 go into the summary; the others as the
  // line base answers them.
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  // The summary's entry of a category field; null when it has none.
  TCategoriaTrack* Categoria(TEnumCampo f);
  // The number of points, as the moving map asks it.
  int NumeroPuntos() const override { return NumPuntos(); }

  // Takes the point, which gets the track as its parent.
  void Anyade_Punto(TPuntVol* p);
  // Lays out the table's new entries and, when the block size changed,
  // moves every point's values into a block of the new size.
  void ReallocaDatosExtra() override;
  TCamposPuntVol* CamposExtraPuntos() override { return &extra_fields; }
  int NumPuntos() const { return points.Numero(); }
  TPuntVol& Punto(int i) { return points[points.Base() + i]; }
  const TPuntVol& Punto(int i) const { return points[points.Base() + i]; }

  int NumPuntosTrack() const override { return NumPuntos(); }
  const TPuntoCoord& PosicionPuntoTrack(int i) const override { return Punto(i).coord; }

  bool IsFile() const override { return true; }
  // Also destroys the points.
  void Vacia() override;
  bool Es_Vacio() const override { return points.Numero() == 0; }
  // The fields of point i (-15999 the last; other indexes are brought into
  // the track), then the point's own, then the track's. False without points.
  bool Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p) override;

  // The first point's time when it has one; the last point's time.
  TTempsUTC Hora__Salida() const override;
  TTempsUTC Hora__Llegada() const override;
  // The fractional point index at t, i + the share of the stretch to point
  // i + 1 already run; disabled laps are skipped (a point after one is
  // reached whole). -1 for fewer than two points and, unless outside is
  // allowed, for t before the first or after the last enabled point; after
  // it, that index + 0.5.
  double Posicion_TiempoFd(const TTemps64_UTC& t, bool fueraPermitido) const;
  // The index of the point at or before t; -1 as above.
  int Posicion_TiempoI(const TTemps64_UTC& t, bool fueraPermitido) const;
  // Marks are the points with attachments: back to 10 s before the nearest
  // one before the point at t, forward to the next one after it. Laps come
  // with the laps.
  bool Rew_Previus(TTemps64_UTC& t) override;
  bool FF_Next(TTemps64_UTC& t) override;
  // With two points or more, Incre_Extremos_Punts over all of them; else
  // the waypoint list's rectangle when it has one.
  bool Incre_Extremos(TRectCoord& r) override;

  // Some point carries a GPS or stored altitude.
  bool Vuelo_con_Alturas() const override;
  // Some point was already given a ground altitude (asked, with or without
  // an answer).
  bool Vuelo_con_TrackSuelo() const;
  // Times again from inicio, each point reached at velocidad (m/s) along
  // the great-circle legs; nothing for a speed that is not positive.
  void Asigna_Fecha_Velocidad(const TTemps64_UTC& inicio, double velocidad);
  // Becomes a copy of origen's points primero..ultimo (clamped to its
  // points); with cabecera also its name and extra-field table.
  void Asigna_Vuelo(const TTrack& origen, int primero, int ultimo, bool cabecera);
  // The values d asks for at t, between the two enabled points around it;
  // before the first point, the first point's; more than 1 s after the
  // last, the last point's with the past-the-end flag. Takes the read block.
  bool Datos_Por_Tiempo(const TTemps64_UTC& t, TDatosPuntoTrack& d) override;
  double TotalDistance() const override;
  // Metres from the first point to point i.
  double Distancia_Hasta(int i) const;

  // Speed at point i in m/s: its stored ground speed when above 0, else
  // Velocidad_Punto_Inst over the window; 0 for a missing point.
  double Velocidad_Punto(int i, bool backwardOnly, int ventana) const;
  // The index of the first point from `desde` within `distancia` metres of
  // pos (great circle); -1 when none. dist, when given, receives that
  // point's distance. The mode is kept for callers.
  int Localiza_Punto(int desde, const TPuntoCoord& pos, float distancia, int modo, float* dist) const;
  // One waypoint per thermal, appended to list at the thermal's first
  // position and named th1, th2, ... skipping the names list already holds.
  void Calcula_Balizas_Termicas(TBalizas& list) const;
  // The roadbook waypoint linked to point i; null when none or no point.
  TRkBaliza* RetoraBalizaPunto(int i);
  // The first point of the lap that holds point i: from point i (the last
  // point when i is beyond the end) back to the nearest point with a lap
  // header, or 0. -1 for an empty track; i itself when negative.
  // (Laps built by the recalculation are asked first once they exist.)
  int Punto_Inicio_Tramo(int i) const;

  // ---- Recalculation: everything derived from the points ----
  // Runs only while needs_recalc is set; takes the track's write block
  // (never over a read block of this thread: it then stays pending).
  // `statistics` adds maximum speed, slopes and energies; `distances`
  // recomputes every point's cumulative distances.
  void Recalculate(bool laps, bool statistics, bool distances, TMonitorProc* monitor);
  // The statistics too, when needs_power_recalc says they are stale.
  void RecalculateExt(TMonitorProc* monitor);
  void RecalculateTodo() override;
  void Inicializa_Variables_Globales_Recalculate();
  void RecalculateDistance(TMonitorProc* monitor);
  // Only the points still without a distance, from the last that has one.
  void UpdateDistances(TMonitorProc* monitor);
  void UpdateDistanceInPoint(int i);
  void RecalculateExtraDataTotals(TMonitorProc* monitor);
  void UpdateExtraDataTotals(int i);
  // Drops a heading field in which every point stores 0.
  void CheckRumbos();
  void CheckBalizas();
  void Revisa_Baliza_En_Punto(int i);
  // The start flag (i = 0) or the end flag, made or moved to point i.
  TBaliza* CreateBalizaStartEnd(int i);
  void CheckDescriptions();
  void RecalculateMaxSpeed(TMonitorProc* monitor);
  float CalculateMaxSpeedInPoint(int i);
  void RecalculateMaxSlope(TMonitorProc* monitor);
  void RecalculatePower(TMonitorProc* monitor);
  void Calcula_Potencias_En_Punto(int i, float& energy, float& estimatedEnergy, float& climbingEnergy,
                                  float& estimatedClimbingEnergy, float& climbingSeconds);
  // Flat stored vertical speeds give way to speeds from positions and times.
  void Revisa_Vario_MaxMin();
  void ApplyFiltersPROTO();
  // Smooths one numeric point field over the track; values that fail
  // `valid` are replaced by the output so far, points before the first
  // valid one get nullValue.
  void ApplyExponentialFilter(TEnumCampo field, float factor, float nullValue, bool (*valid)(const float&));
  // Steps whose full rules belong to the laps, times, statistics, colours,
  // wind and aberration filter; here they do what the recalculation needs.
  void RecalculateTimes();
  void RecalculateTimesInPointsWithNoTime();
  void Calcula_Rect_Extremos();
  void Calcula_Vientos() {}
  void PreCalculaColorVariable(int) {}
  // Seconds of the elapsed chronometer: first to last timed point.
  double TiempoPasado(bool) const;
  // Vertical speed at point i (m/s): the stored one when above -100, else
  // Calcula_Vario over the window; 0 for a missing point.
  float Vario(int i, int window) const;
  // Slope (ratio) of the step into point i; 0 without a horizontal step.
  float Calcula_Pendiente_Punto(int i) const;
  // Watts at point i; 0 while the track keeps no power model.
  float Potencia_Punto(int) const { return 0.0f; }
  bool IsStopped(int) const { return false; }
  // Offers v to the aberration cache; false when it is rejected.
  bool Cache_Aberracion_Calcula_Velocidad(float v, int kind);
  float Cache_Aberracion_Velocidad_Maxima() const { return aberration_cache.vel_maxima; }
  float Velocidad_Maxima() const { return summary.vel_maxima; }

  // Only points whose distance is unset get one (distances read from a file stay).
  bool keep_stored_distances = false;
  bool with_baro_altitude = false;
  float mean_time_per_point = -1.0f;
  float mean_distance_per_point = 0.0f;
  TRectCoord extent;
  // ---- end of recalculation ----

  // ---- What the summary asks of its track ----
  // Along the points as the last recalculation left them; the climbs from
  // the points or, when they carry none, from the summary.
  float TotalProjectedDistance() const override;
  float Ascenso_Acumulado() const override;
  float Descenso_Acumulado() const override;
  TTemps64_UTC Resumen_Salida() const override { return TTemps64_UTC(Hora__Salida()); }
  TTemps64_UTC Resumen_Llegada() const override { return TTemps64_UTC(Hora__Llegada()); }
  // A value no recalculation has given yet is not available to the summary.
  static float ParaResumen(float v) { return v < 0.0f ? TTrackResum::kValNA : v; }
  float Resumen_DistanciaProyectada() const override { return ParaResumen(TotalProjectedDistance()); }
  float Resumen_DistanciaTotal() const override { return ParaResumen(float(TotalDistance())); }
  float Resumen_Ascenso() const override { return ParaResumen(Ascenso_Acumulado()); }
  float Resumen_Descenso() const override { return ParaResumen(Descenso_Acumulado()); }
  // Stops are not told apart yet: the moving time is the whole time.
  float Resumen_VelocidadMedia(bool whole) override;
  bool Resumen_Extension(TRectCoord& r) override { return Incre_Extremos(r) || NumPuntos() > 0; }
  // ---- The own TRK file ----
  // File offset of the summary text, noted when reading or writing, so a
  // live recording can rewrite the line in place; -1 before.
  int64_t pos_resumen_trk = -1;
  // An "F" line ended the text.
  bool fin_texto_trk = false;
  // Size of the file being read, which bounds the points a header may ask
  // room for; -1 when unknown.
  int64_t tam_fichero_trk = -1;
  // Writes the whole file into an open file and closes it, committing only
  // a complete write. False, with err, for a track that may not be saved or
  // a write or close that failed.
  bool Guarda_TRK(TFicheroQOR& f, TMonitorProc* monitor, TStringErr& err);
  // Reads an open file line by line. soloCabecera asks for the header and
  // the first positioned point only; it is cleared when the file cannot
  // answer that way.
  bool Lee_TRK(TFicheroQOR& f, TStringErr& err, TMonitorProc* monitor, bool& soloCabecera);
  // One line of the file; the line's text is used up. parar is set when
  // reading must stop.
  bool Lee_Linea_TRK(DString& line, EProyeccion& sistema, int& palabrasResumen, bool& parar, int64_t offset,
                     int& datum, bool& soloCabecera, TStringErr& err);
  // Index in the summary's category list of field f (401-407); -1 when absent.
  int GetCatNcampo(TEnumCampo f) const;
  // The profile values of the "m" line (six decimals set on text).
  void GeneraPerfil_TRK(DString& text) const;
  bool LeePerfil_TRK(const DString& text);

  // ---- Points entering one at a time, and live recording ----
  // The point index that stands for the last point.
  static constexpr int kUltimoPunto = -15999;
  // Takes p and puts it at index (-1, or any index outside the points: at
  // the end). With crecer the extent and the altitude range grow and the
  // change is notified, which recalculates. Returns the index p got.
  int Anyade_Punto(TPuntVol& p, int index, bool crecer);
  // The same with a copy of p, made by the track.
  int Anyade_Punto_cp(const TPuntVol& p, int index, bool crecer);
  // Appends a fix: a fix older than the last point goes in time order; a
  // repeat of a point already held (same instant within 1 ms, closer than
  // 2 m) is refused with -1 and the caller keeps p. Takes the track's write
  // block: readers on other threads never see it half done.
  int Anyade_Punto_Temps(TPuntVol& p);
  // The same with a copy; a refused copy is destroyed.
  int Anyade_Punto_Temps_cp(const TPuntVol& p);
  // False for a repeat (see above). pos receives the place of a point
  // older than the last one whenever it was looked for.
  bool Verifica_Posicion_Punto_Temps_Anterior(const TPuntVol& p, int& pos);
  // Appends a copy to a track used as a ring of at most capacidad points:
  // once full, the oldest point object is reused for the new one.
  void Anyade_Punto_Buffer(const TPuntVol& p, int capacidad, bool crecer);
  // A fix with the last point's instant (or exactly one day later, a
  // receiver's date roll-over) fills in what the last point lacks; true
  // when merged.
  bool Anyade_Datos_Ultimo_Punto(const TPuntVol& p);
  // A drawn point at pos with a time and altitudes taken from its
  // neighbours; its time is not a measured one.
  void Inserta_Punto(int index, const TPuntoCoord& pos, bool crecer);
  // Points with a measured time from 1990 on; worked-out times are
  // cleared on the way.
  int GetNumPointsWithTime();
  // The elapsed and stopped chronometers after an append.
  void UpdateTimes();
  void Filtra_Puntos() {}
  // Notifies and recalculates, unless p's flags carry kSinRecalcular.
  static constexpr int32_t kSinRecalcular = 4;
  void TeModifique(TeModifiqueParam* p) override;
  bool Modificado(bool all) const override;
  // The next point appended at the end starts a new stretch.
  void MarkDiscontinuity();
  void Reordena_PuntosPorTiempo();
  static int FuncSortPorTemps(const TPuntVol* a, const TPuntVol* b, void* ctx);
  // kUltimoPunto the last point, -1 the first point with a position;
  // null for a point that does not exist.
  TPuntoCoord* CoordPtr(int i) override;
  // Radians: the bearing of the step from point i - 1 to point i (or into
  // i - 1 when that is the last point); 0 without two points there.
  float Rumbo(int i) override;
  bool Primer_Punto_ValidoXY(TPuntoCoord& out) const;
  bool PuntoExiste(int i) const override;
  bool Track_sin_Fecha() const override { return no_dates || zero_duration; }
  // Set by the rebuild of the times.
  bool no_dates = false;
  bool zero_duration = false;
  // MarkDiscontinuity was asked since the last append at the end.
  bool corte_pendiente = false;
  // ---- end of points entering ----

  // ---- Field values ----
  // Under the track's read lock; the statistics that 126, 158 and 159
  // read are brought up to date before that lock is taken.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  // The value of a track-level field before formatting: 0 to format, 1
  // answered as it stands, 2 not answered, 3 not a field of this table.
  int Valor_Campo_Track(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p);
  // Altitude over the whole track from the kept extremes (user units
  // unless raw); any other request walks the points from..to.
  bool Retorna_Extremos_Campo(TEnumCampo f, double& min, double& max, bool raw, int from, int to) override;
  // The property panel: a short list when c.flag is set, else the
  // definitions' fields or the built-in groups, expanded.
  void Obten_Campos_Props(TCampos& c) override;
  bool AnyadeSubCampos(TCampos& c, TEnumCampo grupo) override;
  void Obten_Campos_Listas(TCampos& c) override;
  // The point list's columns, then the extra fields it lacks.
  void Obten_Campos_Lista_Puntos(TCampos& c);
  void Obten_Campos_PuntTrack_Extra(TCampos& c);
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  // "No colouring" and then each field a track can be coloured by.
  void Anyade_Campos_ColorVariable(VectorP<TValCampo>& list);
  // One "name: value" line per field of point i; field 78 is the distance
  // from the reference point, left out without one.
  void Genera_String_Info_Campos(const TCampos& campos, int i, DString& texto, int referencia);
  // The point under the pointer, against the selected one.
  void Hint_Elemento(THintElementoParams& h) override;
  // ---- end of field values ----

  // ---- Measures along the points ----
  // Metres from a to b (negative when b is before a): the cumulative
  // distances when both are known, else the direct distance. 0 for a
  // missing point.
  float Distancia_Entre(int a, int b, bool nearZeroDirect, bool forceDirect) const;
  // Distance over time between the points `window` before and after i
  // (only before with backwardOnly); 0 without time between them or above
  // 1000 m/s.
  float Velocidad_Punto_Inst(int i, int window, bool backwardOnly) const;
  double Calcula_Vario(int i, int window) const;
  // The wind of point i or of the nearest earlier point that has one,
  // looking back at most 40 points; -1 for a missing point.
  double Vel_Viento_Punto(int i) const;
  double Dir_Viento_Punto(int i) const;
  // Velocity at point i in the projected plane (m/s, z = 0).
  void Obten_Velocidad_vec3D(vector3D& out, int i) const;
  // Mean acceleration around i split along and across the way; the lateral
  // part and the radius are positive in right-hand turns.
  void AceleracionesRadios_Punto(int i, float& radius, float& lateral, float& longitudinal, bool wide,
                                 vector3Df& acc) const;
  // Bearing (radians clockwise from north) from i to i + window, or into
  // the last point.
  float Calcula_Rumbo_Punto(int i, int window) const;
  float Calcula_Rumbo_Punto_Distancia(int i, float distance) const;
  // A live track's last point is provisional and counts for no total.
  int GetLastPointIndex() const;
  float Ascenso_Acumulado_Entre_Puntos(int a, int b) const;
  float Descenso_Acumulado_Entre_Puntos(int a, int b) const;
  TDifTemps Duracion() const;
  TDifTemps Duracion_Entre_Puntos(int a, int b) const;
  // Time needed from distance d1 to d2 along the track; points standing
  // still there give no time for the part they would have run.
  TDifTemps Duracion_Entre_Posiciones(double d1, double d2) const;
  TTempsUTC Temps_Punt_UTC(int i) const override;
  TTempsLocal Temps_Punt_Local(int i) const override;
  // The track's own offset when set, else this computer's.
  TDifTemps Hora_Local_Vol() const;
  void Set_Hora_Local(TDifTemps offset, bool notify);
  TTempsLocal Hora__Salida_Local() const;
  TTempsLocal Hora__Llegada_Local() const;
  int PuntoFinalEnabled() const;
  // Joules from a to b at the estimated power.
  float Energia_Entre_Puntos(int a, int b) const;
  // Watts at point i by method 0 (measured) to 4 (physical model); a
  // negative method takes the configured one.
  float Potencia_Estimada_Punto(int i, int method) const;
  // Widens r by the points from..to with a position (by every one when
  // none has); false without positions.
  bool Incre_Extremos_Punts(TRectCoord& r, int from, int to) const;
  void Incre_Extremos_2(TRectCoord& r, int from, int to) override { Incre_Extremos_Punts(r, from, to); }
  void Incre_Extremos_Temps(TRectCoord& r, const TIntervalSubtrack& interval) const;
  // Whether point i lies in an enabled lap (the nearest lap header at or
  // before it says; points before any header are enabled).
  bool PuntoEnabled(int i) const;

  // ---- Positions by time and distance ----
  float Posicion_TiempoF(const TTempsUTC& t, bool fueraPermitido) const override;
  // Metres from the start at t; -1 when unknown. At point 0 exactly, t
  // takes point 0's time.
  float Posicion_Metros_Tiempo(TTempsUTC& t, bool fueraPermitido) const override;
  // The first point at least d metres from the start; the last when none.
  int Posicion_Distancia(double d) const override;
  // The points an interval covers; false when it does not lie wholly on
  // the track (the known end is still given).
  bool Intervalo_a_Punts(const TIntervalSubtrack& interval, float& from, float& to) const;

  // ---- Painting in map views ----
  // The element of the moving object that records this live track; not
  // owned.
  TElementoGPS* live_mobile = nullptr;
  // When the 3D drawing asks the terrain again while elevation tiles still
  // load (tick count, ms); 0: no retry pending.
  uint32_t elevation_retry_tick = 0;
  // Under the track's read lock for the whole call; hidden, empty or
  // out-of-view tracks draw nothing.
  void Pinta(IDCcoord& dc, TDatosPintarTrack& d);
  // A live track's tail, delay and width in metres; false: not painted.
  bool PreCalculosPintar(TDatosPintarTrack& d);
  void Pinta_Tramos_Continuos_S(IDCcoord& dc, TDatosPintarTrack& d);
  void Pinta_Tramos_Continuos(IDCcoord& dc, TDatosPintarTrack& d);
  // Draws the stretch from `first`; the next stretch's first point, or -1
  // at the end of the track.
  int Pinta_Tramo_Continuo(int lapStart, int first, IDCcoord& dc, TDatosPintarTrack& d);
  // Last point of the stretch that holds i: its lap's end, or the point
  // before the next break or lap header.
  int Punto_Final_Tramo(int i) const;
  // Line width in pixels at point i.
  int Espesor_Punto(IDCcoord& dc, int i, TDatosPintarTrack& d);
  void Pinta_Extremos_Subtrack(IDCcoord& dc, int a, int b, int widthA, int widthB);
  void Pinta_Desvios(IDCcoord& dc);
  void Pinta_InicioFin(IDCcoord& dc, TDatosPintarTrack& d);
  void Pinta_Dibs_Contenedor(IDCcoord& dc, int from, int to);
  // Every point's screen pixel; Anula_Pant marks them not computed (x = -10000).
  void Calcula_pant(IDCcoord& dc);
  void Anula_Pant();
  // Projected positions for the projection of handle h, unless current.
  void Calcula_Puntos_Proy(unsigned short h);
  int BuscaPuntoXYvalid(int i, int step) const;
  float Calcula_Distancia_Gravacion() const { return recording_interval_distance; }
  bool GetTramoColor(int i, int& lap, TColorIG& colour) const override;
  void GetColorAndPen(TColorIG& colour, TPenIG& pen) const override;
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& cursor, int i, int mode) override;
  // The row in data lists: a sample of the line, then the summary fields.
  bool Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) override;
  // Altitude at which point i is drawn in 3D: its own or the terrain's.
  int Altura_Pintar_3D(IDCcoord& dc, int i, bool own, bool force, int& pending);
  // ---- end of painting ----

  // ---- Laps ----
  // Two or more points carry a lap header: the laps are the user's own.
  bool user_laps = false;
  // The list a rebuild is filling; null outside a rebuild.
  TListaTramosVol* laps_building = nullptr;
  // Where laps being made go: the list in construction, else the lap set's.
  TListaTramosVol& ListaTramosDestino();
  // Rebuilt for the mode in "TrackLegMode2"; the new list is made aside
  // and swapped in under the write block.
  void RecalculateLaps();
  void RecalculateManualLaps();
  void RecalculateAutolaps();
  // Extends or closes the automatic laps up to the last point; true when
  // the last lap is completed. Takes the write block.
  bool UpdateAutolaps();
  bool IsAutolapThresholdReached(int first, int i, TTramoTrackTerv* last) const;
  TTramoTrackTerv* CreateAutolap(int first, int last);
  TTramoTrackTerv* AddTramoTrackTerv(int first, int last);
  TTramoTrack* GetLastLap();
  TTramoTrack* GetLastCompletedLap();
  TTramoTrack* Busca_Tramo_Punt(int i);
  const TTramoTrack* Busca_Tramo_Punt(int i) const;
  // A new lap after point i (a copy of it starts the lap); null for a
  // missing point or one a break already follows.
  TTramoTrack* Crea_Nuevo_Tramo(int i);
  // Advances the program-wide colour cycle.
  TColorIG GetNextLegColor(int i);
  bool Cambia_Inicio_Tramo(int a, int b);
  bool CancelaCambioTramoTrackEn(int a);
  void Elimina_Tramo(int i);
  void Tramos_Cancelar_Microcortes();
  float Distancia_Siguiente_Tramo(float d) const;
  DString Comentario_Tramo_2(int i, int j) const override;
  // A waypoint of the route's points of interest located at point i gives
  // its icon (isWaypoint = 1); else the point's own icon.
  TDibIG* Imagen_Tramo_2(int i, int j, int& isWaypoint) override;
  void Calcula_Bifurcaciones();
  bool TramosConsecutivos(const TTramoTrack& a, const TTramoTrack& b) const;
  void RecalculaTramosEnabledBifurcaciones();
  void RecalcTramosDisabled();
  int calcPuntoFinalEnabled() const;
  bool PuedeInsertarDesvio(int i) const;
  // Point 0's header back into the track's own look when fewer than two
  // headers remain; and the reverse.
  void LeeHdrTramo0();
  void SetHdrTramo0();
  // ---- end of laps ----

 private:
  bool TieneAdjuntos(int i) { return Punto(i).GetContenedor(-1) != nullptr; }
};
