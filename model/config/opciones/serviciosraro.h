#pragma once
// What the options computed by code ask of the layers above them: the main
// controller's Bluetooth, file and language operations, and the device
// protocols. Both live far above the settings, so they install themselves
// here at start; until they do, every answer is "not available".

#include <cstdint>

#include "foundation/text/dstring.h"

class TVisor_Vornalis_Comun;
class TElementoGPS;
class TStringErr;
class TStringNomFitx;
template <class T>
class VectorS;

// The profile of a Bluetooth link; 0 is the serial port profile the GPS
// receivers speak.
using eBluetoothProfile = int32_t;

// The controller's operations, each asked of the option's controller.
class TServiciosOpcionesRaro {
 public:
  virtual ~TServiciosOpcionesRaro() = default;

  // Turns the stored device address into the device's display text.
  virtual void Get_Dispositivo_Bluetooth(TVisor_Vornalis_Comun* visor, DString& address) = 0;
  virtual bool Pair_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun* visor, const DString& address,
                                                      bool ask) = 0;
  virtual bool Connect_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun* visor, const DString& address,
                                                         eBluetoothProfile profile, bool ask) = 0;
  virtual bool Disconnect_Dispositivo_Bluetooth(TVisor_Vornalis_Comun* visor, eBluetoothProfile profile,
                                                bool ask) = 0;
  virtual void Click_Command_Vistas_Search_BlueTooth_Devices(TVisor_Vornalis_Comun* visor) = 0;
  // A null element: the whole program.
  virtual void Datos_Modificados(TVisor_Vornalis_Comun* visor, TElementoGPS* element, int flags) = 0;
  // Runs a program (or opens a file) with the words of arguments as its
  // argument vector, never through a shell; false with the reason in error.
  virtual bool Ejecuta_Archivo_Externo(TVisor_Vornalis_Comun* visor, const TStringNomFitx& file,
                                       DString* arguments, TStringErr& error) = 0;
  virtual void Cambia_Idioma(TVisor_Vornalis_Comun* visor, int language) = 0;
  virtual void Cambia_Datum_Interno(TVisor_Vornalis_Comun* visor, int datum) = 0;
};

// The text every missing service shows and reports.
constexpr const char* kNoDisponible = "not available on this system";

// The installed services; the built-in ones (Bluetooth and programs not
// available, language and datum unchanged) while none is. The caller keeps
// s alive until it installs null.
TServiciosOpcionesRaro& Servicios_Opciones_Raro();
void Set_Servicios_Opciones_Raro(TServiciosOpcionesRaro* s);

// The device protocols beyond name and position (configpuertos.h gives
// those): the number of protocols, whether one is offered to the user and
// the speeds it offers. Installed with the protocol list.
struct TProtocolosOpciones {
  int (*numero)() = nullptr;
  bool (*publico)(int posicion) = nullptr;
  // Appends the speeds and sets the default; leaves both when it has none.
  void (*velocidades)(int posicion, VectorS<int>& speeds, int& defaultSpeed) = nullptr;
};
// Copies the table; null forgets it (no protocols).
void Set_Protocolos_Opciones(const TProtocolosOpciones* p);
int Protocolos_Opciones_Numero();
bool Protocolo_Opciones_Publico(int posicion);
void Protocolo_Opciones_Velocidades(int posicion, VectorS<int>& speeds, int& defaultSpeed);
