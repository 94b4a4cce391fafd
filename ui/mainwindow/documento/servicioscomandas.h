#pragma once
// While the desktop document lives, the common dispatcher's commands that
// work on the document reach it: ground altitudes, sends to the device, the
// stored-files folder, the last position of the live GPS. What the document
// cannot do yet stays not available. Main thread.

class TDatos_Vornalis_PC;

class TServiciosComandasDocumento {
 public:
  explicit TServiciosComandasDocumento(TDatos_Vornalis_PC& documento);
  // Takes the hooks back, unless a later document installed its own.
  ~TServiciosComandasDocumento();
  TServiciosComandasDocumento(const TServiciosComandasDocumento&) = delete;
  TServiciosComandasDocumento& operator=(const TServiciosComandasDocumento&) = delete;

 private:
  TDatos_Vornalis_PC& documento_;
};
