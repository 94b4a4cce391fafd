// The user's own devices as the settings keep them, owned by the settings
// object once the hooks are in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "devices/livegps/misgpss.h"
#include "elements/tracks/trackresum.h"
#include "model/config/config.h"
#include "platform/folders.h"

TEST(MisGPSs, SettingsObjectOwnsTheListReadFromItsSetting) {
  std::filesystem::create_directories(platform::DataFolder());
  const std::string ini = platform::DataFolder() + "/gps.ini";
  {
    std::ofstream f(ini, std::ios::binary | std::ios::trunc);
    f << "[General]\nMyGPSs=A1*x|Mine|3|1,B2|Other,\"C,3\"|Quoted,loose\n";
  }
  InstalaMisGPSsEnConfig();
  {
    TConfig c;
    Config = &c;
    c.Init();
    ASSERT_NE(c.misGPSs, nullptr);
    TVecMisGPSs& l = *c.misGPSs;
    ASSERT_EQ(l.Numero(), 4);
    EXPECT_EQ(l[0].Id, DString("A1"));
    EXPECT_EQ(l[0].Tipo, 3);
    EXPECT_TRUE(l[0].Oru);
    EXPECT_EQ(l[1].Tipo, -1);
    EXPECT_FALSE(l[1].Oru);
    EXPECT_EQ(l.BuscaId("A1*serial"), 0);
    EXPECT_EQ(l.BuscaId("\"C,3\""), 2);
    EXPECT_EQ(l[3].Id, DString("loose"));  // not a record: kept whole
    EXPECT_FALSE(l.ContainsId("Z9"));
    EXPECT_EQ(l.GetListaStr().strstr("Mine (A1),\r\n"), 0);
    // A track summary knows a recording of one of these as the user's own.
    TTrackResum r;
    r.serie_gps = "B2";
    EXPECT_TRUE(r.esActividad());
    r.serie_gps = "Z9";
    EXPECT_FALSE(r.esActividad());
    Config = nullptr;
  }
  TConfig::SetMisGPSsHooks({});
  TConfig sin;
  EXPECT_EQ(sin.misGPSs, nullptr);
  std::remove(ini.c_str());
}
