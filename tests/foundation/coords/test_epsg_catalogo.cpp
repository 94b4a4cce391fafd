// The EPSG look-up data the build writes beside the program, read the way
// the program reads "EPSG:<code>" and checked against PROJ's own
// definition of each system.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstdlib>
#include <string>

#include "foundation/coords/epsg.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"
#include "tests/foundation/coords/proj_ref.h"
#include "tests/foundation/coords/proy_prueba.h"

namespace {

// WGS 84 and, as a datum list would give it, OSGB 1936 under its ESRI name.
class TDatumsOSGB : public TDatumsElipsoides {
 public:
  TDatumsOSGB() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6377563.396, 299.3249646}}) {}
  int Obten_Datum_Str(const char* nombre) const override {
    char n[256];
    Nombre_Datum_Normalizado(nombre, n, sizeof n);
    return strcasecmp(n, "OSGB 1936") == 0 ? 1 : TDatumProvider::Obten_Datum_Str(nombre);
  }
};

class CatalogoEnviado : public ::testing::Test {
 protected:
  ProgramaEn programa_{VORNALIS_PROGRAM_DIR};
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

TEST_F(CatalogoEnviado, CodesResolveAsPROJDefinesThem) {
  TDatumsOSGB osgb;
  const struct {
    int codigo;
    bool conOSGB;  // false: the built-in provider, as the program has now
    int proyeccion;
    int zona;
    const char* geografico;  // PROJ's system of the degrees
    double lon, lat;
    int datum;
  } casos[] = {
      {4326, false, 1, 0, nullptr, 2.35, 48.85, 0},
      {32631, false, 0, 31, "EPSG:4326", 2.35, 48.85, 0},  // recognised as our UTM
      {27700, true, 3, 0, "EPSG:4277", -1.55, 53.8, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    Set_Datum_Provider(c.conOSGB ? &osgb : nullptr);
    TProyeccion p;
    TStringErr_i e;
    int datum = -5;
    ASSERT_TRUE(p.Lee_PRJ_catalogo(("EPSG:" + std::to_string(c.codigo)).c_str(), e, datum)) << e.c_str();
    EXPECT_EQ(datum, c.datum);
    EXPECT_EQ(p.Get_Proyeccion(), c.proyeccion);
    EXPECT_EQ(p.Get_Zona_UTM().numero, c.zona);
    TPuntoCoord punto;
    punto.Set_x(c.lon);
    punto.Set_y(c.lat);
    vector2D v;
    ASSERT_TRUE(p.Coords_a_Proyeccion(punto, v, datum));
    double x = punto.Get_x(), y = punto.Get_y();
    if (c.geografico) {
      ProjRef ref(c.geografico, "EPSG:" + std::to_string(c.codigo));
      ASSERT_TRUE(ref.ok());
      ASSERT_TRUE(ref.Forward(punto.Get_x(), punto.Get_y(), x, y));
    }
    EXPECT_NEAR(v.x, x, 0.01);
    EXPECT_NEAR(v.y, y, 0.01);
    TPuntoCoord atras;
    ASSERT_TRUE(p.Proyeccion_a_Coords(vector2D(x, y), atras, datum));
    EXPECT_NEAR(atras.Get_x(), punto.Get_x(), 1e-6);
    EXPECT_NEAR(atras.Get_y(), punto.Get_y(), 1e-6);
  }
}

// Lambert 93 and Web Mercator have no WKT parameter reader in the handle,
// so the data leaves them out; any code absent reads as not found.
TEST_F(CatalogoEnviado, CodesLeftOutAreNotFound) {
  for (int codigo : {2154, 3857, 1}) {
    TProyeccion p;
    TStringErr_i e;
    int datum = -5;
    const std::string clave = "EPSG=" + std::to_string(codigo);
    EXPECT_FALSE(p.Lee_PRJ_catalogo(("EPSG:" + std::to_string(codigo)).c_str(), e, datum)) << codigo;
    EXPECT_EQ(e, (clave + " not found in wpt_catalogo.dat").c_str());
    EXPECT_EQ(datum, -5);
  }
}

// Every entry is a key and its text, keys in code order: the look-up takes
// the first match, so a repeated code would hide its later text.
TEST_F(CatalogoEnviado, EntriesInCodeOrder) {
  TFicheroQOR f;
  TStringErr_i e;
  TStringNomFitx ruta(Twkt_Catalogo::kFichero);
  ruta.Set_Path_Exe();
  ASSERT_TRUE(f.Abre(ruta, FQ_READ | FQ_TEXT, &e)) << e.c_str();
  DString token;
  f.get_linea(token);
  EXPECT_FALSE(token.StartsWith("EPSG=", true)) << "a heading comes first";
  int anterior = 0, entradas = 0;
  for (;;) {
    token.Vacia();
    f.get_linea(token);
    if (token.IsEmpty()) break;
    ASSERT_TRUE(token.StartsWith("EPSG=", true)) << token.c_str();
    const int codigo = std::atoi(token.c_str() + 5);
    EXPECT_GT(codigo, anterior);
    anterior = codigo;
    token.Vacia();
    f.get_linea(token);
    ASSERT_TRUE(token.StartsWith("GEOGCS[", true) || token.StartsWith("PROJCS[", true)) << codigo;
    ++entradas;
  }
  f.Cierra();
  EXPECT_GT(entradas, 0);
}

}  // namespace
