#include "elements/tracks/trackrutabase.h"

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

TTrackRutaBase::TTrackRutaBase(TTipoObjetoGPS kind, TElementoGPS* parent) : TBalizasBase(kind, parent) {
  tipoBalizas = tbRutaTrack;
}

TTrackRutaBase::~TTrackRutaBase() { delete[] wptsOverRoute; }

float TTrackRutaBase::Posicion_TiempoF(const TTempsUTC&, bool) const { return -1.0f; }

float TTrackRutaBase::Posicion_Metros_Tiempo(TTempsUTC&, bool) const { return -1.0f; }

bool TTrackRutaBase::PuntoExiste(int) const { return false; }

bool TTrackRutaBase::Retorna_Extremos_Campo(TEnumCampo, double&, double&, bool, int, int) { return false; }

TTempsLocal TTrackRutaBase::Temps_Punt_Local(int) const { return TTempsLocal(); }

TTempsUTC TTrackRutaBase::Temps_Punt_UTC(int) const { return TTempsUTC(); }

TTempsUTC TTrackRutaBase::Temps_Punt_UTC_2(int i, int) const { return Temps_Punt_UTC(i); }

float TTrackRutaBase::Distancia_Total_Hasta(int) const { return 0.0f; }

float TTrackRutaBase::Distancia_Total_Hasta_2(int i, int) const { return Distancia_Total_Hasta(i); }

float TTrackRutaBase::Altura_En_Punto(int) { return -1.0f; }

DString TTrackRutaBase::Comentario_Tramo_2(int, int) const { return DString(); }

TDibIG* TTrackRutaBase::Imagen_Tramo_2(int, int, int& isWaypoint) {
  isWaypoint = 0;
  return nullptr;
}

int TTrackRutaBase::Posicion_Distancia(double) const { return -1; }

bool TTrackRutaBase::BuscaTramoPunto(int, int&, int&) const { return false; }

bool TTrackRutaBase::GetTramoColor(int, int&, TColorIG&) const { return true; }

bool TTrackRutaBase::Retorna_Val_Campo_Punto_2(TEnumCampo, int, int, TValCampo&, TParamsRetValCampo&) {
  return false;
}

void TTrackRutaBase::GetIconName_3D(TStringNomFitx&) {}

bool TTrackRutaBase::CalculaTiempos_Ruta(int, double, TDifTemps&, TDifTemps&, float, float) const { return false; }

// Both lines answer the distances and climbs between waypoints themselves;
// these are the values of a line that knows none.
float TTrackRutaBase::Distancia_entre_wpt(int, int) const { return -1.0f; }

float TTrackRutaBase::Ascenso_Acumulado_Entre_Wpt(int, int) const { return 0.0f; }

float TTrackRutaBase::Descenso_Acumulado_Entre_Wpt(int, int) const { return 0.0f; }

float TTrackRutaBase::Ascenso_Acumulado() const { return 0.0f; }

float TTrackRutaBase::Descenso_Acumulado() const { return 0.0f; }

bool TTrackRutaBase::CalculaPendientes_Ruta(int, double, double, double, float&, float&, float&) const {
  return false;
}

bool TTrackRutaBase::HayPolilinea_Tras_wpt(int) const { return true; }

bool TTrackRutaBase::Localiza_Punto_Polilinea(int, const TPuntoCoord&, TDatosBuscarPunto&) { return false; }

bool TTrackRutaBase::Extrapola_Posicion(float, float, TPuntoCoord&, float&) { return false; }

void TTrackRutaBase::Incre_Extremos_2(TRectCoord&, int, int) {}

bool TTrackRutaBase::GetPilotName(DString&) { return false; }

bool TTrackRutaBase::Rew_Previus(TTemps64_UTC&) { return false; }

bool TTrackRutaBase::FF_Next(TTemps64_UTC&) { return false; }

void TTrackRutaBase::GetColorAndPen(TColorIG&, TPenIG&) const {}

bool TTrackRutaBase::Generar_Report_HTML(TStringNomFitx& path) {
  path = nom;
  // Without a file name there is no folder to write the page into.
  if (path.IsEmpty()) return true;
  path.Cambia_Ext("html");
  const char* const kImagen = "demoDulvane.jpg";
  TStringNomFitx origen(kImagen);
  origen.Set_Path_Exe();
  origen.cd("symbols", true);
  origen.cd("internal", true);
  TStringNomFitx destino(path);
  destino.Set_nom_fitx_ext(kImagen);
  // The page is written even without its picture; a picture already in
  // place is never copied onto itself.
  TStringErr_i errCopia;
  if (!MismoPath(origen, destino)) TFitxUtils::Copy(origen, destino, errCopia, true, nullptr, false);

  TStringErr_i err;
  TFicheroQOR f;
  if (f.Abre(path, FQ_WRITE | FQ_TEXT, &err)) {
    f.sepToken = 0;
    f << "<html>\r\n" << "<body>\r\n" << "<p><IMG SRC=" << "\"" << kImagen << "\"/></p>\r\n" << "</body>\r\n"
      << "</html>\r\n";
    f.CierraEx(true, &err);
  }
  return true;
}

void TTrackRutaBase::Vacia() { TBalizasBase::Vacia(); }

bool TTrackRutaBase::GetSortBy(TSortBy& s) {
  s = ordenHijos;
  return true;
}

TElementoGPS* TTrackRutaBase::GetPadreArbol() {
  TElementoGPS* padreElem = TElementoGPS::GetPadre();
  return padreElem ? padreElem->GetPadreArbolDatos(this, esActividad()) : nullptr;
}

int TTrackRutaBase::Posicion_TiempoI(const TTempsUTC& t, bool b) const {
  const double x = Posicion_TiempoF(t, b);
  if (x < -0.5) return -1;
  const int k = static_cast<int>(x);
  if (x - k < 0.01) return k;
  return static_cast<int>(x + 0.999999);
}

TWptOverRoute* TTrackRutaBase::GetWptsOverRoute(bool create) {
  if (!wptsOverRoute && create) wptsOverRoute = new TWptOverRoute[kNumWptsOverRoute];
  return wptsOverRoute;
}

void TTrackRutaBase::Reset_WptOverRoute() {
  if (!wptsOverRoute) return;
  for (int i = 0; i < kNumWptsOverRoute; ++i) wptsOverRoute[i].estado = 0;
}

void TTrackRutaBase::GetGraphPointCaption(int i, int n, DString& caption, TDibIG*& picture) {
  TValCampo v;
  TParamsRetValCampo p(false, false, false, true);
  if (!Retorna_Val_Campo_Punto(331, i, v, p) || !v.icon) return;
  if (i != n - 1) picture = v.icon;
  TValCampo texto;
  TParamsRetValCampo pt(false, false, false, true);
  if (Retorna_Val_Campo_Punto(97, i, texto, pt) && !texto.text.IsEmpty()) caption << texto.text;
}
