// The exponential smoother: null until a value passes, rejected values leave
// the output alone.
#include <gtest/gtest.h>

#include "devices/movingmap/filtros/filtroexponencial.h"

namespace {

bool Positivo(const float& v) { return v > 0.0f; }

TEST(FiltroExponencial, SmoothsAcceptedValuesOnly) {
  TFiltroExponencialSimple<float, -1> f(-1.0f, Positivo, 0.25f);
  EXPECT_EQ(float(f), -1.0f);
  EXPECT_FALSE(f.SetValue(-5.0f));
  EXPECT_EQ(float(f), -1.0f);
  EXPECT_TRUE(f.SetValue(8.0f));
  EXPECT_EQ(float(f), 8.0f);  // the first value is taken as it is
  EXPECT_TRUE(f.SetValue(16.0f));
  EXPECT_EQ(float(f), 10.0f);
  EXPECT_FALSE(f.SetValue(0.0f));
  EXPECT_EQ(float(f), 10.0f);

  TFiltroExponencialSimple<float, -1> todos(0.0f, nullptr, 0.5f);
  EXPECT_TRUE(todos.SetValue(-4.0f));
  EXPECT_TRUE(todos.SetValue(4.0f));
  EXPECT_EQ(float(todos), 0.0f);
}

}  // namespace
