#include "foundation/bitmaps/colour.h"

#include <gtest/gtest.h>

#include "foundation/text/dstring.h"

namespace {

struct Rgba {
  int r, g, b, a;
};
void ExpectRgba(TColorIG c, Rgba e) {
  EXPECT_EQ(c.Red(), e.r);
  EXPECT_EQ(c.Green(), e.g);
  EXPECT_EQ(c.Blue(), e.b);
  EXPECT_EQ(c.Alpha(), e.a);
}

TEST(ColorIG, ConstructionAndNull) {
  EXPECT_EQ(TColorIG(), TColoresIG::Black);
  EXPECT_FALSE(TColorIG().EsNULL());
  EXPECT_TRUE(TColoresIG::Transparent.EsNULL());
  ExpectRgba(TColorIG(300, -1, 256), {44, 255, 0, 0});
  ExpectRgba(TColorIG(1, 2, 3, 4), {1, 2, 3, 4});
  TColorIG c(1, 2, 3);
  c.SetNULL();
  EXPECT_EQ(c.valor, 0xFFFFFFFFu);
  c = TColorIG(1, 2, 3, 9);
  c.SetAlpha(200);
  ExpectRgba(c, {1, 2, 3, 200});
  EXPECT_EQ(TColoresIG::Pink, TColoresIG::Magenta);
  EXPECT_EQ(TColoresIG::Orange.valor, 0x0033CCFFu);
}

TEST(ColorIG, ChannelOrderAnd565) {
  TColorIG c(0x11, 0x22, 0x33, 0x44);
  EXPECT_EQ(c.Col24inv(), 0x00112233u);
  EXPECT_EQ(c.Col24inv_a(), 0x44112233u);
  c.Invierte_Rojo_Azul();
  ExpectRgba(c, {0x33, 0x22, 0x11, 0x44});
  c.SetInv(0x00FF8000);
  ExpectRgba(c, {0xFF, 0x80, 0x00, 0});
  EXPECT_EQ(TColorIG(255, 0, 0).Col16bits_565(), 0xF800);
  EXPECT_EQ(TColorIG(7, 3, 7).Col16bits_565(), 0);  // low bits dropped
  c.Lee16bits_565(0xFFFF);
  ExpectRgba(c, {248, 252, 248, 0});
  EXPECT_EQ(TColorIG(255, 0, 0).Col16bits_555(), 0x7C00);
  EXPECT_EQ(TColorIG(255, 255, 255).Col16bits(555), 0x7FFF);  // bit 15 clear
  EXPECT_EQ(TColorIG(255, 255, 255).Col16bits(888), 0xFFFF);

  // A 16-bit colour round trip drops the low bits; alpha never matches.
  TColorIG16 w;
  w = TColorIG(255, 130, 9);
  EXPECT_EQ(w.valor, (31 << 11) | (32 << 5) | 1);
  ExpectRgba(w.AsColor24(), {248, 128, 8, 0});
  EXPECT_FALSE(w != TColorIG(248, 128, 8));
  EXPECT_TRUE(w != TColorIG(248, 128, 8, 1));
  w.Set24(static_cast<int>(TColorIG(0, 255, 0).valor));
  EXPECT_EQ(w.valor, 0x07E0);
}

TEST(ColorIG, Arithmetic) {
  TColorIG c(200, 100, 10, 128);
  c.MultiplicaPor(1.5f);
  ExpectRgba(c, {255, 150, 15, 128});
  c = TColorIG(10, 200, 250, 77);
  c.SumaPor(-300);
  ExpectRgba(c, {0, 0, 0, 77});
  c = TColorIG(10, 200, 250, 77);
  c.SumaPor(20);
  ExpectRgba(c, {30, 220, 255, 77});
  EXPECT_EQ(TColorIG(100, 100, 100).MediaGris(), 30 + 59 + 11);
  EXPECT_EQ(TColorIG(255, 255, 255).MediaGris(), 76 + 150 + 28);  // each product truncated
  EXPECT_EQ(TColorIG(32, 64, 96).MediaGrisQuick(), (32 * 11 + 64 * 16 + 96 * 5) / 32);
  c = TColorIG(32, 64, 96, 5);
  c.SetBW();
  ExpectRgba(c, {58, 58, 58, 0});
  EXPECT_EQ(TColorIG(10, 20, 40).DeltaGris(), 10 + 30 + 20);
  EXPECT_TRUE(TColorIG(5, 5, 5).EsGris(0));
  EXPECT_FALSE(TColorIG(5, 6, 5).EsGris(0));
  EXPECT_TRUE(TColorIG(5, 8, 5).EsGris(3));
  EXPECT_EQ(TColorIG(1, 2, 3, 9).Negative(), TColorIG(254, 253, 252, 9));
  EXPECT_EQ(TColorIG(120, 130, 100).Negative2(), TColoresIG::LtRed);
  EXPECT_EQ(TColorIG(255, 0, 0).Negative2(), TColorIG(0, 255, 255));
  EXPECT_EQ(TColorIG(126, 126, 126).OppositeBW(-5), TColoresIG::White);
  EXPECT_EQ(TColorIG(128, 128, 128).OppositeBW(-5), TColoresIG::Black);
  for (int i = 0; i < 50; ++i) {
    c.SetRandom();
    EXPECT_LE(c.Red(), 254);
    EXPECT_EQ(c.Alpha(), 0);
  }
}

TEST(ColorIG, Premultiplied) {
  TColorIG c(255, 255, 255, 128);
  c.Set_Premultiplied();
  ExpectRgba(c, {127, 127, 127, 128});
  c = TColorIG(10, 20, 30, 255);
  c.Set_Premultiplied();
  ExpectRgba(c, {10, 20, 30, 255});
  c = TColorIG(10, 20, 30, 0);
  c.Set_Premultiplied();
  ExpectRgba(c, {0, 0, 0, 0});
  c = TColorIG(10, 20, 30, 0);
  c.Cancel_Premultiplied();
  ExpectRgba(c, {10, 20, 30, 0});
  c = TColorIG(64, 100, 200, 128);
  c.Cancel_Premultiplied();
  ExpectRgba(c, {127, 199, 255, 128});
}

TEST(ColorIG, CompareAndBlend) {
  TColorIG a(10, 20, 30, 1), b(10, 20, 30, 2);
  EXPECT_FALSE(Compara_Colores(a, b, 0));
  EXPECT_TRUE(Compara_Colores(a, b, 1));
  EXPECT_FALSE(Compara_Colores(TColorIG(10, 20, 30), TColorIG(10, 20, 32), 1));
  TColorIG out;
  Media_Colores(TColorIG(100, 0, 255, 9), TColorIG(0, 100, 0, 9), out, 1.0f);
  EXPECT_EQ(out, TColorIG(100, 0, 255));
  Media_Colores(TColorIG(100, 0, 255, 9), TColorIG(0, 100, 0, 9), out, 0.0f);
  EXPECT_EQ(out, TColorIG(0, 100, 0));
  Media_Colores(TColorIG(100, 0, 255), TColorIG(0, 101, 0), out, 0.5f);
  EXPECT_EQ(out, TColorIG(50, 50, 127));
}

TEST(ColorIG16, PremultiplyFields) {
  TColorIG16 c(0xFFFF);
  c.MultiplicaPor8(255);
  EXPECT_EQ(c.valor, 0xFFFF);
  c.DividePor8(0);
  EXPECT_EQ(c.valor, 0xFFFF);
  c.MultiplicaPor8(128);  // each field halved in place
  EXPECT_EQ(c.valor, (0xF800 * 128 >> 8 & 0xF800) | (0x07E0 * 128 >> 8 & 0x07E0) | (0x1F * 128 >> 8));
  TColorIG16 d(uint16_t(15 << 11 | 31 << 5 | 15));
  d.DividePor8(128);
  EXPECT_EQ(d.valor, uint16_t(30 << 11 | 62 << 5 | 30));
  TColorIG16 z(0);
  z.MultiplicaPor8(3);
  EXPECT_EQ(z.valor, 0);
}

uint32_t FakeSys(int index) { return 0xAB000000u | uint32_t(index); }

class SystemColours : public ::testing::Test {
 protected:
  void SetUp() override { SetSysColorProvider(&FakeSys); }
  void TearDown() override { SetSysColorProvider(nullptr); }
};

TEST_F(SystemColours, TagResolvesThroughProvider) {
  TColorIG c;
  c.LeeColorSistemaWin(COLOR_BTNFACE);
  EXPECT_EQ(c.valor, 0x8F000000u);
  EXPECT_TRUE(c.EsColorSistema());
  c.DescodificaColorSistema();
  EXPECT_EQ(c.valor, 15u);  // provider's value, alpha cleared
  EXPECT_EQ(TColoresIG::F_clBtnFace(), c);
  c.LeeColorSistemaWin(32);
  c.DescodificaColorSistema();
  EXPECT_EQ(c.valor, 32u);
  c.LeeColorSistemaWin(51);  // beyond the system table: left as it is
  c.DescodificaColorSistema();
  EXPECT_EQ(c.valor, 0xB3000000u);
}

TEST_F(SystemColours, OrdinaryColoursAreNeverTags) {
  // A colour with an alpha byte, the null colour and 0x7FFFFFFF stay unchanged.
  for (uint32_t v : {0x20000000u, 0x200A141Eu, 0x8F000001u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x8F0000FFu}) {
    TColorIG c(v);
    EXPECT_FALSE(c.EsColorSistema()) << std::hex << v;
    c.DescodificaColorSistema();
    EXPECT_EQ(c.valor, v);
    DString name("keep");
    c.GetColorName(name);
    EXPECT_TRUE(name == "keep");
  }
}

TEST(ColorIG, SystemColourNames) {
  struct Case {
    int index;
    const char* name;
  } cases[] = {{4, "COLOR_MENU"},       {5, "COLOR_WINDOW"},         {7, "COLOR_MENUTEXT"},
               {8, "COLOR_WINDOWTEXT"}, {13, "COLOR_HIGHLIGHT"},     {14, "COLOR_HIGHLIGHTTEXT"},
               {15, "COLOR_BTNFACE"},   {6, nullptr}};
  for (const Case& k : cases) {
    TColorIG c;
    c.LeeColorSistemaWin(k.index);
    DString name("none");
    c.GetColorName(name);
    EXPECT_TRUE(name == (k.name ? k.name : "none")) << k.index;
  }
  TColorIG w;
  w.LeeColorSistemaWin(COLOR_WINDOW);
  w.DescodificaColorSistema();  // the built-in light theme without a provider
  EXPECT_EQ(w, TColoresIG::White);
}

}  // namespace
