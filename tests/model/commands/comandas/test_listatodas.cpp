// The command catalogue: what each kind of list offers, the fixed command
// properties and the device sets.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "model/commands/comandas/listatodas.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/model/commands/comandas/comandas_fixture.h"

namespace {

std::vector<int32_t> Numeros(const VectorS<TComandasVornalis>& l) {
  std::vector<int32_t> v;
  for (int i = 0; i < l.Numero(); ++i) v.push_back(l[i]);
  return v;
}

std::vector<int32_t> Catalogo(int tipo) {
  TListaTodasComandas l;
  l.Set_Comandas(static_cast<ETipoComandasVornalis>(tipo));
  return Numeros(l);
}

bool Tiene(const std::vector<int32_t>& v, int32_t c) { return std::find(v.begin(), v.end(), c) != v.end(); }

// Every command of every family, with and without the alternatives, and the
// device sets.
std::set<int32_t> TodasLasDelCatalogo() {
  std::set<int32_t> todas;
  for (int tipo = -1; tipo <= 22; ++tipo) {
    for (int32_t c : Catalogo(tipo)) todas.insert(c);
  }
  for (bool alt : {false, true}) {
    TListaTodasComandas l;
    l.Anyade_Vistas(alt);
    l.Anyade_ActvRivezoRud(alt);
    l.Anyade_RivezoRud(alt);
    l.Anyade_Objetos(true, alt);
    l.Anyade_Comm(alt);
    l.Anyade_EditLineas(alt, static_cast<ETipoComandasVornalis>(-1));
    Set_Comandas_Disponibles_Keys_Keltra(l, alt);
    Set_Comandas_Permanentes_ToolBar_Keltra(l);
    Set_Comandas_Disponibles_ToolBar_Keltra(l);
    for (int32_t c : Numeros(l)) todas.insert(c);
  }
  return todas;
}

bool OrdenadaPorNombre(const VectorS<TComandasVornalis>& l) {
  for (int i = 1; i < l.Numero(); ++i) {
    if (std::strcmp(Nombre(l[i - 1]).c_str(), Nombre(l[i]).c_str()) > 0) return false;
  }
  return true;
}

using Catalogo_ = ComandasTest;

TEST_F(Catalogo_, TiposSinCasoSoloSeparadores) {
  for (int tipo : {4, 7, 8, 9, 10, 11, 12, 20, 21, 99, -1}) {
    EXPECT_EQ(Catalogo(tipo), (std::vector<int32_t>{10, 13, 14, 15})) << tipo;
  }
}

TEST_F(Catalogo_, TeclasYMenuPrincipal) {
  const auto teclas = Catalogo(1);
  ASSERT_FALSE(teclas.empty());
  EXPECT_NE(teclas.front(), 10);
  for (int32_t c : {13, 14, 15}) EXPECT_FALSE(Tiene(teclas, c)) << c;
  // Keys keep what has no picture.
  EXPECT_TRUE(Tiene(teclas, 270));
  EXPECT_TRUE(Tiene(teclas, 2305));
  EXPECT_FALSE(Tiene(teclas, 3060));
  EXPECT_TRUE(Tiene(teclas, 1612));
  EXPECT_TRUE(Tiene(teclas, 2212));

  const auto menu = Catalogo(5);
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0], 10);
  EXPECT_EQ(menu[1], 11);
  EXPECT_TRUE(Tiene(menu, 3060));
  for (int32_t c : {13, 14, 15}) EXPECT_FALSE(Tiene(menu, c)) << c;
  // The main menu is the key list with 10, 11 in front and 3060.
  std::vector<int32_t> resto(menu.begin() + 2, menu.end());
  resto.erase(std::find(resto.begin(), resto.end(), 3060));
  EXPECT_EQ(resto, teclas);
}

TEST_F(Catalogo_, BarrasSinComandasSinIcono) {
  for (int tipo : {0, 2, 3, 6, 16}) {
    const auto l = Catalogo(tipo);
    EXPECT_EQ(l[0], 10) << tipo;
    for (int32_t c : {11, 270, 2305}) EXPECT_FALSE(Tiene(l, c)) << tipo << " " << c;
    for (int32_t c : l) EXPECT_GE(IDiconComanda(static_cast<TComandasVornalis>(c), false, false), 0) << c;
  }
  // A command without a picture of its own keeps the generic one and stays.
  EXPECT_TRUE(Tiene(Catalogo(0), 119));
  EXPECT_TRUE(Tiene(Catalogo(0), 195));
}

TEST_F(Catalogo_, ListasDeEdicionDeLineas) {
  const struct {
    int tipo;
    bool con1612, con2212;
  } casos[] = {{17, true, false}, {18, false, true}, {19, false, false}};
  for (const auto& c : casos) {
    const auto l = Catalogo(c.tipo);
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(std::vector<int32_t>(l.begin(), l.begin() + 6), (std::vector<int32_t>{10, 13, 14, 15, 546, 1601}));
    EXPECT_EQ(Tiene(l, 1612), c.con1612) << c.tipo;
    EXPECT_EQ(Tiene(l, 2212), c.con2212) << c.tipo;
    // The family's own separators are offered; the edit commands close it.
    EXPECT_EQ(std::count(l.begin(), l.end(), 10), 5) << c.tipo;
    EXPECT_EQ(l.back(), 1902);
  }
}

TEST_F(Catalogo_, MenusContextuales) {
  const auto mapa = Catalogo(13);
  EXPECT_EQ(std::vector<int32_t>(mapa.begin(), mapa.begin() + 10),
            (std::vector<int32_t>{10, 13, 14, 15, 1906, 1907, 1908, 1901, 1902, 450}));
  EXPECT_EQ(mapa.back(), 303);
  EXPECT_EQ(Catalogo(14).back(), 711);
  EXPECT_EQ(Catalogo(15).back(), 457);
}

