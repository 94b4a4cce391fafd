// The track editor's map from edited lines back to their tracks.
#include <gtest/gtest.h>

#include "elements/tracks/edittrack.h"
#include "elements/tracks/track/track.h"

namespace test_edittrack {

TEST(EditTrack, FindsTheTrackOfEachBoundLineOnly) {
  TEditTrack ed;
  TTrack a(nullptr), b(nullptr);
  TElementoGPS lineaA(togPolilinea, nullptr), lineaB(togPolilinea, nullptr), otra(togPolilinea, nullptr);
  ed.AddTrack(&a);
  ed.AddTrack(&a);
  ed.AddTrack(nullptr);
  EXPECT_EQ(ed.NumTracks(), 1);
  EXPECT_EQ(ed.GetTrackDePolilinea(&lineaA), nullptr);

  ed.SetPolilinea(&a, &lineaA);
  ed.SetPolilinea(&b, &lineaB);  // added on binding
  EXPECT_EQ(ed.NumTracks(), 2);
  EXPECT_EQ(ed.GetTrackDePolilinea(&lineaA), &a);
  EXPECT_EQ(ed.GetTrackEdit(lineaB), &b);
  EXPECT_EQ(ed.GetTrackDePolilinea(&otra), nullptr);
  EXPECT_EQ(ed.GetTrackDePolilinea(nullptr), nullptr);

  ed.SetPolilinea(&a, &otra);  // a new line for the same track
  EXPECT_EQ(ed.GetTrackDePolilinea(&lineaA), nullptr);
  EXPECT_EQ(ed.GetTrackDePolilinea(&otra), &a);
}

}  // namespace test_edittrack
