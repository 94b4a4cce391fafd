// Track playback and moving-map start.
#include <cmath>

#include "devices/livegps/comm/comandanmea.h"
#include "devices/protocols/facade/protocolos_ordenes.h"
#include "elements/tracks/datospuntotrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/system/datosgps/datosgps.h"
#include "foundation/system/gpschip.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "foundation/text/stringerr.h"
#include "model/tree/elementlock.h"

namespace {

// Position, compass heading smoothed, both altitudes, bank angle and
// accelerations, vertical speed, speed and attachment.
constexpr int kPedidosPlay = 0x6B73;
constexpr double kGradosPorRad = 180.0 / M_PI;

bool PuertoSimulado() {
  return Config && Config->puertos.Existe(0) && Config->puertos[0].Puerto == TConfigPuerto::kSimulado;
}

}  // namespace

TTrackRutaBase* TDatos_Vornalis_PC::GetAnimationTrack() {
  if (animador.vuelo && !Busca_TrackRuta(animador.vuelo)) animador.vuelo = nullptr;
  return animador.vuelo;
}

bool TDatos_Vornalis_PC::Ev_Timer_Animador(TDatosMovilRivezoRud& m, int ms, bool& bActualiza, TDatosGPSActual& fix,
                                           bool& bFixNuevo) {
  bFixNuevo = false;
  if (animador.pausa) return false;
  float dt = animador.Get_Velocidad_Anim() * float(ms) / 1000.0f;
  if (animador.paso_fijo_ms > 0) dt = float(animador.paso_fijo_ms / 1000.0);
  animador.ara = animador.ara + TDifTemps(dt);

  if (animador.limite.Es_Valido() && animador.ara > animador.limite && animador.evento_limite) {
    TFuncEvent* ev = animador.evento_limite;
    animador.evento_limite = nullptr;
    TStringErr_i err;
    ev->DoFunc(nullptr, err);
    return false;
  }

  TTrackRutaBase* e = m.GetAnimationTrack();
  if (!e) {
    animador.pausa = false;
    flota.Fin_Simulador();
    return false;
  }

  bool res = true;
  TThreadBlockElem bloqueo(*e, false, "TDatos_Vornalis::Ev_Timer_Animador");
  TDatosPuntoTrack d;
  d.pedidos = kPedidosPlay;
  if (e->Datos_Por_Tiempo(animador.TempsVol(*e), d)) {
    fix.pos = d.pos;
    fix.pos.SetAltura(d.alturaGPS);
    fix.time = animador.ara;
    fix.SetCoverage(true);
    fix.link = TDatosGPSActual::eLinkResponde;
    fix.speed = d.velocidad;
    fix.verticalSpeed = d.vario;
    fix.hasVerticalSpeed = true;
    fix.baroAltitude = d.alturaBaro;
    fix.hasBaroAltitude = d.alturaBaro >= -999.0f;
    fix.bankAngle = d.inclinacion;
    fix.course = d.rumbo;
    fix.heading = d.rumbo;
    fix.hasHeading = true;
    fix.satsUsed = d.satelites;
    fix.accelX = d.acel[0];
    fix.accelY = d.acel[1];
    fix.accelZ = d.acel[2];
    // Played back: the computer clock is never set from it.
    fix.simulated = true;
    fix.hasAccel = true;
    m.rumbo = float(d.rumbo * kGradosPorRad);
    m.distRecorrida = d.distancia;
    m.distRestante = e->TotalDistance() - d.distancia;

    if (PuertoSimulado()) {
      fix.time.Set_Ahora();
      TComandaNMEA gga;
      if (gga.Pon_Punt_Tiempo_Real("GGA", fix, 5)) {
        DString texto;
        gga.Forma_Str_Enviar(texto);
        TRscombase::SetStringRSCOM_Simulator(texto.c_str());
      }
    } else {
      bFixNuevo = true;
      bActualiza = true;
    }

    const float velocidad = animador.Get_Velocidad_Anim();
    if (dynamic_cast<TDatosMovilRivezoRudPlayTrack*>(&m) && velocidad > 0.1f && &m != flota.MovilVirtualPartner() &&
        (d.adjunto != m.adjuntoPlay || std::fabs(velocidad - m.velocidadPlay) >= 0.1)) {
      if (callbackAnimContenedor && d.adjunto)
        callbackAnimContenedor(ctxAnimContenedor, d.adjunto, &d.offsetAdjunto, velocidad);
      m.adjuntoPlay = d.adjunto;
      m.velocidadPlay = velocidad;
    }

    TTempsUTC ahora;
    ahora.Set_Ahora();
    if ((Config->Enviar_Pos_Animacion || Config->Enviar_Pos_AnimacionPDA) &&
        TTemps64_UTC(ahora).Segs1970() - TTemps64_UTC(tiempoUltimoEnvio).Segs1970() > 1.0) {
      if (Config->Enviar_Pos_Animacion) {
        VectorP<TDatosGPSActual> uno(1, 1, false);
        uno.Anyade(&fix, -1);
        DString vacio;
        TProtocolos::Envia_Posicion_NMEA(uno, vacio, false);
      }
      tiempoUltimoEnvio = ahora;
    }
  }

  // The route-detail thread is not built: it never calculates.
  if (e == animador.vuelo && !charts.threadDetallado) {
    const TTempsUTC llegada = e->Hora__Llegada();
    if (TTemps64_UTC(llegada) < animador.ara) {
      if (e->EsRuta()) {
        bActualiza = true;
        res = false;
      } else {
        animador.ara = TTemps64_UTC(e->Hora__Salida());
        if (e->Numero() > 2) flota.Ini_Navegacion(*e, 0, false);
      }
    }
  }
  return res;
}

TDatosMovilRivezoRud* TDatos_Vornalis_PC::Ini_Simulador(bool all) {
  if (!all) return flota.Ini_Simulador_1(animador.vuelo);
  TDatosMovilRivezoRud* elegido = nullptr;
  for (int i = tracks.Base(); i < tracks.Base() + tracks.Numero(); ++i) {
    TTrack& t = tracks[i];
    const bool jugado = &t == animador.vuelo;
    TDatosMovilRivezoRud* m = flota.Ini_Simulador_n(&t, jugado);
    if (jugado) elegido = m;
  }
  flota.Cambia_Seleccionado(elegido);
  return elegido;
}

void TDatos_Vornalis_PC::Inicia_Moving_Map(TTrack* track, bool bGPS, bool bYaLeyendo, int port) {
  if (flota.EsActivo(port)) {
    flota.Desactivate(port);
    return;
  }
  if (bGPS && !bYaLeyendo && !TProtocolos::Activa_TiempoReal(port)) {
    flota.Desactivate(port);
    return;
  }
  flota.Activate(bGPS ? port : -1, eventoGPS, track);
}

TTrack* TDatos_Vornalis_PC::Crea_Track_RivezoRud(const TStringNomFitx& path, bool& bNuevo) {
  bNuevo = false;
  const int pos = tracks.Pos_Vuelo(path);
  if (pos >= 0) return &tracks[pos];
  // The flight logbook, the recording-device data and the track's
  // signature come with their subsystems; the line widths and show flag
  // with the track's presentation.
  auto* t = new TTrack(&tracks);
  t->nom = path;
  if (TFitxUtils::Verifica_Existencia_Archivo(path)) {
    TStringErr err;
    if (!t->Lee(path, err, nullptr)) err.Reported();
  }
  tracks.Anyade_Trk(*t, -1, true);
  bNuevo = true;
  return t;
}
