// Frames per second of the 3D view: a textured terrain mesh of about 100,000
// triangles drawn at 1024 × 768 through the OpenGL back end (its paint frame,
// matrices and vertex batches, the frame copied into the bitmap at the end),
// against the same mesh drawn by a bare OSMesa program with client arrays.
// The back end's texture is a bitmap it binds itself.
// The renderer string is each run's label.

#include <benchmark/benchmark.h>

#include <GL/osmesa.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idcopengl.h"
#include "platform/gl/wgl.h"
#include "ratio_reporter.h"

namespace gdi = platform::gdi;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kGrid = 224;  // quads a side: 2 × 224² = 100,352 triangles
constexpr int kTexture = 256;

struct Mesh {
  std::vector<float> xyz;  // three vertices a triangle, no indices
  std::vector<float> st;
  int Vertices() const { return int(xyz.size() / 3); }
};

// A rolling terrain over [-1, 1]², heights from two waves.
const Mesh& Terrain() {
  static const Mesh mesh = [] {
    Mesh m;
    auto put = [&m](int i, int j) {
      const float x = -1.0f + 2.0f * float(i) / kGrid, y = -1.0f + 2.0f * float(j) / kGrid;
      m.xyz.insert(m.xyz.end(), {x, y, 0.08f * std::sin(6 * x) * std::cos(5 * y)});
      m.st.insert(m.st.end(), {float(i) / kGrid, float(j) / kGrid});
    };
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        put(i, j), put(i + 1, j), put(i + 1, j + 1);
        put(i, j), put(i + 1, j + 1), put(i, j + 1);
      }
    return m;
  }();
  return mesh;
}

// A checker picture, BGRA.
std::vector<uint32_t> TexturePixels() {
  std::vector<uint32_t> p(size_t(kTexture) * kTexture);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) p[size_t(y) * kTexture + x] = ((x / 16 + y / 16) & 1) ? 0xFF4A8C3Cu : 0xFFC8B48Cu;
  return p;
}

GLuint MakeTexture() {
  const std::vector<uint32_t> pixels = TexturePixels();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTexture, kTexture, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  return name;
}

// The camera of both runs: looking down at the terrain at 45 degrees.
void Camera() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60.0, double(kWidth) / kHeight, 0.01, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, -1.6, 1.4, 0, 0, 0, 0, 0, 1);
}

void Label(benchmark::State& state) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  state.SetLabel(renderer ? renderer : "(no renderer)");
}

// Share of the frame the terrain covers: both runs must draw the same.
double Covered(const uint32_t* pixels) {
  size_t n = 0;
  for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i) n += (pixels[i] & 0xFFFFFFu) != 0;
  return double(n) / (double(kWidth) * kHeight);
}

void Rate(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = double(Terrain().Vertices() / 3);
}

void BM_BackEndTerrain(benchmark::State& state) {
  const Mesh& mesh = Terrain();
  HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::BITMAPINFO info;
  info.header.width = kWidth;
  info.header.height = -kHeight;
  info.header.bit_count = 32;
  void* bits = nullptr;
  HBITMAP bitmap = gdi::CreateDIBSection(dc, &info, gdi::DIB_RGB_COLORS, &bits);
  HBITMAP old = gdi::SelectObject(dc, bitmap);
  {
    IDCOpenGL gl;
    int colourBits = 32;
    DString error;
    if (!gl.SetDC(dc, colourBits, TColorIG(0u), TRectIG(0, 0, kWidth, kHeight), 1024, error, 2, 2, nullptr)) {
      state.SkipWithError(error.c_str());
    } else {
      Label(state);
      // The terrain's picture as the map's textures come: a bitmap the back
      // end turns into a texture on first bind.
      TDibIG picture;
      picture.Crea(kTexture, -kTexture, 32);
      const std::vector<uint32_t> pixels = TexturePixels();
      std::memcpy(picture.GetBits(), pixels.data(), pixels.size() * 4);
      // Bitmap textures are addressed in the picture's pixels.
      std::vector<float> st(mesh.st);
      for (float& v : st) v *= float(kTexture);
      gl.clearAtPaintStart = true;
      gl.modo_opengl = 1;  // the 3D view clears colour and depth at paint start
      for (auto _ : state) {
        gl.IniPaint();
        gl.SetDepthTest(true);
        gl.Push2Matrix();
        Camera();
        if (!gl.BindTexture(picture, false, false)) state.SkipWithError("no texture");
        gl.DrawElementsV_t(mesh.xyz.data(), GL_FLOAT, st.data(), GL_FLOAT, mesh.Vertices(), GL_TRIANGLES, 0);
        gl.UnBindTexture();
        gl.Pop2Matrix();
        gl.EndPaint();
      }
      Rate(state);
      state.counters["covered"] = Covered(static_cast<const uint32_t*>(bits));
    }
  }
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(bitmap);
  gdi::DeleteDC(dc);
}
BENCHMARK(BM_BackEndTerrain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainOSMesaTerrain(benchmark::State& state) {
  const Mesh& mesh = Terrain();
  const int attributes[] = {OSMESA_FORMAT,       OSMESA_BGRA, OSMESA_DEPTH_BITS, 24, OSMESA_PROFILE,
                            OSMESA_COMPAT_PROFILE, 0};
  OSMesaContext context = OSMesaCreateContextAttribs(attributes, nullptr);
  std::vector<uint32_t> buffer(size_t(kWidth) * kHeight);
  if (!context || !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  Label(state);
  const GLuint texture = MakeTexture();
  glEnable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.xyz.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.st.data());
    glDrawArrays(GL_TRIANGLES, 0, mesh.Vertices());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glFinish();
  }
  Rate(state);
  state.counters["covered"] = Covered(buffer.data());
  glDeleteTextures(1, &texture);
  OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  OSMesaDestroyContext(context);
}
BENCHMARK(BM_PlainOSMesaTerrain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Frame time, back end / plain OSMesa:",
                         {{"BM_BackEndTerrain/real_time", "BM_PlainOSMesaTerrain/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
