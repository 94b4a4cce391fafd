#pragma once
// What the options ask of the layers above them: the main controller's
// settings, command, Bluetooth, file and language operations, the lists
// and names other parts make, and the device protocols. All live far above
// the settings, so they install themselves here at start; until they do,
// a change goes straight into the settings object and every other answer
// is "not available". Main thread.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TCommandVornalisadv;
class TValCampo;
class TVisor_Vornalis_Comun;
class TElementoGPS;
class TStringErr;
class TStringNomFitx;

// The profile of a Bluetooth link; 0 is the serial port profile the GPS
// receivers speak.
using eBluetoothProfile = int32_t;

// The controller's operations, each asked of the option's controller. The
// built-in answers are those of a program without controller.
class TServiciosOpcionesRaro {
 public:
  virtual ~TServiciosOpcionesRaro() = default;

  // Stores the text into the setting and applies its immediate effects;
  // false when refused or the store failed.
  virtual bool Config_SetValorStr(TVisor_Vornalis_Comun* visor, const char* section, const char* key,
                                  const char* text);
  // Tells the user that the program must be restarted.
  virtual void AvisarReinicioRequerido(TVisor_Vornalis_Comun*) {}
  // The edition setting changed.
  virtual void Actu_ProgrammType(TVisor_Vornalis_Comun*) {}
  // Runs a command at once; its answer data is read afterwards.
  virtual bool Ejecuta_Comanda(TVisor_Vornalis_Comun*, TCommandVornalisadv&) { return false; }
  // The controller's value of a field, as the root of the data tree.
  virtual bool Retorna_Val_Campo_Global1(TVisor_Vornalis_Comun*, TEnumCampo, TValCampo&, bool, bool) {
    return false;
  }
  // After data folders changed: offers to move the data files.
  virtual void CheckConfigFolderChanges(TVisor_Vornalis_Comun*) {}
  // The pointer icons of the bitmap cache as choices.
  virtual bool Get_Lista_Iconos_Pointers(VectorP<TValCampo>&, bool) { return false; }
  // The fields by which a track can be coloured, as choices.
  virtual void Anyade_Campos_ColorVariable(VectorP<TValCampo>&) {}
  // The path, without extension, of an activity file of the given format
  // started at the given local time, with no folder and no track.
  virtual DString GetActivityName(int, int, int, int, int, int, int) { return DString(); }

  // Turns the stored device address into the device's display text.
  virtual void Get_Dispositivo_Bluetooth(TVisor_Vornalis_Comun* visor, DString& address);
  virtual bool Pair_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun*, const DString&, bool) { return false; }
  virtual bool Connect_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun*, const DString&, eBluetoothProfile,
                                                         bool) {
    return false;
  }
  virtual bool Disconnect_Dispositivo_Bluetooth(TVisor_Vornalis_Comun*, eBluetoothProfile, bool) { return false; }
  virtual void Click_Command_Vistas_Search_BlueTooth_Devices(TVisor_Vornalis_Comun*) {}
  // A null element: the whole program.
  virtual void Datos_Modificados(TVisor_Vornalis_Comun*, TElementoGPS*, int) {}
  // Runs a program (or opens a file) with the words of arguments as its
  // argument vector, never through a shell; false with the reason in error.
  virtual bool Ejecuta_Archivo_Externo(TVisor_Vornalis_Comun* visor, const TStringNomFitx& file,
                                       DString* arguments, TStringErr& error);
  virtual void Cambia_Idioma(TVisor_Vornalis_Comun*, int) {}
  virtual void Cambia_Datum_Interno(TVisor_Vornalis_Comun*, int) {}

  // ---- The video page's own recorder and its preview window ----
  // Makes sure the preview window (hidden) and the page's recorder exist,
  // the recorder with the stored "Video" settings applied; false when the
  // program cannot record video at all.
  virtual bool Video_Crea() { return false; }
  virtual bool Video_Existe() { return false; }
  // Stops the recorder's preview and frees it; the window stays.
  virtual void Video_Destruye() {}
  // Names, one a line, of: 0 the video devices, 1 the inputs of the selected
  // video device, 2 the audio devices, 3 the video and 4 the audio
  // compressors.
  virtual DString Video_Nombres(int /*lista*/) { return DString(); }
  virtual void Video_Selecciona_Dispositivo(int /*device*/, bool /*selectInput*/) {}
  // A device selection is in progress; Video_Fin_Seleccion ends the wait.
  virtual bool Video_Seleccionando() { return false; }
  virtual void Video_Fin_Seleccion() {}
  virtual void Video_Preview(bool /*on*/) {}
  virtual void Video_Ventana(bool /*show*/) {}
  // The recorder's picture comes from the capture device.
  virtual void Video_Fuente_Captura() {}
};

// The text every missing service shows and reports.
constexpr const char* kNoDisponible = "not available on this system";

// The installed services; the built-in ones while none is. The caller keeps
// s alive until it installs null.
TServiciosOpcionesRaro& Servicios_Opciones_Raro();
void Set_Servicios_Opciones_Raro(TServiciosOpcionesRaro* s);
bool Hay_Servicios_Opciones_Raro();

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
