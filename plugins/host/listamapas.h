#pragma once
// TListaMapasPlugIn: the map plug-in host. The raster plug-in of JPEG, PNG
// and SVG pictures is built into the program (TVisorPlugInImagenes), so
// there is nothing to load: every look-up answers at once.

class DString;
class TDibIGformat;
class TElementoGPS;
struct TDataLoaderPlugIn;
class TJoystickPlugIn;
class TMonitorProc;
class TStringErr;
class TStringNomFitx;
class TVisorPlugInRasters;
struct TServiciosImagenes;

class TListaMapasPlugIn {
 public:
  // A plug-in reads (forWriting: writes) pictures of the name's extension:
  // jpg, jpeg and png both ways, svg for reading. Case is ignored.
  static bool EsFicheroRaster(const TStringNomFitx& name, bool forWriting);
  // Writes the whole image through the plug-in that writes the extension:
  // create, one stripe, close (with cancel when the stripe failed). False
  // with the reason in err; the file is then as it was.
  static bool Guarda_Raster(TDibIGformat* image, const TStringNomFitx& name, TStringErr& err,
                            TMonitorProc* monitor);
  // Loading is over before anyone can ask: never waits, false.
  static bool WaitUntillAllLoaded(TMonitorProc* monitor);
  // A new, unopened viewer of plug-in rasters; the caller owns it.
  static TVisorPlugInRasters* CreaVisorRaster();

  // ---- Tracks ----
  // No map plug-in loads on this system, so none declares a track
  // extension: false for every name.
  static bool EsFicheroTrack(const TStringNomFitx& name);
  // False, "Track plug-ins are not available on this system".
  static bool Lee_Track(const TStringNomFitx& name, DString& igcText, TStringErr& err, TDataLoaderPlugIn* loader);
  static bool Guarda_Track(TElementoGPS* track, const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);

  // ---- Joystick ----
  // The symbol look-up of a loaded plug-in library (dlsym over its handle).
  using FnBuscaExport = void* (*)(void* library, const char* name);
  // A map plug-in library has been loaded. Only while "usar_Joystick" is on
  // is its joystick export bound: "_VornaPlugIn_GetJoystickState", or the
  // same name without the underscore when that is missing.
  static void AnyadePlugInJoystick(FnBuscaExport busca, void* library);
  // Every plug-in unloaded: their exports and the chosen joystick plug-in
  // are forgotten.
  static void DescargaPlugInsJoystick();
  // False without text when "usar_Joystick" is off. A capabilities request
  // (1) while none is chosen chooses the last loaded plug-in that has the
  // export. The chosen one's answer is the result, its error text copied
  // into err in every case; with none chosen: "No Joystick PlugIn found".
  static bool GetJoystickState(TJoystickPlugIn& record, TStringErr& err);
};

// The joystick reaches the plug-ins through TListaMapasPlugIn::GetJoystickState.
void InstalaJoystickPlugIns();
void QuitaJoystickPlugIns();

// Fills the plug-in, temporary-file and download slots of the picture
// services; the settings slots are left as they are.
void InstalaServiciosPlugIns(TServiciosImagenes& services);
// Empties the slots InstalaServiciosPlugIns fills.
void QuitaServiciosPlugIns(TServiciosImagenes& services);
