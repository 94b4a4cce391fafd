// The standing command lists on disk: which file each edition reads, how a
// personal copy takes in a newer default, backups and defaults, shortcuts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/version.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/model/commands/lista/lista_util.h"
#include "tests/foundation/runtime/contador_reportes.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Four commands of the table, as files and Ids() write them.
constexpr int kA = 101, kB = 102, kC = 103, kD = 104;

std::string Leer(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void Escribir(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A list file in the XML form with these commands.
std::string Menu(int version, const std::vector<int>& comandas, int force = 0) {
  std::string t = "<Menu version=\"" + std::to_string(version) + "\"";
  if (force) t += " versionForce=\"" + std::to_string(force) + "\"";
  t += ">";
  for (int c : comandas) t += "<Item command=\"" + std::to_string(c) + "\"/>";
  return t + "</Menu>";
}

// A program folder of its own, an empty data folder, the Terv edition and
// the running program at version 894.
class ListasFitx : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prog_.ok());
    fs::remove_all(platform::DataFolder());
    TStringNomFitx::DeleteGlobals();
    TStringNomFitx::Set_this_Path_Exe((prog_.path() + "/Vornalis").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    config_->ProgrammType = 1;
    SetVersionPrograma100(894);
    g_CarpetaBotones.Vacia();
  }
  void TearDown() override {
    g_CarpetaBotones.Vacia();
    SetVersionPrograma100(0);
    TFicheroQOR::PruebaFalloSafeSave = nullptr;
    Config = nullptr;
    config_.reset();
    TStringNomFitx::DeleteGlobals();
  }

  std::string Datos(const char* name) const { return platform::DataFolder() + "/" + name; }
  std::string Prog(const char* name) const { return prog_ / name; }

  // The "buttons" list of the running edition, as the start builds it.
  static std::unique_ptr<TVectorComandas> Botones() {
    auto v = std::make_unique<TVectorComandas>("buttons.cxml", 0);
    v->Init();
    return v;
  }

  TempFolder prog_;
  std::unique_ptr<TConfig> config_;
};

TEST_F(ListasFitx, ThirteenListsWithTheEditionLetter) {
  const struct {
    ETipoComandasVornalis tipo;
    const char* nombre;
  } listas[] = {
      {tcBotones, "buttonsT.cxml"},     {tcBotones2D, "buttons2DT.cxml"},   {tcBotones3D, "buttons3DT.cxml"},
      {tcTeclas, "keysT.cxml"},         {tcRivezoRud, "RivezoRudT.cxml"},   {tcMain, "mainT.cxml"},
      {tcLeft, "leftT.cxml"},           {tcEditPol, "EditPolT.cxml"},       {tcEditTrack, "EditTrackT.cxml"},
      {tcDistance, "DistanceT.cxml"},   {tcPopupMap, "PopupMapT.cxml"},     {tcPopupTrack, "PopupTrackT.cxml"},
      {tcPopupWpt, "PopupWptT.cxml"},
  };
  // Twice: a second controller in the process must not add a second letter.
  for (int vez = 0; vez < 2; ++vez) {
    TVectorComandas::InitGlobals();
    for (const auto& l : listas) {
      TVectorComandas* v = GetVectorComandas_porTipo(l.tipo);
      ASSERT_NE(v, nullptr) << l.nombre;
      EXPECT_STREQ(v->nomFitx.c_str(), l.nombre);
      EXPECT_EQ(v->tipoLista, 0);
    }
  }
  for (int tipo : {4, 7, 8, 9, 10, 11, 12, 20, 21, -1})
    EXPECT_EQ(GetVectorComandas_porTipo(ETipoComandasVornalis(tipo)), nullptr) << tipo;
}

