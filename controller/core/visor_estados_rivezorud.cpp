#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

// Moving-map, live-navigation, trip-log, device and friends commands.

namespace estados_rivezorud {

// The on state of a moving-map display toggle; some copy an integer
// setting as it is.
int AjusteRivezoRud(int id, TConfig& cfg) {
  switch (id) {
    case 206: return cfg.AutomapasPreference == 1 && cfg.AutomapasON;
    case 211: return cfg.Usar_Anillo_Variable2;
    case 212: return cfg.Usar_Anillo_Fijo2;
    case 213: return cfg.Mostrar_Vectores_Vel_Accel;
    // One radio group: 216 is centre mode 3 down to 219, mode 0.
    case 216:
    case 217:
    case 218:
    case 219: return cfg.CenterMode_RivezoRud == 219 - id;
    case 220: return cfg.Mostrar_Radio_Giro2;
    case 222: return cfg.Usar_Linea_Proa2;
    case 226: return cfg.Elastic_Line;
    case 231: return cfg.AutomapasPreference == 2 && cfg.AutomapasON;
    default: return 0;
  }
}

// The protocol capability each device-transfer command is shown for, and
// whether the command is a plain one (two commands leave the kind alone).
struct TComandoDispositivo {
  int32_t comanda;
  TCapacidadProtocolo admite;
  bool plano;
};
constexpr TComandoDispositivo kDispositivo[] = {
    {1001, TCapacidadProtocolo::Bajar_Track, true},
    {1002, TCapacidadProtocolo::Bajar_Balizas, true},
    {1003, TCapacidadProtocolo::Bajar_Rutas, true},
    {1005, TCapacidadProtocolo::Enviar_Balizas, true},
    {1006, TCapacidadProtocolo::Enviar_Rutas, true},
    {1010, TCapacidadProtocolo::Preguntar_Version, true},
    {1011, TCapacidadProtocolo::Apagar, true},
    {1012, TCapacidadProtocolo::PonerEnHora, true},
    {1014, TCapacidadProtocolo::Enviar_Track, true},
    {1015, TCapacidadProtocolo::Borrar_Track, true},
    {1016, TCapacidadProtocolo::Borrar_Waypoints, true},
    {1017, TCapacidadProtocolo::Borrar_Rutas, true},
    {1018, TCapacidadProtocolo::Nombre_Usuario, false},
    {1020, TCapacidadProtocolo::ControlPanel, false},
};

constexpr int kPuertoActual = -1;

}  // namespace estados_rivezorud

