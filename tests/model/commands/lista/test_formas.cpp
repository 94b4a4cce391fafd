// The two file forms of a command list: the XML "Menu" document and the
// binary record layout, written, read back and written again; and the
// refusals of damaged binary files.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/version.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "model/commands/lista/vectorcomandas.h"
#include "tests/model/commands/lista/lista_util.h"
#include "tests/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ListaFormas : public ::testing::Test {
 protected:
  void SetUp() override { SetVersionPrograma100(894); }
  void TearDown() override {
    SetVersionPrograma100(0);
    TVectorComandas::SetVerificaPlataforma(nullptr);
  }
};

// ---- XML ----

std::string AXml(TVectorComandas& l) {
  TFicheroQORdatos f(FQ_WRITE | FQ_TEXT | FQ_NO_BOM, 1000);
  EXPECT_TRUE(l.Guarda_Vector_XML(f, 0));
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  delete[] p;
  return s;
}

bool DeXml(const std::string& texto, TVectorComandas& l, TStringErr& err) {
  TItemXML raiz;
  TGestorXML g;
  return g.Lee_Str(DString(texto.c_str()), raiz, err, nullptr) && l.Lee_Vector_XML(raiz, err);
}

constexpr const char* kMenu = R"(<?xml version="1.0" encoding="UTF-8"?>
<Menu version="812" versionForce="850">
  <Item name="Open &amp; go" command="101" param="p" icon="i.png" shortcut="16449" toolgroup="2" toolbutton="5" prodvers="x"/>
  <Item command="10"/>
  <Item name="no command"/>
  <Other command="5"/>
  <Item command="0x10" name="Sub">
    <Submenu><Item command="1"/></Submenu>
    <Submenu><Item command="2"/><Item command="3" prodvers="x"/></Submenu>
  </Item>
</Menu>
)";

TEST_F(ListaFormas, XmlReadTakesItemsAttributesAndTheLastSubmenu) {
  TVectorComandas l;
  l << C(7);
  TStringErr err(eReported);
  ASSERT_TRUE(DeXml(kMenu, l, err));
  EXPECT_EQ(l.version, 812);
  EXPECT_EQ(l.versionForce, 850);
  EXPECT_EQ(Ids(l), "101,10,-1,0[2,3]");
  const TItemComanda& a = l[0];
  EXPECT_STREQ(a.texto.c_str(), "Open & go");
  EXPECT_STREQ(a.param.c_str(), "p");
  EXPECT_STREQ(a.icono.c_str(), "i.png");
  EXPECT_EQ(a.teclaRapida, 0x4041);
  EXPECT_EQ(a.toolGroup, 2);
  EXPECT_EQ(a.toolButton, 5);
  EXPECT_STREQ(l[3].texto.c_str(), "Sub");

  // Without "version" both numbers are 0.
  ASSERT_TRUE(DeXml("<Menu><Item command=\"1\"/></Menu>", l, err));
  EXPECT_EQ(l.version, 0);
  EXPECT_EQ(l.versionForce, 0);

  // Malformed XML fails in the XML reader.
  EXPECT_FALSE(DeXml("<Menu><Item command=\"1\"></Menu>", l, err));
}

TEST_F(ListaFormas, ThePlatformTestDropsItemsItRefusesAtEveryLevel) {
  TVectorComandas::SetVerificaPlataforma([](TItemXML& item) { return item["prodvers"].IsEmpty(); });
  TVectorComandas l;
  TStringErr err(eReported);
  ASSERT_TRUE(DeXml(kMenu, l, err));
  EXPECT_EQ(Ids(l), "10,-1,0[2]");
}

TEST_F(ListaFormas, APlainItemWritesOnlyItsCommand) {
  TVectorComandas l("x.cxml", 1);
  l << C(5);
  EXPECT_EQ(AXml(l), "<Menu>\r\n  <Item command=\"5\"/>\r\n</Menu>\r\n");
  EXPECT_EQ(l.version, 0);
}

