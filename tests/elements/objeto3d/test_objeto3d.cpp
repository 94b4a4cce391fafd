// Reading 3DI models and painting them through the OpenGL back end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "elements/objeto3d/objeto3d.h"
#include "elements/objeto3d/texto3d.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "platform/gl/wgl.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"

namespace {

class Objeto3DFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("obj3d-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const auto p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Reads text as a 3DI file; the error text is left in err.
  bool Read(const std::string& text, TObjeto3D& o) {
    err = "";
    return o.Lee(TStringNomFitx(Write("m.3di", text).c_str()), err, nullptr);
  }

  std::filesystem::path dir;
  TStringErr err{eReported};
};

bool Has(const TStringErr& e, const char* text) { return std::string(e.c_str()).find(text) != std::string::npos; }

}  // namespace

TEST_F(Objeto3DFile, PicksTheReaderByExtension) {
  TObjeto3D o;
  err = "";
  EXPECT_FALSE(o.Lee(TStringNomFitx(Write("m.obj", "x").c_str()), err, nullptr));
  EXPECT_EQ(std::string(err.c_str()), "Format unknown: " + (dir / "m.obj").string());
  for (const char* name : {"m.wrl", "m.KML", "m.3ds", "m.dwg"}) {
    err = "";
    EXPECT_FALSE(o.Lee(TStringNomFitx(Write(name, "x").c_str()), err, nullptr)) << name;
    EXPECT_TRUE(Has(err, "Format not available: ")) << name;
  }
  err = "";
  EXPECT_TRUE(o.Lee(TStringNomFitx(Write("m.3DI", "Color=(255,0,0)\n").c_str()), err, nullptr)) << err.c_str();
  EXPECT_TRUE(o.Es_Vacio());
  err = "";
  EXPECT_FALSE(o.Lee(TStringNomFitx((dir / "missing.3di").string().c_str()), err, nullptr));
  EXPECT_NE(err.c_str()[0], '\0');
}

TEST_F(Objeto3DFile, ReadsStateAndFacesWithTheirLineNumbers) {
  TObjeto3D o;
  ASSERT_TRUE(Read("scale=10\r\nversion=1.0\r\n; comment\r\ncolor=(200,0,0)\r\nlinewidth=2.9\r\n"
                   "xorientationview=1\r\nCENTER=[1,2,3]\r\nrender=0\r\n"
                   "Quad=[20,0,40]:[-20,0,40]:[-20,0,-0]:[20,0,-0]:\r\nTRIANGLE=[0,0,0]:[1,0,0]:[0,1,0]\r\n",
                   o))
      << err.c_str();
  EXPECT_DOUBLE_EQ(o.escala, 10);
  EXPECT_TRUE(o.x_orientation_view);
  EXPECT_FALSE(o.render);
  EXPECT_DOUBLE_EQ(o.centro.z, 3);
  ASSERT_EQ(o.Numero(), 2);
  EXPECT_EQ(o[0].linea_fuente, 8);
  EXPECT_EQ(o[0].ancho_linea, 2);
  EXPECT_EQ(o[0].color.valor, TColorIG(200, 0, 0).valor);
  EXPECT_EQ(o[0].puntos.size(), 5u);
  EXPECT_DOUBLE_EQ(o[0].puntos[4].x, 20);  // the closing copy
  auto& tri = static_cast<TElementoTriang3D&>(o[1]);
  EXPECT_EQ(tri.linea_fuente, 9);
  EXPECT_DOUBLE_EQ(tri.normal.z, 1);
}

TEST_F(Objeto3DFile, ColourValues) {
  struct Row {
    const char* value;
    bool ok;
    uint32_t rgb;
  } rows[] = {
      {"(300,0,0)", true, TColorIG(44, 0, 0).valor},
      {"(0x10,0,0)", true, TColorIG(16, 0, 0).valor},
      {"(1,2,3,4)", true, TColorIG(1, 2, 3).valor},
      {"255,0,0", false, 0},
      {"(1,2)", false, 0},
  };
  for (const auto& r : rows) {
    TObjeto3D o;
    const bool ok = Read(std::string("COLOR=") + r.value + "\nTRIANGLE=[0,0,0]:[1,0,0]:[0,1,0]\n", o);
    EXPECT_EQ(ok, r.ok) << r.value;
    if (r.ok) {
      ASSERT_EQ(o.Numero(), 1) << r.value;
      EXPECT_EQ(o[0].color.valor, r.rgb) << r.value;
    } else {
      EXPECT_TRUE(Has(err, "0: Error reading color")) << err.c_str();
      EXPECT_TRUE(o.Es_Vacio());
    }
  }
}

