#pragma once
// The GPS port slots of section "Com" of gps.ini: for each slot where the
// device is attached (a serial port or a special kind), which protocol and
// speed it speaks, the datum of its positions, how its altitudes are
// corrected, and two auxiliary serial ports.
//
// Slot n is the value "config<n>": words joined by ",":
//   1,port,protocol index,speed,aux input port,repeat port,datum,
//   altitude offset,protocol name,ellipsoidal altitude[,aux input speed]
// Words are taken by position, empty ones kept, so a value written here
// reads back the same; a slot read with a protocol name gets the index 0,
// one without keeps its index. A value of fewer than 8 words is no slot.
// The protocol name must not hold "," (double quotes group words).

#include <cstdint>

#include "foundation/runtime/settings/varconfig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TConfiguracion;

// The protocol list lives above this library; it installs these look-ups
// at start. Unset, a name has no position (-1) and a position no name ("").
void Set_Protocolos_Puertos(int (*posicionDeNombre)(const char* nombre), const char* (*nombreEn)(int posicion));
// The position of a protocol by name, letter case ignored; -1 when unknown.
int Protocolo_Posicion(const char* nombre);
// The name of the protocol at a position; "" when there is none.
const char* Protocolo_Nombre(int posicion);

class TConfigPuerto {
 public:
  // Special port numbers; 0 and up is a serial port (0 is COM1).
  static constexpr int kAutomatico = -101;
  static constexpr int kUSB = -102;
  static constexpr int kInternet = -103;
  static constexpr int kSimulado = -104;

  // store may be null: such a slot is neither read nor written.
  explicit TConfigPuerto(TConfiguracion* store);

  // Reads "config<n>" into the fields; false, fields untouched, when the
  // value is empty or has fewer than 8 words.
  bool Lee(int n);
  // Writes the fields as "config<n>" (only when the text changes).
  void Guarda(int n);
  // "<protocol> on <port>" from the language texts.
  DString Descripcion() const;

  TConfiguracion* Store;
  int32_t Puerto = kUSB;
  // Used only while NomProtocolo is empty.
  int32_t Protocolo = 0;
  // Where the last automatic search found the device; never written.
  int32_t UltimoPuertoEncontrado = -1;
  int32_t Velocidad = -1;  // baud; -1 none
  DString Texto;           // free text, never stored
  int32_t PuertoEntradaAux = -2;  // negative: none
  int32_t PuertoRepetidor = -2;   // negative: none
  int32_t Datum = 0;              // index in the datum list
  double OffsetAltura = 0;        // metres added to each altitude
  DString NomProtocolo = "Garmin";
  // The device gives heights above the ellipsoid.
  bool AlturaElipsoidal = false;
  // 0 or less: the speed of the main port.
  int32_t VelocidadEntradaAux = -1;
};

class TConfigPuertos {
 public:
  static constexpr int kMaxPuertos = 12;

  explicit TConfigPuertos(TConfiguracion& store);
  TConfigPuertos(const TConfigPuertos&) = delete;
  TConfigPuertos& operator=(const TConfigPuertos&) = delete;

  void Init() { Lee(); }
  // Reads slots 0 to "total_puertos" - 1; slot 0 always exists afterwards.
  void Lee();
  // Writes "total_puertos" (the slot list's length, at most 12) and every
  // slot below it; an empty slot as an empty value.
  void Guarda();

  // Slot n; an empty one gets a default slot first (not written).
  TConfigPuerto& operator[](int n);
  bool Existe(int n) const { return puertos_.Existe(n); }
  // The stored slot count, not the list's length.
  int Numero() { return total_puertos; }
  // Takes ownership of slot and puts it at n (-1: after the last; a taken
  // slot n moves up with those after it), writes all; returns the slot used.
  int Anyade(TConfigPuerto& slot, int n);
  // Deletes slot n (the later ones move down) and writes all.
  void Elimina(int n);
  // A copy of slot as the only slot, written.
  void Solo_1_Puerto(TConfigPuerto& slot);
  // From the port dialog: "COM<k>" (any case) is port k - 1, "usb" USB,
  // anything else port 0. Sets slot n when it exists; writes all in any case.
  void SetConfigComm(int n, DString& port, DString& protocol, int speed);

  // Declared for the file's vocabulary; nothing here uses these two.
  TintConfig Num_Puerto_Extra;
  TboolConfig ConfigReadOnly;
  TintConfig total_puertos;

 private:
  TConfiguracion* store_;
  VectorP<TConfigPuerto> puertos_;
};
