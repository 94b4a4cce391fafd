#include "model/tree/datosvornalis.h"

#include "model/tree/messagebox.h"

namespace {
TDatos_Vornalis* documento = nullptr;
}

TDatos_Vornalis* TDatos_Vornalis::Documento() { return documento; }
void TDatos_Vornalis::SetDocumento(TDatos_Vornalis* d) { documento = d; }

bool TDatos_Vornalis::EsTipoCreable(TTipoObjetoGPS kind) {
  switch (kind) {
    case togTrack:
    case togRuta:
    case togBaliza:
    case togBalizas:
    case togRelieve:
    case togPolilinea:
    case togMapa:
    case togCapaPolilineas:
    case togCapasPolilineas:
    case togPuntVol:
    case togFotos:
    case togFoto:
    case togContenedor:
    case togMultipleProps:
    case togManagerFiles:
    case togFitxCont:
    case togCancion:
      return true;
    default:
      return false;
  }
}

TElementoGPS* TDatos_Vornalis::CreaElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) {
  if (!documento || !EsTipoCreable(kind)) return nullptr;
  return documento->NuevoElementoGPS(kind, parent);
}

bool TDatos_Vornalis::Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) { return false; }
// Without the desktop document's own box: shows nothing only when asked
// to, and otherwise never answers by itself (no box shown answers 0).
int TDatos_Vornalis::MessageBoxGPS(const char* text, const char* caption, int flags, int, const char*) {
  if (flags & 0x40000000) return 1;
  return Application_MessageBox(text, caption, flags);
}
bool TDatos_Vornalis::Coords_a_Geocode(const TPuntoCoord&, float, TGeoCode&, int, unsigned short, float, float) {
  return false;
}
bool TDatos_Vornalis::Verifica_Objeto(const TElementoGPS*, TTipoObjetoGPS) { return false; }
bool TDatos_Vornalis::MensajeVornalisAPI_F_2(const char*, DString&) { return false; }
TElementoGPS* TDatos_Vornalis::Localiza_Baliza(const TPointIG&, const TPuntoCoord&, float& dist, IDCcoord&) {
  dist = -1;
  return nullptr;
}
TElementoGPS* TDatos_Vornalis::Localiza_Ruta(const TPuntoCoord&, float& dist, int& wptIndex, const TPointIG&,
                                             int& legIndex, IDCcoord&) {
  dist = -1;
  wptIndex = legIndex = -1;
  return nullptr;
}
bool TDatos_Vornalis::EsBalizaRoadbook(const TElementoGPS&, TPuntoCoord&) const { return false; }
TElementoGPS* TDatos_Vornalis::ElemRaiz(int) { return nullptr; }
TElementoGPS* TDatos_Vornalis::GetLoadedElements() { return nullptr; }
TElementoGPS* TDatos_Vornalis::Baliza_Punto_Track(TElementoGPS&, int) { return nullptr; }
TElementoGPS* TDatos_Vornalis::Busca_Mapa_En(const TPuntoCoord&, float) { return nullptr; }
int TDatos_Vornalis::Localiza_Punto_Calibracion(IDCcoord&, int, const TPointIG&, TElementoGPS*& map) {
  map = nullptr;
  return -1;
}
TElementoGPS* TDatos_Vornalis::Busca_Objeto_en_Mapa(TElementoGPS&, TPuntoCoord&, IDCcoord&, long long& sub) {
  sub = -1;
  return nullptr;
}
bool TDatos_Vornalis::EsMapaVectorialEditable(TElementoGPS&) { return false; }
bool TDatos_Vornalis::GetTemperature(float&) { return false; }
bool TDatos_Vornalis::SetMenuPopupEditMapaVectorial(TVectorComandas&, bool, bool, IDCcoord&) { return false; }
bool TDatos_Vornalis::SetMenuPopupEditRelive(TVectorComandas&, bool, IDCcoord&) { return false; }
bool TDatos_Vornalis::SetMenuPopupEditTrack(TVectorComandas&, bool, IDCcoord&) { return false; }
void TDatos_Vornalis::MensajeVornalisAPI_F(const char*, DString& reply) { reply = "Error:Not available"; }
void TDatos_Vornalis::SetNotificaClicks(bool, bool) {}
void TDatos_Vornalis::ExecVornalisAPI_datos(int, const DString&) {}
