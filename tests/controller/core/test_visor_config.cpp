// Settings changed through the controller with their side effects, the
// edition change, the about command's hook and the backup of the settings
// files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/system/messagebox.h"
#include "model/commands/comandas/comando.h"
#include "model/document/opciones/configmanager.h"
#include "model/tree/undo.h"
#include "foundation/text/stringerr.h"
#include "tests/model/config/opciones/opciones_fixture.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class VisorAjustes : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
  bool Ejecuta_Comanda_UI(TCommandVornalisadv& c, bool) override {
    llamadas.push_back("ui " + std::to_string(int(c.comanda)) + " " + c.param.c_str());
    return true;
  }
  void Click_Command_Vistas_3D(const char* text, bool flag) override {
    llamadas.push_back(std::string("3d ") + text + (flag ? " true" : " false"));
  }
  void SetTitulo() override { llamadas.push_back("titulo"); }
  std::vector<std::string> llamadas;
};

class AjustesVisor : public OpcionesTest {
 protected:
  void TearDown() override {
    Set_Application_MessageBox(nullptr);
    OpcionesTest::TearDown();
  }
  VisorAjustes visor;
};

TEST_F(AjustesVisor, PreciseGpsModeAsksAndARefusalChangesNothing) {
  static int answer;
  static std::string asked;
  Set_Application_MessageBox([](const char* text, const char*, int) {
    asked = text;
    return answer;
  });
  config_->SetValorStr("Com", "Modo_Precision_GPS", "2", false);
  answer = 2;
  EXPECT_FALSE(visor.Config_SetValorStr("Com", "Modo_Precision_GPS", "10"));
  EXPECT_EQ(asked, "Menu 1518");
  EXPECT_EQ(Valor("Com", "Modo_Precision_GPS"), "2");
  answer = 1;
  EXPECT_TRUE(visor.Config_SetValorStr("Com", "Modo_Precision_GPS", "10"));
  EXPECT_EQ(Valor("Com", "Modo_Precision_GPS"), "10");
}

TEST_F(AjustesVisor, RotationAnd3DModeReachTheirCommands) {
  ASSERT_TRUE(visor.Config_SetValorStr("Windows", "WindowsScreenRotation", "90"));
  ASSERT_TRUE(visor.Config_SetValorStr("Vistas", "Preferred_3Dmode", "2"));
  EXPECT_EQ(visor.llamadas, (std::vector<std::string>{"ui 184 90", "3d 2 true"}));
  // A refused value runs nothing.
  visor.llamadas.clear();
  EXPECT_FALSE(visor.Config_SetValorStr("Vistas", "NoSuchKey", "1"));
  EXPECT_TRUE(visor.llamadas.empty());
}

TEST_F(AjustesVisor, EditionChangeAppliesOnce) {
  static std::vector<std::string> iconos;
  iconos.clear();
  TVisor_Vornalis::THooksConfig h;
  h.iconoAplicacion = [](void*, const char* file) { iconos.push_back(fs::path(file).filename().string()); };
  visor.SetHooksConfig(h);
  config_->ProgrammType = 1;
  visor.Actu_ProgrammType();
  visor.Actu_ProgrammType();
  config_->ProgrammType = 0;
  visor.Actu_ProgrammType();
  EXPECT_EQ(iconos, (std::vector<std::string>{"Icon_Terv.ico", "Icon_Syla.ico"}));
  EXPECT_EQ(visor.llamadas, (std::vector<std::string>{"titulo", "titulo"}));
}

TEST_F(AjustesVisor, AboutAndLanguageGoToTheWindowAndTheUsageEvents) {
  static std::vector<std::string> pasos;
  pasos.clear();
  TVisor_Vornalis::THooksConfig h;
  h.form = &visor;
  h.muestraAbout = [](void* f, TVisor_Vornalis& v) { pasos.push_back(f == &v ? "about" : "about?"); };
  h.traduceTodo = [](void*) { pasos.push_back("traduce"); };
  visor.SetHooksConfig(h);
  visor.SetHookEventoUso(
      [](void*, const char* evento, const TVisor_Vornalis::TSegmentosUso& s) {
        std::string line = evento;
        for (const auto& [k, v] : s) line += " " + k + "=" + v;
        pasos.push_back(line);
      },
      nullptr);
  visor.Click_Command_Ayuda_About();
  visor.Cambia_Idioma(IdiomaDefGPS.NumIdioma());
  const std::string idioma = IdiomaDefGPS.Nombre_Idioma(IdiomaDefGPS.NumIdioma()).c_str();
  EXPECT_EQ(pasos, (std::vector<std::string>{"about", "OpenHelp Option=About", "traduce",
                                             "LanguageChanged Language=" + idioma}));
}

TEST_F(AjustesVisor, UnknownFieldListIsOnlyAWarning) {
  struct Avisos {
    std::vector<std::string> textos;
    static void Show(void* d, void*, int code, const char* text, int flags) {
      static_cast<Avisos*>(d)->textos.push_back(std::to_string(code) + " " + std::to_string(flags) + " " + text);
    }
  } avisos;
  GetCallbackWarningsVornalis().SetDisplay(&Avisos::Show, &avisos, nullptr);
  visor.Click_Command_Options_Edit_Campos("Campos_Hint_Track");
  visor.Click_Command_Options_Edit_Campos("Nope");
  GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr);
  EXPECT_EQ(avisos.textos,
            std::vector<std::string>{"33013 4 Click_Command_Options_Edit_Campos parametro erroneo: Nope"});
}

