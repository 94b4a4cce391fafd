#pragma once
// Small records the controller hands to its background jobs or keeps in
// its state, and a few one-line helpers.

#include <cstdint>

#include "foundation/coords/rectcoord.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/intervaltemps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TElementoGPS;
class TFrameFlotante;
class TVisor_Vornalis_Comun;

// What a background job that opens files needs, and what it leaves.
struct TDatosAbreArchivos {
  TDatosAbreArchivos(const VectorS<TStringNomFitx>& archivos, TVisor_Vornalis_Comun* visor)
      : archivos(archivos), visor(visor) {}
  // The opened elements belong to the data tree: only the list goes.
  ~TDatosAbreArchivos() = default;
  TDatosAbreArchivos(const TDatosAbreArchivos&) = delete;
  TDatosAbreArchivos& operator=(const TDatosAbreArchivos&) = delete;

  const VectorS<TStringNomFitx>& archivos;          // not owned
  VectorP<TElementoGPS> abiertos{10, 10, false};    // filled by the job
  const TPointIG* puntoDrop = nullptr;              // where they were dropped
  TVisor_Vornalis_Comun* visor = nullptr;
  int32_t modoZoom = 0;                             // EOpenFileZoomToParam
  TRectCoord extension;                             // grown to what was opened
  const char* opciones = nullptr;                   // "/nothread"...; not owned
  int32_t tipoArchivo = -1;                         // -1: by extension
};

// A run of the map-building tool: its parameter text and whether it ended.
struct ImportMapsData {
  ImportMapsData(const char* parametros, int& contador) : parametros(parametros ? parametros : "") { contador = 0; }
  DString parametros;
  bool hecho = false;
};

// Base of the records handed to slow processes.
class TProcesosLentosDataD {
 public:
  virtual ~TProcesosLentosDataD() {}
};

// Caching map tiles along a track.
class TDatosTrackCacheMaps : public TProcesosLentosDataD {};

// The background look-up of nearby points of interest; owns its text.
class TDatosGetProximityPOIS : public TProcesosLentosDataD {
 public:
  DString texto;
};

// The time interval of a track chosen as a sub-track; unset at first.
struct TIntervalSubtrack {
  TIntervalTempsUTC intervalo;
  int32_t valor = 0;
  float inicio = -1.0f;
  float fin = -1.0f;
  bool Es_NULL() const { return intervalo.Es_NULL(); }
  void Set_NULL() { *this = TIntervalSubtrack(); }
};

// A previous view: its centre and scale.
struct TVistaZoomPrevio {
  TPuntoCoord centro;
  double escala = 0.0;
};

// A callback with what it answers and what it acts on.
struct TCallbackVorna {
  using TFuncion = void (*)(TCallbackVorna& cb);
  explicit TCallbackVorna(void* contexto = nullptr, TFuncion funcion = nullptr)
      : contexto(contexto), funcion(funcion) {}
  virtual ~TCallbackVorna() = default;
  int32_t respuesta = 0;
  void* contexto = nullptr;  // usually the controller
  TElementoGPS* elemento = nullptr;
  int32_t parametro = -1;
  TFuncion funcion = nullptr;
  void Llama() {
    if (funcion) funcion(*this);
  }
};

// Runs a command again with force once the user has confirmed it.
struct TCallbackVornaForce : TCallbackVorna {
  using TCallbackVorna::TCallbackVorna;
};

// The code text of the choice without a colour gradient.
inline DString getSinDegradCode() { return DString("0"); }

// An end callback for commands that need no end action.
inline void onEnd2(TFrameFlotante* /*frame*/, TElementoGPS* /*e*/, int /*value*/) {}