TEST_F(ListasFitx, TervReadsPersonalThenShippedCopyThenDefault) {
  Escribir(Datos("buttonsT.cxml"), Menu(894, {kA}));
  Escribir(Prog("Buttons_Terv/buttonsT.cxml"), Menu(894, {kB}));
  Escribir(Prog("Buttons_Terv/buttonsT_D.cxml"), Menu(894, {kC}));
  auto v = Botones();
  v->modificado = true;
  ASSERT_TRUE(v->Lee());
  EXPECT_EQ(Ids(*v), "101");
  EXPECT_STREQ(v->nomFitx.c_str(), Datos("buttonsT.cxml").c_str());
  EXPECT_FALSE(v->modificado);

  fs::remove(Datos("buttonsT.cxml"));
  v = Botones();
  ASSERT_TRUE(v->Lee());
  EXPECT_EQ(Ids(*v), "102");
  EXPECT_STREQ(v->nomFitx.c_str(), Prog("Buttons_Terv/buttonsT.cxml").c_str());

  fs::remove(Prog("Buttons_Terv/buttonsT.cxml"));
  v = Botones();
  ASSERT_TRUE(v->Lee());
  EXPECT_EQ(Ids(*v), "103");

  // Nothing at all: an empty list, the failure in the debug log.
  fs::remove(Prog("Buttons_Terv/buttonsT_D.cxml"));
  ContadorReportes r(59001);
  v = Botones();
  EXPECT_FALSE(v->Lee());
  EXPECT_EQ(v->Numero(), 0);
  EXPECT_EQ(r.n(), 1);
}

TEST_F(ListasFitx, EditionFolderOverrideAndCase) {
  const struct {
    int edicion;
    const char* carpeta;  // the /btn: folder, or null
    const char* lista;    // the list's name after Init
    const char* enDisco;  // where the only default lies
  } casos[] = {
      {2, nullptr, "buttons.cxml", "buttons_D.cxml"},                   // no edition: program folder
      {1, nullptr, "buttonsT.cxml", "buttons_terv/buttonsT_D.cxml"},    // exact case missing
      {0, nullptr, "buttonsY.cxml", "buttons_Syla/buttonsY_D.cxml"},
      {4, nullptr, "buttonsN.cxml", "buttons_Nerra/buttonsN_D.cxml"},
      {1, "Mine", "buttonsT.cxml", "Mine/buttonsT_D.cxml"},            // /btn: wins over the edition
      {2, "Mine", "buttons.cxml", "Mine/buttons_D.cxml"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.enDisco);
    config_->ProgrammType = c.edicion;
    g_CarpetaBotones = c.carpeta ? c.carpeta : "";
    Escribir(Prog(c.enDisco), Menu(894, {kD}));
    auto v = Botones();
    EXPECT_STREQ(v->nomFitx.c_str(), c.lista);
    EXPECT_TRUE(v->Lee());
    EXPECT_EQ(Ids(*v), "104");
    for (const auto& e : fs::directory_iterator(prog_.path())) fs::remove_all(e.path());
  }
  // Edition 2 keeps the shipped copy in the program folder itself.
  config_->ProgrammType = 2;
  g_CarpetaBotones.Vacia();
  Escribir(Prog("buttons.cxml"), Menu(894, {kB}));
  auto v = Botones();
  ASSERT_TRUE(v->Lee());
  EXPECT_EQ(Ids(*v), "102");
  EXPECT_STREQ(v->nomFitx.c_str(), Prog("buttons.cxml").c_str());
}

TEST_F(ListasFitx, DamagedPersonalCopyFallsBackAndIsReported) {
  Escribir(Datos("buttonsT.cxml"), "<Menu version=\"894\"><Item command=\"101\"></Menu");
  Escribir(Prog("Buttons_Terv/buttonsT.cxml"), Menu(894, {kB}));
  Escribir(Prog("Buttons_Terv/buttonsT_D.cxml"), Menu(894, {kC}));
  {
    ContadorReportes r(59001);
    auto v = Botones();
    ASSERT_TRUE(v->Lee());
    EXPECT_EQ(Ids(*v), "102");
    EXPECT_EQ(r.n(), 1);
  }
  // The damaged copy is left for the user: nothing overwrote it.
  EXPECT_EQ(Leer(Datos("buttonsT.cxml")), "<Menu version=\"894\"><Item command=\"101\"></Menu");
  fs::remove(Prog("Buttons_Terv/buttonsT.cxml"));
  ContadorReportes r(59001);
  auto v = Botones();
  ASSERT_TRUE(v->Lee());
  EXPECT_EQ(Ids(*v), "103");
  EXPECT_EQ(r.n(), 1);
}

