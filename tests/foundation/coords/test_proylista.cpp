#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proystereo.h"
#include "foundation/coords/proytm.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"
#include "tests/foundation/coords/proy_prueba.h"

namespace {

struct Aviso {
  int code;
  std::string text;
};

// Records the catalogue's log entries (58001 to 58003) while alive.
class Avisos {
 public:
  std::vector<Aviso> vistos;
  Avisos() { GetCallbackWarningsVornalis().SetDisplay(&Muestra, this, nullptr); }
  ~Avisos() { GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr); }
  int Cuenta(int code) const {
    int n = 0;
    for (const Aviso& a : vistos) n += a.code == code;
    return n;
  }

 private:
  static void Muestra(void* data, void*, int code, const char* text, int) {
    if (code >= 58001 && code <= 58003) static_cast<Avisos*>(data)->vistos.push_back({code, text ? text : ""});
  }
};

const char* kTM_Zeta =
    "VERSION=1\nPROJECTION=Transversal Mercator\nNAME=Zeta TM\nLON_ORIGIN=9\nLAT_ORIGIN=0\n"
    "SCALE_FACTOR=1\nFE=3500000\nFN=0\n";
const char* kTM_Alfa =
    "VERSION=1\r\nPROJECTION=Transversal Mercator\r\nNAME=Alfa TM\r\nLON_ORIGIN=15\r\nLAT_ORIGIN=0\r\n"
    "SCALE_FACTOR=0.9996\r\nFE=500000\r\nFN=0\r\n";
// FE missing.
const char* kTM_Roto =
    "VERSION=1\nPROJECTION=Transversal Mercator\nNAME=Roto\nLON_ORIGIN=9\nLAT_ORIGIN=0\nSCALE_FACTOR=1\nFN=0\n";
const char* kEstereo =
    "VERSION=1\nPROJECTION=Stereographic\nNAME=Dup\nLON_ORIGIN=5 23' 15.5\"E\nLAT_ORIGIN=52.15616\n"
    "SCALE_FACTOR=1\nFE=155000\nFN=463000\nunit=Feet\nVERIF_POINT=6E,53N,1,2\n";
const char* kSinBase =
    "VERSION=1\nPROJECTION=Nowhere Conic\nNAME=Huerfana\nLON_ORIGIN=0\nLAT_ORIGIN=0\nSCALE_FACTOR=1\nFE=0\nFN=0\n";

