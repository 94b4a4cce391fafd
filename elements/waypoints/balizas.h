#pragma once
// TBalizas: a waypoint file, the element of kind 3. It reads the program's
// own WPT file (also as MRK, and the foreign fs form) and the geocache LOC
// file, and writes the own WPT file; the other formats answer as the
// element default does (false, "not implemented") until their readers come.

#include "elements/waypoints/balizasbase.h"

class TFicheroQOR;

class TBalizas : public TBalizasBase {
 public:
  // Built visible.
  TBalizas(TElementoGPS* parent, ETipoBalizas kind);

  // By extension: "LOC" reads a geocache LOC file; other formats are not
  // read yet.
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) override;
  // Appends the waypoints of a LOC file (XML, root "loc", one "waypoint"
  // per cache, positions in WGS 84). Waypoints without both coordinates are
  // dropped. On success the file takes path as its name and is modified.
  bool Lee_LOC(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon);

  // ---- Own waypoint file (WPT) ----
  // Set by the OziExplorer reader; a read of the own format clears it.
  bool origenOzi = false;
  // An element whose file name the writer records in the D line; owned.
  TElementoGPS* elementoAsociado = nullptr;

  // Takes path as the file name and reads it (a BOM honoured). extentOnly
  // asks for the z line's extent alone. False when the file cannot be
  // opened (the stream's message in err) or reading failed.
  bool Lee_WPT(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly);
  // The reader proper: replaces the waypoints (the fs form appends). False
  // when a W or m line failed (the others are kept; err holds the message
  // of the last failed line that had one), an extension block failed, or
  // the monitor asked to stop.
  bool Lee_WPT(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon, bool extentOnly);
  // The foreign fs form, first line already read: only "$FormatUTM".
  bool Lee_WPT_fs(const DString& first, TFicheroQOR& f, TStringErr& err, TMonitorProc* mon);
  // Writes through a temporary file that replaces path only when the whole
  // file was written and closed. On success path becomes the file name and
  // the modified flags are cleared. False on a write or close error (path
  // then unchanged) or a stop from the monitor.
  bool Guarda_WPT(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon);
  // The writer proper; false when the monitor asked to stop or the stream
  // refused a byte.
  bool Guarda_WPT(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon);
  void Vacia() override;
  ~TBalizas() override;
};
