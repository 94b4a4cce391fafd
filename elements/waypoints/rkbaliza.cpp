#include "elements/waypoints/rkbaliza.h"

#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/idc.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/campos.h"

namespace {

const char* RkNombreFlag(bool start) {
  return start ? Texto_Idioma("OLC", 21, "Start") : Texto_Idioma("RivezoRud", 191, "End");
}

}  // namespace

TRkBaliza::TRkBaliza(TElementoGPS* parent) : TBaliza(parent) {}

TRkBaliza::~TRkBaliza() = default;

TRkBaliza& TRkBaliza::operator=(const TRkBaliza& b) {
  inicio_fin = b.inicio_fin;
  TBaliza::operator=(b);
  return *this;
}

TContenedor& TRkBaliza::Contenedor() {
  CreateContenedor(this);
  return *contenedor;
}

void TRkBaliza::SetInioFin(bool start, bool visible) {
  inicio_fin = start ? 1 : 2;
  SetShortName(RkNombreFlag(start));
  modo.SetModoFondo(2);
  SetNomSimbolo(start ? "Flag_green" : "Flag_red");
  SetBitVisible(visible);
}

bool TRkBaliza::EsInioFin() {
  if (inicio_fin == 0) return false;
  const bool start = inicio_fin == 1;
  return std::strcmp(GetShortName(), RkNombreFlag(start)) == 0 &&
         std::strcmp(GetNomSimbolo(), start ? "Flag_green" : "Flag_red") == 0;
}

float TRkBaliza::Rumbo(int) {
  TElementoGPS* track = GetPadreTipo(togTrack);
  if (simbolo < 0 || !track) return -1;
  return track->Rumbo(simbolo);
}

bool TRkBaliza::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (TBaliza::Retorna_Val_Campo_Global2(f, v, p)) return true;
  TElementoGPS* track = GetPadreTipo(togTrack);
  if (!track || simbolo < 0) return false;
  return track->Retorna_Val_Campo_Punto(f, simbolo, v, p);
}

bool TRkBaliza::Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) {
  TCampos campos;
  campos.Anyade(14);
  campos.Anyade(35);
  dc.SetBkMode(1);
  Pinta_Lista_Campos(dc, r, campos, p);
  return true;
}

bool TRkBaliza::GetIconEx(TParamsGetIcon& p) {
  TBaliza::GetIconEx(p);
  if (!p.image && p.iconIndex <= 0) p.iconIndex = 19;
  return true;
}

void TRkBaliza::Obten_Campos_Props(TCampos& c) {
  if (modo.Bit(TModoPresentacion::kPuntoNuevo)) {
    for (TEnumCampo f : {701, 712, 703}) c.Anyade(f);
    return;
  }
  TBaliza::Obten_Campos_Props(c);
}

bool TRkBaliza::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) {
  if (int(flags) & 0x80) {
    menu << TComandasVornalis(762) << TComandasVornalis(2217);
    return true;
  }
  return TBaliza::SetMenuPopup(menu, flags, i);
}

TStringNomFitx TRkBaliza::GetPathIcons() {
  // The icon archive of the roadbook's icon library, in the symbols folder.
  return TStringNomFitx(balizas_ajustes::Texto("Directorios", "CouseTrackIcons_3", "").c_str());
}

void TRkBaliza::SetFont(IDC& dc) { dc.SetFontStock(2); }
