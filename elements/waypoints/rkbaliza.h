#pragma once
// TRkBaliza: the roadbook waypoint a track keeps for one of its points (a
// note of the roadbook, the start or end flag). Its `simbolo` holds the
// index of that point, so it answers bearings and point values through its
// parent track, reached only through the element's virtual operations. Its
// position is the point's and does not move on its own.

#include <cstdint>

#include "elements/waypoints/baliza.h"

class TContenedor;

class TRkBaliza : public TBaliza {
 public:
  uint8_t inicio_fin = 0;  // 0 ordinary point, 1 start flag, 2 end flag

  explicit TRkBaliza(TElementoGPS* parent);
  ~TRkBaliza() override;
  TRkBaliza& operator=(const TRkBaliza& b);

  // The attachment container, made when missing.
  TContenedor& Contenedor();

  // A start or end flag: its language name, the pin background and the
  // green or red flag symbol.
  void SetInioFin(bool start, bool visible);
  // Still a flag: the name and symbol are still the ones SetInioFin gave.
  bool EsInioFin();

  float Rumbo(int i) override;
  bool Desplaza_a(TPuntoCoord&, int, EFlagsDesplazaObj) override { return false; }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) override;
  bool GetIconEx(TParamsGetIcon& p) override;
  void Obten_Campos_Props(TCampos& c) override;
  bool CanBeLoaded() override { return true; }
  int Dragable(int, int) const override { return 0; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
  TStringNomFitx GetPathIcons() override;
  const char* GetNomSimbolo() const override { return TBaliza::GetNomSimbolo(); }
  bool EsPtoRoadbook() const override { return true; }
  int GetSizeOf() const override { return int(sizeof(TRkBaliza)); }
  void SetFont(IDC& dc) override;
};
