// Textures of the OpenGL back end: bitmap textures, binding and the texture
// matrix.
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idcopengl.h"
#include "platform/gl/wgl.h"

bool IDCOpenGL::BindTexture(TDibIG&, bool, bool) { return false; }

void IDCOpenGL::UnBindTexture() {
  textura_bound = -1;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
}

void IDCOpenGL::CancelPolygonTexture() {
  if (!polygonTexture) return;
  UnBindTexture();
  polygonTexture = false;
}

void IDCOpenGL::SetMatrixTextureInts(int w, int h) {
  if (w < 0.01 || h < 0.01) return;
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScalef(1.0f / float(w), 1.0f / float(h), 1.0f);
  glMatrixMode(GL_MODELVIEW);
}
