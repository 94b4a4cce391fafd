// The OpenGL library the back end calls is the one the process resolves:
// gl* and GLU reach the context the platform made current.
#include <gtest/gtest.h>

#include "platform/gl/wgl.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"

using gltest::GlTest;

TEST(GlLink, CallsWithoutContextAreHarmless) {
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  glFlush();
}

TEST_F(GlTest, GlAndGluBindToTheContextsLibrary) {
  ASSERT_EQ(wglGetCurrentContext(), s->gl->GetOpenGL_hRC());
  EXPECT_NE(glGetString(GL_RENDERER), nullptr);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(90.0, 2.0, 1.0, 3.0);
  double m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  EXPECT_NEAR(m[0], 0.5, 1e-9);  // f / aspect, f = cot(45°)
  EXPECT_NEAR(m[5], 1.0, 1e-9);
  EXPECT_NEAR(m[10], -2.0, 1e-9);  // (far + near) / (near - far)
  EXPECT_NEAR(m[11], -1.0, 1e-9);
}