bool TVisor_Vornalis_Comun::Obten_Estado_Boton_RivezoRud(TConsultaEstado& q) {
  using namespace estados_rivezorud;
  const TEstadoEntorno& en = Entorno();
  TConfig& cfg = *Config;
  const int id = q.comanda.comanda;

  // Device transfers follow the current port's protocol; without one they
  // stay as the caller set them, so menus still offer them.
  if (id == 1009) {
    if (en.Protocolo_Existe(kPuertoActual)) q.visible = true;
    return true;
  }
  for (const TComandoDispositivo& d : kDispositivo) {
    if (d.comanda != id) continue;
    if (en.Protocolo_Existe(kPuertoActual)) {
      if (d.plano) q.tipo = 0;
      q.visible = en.Protocolo_Admite(kPuertoActual, d.admite);
    }
    return true;
  }

  const bool activa = en.Flota_EsActivo();
  const int triplog = en.Flota_GetTriplogStatus();
  const bool navegando = en.Movil_Existe() && en.Movil_Navegacion_Activada();
  const bool amigos = en.Flota_EsActivoTolbrin();

  switch (id) {
    case 201:
      q.Marca(en.Flota_EsActivo(0));
      if (en.Protocolo_Existe(kPuertoActual)) {
        q.activo = en.Protocolo_Admite(kPuertoActual, TCapacidadProtocolo::RivezoRud);
      }
      return true;
    case 203:
      q.visible = triplog == 1;
      return true;
    case 205:
    case 207:
    case 208:
    case 209:
    case 210:
    case 214:
    case 249:
    case 266:
    case 2527:
      q.tipo = 0;
      q.activo = en.Flota_EsActivoPos();
      return true;
    // The display toggles of the moving map: they show their setting
    // always, and can be switched only while the fleet runs.
    case 206:
    case 211:
    case 212:
    case 213:
    case 216:
    case 217:
    case 218:
    case 219:
    case 220:
    case 222:
    case 226:
    case 231:
      q.Marca(AjusteRivezoRud(id, cfg));
      q.activo = activa;
      return true;
    case 221:
      q.Marca(cfg.TrackUp_RivezoRud);
      return true;
    case 224:
      q.tipo = 0;
      q.visible = navegando;
      q.activo = en.Movil_Existe() && en.Movil_Puede_Navegar_Atras();
      return true;
    case 225:
      q.visible = navegando;
      q.activo = en.Movil_Existe() && en.Movil_Puede_Navegar_Siguiente();
      return true;
    case 233:
      q.Marca(cfg.Loggear_Comandas_RivezoRud);
      return true;
    case 242:
      q.Marca(en.Flota_EsActivo(1));
      q.activo = cfg.puertos.Existe(1) && en.Protocolo_Existe(1) &&
                 en.Protocolo_Admite(1, TCapacidadProtocolo::RivezoRud);
      return true;
    case 243:
    case 254:
      q.activo = !activa;
      return true;
    case 252:
      q.Marca(amigos);
      q.visible = q.activo = true;
      return true;
    case 258:
      q.Marca(amigos);
      return true;
    case 260:
      q.Marca(cfg.GPRS_Sending_Enabled);
      q.activo = true;
      return true;
    case 265:
    case 267:
      q.Marca(en.Movil_Existe() && en.Movil_Grabando_Tramo_Extra());
      q.activo = en.Flota_EsActivoPos();
      return true;
    case 270:
      q.Marca(cfg.Autozoom_RivezoRud);
      return true;
    case 288:
    case 6288:
      q.tipo = 0;
      q.activo = en.Movil_Existe() && en.Movil_EsActivo();
      return true;
    case 289:
      q.tipo = 0;
      q.activo = true;
      return true;
    // Trip log: 291 stops it (on while running), 294 starts it.
    case 290:
      q.marcado = triplog != 3;
      q.activo = en.Flota_EsActivo(0);
      return true;
    case 291:
      q.tipo = 0;
      q.marcado = triplog != 1;
      q.visible = true;
      q.activo = activa && triplog == 1;
      return true;
    case 292:
    case 6295:
      q.tipo = 0;
      q.marcado = triplog != 1;
      q.visible = q.activo = true;
      return true;
    case 293:
      q.tipo = 0;
      q.visible = q.activo = true;
      return true;
    case 294:
      q.tipo = 0;
      q.marcado = triplog == 1;
      q.visible = true;
      q.activo = activa && triplog != 1;
      return true;
    case 453:
    case 853:
      q.activo = activa;
      return true;
    case 756:
      q.activo = en.Protocolo_Existe(kPuertoActual) &&
                 en.Protocolo_Admite(kPuertoActual, TCapacidadProtocolo::Enviar_Track);
      return true;
    case 2443:
      q.activo = en.Movil_Existe() && en.Movil_Tiene_Track_Grabacion();
      return true;
    case 2472:
      q.tipo = 0;
      q.activo = en.Flota_EsActivoPos() && (!en.Movil_Existe() || en.Movil_Tiene_Wpt_Actual());
      return true;
    case 2473:
      q.tipo = 0;
      q.activo = en.Movil_Existe() && en.Movil_Tiene_Wpt_Actual() && en.Movil_Wpt_Actual_Adjuntos() > 0;
      return true;
    case 2481:
      q.tipo = 0;
      q.visible = q.activo = en.Flota_HayMovilVirtualPartner();
      return true;
    case 2488:
    case 2513:
      q.tipo = 0;
      q.visible = q.activo = navegando;
      return true;
    case 2512: {
      // Recentring makes sense once the user has panned away from the
      // followed position; a view anchored to the controller always may.
      const TElementoGPS* ancla = GetElementoAnclado();
      if (ancla == this) {
        q.activo = true;
      } else {
        const int desplaza = en.Vista_Estado_Desplaza_RivezoRud();
        q.activo = (ancla != nullptr || activa) &&
                   (desplaza >= 3 || (desplaza == 2 && cfg.Autozoom_RivezoRud != 0));
      }
      return true;
    }
    case 2515:
    case 2516:
    case 2517:
      q.Marca(en.Flota_GetOdoData(id - 2515));
      return true;
    case 2538:
      q.Marca(cfg.Use_TMC_for_Routing);
      return true;
    case 2539:
      q.Marca(cfg.Show_TMC_Events);
      return true;
    case 2540:
      q.Marca(cfg.AutoSearch_TMC);
      return true;
    case 2541:
      q.Marca(!cfg.AutoSearch_TMC);
      return true;
    case 2626:
    case 3214:
      q.activo = amigos;
      return true;
    case 2631:
      q.visible = q.e != nullptr && q.e->IsFile();
      q.activo = amigos;
      return true;
    case 3203:
      q.Marca(0);
      q.visible = true;
      return true;
    case 3204:
      q.Marca(amigos);
      q.visible = q.activo = true;
      return true;
    case 6265:
      if (triplog == 3) {
        q.visible = false;
      } else {
        TValCampo valor;
        TParamsRetValCampo params;
        if (Retorna_Val_Campo_Global2(static_cast<TEnumCampo>(518), valor, params)) {
          q.visible = valor.AsInteger() != 6 && valor.AsInteger() != 7;
        }
      }
      return true;
    case 6271:
    case 6272:
      q.visible = cfg.Activities_and_Tracks;
      return true;
    case 6274:
    case 6275:
      q.visible = !cfg.Activities_and_Tracks;
      return true;
    case 6285:
    case 6286:
      q.visible = triplog == 1;
      return true;
    case 6595:
      q.visible = triplog == 3;
      return true;
    default:
      return false;
  }
}