TEST_F(Catalogo_, OrdenAlfabeticoQuitaRepetidosVecinos) {
  TListaTodasComandas l;
  l.Set_Comandas(tcLeft);
  // The moving-map family offers 6560 twice.
  const auto antes = Numeros(l);
  EXPECT_EQ(std::count(antes.begin(), antes.end(), 6560), 2);
  l.SortAlpha();
  const auto despues = Numeros(l);
  EXPECT_EQ(std::count(despues.begin(), despues.end(), 6560), 1);
  EXPECT_TRUE(OrdenadaPorNombre(l));
  for (size_t i = 1; i < despues.size(); ++i) EXPECT_NE(despues[i], despues[i - 1]);
  // Nothing but the repeats went.
  EXPECT_EQ(std::set<int32_t>(antes.begin(), antes.end()), std::set<int32_t>(despues.begin(), despues.end()));

  // Different commands that share a name both stay.
  TListaTodasComandas iguales;
  for (int32_t c : {3714, 10, 3713, 10}) iguales.Anyade(static_cast<TComandasVornalis>(c));
  iguales.SortAlpha();
  ASSERT_EQ(iguales.Numero(), 3);
  EXPECT_EQ(iguales[0], 10);
  EXPECT_EQ((std::set<int32_t>{iguales[1], iguales[2]}), (std::set<int32_t>{3713, 3714}));
}

TEST_F(Catalogo_, CadaComandaDelCatalogoTieneFila) {
  std::set<int32_t> filas;
  for (const FilaTabla& f : FilasTabla()) filas.insert(f.id);
  for (int32_t c : TodasLasDelCatalogo()) {
    if (c == cmdNinguna) continue;
    EXPECT_TRUE(filas.count(c)) << c;
  }
}

TEST(PropiedadesComanda, Tabla) {
  const struct {
    int32_t comanda;
    bool repetitiva, cierraMenu, recientes, propiedades;
  } casos[] = {
      {101, true, true, false, false},   {103, false, true, false, false},  {135, true, true, false, false},
      {1347, true, true, false, false},  {1348, false, true, false, false}, {2540, false, false, false, false},
      {2542, false, true, false, false}, {6261, false, false, false, false}, {129, false, false, false, false},
      {509, false, true, true, false},   {451, false, false, false, true},  {151, false, true, false, true},
      {851, false, true, false, true},   {-1, false, true, false, false},   {99999, false, true, false, false},
  };
  for (const auto& c : casos) {
    const auto id = static_cast<TComandasVornalis>(c.comanda);
    EXPECT_EQ(ComandaRepetitiva(id), c.repetitiva) << c.comanda;
    EXPECT_EQ(ComandaCierraMenu(id), c.cierraMenu) << c.comanda;
    EXPECT_EQ(isCommandRecentFiles(id), c.recientes) << c.comanda;
    EXPECT_EQ(isCommandProperties(id), c.propiedades) << c.comanda;
  }
}

// The device sets read the program's settings object.
class Dispositivo : public ComandasTest {
 protected:
  void SetUp() override { std::remove(Ini().c_str()); }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
    std::remove(Ini().c_str());
  }
  static std::string Ini() { return platform::DataFolder() + "/gps.ini"; }
  void Ajustes(const char* texto) {
    std::filesystem::create_directories(platform::DataFolder());
    std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << texto;
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
  }
  std::unique_ptr<TConfig> config_;
};

TEST_F(Dispositivo, TeclasDelDispositivo) {
  TListaTodasComandas sin;
  Set_Comandas_Disponibles_Keys_Keltra(sin, false);
  EXPECT_EQ(sin.Numero(), 15);
  EXPECT_EQ(sin[0], cmdNinguna);
  EXPECT_FALSE(Tiene(Numeros(sin), 101));

  // Appends to what the list holds.
  TListaTodasComandas con;
  con.Anyade(static_cast<TComandasVornalis>(777));
  Set_Comandas_Disponibles_Keys_Keltra(con, true);
  EXPECT_EQ(con.Numero(), 1 + 17);
  EXPECT_EQ(con[0], 777);
  EXPECT_EQ(con[1], cmdNinguna);
  EXPECT_TRUE(Tiene(Numeros(con), 101) && Tiene(Numeros(con), 102));

  TListaTodasComandas fijos;
  Set_Comandas_Permanentes_ToolBar_Keltra(fijos);
  EXPECT_EQ(Numeros(fijos), (std::vector<int32_t>{715, 707, 714, 708, 716, 717}));
}

TEST_F(Dispositivo, BarraDelDispositivoSegunAjustes) {
  const struct {
    const char* ini;
    bool con233;
  } casos[] = {{"", false}, {"[Com]\r\nLoggear_Comandas_RivezoRud=1\r\n", true},
               {"[Com]\r\nLoggear_Comandas_RivezoRud=0\r\n", false}};
  for (const auto& c : casos) {
    Ajustes(c.ini);
    TListaTodasComandas l;
    l.Anyade(static_cast<TComandasVornalis>(1519));  // sorted with the rest
    Set_Comandas_Disponibles_ToolBar_Keltra(l);
    const auto v = Numeros(l);
    EXPECT_EQ(Tiene(v, 233), c.con233) << c.ini;
    EXPECT_FALSE(Tiene(v, 2354));  // no device of this program has a camera
    EXPECT_EQ(l.Numero(), 1 + 18 + (c.con233 ? 1 : 0));
    EXPECT_TRUE(Tiene(v, 1519));
    EXPECT_TRUE(OrdenadaPorNombre(l));
    TearDown();
  }
}

}  // namespace
