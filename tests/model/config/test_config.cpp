// The main settings object over gps.ini in the test's own data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/runtime/settings/registro.h"
#include "model/config/config.h"
#include "platform/folders.h"

namespace {

std::string RutaIni() { return platform::DataFolder() + "/gps.ini"; }

std::string LeeIni() {
  std::ifstream f(RutaIni(), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void EscribeIni(const std::string& text) {
  std::filesystem::create_directories(platform::DataFolder());
  std::ofstream f(RutaIni(), std::ios::binary | std::ios::trunc);
  f << text;
}

// Every test starts from no gps.ini, with its own settings object as the
// program's one.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(RutaIni().c_str());
    std::remove((RutaIni() + "2").c_str());
  }
  void TearDown() override { Config = nullptr; }

  std::unique_ptr<TConfig> Nuevo() {
    auto c = std::make_unique<TConfig>();
    Config = c.get();
    return c;
  }
};

}  // namespace

TEST_F(ConfigTest, FirstStartWritesStartValuesAndKeepsEveryDefault) {
  auto c = Nuevo();
  c->Init();
  // Start-up values reach the file at once.
  const std::string ini = LeeIni();
  EXPECT_NE(ini.find("Activities_and_Tracks=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ParamX_Graficas=1"), std::string::npos);
  EXPECT_TRUE(static_cast<bool>(c->Activities_and_Tracks));
  EXPECT_FALSE(static_cast<bool>(c->GPRS_Sending_Enabled));
  // Defaults of a few types, and the registry setting never in the file.
  EXPECT_EQ(static_cast<int>(c->Default_UTM_Zone), 30);
  EXPECT_EQ(c->Recent_Datums.Numero() > 0 ? c->Recent_Datums[0] : DString(), DString("WGS 84"));
  EXPECT_EQ(c->Recent_Tracks[0], DString(""));
  EXPECT_EQ(ini.find("Path_EXE"), std::string::npos);
  EXPECT_EQ(static_cast<TColorIG>(c->Color_Fondo_Mapa).valor, 0x00FFFFFFu);

  // A second Init writes nothing.
  c->Activities_and_Tracks = false;
  c->Flush();
  const std::string antes = LeeIni();
  c->Init();
  c->Flush();
  EXPECT_EQ(LeeIni(), antes);
}

TEST_F(ConfigTest, ExistingFileWithScanTimeKeepsActivitiesOff) {
  EscribeIni("[Mapa]\nLastTime_Scan_forMaps=05-MAR-2024 08:05:09\n[Graficas]\nParamX_Graficas=0\n"
             "[General]\nProgrammType=0\n");
  auto c = Nuevo();
  c->Init();
  EXPECT_FALSE(static_cast<bool>(c->Activities_and_Tracks));
  EXPECT_EQ(static_cast<int>(c->ParamX_Graficas), 0);
}

TEST_F(ConfigTest, ParamXFollowsTheEditionOnlyWhenNegative) {
  struct Caso {
    const char* guardado;
    int edicion;
    int esperado;
  } casos[] = {{"-1", 1, 1}, {"-1", 0, 0}, {"-1", 7, 0}, {"0", 1, 0}, {"1", 0, 1}};
  for (const Caso& k : casos) {
    SetUp();
    EscribeIni(std::string("[General]\nProgrammType=") + std::to_string(k.edicion) + "\n[Graficas]\nParamX_Graficas=" +
               k.guardado + "\n");
    auto c = Nuevo();
    c->Init();
    EXPECT_EQ(static_cast<int>(c->ParamX_Graficas), k.esperado) << k.guardado << " edition " << k.edicion;
  }
}