class CarpetaTemporal {
 public:
  std::string dir;
  CarpetaTemporal() {
    char t[] = "/tmp/vornalis_catXXXXXX";
    if (mkdtemp(t)) dir = t;
  }
  ~CarpetaTemporal() {
    TStringErr_i e;
    TIteradorFitx::Borra_Carpeta(dir.c_str(), e, nullptr, true);
  }
  void Escribe(const std::string& nombre, const std::string& texto) const {
    FILE* f = std::fopen((dir + "/" + nombre).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(texto.data(), 1, texto.size(), f);
    std::fclose(f);
  }
};

// The stored-method zip of a few members, written by hand so the test needs
// no archiver.
uint32_t Crc32(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& miembros) {
  std::string z, central;
  auto u16 = [](std::string& o, uint32_t v) {
    char b[2];
    platform::StoreLE16(b, uint16_t(v));
    o.append(b, 2);
  };
  auto u32 = [](std::string& o, uint32_t v) {
    char b[4];
    platform::StoreLE32(b, v);
    o.append(b, 4);
  };
  for (const auto& [nombre, datos] : miembros) {
    const uint32_t offset = static_cast<uint32_t>(z.size()), crc = Crc32(datos);
    const uint32_t n = static_cast<uint32_t>(datos.size());
    u32(z, 0x04034b50), u16(z, 10), u16(z, 0), u16(z, 0), u16(z, 0), u16(z, 0x21);
    u32(z, crc), u32(z, n), u32(z, n), u16(z, nombre.size()), u16(z, 0);
    z += nombre + datos;
    u32(central, 0x02014b50), u16(central, 20), u16(central, 10), u16(central, 0), u16(central, 0);
    u16(central, 0), u16(central, 0x21), u32(central, crc), u32(central, n), u32(central, n);
    u16(central, nombre.size()), u16(central, 0), u16(central, 0), u16(central, 0), u16(central, 0);
    u32(central, 0), u32(central, offset);
    central += nombre;
  }
  const uint32_t inicio = static_cast<uint32_t>(z.size());
  z += central;
  u32(z, 0x06054b50), u16(z, 0), u16(z, 0), u16(z, miembros.size()), u16(z, miembros.size());
  u32(z, central.size()), u32(z, inicio), u16(z, 0);
  return z;
}

// ---- Parameter definition files ----

TEST(DatosProyeccion, ReadsEveryKey) {
  TDatosProyeccion d;
  TStringErr_i e;
  ASSERT_TRUE(d.Lee_Texto("version=1\r\nPROJECTION=Lambert 2SP\r\n\r\nNAME=Cono Sur\nLON_ORIGIN=3 30'W\n"
                          "LAT_ORIGIN=-12.5\nLAT1=40N\nLAT2=44 30'N\nSCALE_FACTOR=0.9999\nFE=700000\nFN=-6600000.5\n"
                          "OTHER_NAMES=A\nOTHER_NAMES=B\nPREFERED_DATUM=WGS 84\nUNIT=fEEt\nVERIF_POINT=1E,2N,3,4\n",
                          e))
      << e.c_str();
  EXPECT_EQ(d.proyeccion, "Lambert 2SP");
  EXPECT_EQ(d.nombre, "Cono Sur");
  EXPECT_DOUBLE_EQ(d.Lon_Origen, -3.5);
  EXPECT_DOUBLE_EQ(d.Lat_Origen, -12.5);
  EXPECT_DOUBLE_EQ(d.Lat1, 40);
  EXPECT_DOUBLE_EQ(d.Lat2, 44.5);
  EXPECT_DOUBLE_EQ(d.Factor_Escala, 0.9999);
  EXPECT_DOUBLE_EQ(d.Falso_Este, 700000);
  EXPECT_DOUBLE_EQ(d.Falso_Norte, -6600000.5);
  EXPECT_EQ(d.claves, 1023u);
  EXPECT_EQ(d.otrosNombres, "A;B;");
  EXPECT_EQ(d.puntosVerif, "1E,2N,3,4;");
  EXPECT_EQ(d.datumPreferido, 0);
  EXPECT_EQ(d.unidad, 14);

  TDatosProyeccion otra;
  ASSERT_TRUE(otra.Lee_Texto("UNIT=yards\nPREFERED_DATUM=Atlantis 1900\n", e));
  EXPECT_EQ(otra.unidad, 10);
  EXPECT_EQ(otra.datumPreferido, -1);
  EXPECT_EQ(otra.claves, 0u);
}

TEST(DatosProyeccion, RefusesBadLines) {
  const struct {
    const char* texto;
    const char* error;
  } casos[] = {
      {"VERSION=1\nxy\n", "TDatosProyeccion Err 2"},
      {"NAME Cono\n", "TDatosProyeccion Err 2"},
      {"VERSION=2\n", "TDatosProyeccion Err 3"},
      {"VERSION=one\n", "TDatosProyeccion Err 3"},
      // The key keeps its blank.
      {"NAME =Cono\n", "TDatosProyeccion Err 4"},
      {"COLOUR=red\n", "TDatosProyeccion Err 4"},
      {"FE=12abc\n", "TDatosProyeccion Err 5: FE"},
      {"LAT1=north\n", "TDatosProyeccion Err 5: LAT1"},
      {"FN=1e400\n", "TDatosProyeccion Err 5: FN"},
      {"SCALE_FACTOR=99999999999999999999\n", "TDatosProyeccion Err 5: SCALE_FACTOR"},
  };
  for (const auto& c : casos) {
    TDatosProyeccion d;
    TStringErr_i e;
    EXPECT_FALSE(d.Lee_Texto(c.texto, e)) << c.texto;
    EXPECT_EQ(e, c.error) << c.texto;
  }
  // Keys before the failing line stay read.
  TDatosProyeccion d;
  TStringErr_i e;
  EXPECT_FALSE(d.Lee_Texto("NAME=Cono\nFE=x\n", e));
  EXPECT_EQ(d.nombre, "Cono");
}

TEST(DatosProyeccion, HugeOrMissingFile) {
  CarpetaTemporal t;
  std::string grande = "VERSION=1\n";
  while (grande.size() <= size_t(TDatosProyeccion::kTamanyoMaximo)) grande += "OTHER_NAMES=abcdefghij\n";
  t.Escribe("VornaProy_big.dat", grande);
  TDatosProyeccion d;
  TStringErr_i e;
  EXPECT_FALSE(d.Lee((t.dir + "/VornaProy_big.dat").c_str(), e));
  EXPECT_EQ(e, "TDatosProyeccion Err 1");
  EXPECT_TRUE(d.otrosNombres.IsEmpty());
  e.Vacia();
  EXPECT_FALSE(d.Lee((t.dir + "/VornaProy_none.dat").c_str(), e));
  EXPECT_FALSE(e.IsEmpty());
}

// ---- Building the catalogue ----

class Catalogo : public ::testing::Test {
 protected:
  CarpetaTemporal t;
  Avisos avisos;

