#include "devices/protocols/facade/protocolos_ordenes.h"

#include <atomic>

namespace {
std::atomic<TProtocolos::TServicio*> gServicio{nullptr};
}

void TProtocolos::SetServicio(TServicio* s) { gServicio.store(s); }

TProtocolos::TServicio* TProtocolos::Servicio() { return gServicio.load(); }

bool TProtocolos::Enviar_Balizas(const TBalizas& file, TDatosPuertoProt7* port) {
  TServicio* s = Servicio();
  return s && s->Enviar_Balizas(file, port);
}

bool TProtocolos::Envia_Vuelos(VectorP<TTrack>& tracks, TDatosPuertoProt7* port) {
  TServicio* s = Servicio();
  return s && s->Envia_Vuelos(tracks, port);
}

bool TProtocolos::Enviar_Ruta(TRuta& route, TDatosPuertoProt7* port) {
  TServicio* s = Servicio();
  return s && s->Enviar_Ruta(route, port);
}

bool TProtocolos::Activa_TiempoReal(int port) {
  TServicio* s = Servicio();
  return s && s->Activa_TiempoReal(port);
}

bool TProtocolos::Envia_Posicion_NMEA(VectorP<TDatosGPSActual>& fixes, DString& text, bool flag) {
  TServicio* s = Servicio();
  return s && s->Envia_Posicion_NMEA(fixes, text, flag);
}

bool TProtocolos::Preguntar_Pos_Guardar_Ruta() {
  TServicio* s = Servicio();
  return s && s->Preguntar_Pos_Guardar_Ruta();
}
