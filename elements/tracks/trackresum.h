#pragma once
// TTrackResum: the summary of a track (times, distances, climbs, mean
// speeds, owner and device, categories). It lives on without its track in
// the map index, so lists and calendars can show a track without loading
// its points; every TRK file carries it as a fixed-width line that a live
// recording can rewrite in place.

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/categorias/categoriatrack.h"

class TRectCoord;
class TTrack;

class TTrackResum {
 public:
  // Numeric fields hold this when not available.
  static constexpr float kValNA = -999.9321f;

  explicit TTrackResum(TTrack* track = nullptr);

  // The fixed-width summary line of a TRK file (after "z  "): appended to
  // text; read back from text, count receiving the number of values and
  // extent the track's extent in WGS 84 degrees.
  void GeneraResumen_TRK(DString& text);
  bool LeeResumen_TRK(const DString& text, int& count, TRectCoord& extent);
  // The line from the fields as they stand and the given extent; nothing
  // is appended when hasPoints is false.
  void GeneraResumen_TRK(DString& text, const TRectCoord& extent, bool hasPoints);
  // Set by the track library: refreshes a summary from its track and gives
  // the track's extent and whether it has points. The summary sits below
  // the track and cannot ask it directly.
  static void (*RefrescaDesdeTrack)(TTrackResum& s, TRectCoord& extent, bool& hasPoints);

  TTemps64_UTC inicio;
  TTemps64_UTC fin;
  float vel_maxima = kValNA;
  float ascenso = kValNA;
  float descenso = kValNA;
  float vel_media_mov = kValNA;
  float vel_media = kValNA;
  DString usuario;
  DString modelo_gps;
  DString serie_gps;
  bool tiempos_invalidos = false;
  bool sin_duracion = false;
  TPuntoCoord posicion_ref;
  int actividad = -1;
  VectorS<TCategoriaTrack> categorias{8, 8};
  TTrack* track = nullptr;
  float distancia_total = kValNA;
  float distancia_proyectada = kValNA;
  TDifTemps duracion;
};
