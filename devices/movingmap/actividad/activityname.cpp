#include "devices/movingmap/actividad/activityname.h"

#include <cstdio>

#include "elements/tracks/trackrutabase.h"

void TActivityName::AddDate(DString& text) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", int(start.anyo), int(start.mes), int(start.dia));
  text << buf;
}

void TActivityName::AddHour(DString& text) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "_%02d%02d%02d", int(start.hora), int(start.minuto), int(start.segundo));
  text << buf;
}

void TActivityName::AddNavigationTrack(DString& text) const {
  if (!navigated || navigated->EsRutaOnRoad()) return;
  TStringNomFitx name(navigated->nom.nom_fitx_sinext().c_str());
  name.Filtra_Path_Special_Chars(0);
  if (!name.IsEmpty()) text << "--" << name.c_str();
}

void TActivityName::AddTrackFormat(DString& text) const {
  text << (format == 1 ? ".trk" : format == 3 ? ".gpx" : ".igc");
}

void TActivityName::GetActivityName(TStringNomFitx& out) const {
  DString text;
  AddDate(text);
  AddHour(text);
  AddNavigationTrack(text);
  AddTrackFormat(text);
  out = TStringNomFitx(text.c_str());
  if (!folder.IsEmpty()) out.Set_Path(folder.c_str());
}

void TActivityName::GetActivityNameOnlyDate(TStringNomFitx& out) const {
  DString text;
  AddDate(text);
  AddHourEmpty(text);
  AddTrackFormat(text);
  out = TStringNomFitx(text.c_str());
  if (!folder.IsEmpty()) out.Set_Path(folder.c_str());
}