TEST_F(ListaFormas, AKindOneListHasNoVersionAndReadsBackAsZero) {
  TVectorComandas propia("x.cxml", 1);
  propia << C(5);
  TVectorComandas programa("buttons.cxml", 0);
  programa << C(5);
  const std::string sin = AXml(propia);
  const std::string con = AXml(programa);
  EXPECT_EQ(sin.find("version"), std::string::npos);
  EXPECT_NE(con.find("<Menu version=\"894\">"), std::string::npos);
  EXPECT_EQ(programa.version, 894);

  TVectorComandas l;
  l.version = 3;
  TStringErr err(eReported);
  ASSERT_TRUE(DeXml(sin, l, err));
  EXPECT_EQ(l.version, 0);
}

TEST_F(ListaFormas, ToolbarNumbersSurviveReadCopyAndWrite) {
  TVectorComandas leida;
  TStringErr err(eReported);
  ASSERT_TRUE(DeXml(kMenu, leida, err));
  TVectorComandas copia;
  copia = leida;
  TVectorComandas anyadida;
  anyadida.Anyade_Vector_Copia(copia);
  TVectorComandas releida;
  ASSERT_TRUE(DeXml(AXml(anyadida), releida, err));
  EXPECT_EQ(releida[0].toolGroup, 2);
  EXPECT_EQ(releida[0].toolButton, 5);
  // In their place, after the shortcut.
  EXPECT_NE(AXml(releida).find("shortcut=\"16449\" toolgroup=\"2\" toolbutton=\"5\"/>"), std::string::npos);
}

// A list with every field both forms keep, and a submenu.
void Completa(TVectorComandas& l) {
  TItemComanda& a = l.Anyade_Comanda(C(101), true, "Caption <&\"> é", "C:\\maps\\x.rmap", "i.png");
  a.teclaRapida = 0x2000 | 0x70;
  a.versionNuevo = 812;
  a.toolGroup = -3;
  a.toolButton = 7;
  l << Command_Separador;
  auto* sub = new TVectorComandas();
  sub->Anyade_Comanda(C(2), false, nullptr, "+sortby");
  auto* subsub = new TVectorComandas();
  *subsub << C(3);
  sub->Anyade_Popup("deeper", *subsub);
  l.Anyade_Popup("Sub", *sub, C(4), ".elems103");
  l.Anyade_Comanda(C(-7));  // a number no row names stays as read
}

TEST_F(ListaFormas, XmlRoundTripIsByteForByte) {
  TVectorComandas l;
  Completa(l);
  const std::string uno = AXml(l);
  TVectorComandas r;
  TStringErr err(eReported);
  ASSERT_TRUE(DeXml(uno, r, err));
  EXPECT_EQ(Ids(r), "101,10,4[2,-1[3]],-7");
  EXPECT_STREQ(r[0].texto.c_str(), "Caption <&\"> é");
  EXPECT_EQ(AXml(r), uno);
}

// ---- binary ----

Bytes Binario(const TVectorComandas& l, bool cabecera = true) {
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 1000);
  if (cabecera) {
    const uint8_t cab[8] = {6, 0, 0, 0, 0x7E, 0x03, 0, 0};  // format 6, list version 894
    f.GuardaBytes(cab, 8);
  }
  EXPECT_TRUE(l.Guarda_Vector_cgp(f));
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  Bytes b(p, p + n);
  delete[] p;
  return b;
}

// Reads a whole binary file the way the file layer does: format, list
// version from format 5, the item list.
bool DeBinario(const Bytes& b, TVectorComandas& l, TStringErr& err) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), static_cast<int32_t>(b.size()));
  uint8_t x[4];
  if (!f.LeeBytes(x, 4)) return false;
  const int formato = x[0] | x[1] << 8 | x[2] << 16 | x[3] << 24;
  if (formato >= 5 && formato < 7) {
    if (!f.LeeBytes(x, 4)) return false;
    l.version = x[0] | x[1] << 8 | x[2] << 16 | x[3] << 24;
  }
  return l.Lee_Vector_cgp(f, formato, err);
}