TEST_F(ConfigTest, MapCacheIsClampedOnlyWhenAssigned) {
  EscribeIni("[Mapa]\nMaximum_MegaRAM_Cache_Maps_v25=5000\n");
  auto c = Nuevo();
  c->Init();
  EXPECT_EQ(static_cast<int>(c->Maximum_MegaRAM_Cache_Maps_v25), 5000);
  c->Maximum_MegaRAM_Cache_Maps_v25 = 5000;
  EXPECT_EQ(static_cast<int>(c->Maximum_MegaRAM_Cache_Maps_v25), 1000);
  c->Maximum_MegaRAM_Cache_Maps_v25 = -3;
  EXPECT_EQ(static_cast<int>(c->Maximum_MegaRAM_Cache_Maps_v25), 0);
}

TEST_F(ConfigTest, ReInitReadsTheFileAgain) {
  auto c = Nuevo();
  c->Init();
  EXPECT_EQ(static_cast<int>(c->Default_UTM_Zone), 30);
  c->Flush();
  std::string ini = LeeIni();
  ini += "[Coordenadas]\nDefault_UTM_Zone=31\n[Colores]\nBasic__Colors=123456\n";
  EscribeIni(ini);
  c->ReInit();
  EXPECT_EQ(static_cast<int>(c->Default_UTM_Zone), 31);
  EXPECT_EQ(num_colores_predeterminados, 1);
  EXPECT_EQ(&c->GetConfigRecent("T"), static_cast<TConfigRecent*>(&c->Recent_Tracks));
}

TEST_F(ConfigTest, ResetKeepsUserAndLanguageAndTurnsLocalModeOff) {
  auto c = Nuevo();
  c->Init();
  c->Nom_Usuario = "ana";
  c->num_idioma = 3;
  c->Modo_Local = 32;
  c->WindowsMaximizeMode = 0;
  EXPECT_TRUE(c->EsModoLocal());
  DString ninguno;
  c->SetByDefault(ninguno);
  EXPECT_FALSE(c->EsModoLocal());
  EXPECT_EQ(DString(c->Nom_Usuario.c_str()), DString("ana"));
  EXPECT_EQ(static_cast<int>(c->num_idioma), 3);
  EXPECT_EQ(static_cast<int>(c->WindowsMaximizeMode), 2);
  c->Flush();
  const std::string ini = LeeIni();
  EXPECT_NE(ini.find("Nom_Usuario=ana"), std::string::npos);
  EXPECT_EQ(ini.find("Modo_Local"), std::string::npos);
}

TEST_F(ConfigTest, ResetFromAnotherFileTakesItsContent) {
  const std::string otro = platform::DataFolder() + "/otro.ini";
  {
    std::ofstream f(otro, std::ios::binary | std::ios::trunc);
    f << "[Coordenadas]\nDefault_UTM_Zone=18\n";
  }
  auto c = Nuevo();
  c->Init();
  c->Precision_Display = 4;
  DString fuente(otro.c_str());
  c->SetByDefault(fuente);
  EXPECT_EQ(static_cast<int>(c->Default_UTM_Zone), 18);
  EXPECT_EQ(static_cast<int>(c->Precision_Display), 0);
  std::remove(otro.c_str());
}

TEST_F(ConfigTest, RecentListsByLetterAndClearing) {
  auto c = Nuevo();
  c->Init();
  EXPECT_EQ(&c->GetConfigRecent(""), static_cast<TConfigRecent*>(&c->Recent));
  EXPECT_EQ(&c->GetConfigRecent("Zeta"), static_cast<TConfigRecent*>(&c->Recent));
  EXPECT_EQ(&c->GetConfigRecent("Tracks"), static_cast<TConfigRecent*>(&c->Recent_Tracks));
  EXPECT_EQ(&c->GetConfigRecent("tracks"), static_cast<TConfigRecent*>(&c->Recent));

  // A full list drops its tenth entry for a new one on top; without moving
  // to the top a full list stays as it was.
  for (int i = 0; i < 10; ++i) c->Recent_Maps.Nuevo_Archivo(DString("m") << i, true);
  c->Recent_Maps.Nuevo_Archivo("nuevo", true);
  EXPECT_EQ(c->Recent_Maps[0], DString("nuevo"));
  EXPECT_EQ(c->Recent_Maps[9], DString("m1"));
  c->Recent_Maps.Nuevo_Archivo("otro", false);
  EXPECT_EQ(c->Recent_Maps[0], DString("nuevo"));

  c->Favorites_Files.Nuevo_Archivo("fav.trk", true);
  c->ClearRecents();
  c->Flush();
  EXPECT_EQ(c->Favorites_Files[0], DString(""));
  EXPECT_EQ(c->Recent_Datums[0], DString(""));
  EXPECT_EQ(LeeIni().find("fav.trk"), std::string::npos);
}