TEST_F(Objeto3DFile, ErrorsCollectAndStopAsTheyShould) {
  TObjeto3D o;
  // Bad lines are reported and reading goes on; the read fails at the end.
  EXPECT_FALSE(Read("Color =(1,2,3)\ncolor=\npop\nFOO=1\nQUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n", o));
  EXPECT_TRUE(Has(err, "0: Undefined command:COLOR \r\n")) << err.c_str();
  EXPECT_TRUE(Has(err, "1: '=' needed in line color=\r\n")) << err.c_str();
  EXPECT_TRUE(Has(err, "2: '=' needed in line pop\r\n")) << err.c_str();
  EXPECT_TRUE(Has(err, "3: Undefined command:FOO\r\n")) << err.c_str();
  EXPECT_EQ(o.Numero(), 1);

  // Too few corners stops the read at once.
  EXPECT_FALSE(Read("TRIANGLE=[0,0,0]:[1,0,0]\nQUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n", o));
  EXPECT_TRUE(Has(err, "0: More parameter needed in Triangle")) << err.c_str();
  EXPECT_TRUE(o.Es_Vacio());

  // Unbalanced transforms.
  EXPECT_FALSE(Read("FOO=1\nPUSHTRANS=[1,0,0]\nPUSHTRANS=[1,0,0]\nPOP\n", o));
  EXPECT_EQ(std::string(err.c_str()), "POPs needed!");
  EXPECT_FALSE(Read("POP\n", o));
  EXPECT_TRUE(Has(err, "0: Error invalid POP command")) << err.c_str();
  EXPECT_FALSE(Read("PUSHTURN=[0,0,1]\n", o));
  EXPECT_TRUE(Has(err, "Error PUSHTURN command")) << err.c_str();

  // Textures and the primitives not built yet say so.
  EXPECT_FALSE(Read("TEXTURET=pic.png,1\n", o));
  EXPECT_TRUE(Has(err, "Textures are not available")) << err.c_str();
  EXPECT_FALSE(Read("SPHERE=[0,0,0]:1\n", o));
  EXPECT_TRUE(Has(err, "0: Primitive not available:SPHERE")) << err.c_str();
}

TEST_F(Objeto3DFile, MacrosAndLineShaping) {
  TObjeto3D o;
  DString echo;
  const std::string path = Write("m.3di",
                                 "#define R=10\n#define RR=R+1\n\nPUSHTRANS=[R,RR,R2]\nPOP\n"
                                 "#define X\nVOID\nQUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(path.c_str()), FQ_READ | FQ_TEXT));
  err = "";
  EXPECT_FALSE(o.Lee_3DI(f, &echo, err, nullptr));
  EXPECT_EQ(std::string(echo.c_str()),
            "#define R=10\r\n#define RR=R+1\r\nPUSHTRANS=[10,10+1,R2]\r\nPOP\r\n#define X\r\n");
  // "#define X" has no "=": an ordinary line, and the VOID line ends the model.
  EXPECT_TRUE(Has(err, "5: '=' needed in line #define X")) << err.c_str();
  EXPECT_EQ(o.Numero(), 2);
  EXPECT_EQ(o[0].linea_fuente, 3);  // the blank line counts
  EXPECT_EQ(o.defines.Numero(), 2);
}

TEST_F(Objeto3DFile, MacrosThatGrowWithoutBoundEndTheRead) {
  // Each level multiplies the length by 2000: the fourth would need terabytes.
  std::string text;
  const char* names[] = {"A", "B", "C", "D"};
  text += "#define A=0123456789\n";
  for (int level = 1; level < 4; ++level) {
    text += std::string("#define ") + names[level] + "=";
    for (int k = 0; k < 2000; ++k) text += std::string(names[level - 1]) + " ";
    text += "\n";
  }
  text += "QUAD=D\n";
  TObjeto3D o;
  EXPECT_FALSE(Read(text, o));
  EXPECT_TRUE(Has(err, ": Line too long after macro substitution")) << std::string(err.c_str()).substr(0, 200);
}

TEST(Objeto3DTexto, PointsAndNumbers) {
  struct Row {
    const char* text;
    double x, y, z;
  } rows[] = {
      {"[ 1 , 2 , 3 ]", 1, 2, 3}, {"[1,0,0]+[0,2,0]", 1, 2, 0}, {"[1+1,2*3,(1+1)/4]", 2, 6, 0.5},
      {"[5,5,5]-[1,2,3]", 4, 3, 2}, {"[1,2]", 0, 0, 0},          {"1,2,3", 0, 0, 0},
      {"[1,2,3]x", 0, 0, 0},      {"[1,2,3", 0, 0, 0},           {"[-1.5e1,+2,-(3)]", -15, 2, -3},
  };
  for (const auto& r : rows) {
    vector3D p;
    TElementoObj3D::Lee_Punto(p, DString(r.text));
    EXPECT_DOUBLE_EQ(p.x, r.x) << r.text;
    EXPECT_DOUBLE_EQ(p.y, r.y) << r.text;
    EXPECT_DOUBLE_EQ(p.z, r.z) << r.text;
  }
  EXPECT_DOUBLE_EQ(obj3d::Atof("1+1"), 1);
  EXPECT_DOUBLE_EQ(obj3d::Atof("abc"), 0);
  const auto w = obj3d::Separa("a:\"b:c\"::d:e:f", ':', 4);
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[1], "\"b:c\"");
  EXPECT_EQ(w[2], "");
  EXPECT_EQ(w[3], "d:e:f");
  EXPECT_EQ(obj3d::Separa("a=", '=', 0).size(), 1u);
}

