// The graphs page: seven settings of the track graphs as options 69 to 75.
#include "model/config/opciones/opciones_graficas.h"
#include "tests/model/config/opciones/pages_fixture.h"

namespace opciones_test {

class GraficasTest : public PaginasTest {
 protected:
  void SetUp() override {
    PaginasTest::SetUp();
    Texto(IdiomaDefGPS.secVuelos, 79, "By time");
    Texto(IdiomaDefGPS.secVuelos, 80, "By distance");
    Texto(IdiomaDefGPS.secVuelos, 282, "Keep the date");
    Texto(IdiomaDefGPS.secVuelos, 283, "Ignore the date");
  }
};

TEST_F(GraficasTest, ChoiceOptionsListTwoLabelledEntries) {
  struct Caso {
    int codigo;
    const char* primero;
    const char* segundo;
  };
  for (const Caso& c : {Caso{70, "Keep the date", "Ignore the date"}, Caso{71, "By time", "By distance"}}) {
    VectorP<TValCampo> list(4, 4, true);
    ASSERT_TRUE(Get_Lista_Campo_Raro_Graficas(c.codigo, list));
    ASSERT_EQ(list.Numero(), 2);
    EXPECT_EQ(list[0].number, 0);
    EXPECT_STREQ(list[0].text.c_str(), c.primero);
    EXPECT_EQ(list[1].number, 1);
    EXPECT_STREQ(list[1].text.c_str(), c.segundo);
  }
  for (int codigo : {69, 72, 75, 68, 76}) {
    VectorP<TValCampo> list(4, 4, true);
    EXPECT_EQ(Get_Lista_Campo_Raro_Graficas(codigo, list), codigo >= 72 && codigo <= 75) << codigo;
    EXPECT_EQ(list.Numero(), 0);
  }
}

TEST_F(GraficasTest, ChoiceValueShowsTheLabelOrOnlyTheNumber) {
  TValCampo v;
  Config->ParamX_Graficas = 1;
  v.text = "stale";
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Graficas(71, v));
  EXPECT_EQ(v.number, 1);
  EXPECT_STREQ(v.text.c_str(), "By distance");
  // A number no entry carries shows with an empty text.
  Config->ParamX_Graficas = 5;
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Graficas(71, v));
  EXPECT_EQ(v.number, 5);
  EXPECT_STREQ(v.text.c_str(), "");
}

TEST_F(GraficasTest, ChoiceChangeIsTruncatedAndWrittenAtOnce) {
  TValCampo v;
  v.number = 1.6;
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Graficas(70, v));
  EXPECT_EQ(static_cast<int>(Config->IgnorarDia), 1);
  EXPECT_TRUE(EnIni("IgnorarDia=1"));
  v.number = -0.7;
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Graficas(71, v));
  EXPECT_EQ(static_cast<int>(Config->ParamX_Graficas), 0);
  // A number beyond any integer is kept at the end of the range, not undefined.
  v.number = 1e300;
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Graficas(70, v));
  EXPECT_EQ(static_cast<int>(Config->IgnorarDia), 2147483647);
}

TEST_F(GraficasTest, YesNoOptionsReadAndWriteTheirOwnSetting) {
  struct Caso {
    int codigo;
    const char* seccion;
    const char* clave;
  };
  for (const Caso& c : {Caso{72, "Graficas", "CamposExtra"}, Caso{73, "Graficas", "Gradient"},
                        Caso{74, "Tracks", "Draw_LandAltitude_Graph"}, Caso{75, "Graficas", "Leyenda"}}) {
    // Each value written is the opposite of the one held, so it reaches the file.
    for (int n : {1, 0, 1, 0}) {
      TValCampo v;
      v.number = n;
      EXPECT_TRUE(Modifica_Campo_Global_Raro_Graficas(c.codigo, v));
      DString stored;
      if (Config->GetPrivateProfileString2(stored, c.seccion, c.clave)) EXPECT_EQ(stored == (n ? "1" : "0"), true) << c.clave;
      v.number = 7;
      ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Graficas(c.codigo, v));
      EXPECT_EQ(v.number, n) << c.clave;
    }
    DString stored;
    EXPECT_TRUE(Config->GetPrivateProfileString2(stored, c.seccion, c.clave)) << c.clave;
  }
  EXPECT_TRUE(EnIni("Gradient=0"));
}

TEST_F(GraficasTest, BackgroundImageOptionHasNoValueYetStoresItsChange) {
  Config->ActivaBackImage = true;
  TValCampo v;
  v.number = 42;
  EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Graficas(69, v));
  EXPECT_EQ(v.number, 42);
  Config->ActivaBackImage = false;
  v.number = 1;
  EXPECT_FALSE(Modifica_Campo_Global_Raro_Graficas(69, v));
  EXPECT_TRUE(static_cast<bool>(Config->ActivaBackImage));
  EXPECT_TRUE(EnIni("ActivaBackImage=1"));
}

TEST_F(GraficasTest, IdsOffThePageChangeNothing) {
  const std::string before = IniEnDisco();
  for (int codigo : {0, 68, 76, 500}) {
    TValCampo v;
    v.number = 1;
    EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Graficas(codigo, v));
    EXPECT_FALSE(Modifica_Campo_Global_Raro_Graficas(codigo, v));
  }
  EXPECT_EQ(IniEnDisco(), before);
}

}  // namespace opciones_test
