// The file dialogs' logic against a scripted dialog: what the dialog is
// shown, what comes back to the caller and what the recent lists record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/messagebox.h"
#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/config/config.h"
#include "platform/folders.h"

namespace {

// What the scripted dialog saw, and how it answers.
struct Guion {
  TPeticionDialogoArchivo visto;
  std::function<bool(TPeticionDialogoArchivo&)> responde;
  int llamadas = 0;
  std::vector<std::string> sistema;
  std::string cajaTexto, cajaTitulo;
};
Guion* g_guion = nullptr;

bool Dialogo(TPeticionDialogoArchivo& r) {
  ++g_guion->llamadas;
  g_guion->visto.modo = r.modo;
  g_guion->visto.nombre = r.nombre;
  g_guion->visto.carpeta = r.carpeta;
  g_guion->visto.titulo = r.titulo;
  g_guion->visto.indiceFiltro = r.indiceFiltro;
  return g_guion->responde ? g_guion->responde(r) : false;
}
void Sistema(const TStringNomFitx& f) { g_guion->sistema.push_back(f.c_str()); }
int Caja(const char* text, const char* caption, int) {
  g_guion->cajaTexto = text ? text : "";
  g_guion->cajaTitulo = caption ? caption : "";
  return 1;
}

class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_guion = &guion_;
    // Each test starts from the default settings, whatever the last one stored.
    std::filesystem::remove(platform::DataFolder() + "/gps.ini");
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    config_->ClearRecents();
    config_->Recent.Clear();
    TServiciosDialogosArchivo s;
    s.dialogo = &Dialogo;
    s.recienteSistema = &Sistema;
    SetServiciosDialogosArchivo(s);
    previa_ = Get_Application_MessageBox();
    Set_Application_MessageBox(&Caja);
    carpeta_ = std::string(getenv("HOME")) + "/tracks";
    std::filesystem::create_directories(carpeta_);
  }
  void TearDown() override {
    SetServiciosDialogosArchivo({});
    Set_Application_MessageBox(previa_);
    Config = nullptr;
    g_guion = nullptr;
  }
  std::string En(const char* name) const { return carpeta_ + "/" + name; }
  // Every list a file may be recorded in, with what heads it.
  std::vector<std::pair<std::string, std::string>> Cabezas() {
    std::vector<std::pair<std::string, std::string>> out;
    TConfigRecent* todas[] = {&Config->Recent,         &Config->Recent_Tracks, &Config->Recent_Activities,
                              &Config->Recent_Turutas, &Config->Recent_Maps,   &Config->Recent_Wpts,
                              &Config->Recent_Rtes,    &Config->Recent_Dems,   &Config->Recent_Fotos,
                              &Config->Recent_Profiles};
    const char* nombres[] = {"Recent",      "Recent_Tracks", "Recent_Activities", "Recent_Turutas",
                             "Recent_Maps", "Recent_Wpts",   "Recent_Rtes",       "Recent_Dems",
                             "Recent_Fotos", "Recent_Profiles"};
    for (int i = 0; i < 10; ++i) {
      DString h = todas[i]->Numero() > 0 ? (*todas[i])[0] : DString();
      if (!h.IsEmpty()) out.emplace_back(nombres[i], h.c_str());
    }
    return out;
  }

  Guion guion_;
  std::unique_ptr<TConfig> config_;
  TApplicationMessageBoxFn previa_ = nullptr;
  std::string carpeta_;
};