TEST(Objeto3DLuz, ObjectLightShadesBothSidesAlike) {
  const TLuzNormals& l = LuzObjetos3D();
  EXPECT_NEAR(l.direccion.x, 0.93629, 1e-4);
  EXPECT_NEAR(l.direccion.y, 0.28963, 1e-4);
  EXPECT_NEAR(l.direccion.z, 0.19867, 1e-4);
  TColorIG a(200, 100, 50), b(200, 100, 50);
  l.Modifica_Color_Luz(a, l.direccion, true);
  l.Modifica_Color_Luz(b, -l.direccion, true);
  EXPECT_EQ(a.valor, b.valor);
  EXPECT_TRUE(gltest::Near(a.valor, TColorIG(182, 91, 45).valor, 1)) << std::hex << a.valor;  // 0.91
}

// ---- painting ----

namespace {

// Pixels from the top-left, x right, y up the screen, z towards the eye.
void ProyeccionPixeles(int w, int h) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

bool LeeTexto(TObjeto3D& o, const char* text) {
  const auto p = std::filesystem::temp_directory_path() / ("obj3d-paint-" + std::to_string(::getpid()) + ".3di");
  std::ofstream(p, std::ios::binary) << text;
  TStringErr err(eReported);
  const bool ok = o.Lee(TStringNomFitx(p.string().c_str()), err, nullptr);
  std::filesystem::remove(p);
  return ok;
}

// A grey 10 × 10 square on the ground plane around the origin.
constexpr const char* kCuadro = "COLOR=(200,200,200)\nQUAD=[-5,-5,0]:[5,-5,0]:[5,5,0]:[-5,5,0]\n";

}  // namespace

class Objeto3DPaint : public gltest::GlTest {};

TEST_F(Objeto3DPaint, PlacesScalesAndReplaysTheList) {
  TObjeto3D o;
  ASSERT_TRUE(LeeTexto(o, kCuadro));
  ProyeccionPixeles(64, 48);
  const TLuzNormals before = s->gl->luz;
  o.Pinta(vector3D(20, 24, 0), *s->gl, 0, 1, 0, 1, 0);
  // Scale 2 and a quarter turn: a 20-pixel square centred at (44, 24).
  o.Pinta(vector3D(44, 24, 0), *s->gl, float(M_PI / 2), 2, 0, 1, 0);
  EXPECT_DOUBLE_EQ(s->gl->luz.ambiente, before.ambiente);  // the view's light is back
  s->Frame();
  // Shaded by the object light facing up: 200 × (0.7 + 0.21 × 0.19867).
  const uint32_t grey = 0x969696;
  EXPECT_EQ(s->CountNear(grey, 15, 19, 25, 29, 12), 100);
  EXPECT_EQ(s->CountNear(grey, 34, 14, 54, 34, 12), 400);
  EXPECT_EQ(s->CountNear(grey, 12), 500);
}

