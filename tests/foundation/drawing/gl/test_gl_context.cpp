// The OpenGL context of the back end: set-up on bitmaps and windows, list
// sharing, the texture-loading context and the pixel projections.
#include <gtest/gtest.h>

#include "tests/foundation/drawing/gl/gl_fixture.h"

using gltest::GlSurface;
using gltest::GlTest;

TEST_F(GlTest, ClearColourReadsBackInTheBitmap) {
  s->gl->SetClearColor(TColorIG(200, 100, 50));
  s->Frame();
  // Channels are divided by 256, so 200 comes back as 199 or 200.
  EXPECT_EQ(s->CountNear(0xC86432, 1), s->Width() * s->Height());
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
