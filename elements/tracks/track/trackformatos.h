#pragma once
// The track's file formats other than its own TRK: each format's library
// registers its reader and writer under its extensions when it is
// installed. An extension the program knows but whose library has not
// registered answers that the format is not available; only an extension
// nobody knows is an unknown format.
//
// Registration happens at start, before any track is read or saved.

#include "foundation/files/nom_fitx.h"

class TMonitorProc;
class TStringErr;
class TTrack;

class TFormatosTrack {
 public:
  // Reads path into the emptied track. soloCabecera asks for the header and
  // the first position only (the reader clears it when it cannot stop
  // early); opciones is the open's options text, may be null.
  using FnLee = bool (*)(TTrack& track, const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor,
                         bool& soloCabecera, const char* opciones);
  // Writes the whole track to path.
  using FnGuarda = bool (*)(TTrack& track, const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor,
                            const char* opciones);

  // ext without the dot, any case. A null function removes the entry.
  static void RegistraLector(const char* ext, FnLee fn);
  static void RegistraEscritor(const char* ext, FnGuarda fn);
  static FnLee Lector(const char* ext);
  static FnGuarda Escritor(const char* ext);
  // The program reads (writes) tracks of this extension once its library
  // is installed; TRK is always known.
  static bool ConocidoLectura(const char* ext);
  static bool ConocidoEscritura(const char* ext);
  // "Reading XXX tracks is not available" / "Saving tracks as XXX is not
  // available", XXX the extension in capitals.
  static bool NoDisponible(const char* ext, bool escritura, TStringErr& err);

  // Map plug-ins that declare track extensions (TListaMapasPlugIn), reached
  // through hooks the plug-in host installs at start; without them no
  // plug-in claims any extension.
  static bool (*esFicheroTrackPlugIn)(const TStringNomFitx& path);
  static FnLee leePlugIn;
  static FnGuarda guardaPlugIn;
  static bool EsFicheroTrackPlugIn(const TStringNomFitx& path) {
    return esFicheroTrackPlugIn && esFicheroTrackPlugIn(path);
  }
};

// Stores a track in the flight logbook; a and b are the logbook's two
// options. The logbook's dialogs install the service at start; without it:
// false, "The flight logbook is not available".
bool Anyade_Vuelo_al_Libro(TTrack* track, bool a, bool b, TStringErr& err);
using FnAnyadeVueloLibro = bool (*)(TTrack* track, bool a, bool b, TStringErr& err);
void Set_Anyade_Vuelo_al_Libro(FnAnyadeVueloLibro fn);
