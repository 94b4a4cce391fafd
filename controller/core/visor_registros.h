#pragma once
// Small records the controller hands to its background jobs, threads and
// delayed main-thread steps or keeps in its state, its tiny helper objects
// (the frame-rate meter, the drawing-context guard) and a few one-line
// helpers.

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

// The code text of the choice without a colour gradient.
inline DString getSinDegradCode() { return DString("0"); }

// An end callback for commands that need no end action.
inline void onEnd2(TFrameFlotante* /*frame*/, TElementoGPS* /*e*/, int /*value*/) {}

class IDC;
class TMapa;

// The first status bar of the controller: the pixel and the coordinate
// under the pointer.
struct TDatosStatusBar1 {
  TPointIG pixel{0, 0};
  TPuntoCoord coord;
  TDatosStatusBar1() { coord.Vacia(); }
};

// The item picked while editing vector data.
struct TDataSelectedVectEdit {
  int indice1 = -1, indice2 = -1, indice3 = -1, indice4 = -1;
  double valor1 = 0, valor2 = 0;
};

// Writing an image of the whole map.
struct TDatosCreaImagenTotal {
  TStringNomFitx archivo;
  DString texto;
};

// Painting the maps of the map set.
struct TParamsPintarCharts {
  bool flag1 = false, flag2 = false;
  void* puntero = nullptr;
  bool flag3 = true, flag4 = true, flag5 = true;
  int modo = 2;
  int indice = -1;
  int alfa = 255;
  int extra = 0;
  DString texto;
};

struct TDatosUnirDems {
  TStringNomFitx archivo;
};

// The elements of a layer inside a rectangle.
struct TDatosBuscarElementosCapas {
  TRectCoord rect;
};

struct TDatos_func_crea_Info_Red {
  DString texto;
};

struct TDatosConvertirMapaMPVF {
  TStringNomFitx archivo;
};

struct TDatosImportarTrackMPV {
  DString texto;
};

// TStringNomFitxEnviar and TDatosCopyToDevice: model/tree/elemsio.h.

// A map saved at half resolution.
struct TDatosZoom50 {
  TMapa* mapa = nullptr;
  TStringNomFitx archivo;
};

struct TData_func_CreateView2D {
  TStringNomFitx archivo;
};

// One entry of the stack of previous zooms.
struct TVistaZoomPrevio {
  TPuntoCoord centro;
  double escala = 0;
  TVistaZoomPrevio() { centro.Vacia(); }
};

// The parameters of the program's web addresses: eight texts, with the
// numbers and flags in their places among them.
struct TUrlVornaWebParams {
  DString texto1;
  int num1 = 0;
  DString texto2;
  int num2 = 0;
  DString texto3;
  int num3 = 0;
  DString texto4;
  int num4 = -1;
  DString texto5;
  bool flag1 = false;
  DString texto6;
  int num5 = -1;
  DString texto7;
  bool flag2 = false;
  DString texto8;
};

// The frame-rate meter: the times of the last 20 frames.
class TCronoFramesPorSeg {
 public:
  static constexpr int kNum = 20;
  TCronoFramesPorSeg();
  // A frame ended now.
  void Click();
  // The mean frame time over the ring. The span covers 19 intervals and is
  // divided by 20, as the status bar has always shown it.
  unsigned GetMsPerFrame() const;

 private:
  uint32_t marcas_[kNum];
  int siguiente_ = 0;
  int ultima_ = 0;
};

// Restores the context's pen, brush and font and clears its labels on the
// way in and again on the way out.
class TRestorerIDC {
 public:
  explicit TRestorerIDC(IDC& dc);
  ~TRestorerIDC();
  TRestorerIDC(const TRestorerIDC&) = delete;
  TRestorerIDC& operator=(const TRestorerIDC&) = delete;

 private:
  IDC& dc_;
};

class TMonitorProc;

// One element's cloud sync, handed to the slow-process runner.
struct TDatosNuvolSync {
  TElementoGPS* elemento = nullptr;
  int modo = 0;
  TMonitorProc* monitor = nullptr;
  void* estado = nullptr;  // the sync status the service fills
  bool resultado = false;
};