TEST_F(FileDialogsTest, ShownNameNeverCarriesAnAddressOrReservedCharacters) {
  struct Caso {
    const char* propuesto;
    EModo_Get_Nombre_Archivo modo;
    const char* mostrado;
  } casos[] = {
      {"http://host/a.gpx", gnaGuardar, ""},
      {"ecwp://host/b.ecw", gnaAbrir, nullptr},  // open modes show the default name instead
      {"/data/x/a:b.gpx", gnaGuardar, "a_b.gpx"},
      {"/data/x/q\"u|tail.gpx", gnaGuardar, "q_u"},
  };
  for (const Caso& c : casos) {
    TStringNomFitx nom(c.propuesto);
    EXPECT_FALSE(Get_Nombre_Archivo(taTracks, nom, c.modo, "&Save"));
    ASSERT_GT(guion_.llamadas, 0) << c.propuesto;
    EXPECT_EQ(std::string(guion_.visto.titulo.c_str()), "Save");
    if (c.mostrado) EXPECT_EQ(std::string(guion_.visto.nombre.c_str()), c.mostrado) << c.propuesto;
    else EXPECT_EQ(std::string(guion_.visto.nombre.c_str()).find("://"), std::string::npos);
  }
  // An absolute proposal opens in its own folder, even a missing one.
  TStringNomFitx nom("/data/x/a:b.gpx");
  Get_Nombre_Archivo(taTracks, nom, gnaGuardar, "t");
  EXPECT_EQ(std::string(guion_.visto.carpeta.c_str()), "/data/x");
}

TEST_F(FileDialogsTest, OpenSeveralFilesGivesFullPathsAndRecordsEach) {
  guion_.responde = [this](TPeticionDialogoArchivo& r) {
    for (const char* n : {"a.gpx", "b.gpx", "c.gpx"}) r.elegidos.Anyade(TStringNomFitx(En(n).c_str()), -1);
    r.indiceElegido = 1;
    return true;
  };
  TStringNomFitx nom;
  VectorS<TStringNomFitx> lista(10, 10);
  ASSERT_TRUE(Get_Nombre_Archivo(taTracks, nom, gnaAbrirVarios, "Open", &lista));
  EXPECT_EQ(guion_.visto.modo, gnaAbrirVarios);
  ASSERT_EQ(lista.Numero(), 3);
  EXPECT_EQ(std::string(lista[2].c_str()), En("c.gpx"));
  EXPECT_EQ(std::string(nom.c_str()), En("a.gpx"));
  // Each went on top of the general list in turn: the last is first.
  EXPECT_EQ(std::string(Config->Recent[0].c_str()), En("c.gpx"));
  EXPECT_EQ(guion_.sistema.size(), 3u);
}

TEST_F(FileDialogsTest, SaveRecentsOffRecordsNothingAnywhere) {
  Config->SaveRecents = false;
  guion_.responde = [this](TPeticionDialogoArchivo& r) {
    r.elegidos.Anyade(TStringNomFitx(En("a.gpx").c_str()), -1);
    return true;
  };
  TStringNomFitx nom;
  ASSERT_TRUE(Get_Nombre_Archivo(taTracks, nom, gnaAbrir, "Open"));
  Nuevo_Archivo_Recent(nullptr, TStringNomFitx(En("dem.hgt").c_str()), togRelieve, taNinguno);
  EXPECT_TRUE(Cabezas().empty());
  EXPECT_TRUE(guion_.sistema.empty());
}

TEST_F(FileDialogsTest, EachElementKindGoesToItsLists) {
  using Listas = std::vector<std::pair<std::string, std::string>>;
  struct Caso {
    int tipo;
    std::vector<const char*> listas;  // besides the general list, unless 35
  } casos[] = {
      {6, {"Recent_Maps", "Recent_Dems"}},
      {0, {"Recent_Tracks"}},
      {1, {"Recent_Turutas", "Recent_Rtes"}},
      {96, {"Recent_Tracks", "Recent_Activities"}},
      {35, {"Recent_Fotos"}},
      {49, {"Recent_Profiles"}},
      {2, {}},
  };
  for (const Caso& c : casos) {
    Config->ClearRecents();
    Config->Recent.Clear();
    const std::string f = En("file.x");
    Nuevo_Archivo_Recent(nullptr, TStringNomFitx(f.c_str()), static_cast<TTipoObjetoGPS>(c.tipo), taNinguno);
    Listas esperadas;
    if (c.tipo != 35) esperadas.emplace_back("Recent", f);
    for (const char* l : c.listas) esperadas.emplace_back(l, f);
    Listas vistas = Cabezas();
    std::sort(esperadas.begin(), esperadas.end());
    std::sort(vistas.begin(), vistas.end());
    EXPECT_EQ(vistas, esperadas) << "kind " << c.tipo;
  }
}

