#pragma once
// What the held-command, dialog and small-command code of the controller
// reaches above it: the dialogs, the sound player, the live-GPS camera, the
// friends and cloud services and the file opener. The controller cannot
// link them; the program installs these hooks at start and tests install
// their own. A missing hook is a service not available: the dialog answers
// cancel, the command does nothing more.

class DString;
class TElementoGPS;
class TMonitorProc;
class TNuvolFileData;
template <class T>
class VectorS;

struct TServiciosVisorUI {
  // ---- Dialogs (modal) ----
  // The common text-input dialog: the question, then the window's title;
  // true on OK with the edited value.
  bool (*inputTexto)(const char* prompt, const char* title, DString& value) = nullptr;
  // The choice window; true on OK with the chosen index.
  bool (*preguntaRadios)(VectorS<DString>& options, int& choice, const char* title, const char* prompt) = nullptr;
  // A warning box of the element input and output.
  int (*messageBoxWarning)(const char* text, const char* title) = nullptr;

  // ---- Sound, live GPS and the camera ----
  void (*ejecutaWAV)(const char* path, int flags) = nullptr;
  // The camera follows the moving map again.
  void (*camaraARivezoRud)(bool on) = nullptr;
  // The document forgets the element the camera was anchored to.
  void (*quitaAnclaje)() = nullptr;
  // The selected moving object's last point goes to the position server
  // as the user's own position; nothing without a selected object or with
  // its port broken.
  void (*enviaMiPosicion)() = nullptr;

  // ---- Files, cloud and friends ----
  // Opens a file as the file commands do; the element made, or null.
  TElementoGPS* (*abreArchivo)(const char* name) = nullptr;
  // Starts navigating the selected mobile along e from the point given
  // when e is a track or route; false otherwise or without a mobile.
  bool (*navegaRuta)(TElementoGPS& e, int startPoint) = nullptr;
  // Synchronises a file's cloud data; false with the error in the status.
  bool (*syncNuvol)(TNuvolFileData& data, int mode, TMonitorProc* monitor, void* status) = nullptr;
  // The program's bundle name, for version addresses.
  const char* (*bundleName)() = nullptr;
  // The international telephone code of the friends service; false with
  // the error.
  bool (*setInternationalTelCode)(const DString& code, DString& error) = nullptr;
};

TServiciosVisorUI& Servicios_Visor_UI();
