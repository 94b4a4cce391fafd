#pragma once
// The serial ports present on the computer, as the program offers them
// wherever a GPS port is chosen: "COMn" numbers, each with a description.
//
// Linux names serial devices by the order they appear (/dev/ttyUSB0 may be
// another receiver after a re-plug), so the COM numbers come from a table
// kept in the settings: section "PuertosSerie", key "COM<n>", value the
// device's stable path (its /dev/serial/by-id link when udev made one, else
// its /dev path). A device in the table keeps its number; a new one takes
// the first free number and is written into the table.

#include <cstdint>
#include <map>
#include <string>

#include "foundation/runtime/locks.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TConfiguracion;

class TDescPuertoSerie {
 public:
  TDescPuertoSerie(int number, const char* description);

  // For the USB entry its description alone; otherwise the port name, ": "
  // and the description.
  DString GetStrComDesc() const;

  int32_t numero;  // 0-based: COM1 is 0
  DString nombre;  // "COM" and numero + 1
  DString descripcion;
};

class TListaPuertosCOMM {
 public:
  // Shared with the device protocols: the USB connection.
  static constexpr int kUSB = -102;
  // COM1 to COM256.
  static constexpr int kMaxPuertos = 256;
  static constexpr const char* kSeccionTabla = "PuertosSerie";

  TListaPuertosCOMM() = default;
  TListaPuertosCOMM(const TListaPuertosCOMM&) = delete;
  TListaPuertosCOMM& operator=(const TListaPuertosCOMM&) = delete;

  // Where the COM table is kept (the program's settings). Without a store the
  // table lives in this object only, for the run.
  void SetTablaPuertos(TConfiguracion* store) { store_ = store; }
  // The system tree the ports are read from: "/" for the program, a fake
  // tree in tests (see platform/serialports.h).
  void SetRaizSistema(const char* root) { raiz_ = root && *root ? root : "/"; }

  // EnumerateSerialPorts4, then the USB entry (kUSB, "USB") last.
  void Recalcula();
  // Appends an entry; a null description leaves it empty.
  void Anyade(int number, const char* description);
  // Sets the description of every entry with that number.
  void Modifica_Descr(int number, const char* description);
  // The entry's GetStrComDesc when there is one with that number; otherwise
  // appends "COM" and number + 1.
  void GetStrPort(int number, DString& out) const;
  // Under the list's lock: Recalcula, then the number of the first entry
  // whose description is exactly description; -1 when none is.
  int BuscaPuertoNom(const char* description);
  // Ports are not looked up by device identifiers.
  int BuscaPuertoIds(int) const { return -1; }
  // number when it is 0 or more and listed; else the first entry's number;
  // -1 for an empty list.
  int Puerto_Inicial(int number) const;
  // The number of the entry after number's, the first after the last;
  // Puerto_Inicial(-1) when number is not listed; -1 for an empty list.
  int Puerto_Siguiente(int number) const;
  // The device path of COM number + 1 from the table, for opening the port.
  // False, path unchanged, when the table has no such number.
  bool Ruta_Dispositivo(int number, DString& path) const;

  int Numero() const { return puertos.Numero(); }
  const TDescPuertoSerie& operator[](int i) const { return puertos[i]; }

  VectorP<TDescPuertoSerie> puertos{256, 256, true};
  TCriticalSectionQOR cs;

 private:
  friend bool EnumerateSerialPorts4(TListaPuertosCOMM& list);
  // Number (0-based) to stable device path.
  std::map<int, std::string> LeeTabla() const;
  void GuardaEntrada(int number, const std::string& device);
  int Indice(int number) const;

  TConfiguracion* store_ = nullptr;
  std::string raiz_ = "/";
  std::map<int, std::string> tablaMemoria_;
};

// Empties the list and fills it with the serial ports present, in COM
// number order, numbering new devices in the table. The description is the
// device's product from the system, else its device name ("ttyS0"). False
// when the system's tty list cannot be read (no /sys); the ports udev named
// are listed all the same.
bool EnumerateSerialPorts4(TListaPuertosCOMM& list);

// The program's list, made at start with the settings as its table and
// deleted at the end; null until then.
extern TListaPuertosCOMM* ListaPuertosCOMM;
