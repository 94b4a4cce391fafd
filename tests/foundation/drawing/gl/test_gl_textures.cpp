// Textures of the OpenGL back end: texture objects fitted from bitmaps and
// their coordinates, bitmap textures made on the painting thread and on
// workers, the condemned names and the texture matrix.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "foundation/drawing/openglshared.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/drawing/texturaig.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/foundation/drawing/gl/gl_tex_support.h"

using gltest::GlTest;
using gltest::Near;
using gltest::TexImage;

namespace {

// ---- sizes and coordinates, no context needed -----------------------------------------

TEST(GlTexturesNoContext, PowerOfTwoTests) {
  struct Case {
    int w, h, max, min;
    bool n2m, n2n;
  } cases[] = {
      {1, 1, 16, 1, true, false},  // a side of 1 is a power of two, but no square of them
      {16, 16, 16, 16, true, true},     {32, 16, 64, 16, true, false},  {32, 32, 16, 1, false, false},
      {8, 8, 1024, 16, false, false},   {300, 200, 1024, 1, false, false}, {2, 2, 16, 1, true, true},
  };
  for (const Case& c : cases) {
    const TRectIG r(0, 0, c.w, c.h);
    EXPECT_EQ(Es2n2m(r, c.max, c.min), c.n2m) << c.w << "x" << c.h;
    EXPECT_EQ(Es2n2n(r, c.max, c.min), c.n2n) << c.w << "x" << c.h;
  }
  EXPECT_EQ(Siguiente2n(1), 1);
  EXPECT_EQ(Siguiente2n(3), 4);
  EXPECT_EQ(Siguiente2n(64), 64);
}

TEST(GlTexturesNoContext, CoordinatesOfSourcePixels) {
  TTexturaIG never;
  double u = 0, v = 0;
  EXPECT_FALSE(never.cvar(vector2D(0, 0), u, v));

  TTexturaIG t;  // a 256 × 256 rectangle uploaded as it is
  t.side = 256;
  t.width = t.height = t.texelRows = 256;
  ASSERT_TRUE(t.cvar(vector2D(256, 0), u, v));
  EXPECT_DOUBLE_EQ(u, 1.0);
  EXPECT_DOUBLE_EQ(v, 1.0);  // rows count from the bottom
  EXPECT_FALSE(t.cvar(vector2D(300, 10), u, v));
  t.clamp = false;
  ASSERT_TRUE(t.cvar(vector2D(300, 10), u, v));
  EXPECT_GT(u, 1.0);

  t.id = 0;  // nothing to delete
}

// ---- texture objects ---------------------------------------------------------------------

// The texel under the centre of source pixel (x, y), found through the
// coordinates of the pixel's corners.
uint32_t TexelOf(const TTexturaIG& tex, const TexImage& image, int x, int y) {
  double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (!tex.cvar(vector2D(x, y), u0, v0) || !tex.cvar(vector2D(x + 1, y + 1), u1, v1)) return 0xFFFFFFFF;
  const int tx = std::min(int((u0 + u1) / 2 * image.width), image.width - 1);
  const int ty = std::min(int((v0 + v1) / 2 * image.height), image.height - 1);
  return image.At(tx, ty);
}

TEST_F(GlTest, TextureObjectsPlaceEverySourcePixelWhereItsCoordinatesSay) {
  struct Case {
    int maxTexture, w, h;
    int side, texelRows;
    double scale;
  } cases[] = {
      {1024, 32, 16, 32, 16, 1.0},   // powers of two: uploaded as they are
      {1024, 40, 24, 64, 64, 1.0},   // fitted into the lower left of a square
      {32, 40, 24, 32, 32, 0.8},     // and scaled down to the largest side
      {1024, 16, 8, 16, 16, 1.0},    // too small to go as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " max " << c.maxTexture);
    s->gl->maxima_textura = c.maxTexture;
    TDibIG dib;
    gltest::Quarters(dib, c.w, c.h);
    TTexturaIG tex;
    DString error;
    ASSERT_TRUE(s->gl->CreaTextura(dib, nullptr, tex, -1, error)) << error.c_str();
    EXPECT_TRUE(tex.Cargada());
    EXPECT_EQ(tex.side, c.side);
    EXPECT_EQ(tex.texelRows, c.texelRows);
    EXPECT_DOUBLE_EQ(tex.scale, c.scale);
    const TexImage image(tex.id);
    ASSERT_EQ(image.width, c.side);
    ASSERT_EQ(image.height, c.texelRows);
    // Quarter centres and pixels two in from the picture's corners.
    const int qx[] = {c.w / 4, 3 * c.w / 4, 2, c.w - 3}, qy[] = {c.h / 4, 3 * c.h / 4, 2, c.h - 3};
    for (int ix = 0; ix < 4; ++ix)
      for (int iy = 0; iy < 4; ++iy) {
        const int x = qx[ix], y = qy[iy];
        EXPECT_TRUE(Near(TexelOf(tex, image, x, y), gltest::QuarterColour(x, y, c.w, c.h), 12))
            << "pixel " << x << "," << y;
      }
  }
}

TEST_F(GlTest, TextureObjectOfNoPartOfTheBitmapIsRefused) {
  TDibIG dib;
  gltest::Quarters(dib, 32, 32);
  TTexturaIG tex;
  DString error;
  const TRectIG outside(40, 40, 60, 60);
  EXPECT_FALSE(s->gl->CreaTextura(dib, &outside, tex, -1, error));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_FALSE(tex.Cargada());
  TDibIG empty;
  EXPECT_FALSE(s->gl->CreaTextura(empty, nullptr, tex, -1, error));
}

TEST_F(GlTest, EmptyingATextureObjectDeletesItsName) {
  TTexturaIG tex;
  ASSERT_TRUE(gltest::QuarterTexture(*s->gl, tex));
  const unsigned name = tex.id;
  ASSERT_TRUE(glIsTexture(name));
  TEstadoTexturas estado;
  tex.IncreInfoEstado(estado);
  EXPECT_EQ(estado.loaded, 1);
  EXPECT_DOUBLE_EQ(estado.bytes, 32 * 32 * 3);
  tex.Vacia();
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_FALSE(tex.Cargada());
}

// ---- bitmap textures -----------------------------------------------------------------------

TEST_F(GlTest, BindingMakesTheBitmapsTextureOnceAndRecordsIt) {
  TDibIG dib;
  gltest::Quarters(dib, 20, 10);
  ASSERT_TRUE(s->gl->BindTexture(dib, false, false));
  const unsigned name = dib.texture_id;
  ASSERT_NE(name, 0u);
  EXPECT_EQ(dib.texture_context, s->gl->idgl);
  EXPECT_EQ(dib.texture_bytes, 20 * 10 * 3);
  EXPECT_EQ(s->gl->textura_bound, int(name));
  const TexImage image(name);
  ASSERT_EQ(image.width, 20);
  // Texels in the bitmap's row order: a top-down bitmap's top row first.
  EXPECT_TRUE(Near(image.At(1, 1), gltest::kRed, 2));
  EXPECT_TRUE(Near(image.At(18, 8), gltest::kYellow, 2));

  ASSERT_TRUE(s->gl->BindTexture(dib, false, false));
  EXPECT_EQ(dib.texture_id, name);

  // Freed pixels: the bitmap keeps its size and its texture.
  TDibIG freed;
  gltest::Quarters(freed, 20, 10);
  ASSERT_TRUE(s->gl->BindTexture(freed, true, false));
  EXPECT_EQ(freed.GetBits(), nullptr);
  EXPECT_EQ(freed.Width(), 20);
  EXPECT_EQ(freed.Height(), -10);
  EXPECT_TRUE(freed.Es_Ok(2));
  EXPECT_TRUE(glIsTexture(freed.texture_id));
}

TEST_F(GlTest, BitmapsTooLargeGetNoTexture) {
  TDibIG wide;
  ASSERT_TRUE(wide.Crea(16385, 1, 8));
  EXPECT_FALSE(s->gl->BindTexture(wide, false, false));
  EXPECT_EQ(wide.texture_id, 0u);
  TDibIG none;
  EXPECT_FALSE(s->gl->BindTexture(none, false, false));
}

TEST_F(GlTest, BitmapTexturesByDepthAndAlpha) {
  struct Case {
    const char* what;
    bool use24;
    int bpp;
    bool alphaPlane, keepAlpha;
    int bytesPerPixel;  // as counted in the bitmap
    bool blends;
    uint32_t texel;     // of the top-left quarter
    int tol;
  } cases[] = {
      {"palette", true, 8, false, true, 3, false, gltest::kWhite, 2},
      {"5-6-5", true, 16, false, true, 3, false, gltest::kRed, 8},
      {"5-6-5 kept as such", false, 16, false, true, 2, false, gltest::kRed, 8},
      {"24 bits", true, 24, false, true, 3, false, gltest::kRed, 2},
      {"32 bits", true, 32, false, true, 4, true, gltest::kRed, 2},
      {"5-6-5 with alpha", true, 16, true, true, 4, true, gltest::kRed, 8},
      {"5-6-5 with alpha over white", true, 16, true, false, 3, false, gltest::kWhite, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gltest::TextureSettings settings(c.use24, false);
    TDibIG dib;
    if (c.bpp == 8) {
      ASSERT_TRUE(dib.Crea(8, 8, 8));  // the grey ramp; index 255 is white
      dib.SetAllIndexs(255);
    } else {
      gltest::Quarters(dib, 8, 8, 24);
      if (c.bpp != 24) dib.ConvertDIB_Bits(c.bpp, -1);
      if (c.alphaPlane) {
        dib.CreaAlphaBuffer();
        std::fill(dib.alpha_plane, dib.alpha_plane + dib.AlphaBytes(), uint8_t(255));  // wholly transparent
      }
    }
    ASSERT_TRUE(IDCOpenGL::Convert_Texture_GL_S(dib, false, c.keepAlpha));
    EXPECT_EQ(dib.texture_bytes, 8 * 8 * c.bytesPerPixel);
    EXPECT_EQ(dib.texture_alpha, c.blends);
    const TexImage image(dib.texture_id);
    EXPECT_TRUE(Near(image.At(1, 1), c.texel, c.tol)) << std::hex << image.At(1, 1);
    if (c.alphaPlane && c.keepAlpha) {
      EXPECT_EQ(image.AlphaAt(1, 1), 0);
    }
  }
}

TEST_F(GlTest, PaddedBitmapTexturesKeepTheirTexelsAndMatrix) {
  wFORCE_TEXTURES_2N2M = true;
  TDibIG dib;
  gltest::Quarters(dib, 6, 10);
  const bool made = IDCOpenGL::Convert_Texture_GL_S(dib, false, true);
  wFORCE_TEXTURES_2N2M = false;
  ASSERT_TRUE(made);
  EXPECT_EQ(dib.Width(), 6);  // the bitmap itself keeps its size
  const TexImage image(dib.texture_id);
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 16);
  EXPECT_TRUE(Near(image.At(4, 8), gltest::kYellow, 2));  // padded, never stretched
  wFORCE_TEXTURES_2N2M = true;
  s->gl->SetMatrixTextureInts(6, 10);
  wFORCE_TEXTURES_2N2M = false;
  float m[16];
  glGetFloatv(GL_TEXTURE_MATRIX, m);
  EXPECT_FLOAT_EQ(m[0], 1.0f / 8);
  EXPECT_FLOAT_EQ(m[5], 1.0f / 16);
}

int g_uploadReports = 0, g_otherReports = 0;
void CountReport(void*, void*, int code, const char*, int) { ++(code == 20001 ? g_uploadReports : g_otherReports); }

// Twelve uploads the driver refuses.
bool FailTwelveUploads() {
  gltest::GlSurface s(8, 8);
  TDibIG wide;  // wider than any texture the driver takes
  bool ok = s.ok && wide.Crea(32769, 1, 24, 321);
  for (int i = 0; ok && i < 12; ++i) {
    TTexturaIG tex;
    tex.width = 32769;
    tex.height = 1;
    tex.CreaID2();
    ok = tex.CreateOpenGL(wide, 24, nullptr) == GL_INVALID_VALUE;
  }
  return ok;
}

TEST(GlTexturesReports, UploadFailuresAreReportedTenTimesARun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a process of its own, so that the run's count starts at 0.
  EXPECT_EXIT(
      {
        GetCallbackWarningsVornalis().SetDisplay(CountReport, nullptr, nullptr);
        const bool ok = FailTwelveUploads();
        std::_Exit(ok && g_uploadReports == 10 && g_otherReports == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---- the texture matrix --------------------------------------------------------------------

TEST_F(GlTest, TextureMatrixAddressesCellsOfAGrid) {
  auto texture = [](float s, float t) {
    float m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    return std::make_pair(m[0] * s + m[4] * t + m[12], m[1] * s + m[5] * t + m[13]);
  };
  s->gl->SetMatrixTextureIntsD(4, 2);
  EXPECT_FALSE(s->gl->SetMatrixTextureCyCx(0, 0, 0, 0));
  EXPECT_FALSE(s->gl->SetMatrixTextureCyCx(21, 0, 0, 0));
  EXPECT_FLOAT_EQ(texture(4, 2).first, 1.0f);  // untouched
  EXPECT_FLOAT_EQ(texture(4, 2).second, 1.0f);

  ASSERT_TRUE(s->gl->SetMatrixTextureCyCx(1, 0, 1, 0));
  EXPECT_FLOAT_EQ(texture(0, 0).first, 0.0f);
  EXPECT_FLOAT_EQ(texture(0, 0).second, 0.5f);
  EXPECT_FLOAT_EQ(texture(1, 1).first, 0.5f);
  EXPECT_FLOAT_EQ(texture(1, 1).second, 1.0f);
  // Cell (3, 1) of a 4 × 4 grid, in coordinates 0..256.
  ASSERT_TRUE(s->gl->SetMatrixTextureCyCx(2, 256, 1, 3));
  EXPECT_FLOAT_EQ(texture(0, 0).first, 0.75f);
  EXPECT_FLOAT_EQ(texture(0, 0).second, 0.25f);
  EXPECT_FLOAT_EQ(texture(256, 256).first, 1.0f);
  EXPECT_FLOAT_EQ(texture(256, 256).second, 0.5f);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

// ---- condemned names -----------------------------------------------------------------------

std::vector<GLuint> MadeTextures(int n) {
  std::vector<GLuint> names(static_cast<size_t>(n));
  glGenTextures(n, names.data());
  for (GLuint name : names) glBindTexture(GL_TEXTURE_2D, name);  // a name is a texture once bound
  glBindTexture(GL_TEXTURE_2D, 0);
  return names;
}

TEST_F(GlTest, CondemnedNamesGoInOneDeletion) {
  TTexturasCondenadas list;
  const std::vector<GLuint> names = MadeTextures(250);
  for (GLuint name : names) list.CondenaTextura(name);
  EXPECT_EQ(list.Numero(), 250);
  EXPECT_EQ(list.Capacidad(), 300);
  EXPECT_TRUE(glIsTexture(names[0]));
  list.Borra_Texturas_Condenadas();
  EXPECT_EQ(list.Numero(), 0);
  for (GLuint name : names) EXPECT_FALSE(glIsTexture(name));

  const std::vector<GLuint> kept = MadeTextures(3);
  for (GLuint name : kept) list.CondenaTextura(name);
  list.Reset();  // forgotten, never deleted
  list.Borra_Texturas_Condenadas();
  for (GLuint name : kept) EXPECT_TRUE(glIsTexture(name));
  glDeleteTextures(3, kept.data());
}

TEST_F(GlTest, ABitmapTextureDroppedOnAWorkerGoesAtTheNextPaint) {
  auto dib = std::make_unique<TDibIG>();
  gltest::Quarters(*dib, 16, 16);
  ASSERT_TRUE(s->gl->BindTexture(*dib, false, false));
  const unsigned name = dib->texture_id;
  std::thread worker([&] { dib.reset(); });
  worker.join();
  EXPECT_GE(TexturasCondenadas_Pendientes(), 1);
  s->Frame();
  EXPECT_TRUE(glIsTexture(name));  // not before the next paint
  s->gl->IniPaint();
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_EQ(TexturasCondenadas_Pendientes(), 0);

  // Leaving 3D deletes them at once.
  TDibIG other;
  gltest::Quarters(other, 16, 16);
  ASSERT_TRUE(s->gl->BindTexture(other, false, false));
  const unsigned second = other.texture_id;
  other.Deletea();
  IDCOpenGL::Cierra_OpenGL();
  EXPECT_FALSE(glIsTexture(second));
}

TEST(GlTexturesGlobals, AfterTheGlobalsAreDeletedCondemningDoesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a process of its own: the globals go for good.
  EXPECT_EXIT(
      {
        gltest::GlSurface s(8, 8);
        bool ok = s.ok;
        TDibIG dib;
        gltest::Quarters(dib, 16, 16);
        ok = ok && s.gl->BindTexture(dib, false, false);
        const unsigned name = dib.texture_id;
        IDCOpenGL::DeleteGlobals();
        dib.Deletea();
        QorOpenGL_DeleteTexture(name);
        ok = ok && TexturasCondenadas_Pendientes() == 0;
        s.gl->IniPaint();
        IDCOpenGL::Cierra_OpenGL();
        ok = ok && glIsTexture(name);
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---- textures made on workers ------------------------------------------------------------

TEST_F(GlTest, WorkersMakeTexturesOnTheLoadingContextTogether) {
  gltest::TextureSettings settings(true, true);
  constexpr int kThreads = 2, kEach = 6;
  std::vector<std::unique_ptr<TDibIG>> dibs;
  for (int i = 0; i < kThreads * kEach; ++i) {
    dibs.push_back(std::make_unique<TDibIG>());
    gltest::Quarters(*dibs.back(), 24 + i, 10);
  }
  std::atomic<int> made{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) made += IDCOpenGL::Convert_Texture_GL_thread(*dibs[size_t(t * kEach + i)]) ? 1 : 0;
      EXPECT_EQ(wglGetCurrentContext(), nullptr);  // the loading context is given back
    });
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(made, kThreads * kEach);

  // Usable here: the painting thread sees every texture whole.
  ASSERT_EQ(wglGetCurrentContext(), s->gl->GetOpenGL_hRC());
  std::set<unsigned> names;
  for (const auto& dib : dibs) {
    names.insert(dib->texture_id);
    EXPECT_EQ(dib->texture_context, 0);  // a worker records no context
    const TexImage image(dib->texture_id);
    ASSERT_EQ(image.width, dib->Width());
    EXPECT_TRUE(Near(image.At(image.width - 2, 8), gltest::kYellow, 2));
  }
  EXPECT_EQ(names.size(), dibs.size());
}

TEST_F(GlTest, WorkersMakeNothingWithTheSettingOff) {
  gltest::TextureSettings settings(true, false);
  TDibIG dib;
  gltest::Quarters(dib, 8, 8);
  bool made = true;
  std::thread([&] { made = IDCOpenGL::Convert_Texture_GL_thread(dib); }).join();
  EXPECT_FALSE(made);
  EXPECT_EQ(dib.texture_id, 0u);
}

TEST(GlTexturesNoContext, WorkersMakeNothingWithoutAContext) {
  gltest::TextureSettings settings(true, true);
  ASSERT_EQ(OpenGL_Shared.Numero(), 0);
  TDibIG dib;
  gltest::Quarters(dib, 8, 8);
  EXPECT_FALSE(IDCOpenGL::Convert_Texture_GL_thread(dib));
  EXPECT_EQ(dib.texture_id, 0u);
}

}  // namespace
