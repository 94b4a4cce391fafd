#include <gtest/gtest.h>

#include <vector>

#include "ui/mainwindow/usage/sievent.h"

TEST(SISegBuild, SkipsEmptyKeysAndLaterKeyWins) {
  EXPECT_TRUE(SISeg::Build().empty());
  const auto map = SISeg::Build({"a", "1"}, {"", "2"}, {"a", "3"});
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at("a"), "3");
  const auto six = SISeg::Build({"f", "6"}, {"e", "5"}, {"d", "4"}, {"c", "3"}, {"b", "2"}, {"a", "1"});
  EXPECT_EQ(six.size(), 6u);
  EXPECT_EQ(six.begin()->first, "a");
}

TEST(TelemetryEventAux, HandsEventToSinkOrDiscardsIt) {
  // Without a queue the event is freed (the leak check sees it otherwise).
  SetTelemetryEventSink(nullptr);
  TelemetryEventAux(new SIEvent("OpenFile", SISeg::Build({"AccessedFrom", "Menu"})));

  std::vector<std::unique_ptr<SIEvent>> got;
  SetTelemetryEventSink([&](std::unique_ptr<SIEvent> e) { got.push_back(std::move(e)); });
  TelemetryEventAux(new SIEvent("ViewTools", SISeg::Build({"Tool", "NightView_ON"})));
  TelemetryEventAux(nullptr);
  SetTelemetryEventSink(nullptr);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->name, "ViewTools");
  EXPECT_EQ(got[0]->segmentation.at("Tool"), "NightView_ON");
}
