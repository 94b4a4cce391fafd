#include "model/config/opciones/serviciosraro.h"

#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"

namespace {

// Nothing above is installed: no Bluetooth, no outside programs, and the
// language and datum stay as they are.
class TServiciosNoDisponibles : public TServiciosOpcionesRaro {
 public:
  void Get_Dispositivo_Bluetooth(TVisor_Vornalis_Comun*, DString& address) override { address = kNoDisponible; }
  bool Pair_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun*, const DString&, bool) override { return false; }
  bool Connect_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun*, const DString&, eBluetoothProfile,
                                                 bool) override {
    return false;
  }
  bool Disconnect_Dispositivo_Bluetooth(TVisor_Vornalis_Comun*, eBluetoothProfile, bool) override { return false; }
  void Click_Command_Vistas_Search_BlueTooth_Devices(TVisor_Vornalis_Comun*) override {}
  void Datos_Modificados(TVisor_Vornalis_Comun*, TElementoGPS*, int) override {}
  bool Ejecuta_Archivo_Externo(TVisor_Vornalis_Comun*, const TStringNomFitx&, DString*, TStringErr& error) override {
    error = kNoDisponible;
    return false;
  }
  void Cambia_Idioma(TVisor_Vornalis_Comun*, int) override {}
  void Cambia_Datum_Interno(TVisor_Vornalis_Comun*, int) override {}
};

TServiciosNoDisponibles serviciosNoDisponibles;
TServiciosOpcionesRaro* serviciosInstalados = nullptr;
TProtocolosOpciones protocolosOpciones;

}  // namespace

TServiciosOpcionesRaro& Servicios_Opciones_Raro() {
  return serviciosInstalados ? *serviciosInstalados : serviciosNoDisponibles;
}

void Set_Servicios_Opciones_Raro(TServiciosOpcionesRaro* s) { serviciosInstalados = s; }

void Set_Protocolos_Opciones(const TProtocolosOpciones* p) { protocolosOpciones = p ? *p : TProtocolosOpciones{}; }

int Protocolos_Opciones_Numero() { return protocolosOpciones.numero ? protocolosOpciones.numero() : 0; }

bool Protocolo_Opciones_Publico(int posicion) {
  return protocolosOpciones.publico && protocolosOpciones.publico(posicion);
}

void Protocolo_Opciones_Velocidades(int posicion, VectorS<int>& speeds, int& defaultSpeed) {
  if (protocolosOpciones.velocidades) protocolosOpciones.velocidades(posicion, speeds, defaultSpeed);
}
