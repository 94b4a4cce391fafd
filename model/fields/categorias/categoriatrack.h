#pragma once
// Track categories: the language, difficulty, activity, rating,
// cyclability, circularity and terrain of a track, each a data field (401
// to 407) so that it is shown, edited, filtered and stored like any other.
// TCategoriaTrack is one value of one kind; the class also knows each
// kind's range, default, display texts, the order values are offered in,
// the activity icons, the track filters of the settings, and per-activity
// facts (pedestrian, marine, the router's speed cap).
//
// Stored form, read back by operator= with a text: a single value as its
// decimal number; a terrain set as Get_Descripcion with numerico gives it,
// the numbers of the set in ascending order separated by ",". Main thread.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class CJSON;
class TDibIG;
class TStringNomFitx;
class TValCampo;
struct TParamsRetValCampo;
struct TRectIG;

class TCategoriaTrack {
 public:
  TEnumCampo campo = 0;  // the kind, 401 to 407; 0 when default-built
  int32_t valor = -1;    // -1: not set; terrain: bit n set for value n
  bool multiple = false;  // valor is a set (the kind's magnitude is 107)

  TCategoriaTrack() = default;
  // valor is taken as a signed 8-bit number (255 is -1). sinMultiple keeps
  // even the terrain kind single-valued.
  TCategoriaTrack(TEnumCampo campo, char valor, bool sinMultiple);
  TCategoriaTrack(const TCategoriaTrack& other) = default;
  // Kind and value; multiple follows the kind again.
  TCategoriaTrack& operator=(const TCategoriaTrack& other);
  // A set takes {v} for 0 <= v < 32 and stays as it was otherwise.
  TCategoriaTrack& operator=(int v);
  // The stored form: a set is rebuilt from the numbers 0 to 31 listed,
  // other pieces ignored.
  TCategoriaTrack& operator=(const DString& texto);

  // The display text; with numerico a set lists its numbers instead (a
  // single value shows its text either way). An empty set shows the
  // "unknown" text unless numerico.
  void Get_Descripcion(DString& texto, bool numerico) const;
  // The activity's English name, whatever the language; other kinds as
  // Get_Descripcion.
  void Get_Descripcion_SinIdiomaDef(DString& texto) const;
  // Appends the values offered for the kind, in their order, each with its
  // text and icon name; values without a text (languages not offered) are
  // left out.
  void Get_Lista_Campo(VectorP<TValCampo>& lista) const;
  // The field value: the number, the activity's icon, and the text (a set
  // in its stored form when p.noText asks for numbers only).
  void Retorna_Val_Campo(TValCampo& v, TParamsRetValCampo& p) const;
  void Get_IconName(TStringNomFitx& nombre) const;
  void Set_Default_Value();
  // Whether a track of this category passes the settings' filters (by
  // language, difficulty, activity and rating).
  bool TrackFiltrado() const;

  // ---- Of a kind ----
  static int Get_Min_Value(TEnumCampo campo);
  static int Get_Max_Value(TEnumCampo campo);
  static int Get_Default_Value(TEnumCampo campo);
  // The value offered at a list position (1 first).
  static int Get_Ordered_Value(TEnumCampo campo, int posicion);
  // The kind's key in JSON reports; empty for other fields.
  static const char* GetCategotyType(TEnumCampo campo);

  // ---- Of an activity ----
  // The skin's strip of activity icons, with marco set to the activity's
  // square; null when the strip cannot be loaded.
  static TDibIG* GetIconActivity(int valor, TRectIG& marco);
  static bool ActividadMarina(int valor);
  static bool ActividadPedestrian(int valor);
  // The road-network router's speed cap, km/h.
  static int ActividadVelocidadMaxima(int valor);

  // ---- JSON ----
  // Adds to json a text member, named by the kind's key, holding the
  // field's name.
  static void Get_Descripcion(CJSON* json, TEnumCampo campo);
  // The catalogue of every kind with its values; the caller owns it.
  static CJSON* Get_Descripciones();
};

// The activity icons come from the skin images of the symbol cache, above
// this library: the symbols subsystem installs how to load one by name (the
// cache keeps the image). Without it there are no activity icons.
using TCargaImagenSkinFn = TDibIG* (*)(const char* name);
void Set_Carga_Imagen_Skin_Categorias(TCargaImagenSkinFn fn);
