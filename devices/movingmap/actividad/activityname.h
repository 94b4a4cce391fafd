#pragma once
// TActivityName: the file name under which a recorded activity is stored:
// its local start date and time, the name of the track followed (when
// any) and the extension of its file format, in a folder.

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"

class TTrackRutaBase;

// 1 TRK, 2 IGC, 3 GPX; any other value is written as IGC.
using eActivityFileFormat = int;

class TActivityName {
 public:
  eActivityFileFormat format = 1;
  TStringNomFitx folder;
  TTempsLocal start;
  const TTrackRutaBase* navigated = nullptr;  // not owned

  TActivityName(eActivityFileFormat f, const TStringNomFitx& dir, const TTempsLocal& t, const TTrackRutaBase* track)
      : format(f), folder(dir), start(t), navigated(track) {}

  // "yyyy-mm-dd_hhmmss[--track].ext" in the folder.
  void GetActivityName(TStringNomFitx& out) const;
  // "yyyy-mm-dd_*.ext" in the folder: every activity of that day.
  void GetActivityNameOnlyDate(TStringNomFitx& out) const;

  void AddDate(DString& text) const;
  void AddHour(DString& text) const;
  void AddHourEmpty(DString& text) const { text << "_*"; }
  void AddNavigationTrack(DString& text) const;
  void AddTrackFormat(DString& text) const;
};
