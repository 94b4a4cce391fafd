#pragma once
// The activity calendar: a painted control with no window of its own. Its
// owner paints it into a paint box through IDC, forwards the pointer, and
// supplies each day's content through the day-data callback. Two views: a
// month grid (Monday first, six week rows or, continuous, as many as fit)
// and a year list of year and month bars. Main thread only.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/gradient.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class IDC;
class TDibIG;

// What the calendar asks its owner for one day or period.
class TDatosDiaCalendario {
 public:
  struct TObj {
    TDibIG* bitmap = nullptr;
    int32_t icon = -1;  // into the calendar's icon strip
    TRectIG rect{0, 0, 0, 0};  // source in the bitmap; empty for all of it
    TTemps64_Local start, end;
    TColorIG colour = TColorIG(0u);
    void* element = nullptr;  // the owner's; never read here
  };

  // Request kinds.
  enum { eDia = 1, eEstMinima = 2, eEstMaxima = 3, ePrimeraFecha = 4 };

  bool paraPintar = true;
  int32_t tipo = eDia;
  TTempsLocal fecha;
  TTemps64_UTC periodoIni, periodoFin;
  TColorIG colorFondo = TColorIG(255, 255, 255);
  TColorIG colorEsquina = TColorIG(TColorIG::kNull);
  TColorIG colorTexto = TColorIG(0, 0, 0);
  int32_t numTareas = 0;
  DString hint;
  DString descripcion;  // "/b" and "/f" in it draw signs and are removed
  bool puntoAzul = false, puntoClicable = false, hoy = false, anilloVerde = false, negrita = false;
  int32_t reservado = 0;
  DString reservadoTxt;
  float estadistica = 0;
  int32_t numEstadistica = 0;
  char unidad = 0;  // 'T','f' averaged; 'B' a black dot; other non-zero summed
  DString unidadTxt;
  VectorS<TObj> objetos{0, 10};
  int32_t reservado2 = -1;
  DString reservado2Txt;

  TDatosDiaCalendario() = default;
  TDatosDiaCalendario(const TDatosDiaCalendario&) = delete;
  TDatosDiaCalendario& operator=(const TDatosDiaCalendario&) = delete;
};

// Mode flags of a paint.
enum ECalendarMode : int32_t {
  eCalContinuo = 1,
  eCalEstadisticas = 2,
  eCalDescGrandes = 8,
  eCalAnyos = 16,
};

// The value text of a statistic: one decimal for 'T' and 'f' below 100,
// else rounded; then the unit text.
void FormatStringEst(float v, char unit, const char* unitText, DString& out);
// Narrows, about its centre, a cell less than 0.4 times as high as wide.
void ReduceRectDiaAspectoOk(TRectIG& r);

class TCalendario {
 public:
  enum EZonaCalendar : int32_t {
    eZonaNada = 0,
    eZonaAnterior = 1,
    eZonaSiguiente = 2,
    eZonaDia = 3,
    eZonaHoy = 4,
    eZonaTitulo = 5,
    eZonaPunto = 7,
  };

  struct TTimeBar {
    TTempsLocal fecha;
    int32_t tipo = 1;  // 1 year, 2 month
    TRectIG rect{0, 0, 0, 0};
    bool expandido = false;
    TTempsLocal Gett2() const;
    bool operator==(const TTimeBar& o) const;
  };
  struct TEstSemana {
    float valor = 0;
    int32_t y = 0;
    TTempsLocal fecha;
  };
  struct TDescriptSemama {
    TRectIG rect{0, 0, 0, 0};
    DString texto;
    int32_t dias = 1;
    int32_t columna = 0;
  };
  struct TParams_OnDrawResumenSemana {
    IDC* idc = nullptr;
    TRectIG rect{0, 0, 0, 0};
    TTempsLocal fecha;
    float valor = 0;
    DString texto;
  };

  TFuncEvent OnGetDatosDia;        // arg: TDatosDiaCalendario*
  TFuncEvent OnClickTitulo;        // arg: TPointIG*
  TFuncEvent OnDrawResumenSemana;  // arg: TParams_OnDrawResumenSemana*
  TRectIG area{0, 0, 0, 0};
  float estMin = 0, estMax = 0;
  TTemps fechaMax, fechaMin;
  DString textoHoy = "HOY";
  TColorIG colorBordeCelda = TColorIG(TColorIG::kNull);
  TColorIG colorFondoConsulta = TColorIG(TColorIG::kNull);
  TColorIG colorCabecera = TColorIG(0, 0, 255);
  TColorIG colorResalte = TColorIG(200, 200, 200);
  TColorIG colorTexto = TColorIG(0, 0, 255);
  TColorIG colorFilaHoy = TColorIG(255, 255, 255, 128);
  bool mostrarCabecera = true;
  bool sombrearPasado = true;
  bool seleccionRango = false;
  int32_t altoNombresDia = 24;
  int32_t minPisos = 1;
  TFontIG fontBarras, fontBoton, fontPeque, fontDesc, fontDescGrande, fontMeses;
  TTempsLocal fechaTop, fecha, fechaFinRango;
  bool pulsadoDerecho = false;
  TPointIG puntoDown;
  int32_t desplDrag = 0;
  bool continuo = false;
  bool modoAnyos = false;
  bool hoyInferior = false;
  TRectIG rCabecera{0, 0, 0, 0}, rNombres{0, 0, 0, 0}, rGrid{0, 0, 0, 0}, rInferior{0, 0, 0, 0},
      rTitulo{0, 0, 0, 0}, rAnterior{0, 0, 0, 0}, rSiguiente{0, 0, 0, 0}, rBotonHoy{0, 0, 0, 0},
      rMeses{0, 0, 0, 0};
  int32_t anchoCelda = 0, altoCelda = 0, numFilas = 6;
  int32_t zonaPulsada = eZonaNada, zonaHover = eZonaNada;
  TPointIG celdaPulsada, celdaHover;
  TTempsLocal fechaHover;
  TRectIG rHoy{0, 0, 0, 0};
  int32_t fontPPI = 0;
  TDibIG* iconos = nullptr;  // not owned
  bool estadisticas = false;
  bool descGrandes = false;
  bool limitesOk = false;
  TColorVariableParamsMC rampa;
  VectorP<TDescriptSemama> descripciones{0, 7, true};
  VectorS<TEstSemana> estSemanas{0, 100};
  VectorP<TTimeBar> barras{0, 10, true};
  TTimeBar *barraPulsada = nullptr, *barraHover = nullptr, *barraMesActual = nullptr;

