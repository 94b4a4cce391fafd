#pragma once
// While the desktop document lives, the common dispatcher's commands that
// work on the document reach it: ground altitudes, sends to the device, the
// stored-files folder, the last position of the live GPS; and the
// controller's usage events go to the telemetry queue. What the document
// cannot do yet stays not available. Main thread.

class TDatos_Vornalis_PC;
class TVisor_Vornalis;

class TServiciosComandasDocumento {
 public:
  // visor may be null: then no usage hook is installed.
  TServiciosComandasDocumento(TDatos_Vornalis_PC& documento, TVisor_Vornalis* visor);
  // Takes the hooks back, unless a later document installed its own.
  ~TServiciosComandasDocumento();
  TServiciosComandasDocumento(const TServiciosComandasDocumento&) = delete;
  TServiciosComandasDocumento& operator=(const TServiciosComandasDocumento&) = delete;

 private:
  TDatos_Vornalis_PC& documento_;
  TVisor_Vornalis* visor_;
};
