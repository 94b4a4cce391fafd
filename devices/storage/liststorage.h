#pragma once
// TListStorageElements: the list of storage devices of the document. The
// device commands of the controller reach it; the scanning and the devices
// themselves come with the device storage. Until then each operation logs
// once that it is not available, connects nothing and reports so.

class TCommandVornalisadv;
class TElementoGPS;
class TProtocolo;
class TStringErr;
class TVisor_Vornalis;

class TListStorageElements {
 public:
  explicit TListStorageElements(TVisor_Vornalis& visor) : visor_(visor) {}
  virtual ~TListStorageElements() = default;
  TListStorageElements(const TListStorageElements&) = delete;
  TListStorageElements& operator=(const TListStorageElements&) = delete;

  // The handheld connected over ActiveSync; null when none was found.
  virtual TElementoGPS* Click_Command_Comm_Connect_Keltra_byActiveSync(bool preguntar);
  // Looks for, or connects, a serial GPS with a protocol (null: any) on a
  // port (0: any).
  virtual void Click_Command_Comm_Connect_SerialGPS(bool preguntar, TProtocolo* protocolo, int puerto);
  // A command on a device element; true when handled.
  virtual bool Ejecuta_Comanda(TCommandVornalisadv& comanda);
  // Sends e to the device the command names; a failure is in error.
  virtual void Click_Command_Popup_SendTo_Device_N(TElementoGPS* e, const char* texto, TStringErr& error);

  // Makes the controller's device commands reach this list, which must
  // outlive it or be replaced by another list.
  void Instala_en_Visor();

 private:
  TVisor_Vornalis& visor_;
};
