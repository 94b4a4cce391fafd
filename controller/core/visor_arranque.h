#pragma once
// What the controller's start and stop reach in the subsystems above it:
// the language file, datums, projections, map plug-ins, device protocols,
// telemetry, cloud sync, downloads, routing and the live ports. Those live
// above the controller, so the program installs this table at start; an
// entry left null is a service not there, and the step goes on without it.
// Tests leave it empty, or install recorders, and stay offline.

class DString;

struct TServiciosVisor {
  // First step: the language file for a language number and the datum
  // list. False with the reason in error.
  bool (*cargaIdioma)(int language, DString& error) = nullptr;
  bool idiomaCargado = false;
  bool (*leeDatums)(DString& error) = nullptr;
  // Second step, in this order.
  bool (*initProyecciones)(DString& error) = nullptr;
  // Registers the image plug-ins; failures go into error.
  void (*initPlugIns)(DString& error) = nullptr;
  void (*aynadeProtocolosPlugIns)() = nullptr;
  void (*initProtocolos)() = nullptr;
  void (*setupWindow)() = nullptr;
  void (*leeColoresTexturas)() = nullptr;
  // The document's own names, after a language change too.
  void (*initNombresDocumento)() = nullptr;
  // Network at start: usage telemetry and the track-provider list; skipped
  // while the settings ask for an offline start.
  void (*telemetryInit)() = nullptr;
  void (*downloadTrackProviders)() = nullptr;
  void (*nuvolsInit)() = nullptr;
  // Shutdown, in the order CloseRunningThreads calls them.
  void (*stopRouting)() = nullptr;
  void (*stopNuvols)() = nullptr;
  void (*cierraPuertos)() = nullptr;
  void (*telemetryStop)() = nullptr;
  // Cancels the background downloads; safe to call twice.
  void (*cancelaDescargas)() = nullptr;
  // Opening at start (Carga_AutoOpen), in the order it calls them.
  // A file of the command line, the settings or the map index.
  void (*abreArchivo)(const char* file) = nullptr;
  // Reads and opens a workspace; false with the reason in error. logbook
  // receives the flight logbook it names, if any.
  bool (*abrePerfil)(const char* workspace, DString& logbook, DString& error) = nullptr;
  // How many maps the index holds; the file of the first in only.
  int (*mapasIndice)(DString& only) = nullptr;
  void (*abreBalizasPoi)() = nullptr;
  void (*abreBalizaActive)() = nullptr;
  void (*cargaArchivosNuevos)() = nullptr;
  void (*abreArchivosLineaComandos)() = nullptr;
  // Network at the end of the start, skipped offline: the account login
  // check, cloud sync, the providers' default data, cloud addresses.
  void (*loginCuenta)() = nullptr;
  void (*startNuvols)() = nullptr;
  void (*descargaProveedores)() = nullptr;
  void (*loadFilesUriProtocol)() = nullptr;
  // Clearing all data (Clear_All_b, Clear_All_2).
  // A moving object other than the simulator is active.
  bool (*gpsActivoNoSim)() = nullptr;
  void (*desactivaMoviles)() = nullptr;
  // Saves every modified element, asking; false when cancelled or failed.
  bool (*guardarTodo)(bool ask) = nullptr;
  void (*borraNewFiles)() = nullptr;
  // Empties the document's loose elements, maps, waypoints, routes,
  // tracks, elevation models and the moving objects.
  void (*vaciaDocumento)() = nullptr;
  void (*guardaDefaultCjt)(bool quiet) = nullptr;
  // The module's singletons of the subsystems above, freed by
  // TVisor_Vornalis::DeleteGlobals before the main log.
  void (*deleteGlobals)() = nullptr;
};

void Instala_Servicios_Visor(const TServiciosVisor& servicios);
const TServiciosVisor& Servicios_Visor();

// Device-change notices count only once the second start-up step opened
// this gate (at 1.0 or more).
double Puerta_Cambios_Dispositivo();
void Set_Puerta_Cambios_Dispositivo(double value);

// The "backup" folder in the program's documents folder; empty when there
// is no documents folder.
DString Backup_Path();
// Copies the settings files ("gps*.ini", "*.gwpt", "*.mdb") of source into
// destination, each verified against its source; identical ones are left
// alone and empty ones neither copied nor kept. False when source is
// missing, destination cannot be made or a copy stayed different.
bool Copia_Datos_Configuracion(const DString& source, const DString& destination);
