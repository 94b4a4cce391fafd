// The waypoint's data fields: the values it gives and how edits land.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/units.h"
#include "foundation/text/stringerr.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

// Language texts "<section> <number>", so tests can name them.
const char* TextoPrueba(const char* section, int number) {
  static std::map<std::string, std::string> textos;
  std::string& t = textos[std::string(section) + " " + std::to_string(number)];
  if (t.empty()) t = std::string(section) + " " + std::to_string(number);
  return t.c_str();
}

class CamposBaliza : public ::testing::Test {
 protected:
  TUnidadesEntorno antes;
  TBaliza b{nullptr};
  TStringErr err;

  void SetUp() override {
    antes = TUnidades::Entorno();
    TUnidadesEntorno e = antes;
    e.TextoIdioma = &TextoPrueba;
    TUnidades::SetEntorno(e);
  }
  void TearDown() override { TUnidades::SetEntorno(antes); }

  bool Lee(TEnumCampo f, TValCampo& v) {
    TParamsRetValCampo p;
    return b.Retorna_Val_Campo_Global2(f, v, p);
  }
  bool Pon(TEnumCampo f, double number, const char* text = "", int unit = 10) {
    TValCampo v;
    v.number = number;
    v.text = text;
    v.unit = unit;
    return b.Modifica_Campo_Global2(f, v, err);
  }
};

TEST_F(CamposBaliza, SpeedLimitKeptInStepsOfTenKmh) {
  ASSERT_TRUE(Pon(728, 13.9));  // 13.9 m/s stores 5 (50 km/h)
  EXPECT_EQ(b.modo.LimiteVelocidad(), 5);
  TValCampo v;
  ASSERT_TRUE(Lee(728, v));
  EXPECT_NEAR(v.number, 13.8888888, 1e-6);
  ASSERT_TRUE(Pon(728, 13.888888));  // the product is truncated
  EXPECT_EQ(b.modo.LimiteVelocidad(), 4);
  ASSERT_TRUE(Pon(728, 0));
  TValCampo cero;
  EXPECT_TRUE(Lee(728, cero));
  EXPECT_EQ(cero.number, 0);
  EXPECT_TRUE(cero.text.IsEmpty());
}

TEST_F(CamposBaliza, DirectionTruncatesToTwoDegreeSteps) {
  const std::pair<double, int> casos[] = {{-1, 255}, {M_PI, 90}, {3.14159, 89}, {0, 0}};
  for (auto [rad, byte] : casos) {
    ASSERT_TRUE(Pon(727, rad));
    EXPECT_EQ(b.modo.Direccion(), byte) << rad;
  }
  TValCampo v;
  Pon(727, -1);
  EXPECT_TRUE(Lee(727, v));
  EXPECT_EQ(v.number, -1);
  EXPECT_EQ(b.GetRumbo(), -1.0f);
}

TEST_F(CamposBaliza, ScaleLimitInMetresPerPixel) {
  TValCampo v;
  ASSERT_TRUE(Lee(706, v));
  EXPECT_STREQ(v.text.c_str(), "VeduzIZU 143");  // no limit
  ASSERT_TRUE(Pon(706, 0, "50"));
  EXPECT_FLOAT_EQ(b.escala_visible.AsFloat(), 5000.0f);
  TValCampo w;
  ASSERT_TRUE(Lee(706, w));
  EXPECT_DOUBLE_EQ(w.number, 50.0);
}

TEST_F(CamposBaliza, AltitudeAbsentAndLimited) {
  TValCampo v;
  EXPECT_FALSE(Lee(707, v));
  EXPECT_TRUE(v.text.IsEmpty());
  const std::pair<double, float> casos[] = {{20000, 12000}, {-800, -500}, {1234.5, 1234.5f}};
  for (auto [in, out] : casos) {
    ASSERT_TRUE(Pon(707, in));
    EXPECT_EQ(b.coord.GetAltura(), out) << in;
  }
}

