#pragma once
// TBalizas: a waypoint file, the element of kind 3. Of its formats only the
// geocache LOC file is read so far; the others answer as the element
// default does (false, "not implemented") until the waypoints model brings
// their readers.

#include "elements/waypoints/balizasbase.h"

class TBalizas : public TBalizasBase {
 public:
  // Built visible.
  TBalizas(TElementoGPS* parent, ETipoBalizas kind);
  ~TBalizas() override;

  // By extension: "LOC" reads a geocache LOC file; other formats are not
  // read yet.
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) override;
  // Appends the waypoints of a LOC file (XML, root "loc", one "waypoint"
  // per cache, positions in WGS 84). Waypoints without both coordinates are
  // dropped. On success the file takes path as its name and is modified.
  bool Lee_LOC(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon);
};
