#include "foundation/bitmaps/visorgrandes.h"

TParamsSubTDib::TParamsSubTDib(const TParamsSubTDib& o) { *this = o; }

TParamsSubTDib& TParamsSubTDib::operator=(const TParamsSubTDib& o) {
  if (this == &o) return *this;
  dibDestino = o.dibDestino;
  idc = o.idc;
  monitor = o.monitor;
  flags = o.flags;
  completo = o.completo;
  entero1 = o.entero1;
  celdaPixel = o.celdaPixel;
  err = o.err;
  err2 = o.err2;
  byteNivel = o.byteNivel;
  proporcion = o.proporcion;
  entero2 = o.entero2;
  leidoPlugIn = o.leidoPlugIn;
  resolucion = o.resolucion;
  entero3 = o.entero3;
  nombre = o.nombre;
  plugInOut = o.plugInOut;
  plugInIn = o.plugInIn;
  flag1 = o.flag1;
  leerPorCopia = o.leerPorCopia;
  entero4 = o.entero4;
  opacidad = o.opacidad;
  argumentoFiltro = o.argumentoFiltro;
  entero5 = o.entero5;
  entero6 = o.entero6;
  modoCeldasOpenGL = o.modoCeldasOpenGL;
  puntero1 = o.puntero1;
  matrizVista = o.matrizVista;
  entero7 = o.entero7;
  modoZoom = o.modoZoom;
  puntero2 = o.puntero2;
  puntero3 = o.puntero3;
  zoomFactor = o.zoomFactor;
  for (int i = 0; i < 5; ++i) esquinas[i] = o.esquinas[i];
  flagsCeldas[0] = o.flagsCeldas[0];
  flagsCeldas[1] = o.flagsCeldas[1];
  bitsDeseados = o.bitsDeseados;
  valor = o.valor;
  return *this;
}

TParamsSubTDib::~TParamsSubTDib() { err.Reported(); }

bool TVisorGrandesBitmaps::Abre(const TStringNomFitx&, TStringErr&, bool, const char*, TMonitorProc*) {
  return false;
}

bool TVisorGrandesBitmaps::Lee_Zona_Ex(const TRectIG&, const TRectIG&, TParamsSubTDib& params) {
  params.err = "TVisorGrandesBitmaps::Lee_Zona_Ex not implemented!";
  return false;
}

bool TVisorGrandesBitmaps::RecomendableLeerloTodo() const { return ancho < 2000 && AHeight() < 2000; }

TColorIG TVisorGrandesBitmaps::GetPixel(int, int, int) const { return TColorIG(0u); }

TColorIG TVisorGrandesBitmaps::GetPixelL(int x, int y, TParamsSubTDib&) const { return GetPixel(x, y, 0); }

TColorIG TVisorGrandesBitmaps::GetPixel_Ex(int x, int y, TParamsSubTDib&) const { return GetPixel(x, y, 0); }

bool TVisorGrandesBitmaps::Aplica_Filtro(TFiltroDib* filter) {
  filtro = filter;
  return true;
}

bool TVisorGrandesBitmaps::CreateBig(const TStringNomFitx&, int, int, int&, int, const unsigned*, double, DString&,
                                     bool&, int&, int&, int&, TStringErr&, TMonitorProc*) {
  return false;
}

bool TVisorGrandesBitmaps::SaveNextLines(TDibIG&, TStringErr&, TMonitorProc*) { return false; }

bool TVisorGrandesBitmaps::CloseNextScale(bool, TStringErr&, TMonitorProc*) { return false; }

bool TVisorGrandesBitmaps::CloseSaving(bool, TStringErr&, TMonitorProc*) { return false; }
