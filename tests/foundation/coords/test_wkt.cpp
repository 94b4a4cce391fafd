#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/coords/epsg.h"
#include "foundation/coords/wkt.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/markup/xmlitem.h"

namespace {

// Reads one node of text; the stream's rest is returned in `resto`.
bool LeeWKT(const std::string& text, TItemXML& node, DString& error, std::string* resto = nullptr) {
  TFicheroQORdatos f(9, text.data(), static_cast<int32_t>(text.size()));
  const bool ok = TGestorWKT::Lee(f, node, error);
  if (resto)
    for (char c = f.fgetc(); c != 0; c = f.fgetc()) *resto += c;
  return ok;
}

const char* kUTM31 =
    "PROJCS[\"WGS 84 / UTM zone 31N\",\n"
    "  GEOGCS[\"WGS 84\", DATUM[\"WGS_1984\", SPHEROID[\"WGS 84\",6378137,298.257223563,"
    "AUTHORITY[\"EPSG\",\"7030\"]]],\n"
    "    PRIMEM[\"Greenwich\",0], UNIT[\"degree\",0.0174532925199433]],\n"
    "  PROJECTION[\"Transverse_Mercator\"],\n"
    "  PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",3],\n"
    "  PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],\n"
    "  PARAMETER[\"false_northing\",0],UNIT[\"metre\",1,AUTHORITY[\"EPSG\",\"9001\"]]]";

TEST(GestorWKT, ReadsProjectedDescriptionIntoTree) {
  TItemXML raiz;
  DString error;
  std::string resto;
  ASSERT_TRUE(LeeWKT(std::string(kUTM31) + " trailing", raiz, error, &resto)) << error.c_str();
  EXPECT_EQ(resto, " trailing");  // stops right after the node
  EXPECT_EQ(raiz.nombre, "PROJCS");
  EXPECT_EQ(raiz.valor, "WGS 84 / UTM zone 31N");
  const TItemXML* sph = raiz.Busca_Item("SPHEROID", true);
  ASSERT_NE(sph, nullptr);
  EXPECT_EQ(sph->valor, "WGS 84");
  ASSERT_EQ(sph->Numero(), 3);
  EXPECT_EQ((*sph)[0].nombre, "float");
  EXPECT_EQ((*sph)[0].valor, "6378137");
  EXPECT_EQ((*sph)[1].valor, "298.257223563");
  EXPECT_EQ((*sph)[2].nombre, "AUTHORITY");
  EXPECT_EQ((*sph)[2].valor, "EPSG");
  ASSERT_EQ((*sph)[2].Numero(), 1);
  EXPECT_EQ((*sph)[2][0].nombre, "value");
  EXPECT_EQ((*sph)[2][0].valor, "7030");
  // Children keep the order of the text.
  ASSERT_EQ(raiz.Numero(), 8);
  EXPECT_EQ(raiz[0].nombre, "GEOGCS");
  EXPECT_EQ(raiz[1].nombre, "PROJECTION");
  EXPECT_EQ(raiz[3].valor, "central_meridian");
  EXPECT_EQ(raiz[3][0].valor, "3");
  EXPECT_EQ(raiz[7].nombre, "UNIT");
  EXPECT_EQ(raiz[7].valor, "metre");
}

TEST(GestorWKT, SmallNodesAndSeparators) {
  struct Caso {
    const char* text;
    const char* nombre;
    const char* valor;
    const char* hijos;  // "name=value;" per child
  };
  const Caso casos[] = {
      {"UNIT[\"metre\",1.0]", "UNIT", "metre", "float=1.0;"},
      {"AUTHORITY[\"EPSG\",\"4326\"]", "AUTHORITY", "EPSG", "value=4326;"},
      {"PRIMEM[0]", "PRIMEM", "0", ""},
      {"  UN IT \r\n[ \"a  b\" ,,, -1.5 ,\t]", "UNIT", "a  b", "float=-1.5;"},
      {"X[1,\"a\"\"b\"]", "X", "1", "value=a;value=b;"},
      {"X[1,\"\"]", "X", "1", "value=;"},
  };
  for (const Caso& k : casos) {
    TItemXML n;
    DString error;
    ASSERT_TRUE(LeeWKT(k.text, n, error)) << k.text << ": " << error.c_str();
    EXPECT_EQ(n.nombre, k.nombre) << k.text;
    EXPECT_EQ(n.valor, k.valor) << k.text;
    std::string hijos;
    for (int i = 0; i < n.Numero(); ++i) hijos += std::string(n[i].nombre.c_str()) + "=" + n[i].valor.c_str() + ";";
    EXPECT_EQ(hijos, k.hijos) << k.text;
  }
}

