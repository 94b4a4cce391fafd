// The waypoint's packed types, texts, copying and moves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/polylines/polilineacoords.h"
#include "elements/waypoints/baliza.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"

namespace {

struct CasoSF10 {
  float x;
  uint16_t word;
  int m, e;
  float decoded;
};

TEST(ShortFloat10, EncodesBitForBit) {
  const CasoSF10 casos[] = {
      {0.0f, 0x0000, 0, 0, 0.0f},
      {1e-8f, 0x0000, 0, 0, 0.0f},
      {-1.0f, 0x3C18, -1000, 3, -1.0f},
      {2047.0f, 0x07FF, 2047, 0, 2047.0f},
      {2048.0f, 0xF0CC, 204, -1, 2040.0f},  // 2048 -> m 204, e -1 (2040 after decoding)
      {50.0f, 0x11F4, 500, 1, 50.0f},
      {0.5f, 0x31F4, 500, 3, 0.5f},
      {-9999.0f, 0xFC19, -999, -1, -9990.0f},
      {0.0001f, 0x73E7, 999, 7, 0.0000999f},  // single precision falls just short of 1000
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.x);
    short_float10 s(c.x);
    EXPECT_EQ(s.valor, c.word);
    EXPECT_EQ(s.Mantisa(), c.m);
    EXPECT_EQ(s.Exponente(), c.e);
    EXPECT_FLOAT_EQ(s.AsFloat(), c.decoded);
  }
  EXPECT_EQ(short_float10(2048).AsInt(), 2040);
  EXPECT_EQ(short_float10(-1).AsInt(), -1);
  EXPECT_TRUE(short_float10(50) > 49.0f);
  EXPECT_TRUE(short_float10(50) < 51.0f);
}

TEST(ShortFloat10, OutOfRangeSaturatesWithoutLooping) {
  EXPECT_EQ(short_float10(INFINITY).valor, short_float10(3e12f).valor);
  EXPECT_EQ(short_float10(NAN).valor, 0);
  EXPECT_GT(short_float10(1e12f).AsFloat(), 1e10f);
}

TEST(MultipleStrStorage, PacksOnlyUpToTheLastText) {
  DString b;
  TMultipleStrStorage::SetSubString(b, 3, "sym2");
  ASSERT_EQ(TMultipleStrStorage::Longitud(b), 1 + 3 + 5);
  EXPECT_EQ(b.p()[0], 4);
  for (int i = 0; i < 3; i++) EXPECT_STREQ(TMultipleStrStorage::GetSubString(b, i), "");
  EXPECT_STREQ(TMultipleStrStorage::GetSubString(b, 3), "sym2");
  EXPECT_EQ(TMultipleStrStorage::GetSubString(b, 4), nullptr);
  TMultipleStrStorage::SetSubString(b, 3, "");
  EXPECT_EQ(b.p(), nullptr);  // all empty: the buffer is released
}

TEST(MultipleStrStorage, CopyKeepsTextsAfterTheFirstZero) {
  DString a, b;
  TMultipleStrStorage::SetSubString(a, 0, "A");
  TMultipleStrStorage::SetSubString(a, 1, "desc");
  TMultipleStrStorage::Asigna(b, a);
  EXPECT_STREQ(TMultipleStrStorage::GetSubString(b, 1), "desc");
  DString vacio;
  TMultipleStrStorage::Asigna(b, vacio);
  EXPECT_EQ(b.p(), nullptr);
}

TEST(MultipleStrStorage, DamagedCountNeverReadsPastTheBuffer) {
  DString b;
  b.memcpy("\x08" "ab", 3);  // says eight texts, holds one
  EXPECT_STREQ(TMultipleStrStorage::GetSubString(b, 0), "ab");
  for (int i = 1; i < 8; i++) {
    const char* s = TMultipleStrStorage::GetSubString(b, i);
    if (s) EXPECT_LT(s - b.p(), b.clentot());
  }
  EXPECT_LE(TMultipleStrStorage::Longitud(b), b.clentot());
}

