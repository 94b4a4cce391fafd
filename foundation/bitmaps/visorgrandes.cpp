#include "foundation/bitmaps/visorgrandes.h"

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
