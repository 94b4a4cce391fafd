// Element menus: the file submenu, the share submenus by kind and settings,
// the track services read from the provider list, and command states.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/tree/trackproviders.h"
#include "tests/model/tree/tree_fixture.h"
#include "tests/temp_folder.h"

namespace {

std::string Ts(const DString& s) { return s.c_str(); }

// Commands of a list, "580,2619,[sub:2604,2617]" style.
std::string Lista(const TVectorComandas& m) {
  std::string s;
  for (int i = 0; i < m.Numero(); ++i) {
    if (i) s += ",";
    if (m[i].subMenu)
      s += "[" + Lista(*m[i].subMenu) + "]";
    else
      s += std::to_string(m[i].comanda);
  }
  return s;
}

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->MyProviders = "ign;dropbox;";
    Config->DiscoverProviders = "discover;suunto;";
    Config->GPRS_Sending_Email = "";
    ptp_ = TStringNomFitx::Ret_Path_AppData().c_str() + std::string("/ptp.dat");
    std::remove(ptp_.c_str());
  }
  void TearDown() override {
    std::remove(ptp_.c_str());
    Config = nullptr;
  }
  void Ptp(const char* text) { std::ofstream(ptp_, std::ios::binary) << text; }

  std::unique_ptr<TConfig> config_;
  std::string ptp_;
};

TEST_F(MenusTest, GpxOptionAddsTheHoldingFilesSubmenuOnlyBelowTheFile) {
  TFakeRoot root;
  auto* file = new TFileLeaf(&root, "/data/wpts/walk.gpx");
  root.hijos.Anyade(file, -1);
  auto* wpt = new TLeaf(togBaliza, file, "W1");
  file->hijos.Anyade(wpt, -1);

  TVectorComandas m;
  EXPECT_TRUE(wpt->SetMenuRaro(m, "x+gpx"));
  ASSERT_EQ(m.Numero(), 1);
  EXPECT_EQ(Ts(m[0].texto), "walk.gpx");
  EXPECT_EQ(Lista(m), "[2604,2617,598]");
  const TItemComanda& del = (*m[0].subMenu)[2];
  EXPECT_EQ(Ts(del.param), "/file:\"/data/wpts/walk.gpx\"");

  TVectorComandas own;
  EXPECT_FALSE(file->SetMenuRaro(own, "+gpx"));
  EXPECT_EQ(own.Numero(), 0);
  // "+share" alone answers false though it adds the share submenu.
  Config->GPRS_Sending_Email = "me@example.org";
  TVectorComandas share;
  EXPECT_FALSE(wpt->SetMenuRaro(share, "+share"));
  EXPECT_GT(share.Numero(), 0);
}

TEST_F(MenusTest, AFileNameWithAQuoteGetsNoDeleteFromDisk) {
  TFakeRoot root;
  auto* file = new TFileLeaf(&root, "/data/a\" /file:\"/etc/passwd");
  root.hijos.Anyade(file, -1);
  auto* wpt = new TLeaf(togBaliza, file, "W1");
  file->hijos.Anyade(wpt, -1);
  TVectorComandas m;
  wpt->Anyade_Submenu_SubItem_Conjunto(m);
  EXPECT_EQ(Lista(m), "[2604,2617]");
}

// The share submenu by kind: what goes to share, and to services.
TEST_F(MenusTest, ShareSubmenusFollowTheKindAndTheProviderSettings) {
  Config->GPRS_Sending_Email = "me@example.org";
  struct Caso {
    TTipoObjetoGPS kind;
    const char* menu;
  } casos[] = {
      {togTrack, "[580,2648,2619,2626],[2631]"},
      {togRuta, "[580,2648,2619,2626],[2631]"},
      {togBalizas, "[580,2619,2626],[2631]"},
      {togTrackActividad, "[2648,2626],[2631]"},
      {togMapa, ""},
      {togRelieve, ""},
      {togBaliza, "[2626],[2631]"},
  };
  for (const Caso& c : casos) {
    TLeaf e(c.kind, nullptr, "e");
    TVectorComandas m;
    e.Anyade_Command_Popup_Share(m, static_cast<TTipoObjetoGPS>(-1));
    EXPECT_EQ(Lista(m), c.menu) << c.kind;
  }
  // Neither list names dropbox or suunto: no such entries.
  Config->MyProviders = "ign;";
  Config->DiscoverProviders = "discover;";
  Config->GPRS_Sending_Email = "";
  TLeaf t(togTrack, nullptr, "t");
  TVectorComandas m;
  t.Anyade_Command_Popup_Share(m, static_cast<TTipoObjetoGPS>(-1));
  EXPECT_EQ(Lista(m), "[580]");
}

TEST_F(MenusTest, DeviceCommandsComeFromTheRoot) {
  // The fixture root answers true but adds nothing; a map has nothing else.
  TFakeRoot root;
  auto* map = new TLeaf(togMapa, &root, "m");
  root.hijos.Anyade(map, -1);
  TVectorComandas m;
  map->Anyade_Command_Popup_Share(m, static_cast<TTipoObjetoGPS>(-1));
  EXPECT_EQ(m.Numero(), 0);
}