  // Identifiers of the catalogue in order.
  static std::vector<std::string> Ids(const TListaProyecciones& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.Numero(); ++i) r.push_back(l.Get(i)->Nombre_ID());
    return r;
  }
};

TEST_F(Catalogo, BuiltInEntriesWithoutDefinitions) {
  ProgramaEn programa(t.dir);
  TListaProyecciones l;
  DString error;
  ASSERT_TRUE(l.Init(error)) << error.c_str();
  EXPECT_EQ(l.Numero(), 33);
  EXPECT_EQ(avisos.Cuenta(58001), 1);
  EXPECT_EQ(avisos.vistos.size(), 1u);
  // The first six keep the table's order; the rest are sorted by identifier.
  const int primeros[] = {28, 0, 1, 2, 39, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l.GetEProyeccion(i), primeros[i]) << i;
  const std::vector<std::string> ids = Ids(l);
  for (int i = 7; i < l.Numero(); ++i) EXPECT_LT(ids[i - 1], ids[i]) << i;
  // Every code of the table is there once.
  for (int c : {28, 0, 1, 2, 39, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 36, 23, 27, 34,
                35, 37, 38, 40, 41}) {
    const int pos = l.PosVec_EProyeccion(EProyeccion(c));
    ASSERT_GE(pos, 0) << c;
    EXPECT_EQ(l.GetEProyeccion(pos), c);
  }
  EXPECT_STREQ(l.NomProyeccion(99), "");
  EXPECT_FALSE(l.Proyeccion_Publica(99, true));
  EXPECT_TRUE(l.Proyeccion_Con_Sistema_Publico(l.PosVec_EProyeccion(EProyeccion(0))));
}

TEST_F(Catalogo, DefinitionFolderCodesFailuresAndDuplicates) {
  // The definitions live in the "projections" folder beside the program.
  const std::string carpeta = t.dir + "/projections";
  ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  auto escribe = [&](const std::string& n, const char* s) {
    FILE* f = std::fopen((carpeta + "/" + n).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(s, f);
    std::fclose(f);
  };
  escribe("VornaTMProy_A.dat", kTM_Zeta);
  escribe("VornaTMProy_B.dat", kTM_Roto);
  escribe("VornaTMProy_C.dat", kTM_Alfa);
  escribe("VornaProy_D.dat", kEstereo);
  escribe("vornaproy_e.DAT", kEstereo);
  escribe("VornaProy_F.dat", kSinBase);
  escribe("Other_G.dat", kTM_Alfa);

  ProgramaEn programa(t.dir);
  TListaProyecciones l;
  DString error;
  EXPECT_FALSE(l.Init(error));
  EXPECT_EQ(error, "Error: duplicated projections: Dup (VornaProy_D.dat)  (vornaproy_e.DAT) ");
  ASSERT_EQ(l.Numero(), 33 + 4);  // both duplicates stay

  // TM files first, then parameter files; a failed file uses no code.
  const struct {
    const char* id;
    int code;
  } esperados[] = {{"Zeta TM", 100}, {"Alfa TM", 101}, {"Dup", 102}, {"Dup", 103}};
  for (const auto& e : esperados) {
    const TProyeccionVirtual* p = l.Proyeccion_Tipo(EProyeccion(e.code));
    ASSERT_NE(p, nullptr) << e.code;
    EXPECT_STREQ(p->Nombre_ID(), e.id);
  }
  EXPECT_EQ(l.Proyeccion_Tipo(EProyeccion(104)), nullptr);
  EXPECT_EQ(l.Proyeccion_Nombre("Roto"), nullptr);
  EXPECT_EQ(l.Proyeccion_Nombre("Huerfana"), nullptr);

  const auto* tm = dynamic_cast<const TProyeccion_TM_File*>(l.Proyeccion_Tipo(EProyeccion(101)));
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->ficheroDefinicion, "VornaTMProy_C.dat");
  EXPECT_DOUBLE_EQ(tm->datos.Lon_Origen, 15);
  const auto* st = dynamic_cast<const TProyeccionStereographic*>(l.Proyeccion_Tipo(EProyeccion(102)));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->ficheroDefinicion, "VornaProy_D.dat");
  EXPECT_NEAR(st->lon0, 5 + 23 / 60.0 + 15.5 / 3600, 1e-12);
  EXPECT_EQ(st->offsets.unidad_xy, 14);
  EXPECT_TRUE(st->offsets.enVigor);
  EXPECT_EQ(st->puntosComprovacion, "6E,53N,1,2;");

  // The archive is missing: logged once, then the folder was read.
  EXPECT_EQ(avisos.Cuenta(58001), 1);
  ASSERT_EQ(avisos.Cuenta(58002), 1);
  for (const Aviso& a : avisos.vistos) {
    if (a.code == 58002) {
      EXPECT_EQ(a.text, "Error reading TM proy:  " + carpeta + "/VornaTMProy_B.dat\r\n Error, some fields missing");
    }
    if (a.code == 58003) {
      EXPECT_EQ(a.text, "Error reading projection: VornaProy_F.dat : Base projection not found: Nowhere Conic");
    }
  }
  EXPECT_EQ(avisos.Cuenta(58003), 1);
}