TEST_F(ConfigTest, HostsAndLocalMode) {
  auto c = Nuevo();
  c->Init();
  for (int v : {0, 1, 31, 33}) {
    c->Modo_Local = v;
    EXPECT_FALSE(c->EsModoLocal()) << v;
  }
  const std::string web = c->ServidorWeb(), hal = c->ServidorHal(), keltra = c->ServidorWebKeltra();
  EXPECT_NE(web, hal);
  c->Modo_Local = 32;
  EXPECT_TRUE(c->EsModoLocal());
  EXPECT_STRNE(c->ServidorWeb(), "");
  EXPECT_NE(std::string(c->ServidorWebKeltra()), keltra);
  c->WebServerUrl = "pruebas.local";
  EXPECT_STREQ(c->ServidorHal(), "pruebas.local");
  EXPECT_STREQ(c->ServidorWeb(), "pruebas.local");
}

TEST_F(ConfigTest, UserFirstNameAndMapBackground) {
  auto c = Nuevo();
  c->Init();
  c->MyKeltraUser = "cuenta";
  struct {
    const char* nombre;
    const char* esperado;
  } casos[] = {{"Ana Maria Lopez", "Ana"}, {"", "cuenta"}, {" Ana", "cuenta"}};
  for (auto& k : casos) {
    c->MyKeltraName = k.nombre;
    EXPECT_EQ(c->GetUserFirstName(), DString(k.esperado)) << k.nombre;
  }
  c->Color_Fondo_Mapa = TColorIG(10, 20, 30);
  for (int v : {1, 2}) {
    c->Vision_Nocturna = v;
    EXPECT_EQ(c->ColorFondoMapa().valor, 0u);
  }
  c->Vision_Nocturna = 0;
  EXPECT_EQ(c->ColorFondoMapa().valor, TColorIG(10, 20, 30).valor);
  EXPECT_FALSE(HasDeviceCamera());
}

TEST_F(ConfigTest, CredentialsAreWrittenEnciphered) {
  auto c = Nuevo();
  c->Init();
  c->Proxy_Password = "s3cret-pass";
  c->Flush();
  EXPECT_EQ(LeeIni().find("s3cret-pass"), std::string::npos);
  c.reset();
  auto d = Nuevo();
  d->Init();
  EXPECT_STREQ(d->Proxy_Password.c_str(), "s3cret-pass");
}