TEST_F(MenusTest, TrackServicesComeAsDataWithTheCredentialSetting) {
  Ptp(R"({"TrackProviders":{"Providers":[
      {"Name":"Strava","Id":"strava","Image":"https://x/i.png?v=1","Formats":["gpx","kml"]},
      {"Name":"Own","Id":"vornalis","Formats":["gpx"]},
      {"Name":"","Id":"noname"},
      {"Name":"Evil","Id":"x /credentials=1"},
      {"Name":"../../etc","Id":"e"},
      {"Name":"Bad format","Id":"b","Formats":["gpx\" /x"]}]}})");
  TLeaf t(togTrack, nullptr, "t");
  TVectorComandas list;
  ASSERT_TRUE(t.AddShareTrackProviders(list));
  ASSERT_EQ(Lista(list), "780,780");
  EXPECT_EQ(Ts(list[0].texto), "Strava");
  EXPECT_TRUE(list[0].param.IsEmpty());
  // The provider reaches the handler through the command the entry makes.
  TCommandVornalisadv click(list[0].comanda, list[0].dataParams, nullptr, nullptr, nullptr);
  TTrackProviderData p0;
  ASSERT_TRUE(TrackProvider_DelMapa(*click.dataParams, p0));
  EXPECT_EQ(Ts(p0.id), "strava");
  EXPECT_EQ(Ts(p0.name), "Strava");
  ASSERT_EQ(p0.formats.size(), 2u);
  EXPECT_EQ(Ts(p0.formats[1]), "kml");
  EXPECT_TRUE(p0.credentials.IsEmpty());
  // The built-in key is the setting's default.
  DString def;
  Config->TrackProvidersCredentials.GetValorDefault(def);
  EXPECT_EQ(Ts(def), "NeDlmbpc");
  TTrackProviderData p1;
  ASSERT_TRUE(TrackProvider_DelMapa(list[1].dataParams, p1));
  EXPECT_EQ(Ts(p1.credentials), Ts(Config->TrackProvidersCredentials.cc_str()));
  Config->TrackProvidersCredentials = "other";
  TVectorComandas again;
  t.AddShareTrackProviders(again);
  ASSERT_TRUE(TrackProvider_DelMapa(again[1].dataParams, p1));
  EXPECT_EQ(Ts(p1.credentials), "other");
  // Other entries carry no provider.
  TTrackProviderData none;
  EXPECT_FALSE(TrackProvider_DelMapa(TDataMap(), none));
  Config->TrackProvidersCredentials = def;
}

TEST_F(MenusTest, AMissingEmptyOrMalformedProviderListLeavesServicesOut) {
  TLeaf t(togTrack, nullptr, "t");
  for (const char* text : {"", "{", R"({"TrackProviders":{"Providers":[]}})", R"({"TrackProviders":{}})", "[1,2]"}) {
    if (*text) Ptp(text);
    TVectorComandas list;
    EXPECT_FALSE(t.AddShareTrackProviders(list)) << text;
    EXPECT_EQ(list.Numero(), 0);
  }
}

TEST_F(MenusTest, CommandStatesOfDeleteAndRename) {
  TempFolder dir;
  const std::string path = dir / "f.gpx";
  std::ofstream(path) << "x";
  TFakeRoot root;
  auto* file = new TFileLeaf(&root, path.c_str());
  root.hijos.Anyade(file, -1);
  auto* wpt = new TLeaf(togBaliza, file, "W1");
  file->hijos.Anyade(wpt, -1);

  auto estado = [](TElementoGPS& e, TCommandVornalisadv& c, bool& enabled) {
    int check = 5, s2 = 9;
    bool f2 = true;
    enabled = !enabled;
    const bool answered = e.Obten_Estado_Boton(c, check, s2, enabled, f2);
    EXPECT_EQ(s2, 9);
    if (answered) {
      EXPECT_EQ(check, 0);
    }
    return answered;
  };
  TCommandVornalisadv del(Command_Popup_Archivo_Eliminar_Disk, nullptr);
  bool en = false;
  EXPECT_TRUE(estado(*file, del, en));
  EXPECT_TRUE(en);
  EXPECT_TRUE(estado(*wpt, del, en));
  EXPECT_FALSE(en);  // a waypoint is no file of its own

  // With the parameter of its own file: the file's permission answers.
  del.param = TElementoGPS::ParametroBorrarArchivo(file->nom);
  EXPECT_TRUE(estado(*wpt, del, en));
  EXPECT_TRUE(en);
  file->SetSaveProhibido(true);
  EXPECT_TRUE(estado(*wpt, del, en));
  EXPECT_FALSE(en);
  file->SetSaveProhibido(false);
  // A parameter naming another file is never enabled.
  del.param = "/file:\"/etc/passwd\"";
  EXPECT_TRUE(estado(*wpt, del, en));
  EXPECT_FALSE(en);

  TCommandVornalisadv ren(Command_Popup_Archivo_Renombrar, nullptr);
  EXPECT_TRUE(estado(*wpt, ren, en));
  EXPECT_TRUE(en);
  wpt->SetSaveProhibido(true);
  EXPECT_TRUE(estado(*wpt, ren, en));
  EXPECT_FALSE(en);

  TCommandVornalisadv other(cmd_2604, nullptr);
  en = true;
  int check = 7, s2 = 7;
  bool f2 = true;
  EXPECT_FALSE(wpt->Obten_Estado_Boton(other, check, s2, en, f2));
  EXPECT_EQ(check, 7);
  EXPECT_TRUE(en);
}

}  // namespace