// Undo reports a change only when a step was undone.
TEST_F(AjustesVisor, UndoReportsAChangeOnlyWhenAStepWasUndone) {
  struct VisorUndo : VisorAjustes {
    TUndoEditElementoGPS* GetUndo() override { return &pila; }
    void Modificado_Objetos(bool, TElementoGPS* e, int flags) override {
      llamadas.push_back(e == nullptr && flags == 0 ? "modificado" : "modificado?");
    }
    TUndoEditElementoGPS pila;
  } v;
  struct Paso : TUndoVirtual {
    bool Undo() override { return true; }
  };
  v.Click_Command_Edit_Undo();
  EXPECT_TRUE(v.llamadas.empty());
  ASSERT_TRUE(v.pila.Empila_UndoV(new Paso));
  v.Click_Command_Edit_Undo();
  EXPECT_EQ(v.llamadas, std::vector<std::string>{"modificado"});
  v.Click_Command_Edit_Undo();
  EXPECT_EQ(v.llamadas.size(), 1u);
}

// The options description opened in the desktop's editor: read again only
// when the editor changed it.
TEST_F(AjustesVisor, EditedOptionsDescriptionIsReadAgain) {
  struct VisorDatos : VisorAjustes {
    void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados) override {
      llamadas.push_back(e == GetConfigManagerMain(false) ? "opciones" : "otro");
    }
  } v;
  TempFolder d;
  const fs::path cxml = fs::path(d.path()) / "options.cxml";
  std::ofstream(cxml) << "<TConfigManager name=\"\"><TConfigManager name=\"A\" id=\"a\"/></TConfigManager>";
  const fs::path script = fs::path(d.path()) / "editor";
  std::ofstream(script) << "#!/bin/sh\n[ \"$1\" = \"keep\" ] && exit 0\n"
                           "printf '<TConfigManager name=\"\"><TConfigManager name=\"A\" id=\"a\"/>"
                           "<TConfigManager name=\"B\" id=\"b\"/></TConfigManager>' > \"$2\"\n";
  fs::permissions(script, fs::perms::owner_all);
  TConfigManagerMain* m = v.GetConfigManagerMain(true);
  m->SetXMLOptionsPath(TStringNomFitx(cxml.c_str()));
  TStringErr err;
  m->Vacia();
  ASSERT_TRUE(m->Load_XML(err)) << err.c_str();
  ASSERT_EQ(m->pages.Numero(), 1);
  const char* previo = std::getenv("VISUAL");
  const std::string guardado = previo ? previo : "";
  setenv("VISUAL", (script.string() + " keep").c_str(), 1);
  v.Click_Command_Options_EditXML(nullptr);
  EXPECT_TRUE(v.llamadas.empty());
  setenv("VISUAL", (script.string() + " write").c_str(), 1);
  v.Click_Command_Options_EditXML(nullptr);
  if (previo) setenv("VISUAL", guardado.c_str(), 1); else unsetenv("VISUAL");
  EXPECT_EQ(m->pages.Numero(), 2);
  EXPECT_EQ(v.llamadas, std::vector<std::string>{"opciones"});
}

// ---- The backup of the settings files ----

class CopiaConfiguracion : public ::testing::Test {
 protected:
  void Escribe(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  bool Copia() { return Copia_Datos_Configuracion(DString(src.c_str()), DString(dst.c_str())); }
  TempFolder dir;
  fs::path src = fs::path(dir.path()) / "data", dst = fs::path(dir.path()) / "backup";
};

TEST_F(CopiaConfiguracion, CopiesOnlySettingsFilesAndDropsEmptyOnes) {
  Escribe(src / "gps.ini", "[A]\nb=1\n");
  Escribe(src / "GPS_old.INI", "old");
  Escribe(src / "lista.gwpt", "w");
  Escribe(src / "Libro.MDB", "db");
  Escribe(src / "registry.ini", "r");
  Escribe(src / "notes.txt", "n");
  Escribe(src / "gps2.ini", "");
  Escribe(dst / "gps2.ini", "");
  ASSERT_TRUE(Copia());
  EXPECT_EQ(Lee(dst / "gps.ini"), "[A]\nb=1\n");
  EXPECT_EQ(Lee(dst / "GPS_old.INI"), "old");
  EXPECT_EQ(Lee(dst / "lista.gwpt"), "w");
  EXPECT_EQ(Lee(dst / "Libro.MDB"), "db");
  EXPECT_FALSE(fs::exists(dst / "registry.ini"));
  EXPECT_FALSE(fs::exists(dst / "notes.txt"));
  // An empty source is neither copied nor a failure; an empty copy goes.
  EXPECT_FALSE(fs::exists(dst / "gps2.ini"));
  for (const auto& e : fs::directory_iterator(dst)) EXPECT_NE(e.path().extension(), ".tmp");
}

TEST_F(CopiaConfiguracion, IdenticalFilesAreLeftAloneAndChangedOnesReplaced) {
  Escribe(src / "gps.ini", "same");
  Escribe(src / "gps1.ini", "new text");
  Escribe(dst / "gps.ini", "same");
  Escribe(dst / "gps1.ini", "old");
  const auto antes = fs::last_write_time(dst / "gps.ini");
  fs::last_write_time(dst / "gps.ini", antes - std::chrono::hours(1));
  const auto marcado = fs::last_write_time(dst / "gps.ini");
  ASSERT_TRUE(Copia());
  EXPECT_EQ(fs::last_write_time(dst / "gps.ini"), marcado);
  EXPECT_EQ(Lee(dst / "gps1.ini"), "new text");
}

TEST_F(CopiaConfiguracion, MissingSourceOrUnmakeableDestinationFails) {
  EXPECT_FALSE(Copia());
  Escribe(src / "gps.ini", "x");
  Escribe(fs::path(dir.path()) / "file", "x");
  dst = fs::path(dir.path()) / "file" / "backup";
  EXPECT_FALSE(Copia());
}

}  // namespace