TEST(ModoPresentacion, DefaultAndDifferent) {
  TModoPresentacion m = TModoPresentacion::Default();
  EXPECT_EQ(m.Direccion(), 255);
  EXPECT_EQ(m.ModoFondo(), 3);
  EXPECT_EQ(m.valor & 0xFF, 0x27u);
  EXPECT_TRUE(m.Diferente());  // background mode 3
  m.SetModoFondo(0);
  EXPECT_FALSE(m.Diferente());
  m.SetBit(TModoPresentacion::kAltura, true);
  EXPECT_TRUE(m.Diferente());
}

TEST(Baliza, TextsLiveInTheNameBuffer) {
  TBaliza b(nullptr);
  EXPECT_EQ(b.simbolo, 18);
  EXPECT_EQ(b.coord.GetAltura(), -9999.0f);
  b.SetShortName("Cim");
  b.SetDescription("top");
  b.SetNomSimbolo("Summit");
  EXPECT_STREQ(b.GetShortName(), "Cim");
  EXPECT_STREQ(b.GetDescription(), "top");
  EXPECT_STREQ(b.GetNomSimbolo(), "Summit");
  DString n;
  b.Nom__Elemento(n);
  EXPECT_STREQ(n.c_str(), "Cim");
  b.Vacia();
  EXPECT_STREQ(b.GetShortName(), "");
  EXPECT_EQ(b.simbolo, -1);
}

TEST(Baliza, SetURLAddsSchemeCaseSensitively) {
  const std::pair<const char*, const char*> casos[] = {
      {"example.org", "http://example.org"},
      {"HTTP://example.org", "http://HTTP://example.org"},
      {"https://x.org", "https://x.org"},
      {"http://x.org", "http://x.org"},
      {"", ""},
  };
  TBaliza b(nullptr);
  for (auto [in, out] : casos) {
    b.SetURL(in);
    EXPECT_STREQ(b.GetURL(), out) << in;
  }
}

TEST(Baliza, CopyTakesContainerAndKeepsOwnPolylineWhenSourceHasNone) {
  TBaliza a(nullptr), b(nullptr);
  a.SetShortName("A");
  a.SetDescription("d");
  a.radio = 25;
  b.CreateContenedor(&b);
  b.polilinea = std::make_unique<TPolilineaCoords>(&b);
  b = a;
  EXPECT_STREQ(b.GetShortName(), "A");
  EXPECT_STREQ(b.GetDescription(), "d");
  EXPECT_EQ(b.contenedor, nullptr);   // source without container deletes it
  EXPECT_NE(b.polilinea, nullptr);    // source without polyline keeps it
  EXPECT_FLOAT_EQ(b.GetRadioProximidad(), 25.0f);

  a.CreateContenedor(&a);
  a.contenedor->Anyade_Archivo(TStringNomFitx("/data/p.jpg"), nullptr, eFitxContNormal);
  b = a;
  ASSERT_NE(b.contenedor, nullptr);
  EXPECT_EQ(b.NumAdjuntos(), 1);
  EXPECT_EQ(b.contenedor->padre, &b);
  // The file's GPX extension items travel with the attachments.
  a.contenedor->extensionesGPX.Anyade(DString("<gpxx:Depth>4</gpxx:Depth>"), -1);
  b = a;
  ASSERT_EQ(b.contenedor->extensionesGPX.Numero(), 1);
  EXPECT_STREQ(b.contenedor->extensionesGPX[b.contenedor->extensionesGPX.Base()].c_str(), "<gpxx:Depth>4</gpxx:Depth>");
}

