#include "devices/storage/liststorage.h"

#include "controller/core/visor.h"
#include "foundation/text/stringerr.h"

TElementoGPS* TListStorageElements::Click_Command_Comm_Connect_Keltra_byActiveSync(bool) {
  Manejador_No_Disponible("TListStorageElements::Click_Command_Comm_Connect_Keltra_byActiveSync");
  return nullptr;
}

void TListStorageElements::Click_Command_Comm_Connect_SerialGPS(bool, TProtocolo*, int) {
  Manejador_No_Disponible("TListStorageElements::Click_Command_Comm_Connect_SerialGPS");
}

bool TListStorageElements::Ejecuta_Comanda(TCommandVornalisadv&) {
  Manejador_No_Disponible("TListStorageElements::Ejecuta_Comanda");
  return false;
}

// Nothing was sent: the caller shows why.
void TListStorageElements::Click_Command_Popup_SendTo_Device_N(TElementoGPS*, const char*, TStringErr& error) {
  Manejador_No_Disponible("TListStorageElements::Click_Command_Popup_SendTo_Device_N");
  error = "Sending to devices is not available";
}

void TListStorageElements::Instala_en_Visor() {
  TVisor_Vornalis::TServiciosComandas& s = visor_.ServiciosComandas();
  s.dispositivos = this;
  s.connectActiveSync = [](void* d, bool p) {
    return static_cast<TListStorageElements*>(d)->Click_Command_Comm_Connect_Keltra_byActiveSync(p);
  };
  s.connectSerialGPS = [](void* d, bool p, TProtocolo* pr, int puerto) {
    static_cast<TListStorageElements*>(d)->Click_Command_Comm_Connect_SerialGPS(p, pr, puerto);
  };
  s.ejecutaComanda = [](void* d, TCommandVornalisadv& c) {
    return static_cast<TListStorageElements*>(d)->Ejecuta_Comanda(c);
  };
  s.sendToDeviceN = [](void* d, TElementoGPS* e, const char* t, TStringErr& err) {
    static_cast<TListStorageElements*>(d)->Click_Command_Popup_SendTo_Device_N(e, t, err);
  };
}
