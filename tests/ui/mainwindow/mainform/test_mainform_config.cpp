// The option and help commands through the main form: the options window
// made once and offered commands while it shows, and the about window run
// modally.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <memory>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/dialogs/topforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/modales/about.h"
#include "ui/mainwindow/modales/opciones.h"

namespace config_test {

class ComandasConfig : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    config = AjustesDePrueba(dir);
    PonAjustePrueba("Windows", "Mostrar_Aviso_Cerrar", "0");
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    s.guardarTodo = [](bool) { return true; };
    Instala_Servicios_Visor(s);
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
  }
  void TearDown() override {
    delete Form_Opciones_New;
    form.reset();
    pump.Pump();
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  void Ejecuta(int id, const char* param = "") {
    TCommandVornalisadv c(TComandasVornalis(id), param);
    form->Ejecuta_Comanda(c);
  }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
};

TEST_F(ComandasConfig, OptionsWindowIsMadeOnceAndStaysForTheRun) {
  ASSERT_EQ(Form_Opciones_New, nullptr);
  const int antes = TopForms.Numero();
  Ejecuta(501);
  ASSERT_NE(Form_Opciones_New, nullptr);
  TForm_Opciones_New* primera = Form_Opciones_New;
  EXPECT_TRUE(primera->isVisible());
  EXPECT_EQ(primera->Raiz(), form->Visor()->GetConfigManagerMain(false));
  EXPECT_EQ(TopForms.Numero(), antes + 1);
  Ejecuta(501);
  EXPECT_EQ(Form_Opciones_New, primera);
  EXPECT_EQ(TopForms.Numero(), antes + 1);
  primera->close();
  EXPECT_FALSE(primera->isVisible());
  EXPECT_EQ(TopForms.Numero(), antes);
}

TEST_F(ComandasConfig, AboutRunsModallyWithTheController) {
  static bool visto;
  visto = false;
  QTimer::singleShot(0, [] {
    auto* about = dynamic_cast<TForm_YoAbout*>(QApplication::activeModalWidget());
    visto = about && about->visor && about->Activado();
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  Ejecuta(1504);
  EXPECT_TRUE(visto);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace config_test
