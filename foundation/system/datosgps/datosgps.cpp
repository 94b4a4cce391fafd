#include "foundation/system/datosgps/datosgps.h"

#include <cmath>
#include <numbers>

#include "elements/tracks/puntvolex.h"
#include "foundation/runtime/tempsclock.h"

TDatosGPSActual::TDatosGPSActual(bool syncCheck_) : syncCheck(syncCheck_) { pos.SetAltura(-9999.0f); }

int TDatosGPSActual::GetGpsConnectedState() const {
  if (!hasCoverage) return eGpsSinCobertura;
  return syncCheck && notSynced ? eGpsNoSincronizado : eGpsFijado;
}

int TDatosGPSActual::GetEstadoGPS() const {
  switch (link) {
    case eLinkResponde: return GetGpsConnectedState();
    case eLinkNoConectado: return eGpsConectando;
    case eLinkFallo: return eGpsNoResponde;
    default: return eGpsSinEstado;
  }
}

bool TDatosGPSActual::IsClockAdjustable() const {
  return hasCoverage && link != eLinkFallo && dateKnown && !simulated && mobileId.IsEmpty();
}

bool TDatosGPSActual::IsFixSynced(const CDString& timeText) const {
  const int punto = timeText.strchr('.');
  return punto < 0 || CDString(timeText.c_str() + punto + 1).atoi() == 0;
}

void TDatosGPSActual::SetGpsTime(const CDString& timeText, const char* dateText) {
  if (timeText.IsEmpty()) {
    time.SetSegs1970(NowUtcSecs());
    return;
  }
  notSynced = !IsFixSynced(timeText);
  const DString t(timeText);
  const int hora = t.Mid(0, 2).atoi();
  const int minuto = t.Mid(2, 2).atoi();
  const double segundos = t.SubString(4).atof();

  // The date of the current time, at midnight; 1 January 1970 for none.
  TTemps fecha(time);
  fecha.hora = fecha.minuto = 0;
  fecha.segundo = 0.0f;
  if (dateText && *dateText) {
    const DString d(dateText);
    TTemps nueva;
    nueva.dia = d.Mid(0, 2).atoi();
    nueva.mes = d.Mid(2, 2).atoi();
    nueva.anyo = 2000 + d.SubString(4).atoi();
    // A date the calendar refuses would put the fix in 1970.
    if (nueva.Es_Valido()) fecha = nueva;
  }
  time.SetSegs1970(fecha.Segs1970() + hora * 3600.0 + minuto * 60.0 + segundos);
}

void TDatosGPSActual::GetGpsTime(DString& out) const {
  constexpr int64_t kMsDia = 86400000;
  const int64_t ms = ((std::llround(time.Segs1970() * 1000.0) % kMsDia) + kMsDia) % kMsDia;
  const int s = int(ms / 1000);
  out.Dsprintf("%02d%02d%02d.%03d", s / 3600, s / 60 % 60, s % 60, int(ms % 1000));
}

void TDatosGPSActual::ResetSats() {
  gsaText.Vacia();
  satsText = "$QORSIRFGSV,";
  satsText << "0,12,";
}

void TDatosGPSActual::AnyadeSat(int prn, float elevation, float azimuth, float snr, bool used) {
  satsText << prn << "," << elevation << "," << azimuth << "," << snr << "," << (used ? "1" : "0") << ",";
}

void TDatosGPSActual::Exporta_a_PuntVol(TPuntVol& p) const {
  // The position alone: Set_Pos would also make the fix altitude the
  // barometric one.
  p.coord = pos;
  p.SetTime(time);
  p.SetSatelites(satsUsed);
  p.SetAlturaGPS(pos.GetAltura());
  if (hasBaroAltitude) p.SetAlturaBaro(baroAltitude);
  p.vel_suelo = speed;
  if (hasVerticalSpeed) p.vario = verticalSpeed;
  if (hasFlightSpeed) p.vel = flightSpeed;
  if (hasTemperature) p.SetTemperaturaK(temperature, 3);
  if (course >= 0.0f) p.SetRumboByte(int(course / 2.0 * 180.0 / std::numbers::pi));
}

void TDatosGPSActual::Exporta_a_PuntVolEx(TPuntVolEx& p) const {
  Exporta_a_PuntVol(p);
  p.hdop = dopHoriz;
  p.vdop = dopVert;
  p.pdop = dopPos;
  p.ehpe = ehpe;
  p.evpe = evpe;
  p.ehve = ehve;
}

TVecDatosGPSActual::TVecDatosGPSActual(bool syncCheck) : VectorP<TDatosGPSActual>(20, 1000, true) {
  Anyade(new TDatosGPSActual(syncCheck), -1);
}

void TVecDatosGPSActual::Vacia() {
  while (Numero() > 1) Elimina_Ultimo();
}