TEST_F(FileDialogsTest, SavingKeepsAFormatsExtensionAndReplacesAForeignOne) {
  DString filter, ext, folder, places, def;
  TVecDatosSubtipo cat;
  int idx = 0;
  ASSERT_TRUE(Obten_Strings_Tipo(taTracks, filter, ext, folder, places, def, true, TStringNomFitx(), cat, idx));
  const int gpx = cat.Busca(stGPXTrack);
  ASSERT_GE(gpx, 0);

  // A known extension preselects its format.
  TStringNomFitx nom(En("a.gpx").c_str());
  guion_.responde = [](TPeticionDialogoArchivo& r) {
    r.elegidos.Anyade(TStringNomFitx((r.carpeta + "/" + r.nombre).c_str()), -1);
    r.indiceElegido = r.indiceFiltro;
    return true;
  };
  ESubtipoArchivo st = stTodos;
  ASSERT_TRUE(Get_Nombre_Archivo(taTracks, nom, gnaGuardar, "Save", nullptr, nullptr, &st));
  EXPECT_EQ(guion_.visto.indiceFiltro, gpx + 1);
  EXPECT_EQ(std::string(nom.c_str()), En("a.gpx"));
  EXPECT_EQ(st, stGPXTrack);

  // A foreign one is dropped; the chosen format's extension is added.
  nom = En("b.foo").c_str();
  guion_.responde = [gpx](TPeticionDialogoArchivo& r) {
    r.elegidos.Anyade(TStringNomFitx((r.carpeta + "/" + r.nombre).c_str()), -1);
    r.indiceElegido = gpx + 1;
    return true;
  };
  ASSERT_TRUE(Get_Nombre_Archivo(taTracks, nom, gnaGuardar, "Save"));
  EXPECT_EQ(std::string(guion_.visto.nombre.c_str()), "b");
  EXPECT_EQ(std::string(nom.c_str()), En("b.gpx"));
}

TEST_F(FileDialogsTest, CancelAndFailures) {
  // Plain cancel.
  TStringNomFitx nom("x.gpx");
  EXPECT_FALSE(Get_Nombre_Archivo(taTracks, nom, gnaAbrir, "Open"));
  // A web address chosen in the pane before cancelling is the answer.
  guion_.responde = [](TPeticionDialogoArchivo& r) {
    if (!r.datos->Url) return false;
    *r.datos->Url = "ecwp://host/img.ecw";
    return false;
  };
  VectorS<TStringNomFitx> lista(10, 10);
  ASSERT_TRUE(Get_Nombre_Archivo(taMapas, nom, gnaAbrirVarios, "Open", &lista));
  EXPECT_EQ(std::string(nom.c_str()), "ecwp://host/img.ecw");
  EXPECT_EQ(lista.Numero(), 1);
  // Tracks offer no web entry.
  EXPECT_FALSE(Get_Nombre_Archivo(taTracks, nom, gnaAbrir, "Open"));

  // An unknown family shows no dialog.
  guion_.llamadas = 0;
  TStringNomFitx salida("/d/a.zz");
  EXPECT_FALSE(Get_Nombre_Archivo(static_cast<ETipoArchivo>(kMaxTipoArchivo + 1), salida, gnaGuardar, "Save"));
  EXPECT_EQ(guion_.llamadas, 0);
  EXPECT_EQ(guion_.cajaTitulo, "Unknown extension");
  EXPECT_EQ(guion_.cajaTexto, "zz");

  // No dialog installed: not available.
  SetServiciosDialogosArchivo({});
  EXPECT_FALSE(Get_Nombre_Archivo(taTracks, nom, gnaAbrir, "Open"));
}

}  // namespace
