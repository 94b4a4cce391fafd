#include "model/config/opciones/serviciosraro.h"

#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "model/config/config.h"

bool TServiciosOpcionesRaro::Config_SetValorStr(TVisor_Vornalis_Comun*, const char* section, const char* key,
                                                const char* text) {
  return Config && Config->SetValorStr(section, key, text, true);
}

void TServiciosOpcionesRaro::Get_Dispositivo_Bluetooth(TVisor_Vornalis_Comun*, DString& address) {
  address = kNoDisponible;
}

bool TServiciosOpcionesRaro::Ejecuta_Archivo_Externo(TVisor_Vornalis_Comun*, const TStringNomFitx&, DString*,
                                                     TStringErr& error) {
  error = kNoDisponible;
  return false;
}

namespace {

TServiciosOpcionesRaro serviciosNoDisponibles;
TServiciosOpcionesRaro* serviciosInstalados = nullptr;
TProtocolosOpciones protocolosOpciones;

}  // namespace

TServiciosOpcionesRaro& Servicios_Opciones_Raro() {
  return serviciosInstalados ? *serviciosInstalados : serviciosNoDisponibles;
}

void Set_Servicios_Opciones_Raro(TServiciosOpcionesRaro* s) { serviciosInstalados = s; }

bool Hay_Servicios_Opciones_Raro() { return serviciosInstalados != nullptr; }

void Set_Protocolos_Opciones(const TProtocolosOpciones* p) { protocolosOpciones = p ? *p : TProtocolosOpciones{}; }

int Protocolos_Opciones_Numero() { return protocolosOpciones.numero ? protocolosOpciones.numero() : 0; }

bool Protocolo_Opciones_Publico(int posicion) {
  return protocolosOpciones.publico && protocolosOpciones.publico(posicion);
}

void Protocolo_Opciones_Velocidades(int posicion, VectorS<int>& speeds, int& defaultSpeed) {
  if (protocolosOpciones.velocidades) protocolosOpciones.velocidades(posicion, speeds, defaultSpeed);
}
