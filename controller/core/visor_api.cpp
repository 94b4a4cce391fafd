// The external command interface as the controller carries it out, and the
// folding of device-change bursts into one rescan.
#include <cstring>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "controller/core/visor_servicios_ui.h"
#include "devices/livegps/api/vornaapi_ordenes.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/dstring.h"
#include "model/config/config.h"
#include "model/tree/datosvornalis.h"

static TElementoGPS* ApiAbreArchivo(const DString& path) {
  if (path.IsEmpty()) return nullptr;
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (!s.abreArchivo) {
    Manejador_No_Disponible("Abre_Archivo");
    return nullptr;
  }
  return s.abreArchivo(path.c_str());
}

bool TVisor_Vornalis_Comun::RivezoRud_Goto_Coords(double, double) {
  Manejador_No_Disponible("RivezoRud_Goto_Coords");
  return false;
}

bool TVisor_Vornalis_Comun::Carga_Mapa_Vectorial_Routing() {
  Manejador_No_Disponible("Carga_Mapa_Vectorial_Routing");
  return false;
}

bool TVisor_Vornalis_Comun::RivezoRud_Goto_Geocode(const DString&) {
  Manejador_No_Disponible("RivezoRud_Goto_Geocode");
  return false;
}

bool TVisor_Vornalis_Comun::Centra_En_Geocode(const DString&) {
  Manejador_No_Disponible("ReCalcula_Coord_Geocode");
  return false;
}

bool TVisor_Vornalis_Comun::ExecVornalisAPI(int command, DString& text) {
  switch (command) {
    case 6:
      ApiAbreArchivo(text);
      break;
    case 8:
    case 25:
      break;
    case 14: {
      double lon = 0, lat = 0;
      float escala = 0;
      IDC_Vornalis* vista = Vista2D();
      if (!vista || !VornaAPI_LeeCentro(text.c_str(), lon, lat, escala)) break;
      vista->DesactivaTemp_ModoDesplaza_RivezoRud(1);
      TPuntoCoord p;
      p.Set_x(lon);
      p.Set_y(lat);
      vista->Posiciona_Centro_y_Escala(p, escala);
      break;
    }
    case 17: {
      double lon = 0, lat = 0;
      if (VornaAPI_LeeGoto(text.c_str(), lon, lat)) RivezoRud_Goto_Coords(lon, lat);
      break;
    }
    // Both keep their text and answer for themselves.
    case 19:
      return Carga_Mapa_Vectorial_Routing() && RivezoRud_Goto_Geocode(text);
    case 20:
      return Carga_Mapa_Vectorial_Routing() && Centra_En_Geocode(text);
    case 26: {
      DString origen, pregunta, valor;
      if (!VornaAPI_LeeAjuste(text.c_str(), origen, pregunta, valor)) break;
      const char* clave = VornaAPI_ClaveAjuste(origen, pregunta);
      if (clave && Config) {
        Config->PonValorStr("Rutas", clave, valor.c_str(), true);
        Config->Flush();
      }
      break;
    }
    case 28: {
      TElementoGPS* e = ApiAbreArchivo(text);
      const TServiciosVisorUI& s = Servicios_Visor_UI();
      if (e && s.navegaRuta) s.navegaRuta(*e, 1);
      break;
    }
    case 30: {
      TDatos_Vornalis* d = TDatos_Vornalis::Documento();
      if (!d || text.IsEmpty()) break;
      TElementoGPS* e = d->Busca_Elemento_GPS_nom(TStringNomFitx(text.c_str()));
      if (e) Elimina_Objeto(e, 0, false);
      break;
    }
    default: {
      // Every other number is the document's.
      TDatos_Vornalis* d = TDatos_Vornalis::Documento();
      if (!d) return false;
      d->ExecVornalisAPI_datos(command, text);
      break;
    }
  }
  text.Vacia();
  return true;
}

// Devices announce themselves once per interface and volume: only the
// step queued by the last notice of a burst finds the stamp old enough.
void TVisor_Vornalis::Do_WM_DEVICECHANGE() {
  if (Puerta_Cambios_Dispositivo() < 1.0) return;
  Set_Puerta_Cambios_Dispositivo(GetTickCountAdvD());
  PostExecuteG(TNotifyClosure::Of<&TVisor_Vornalis::peWM_DEVICECHANGE>(this), this, 1100);
  Warning_Vornalis(26007, "Do_WM_DEVICECHANGE", eWarnDebug);
}

void TVisor_Vornalis::peWM_DEVICECHANGE(void*) {
  if (GetTickCountAdvD() - Puerta_Cambios_Dispositivo() > 1000) {
    Set_Puerta_Cambios_Dispositivo(GetTickCountAdvD());
    Click_Command_Comm_Actualizar_Lista_GPS(false);
    Warning_Vornalis(26007, "peWM_DEVICECHANGE -> OK!", eWarnDebug);
  } else {
    Warning_Vornalis(26007, "peWM_DEVICECHANGE -> desestimado", eWarnDebug);
  }
}