TEST_F(ListaFormas, BinaryRecordLayout) {
  TVectorComandas l;
  l << C(0x01020304);
  const Bytes esperado = {
      1,    0,    0, 0,     // count
      4,    3,    2, 1,     // command id, little-endian
      0,    0,    0, 0,     // shortcut
      0,    0,    0,        // parameter: length 0 and the zero byte
      0,                    // no submenu
      0,    0,    0,        // caption
      0,                    // default flag
      0,    0,    0, 0,     // new-in version
      0,    0,    0,        // icon
  };
  EXPECT_EQ(Binario(l, false), esperado);

  TVectorComandas r;
  TStringErr err(eReported);
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, esperado.data(), static_cast<int32_t>(esperado.size()));
  ASSERT_TRUE(r.Lee_Vector_cgp(f, 6, err));
  ASSERT_EQ(r.Numero(), 1);
  EXPECT_TRUE(r[0].param.IsEmpty());
  EXPECT_TRUE(r[0].texto.IsEmpty());
  EXPECT_EQ(f.PosActual(), esperado.size());
}

TEST_F(ListaFormas, BinaryRoundTripIsByteForByteAndCutsLongTexts) {
  TVectorComandas l;
  Completa(l);
  l[1].param = std::string(40000, 'x').c_str();
  const Bytes uno = Binario(l);
  TVectorComandas r;
  TStringErr err(eReported);
  ASSERT_TRUE(DeBinario(uno, r, err)) << err.c_str();
  EXPECT_EQ(r.version, 894);
  EXPECT_EQ(Ids(r), "101,10,4[2,-1[3]],-7");
  const TItemComanda& a = r[0];
  EXPECT_STREQ(a.texto.c_str(), "Caption <&\"> é");
  EXPECT_STREQ(a.param.c_str(), "C:\\maps\\x.rmap");
  EXPECT_STREQ(a.icono.c_str(), "i.png");
  EXPECT_EQ(a.teclaRapida, 0x2070);
  EXPECT_TRUE(a.porDefecto);
  EXPECT_EQ(a.versionNuevo, 812);
  EXPECT_EQ(a.toolGroup, 0);  // the binary form has no toolbar numbers
  EXPECT_EQ(r[1].param.strlen(), 32767);
  EXPECT_STREQ(r[2].icono.c_str(), ".elems103");
  EXPECT_EQ(Binario(r), uno);
}

// Older formats lack the later fields; a record of each is read as far as
// its format goes.
TEST_F(ListaFormas, OlderFormatsReadTheirFieldsOnly) {
  struct Caso {
    int formato;
    Bytes lista;
    const char* texto;
    bool porDefecto;
    int versionNuevo;
    const char* icono;
  };
  const Caso casos[] = {
      {1, {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'p', 0, 0}, "", false, 0, ""},
      {2, {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'p', 0, 0, 1, 0, 'c', 0}, "c", false, 0, ""},
      {3, {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'p', 0, 0, 1, 0, 'c', 0, 1}, "c", true, 0, ""},
      {5, {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'p', 0, 0, 1, 0, 'c', 0, 1, 44, 1, 0, 0}, "c", true, 300, ""},
      {6, {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'p', 0, 0, 1, 0, 'c', 0, 1, 44, 1, 0, 0, 1, 0, 'i', 0},
       "c", true, 300, "i"},
  };
  for (const Caso& c : casos) {
    TVectorComandas l;
    TStringErr err(eReported);
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, c.lista.data(), static_cast<int32_t>(c.lista.size()));
    ASSERT_TRUE(l.Lee_Vector_cgp(f, c.formato, err)) << c.formato;
    ASSERT_EQ(l.Numero(), 1);
    EXPECT_EQ(l[0].comanda, C(9));
    EXPECT_STREQ(l[0].param.c_str(), "p");
    EXPECT_STREQ(l[0].texto.c_str(), c.texto) << c.formato;
    EXPECT_EQ(l[0].porDefecto, c.porDefecto) << c.formato;
    EXPECT_EQ(l[0].versionNuevo, c.versionNuevo) << c.formato;
    EXPECT_STREQ(l[0].icono.c_str(), c.icono) << c.formato;
    EXPECT_EQ(f.PosActual(), c.lista.size()) << c.formato;
  }
}

TEST_F(ListaFormas, ACountOutsideItsRangeLeavesTheListAsItWas) {
  for (int32_t n : {1001, -1}) {
    TVectorComandas l;
    l << C(7);
    const Bytes b = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                     static_cast<uint8_t>(n >> 24)};
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), 4);
    TStringErr err(eReported);
    EXPECT_FALSE(l.Lee_Vector_cgp(f, 6, err));
    EXPECT_STREQ(err.c_str(), "Error en Lee_Vector");
    EXPECT_EQ(Ids(l), "7");
  }
}

