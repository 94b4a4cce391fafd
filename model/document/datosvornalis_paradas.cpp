// Track stops: labels on the points where a recorded track stood still and
// where it moved on, plus its start and end. Each label is an icon entry in
// the container of the point's roadbook waypoint; the icons are pictures of
// "symbols/internal" in the program folder.

#include <algorithm>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/temps.h"
#include "model/document/datosvornalis_pc.h"

namespace {

// The track ends with no end label when it has fewer points than this.
constexpr int kPuntosEtiquetaFinal = 11;
// Every label text ends with an empty quoted text.
constexpr const char* kTextoEntreComillas = "\"\"";

// "HH:MM:SS" of the point's time in local time.
DString Hora_Local_Punto(const TPuntVol& p) {
  TTempsLocal local;
  Pasa_a_Local(TTempsUTC(p.tiempo), local, GetLocalTimeBiasAt(p.tiempo));
  DString text;
  local.A_str_Hora(text, true, true, true, false, true);
  return text;
}

void Anyade_Etiqueta(TPuntVol& p, const char* icon, const char* text) {
  p.CreateContenedor(nullptr);
  TStringNomFitx path(icon);
  path.Set_Path_ExeD("symbols/internal");
  p.Contenedor()->Anyade_Archivo(path, text, eFitxContIcono);
}

// The start label goes on point 0 once, whatever the stops left there.
void Etiqueta_Inicio(TTrack& track) {
  if (track.NumPuntos() < 2 || track.Punto(0).Contenedor()) return;
  DString text("Inicio: ");
  text << Hora_Local_Punto(track.Punto(0)) << " " << kTextoEntreComillas;
  Anyade_Etiqueta(track.Punto(0), "start.bmp", text.c_str());
}

}  // namespace

DString TDatos_Vornalis_PC::Texto_Duracion_Parada(double segundos) {
  const int minutos = int(segundos / 60.0);
  DString text;
  // Exactly one hour still reads in minutes.
  if (minutos > 60)
    text << minutos / 60 << "h " << minutos % 60 << "m ";
  else
    text << minutos << "m ";
  return text;
}

int TDatos_Vornalis_PC::Busca_Inicio_Parada(TTrack& track, int desde) {
  for (int i = std::max(0, desde); i < track.NumPuntos(); ++i)
    if (track.Velocidad_Punto(i, false, 1) < kVelocidadParada) return i;
  return -1;
}

int TDatos_Vornalis_PC::Busca_Fin_Parada(TTrack& track, int s) {
  if (s < 0 || s >= track.NumPuntos()) return -1;
  const TPuntoCoord& origen = track.Punto(s).coord;
  for (int i = s + 1; i < track.NumPuntos(); ++i)
    if (Distancia(origen, track.Punto(i).coord, DISTANCIA_POR_DEFECTO) > kRadioParada) return i;
  return -1;
}

void TDatos_Vornalis_PC::Crea_Parada_Track(TTrack& track, int s, int e, bool ultima) {
  const double d = track.Punto(e).tiempo.Segs1970() - track.Punto(s).tiempo.Segs1970();
  if (d > kParadaMinima) {
    DString text("Parada: ");
    text << Hora_Local_Punto(track.Punto(s)) << "  " << Texto_Duracion_Parada(d) << "  " << kTextoEntreComillas;
    // A stop on point 0 leaves it to the start label.
    if (s > 0) Anyade_Etiqueta(track.Punto(s), ultima ? "end.bmp" : "stop.bmp", text.c_str());
    Anyade_Etiqueta(track.Punto(e), "marcha.bmp", "Marcha");
  }
  Etiqueta_Inicio(track);
}

void TDatos_Vornalis_PC::Calcula_Paradas_Track(TTrack& track) {
  // The laps are not held by the track yet: nothing to empty.
  for (int i = 0; i < track.NumPuntos(); ++i)
    if (track.Punto(i).Contenedor()) track.Punto(i).QuitaContenedor();
  Etiqueta_Inicio(track);

  const int n = track.NumPuntos();
  int desde = 0;
  bool ultima = false;
  int s;
  do {
    s = Busca_Inicio_Parada(track, desde);
    if (s < 0) break;
    const int e = Busca_Fin_Parada(track, s);
    if (e < 0) break;
    if (e >= n - 2) ultima = true;
    Crea_Parada_Track(track, s, e, ultima);
    desde = e + 1;
  } while (!ultima);

  if (!ultima && n >= kPuntosEtiquetaFinal) Anyade_Etiqueta(track.Punto(n - 1), "end.bmp", "End");
}
