// Names, hints, context menus and device texts of a waypoint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "model/commands/lista/vectorcomandas.h"

namespace {

std::vector<int> Comandas(const TVectorComandas& m) {
  std::vector<int> out;
  for (int i = m.Base(); i < m.Base() + m.Numero(); i++)
    if (m.Existe(i)) out.push_back(int(m[i].comanda));
  return out;
}
bool Tiene(const TVectorComandas& m, int c) { return m.Busca(TComandasVornalis(c)) >= 0; }
int Submenus(const TVectorComandas& m) {
  int n = 0;
  for (int i = m.Base(); i < m.Base() + m.Numero(); i++) n += m.Existe(i) && m[i].subMenu != nullptr;
  return n;
}

TEST(MenuBaliza, ShortFlagMenus) {
  TBaliza b(nullptr);
  struct {
    int flags;
    std::vector<int> esperado;
    bool respuesta;
  } casos[] = {
      {0x400, {151}, true}, {0x200, {151, 157}, true}, {0x80, {}, false}, {0x8, {453, 157}, true},
      {0x40, {451, 408, 157}, true},
  };
  for (auto& c : casos) {
    TVectorComandas m;
    EXPECT_EQ(b.SetMenuPopup(m, EFlagsContextMenuElemGPS(c.flags), 0), c.respuesta);
    EXPECT_EQ(Comandas(m), c.esperado) << c.flags;
  }
  b.SetNomSimbolo("Closed Box");  // a geocache gets properties instead of "go to"
  TVectorComandas m;
  b.SetMenuPopup(m, EFlagsContextMenuElemGPS(0x8), 0);
  EXPECT_EQ(Comandas(m), (std::vector<int>{451, 157}));
}

TEST(MenuBaliza, ReadOnlyFullMenuOffersNoChanges) {
  TBaliza b(nullptr);
  TVectorComandas libre, fija;
  b.SetMenuPopup(libre, EFlagsContextMenuElemGPS(0), 0);
  EXPECT_TRUE(Tiene(libre, 452));
  EXPECT_TRUE(Tiene(libre, 453));
  EXPECT_GE(Submenus(libre), 1);  // attach a file or a page
  b.SetSoloLectura(true);
  b.SetMenuPopup(fija, EFlagsContextMenuElemGPS(0), 0);
  EXPECT_FALSE(Tiene(fija, 452));
  EXPECT_EQ(Submenus(fija), 0);
  EXPECT_LT(fija.Numero(), libre.Numero());
  EXPECT_EQ(fija[fija.Base()].comanda, TComandasVornalis(451));
  EXPECT_TRUE(fija[fija.Base()].porDefecto);
}

TEST(MenuBaliza, AttachedFilesOpenWithTheirPath) {
  TBaliza b(nullptr);
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/data/trip/photo.jpg"), nullptr, eFitxContNormal);
  TVectorComandas uno;
  b.SetMenuPopup(uno, EFlagsContextMenuElemGPS(0), 0);
  const int i = uno.Busca(TComandasVornalis(150));
  ASSERT_GE(i, 0);
  EXPECT_STREQ(uno[i].param.c_str(), "/data/trip/photo.jpg");
  EXPECT_NE(std::string(uno[i].texto.c_str()).find("photo.jpg"), std::string::npos);

  b.contenedor->Anyade_Archivo(TStringNomFitx("/data/trip/notes.txt"), nullptr, eFitxContNormal);
  TVectorComandas dos;
  b.SetMenuPopup(dos, EFlagsContextMenuElemGPS(0), 0);
  const TVectorComandas* sub = nullptr;
  for (int k = dos.Base(); k < dos.Base() + dos.Numero(); k++)
    if (dos[k].subMenu && Tiene(*dos[k].subMenu, 150)) sub = dos[k].subMenu;
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Comandas(*sub), (std::vector<int>{150, 150}));
  EXPECT_STREQ((*sub)[sub->Base() + 1].param.c_str(), "/data/trip/notes.txt");
}

TEST(MenuBaliza, TrackWaypointNeverOpensItsFiles) {
  TElementoGPS track(togTrack, nullptr);
  TBaliza b(&track);
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/data/x.jpg"), nullptr, eFitxContNormal);
  TVectorComandas m;
  b.SetMenuPopup(m, EFlagsContextMenuElemGPS(0), 0);
  EXPECT_FALSE(Tiene(m, 150));
}

TEST(TextosDispositivo, BraunigerAltitudeInTheName) {
  struct {
    const char* nombre;
    float altura;
    const char* esperado;
  } casos[] = {
      {"AB", 456, "AB-045"}, {"ABC", 1234, "ABC123"}, {"", 99, "---009"},
      {"ABCD", 1234, "ABCD"}, {"AB", -5, "AB"},     {"AB", -9999, "AB"},
  };
  for (auto c : casos) {
    TBaliza b(nullptr);
    b.SetShortName(c.nombre);
    b.coord.SetAltura(c.altura);
    b.Set_Nombre_Altura_Brauniger();
    EXPECT_STREQ(b.GetShortName(), c.esperado) << c.nombre << " " << c.altura;
  }
}

TEST(TextosDispositivo, UpperCaseWithoutNonAscii) {
  TBaliza b(nullptr);
  b.SetShortName("caf\xC3\xA9 x");
  b.SetDescription("r\xC3\xA9" "f");
  // Accents are simplified to plain letters; the length is the sender's.
  EXPECT_STREQ(b.nom_curt_GPS(6).c_str(), "CAFE X");
  EXPECT_STREQ(b.descripcion_GPS().c_str(), "REF");
}

TEST(HintBaliza, NameDrawnOnTheMapIsNotRepeated) {
  TBaliza b(nullptr);
  b.SetShortName("Cim");
  b.SetDescription("top");
  b.coord = TPuntoGrados(2.0, 41.0);
  b.coord.SetAltura(456);
  THintElementoParams h;
  b.modo.valor = TModoPresentacion::kNombre | TModoPresentacion::kDescripcion;
  b.Hint_Elemento(h);
  EXPECT_STREQ(h.titulo.c_str(), "Cim");
  EXPECT_EQ(std::string(h.texto.c_str()).rfind("456  ", 0), 0u) << h.texto.c_str();
  EXPECT_EQ(std::string(h.texto.c_str()).find("top"), std::string::npos);
  b.modo.valor = 0;
  b.Hint_Elemento(h);
  EXPECT_EQ(std::string(h.texto.c_str()).rfind("Cim  456  ", 0), 0u) << h.texto.c_str();
  EXPECT_NE(std::string(h.texto.c_str()).find("\r\ntop"), std::string::npos);
}

}  // namespace
