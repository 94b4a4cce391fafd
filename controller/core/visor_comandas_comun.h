#pragma once
// What the common dispatcher's inline commands reach above the controller:
// the live-GPS controller of the document, the document's device transfers
// and ground altitudes, and the device protocols.
// The controller cannot link them; the program installs these hooks at
// start and tests install their own. A missing hook is a service not
// available: the command does nothing more.

class TPuntoCoord;
class TVisor_Vornalis_Comun;

struct TServiciosComandasComun {
  // ---- The live-GPS controller (whether it is active, and the trip-log
  // state, come from the controller's TEstadoEntorno) ----
  // The last position of the selected moving object; false without one.
  bool (*ultimaPosicion)(TPuntoCoord& p) = nullptr;
  void (*eliminaUltimoTramo)() = nullptr;
  void (*increColorTramo)() = nullptr;
  void (*increGrosorTramo)() = nullptr;
  void (*hasToResume)(bool resume) = nullptr;
  // kind: one of the six trip counters.
  void (*resetOdometro)(int kind, float value) = nullptr;
  void (*resetAlturaMaxima)() = nullptr;
  void (*resetVelocidadMaxima)() = nullptr;
  void (*resetOdometroTodos)() = nullptr;
  // A new route calculation for the selected moving object, when one is.
  void (*forzarRecalculoRuta)() = nullptr;
  // Starts the log of NMEA sentences anew.
  void (*reiniciaLogNMEA)() = nullptr;

  // ---- The document ----
  // Adds a default waypoint at p to the user's waypoint file, painted
  // through the controller's view transform; `texto` is the command's text.
  void (*nuevaBalizaUsuario)(TVisor_Vornalis_Comun& visor, const TPuntoCoord& p, const char* texto) = nullptr;
  // The ground altitude at p; `porDefecto` where nothing covers p.
  float (*alturaSuelo)(const TPuntoCoord& p, bool comoTarea, float porDefecto) = nullptr;
  void (*enviarBalizas)() = nullptr;
  void (*enviarRutas)() = nullptr;
  void (*enviarTracks)() = nullptr;
  void (*clearManagerFiles)(bool flag) = nullptr;

  // ---- Devices ----
  // Stops the live GPS link; true when it was running.
  bool (*cancelaRivezorudComm)(bool flag) = nullptr;
  void (*apagarGPS)() = nullptr;
};

TServiciosComandasComun& Servicios_Comandas_Comun();

// Around a device transfer: the live GPS link is stopped, and the
// controller is asked to start it again afterwards only when it was
// running before.
class TParaRivezoRudComm {
 public:
  explicit TParaRivezoRudComm(TVisor_Vornalis_Comun& visor);
  ~TParaRivezoRudComm();
  TParaRivezoRudComm(const TParaRivezoRudComm&) = delete;
  TParaRivezoRudComm& operator=(const TParaRivezoRudComm&) = delete;

 private:
  TVisor_Vornalis_Comun& visor_;
  bool estabaActivo_;
};
