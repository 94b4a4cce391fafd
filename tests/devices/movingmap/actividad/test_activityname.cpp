// Names of recorded activities: date, hour, the followed track and the
// format's extension, in a folder.
#include <gtest/gtest.h>

#include <string>

#include "devices/movingmap/actividad/activityname.h"
#include "elements/tracks/trackrutabase.h"

namespace test_activityname {

// A followed line that may be an on-road route.
class TLineaSeguida : public TTrackRutaBase {
 public:
  bool onRoad = false;
  TLineaSeguida() : TTrackRutaBase(togTrack, nullptr) {}
  bool EsRutaOnRoad() const override { return onRoad; }
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }
};

TEST(ActivityName, NamesFromStartFormatAndFollowedTrack) {
  TTempsLocal inicio(2019, 3, 7, 9, 5, 4);
  inicio.segundo = 4.9f;
  TLineaSeguida alps;
  alps.nom = "/data/routes/Alps:Tour.gpx";
  TLineaSeguida road;
  road.nom = "/data/routes/Road.gpx";
  road.onRoad = true;
  const struct {
    int format;
    const TTrackRutaBase* track;
    const char* name;
  } casos[] = {
      {1, nullptr, "/acts/2019-03-07_090504.trk"},
      {3, &alps, "/acts/2019-03-07_090504--Alps Tour.gpx"},
      {3, &road, "/acts/2019-03-07_090504.gpx"},
      {2, nullptr, "/acts/2019-03-07_090504.igc"},
      {0, nullptr, "/acts/2019-03-07_090504.igc"},
      {7, nullptr, "/acts/2019-03-07_090504.igc"},
  };
  for (const auto& c : casos) {
    TStringNomFitx out;
    TActivityName(c.format, TStringNomFitx("/acts"), inicio, c.track).GetActivityName(out);
    EXPECT_STREQ(out.c_str(), c.name) << c.format;
  }
  TStringNomFitx dia;
  TActivityName(1, TStringNomFitx("/acts"), inicio, nullptr).GetActivityNameOnlyDate(dia);
  EXPECT_STREQ(dia.c_str(), "/acts/2019-03-07_*.trk");
  TStringNomFitx solo;
  TActivityName(1, TStringNomFitx(), inicio, nullptr).GetActivityName(solo);
  EXPECT_STREQ(solo.c_str(), "2019-03-07_090504.trk");
}

}  // namespace test_activityname