TEST(Baliza, GeocacheByItsExtensionItemOrItsSymbol) {
  struct {
    const char* item;
    const char* symbol;
    bool cache;
  } casos[] = {
      {"<groundspeak:cache id=\"1\"><x/></groundspeak:cache>", "", true},
      {"<cache>x</cache>", "", true},
      {"<groundspeak:cachex/>", "", false},
      {"<cachet/>", "", false},
      {"<gpxx:Depth>4</gpxx:Depth>", "Closed Box", true},
      {nullptr, "traditional cache", true},
      {nullptr, "Flag", false},
  };
  for (auto& k : casos) {
    TBaliza b(nullptr);
    b.SetNomSimbolo(k.symbol);
    if (k.item) {
      b.CreateContenedor(&b);
      b.contenedor->extensionesGPX.Anyade(DString(k.item), -1);
    }
    EXPECT_EQ(b.IsGeoCache(), k.cache) << (k.item ? k.item : k.symbol);
  }
}

TEST(Baliza, ImportaPropsKeepsIdentity) {
  TBaliza a(nullptr), b(nullptr);
  a.SetShortName("src");
  a.SetDescription("from a");
  a.SetNomSimbolo("Flag");
  a.modo.SetPosicionTexto(2);
  a.modo.SetDireccion(10);
  b.SetShortName("dst");
  b.modo.SetPosicionTexto(4);
  b.Importa_Props(a);
  EXPECT_STREQ(b.GetShortName(), "dst");
  EXPECT_STREQ(b.GetDescription(), "from a");
  EXPECT_STREQ(b.GetNomSimbolo(), "Flag");
  EXPECT_EQ(b.modo.Direccion(), 10);
  EXPECT_EQ(b.modo.PosicionTexto(), 4);
}

TEST(Baliza, MoveKeepsAltitudeOnlyWhenItWasPositive) {
  struct {
    float antes, destino, despues;
  } casos[] = {{500, -9999, 500}, {-20, -9999, -9999}, {500, 120, 120}};
  for (auto c : casos) {
    TBaliza b(nullptr);
    b.coord = TPuntoGrados(2.0, 41.0);
    b.coord.SetAltura(c.antes);
    TPuntoCoord t;
    t = TPuntoGrados(2.1, 41.1);
    t.SetAltura(c.destino);
    EXPECT_TRUE(b.Desplaza_a(t, 0, EFlagsDesplazaObj(0)));
    EXPECT_EQ(b.coord, t);
    EXPECT_EQ(b.coord.GetAltura(), c.despues);
  }
}

TEST(Baliza, EmptinessValidityAndTime) {
  TBaliza b(nullptr);
  b.coord = TPuntoGrados(2.0, 41.0);
  b.SetURL("x.org");
  EXPECT_TRUE(b.Es_Vacio());  // a position and a link do not count
  DString err;
  EXPECT_TRUE(b.Valida(err));
  b.coord.Vacia();
  EXPECT_FALSE(b.Valida(err));
  EXPECT_STREQ(err.c_str(), "Error in Coordinates");
  b.SetNomSimbolo2("ov");
  EXPECT_FALSE(b.Es_Vacio());

  TTempsUTC t(2020, 5, 6, 7, 8, 9);
  b.tiempo.segs = TTemps64_UTC(TTempsUTC(2019, 1, 1, 12, 30, 0)).segs;
  EXPECT_TRUE(b.SetElemTime(t, 1));  // date only: time of day kept
  TTempsUTC out;
  ASSERT_TRUE(b.GetElemTime(out));
  EXPECT_EQ(TTemps64_UTC(out).segs, TTemps64_UTC(TTempsUTC(2020, 5, 6, 12, 30, 0)).segs);
  EXPECT_FALSE(b.SetElemTime(t, 2));
  b.SetSoloLectura(true);
  EXPECT_FALSE(b.SetElemTime(t, 3));
}

TEST(Baliza, VisibilityScale) {
  TBaliza b(nullptr);
  b.SetBitVisible(true);
  b.escala_visible = 1000;
  EXPECT_TRUE(b.VisibleNivZoom(0.2f));    // 100 pixels = 500 m
  EXPECT_FALSE(b.VisibleNivZoom(0.05f));  // 100 pixels = 2000 m
  b.escala_visible = -1;
  EXPECT_TRUE(b.VisibleNivZoom(0.0001f));
}

}  // namespace