TEST_F(ListaFormas, FormatSevenIsRefusedWithoutReading) {
  const Bytes b = {0, 0, 0, 0};
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), 4);
  f.nombre = "keys.cgp";
  TVectorComandas l;
  l << C(7);
  TStringErr err(eReported);
  EXPECT_FALSE(l.Lee_Vector_cgp(f, 7, err));
  EXPECT_EQ(std::string(err.c_str()), std::string("keys.cgp v1 ") + IdiomaDefGPS.secVeduzIZU[49].c_str());
  EXPECT_EQ(f.PosActual(), 0u);
  EXPECT_EQ(Ids(l), "7");
}

TEST_F(ListaFormas, EveryCutOfAFileFailsCleanly) {
  TVectorComandas l;
  Completa(l);
  const Bytes entero = Binario(l);
  for (size_t n = 0; n < entero.size(); ++n) {
    const Bytes corto(entero.begin(), entero.begin() + static_cast<long>(n));
    TVectorComandas r;
    TStringErr err(eReported);
    EXPECT_FALSE(DeBinario(corto, r, err)) << n;
  }
}

TEST_F(ListaFormas, AFailedItemStaysAndTheReadStops) {
  // Two items announced; the second is cut inside its parameter.
  const Bytes b = {2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   8, 0, 0, 0, 0, 0, 0, 0, 5, 0, 'a'};
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), static_cast<int32_t>(b.size()));
  TVectorComandas l;
  TStringErr err(eReported);
  EXPECT_FALSE(l.Lee_Vector_cgp(f, 6, err));
  EXPECT_EQ(Ids(l), "9,8");
  EXPECT_FALSE(err.IsEmpty());
}

TEST_F(ListaFormas, DeepNestingIsRefusedAsAReadError) {
  auto anidada = [](int niveles) {
    TVectorComandas raiz;
    TVectorComandas* l = &raiz;
    for (int i = 1; i < niveles; ++i) {
      auto* sub = new TVectorComandas();
      l->Anyade_Popup("s", *sub);
      l = sub;
    }
    return Binario(raiz);
  };
  TStringErr err(eReported);
  TVectorComandas ok;
  EXPECT_TRUE(DeBinario(anidada(8), ok, err));
  TVectorComandas hondo;
  EXPECT_FALSE(DeBinario(anidada(2000), hondo, err));
  EXPECT_FALSE(err.IsEmpty());
}

// A stream that fails in an unplanned way part-way through.
class TFicheroQueLanza : public TFicheroQORdatos {
 public:
  using TFicheroQORdatos::TFicheroQORdatos;
  int lecturas = 0;
  bool LeeTokenBin(void* p, int32_t n, TMonitorProc* m, int32_t step, int32_t* count) override {
    if (++lecturas == 3) throw std::runtime_error("device gone");
    return TFicheroQORdatos::LeeTokenBin(p, n, m, step, count);
  }
};

TEST_F(ListaFormas, AnExceptionWhileReadingIsAFailureWithItsText) {
  TVectorComandas l;
  Completa(l);
  const Bytes b = Binario(l, false);
  TFicheroQueLanza f(FQ_READ | FQ_BINARY, b.data(), static_cast<int32_t>(b.size()));
  TVectorComandas r;
  TStringErr err(eReported);
  EXPECT_FALSE(r.Lee_Vector_cgp(f, 6, err));
  EXPECT_STREQ(err.c_str(), "Undef Err. TVectorComandas::Lee ");
}

TEST_F(ListaFormas, OneItemExportsToItsCgnFile) {
  TempFolder dir;
  TVectorComandas l((dir / "buttons.cxml").c_str(), 0);
  l << C(5);
  l.Anyade_Comanda(C(0x0102), false, "c");
  EXPECT_FALSE(l.GuardaElem_CGN(2));
  ASSERT_TRUE(l.GuardaElem_CGN(1));
  const std::string s = dir.Read("buttons.cgn");
  const std::string esperado("\6\0\0\0\1\0\0\0\2\1\0\0\0\0\0\0\0\0\0\0\1\0c\0\0\0\0\0\0\0\0\0", 32);
  EXPECT_EQ(s, esperado);
}

}  // namespace
