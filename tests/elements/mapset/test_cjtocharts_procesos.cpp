// The map set's account of background loading, as the main window reads it.

#include <gtest/gtest.h>

#include "elements/mapset/cjtocharts.h"
#include "foundation/runtime/monitor.h"

namespace {

TEST(ChartsProcesos, BusyWhileARegisteredMonitorRunsWithTheFirstOnesProgress) {
  TCjtoCharts charts(nullptr);
  TMonitorProc a, b, waiting;
  a.Start(100);
  a.SetNpasos(20);
  a.text = "Cells of A";
  b.Start(10);
  b.SetNpasos(8);
  double pct = 100, second = 100;
  DString text;
  bool pending = false;
  EXPECT_FALSE(charts.EstadoProcesos(pct, text, second, pending, nullptr));
  EXPECT_EQ(pct, 100);
  charts.Registra_Proceso(&a);
  charts.Registra_Proceso(&a);
  charts.Registra_Proceso(&b);
  charts.Registra_Proceso(&waiting);
  ASSERT_TRUE(charts.EstadoProcesos(pct, text, second, pending, nullptr));
  EXPECT_NEAR(pct, 20, 0.01);
  EXPECT_STREQ(text.c_str(), "Cells of A");
  EXPECT_NEAR(second, 50, 0.01);
  EXPECT_TRUE(pending);
  a.finished = true;
  ASSERT_TRUE(charts.EstadoProcesos(pct, text, second, pending, nullptr));
  EXPECT_NEAR(pct, 80, 0.01);
  charts.Quita_Proceso(&b);
  charts.Quita_Proceso(&waiting);
  pending = false;
  EXPECT_FALSE(charts.EstadoProcesos(pct, text, second, pending, nullptr));
  EXPECT_FALSE(pending);
}

TEST(ChartsProcesos, StartNoticesComeOutOnceInOrder) {
  TCjtoCharts charts(nullptr);
  charts.Anyade_Aviso_Inicio("first");
  charts.Anyade_Aviso_Inicio("");
  charts.Anyade_Aviso_Inicio("second");
  DString t;
  ASSERT_TRUE(charts.GetCopyrightStartMessages(t));
  EXPECT_STREQ(t.c_str(), "first");
  ASSERT_TRUE(charts.GetCopyrightStartMessages(t));
  EXPECT_STREQ(t.c_str(), "second");
  EXPECT_FALSE(charts.GetCopyrightStartMessages(t));
}

}  // namespace