// Each value type's text form, written by one settings object and read by
// the next one from gps.ini.
TEST_F(ConfigTest, EveryValueTypeRoundTripsThroughTheFile) {
  LOGFONTW fuente{};
  fuente.lfHeight = -15;
  fuente.lfWeight = 700;
  fuente.lfItalic = 1;
  fuente.lfCharSet = 1;
  const char16_t cara[] = u"DejaVu Sans";
  for (size_t i = 0; i < sizeof cara / sizeof cara[0]; ++i) fuente.lfFaceName[i] = cara[i];

  struct Caso {
    const char* nombre;
    std::function<void(TConfig&)> escribe;
    std::function<void(TConfig&)> comprueba;
  } casos[] = {
      {"int", [](TConfig& c) { c.Default_UTM_Zone = -7; },
       [](TConfig& c) { EXPECT_EQ(static_cast<int>(c.Default_UTM_Zone), -7); }},
      {"bool", [](TConfig& c) { c.AutoSave = false; },
       [](TConfig& c) { EXPECT_FALSE(static_cast<bool>(c.AutoSave)); }},
      {"float", [](TConfig& c) { c.MaxDistanceTangentArrow = 12.375f; },
       [](TConfig& c) { EXPECT_EQ(static_cast<float>(c.MaxDistanceTangentArrow), 12.375f); }},
      {"text with line breaks", [](TConfig& c) { c.Simulator_Starts = "a\r\nb; c=d"; },
       [](TConfig& c) { EXPECT_STREQ(c.Simulator_Starts.c_str(), "a\r\nb; c=d"); }},
      {"key with a blank", [](TConfig& c) { c.Activate_Broadcast = 5; },
       [](TConfig& c) { EXPECT_EQ(static_cast<int>(c.Activate_Broadcast), 5); }},
      {"colour", [](TConfig& c) { c.Color_Fondo_Mapa = TColorIG(0x80123456u); },
       [](TConfig& c) { EXPECT_EQ(static_cast<TColorIG>(c.Color_Fondo_Mapa).valor, 0x80123456u); }},
      {"font", [&](TConfig& c) { c.Balizas_Fuente = fuente; },
       [&](TConfig& c) {
         const LOGFONTW f = c.Balizas_Fuente.f();
         EXPECT_EQ(f.lfHeight, -15);
         EXPECT_EQ(f.lfWeight, 700);
         EXPECT_EQ(f.lfItalic, 1);
         EXPECT_EQ(f.lfCharSet, 1);
         EXPECT_EQ(std::u16string(f.lfFaceName), std::u16string(cara));
       }},
      {"pen", [](TConfig& c) { c.PenLineToWptOut.SetValorStr("0x00FF00,3,2,doble,0x0000FF", true); },
       [](TConfig& c) {
         TPenIG* p = c.PenLineToWptOut.get();
         EXPECT_EQ(p->color.valor, 0x00FF00u);
         EXPECT_EQ(p->width, 3);
         EXPECT_EQ(p->style, 2);
         EXPECT_EQ(p->colorBrush.valor, 0x0000FFu);
       }},
      {"time", [](TConfig& c) { c.Default_Birth_Date = TTemps(1984, 2, 29, 23, 59, 58); },
       [](TConfig& c) { EXPECT_TRUE(static_cast<TTemps>(c.Default_Birth_Date) == TTemps(1984, 2, 29, 23, 59, 58)); }},
      {"duration", [](TConfig& c) { c.Animacion_Retardada = TDifTemps(5409); },
       [](TConfig& c) { EXPECT_EQ(static_cast<TDifTemps>(c.Animacion_Retardada).segs, 5409); }},
      {"list with commas", [](TConfig& c) {
         c.FrameFlags.Anyade("uno");
         c.FrameFlags.Anyade("dos, tres");
         c.FrameFlags.Anyade("cuatro");
       },
       [](TConfig& c) {
         ASSERT_EQ(c.FrameFlags.Numero(), 3);
         EXPECT_EQ(c.FrameFlags[1], DString("dos, tres"));
         EXPECT_EQ(c.FrameFlags[2], DString("cuatro"));
       }},
      {"recent file with a comma", [](TConfig& c) { c.Recent_Wpts.Nuevo_Archivo("/data/a, b.wpt", true); },
       [](TConfig& c) { EXPECT_EQ(c.Recent_Wpts[0], DString("/data/a, b.wpt")); }},
      {"credential", [](TConfig& c) { c.GPRS_User_Password = "p,\"q\"="; },
       [](TConfig& c) { EXPECT_STREQ(c.GPRS_User_Password.c_str(), "p,\"q\"="); }},
  };
  for (Caso& k : casos) {
    SetUp();
    {
      auto c = Nuevo();
      c->Init();
      k.escribe(*c);
    }  // the store writes gps.ini as it goes
    auto c = Nuevo();
    c->Init();
    SCOPED_TRACE(k.nombre);
    k.comprueba(*c);
  }
}

