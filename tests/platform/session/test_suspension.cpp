// Suspend and resume: without a system bus the monitor says why it cannot
// follow them; a relayed signal reaches the callback until it stops.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/session/suspension.h"

TEST(Suspension, WithoutABusTheReasonIsGivenAndStoppingEndsTheCallbacks) {
  static int argc = 1;
  static char nombre[] = "test";
  static char* argv[] = {nombre, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  // Never the real bus.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vornalis-test-bus", 1);
  std::vector<bool> avisos;
  platform::TMonitorSuspension m([&](bool antes) { avisos.push_back(antes); });
  std::string error;
  EXPECT_FALSE(m.Inicia(error));
  EXPECT_FALSE(error.empty());
  m.Avisa(true);
  m.Avisa(false);
  m.Para();
  m.Avisa(true);
  EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
}
