// Waypoints at the thermals of a flight.

#include <gtest/gtest.h>

#include <string>

#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizas.h"

namespace termicas_test {

TEST(TrackTermicas, WaypointsSkipTheNamesTheListHoldsAndSitAtEachThermalStart) {
  TTrack track(nullptr);
  for (int i = 0; i < 6; ++i) {
    auto* p = new TPuntVol(nullptr);
    p->coord.Set_x(i);
    p->coord.Set_y(45);
    track.Anyade_Punto(p);
  }
  track.termicas.Anyade({0, 1}, -1);
  track.termicas.Anyade({2, 3}, -1);
  track.termicas.Anyade({4, 5}, -1);
  track.termicas.Anyade({9, 12}, -1);  // beyond the points: no position, skipped

  TBalizas list(nullptr, tbNormal);
  for (const char* n : {"th1", "th3"}) {
    auto* b = new TBaliza(nullptr);
    b->SetShortName(n);
    list.Anyade(*b, -1, false);
  }
  track.Calcula_Balizas_Termicas(list);
  ASSERT_EQ(list.Numero(), 5);
  std::string names;
  for (int i = list.Base() + 2; i < list.Base() + list.Numero(); ++i) names += std::string(list[i].GetShortName()) + " ";
  EXPECT_EQ(names, "th2 th4 th5 ");
  EXPECT_DOUBLE_EQ(list[list.Base() + 3].coord.Get_x(), track.Punto(2).coord.Get_x());
  EXPECT_EQ(list[list.Base() + 4].GetPadre(), &list);

  track.Vacia();
  EXPECT_EQ(track.termicas.Numero(), 0);
}

}  // namespace termicas_test
