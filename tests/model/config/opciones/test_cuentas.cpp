// Account and folder options, through the option computed by code.
#include <filesystem>

#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/opciones_cuentas.h"
#include "tests/model/config/opciones/pages_fixture.h"

namespace opciones_test {

class CuentasTest : public PaginasTest {
 protected:
  void SetUp() override {
    PaginasTest::SetUp();
    Texto(IdiomaDefGPS.secMenu, 980, "Not logged in");
    for (const char* d : {"a", "b", "c"}) {
      carpetas_.push_back(programa_ + "/" + d);
      std::filesystem::create_directories(carpetas_.back());
    }
  }
  std::unique_ptr<TCampoConfigRaro> Opcion(int codigo, int aux) {
    DString command;
    return std::make_unique<TCampoConfigRaro>(codigo, aux, "Option", 0, command, std::string(), servicios_.Visor());
  }
  static std::string Texto0(TCampoConfigRaro& o) {
    TValCampo v;
    EXPECT_TRUE(o.Retorna_Val_Campo_Global0(v, false));
    return v.text.c_str();
  }
  static bool Cambia(TCampoConfigRaro& o, const std::string& text, DString* error = nullptr) {
    TValCampo v;
    v.text = text.c_str();
    DString e;
    const bool ok = o.Modifica_Campo_Global(v, e);
    if (error) *error = e;
    return ok;
  }
  // The rows 281 to 286 of a list, in page order, each asked with the one before.
  std::vector<std::unique_ptr<TCampoConfigRaro>> Filas(int aux) {
    std::vector<std::unique_ptr<TCampoConfigRaro>> rows;
    for (int c = 281; c <= 286; c++) rows.push_back(Opcion(c, aux));
    return rows;
  }
  std::string Visibles(std::vector<std::unique_ptr<TCampoConfigRaro>>& rows) {
    std::string out;
    for (size_t i = 0; i < rows.size(); i++)
      out += rows[i]->EsVisible(i ? rows[i - 1].get() : nullptr) ? "1" : "0";
    return out;
  }
  std::vector<std::string> carpetas_;
};

TEST_F(CuentasTest, ServiceWithoutAccountOffersLogin) {
  auto o = Opcion(112, ecsMyKeltra);
  EXPECT_EQ(Texto0(*o), "Not logged in");
  EXPECT_FALSE(o->EsDeletable());
  EXPECT_TRUE(o->EsAnyadible());
  EXPECT_EQ(o->Campo_Global_Editable(), 0);
  servicios_.comandas.clear();
  EXPECT_TRUE(Cambia(*o, ""));
  ASSERT_EQ(servicios_.comandas.size(), 2u);
  EXPECT_EQ(servicios_.comandas[0].numero, 6203);
  EXPECT_EQ(servicios_.comandas[1].numero, 6200);
  EXPECT_EQ(servicios_.comandas[1].servicio, 1);
  // Services that do not answer count as not logged in.
  servicios_.respondeOnline = false;
  servicios_.conectado = true;
  EXPECT_EQ(Texto0(*o), "Not logged in");
}

TEST_F(CuentasTest, LoggedInServiceShowsItsLoginAndLogsOut) {
  servicios_.conectado = true;
  servicios_.login = "walker@example.org";
  auto o = Opcion(112, 3);
  EXPECT_EQ(Texto0(*o), "walker@example.org");
  DString login;
  EXPECT_TRUE(o->GetLoginCredentials(ecsMyKeltra, login));
  EXPECT_STREQ(login.c_str(), "walker@example.org");
  EXPECT_TRUE(o->EsDeletable());
  EXPECT_FALSE(o->EsAnyadible());
  servicios_.comandas.clear();
  EXPECT_TRUE(Cambia(*o, "something"));  // any other text does nothing
  for (const auto& c : servicios_.comandas) EXPECT_NE(c.numero, 6201);
  EXPECT_TRUE(Cambia(*o, ""));
  EXPECT_EQ(servicios_.comandas.back().numero, 6201);
  EXPECT_EQ(servicios_.comandas.back().servicio, 3);
}

TEST_F(CuentasTest, FolderRowsShowOneAfterAnother) {
  Config->Data3 = (carpetas_[0] + ";" + carpetas_[1]).c_str();
  auto rows = Filas(2);
  EXPECT_EQ(Texto0(*rows[0]), carpetas_[0]);
  EXPECT_EQ(Texto0(*rows[1]), carpetas_[1]);
  EXPECT_EQ(Texto0(*rows[2]), "");
  EXPECT_EQ(Visibles(rows), "111000");
  EXPECT_FALSE(rows[0]->EsDeletable());
  EXPECT_TRUE(rows[1]->EsDeletable());
  EXPECT_FALSE(rows[2]->EsDeletable());
  for (auto& r : rows) EXPECT_FALSE(r->EsAnyadible());

  // The empty row takes a third folder, written at once, and the folder
  // check runs.
  EXPECT_TRUE(Cambia(*rows[2], carpetas_[2]));
  EXPECT_EQ(std::string(Config->Data3.c_str()), carpetas_[0] + ";" + carpetas_[1] + ";" + carpetas_[2]);
  EXPECT_EQ(servicios_.cambiosCarpetas, 1);
  EXPECT_NE(IniEnDisco().find("Data3="), std::string::npos);
  EXPECT_EQ(Visibles(rows), "111100");

  // Emptying row 282 leaves an empty piece and hides row 283; row 284
  // follows the third folder, which row 283 still holds.
  EXPECT_TRUE(Cambia(*rows[1], ""));
  EXPECT_EQ(std::string(Config->Data3.c_str()), carpetas_[0] + ";;" + carpetas_[2]);
  EXPECT_EQ(Visibles(rows), "110100");
}

TEST_F(CuentasTest, FolderRowRefusesAMissingFolder) {
  Config->Maps4 = carpetas_[0].c_str();
  auto row = Opcion(282, 1);
  DString error;
  const std::string missing = programa_ + "/missing";
  EXPECT_FALSE(Cambia(*row, missing, &error));
  EXPECT_EQ(std::string(error.c_str()), "Folder does not exist: " + missing);
  EXPECT_EQ(std::string(Config->Maps4.c_str()), carpetas_[0]);
  EXPECT_EQ(servicios_.cambiosCarpetas, 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CuentasTest, FarRowAppendsAndUnknownListIsTheMaps) {
  Config->Maps4 = (carpetas_[0] + ";" + carpetas_[1]).c_str();
  auto row = Opcion(285, 9);  // aux 9: the maps
  EXPECT_TRUE(Cambia(*row, carpetas_[2]));
  EXPECT_EQ(std::string(Config->Maps4.c_str()), carpetas_[0] + ";" + carpetas_[1] + ";" + carpetas_[2]);
  struct Caso {
    int aux;
    TDirsConfig* list;
  };
  EXPECT_EQ(row->GetConfigDirListAux(), &Config->Maps4);
  for (const Caso& c : {Caso{1, &Config->Maps4}, Caso{2, &Config->Data3}, Caso{3, &Config->Vuelos},
                        Caso{4, &Config->Balizas}, Caso{5, &Config->Directorios_Rutas}, Caso{6, &Config->Perfiles},
                        Caso{7, &Config->Fotos}, Caso{0, &Config->Maps4}})
    EXPECT_EQ(GetConfigDirListAux(c.aux), c.list) << c.aux;
}

TEST_F(CuentasTest, MainDataFolderTakesAnyText) {
  Config->Data3 = (carpetas_[0] + ";" + carpetas_[1]).c_str();
  auto o = Opcion(47, 0);
  EXPECT_EQ(Texto0(*o), carpetas_[0]);
  EXPECT_TRUE(Cambia(*o, programa_ + "/not/made"));
  EXPECT_EQ(std::string(Config->Data3.c_str()), programa_ + "/not/made;" + carpetas_[1]);
  // A folder in the documents folder shows shortened.
  DString docs;
  TConfig::GetDirMyDocs(docs);
  EXPECT_TRUE(Cambia(*o, std::string(docs.c_str()) + "/data"));
  EXPECT_EQ(Texto0(*o).find(docs.c_str()), std::string::npos) << Texto0(*o);
}

}  // namespace opciones_test
