// Command names, list-kind names and command pictures.
#include <algorithm>
#include <set>

#include "tests/model/commands/comandas/comandas_fixture.h"

namespace {

struct CasoNombre {
  int32_t comanda;
  const char* param;
  const char* nombre;
};

class NombresTest : public ComandasTest, public ::testing::WithParamInterface<CasoNombre> {};

TEST_P(NombresTest, NombreDeLaComanda) {
  const CasoNombre& c = GetParam();
  // The name replaces whatever the text held.
  DString t("basura");
  NomComanda(static_cast<TComandasVornalis>(c.comanda), t, c.param, true);
  EXPECT_STREQ(t.c_str(), c.nombre) << c.comanda << " " << (c.param ? c.param : "(null)");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NombresTest,
    ::testing::Values(
        // The list kind in the parameter names command 3020.
        CasoNombre{3020, "14", "Track Popup Menu"}, CasoNombre{3020, "17", "Edit Buttons MPV"},
        CasoNombre{3020, nullptr, "Opciones 81"}, CasoNombre{3020, "", "Opciones 81"},
        CasoNombre{3020, "3", "Opciones 117"}, CasoNombre{3020, "7", ""}, CasoNombre{3020, "x", "Opciones 81"},
        // Only 3020 reads the parameter.
        CasoNombre{10, "14", "Menu 110"}, CasoNombre{1518, nullptr, "Menu 1588"},
        CasoNombre{1519, nullptr, "Command_Ayuda_Show_News"}, CasoNombre{3225, nullptr, "Anyadir Gasto"},
        // Compositions: a suffix, or two texts joined.
        CasoNombre{238, nullptr, "RivezoRud 58 (Total 1)"}, CasoNombre{3506, nullptr, "Opciones 179 Next KM"},
        CasoNombre{2101, nullptr, "Vuelos 78: Vuelos 80"}, CasoNombre{2102, nullptr, "Vuelos 78: Vuelos 79"},
        // No command, unnamed numbers and numbers outside the table.
        CasoNombre{-1, nullptr, "_!!!!"}, CasoNombre{2423, nullptr, "_!!!!"}, CasoNombre{0, nullptr, "_!!!!"},
        CasoNombre{99999, nullptr, "_!!!!"}, CasoNombre{-7, nullptr, "_!!!!"}));

TEST_F(ComandasTest, NombreDelTipoDeLista) {
  const struct {
    int tipo;
    const char* nombre;
  } casos[] = {{0, "Opciones 81"},       {1, "Opciones 82"},       {2, "Opciones 83"},
               {3, "Opciones 117"},      {5, "Opciones 86"},       {6, "Opciones 87"},
               {13, "Map Popup Menu"},   {14, "Track Popup Menu"}, {15, "Wpt Popup Menu"},
               {16, "Opciones 118"},     {17, "Edit Buttons MPV"}, {18, "Edit Buttons TRK"}};
  for (const auto& c : casos) {
    DString t("x");
    Nom_Tipo_Comanda(static_cast<ETipoComandasVornalis>(c.tipo), t);
    EXPECT_STREQ(t.c_str(), c.nombre) << c.tipo;
  }
  // Kinds without a name leave the text as it was.
  for (int tipo : {-1, 4, 7, 8, 9, 10, 11, 12, 19, 20, 21, 1000}) {
    DString t("x");
    Nom_Tipo_Comanda(static_cast<ETipoComandasVornalis>(tipo), t);
    EXPECT_STREQ(t.c_str(), "x") << tipo;
  }
}

TEST_F(ComandasTest, IconosDeLaComanda) {
  const struct {
    int32_t comanda;
    int32_t icono[4];  // (marcada, sinGenerico): ff, tf, ft, tt
  } casos[] = {
      {242, {186, 187, 186, 187}},    // a picture for each state
      {6560, {14, 29, 14, 29}},       //
      {12, {136, 136, -1, -1}},       // no picture of its own
      {11, {-1, -1, -1, -1}},         // explicitly none
      {270, {-1, -1, -1, -1}},        //
      {2305, {-1, -1, -1, -1}},       //
      {309, {0, 0, 0, 0}},            // picture 0 is a picture
      {10, {60, 60, 60, 60}},         //
      {2423, {319, 319, 319, 319}},   // unnamed, yet with a picture
      {-1, {136, 136, -1, -1}},       // no command
      {99999, {136, 136, -1, -1}},    // outside the table
  };
  for (const auto& c : casos) {
    EXPECT_EQ(IDiconComanda(static_cast<TComandasVornalis>(c.comanda), false, false), c.icono[0]) << c.comanda;
    EXPECT_EQ(IDiconComanda(static_cast<TComandasVornalis>(c.comanda), true, false), c.icono[1]) << c.comanda;
    EXPECT_EQ(IDiconComanda(static_cast<TComandasVornalis>(c.comanda), false, true), c.icono[2]) << c.comanda;
    EXPECT_EQ(IDiconComanda(static_cast<TComandasVornalis>(c.comanda), true, true), c.icono[3]) << c.comanda;
  }
}

// ---- Rules of the table as a whole ----

TEST_F(ComandasTest, TablaOrdenadaSinRepetidos) {
  const auto& filas = FilasTabla();
  ASSERT_FALSE(filas.empty());
  for (size_t i = 1; i < filas.size(); ++i) EXPECT_LT(filas[i - 1].id, filas[i].id);
  EXPECT_EQ(filas.front().id, Command_Separador);
  EXPECT_EQ(Command_Separador, 10);
  EXPECT_EQ(cmdNinguna, -1);
}

TEST_F(ComandasTest, CadaFilaDaElNombreDeSuClase) {
  int porTipo[128] = {};
  for (const FilaTabla& f : FilasTabla()) {
    ++porTipo[static_cast<unsigned char>(f.tipo)];
    const std::string nombre = Nombre(f.id);
    switch (f.tipo) {
      case 'L':
        // Every language text reaches its own section: the generated file
        // names each line after its section.
        if (f.texto < idioma_gps_test::LinesOf(f.seccion)) {
          EXPECT_EQ(nombre, f.seccion + " " + std::to_string(f.texto)) << f.id;
        }
        break;
      case 'F':
        EXPECT_EQ(nombre, f.fijo) << f.id;
        EXPECT_NE(nombre, "") << f.id;
        break;
      case 'C':
        EXPECT_EQ(nombre, f.seccion + " " + std::to_string(f.texto) + f.fijo) << f.id;
        break;
      case 'J':
        EXPECT_EQ(nombre.rfind(f.seccion + " " + std::to_string(f.texto) + ": " + f.seccion + " ", 0), 0u) << f.id;
        break;
      case 'K':
        EXPECT_EQ(f.id, 3020);
        break;
      case 'U':
        // An unnamed row behaves as a number outside the table, except
        // for a picture of its own.
        EXPECT_EQ(nombre, "_!!!!") << f.id;
        break;
      default:
        ADD_FAILURE() << "unknown name kind of " << f.id;
    }
  }
  EXPECT_EQ(porTipo['L'], 693);
  EXPECT_EQ(porTipo['F'], 189);
  EXPECT_EQ(porTipo['C'] + porTipo['J'] + porTipo['K'], 13);
}

TEST_F(ComandasTest, OnceComandasTienenDosIconos) {
  std::set<int32_t> dos;
  for (const FilaTabla& f : FilasTabla()) {
    const auto c = static_cast<TComandasVornalis>(f.id);
    // A command's own picture does not depend on sinGenerico.
    const int32_t propio = IDiconComanda(c, false, true);
    if (propio != -1) {
      EXPECT_EQ(IDiconComanda(c, false, false), propio) << f.id;
    }
    if (IDiconComanda(c, true, false) != IDiconComanda(c, false, false)) dos.insert(f.id);
  }
  EXPECT_EQ(dos, (std::set<int32_t>{221, 242, 252, 706, 707, 708, 1311, 1312, 1313, 1314, 6560}));
}

}  // namespace