TEST_F(CamposBaliza, TransparentBackgroundRoundTrip) {
  b.modo.SetBit(TModoPresentacion::kTransparente, true);
  TValCampo v;
  ASSERT_TRUE(Lee(709, v));
  EXPECT_EQ(v.number, -1);
  EXPECT_STREQ(v.text.c_str(), "VeduzIZU 54");
  ASSERT_TRUE(Pon(709, -1, "VeduzIZU 54"));
  EXPECT_TRUE(b.modo.Bit(TModoPresentacion::kTransparente));
  ASSERT_TRUE(Pon(709, 0xFFFFFF, "white"));
  EXPECT_FALSE(b.modo.Bit(TModoPresentacion::kTransparente));
  EXPECT_EQ(b.color_fondo.AsInt24() & 0xF8F8F8, 0xF8F8F8);
}

TEST_F(CamposBaliza, LabelPositionOnlyFromItsOwnTexts) {
  ASSERT_TRUE(Pon(711, 0, "Balizas 20"));
  EXPECT_EQ(b.modo.PosicionTexto(), 2);
  ASSERT_TRUE(Pon(711, 0, "somewhere"));
  EXPECT_EQ(b.modo.PosicionTexto(), 2);
}

TEST_F(CamposBaliza, DisplayBitsNamesAndRadius) {
  b.modo.valor = 0;
  for (TEnumCampo f : {718, 719, 720, 721, 723, 724, 729}) ASSERT_TRUE(Pon(f, 3));
  EXPECT_EQ(b.modo.valor, 0x3Fu | TModoPresentacion::kFlag21);
  ASSERT_TRUE(Pon(701, 0, "Cim"));
  ASSERT_TRUE(Pon(702, 0, "top"));
  ASSERT_TRUE(Pon(722, 0, "x.org"));
  TValCampo v;
  ASSERT_TRUE(Lee(97, v));
  EXPECT_STREQ(v.text.c_str(), "Cim");
  EXPECT_STREQ(b.GetDescription(), "top");
  EXPECT_STREQ(b.GetURL(), "http://x.org");
  ASSERT_TRUE(Pon(1401, -5));
  EXPECT_EQ(b.radio.AsFloat(), 0.0f);
  ASSERT_TRUE(Pon(1401, 5e6));
  EXPECT_GE(b.radio.AsFloat(), 999000.0f);
  EXPECT_LE(b.radio.AsFloat(), 1000000.0f);
}

TEST_F(CamposBaliza, SymbolChangeTakesTheBareFileName) {
  ASSERT_TRUE(Pon(703, 0, "/icons/set/Flag_red.png"));
  EXPECT_STREQ(b.GetNomSimbolo(), "Flag_red");
  ASSERT_TRUE(Pon(703, -2, "/keep/as.is"));
  EXPECT_STREQ(b.GetNomSimbolo(), "/keep/as.is");
  ASSERT_TRUE(Pon(703, 0, "Balizas 26"));  // the caption means no symbol
  EXPECT_STREQ(b.GetNomSimbolo(), "");
}

TEST_F(CamposBaliza, ReadOnlyEditsOnlyPositionAndAttachments) {
  b.SetSoloLectura(true);
  EXPECT_TRUE(b.Campo_Global_Editable(705));
  EXPECT_TRUE(b.Campo_Global_Editable(717));
  EXPECT_FALSE(b.Campo_Global_Editable(701));
  EXPECT_FALSE(b.Campo_Global_Editable(728));
  b.SetSoloLectura(false);
  EXPECT_TRUE(b.Campo_Global_Editable(728));
  EXPECT_FALSE(b.Campo_Global_Editable(725));
}

TEST_F(CamposBaliza, UnknownFieldIsAcceptedWithoutStoringAnything) {
  const TBaliza antes(nullptr);
  EXPECT_TRUE(Pon(9999, 1, "x"));
  EXPECT_EQ(b.modo.valor, antes.modo.valor);
  EXPECT_TRUE(b.Es_Vacio());
}

