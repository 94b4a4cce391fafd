#include "devices/movingmap/movil/movil.h"

#include "elements/waypoints/baliza.h"
#include "model/tree/valcampo.h"

TDatosMovilRivezoRud::TDatosMovilRivezoRud(TElementoGPS* parent) : TElementoGPS(togMovilRivezoRud, parent) {}

TDatosMovilRivezoRud::~TDatosMovilRivezoRud() { delete home_; }

bool TDatosMovilRivezoRud::Ultimo(TPuntoCoord& out, TTemps64_UTC* when) const {
  std::lock_guard<std::mutex> g(lock_);
  if (!tienePos_) return false;
  out = ultimo_;
  if (when) *when = cuando_;
  return true;
}

void TDatosMovilRivezoRud::SetUltimo(const TPuntoCoord& p, const TTemps64_UTC& when) {
  std::lock_guard<std::mutex> g(lock_);
  ultimo_ = p;
  cuando_ = when;
  tienePos_ = true;
}

bool TDatosMovilRivezoRud::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (f != kCampoIcono) return TElementoGPS::Modifica_Campo_Global2(f, v, err);
  icono = v.text.c_str();
  return true;
}

TBaliza* TDatosMovilRivezoRud::Crea_Wpt_Home() {
  if (home_) return home_;
  home_ = new TBaliza(nullptr);
  home_->SetShortName("Home");
  Ultimo(home_->coord);
  return home_;
}