  TCalendario();
  TCalendario(const TCalendario&) = delete;
  TCalendario& operator=(const TCalendario&) = delete;

  void SetIconImages(TDibIG* strip) { iconos = strip; }
  // True when the range was cleared or the day changed (repaint).
  bool SetFecha(const TTempsLocal& f);
  bool SetFechaTop(const TTempsLocal& f);
  TTempsLocal GetFecha() const { return fecha; }
  TTempsLocal GetFechaHover() const { return fechaHover; }
  void GetIntervalSelect(TTemps& from, TTemps& to) const;
  void SetModoTree(bool on);
  TTimeBar* BuscaTimeBar(const TTempsLocal& f, int tipo, bool crear);
  bool isTimeBarExpanded(const TTempsLocal&, int tipo) const { return tipo == 1; }

  // The tables keep the pointer: the texts must outlive them.
  static void Idioma_Set_Semana(int i, const char* name);
  static void Idioma_Set_Mes(int i, const char* name);
  static DString GetNomMes(int month);
  static const char* GetNomSemana(int i);

  void Reset_Estadisticas();
  void RevisaLimitesEst(float v, const TTemps& f);
  DString GetStrEstDebug() const;
  int NumSemanasPintadas() const { return estSemanas.Numero(); }
  float GetValEstadisticaSemana(int i) const;
  int GetYSemana(int i) const;
  DString GetNameNumSemana(int i) const;

  void GetDatosDia(TDatosDiaCalendario& d);

  // Layout of the month view at screen scale s.
  void Calcula_Rects(const TRectIG& a, int& rows, float s);
  TRectIG GetRectDia(int row, int column, bool narrow) const;
  // False for a row below 1.
  bool Celda_a_Fecha(int row, int column, TTemps& out) const;
  // Steps the current date by a month (delta ±1), clamping the day.
  void CambiaMes(int delta);

  // ---- painting ----
  void Pinta(IDC& idc, int mode);

  // ---- pointer ----
  void MouseDown(int x, int y, bool left);
  bool MouseMove(int x, int y, bool left);
  void MouseUp(int x, int y, bool& diaElegido, bool& puntoClicado, bool& mesCambiado);
  bool MouseLeave();
  bool MouseWheel(int) { return false; }
  int Localiza_Dia(int x, int y, TTemps& out);
  bool DragOver(int x, int y, TTemps& out, bool& repaint);
  DString GetStrHintOver();
  void GetZonaCoords(const TPointIG& p, int32_t& zone, TPointIG& cell) const;
  TTimeBar* GetTimeBarXY(const TPointIG& p) const;

 private:
  bool EnRango(const TTemps& d) const;
  float Escala() const;
  void CreaFonts();
  void InitColorVariable();
  void Pinta_Calendario(IDC& idc, const TRectIG& a);
  void Pinta_Cabecera(IDC& idc);
  void Pinta_Boton(IDC& idc, const char* text, const TRectIG& r, bool pressed, bool hover, TColorIG c);
  void PintaDia(IDC& idc, const TRectIG& cell, const TRectIG& a, const TTemps& date, bool hover, bool pressed,
                TDatosDiaCalendario& d, bool borderLeft, bool borderTop, bool selected, int column);
  void PintaDia_Background(IDC& idc, const TRectIG& cell, const TRectIG& a, const TTemps& date, bool hover,
                           bool pressed, TDatosDiaCalendario& d, bool selected, const TRectIG& numero,
                           int floors, int column, TColorIG& textColour);
  void PintaDia_Objetos(IDC& idc, const TTemps& day, TDatosDiaCalendario& d, const TRectIG& r, int mode);
  void PintaResumenSemanal(IDC& idc, int row, float sum, int count, char unit, const DString& unitText,
                           const TTempsLocal& date);
  void PintaResumenMensual(IDC& idc, const TRectIG& sq, float sum, int count, char unit, const DString& unitText);
  void Pinta_Bola_Resumen(IDC& idc, const TRectIG& r, float v, char unit, const DString& unitText, TColorIG c);
  void PintaDescripcionesSemana(IDC& idc);
  void Pinta_Hoy_Inferior(IDC& idc, int best);
  void Pinta_Modo_AnyMes(IDC& idc, const TRectIG& a);
  void Pinta_TimeBar(IDC& idc, const TRectIG& a, int& y, const char* label, TTimeBar& bar);
  float screenScale_ = 1;  // of the last paint
};
