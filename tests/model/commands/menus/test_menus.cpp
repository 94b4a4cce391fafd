// Menus built on the fly: recent files, a toolbar button's context menu,
// setting switches and the debug submenu.
#include "model/commands/menus/menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/structconfig.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/commands/lista/vectorcomandas.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace menus_test {

// One entry as the menu shows it.
struct Entrada {
  int comanda;
  std::string texto;
  std::string param;
  bool defecto = false;
  bool operator==(const Entrada& o) const {
    return comanda == o.comanda && texto == o.texto && param == o.param && defecto == o.defecto;
  }
};

std::ostream& operator<<(std::ostream& os, const Entrada& e) {
  return os << "{" << e.comanda << ", \"" << e.texto << "\", \"" << e.param << "\", " << e.defecto << "}";
}

std::vector<Entrada> Entradas(const TVectorComandas& l) {
  std::vector<Entrada> v;
  for (int i = 0; i < l.Numero(); ++i)
    v.push_back({l[i].comanda, l[i].texto.c_str(), l[i].param.c_str(), l[i].porDefecto});
  return v;
}

class Menus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
  void SetUp() override {
    store_ = std::make_unique<TConfiguracion>((dir_ / "s.ini").c_str(), 0);
    store_->Init();
  }
  TempFolder dir_;
  std::unique_ptr<TConfiguracion> store_;
};

TEST_F(Menus, RecentFilesSkipEmptySlotsAndKeepTheirNumbers) {
  // The list always has ten slots; the unused ones are empty.
  store_->WritePrivateProfileString2("Files", "Tracks", "/t/a.gpx,/t/b.trk");
  TConfigRecent recientes(true, "Tracks", *store_, "", 'T');
  TVectorComandas l;
  CreaMenuRecent(l, recientes);
  EXPECT_EQ(Entradas(l), (std::vector<Entrada>{{510, "1 /t/a.gpx", "T0"}, {511, "2 /t/b.trk", "T1"}}));

  store_->WritePrivateProfileString2("Files", "Maps", "0,1,2,3,4,5,6,7,8,/m/j.rmap");
  TConfigRecent llena(true, "Maps", *store_, "", 'M');
  TVectorComandas todas;
  CreaMenuRecent(todas, llena);
  ASSERT_EQ(todas.Numero(), 10);
  EXPECT_EQ(Entradas(todas).back(), (Entrada{519, "10 /m/j.rmap", "M9"}));
}

TEST_F(Menus, ContextMenuOfAFileButton) {
  TVectorComandas l;
  const char* param = "\"/maps/alps 1.rmap\" /hide /noindex";
  CreaMenuContextualToolBar(tcToolBarArchivos, l, cmd_554, param);
  EXPECT_EQ(Entradas(l), (std::vector<Entrada>{{554, "Menu 138", param, true},
                                               {2620, "Windows 15", param},
                                               {2609, "VeduzIZU 181", "/maps/alps 1.rmap"},
                                               {310, "", "/maps/alps 1.rmap"}}));

  // Not a map: no index entry.
  TVectorComandas track;
  CreaMenuContextualToolBar(tcToolBarArchivos, track, cmd_554, "/t/a.gpx");
  EXPECT_EQ(track.Numero(), 3);
  EXPECT_EQ(track.Busca(cmd_310), -1);

  TVectorComandas ninguna;
  CreaMenuContextualToolBar(tcToolBarArchivos, ninguna, cmdNinguna, "/maps/a.rmap");
  EXPECT_EQ(ninguna.Numero(), 0);
}

TEST_F(Menus, ContextMenuOfAnyOtherToolbarEditsIt) {
  for (int tipo : {0, 16, 20}) {
    TVectorComandas l;
    CreaMenuContextualToolBar(tipo, l, cmd_101, "whatever");
    EXPECT_EQ(Entradas(l), (std::vector<Entrada>{{3020, "Menu 142", std::to_string(tipo)}}));
  }
}

TEST_F(Menus, SettingSwitches) {
  TboolConfig flag(true, "Tracks", "Activities_and_Tracks", *store_, false);
  TintConfig modo(true, "General", "usar_Manager_Files_", *store_, 2);
  TVectorComandas l;
  Anyade_Comanda_Bool_Config(l, flag, "");
  Anyade_Comanda_Bool_Config(l, flag, "Both");
  Anyade_Comanda_Int_Config(l, modo, 1);
  Anyade_Comanda_Int_Config(l, modo, -3, "");
  Anyade_Comanda_Int_Config(l, modo, 0, "None");
  EXPECT_EQ(Entradas(l), (std::vector<Entrada>{{566, "Activities_and_Tracks", "Tracks|Activities_and_Tracks"},
                                               {566, "Both", "Tracks|Activities_and_Tracks"},
                                               {566, "usar_Manager_Files_=1", "General|usar_Manager_Files_|1"},
                                               {566, "usar_Manager_Files_=-3", "General|usar_Manager_Files_|-3"},
                                               {566, "None", "General|usar_Manager_Files_|0"}}));
}

TEST_F(Menus, DebugSubmenuOrderAndCaptions) {
  TVectorComandas l;
  Anyade_Comandas_Menu_Debug_Terv(l);
  EXPECT_EQ(Entradas(l),
            (std::vector<Entrada>{{2422, "", ""},
                                  {557, "", ""},
                                  {566, "Map2D-OpenGL", "General|View2DOpenGL_"},
                                  {2616, "", ""},
                                  {566, "Actividades y Turutas", "Tracks|Activities_and_Tracks"},
                                  {10, "", ""},
                                  {566, "usar_Manager_Files_=0", "General|usar_Manager_Files_|0"},
                                  {566, "usar_Manager_Files_=1", "General|usar_Manager_Files_|1"},
                                  {566, "usar_Manager_Files_=2", "General|usar_Manager_Files_|2"},
                                  {10, "", ""},
                                  {566, "Testear update New_Version", "General|DebugNotif_New_Version"},
                                  {587, "", ""},
                                  {3716, "", ""}}));
}

}  // namespace menus_test