TEST_F(ConfigTest, RecentFilesKeepOnlyFilesWorthReopening) {
  auto c = Nuevo();
  c->Init();
  TConfigRecentFiles& r = c->Recent;
  const std::string temporal = c->Temporal2.c_str();
  ASSERT_FALSE(temporal.empty());
  struct Caso {
    const char* fichero;
    bool filtrado;
    bool entra;
  } casos[] = {
      {"", false, false},
      {"/d/ruta.gpx", true, true},
      {"/d/foto.PNG", true, false},
      {"/d/foto.png", false, true},
      {"/d/sin_extension", true, false},
      {"/d/lista.hipcolrs", true, false},
  };
  for (const Caso& k : casos) {
    c->ClearRecents();
    r.Nuevo_Archivo(k.fichero, k.filtrado);
    EXPECT_EQ(r[0] == DString(k.fichero) && *k.fichero, k.entra) << k.fichero << " " << k.filtrado;
  }
  EXPECT_STREQ(r.Last_Track.c_str(), "");
  EXPECT_STREQ(r.Last_Maps.c_str(), "");

  r.Nuevo_Archivo("/d/a.trk", true);
  r.Nuevo_Archivo("/d/b.imp", true);
  EXPECT_STREQ(r.Last_Track.c_str(), "/d/a.trk");
  EXPECT_STREQ(r.Last_Maps.c_str(), "/d/b.imp");
  // Nothing from the temporary folder, filter or not.
  const std::string enTemporal = temporal + (temporal.back() == '/' ? "" : "/") + "t.trk";
  r.Nuevo_Archivo(enTemporal.c_str(), false);
  EXPECT_NE(r[0], DString(enTemporal.c_str()));
  EXPECT_STREQ(r.Last_Track.c_str(), "/d/a.trk");

  // Again on top without a second entry; the eleventh drops the oldest.
  r.Nuevo_Archivo("/d/a.trk", true);
  EXPECT_EQ(r[0], DString("/d/a.trk"));
  EXPECT_EQ(r[1], DString("/d/b.imp"));
  EXPECT_EQ(r[2], DString(""));
  for (int i = 0; i < 10; ++i) r.Nuevo_Archivo((std::string("/d/n") + std::to_string(i) + ".gpx").c_str(), true);
  EXPECT_EQ(r[0], DString("/d/n9.gpx"));
  EXPECT_EQ(r[9], DString("/d/n0.gpx"));
}

TEST_F(ConfigTest, CredentialKeyComesFromTheMachineSettings) {
  {
    auto c = Nuevo();
    c->Init();
    c->Proxy_Password = "clave-de-proxy";
  }
  // Another key set for the machine: the stored credential no longer reads
  // (the cipher has no check, so it reads as noise).
  const std::string registro = platform::DataFolder() + "/registry.ini";
  {
    std::ofstream f(registro, std::ios::binary | std::ios::trunc);
    f << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vornalis\\General]\nSettingsKey=otra-clave-de-esta-maquina-1234\n";
  }
  TRegistroVornalis::DeleteGlobals();  // the registry file is read once per run
  {
    auto c = Nuevo();
    c->Init();
    EXPECT_STRNE(c->Proxy_Password.c_str(), "clave-de-proxy");
    c->Proxy_Password = "nueva";
  }
  {
    auto c = Nuevo();
    c->Init();
    EXPECT_STREQ(c->Proxy_Password.c_str(), "nueva");
  }
  std::remove(registro.c_str());
  TRegistroVornalis::DeleteGlobals();
  auto c = Nuevo();
  c->Init();
  EXPECT_STRNE(c->Proxy_Password.c_str(), "nueva");
}
