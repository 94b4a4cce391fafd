#pragma once
// TTrackResum: the summary of a track (times, distances, climbs, mean
// speeds, owner and device, categories). It lives on without its track in
// the map index, so lists and calendars can show a track without loading
// its points; every TRK file carries it as a fixed-width line that a live
// recording can rewrite in place.

#include <vector>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/tree/elementogps.h"

class TCampos;
class TFicheroQOR;
class TRectCoord;
class TResumenFuente;
class TTrack;
class TValCampo;
struct TParamsRetValCampo;

class TTrackResum {
 public:
  // Numeric fields hold this when not available.
  static constexpr float kValNA = -999.9321f;

  // fuente answers the refresh; a summary without one keeps its values.
  explicit TTrackResum(TTrack* track = nullptr, TResumenFuente* fuente = nullptr);

  void Reset();
  void Reset0();
  void SetZeros();
  void ForgetTrkParent();
  void UpdateValues();
  // The stored duration when above 0; else end minus start when both are
  // valid; else 0.
  TDifTemps Duration() const;
  // Sums distances, climbs and durations, and widens the time span. Sums
  // start from a summary set to zeros.
  TTrackResum& operator+=(const TTrackResum& other);

  static float GetValNA() { return kValNA; }
  static bool isValNA(float v);
  static TTemps64_UTC minTemps(const TTemps64_UTC& a, const TTemps64_UTC& b);
  static TTemps64_UTC maxTemps(const TTemps64_UTC& a, const TTemps64_UTC& b);

  // Whether the track is one of the user's own activities: recorded under
  // the user's account or by one of the user's devices.
  bool esActividad() const;
  // The user's own devices belong to the device link, above this library:
  // the program installs how their ids are listed. Without it, none.
  using TIdsDispositivosFn = void (*)(std::vector<DString>& ids);
  static void SetIdsDispositivosPropios(TIdsDispositivosFn fn);

  bool GetIconEx(TElementoGPS::TParamsGetIcon& p) const;
  void Obten_Campos_Props(TCampos& campos) const;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p);
  bool Visible_Modificable() const;

  // The map-index record, in the layout of the index file's version.
  // Reading fails for a record that is not of this kind or is cut short.
  bool GuardaBinIM(TFicheroQOR& f, int version);
  bool LeeBinIM(TFicheroQOR& f, int version);

  // The fixed-width summary line of a TRK file (after "z  "): appended to
  // text; read back from text, count receiving the number of values and
  // extent the track's extent in WGS 84 degrees.
  void GeneraResumen_TRK(DString& text);
  bool LeeResumen_TRK(const DString& text, int& count, TRectCoord& extent);
  // The line from the fields as they stand and the given extent; nothing
  // is appended when hasPoints is false.
  void GeneraResumen_TRK(DString& text, const TRectCoord& extent, bool hasPoints);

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
  TResumenFuente* fuente = nullptr;
};