TEST_F(Objeto3DPaint, PushesApplyToWhatFollowsAndBankIsLimited) {
  TObjeto3D o;
  ASSERT_TRUE(LeeTexto(o,
                       "COLOR=(255,255,255)\nPUSHTRANS=[20,0,0]\nQUAD=[-2,-2,0]:[2,-2,0]:[2,2,0]:[-2,2,0]\nPOP\n"
                       "QUAD=[-2,-2,0]:[2,-2,0]:[2,2,0]:[-2,2,0]\n"));
  ProyeccionPixeles(64, 48);
  o.Pinta(vector3D(10, 24, 0), *s->gl, 0, 1, 0, 1, 0);
  s->Frame();
  // White facing up under the object light: 255 × 0.742.
  EXPECT_EQ(s->CountNear(0xBDBDBD, 6, 20, 14, 28, 12), 16);
  EXPECT_EQ(s->CountNear(0xBDBDBD, 26, 20, 34, 28, 12), 16);
  EXPECT_EQ(s->CountNear(0xBDBDBD, 12), 32);
  // The matrix stack is balanced: an identity model-view is left.
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  EXPECT_DOUBLE_EQ(m[12], 0);

  // A bank of 75° paints as 60°: the square about x shrinks to cos 60° in y.
  gltest::GlSurface t(64, 48);
  ASSERT_TRUE(t.ok);
  TObjeto3D q;
  ASSERT_TRUE(LeeTexto(q, "COLOR=(255,255,255)\nQUAD=[-10,-10,0]:[10,-10,0]:[10,10,0]:[-10,10,0]\n"));
  ProyeccionPixeles(64, 48);
  q.Pinta(vector3D(32, 24, 0), *t.gl, 0, 1, float(75 * M_PI / 180), 1, 0);
  t.Frame();
  const int n = t.CountNear(0xFFFFFF, 80);
  EXPECT_NEAR(n, 20 * 10, 30);
}

TEST_F(Objeto3DPaint, VerticalFactorStretchesHeightOnly) {
  TObjeto3D o;
  // A wall standing in the x-z plane, seen from the front through a turn.
  ASSERT_TRUE(LeeTexto(o, "COLOR=(255,255,255)\nQUAD=[-5,0,0]:[5,0,0]:[5,0,5]:[-5,0,5]\n"));
  ProyeccionPixeles(64, 48);
  glRotated(-90, 1, 0, 0);  // z of the model goes up the screen
  o.Pinta(vector3D(32, 0, 10), *s->gl, 0, 1, 0, 2, 0);
  s->Frame();
  EXPECT_NEAR(s->CountNear(0xFFFFFF, 80), 10 * 10, 12);
}

TEST_F(Objeto3DPaint, EmptyObjectPaintsNothing) {
  TObjeto3D o;
  ASSERT_TRUE(LeeTexto(o, "COLOR=(255,0,0)\n"));
  EXPECT_TRUE(o.Es_Vacio());
  ProyeccionPixeles(64, 48);
  o.Pinta(vector3D(32, 24, 0), *s->gl, 0, 1, 0, 1, 0);
  s->Frame();
  EXPECT_EQ(s->CountNear(0, 0), 64 * 48);
}

TEST_F(Objeto3DPaint, ShippedHelicopterReadsAndPaints) {
  TObjeto3D o;
  TStringErr err(eReported);
  ASSERT_TRUE(o.Lee(TStringNomFitx(VORNALIS_TEST_DATA "/../../resources/symbols/helicoptero.3di"), err, nullptr))
      << err.c_str();
  EXPECT_GT(o.Numero(), 15);
  ProyeccionPixeles(64, 48);
  o.Pinta(vector3D(32, 24, 0), *s->gl, 0.3f, 2, 0.2f, 1, 0.1f);
  s->Frame();
  const int dark = s->CountNear(0, 0);
  EXPECT_GT(64 * 48 - dark, 100);  // seen from above: rotor, cabin roof and boom
  EXPECT_GT(s->CountNear(0xB0251B, 40), 50);  // the red cabin, shaded
}
