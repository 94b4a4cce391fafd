// The extra-field table of a track: packing rules, the TRK "X" line and
// "x" values, the IGC "I" record and its columns, the binary table and the
// running means and maxima.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "elements/tracks/camposxtra.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {

namespace fs = std::filesystem;

TCamposPuntVol Tabla(std::initializer_list<TEnumCampo> fields) {
  TCamposPuntVol t;
  for (TEnumCampo f : fields) t.Anyade(f, 3);
  t.CalculaParams_ExtraDataBin(true);
  return t;
}

std::vector<uint8_t> Bloque(const TCamposPuntVol& t) {
  return std::vector<uint8_t>(std::max(8, t.sizeof_DatosExtraBin()), 0xFF);
}

class FicheroTemp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("camposxtra_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  TStringNomFitx Ruta(const char* n) const { return TStringNomFitx((dir_ / n).string().c_str()); }
  std::string Lee(const char* n) const {
    std::ifstream f(dir_ / n, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST(CamposXtra, PackingExamples) {
  struct Caso {
    TEnumCampo campo;
    double valor;
    bool guardado;
    double leido;
  } casos[] = {
      {74, 300.0, true, 299.65},  // code 113: 113.7 truncated
      {74, 243.0, false, -1},     // below the range
      {74, 370.0, true, 369.65},  // the top code steps down too
      {376, 120.0, true, 120.0},  // heart rate, offset 30
      {376, 285.0, false, -1},    // its code would be the no-value one
      {57, -199.0, true, -199.0},
      {57, 10000.5, false, -9999},  // out of range: the field's no-value
      {59, 0.5, true, 0.5},
  };
  for (const Caso& c : casos) {
    TCamposPuntVol t = Tabla({c.campo});
    std::vector<uint8_t> b = Bloque(t);
    const TCampoPuntVol& e = t[0];
    EXPECT_EQ(e.ModificaDatosExtraBin(b.data(), c.valor, false), c.guardado) << c.campo << " " << c.valor;
    double v;
    EXPECT_EQ(e.ExtractDatosExtraBin(b.data(), v, false), c.guardado) << c.campo;
    if (c.guardado)
      EXPECT_NEAR(v, c.leido, 1e-6) << c.campo << " " << c.valor;
    else
      EXPECT_EQ(v, e.sin_valor) << c.campo;
  }
  TCamposPuntVol t = Tabla({74});
  std::vector<uint8_t> b = Bloque(t);
  t[0].ModificaDatosExtraBin(b.data(), 300.0, false);
  EXPECT_EQ(b[0], 113);
}

TEST(CamposXtra, AFieldPastTheInlineBytesCannotBeReached) {
  TCamposPuntVol t = Tabla({152, 342, 350, 392, 393});
  ASSERT_TRUE(t.IsDatosExtraBinAlloc());
  uint8_t inl[8];
  std::memset(inl, 0xFF, 8);
  double v = 0;
  EXPECT_FALSE(t[4].ModificaDatosExtraBin(inl, 1.0, false));
  EXPECT_FALSE(t[4].ExtractDatosExtraBin(inl, v, false));
  EXPECT_EQ(v, -1.0);
  EXPECT_TRUE(t[3].ModificaDatosExtraBin(inl, 1.0, false));
}

TEST(CamposXtra, HeaderLineIsReadAndLaidOut) {
  TCamposPuntVol t;
  t.Lee_Cabecera_Trk(DString("X  74,376"));
  ASSERT_EQ(t.Numero(), 2);
  EXPECT_EQ(t[0].campo, 74);
  EXPECT_EQ(t[0].col_ini, 36);
  EXPECT_EQ(t[0].col_fin, 38);
  EXPECT_EQ(t[1].col_ini, 39);
  EXPECT_EQ(t[1].col_fin, 41);
  EXPECT_EQ(t[0].bit_offset, 0);
  EXPECT_EQ(t[1].bit_offset, 8);
  EXPECT_EQ(t.total_bits, 16);

  // Hostile words are skipped; a trailing comma adds nothing.
  TCamposPuntVol h;
  h.Lee_Cabecera_Trk(DString("X  abc,74,,99999999999, 376 ,74,"));
  ASSERT_EQ(h.Numero(), 2);
  EXPECT_EQ(h[1].campo, 376);
  TCamposPuntVol vacia;
  vacia.Lee_Cabecera_Trk(DString("X"));
  EXPECT_EQ(vacia.Numero(), 0);
}

TEST_F(FicheroTemp, HeaderLineRoundTripsWithRegisteredFields) {
  const TEnumCampo reg = RegistraCampo("TrkPnt:power_test", "Power", TEnumTipoMagnitudes{}, 33, -1, true);
  TCamposPuntVol t = Tabla({74, reg, 376});
  {
    TFicheroQOR f;
    TStringErr err;
    ASSERT_TRUE(f.Abre(Ruta("x.trk"), FQ_WRITE | FQ_TEXT | FQ_NO_BOM, &err));
    t.GuardaCabecera_TRK(f);
    ASSERT_TRUE(f.CierraEx(true, &err));
  }
  EXPECT_EQ(Lee("x.trk"), "X  74,'TrkPnt:power_test',376,\r\n");
  EXPECT_EQ(t.n_campos_trk, 3);

  TCamposPuntVol r;
  r.Lee_Cabecera_Trk(DString("X  74,'TrkPnt:power_test',376,"));
  ASSERT_EQ(r.Numero(), 3);
  EXPECT_EQ(r[1].campo, reg);
  EXPECT_EQ(r[2].campo, 376);
  EXPECT_EQ(r[2].bit_offset, 8);  // the registered field takes no bits

  // Older files glued the next number to the id.
  TCamposPuntVol viejo;
  viejo.Lee_Cabecera_Trk(DString("X  74,'TrkPnt:power_test'376,"));
  ASSERT_EQ(viejo.Numero(), 3);
  EXPECT_EQ(viejo[1].campo, reg);
  EXPECT_EQ(viejo[2].campo, 376);

  // An empty table writes no line.
  TCamposPuntVol vacia;
  {
    TFicheroQOR f;
    TStringErr err;
    ASSERT_TRUE(f.Abre(Ruta("v.trk"), FQ_WRITE | FQ_TEXT | FQ_NO_BOM, &err));
    vacia.GuardaCabecera_TRK(f);
    ASSERT_TRUE(f.CierraEx(true, &err));
  }
  EXPECT_EQ(Lee("v.trk"), "");
}

TEST(CamposXtra, PointValuesRoundTripAsText) {
  TCamposPuntVol t = Tabla({74, 376, 57});
  std::vector<uint8_t> b = Bloque(t);
  t[0].ModificaDatosExtraBin(b.data(), 290.0, false);
  t[2].ModificaDatosExtraBin(b.data(), 12.5, false);
  DString text;
  text.SetPrecision_Floats(6);  // as a whole file writes them
  t.GuardaDatosExtraBin(b.data(), text, false);
  EXPECT_STREQ(text.c_str(), "289.650000,-1.000000,12.500000");

  std::vector<uint8_t> c = Bloque(t);
  TStringErr err;
  ASSERT_TRUE(t.LeeDatosExtraBin(c.data(), text, err, false));
  EXPECT_EQ(b, c);

  // A wrong count is an error and changes nothing.
  const std::vector<uint8_t> antes = c;
  for (const char* mal : {"1,2", "1,2,3,4", ""}) {
    TStringErr e;
    EXPECT_FALSE(t.LeeDatosExtraBin(c.data(), DString(mal), e, false)) << mal;
    EXPECT_STREQ(e.c_str(), "Error in x-X section") << mal;
    e.Reported();
    EXPECT_EQ(c, antes) << mal;
  }
  // Words that are no numbers, or out of range, leave no value.
  ASSERT_TRUE(t.LeeDatosExtraBin(c.data(), DString("abc,500,x"), err, false));
  double v;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(t[i].ExtractDatosExtraBin(c.data(), v, false)) << i;
}

TEST(CamposXtra, ValuesOfABlockOlderThanTheTableAreNotWrittenPastIt) {
  TCamposPuntVol t = Tabla({152, 342, 350, 392, 393});
  std::vector<uint8_t> b(8 + 4, 0xAB);  // an 8-byte block and a guard
  TStringErr err;
  ASSERT_TRUE(t.LeeDatosExtraBin(b.data(), DString("1,2,3,4,5"), err, true, 8));
  for (int i = 8; i < 12; ++i) EXPECT_EQ(b[i], 0xAB);
}

TEST(CamposXtra, IgcIRecords) {
  TCamposPuntVol t;
  t.Lee_CampoI_IGC(DString("I013638TMP"), nullptr);
  ASSERT_EQ(t.Numero(), 1);
  EXPECT_EQ(t[0].campo, 74);
  EXPECT_EQ(t[0].col_ini, 36);
  EXPECT_EQ(t[0].col_fin, 38);
  EXPECT_EQ(t[0].bit_width, 8);

  DString rec;
  Tabla({74, 376}).Set_CampoI_IGC(rec);
  EXPECT_STREQ(rec.c_str(), "I023638TMP3941PUL");

  // Hostile records: a count beyond the groups, no digits, a short line.
  struct Caso {
    const char* linea;
    int entradas;
  } casos[] = {{"I053638TMP", 1}, {"IAB3638TMP", 0}, {"I", 0}, {"I01363", 0}, {"I013638ZZZ", 1}};
  for (const Caso& c : casos) {
    TCamposPuntVol h;
    h.Lee_CampoI_IGC(DString(c.linea), nullptr);
    EXPECT_EQ(h.Numero(), c.entradas) << c.linea;
  }
  TCamposPuntVol z;
  z.Lee_CampoI_IGC(DString("I013638ZZZ"), nullptr);
  EXPECT_EQ(z[0].campo, -1);
}

TEST(CamposXtra, RegisteredFieldsSurviveTheIgcIRecordAfterAStandardOne) {
  const TEnumCampo reg = RegistraCampo("TrkPnt:igc_test", "Cadence test", TEnumTipoMagnitudes{}, 33, -1, true);
  TCamposPuntVol t;
  t.Anyade(74, 3);
  t.Anyade(reg, 4);
  DString text;
  t.Set_CampoI_IGC(text);
  const char* s = text.c_str();
  const char* i = std::strstr(s, "\r\nI02");
  ASSERT_NE(i, nullptr) << s;
  EXPECT_STREQ(i + 2, "I023638TMP3942>00");

  VectorS<TEnumCampo> fields{4, 4};
  const DString lx(DString(s).SubString(0, int(i - s)));
  ASSERT_TRUE(TCamposPuntVol::Lee_Field_CampoI_IGC(lx.c_str(), fields));
  EXPECT_FALSE(TCamposPuntVol::Lee_Field_CampoI_IGC("LXVL FIELD:", fields));
  TCamposPuntVol r;
  r.Lee_CampoI_IGC(DString(i + 2), &fields);
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_EQ(r[0].campo, 74);
  EXPECT_EQ(r[1].campo, reg);
}

TEST(CamposXtra, BRecordColumns) {
  TCamposPuntVol t;
  t.Anyade(376, 3);  // 36-38
  t.Anyade(10, 4);   // vario, 39-42
  DString line("B1234564730000N01130000EA0123401234");
  t[0].Set_Valor_Str(128.0, line);
  t[1].Set_Valor_Str(-1.25, line);
  EXPECT_STREQ(line.SubString(35).c_str(), "128-012");
  double v;
  ASSERT_TRUE(t[0].Lee_Valor_Str(v, line));
  EXPECT_NEAR(v, 128.0, 1e-9);
  ASSERT_TRUE(t[1].Lee_Valor_Str(v, line));
  EXPECT_NEAR(v, -1.2, 1e-9);
  // Wider than the columns: the largest value that fits, not a cut one.
  t[0].Set_Valor_Str(12345.0, line);
  EXPECT_STREQ(line.SubString(35).c_str(), "999");
  // A line that does not reach the columns reads nothing.
  EXPECT_FALSE(t[1].Lee_Valor_Str(v, DString("B12")));
  EXPECT_EQ(v, 0.0);
}

TEST(CamposXtra, RemovingAnEntryMovesLaterColumnsOnly) {
  TCamposPuntVol t = Tabla({74, 376, 377});
  const int bits = t[2].bit_offset;
  t.Elimina(0);
  ASSERT_EQ(t.Numero(), 2);
  EXPECT_EQ(t[0].campo, 376);
  EXPECT_EQ(t[0].col_ini, 36);
  EXPECT_EQ(t[1].col_fin, 41);
  EXPECT_EQ(t[1].bit_offset, bits);
  t.Elimina(7);  // out of range: nothing
  EXPECT_EQ(t.Numero(), 2);
  TCamposPuntVol copia(t);
  EXPECT_EQ(copia.Numero(), 2);
  EXPECT_EQ(copia[1].campo, 377);
}

TEST_F(FicheroTemp, BinaryTableRoundTripAndHostileCounts) {
  TCamposPuntVol t = Tabla({74, 376, 57});
  {
    TFicheroQOR f;
    TStringErr err;
    ASSERT_TRUE(f.Abre(Ruta("t.bin"), FQ_WRITE | FQ_BINARY, &err));
    t.Guarda_BIN(f);
    ASSERT_TRUE(f.CierraEx(true, &err));
  }
  const std::string bytes = Lee("t.bin");
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(std::memcmp(bytes.data(), "\x03\0\0\0\x4a\0\0\0\x78\x01\0\0\x39\0\0\0", 16), 0);
  TCamposPuntVol r;
  {
    TFicheroQOR f;
    TStringErr err;
    ASSERT_TRUE(f.Abre(Ruta("t.bin"), FQ_READ | FQ_BINARY, &err));
    ASSERT_TRUE(r.Lee_BIN(f));
  }
  ASSERT_EQ(r.Numero(), 3);
  EXPECT_EQ(r[1].campo, 376);
  EXPECT_EQ(r[0].bit_width, 0);  // the caller lays it out

  for (const std::string& mal : {std::string("\xff\xff\xff\xff", 4), std::string("\x05\0\0\0\x4a\0\0\0", 8),
                                 std::string("\x01\0", 2)}) {
    std::ofstream(dir_ / "m.bin", std::ios::binary) << mal;
    TFicheroQOR f;
    TStringErr err;
    ASSERT_TRUE(f.Abre(Ruta("m.bin"), FQ_READ | FQ_BINARY, &err));
    TCamposPuntVol m = Tabla({74});
    EXPECT_FALSE(m.Lee_BIN(f));
    EXPECT_EQ(m.Numero(), 0);
  }
}

TEST(CamposXtra, MeanAndMaximum) {
  TCamposPuntVol t = Tabla({376});
  t[0].Recalculando_nuevoDato(100.0f, 1.0f);
  t[0].Recalculando_nuevoDato(0.5f, 10.0f);  // too small for the mean
  t[0].Recalculando_nuevoDato(200.0f, 3.0f);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(t.Retorna_MediaMaxim_Campo(376 | CAMPO_MODIFICADOR_29, v, p));
  EXPECT_NEAR(v.number, 175.0, 1e-4);
  ASSERT_TRUE(t.Retorna_MediaMaxim_Campo(376 | CAMPO_MODIFICADOR_28, v, p));
  EXPECT_NEAR(v.number, 200.0, 1e-4);
  ASSERT_TRUE(t.Retorna_MediaMaxim_Campo(376, v, p));
  EXPECT_NE(std::strstr(v.text.c_str(), "\r\n"), nullptr);
  EXPECT_FALSE(t.Retorna_MediaMaxim_Campo(74, v, p));
  t.Recalculando_Init();
  ASSERT_TRUE(t.Retorna_MediaMaxim_Campo(376 | CAMPO_MODIFICADOR_29, v, p));
  EXPECT_EQ(v.number, 0.0);
}

}  // namespace