TEST_F(Catalogo, ArchiveBesideTheProgram) {
  const std::string zip = Zip({{"VornaProy_D.dat", kEstereo},
                               {"VornaTMProy_C.dat", kTM_Alfa},
                               {"VornaTMProy_A.dat", kTM_Zeta},
                               {"sub/VornaTMProy_X.dat", kTM_Zeta},
                               {"readme.txt", "x"}});
  t.Escribe("projections.zip", zip);
  TFicheroQOR_zip::Registra();
  ProgramaEn programa(t.dir);
  TListaProyecciones l;
  DString error;
  ASSERT_TRUE(l.Init(error)) << error.c_str();
  for (const Aviso& a : avisos.vistos) ADD_FAILURE() << a.code << " " << a.text;
  ASSERT_EQ(l.Numero(), 36);
  // Members in name order, whatever the archive's.
  EXPECT_STREQ(l.Proyeccion_Tipo(EProyeccion(100))->Nombre_ID(), "Zeta TM");
  EXPECT_STREQ(l.Proyeccion_Tipo(EProyeccion(101))->Nombre_ID(), "Alfa TM");
  EXPECT_STREQ(l.Proyeccion_Tipo(EProyeccion(102))->Nombre_ID(), "Dup");
  EXPECT_EQ(l.Proyeccion_Tipo(EProyeccion(102))->ficheroDefinicion, "VornaProy_D.dat");
}

TEST_F(Catalogo, LeeDirReportsWhetherAnythingMatched) {
  TListaProyecciones l;
  EXPECT_FALSE(l.Lee_Dir_Projections(t.dir.c_str()));
  t.Escribe("VornaTMProy_B.dat", kTM_Roto);
  // Matched though unreadable.
  EXPECT_TRUE(l.Lee_Dir_Projections(t.dir.c_str()));
  EXPECT_EQ(l.Numero(), 0);
  EXPECT_EQ(avisos.Cuenta(58002), 1);
  EXPECT_FALSE(l.Lee_Dir_Projections((t.dir + "/none.zip").c_str()));
}

TEST_F(Catalogo, ShippedDefinitionsAllRead) {
  const std::string carpeta = std::string(VORNALIS_TEST_DATA) + "/../../resources/projections";
  TListaProyecciones l;
  ASSERT_TRUE(l.Lee_Dir_Projections(carpeta.c_str()));
  for (const Aviso& a : avisos.vistos) ADD_FAILURE() << a.code << " " << a.text;
  EXPECT_GT(l.Numero(), 0);
  for (int i = 0; i < l.Numero(); ++i) {
    EXPECT_EQ(l.GetEProyeccion(i), 100 + i);
    EXPECT_FALSE(l.Get(i)->ficheroDefinicion.IsEmpty());
  }
}

TEST(FuncComparaProysNom, ByteWise) {
  TProyeccionTransversalMercator a, b;
  a.nombreID = "Zeta";
  b.nombreID = "alfa";  // lower case sorts after upper case
  EXPECT_LT(FuncComparaProysNom(&a, &b, nullptr), 0);
  EXPECT_GT(FuncComparaProysNom(&b, &a, nullptr), 0);
  EXPECT_EQ(FuncComparaProysNom(&a, &a, nullptr), 0);
}

}  // namespace
