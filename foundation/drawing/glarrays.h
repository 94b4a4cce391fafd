#pragma once
// Client arrays of the OpenGL back end that switch themselves off: each
// helper enables its array when started and disables it when it goes out of
// scope, so an array never stays on past the code that filled it.

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/vectors.h"
#include "platform/gl/wgl.h"

static_assert(sizeof(vector3Df) == 3 * sizeof(float), "vector3Df is read by OpenGL as three floats");
static_assert(sizeof(TColorIG) == 4, "TColorIG is read by OpenGL as four bytes");

// Vertices of three components.
class TglVertexArray {
 public:
  TglVertexArray() = default;
  explicit TglVertexArray(const vector3Df* v) { Start(&v->x); }
  explicit TglVertexArray(const float* v) { Start(v); }
  explicit TglVertexArray(const short* v) { Start(v); }
  ~TglVertexArray() { glDisableClientState(GL_VERTEX_ARRAY); }
  TglVertexArray(const TglVertexArray&) = delete;
  TglVertexArray& operator=(const TglVertexArray&) = delete;

  void Start(const float* v) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, v);
  }
  void Start(const short* v) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, v);
  }
};

// One colour a vertex: a TColorIG in memory is red, green, blue, alpha, the
// byte order OpenGL reads, so colours go through unconverted.
class TglColorArray {
 public:
  TglColorArray() = default;
  // Disables the array whether or not it was started.
  ~TglColorArray() { glDisableClientState(GL_COLOR_ARRAY); }
  TglColorArray(const TglColorArray&) = delete;
  TglColorArray& operator=(const TglColorArray&) = delete;

  void Start(const TColorIG* colours) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  }
};

// Texture coordinates of two shorts a vertex.
class TglTexCoordArray {
 public:
  explicit TglTexCoordArray(const short* st) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_SHORT, 0, st);
  }
  ~TglTexCoordArray() { glDisableClientState(GL_TEXTURE_COORD_ARRAY); }
  TglTexCoordArray(const TglTexCoordArray&) = delete;
  TglTexCoordArray& operator=(const TglTexCoordArray&) = delete;
};

// A colour as three floats from 0 to 1. Assigning a TColorIG divides by 255,
// unlike IDCOpenGL::SetColor, which divides by 256.
struct TColorF {
  float r = 0, g = 0, b = 0;

  TColorF& operator=(const TColorIG& c) {
    r = float(c.Red() / 255.0);
    g = float(c.Green() / 255.0);
    b = float(c.Blue() / 255.0);
    return *this;
  }
};