TEST_F(ListasFitx, NewerDefaultIsMergedReplacedOrIgnored) {
  const struct {
    const char* caso;
    int versionDef, force;
    const char* esperado;
    bool guardado;
  } casos[] = {
      {"new entries inserted", 894, 0, "103,102,101,104", true},
      {"forced version replaces", 894, 850, "101,102,103,104", false},
      {"default of a newer program", 900, 0, "101,104", false},
      {"default without a version", 0, 0, "101,104", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string personal = Menu(800, {kA, kD});
    Escribir(Datos("buttonsT.cxml"), personal);
    Escribir(Prog("Buttons_Terv/buttonsT_D.cxml"), Menu(c.versionDef, {kA, kB, kC, kD}, c.force));
    auto v = Botones();
    ASSERT_TRUE(v->Lee());
    EXPECT_EQ(Ids(*v), c.esperado);
    if (c.guardado) {
      TVectorComandas guardada;
      TStringErr_i err;
      ASSERT_TRUE(guardada.Lee(TStringNomFitx(Datos("buttonsT.cxml").c_str()), err));
      EXPECT_EQ(Ids(guardada), c.esperado);
      EXPECT_EQ(guardada.version, 894);
    } else {
      EXPECT_EQ(Leer(Datos("buttonsT.cxml")), personal);
    }
  }
}

TEST_F(ListasFitx, MergeLeavesListsWithSubmenusAlone) {
  Escribir(Datos("buttonsT.cxml"),
           "<Menu version=\"800\"><Item command=\"101\"><Submenu><Item command=\"102\"/></Submenu></Item></Menu>");
  Escribir(Prog("Buttons_Terv/buttonsT_D.cxml"), Menu(894, {kA, kC}));
  auto v = Botones();
  ASSERT_TRUE(v->Lee());
  EXPECT_EQ(Ids(*v), "101[102]");
}

TEST_F(ListasFitx, LoadDefaultBacksUpThePersonalCopy) {
  Escribir(Prog("Buttons_Terv/buttonsT_D.cxml"), Menu(894, {kC}));
  Escribir(Datos("buttonsT.cgp"), "binary");
  Escribir(Datos("buttonsT.cxml"), "xml");
  Escribir(Datos("buttonsT.cgp.bak"), "older backup");
  auto v = Botones();
  v->nomFitx.Set_Path_AppData();
  TStringErr_i err;
  ASSERT_TRUE(v->LoadDefault(err));
  EXPECT_EQ(Ids(*v), "103");
  EXPECT_STREQ(v->nomFitx.c_str(), Datos("buttonsT.cxml").c_str());
  // The binary copy goes first and replaces the older backup.
  EXPECT_EQ(Leer(Datos("buttonsT.cgp.bak")), "binary");
  EXPECT_FALSE(fs::exists(Datos("buttonsT.cgp")));
  EXPECT_EQ(Leer(Datos("buttonsT.cxml")), "xml");

  ASSERT_TRUE(v->LoadDefault(err));
  EXPECT_EQ(Leer(Datos("buttonsT.cxml.bak")), "xml");
  EXPECT_FALSE(fs::exists(Datos("buttonsT.cxml")));

  // The older binary default serves when the XML one is missing.
  fs::remove(Prog("Buttons_Terv/buttonsT_D.cxml"));
  TVectorComandas vieja;
  vieja.Anyade_Comanda(C(kB));
  ASSERT_TRUE(vieja.Guarda(TStringNomFitx(Datos("buttonsT.cgd").c_str())));
  ASSERT_TRUE(v->LoadDefault(err));
  EXPECT_EQ(Ids(*v), "102");

  // No default at all: the list and the personal copy stay.
  fs::remove(Datos("buttonsT.cgd"));
  Escribir(Datos("buttonsT.cxml"), "kept");
  EXPECT_FALSE(v->LoadDefault(err));
  EXPECT_EQ(Ids(*v), "102");
  EXPECT_EQ(Leer(Datos("buttonsT.cxml")), "kept");
}

TEST_F(ListasFitx, SaveAsDefaultWritesTheEditionDefault) {
  Escribir(Datos("buttonsT.cgd"), "old default");
  fs::create_directories(Prog("Buttons_Terv"));
  TVectorComandas v(Datos("buttons.cxml").c_str(), 0);
  v.Init();
  v.Anyade_Comanda(C(kA));
  v.Anyade_Comanda(C(kD));
  ASSERT_TRUE(v.SaveAsDefault());
  TVectorComandas leida;
  TStringErr_i err;
  ASSERT_TRUE(leida.Lee(TStringNomFitx(Prog("Buttons_Terv/buttonsT_D.cxml").c_str()), err));
  EXPECT_EQ(Ids(leida), "101,104");
  EXPECT_EQ(leida.version, 894);
  EXPECT_FALSE(fs::exists(Datos("buttonsT.cgd")));
}

TEST_F(ListasFitx, SavingGoesToTheDataFolderAndFailsWhole) {
  auto v = Botones();
  v->Anyade_Comanda(C(kA)).teclaRapida = 0x4041;
  ASSERT_TRUE(v->Guarda());
  EXPECT_STREQ(v->nomFitx.c_str(), Datos("buttonsT.cxml").c_str());
  const std::string antes = Leer(Datos("buttonsT.cxml"));
  ASSERT_FALSE(antes.empty());

  // A save that fails before the rename leaves the old file whole.
  v->Anyade_Comanda(C(kB));
  TFicheroQOR::PruebaFalloSafeSave = [](int step) { return step == 2; };
  EXPECT_FALSE(v->Guarda());
  TFicheroQOR::PruebaFalloSafeSave = nullptr;
  EXPECT_EQ(Leer(Datos("buttonsT.cxml")), antes);

  // The binary form keeps the program's version and the items.
  const TStringNomFitx cgp(Datos("lista.cgp").c_str());
  ASSERT_TRUE(v->Guarda(cgp));
  TVectorComandas leida;
  TStringErr_i err;
  leida.modificado = true;
  ASSERT_TRUE(leida.Lee(cgp, err));
  EXPECT_EQ(Ids(leida), "101,102");
  EXPECT_EQ(leida[0].teclaRapida, 0x4041);
  EXPECT_EQ(leida.version, 894);
  EXPECT_FALSE(leida.modificado);
}

TEST(SetCarpetaBotones, OnlyAFolderNameBelowTheProgramFolder) {
  for (const char* bien : {"Mine", "Buttons_Terv", "my buttons", "a..b"}) {
    EXPECT_TRUE(SetCarpetaBotones(DString(bien))) << bien;
    EXPECT_STREQ(g_CarpetaBotones.c_str(), bien);
  }
  for (const char* mal : {"", ".", "..", "../etc", "a/../..", "/etc", "\\server\\x", "C:\\x", "C:x", "a/b", "a\\b",
                          "$(VornalisApp)"}) {
    g_CarpetaBotones = "Mine";
    EXPECT_FALSE(SetCarpetaBotones(DString(mal))) << mal;
    EXPECT_TRUE(g_CarpetaBotones.IsEmpty()) << mal;
  }
}

TEST(ValidaTeclaRapida, LettersDigitsAndF1AreRefused) {
  const struct {
    int32_t tecla;
    bool valida;
  } casos[] = {
      {0x4041, true},  {113, true},    {0, true},       {0x8030, true},  {0x2000 | 113, true}, {47, true},
      {106, true},     {65, false},    {0x2041, false}, {112, false},    {0x2000 | 112, false}, {48, false},
      {57, false},     {90, false},    {96, false},     {105, false},
  };
  for (const auto& c : casos) EXPECT_EQ(TVectorComandas::Valida_Tecla_Rapida(c.tecla), c.valida) << c.tecla;
}

TEST(VerificaTeclasOk, NamesOnlyTheLaterFailingCommand) {
  TVectorComandas teclas;
  teclas.Anyade_Comanda(C(kA)).teclaRapida = 65;
  teclas.Anyade_Comanda(C(kB)).teclaRapida = 0x4041;
  teclas.Anyade_Comanda(C(kC)).teclaRapida = 112;
  DString mensaje;
  EXPECT_FALSE(teclas.Verifica_Teclas_Ok(mensaje));
  DString nombre;
  NomComanda(C(kC), nombre, nullptr, false);
  EXPECT_STREQ(mensaje.c_str(), (std::string("Fast Key file with error, in this command:") + nombre.c_str()).c_str());

  teclas[0].teclaRapida = 0;
  teclas[2].teclaRapida = 113;
  mensaje = "untouched";
  EXPECT_TRUE(teclas.Verifica_Teclas_Ok(mensaje));
  EXPECT_STREQ(mensaje.c_str(), "untouched");
}

}  // namespace