TEST_F(CamposBaliza, PropertyAndListFields) {
  TCampos c;
  b.modo.SetBit(TModoPresentacion::kPuntoNuevo, true);
  b.Obten_Campos_Props(c);
  ASSERT_EQ(c.Numero(), 2);
  EXPECT_EQ(c[c.Base()].field, 701);
  EXPECT_EQ(c[c.Base() + 1].field, 703);
  TCampos l;
  b.Obten_Campos_Listas(l);
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_EQ(l[l.Base() + 1].field, 702);
  TCampos g;
  EXPECT_TRUE(b.AnyadeSubCampos(g, 2719));
  EXPECT_EQ(g.Numero(), 3);
  EXPECT_FALSE(b.AnyadeSubCampos(g, 4000));
}

TEST_F(CamposBaliza, AttachmentsDescription) {
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/d/a.jpg"), nullptr, eFitxContNormal);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/d/b.mp3"), nullptr, eFitxContNormal);
  TValCampo v;
  ASSERT_TRUE(Lee(717, v));
  EXPECT_STREQ(v.text.c_str(), "a.jpg, b.mp3");
  EXPECT_EQ(v.pointer, b.contenedor.get());
}

}  // namespace

namespace {

TEST_F(CamposBaliza, LargeLogoIsKeptAmongTheAttachments) {
  ASSERT_TRUE(Pon(332, 0, "/logos/shop.png"));
  ASSERT_NE(b.contenedor, nullptr);
  const TFitxCont* logo = b.contenedor->Busca_Tipo(eFitxContLogoGrande);
  ASSERT_NE(logo, nullptr);
  EXPECT_STREQ(logo->fichero.c_str(), "/logos/shop.png");
  ASSERT_TRUE(Pon(332, 0, "/logos/other.png"));  // replaces, does not add
  EXPECT_EQ(b.NumAdjuntos(), 1);
  TValCampo v;
  ASSERT_TRUE(Lee(319, v));
  EXPECT_STREQ(v.text.c_str(), "/logos/other.png");
}

TEST_F(CamposBaliza, OwnLabelFont) {
  TValCampo v;
  ASSERT_TRUE(Lee(716, v));
  EXPECT_STREQ(v.text.c_str(), "Balizas 18");  // the configured font
  EXPECT_EQ(v.pointer, nullptr);
  TFontIG f;
  f.Describe("DejaVu Sans", 12, 0, true, 1, false);
  TValCampo w;
  w.pointer = &f;
  w.number = 0x00FF00;
  ASSERT_TRUE(b.Modifica_Campo_Global2(716, w, err));
  ASSERT_NE(b.fuente, nullptr);
  EXPECT_STREQ(b.fuente->Nombre().c_str(), "DejaVu Sans");
  EXPECT_TRUE(b.fuente->isBold());
  TValCampo x;
  ASSERT_TRUE(Lee(716, x));
  EXPECT_STREQ(x.text.c_str(), "DejaVu Sans");
}

}  // namespace

namespace {

TEST_F(CamposBaliza, PropertyGroupsExpandIntoTheirFields) {
  TCampos c;
  b.Obten_Campos_Props(c);
  ASSERT_EQ(c.Numero(), 6);
  EXPECT_EQ(c[c.Base()].field, 732);
  EXPECT_EQ(c[c.Base() + 1].field, 705);
  const TCampos* textos = c[c.Base()].SubCampos();
  ASSERT_NE(textos, nullptr);
  ASSERT_EQ(textos->Numero(), 5);
  EXPECT_EQ((*textos)[textos->Base() + 4].field, 722);
  // A waypoint of a track shows the track's short list.
  TElementoGPS track(togTrack, nullptr);
  TBaliza t(&track);
  TCampos d;
  t.Obten_Campos_Props(d);
  ASSERT_EQ(d.Numero(), 6);
  EXPECT_EQ(d[d.Base() + 1].field, 331);
}

}  // namespace
