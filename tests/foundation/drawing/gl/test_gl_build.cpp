// The OpenGL library the back end calls is the one the process resolves.
#include <gtest/gtest.h>

#include "platform/gl/wgl.h"

TEST(GlLink, CallsWithoutContextAreHarmless) {
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  glFlush();
}