TEST(GestorWKT, MalformedTextIsReported) {
  struct Caso {
    const char* text;
    const char* error;
  };
  const Caso casos[] = {
      {"AXIS[EAST]", "Token type error reading WKT"},
      {"AXIS[\"Easting\",EAST]", "Token type error reading WKT"},
      {"GEOGCS(\"WGS 84\")", "Syntax error"},
      {"UNIT[\"metre\",1e5]", "Token type error reading WKT"},
      {"UNIT[1e5]", "Token type error reading WKT"},
      {"UNIT[\"metre\",1", "EOF"},
      {"UNIT[\"metre", "EOF"},
      {"UNIT[\"metre\",\xff 1]", "EOF"},
      {"", "EOF"},
      {"   \n", "EOF"},
      {"\"PROJCS\"[\"x\"]", "Token type error reading WKT"},
      {"1[\"x\"]", "Token type error reading WKT"},
      {"UNIT\"metre\"]", "Syntax error"},
      {"UNIT,\"metre\"]", "Token type error reading WKT"},
      {"UNIT[]", "Token type error reading WKT"},
      {"UNIT[\"m\"\"n\"]", "Token type error reading WKT"},
      {"UNIT[\"m\",[1]]", "Token type error reading WKT"},
      {"UNIT[\"m\",+1]", "Token type error reading WKT"},
      {"UNIT[\"m\",1.2.3]", "Token type error reading WKT"},
  };
  for (const Caso& k : casos) {
    TItemXML n;
    DString error;
    EXPECT_FALSE(LeeWKT(k.text, n, error)) << k.text;
    EXPECT_EQ(error, k.error) << k.text;
  }
  // A failed read keeps what it built.
  TItemXML n;
  DString error;
  EXPECT_FALSE(LeeWKT("GEOGCS[\"x\",DATUM[\"d\"],PRIMEM[", n, error));
  ASSERT_EQ(n.Numero(), 2);
  EXPECT_EQ(n[0].valor, "d");
}

TEST(GestorWKT, NestingIsBounded) {
  auto anidado = [](int niveles) {
    std::string s;
    for (int i = 0; i < niveles; ++i) s += "N[\"x\",";
    s += "N[\"x\"]";
    for (int i = 0; i < niveles; ++i) s += "]";
    return s;
  };
  TItemXML ok;
  DString error;
  EXPECT_TRUE(LeeWKT(anidado(TGestorWKT::kProfundidadMaxima), ok, error)) << error.c_str();
  for (int niveles : {TGestorWKT::kProfundidadMaxima + 1, 100000}) {
    TItemXML n;
    EXPECT_FALSE(LeeWKT(anidado(niveles), n, error)) << niveles;
    EXPECT_EQ(error, "WKT nested deeper than 64 levels");
  }
}

TEST(GestorWKT, NumberTest) {
  for (const char* s : {"", "0", "-12.5", "12-3", ".", "-"}) EXPECT_TRUE(TGestorWKT::VerificaFloat(s)) << s;
  for (const char* s : {"1e5", "1.2.3", "+1", "1 2", "x"}) EXPECT_FALSE(TGestorWKT::VerificaFloat(s)) << s;
}

// Catalogue entries are one line each.
std::string UnaLinea() {
  std::string s;
  for (const char* p = kUTM31; *p; ++p)
    if (*p != '\n') s += *p;
  return s;
}

class CatalogoEPSG : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vornalis_wkt_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ruta_ = (dir_ + "/wkt_catalogo.dat").c_str();
    std::FILE* f = std::fopen(ruta_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "EPSG=4326\r\n"
        "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],UNIT[\"degree\","
        "0.0174532925199433]]\n"
        "\n  EPSG=032631\nnot this\n"
        "epsg=32631\nnor this\n"
        "EPSG=32631\n",
        f);
    std::fputs(UnaLinea().c_str(), f);
    std::fputs("\nEPSG=9999\n", f);
    std::fclose(f);
  }
  void TearDown() override {
    std::remove(ruta_.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string dir_;
  TStringNomFitx ruta_;
};

TEST_F(CatalogoEPSG, FindsTextOfExactKey) {
  DString text, error;
  ASSERT_TRUE(Twkt_Catalogo::GetProyTotString(ruta_, 32631, text, error)) << error.c_str();
  EXPECT_EQ(text, UnaLinea().c_str());
  ASSERT_TRUE(Twkt_Catalogo::GetProyTotString(ruta_, 4326, text, error));
  EXPECT_TRUE(text.StartsWith("GEOGCS[\"WGS 84\"", true));
  // The text found reads as WKT.
  TFicheroQORdatos f(9, text.c_str(), text.strlen());
  TItemXML n;
  EXPECT_TRUE(TGestorWKT::Lee(f, n, error)) << error.c_str();
}

TEST_F(CatalogoEPSG, FailuresAreReported) {
  DString text, error;
  EXPECT_FALSE(Twkt_Catalogo::GetProyTotString(ruta_, 3263, text, error));
  EXPECT_EQ(error, "EPSG=3263 not found in wpt_catalogo.dat");
  EXPECT_FALSE(Twkt_Catalogo::GetProyTotString(ruta_, 9999, text, error));
  EXPECT_EQ(error, "Error 2 in Twkt_Catalogo::Interpreta");
  TStringNomFitx falta((dir_ + "/none.dat").c_str());
  EXPECT_FALSE(Twkt_Catalogo::GetProyTotString(falta, 4326, text, error));
  EXPECT_EQ(error, (std::string("File not found: ") + dir_ + "/none.dat").c_str());
  DString datum("kept"), proy;
  EXPECT_FALSE(Twkt_Catalogo::Interpreta(ruta_, 1, datum, proy, error));
  EXPECT_EQ(datum, "kept");
}

TEST_F(CatalogoEPSG, CompactDescription) {
  DString datum, proy, error;
  ASSERT_TRUE(Twkt_Catalogo::Interpreta(ruta_, 32631, datum, proy, error)) << error.c_str();
  EXPECT_EQ(datum, "WGS_1984");
  EXPECT_EQ(proy,
            "Transverse_Mercator,latitude_of_origin=0,central_meridian=3,scale_factor=0.9996,"
            "false_easting=500000,false_northing=0");
  ASSERT_TRUE(Twkt_Catalogo::Interpreta(ruta_, 4326, datum, proy, error));
  EXPECT_EQ(datum, "WGS_1984");
  EXPECT_EQ(proy, "");
}

}  // namespace