namespace {

TEST(Baliza, DropsAttachFilesAndTakeContainers) {
  TBaliza b(nullptr);
  TElementoGPS foto(togFoto, nullptr);
  foto.nom = "/photos/p1.jpg";
  TElementoGPS otro(togTrack, nullptr);
  EXPECT_TRUE(b.Aceptas_Drag(foto, true));
  EXPECT_FALSE(b.Aceptas_Drag(foto, false));
  EXPECT_FALSE(b.Aceptas_Drag(otro, true));
  TParamsInsertaHijo p;
  TStringErr_i err;
  EXPECT_FALSE(b.Inserta_Hijo(foto, p, err));  // the photo itself stays where it is
  ASSERT_EQ(b.NumAdjuntos(), 1);
  EXPECT_STREQ(b.contenedor->fitxers[b.contenedor->fitxers.Base()].fichero.c_str(), "/photos/p1.jpg");
  EXPECT_EQ(b.TieneHijos(nullptr), 1);
  VectorP<TElementoGPS> hijos(4, 4, false);
  EXPECT_EQ(b.ObtenHijos_Adv(hijos, nullptr), 1);

  auto* c = new TContenedor(nullptr);
  c->Anyade_Archivo(TStringNomFitx("/a/x.mp3"), nullptr, eFitxContNormal);
  c->Anyade_Archivo(TStringNomFitx("/a/y.mp3"), nullptr, eFitxContNormal);
  EXPECT_TRUE(b.Inserta_Hijo(*c, p, err));  // takes it over, replacing its own
  EXPECT_EQ(b.contenedor.get(), c);
  EXPECT_EQ(c->padre, &b);
  EXPECT_EQ(b.NumAdjuntos(), 2);
  EXPECT_FALSE(b.Inserta_Hijo(otro, p, err));
}

TEST(Baliza, ViewTargetAndClone) {
  TBaliza b(nullptr), copia(nullptr);
  b.coord = TPuntoGrados(2.0, 41.0);
  b.SetShortName("X");
  TPuntoCoord p;
  float rumbo = 0, velocidad = 0, escala = 7;
  bool quieto = false;
  EPreferedPosView pref{};
  EXPECT_TRUE(b.GetCoordsView(0, p, rumbo, quieto, velocidad, pref, 0, escala));
  EXPECT_EQ(p, b.coord);
  EXPECT_EQ(rumbo, -10.0f);
  EXPECT_TRUE(quieto);
  EXPECT_EQ(int(pref), 2);
  EXPECT_EQ(escala, 7.0f);
  TElementoGPS::TParamsClonate c(togBaliza, &copia);
  EXPECT_TRUE(b.Clonate(c));
  EXPECT_STREQ(copia.GetShortName(), "X");
  TElementoGPS::TParamsClonate t(togTrack, &copia);
  EXPECT_FALSE(b.Clonate(t));
}

}  // namespace

namespace {

// New waypoints take their look from the settings object in force, and a
// new settings object is noticed at once.
TEST(AjustesBaliza, NewWaypointsFollowTheSettingsObject) {
  const std::string ini = std::string(TStringNomFitx::Ret_Path_AppData().c_str()) + "/gps.ini";
  std::remove(ini.c_str());
  {
    auto cfg = std::make_unique<TConfig>();
    Config = cfg.get();
    ASSERT_TRUE(Config->PonValorStr("Balizas", "Color", "65280", false, "255"));
    ASSERT_TRUE(Config->PonValorStr("Balizas", "Texto_Transp", "0", false, "1"));
    TBaliza b(nullptr);
    EXPECT_EQ(b.color_texto.AsInt24() & 0xF8F8F8, 0x00F800);
    EXPECT_FALSE(b.modo.Bit(TModoPresentacion::kTransparente));
    Config = nullptr;
  }
  std::remove(ini.c_str());
  TBaliza c(nullptr);
  EXPECT_TRUE(c.modo.Bit(TModoPresentacion::kTransparente));
  EXPECT_EQ(c.color_texto.AsInt24() & 0xF8F8F8, 0x0000F8);
}

}  // namespace
