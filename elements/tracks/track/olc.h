#pragma once
// The online distance contest: the optimiser that finds the best route of
// a kind in a flight, and TDatosOLC, a pilot's claim (the route, its
// score under a rule set, the web-form claim file).

#include <cstdint>

#include "elements/tracks/ruta.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"

class TTrack;
class TMonitorProc;

// Kinds of contest route; the number of route points is in the comment.
enum ETrackRutaOLC : int32_t {
  OLC_TRIANGULO_PLANO = 0,   // 5: flat triangle through turnpoints 1-3
  OLC_TRIANGULO_FAI = 1,     // 5: every side at least 28 % of the perimeter
  OLC_LIBRE_3 = 2,           // 5: free distance, 3 turnpoints
  OLC_LIBRE_4 = 3,           // 6: free distance, 4 turnpoints
  OLC_LIBRE_0 = 4,           // 2
  OLC_LIBRE_1 = 5,           // 3
  OLC_LIBRE_2 = 6,           // 4
  OLC_IDA_Y_VUELTA = 7,      // 4: out and return between turnpoints 1 and 2
  OLC_CUADRILATERO = 8,      // 6: closed quadrilateral through turnpoints 1-4
};

// Route points the optimiser gives for a kind; 0 for an unknown kind.
int Puntos_Ruta_OLC(int tipo);

// Finds the best route of kind tipo in the track and appends its points
// (new waypoints at the chosen track points) to the route; indices (room
// for 10) receives the track index of each route point. Refuses tracks of
// 9 points or fewer and stops on the monitor's stop flag: false, the route
// untouched.
bool Calcula_Ruta_Track(const TTrack& track, TRuta& ruta, ETrackRutaOLC tipo, TMonitorProc& monitor,
                        int* indices);

// Display name of a kind (language section "OLC").
DString Nombre_Ruta_Optimizada(ETrackRutaOLC tipo);

class TDatosOLC {
 public:
  DString nombre_piloto;
  DString apellido_piloto;
  TTemps fecha_nacimiento;
  DString tipo_planeador;
  int32_t dia_vuelo = 0;  // days since 1 January 1601
  DString id_planeador;
  int32_t indice = 0;
  int32_t aeronave = 0;
  DString clase;
  TStringNomFitx fichero_igc;
  TTempsUTC hora_despegue;
  TTempsUTC hora_salida;
  TTempsUTC hora_llegada;
  TTempsUTC hora_aterrizaje;
  DString despegue;
  DString region;
  ETrackRutaOLC tipo_ruta = OLC_TRIANGULO_PLANO;
  int32_t reglas = 0;
  int32_t indices_track[10];
  TRuta* ruta = nullptr;    // not owned
  TTrack* track = nullptr;  // not owned
  DString observacion;
  double distancia_libre = 0;
  double distancia = 0;
  double puntos = 0;
  double distancia_figura = 0;
  double cierre = 0;
  double cierre_relativo = 0;
  VectorS<double> tramos{10, 10};
  bool cierre_excesivo = false;
  // Largest closing gap of a scored figure, percent: the setting "Tracks",
  // "Guilty_Triangle_Percent" when the object is built; rule set 2 has its
  // own.
  double porcentaje_cierre = 20.0;

  TDatosOLC();
  TDatosOLC(const TDatosOLC&) = delete;
  TDatosOLC& operator=(const TDatosOLC&) = delete;

  void Init(TTrack& track, TRuta& ruta, TTrack*);
  void Calcula_Ruta(int tipo, int, TMonitorProc& monitor, bool);
  void Calcula_Mejor_Ruta(int reglas, TMonitorProc& monitor);
  void Calcula_Dist_Ruta();
  DString Nom_Tipo_Ruta() const;
  static int Identifica_Clase(const char* nombre);

  bool Obten_String_OLC(DString& texto, bool);
  void Guarda_Baliza(int i, DString& texto);
  static void Codifica_String(DString& texto);
  bool Guarda_OLC(const TStringNomFitx& path, TStringErr& err);
  bool Lee_OLC(const TStringNomFitx& path, TStringErr& err);
  // Fills the route from a claim line already read.
  void Lee_Linea_OLC(const char* linea);
  // The result as text; false (with the reason as the text) for a refused
  // figure or an empty track.
  bool Obten_String_Descripcion_Ruta(DString& texto);
  void Guarda_a_IGC(TTrack& t);
};
