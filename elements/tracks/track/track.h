#pragma once
// TTrack: the element of kind 0 that holds one recorded line, an ordered
// list of track points that it owns, with the flight header, the
// presentation, the laps, the categories (in the summary), the derived
// statistics, the signature state and the caches of the algorithms that
// run over the points. The roadbook waypoints in its waypoint list belong
// to their points.

#include <mutex>

#include "elements/tracks/camposxtra.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/resumenfuente.h"
#include "elements/tracks/trackresum.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/tracks/track/datosextraigc.h"
#include "elements/tracks/track/datospintartrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "devices/movingmap/filtros/tiporivezorud.h"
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
  // The nearest point from `desde` within `distancia` metres of pos (great
  // circle); mode 1 takes the first one inside instead and writes its
  // distance. -1 when none is inside; dist then receives the nearest
  // distance (untouched when no point was walked).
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
  // Slope (ratio, -2..2) at point i over "Slope_Distance_To_Use2" metres
  // back, not past a stop or a break; 0 where it cannot be measured.
  float Calcula_Pendiente_Punto(int i) const;
  // Watts at point i: the measured field 27 when the track carries it,
  // else the estimate from climb and air resistance.
  float Potencia_Punto(int i) const;
  // Timed, dated and reached below "MinSpeed_Moving2"; never the first point.
  bool IsStopped(int i) const;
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
  // ---- Opening and saving the track's file ----
  // Read by the file's extension (any case); a logbook reference opens the
  // flight through the logbook. opciones "/noRecalc" skips the
  // recalculation, as a header-only read does.
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor) override;
  bool LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor, bool soloCabecera,
             const char* opciones) override;
  // A TRK text from an open file, then recalculated.
  bool LeeFitx(TFicheroQOR& f, TStringErr& err, TMonitorProc* monitor);
  // Takes path as the file name and reads it as TRK; an empty name is false
  // without a message.
  bool Abre_Lee_TRK(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor, bool& soloCabecera);
  static bool Abre_Fichero(TFicheroQOR& f, const TStringNomFitx& path, int mode, TStringErr* err,
                           TMonitorProc* monitor);
  static bool Cierra_Fichero(TFicheroQOR& f);
  // Saved under path by its extension (any case). A thinned recording goes
  // through the append-save and a copy of its file.
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor, const char* opciones) override;
  // The own file name with the extension "trk", saved whole through a
  // temporary file.
  bool Guarda_TRK(TStringErr& err, TMonitorProc* monitor);
  // Saves the points recorded since the last call into the present file;
  // the first call writes the whole file. keep is how many recent points
  // are never thinned; skipLast leaves the last point for the next call.
  bool GravateAppendReduciendo(TStringErr& err, int keep, bool skipLast);
  // Rewrites the TRK summary line in place when the file's slot holds it
  // whole, else the whole file through a temporary file. False, logged,
  // when neither could be done.
  bool ActualizaResumen_TRK();
  // Thins the recorded points in memory between the thinned part and the
  // window end; the file keeps them all.
  void ApplyPointsReduction();
  // The file name is a logbook reference ("FBK:", "FBK|", "MDB:", "MDB|").
  bool Vuelo_De_Libro() const;
  // A logbook reference gives way to a new activity name in the tracks folder.
  void Anula_Nombre_Logbook();
  // The first position among the first 20 points; empty when none.
  TPuntoCoord PrimerPuntoOk() const;
  bool PermisoBorrarArchivo() const override { return true; }
  // ---- end of opening and saving ----

  // ---- Aberrant points and erroneous positions ----
  // Why a fix was judged aberrant.
  enum TTipoAberracion : int32_t {
    kAberracionNinguna = 0,
    kAberracionDistancia = 1,    // more than 100 km from the previous fix
    kAberracionVelocidad = 2,    // faster than 500 m/s
    kAberracionAceleracion = 3,  // a change of speed no vehicle makes
  };
  // The cache's own lock: live fixes of several threads reach it under
  // read blocks of the track only. Init_Cache_Aberracion, the speed check
  // and the maximum take it; the helpers below expect the caller to hold it
  // (or the track to be used by one thread).
  mutable std::mutex aberration_mutex;
  // a is the earlier fix; a replayed track is only checked for distance.
  // kind may come back 3 with a false answer.
  bool Aberracion_2_Puntos(const TPuntVol& a, const TPuntVol& b, TTipoAberracion& kind, TTipoRivezoRud objectKind);
  TTipoAberracion Cache_Aberracion_Check_Aceleracion(float v, TTipoRivezoRud objectKind);
  // Stores the track's last point, whatever point was checked.
  void Cache_Aberracion_Guarda_Ultimo_Punto(float v);
  void Cache_Aberracion_Check_Aceleracion_Al_Iniciar();
  // Checks point i against i - 1 and stores it when plausible; v becomes the
  // cache's current speed for an aberrant fix. True when the cache is ready.
  bool Cache_Aberracion_Calcula_Velocidad(float& v, int i, TTipoAberracion& kind, TTipoRivezoRud objectKind);
  float Cache_Aberracion_Velocidad_Maxima() const;
  // Sorted indexes of the aberrant points.
  void Busca_Puntos_Aberrantes(VectorO<int>& list);
  // Deletes them, clears absurd altitudes and recalculates; with
  // "Proteccion_Aberrantes" suspicious runs are averaged.
  void Elimina_Puntos_Aberrantes();
  // Positions and altitudes of invalid points from their valid neighbours.
  void Interpola_Puntos_Erroneos();
  // The still points before take-off and after landing; soloComprobar
  // only tells whether there are some.
  bool Elimina_Parado_Despegue_Aterrizaje(bool soloComprobar);
  bool Hay_Parados_Despegue_Aterrizaje() { return Elimina_Parado_Despegue_Aterrizaje(true); }
  // Keeps the position of one point in ten.
  bool Elimina_Puntos_Intervalo_Temps();
  // ---- end of aberrant points ----

  // ---- Statistics and per-point values ----
  // Cumulative distance at point i (clamped to the last); 0 for i < 0 or
  // fewer than two points.
  float Distancia_Total_Hasta(int i) const override;
  // Callers pass existing indexes.
  float DistanceDifference(int a, int b) const;
  float TimeDifference(int a, int b) const;
  // The declared straight-line distance when above 0.5 m, else first to
  // last point; 0 without points.
  float LinealDistance() const;
  // Signed: positive clockwise on the map, negative anticlockwise.
  double Area_Track() const;
  float Altura_En_Punto(int i) override;
  // First altitude of at least -1000 m among the first k points, whole
  // metres; -9999 when none.
  float InitialHeight(int k) const;
  // 0 without points.
  float LostHeight() const;
  bool Vuelo_con_Track2D() const { return with_positions; }
  bool TieneDescripciones() const override { return with_descriptions; }
  // Points 0..i (i < 0: the last) carrying a roadbook waypoint.
  int CalculaNumWaypointsTrack(int i) const;
  // Over the whole duration, or over the moving time.
  float Velocidad_Media(bool whole) const;
  // Over the last `seconds` before *end (null: the last point's time);
  // 0 s: the speed at that time; negative: over the moving time; -1
  // without points.
  float Velocidad_Media(const TTempsUTC* end, float seconds) const;
  float Velocidad_Vorna_Media(int i) const;
  // Seconds spent stopped over the continuous stretches.
  double Segundos_Parado() const;
  int GetPreviousPointOfReference(int i, float metres) const;
  // Radians: the stored heading when the point has one, else measured over
  // `metres` of track.
  float Rumbo_Punto(int i, float metres) const;
  double Calcula_Potencia_Punto(int i) const;
  // Mean climbing power from a to b (negative downhill).
  double Calcula_Potencia_Tramo(int a, int b) const;
  // Over the points from..to-1, weighted by the time (or distance) to the
  // next point; heart rates of 10 or less and missing cadences skipped.
  double CalculateMeanValue(int from, int to, TEnumCampo f, bool byTime);
  // The first counted value replaces start whatever its size.
  double CalculateMaxValue(int from, int to, TEnumCampo f, double start);
  double CalculateMinValue(int from, int to, TEnumCampo f, double start);
  bool CalculaPendientes_Ruta(int k, double toNext, double toEnd, double at, float& slopeToEnd,
                              float& slopeToNext, float& slopeAhead) const override;
  bool CalculaTiempos_Ruta(int k, double toNext, TDifTemps& timeToNext, TDifTemps& timeToEnd, float meanSpeed,
                           float at) const override;
  // ---- end of statistics ----

  // ---- Position search along the track ----
  // The stretch between waypoint w and the next one (or the last enabled
  // point); the record says what to search and receives the answer.
  bool Localiza_Punto_Polilinea(int w, const TPuntoCoord& pos, TDatosBuscarPunto& d) override;
  // Squared projected distance plus a squared along-track penalty.
  bool SearchNearestPoint(TDatosBuscarPunto& d, const vector2D& q, double& bestSq, double& bestScore);
  // Plain distance plus a plain penalty; foot receives the nearest place.
  bool SearchNearestSegment(TDatosBuscarPunto& d, const vector2D& q, double bestSq, float& bestScore,
                            vector2D& foot);
  float BearingInAdvancedPosition(int i, float advance) const;
  // First eighth, last quarter of the distance to the last enabled point.
  bool IsDistanceAtBeginningPart(float d) const;
  bool IsDistanceAtFinalPart(float d) const;
  bool HayPolilinea_Tras_wpt(int w) const override;
  // -1 when a waypoint is missing.
  float Distancia_entre_wpt(int a, int b) const override;
  float Ascenso_Acumulado_Entre_Wpt(int a, int b) const override;
  float Descenso_Acumulado_Entre_Wpt(int a, int b) const override;
  TBaliza* Localiza_Proxima_Baliza_P(const TPuntoCoord& pos) override;
  // ---- end of position search ----

  // ---- Small operations, element answers and info texts ----
  // Cuts at point i. With otra, otra becomes a copy of this track's header
  // and of points i..end with a colour of its own, and this track keeps
  // 0..i (point i ends one and begins the other). Without, point i ends a
  // lap and a copy of it begins the next.
  void Corta_Track(int i, TTrack* otra);
  // Point k becomes the first: 0..k-1 move to the end, each later by the
  // time from point 0 to point k.
  void Cambiar_Punto_Inicio(int k);
  // The video's stretch becomes a lap of its own whose attachments hold the
  // video. False, with err and the track unchanged, when the stretch starts
  // before the second point or, widened to two points, runs past the last.
  bool Vincula_Video_a_Track(const TStringNomFitx& video, const TTempsUTC& inicio, TDifTemps duracion, DString& err);
  // A kilometre post at point i: the "pktrk" icon and "PK <km>".
  void Crea_Pk_Punt(int i, double km);
  // The value proposed for a post at point i: the last post before it plus
  // the kilometres run since, or the kilometres from the first point.
  double Calcula_Pk_Punt(int i) const;
  TTipoObjetoGPS Tipo_Obj_Act() const override;
  bool esActividad() const override { return summary.esActividad(); }
  // A live track's last point is provisional.
  int NumberGraphPoints() override;
  bool PuedeAutoGuardar() override;
  bool GetElemTime(TTempsUTC& t) override;
  bool GetTitulo(DString& out) override;
  // The own file and, but for a BTRK file, every point's attached files.
  void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) override;
  bool Punto_Interior(const TPuntoCoord&, float) override { return false; }
  void Cambia_Datums_Todo(int from, int to) override { Cambia_Datums_Todo_R(from, to, true); }
  // Formats only read (PLT, CMP) are saved as TRK.
  TStringNomFitx Get_Nom_Guardar_Como() const override;
  bool SoportaCategorias() const;
  // Registers field f in the extra-field table when absent.
  void EnsureDatosExtra(TEnumCampo f);
  // An import that attached something to more than 1000 points, or to all
  // of them, loses every point attachment.
  void VerificaComentarios();
  // Removes the first n points; the points from i on.
  void Elimina_Inicio(int n);
  void Elimina_Final(int i);

  // Multi-line description of the track; a track without points gives one
  // language text.
  void Obten_Str_Datos(DString& s);
  // The one-line flight diary entry.
  void Obten_String_Datos_Diario(DString& s) const;
  // Declared values (above 0) win over the computed ones.
  void Calcula_Alturas_Max_Min(float& max, float& min) const;
  // A declared vertical speed counts when its whole part is 1 to 9999.
  float Max_Vario() const;
  float Min_Vario() const;
  bool Vuelo_3D() const { return Vuelo_con_Alturas() && with_positions; }
  float Calcula_Tiempo_Gravacion() const { return recording_interval_time; }
  // The first point later than t; the last index when none is.
  int NPunt_Vol(const TTempsUTC& t) const;
  void Borra_Antes_de(const TTempsUTC& t);
  void Borra_Despues_de(const TTempsUTC& t);
  void Cambia_Datums_Todo_R(int from, int to, bool notify);
  // ---- end of small operations ----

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

  // ---- Advancing a position along the track ----
  // The track's own extent: its roadbook points alone do not cover it.
  const TRectCoord& ExtensionAvance() const override;
  // ---- end of advancing ----

 private:
  bool TieneAdjuntos(int i) { return Punto(i).GetContenedor(-1) != nullptr; }
};
