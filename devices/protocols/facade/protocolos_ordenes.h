#pragma once
// TProtocolos: the device facade as the document reaches it. Each order is
// run by the communication thread with the protocol configured for the
// current port, which reports its own errors; the call returns when the
// order is queued. The device protocols rank above the document, so they
// install their service here at start; without one every order answers
// "not available" (false).

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TBalizas;
class TDatosGPSActual;
class TDatosPuertoProt7;
class TRuta;
class TTrack;

class TProtocolos {
 public:
  class TServicio {
   public:
    virtual ~TServicio() = default;
    virtual bool Enviar_Balizas(const TBalizas& file, TDatosPuertoProt7* port) = 0;
    virtual bool Envia_Vuelos(VectorP<TTrack>& tracks, TDatosPuertoProt7* port) = 0;
    virtual bool Enviar_Ruta(TRuta& route, TDatosPuertoProt7* port) = 0;
    virtual bool Activa_TiempoReal(int port) = 0;
    virtual bool Envia_Posicion_NMEA(VectorP<TDatosGPSActual>& fixes, DString& text, bool flag) = 0;
    // Whether the protocol of the current port wants a route's slot number
    // (TListaProtocolos::Actual()->Preguntar_Pos_Guardar_Ruta()).
    virtual bool Preguntar_Pos_Guardar_Ruta() = 0;
  };

  // Not owned; null removes it.
  static void SetServicio(TServicio* s);
  static TServicio* Servicio();

  static bool Enviar_Balizas(const TBalizas& file, TDatosPuertoProt7* port);
  static bool Envia_Vuelos(VectorP<TTrack>& tracks, TDatosPuertoProt7* port);
  static bool Enviar_Ruta(TRuta& route, TDatosPuertoProt7* port);
  static bool Activa_TiempoReal(int port);
  static bool Envia_Posicion_NMEA(VectorP<TDatosGPSActual>& fixes, DString& text, bool flag);
  static bool Preguntar_Pos_Guardar_Ruta();
};
