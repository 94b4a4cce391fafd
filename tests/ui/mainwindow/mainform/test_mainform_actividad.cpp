// The activity monitor of the main window: the third status panel while
// maps load or the cloud syncs, the repaints it asks for and its timer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "elements/mapset/cjtocharts.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/messagebox.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace actividad_test {

int repintados = 0;
std::vector<std::string> avisos;
bool nubeOcupada = false;

class Actividad : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    repintados = 0;
    avisos.clear();
    nubeOcupada = false;
    config = AjustesDePrueba(dir);
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    Instala_Servicios_Visor(s);
    boxPrevio = Get_Application_MessageBox();
    Set_Application_MessageBox([](const char*, const char*, int) { return 1; });
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char* text, const char*, int) {
      avisos.push_back(text);
      return 1;
    };
    Set_MessageBoxGPS_Boxes(boxes);
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
    form->Visor()->SetHookInvalidateAll([](void*, TTipoInvalidate*) { ++repintados; }, nullptr);
    TAForm_VeduzIZU::TServiciosNube nube;
    nube.syncOcupado = [] { return nubeOcupada; };
    nube.progreso = [](double& p, DString& t) {
      p = 30.6;
      t = "Cloud sync";
    };
    TAForm_VeduzIZU::Instala_Servicios_Nube(nube);
    // Whatever the start left running is reviewed away first.
    form->Revisa_ThreadsCharts(false);
    repintados = 0;
  }
  void TearDown() override {
    Charts().Quita_Proceso(&monitor);
    TVisorVornalisFormat_Cache::SetDownloadsOk(true);
    TVisorVornalisFormat_Cache::SetBusy(false);
    TAForm_VeduzIZU::Instala_Servicios_Nube({});
    form.reset();
    pump.Pump();
    Set_MessageBoxGPS_Boxes({});
    Set_Application_MessageBox(boxPrevio);
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  TCjtoCharts& Charts() { return form->Datos()->charts; }
  void Loading(int percent) {
    monitor.Start(100);
    monitor.SetNpasos(percent);
    monitor.text = "Loading maps";
    Charts().Registra_Proceso(&monitor);
  }
  QString Panel() const { return form->StatusPanels[2]->text(); }
  bool TimerOn() const { return form->TimerMonitorProcesosCharts->isActive(); }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  TApplicationMessageBoxFn boxPrevio = nullptr;
  TMonitorProc monitor;
};

TEST_F(Actividad, LoadingMapsShowTheirTextAndPercentOnlyBetweenTheEnds) {
  struct Case {
    int percent;
    const char* panel;
  } const cases[] = {{45, "Loading maps 45%"}, {100, "Loading maps"}, {1, "Loading maps"}, {2, "Loading maps 2%"},
                     {99, "Loading maps"}};
  for (const Case& c : cases) {
    Loading(c.percent);
    form->Revisa_ThreadsCharts(false);
    EXPECT_EQ(Panel(), c.panel) << c.percent;
    EXPECT_EQ(form->Visor()->porcentajeTrabajo, c.percent);
    EXPECT_TRUE(form->Visor()->trabajando);
    EXPECT_TRUE(TimerOn());
  }
  EXPECT_GT(repintados, 0);
}

TEST_F(Actividad, FinishedWorkEmptiesThePanelAndStopsTheTimer) {
  Loading(45);
  form->Revisa_ThreadsCharts(false);
  ASSERT_TRUE(TimerOn());
  monitor.finished = true;
  repintados = 0;
  form->TimerMonitorProcesosChartsTimer(nullptr);
  EXPECT_EQ(Panel(), "");
  EXPECT_EQ(form->Visor()->porcentajeTrabajo, 0);
  EXPECT_FALSE(form->Visor()->trabajando);
  EXPECT_FALSE(TimerOn());
  EXPECT_EQ(repintados, 0);
}

TEST_F(Actividad, FailingDownloadsRepaintOnceWhenTheyStartFailing) {
  TVisorVornalisFormat_Cache::SetDownloadsOk(false);
  form->Revisa_ThreadsCharts(false);
  EXPECT_TRUE(form->Visor()->descargasFallan);
  EXPECT_EQ(repintados, 1);
  form->Revisa_ThreadsCharts(false);
  EXPECT_EQ(repintados, 1);
  EXPECT_FALSE(form->Visor()->trabajando);
  EXPECT_FALSE(TimerOn());
}

TEST_F(Actividad, CloudSyncShowsWhenNoMapLoads) {
  nubeOcupada = true;
  form->Revisa_ThreadsCharts(false);
  EXPECT_EQ(Panel(), "Cloud sync 30%");
  EXPECT_TRUE(TimerOn());
  // A loading map takes the panel before the cloud.
  Loading(45);
  form->Revisa_ThreadsCharts(false);
  EXPECT_EQ(Panel(), "Loading maps 45%");
}

TEST_F(Actividad, AStartNoticeShowsOnceOnTheNextReview) {
  Charts().Anyade_Aviso_Inicio("Map data (c) its authors");
  form->Revisa_ThreadsCharts(false);
  form->Revisa_ThreadsCharts(false);
  EXPECT_EQ(avisos, std::vector<std::string>{"Map data (c) its authors"});
}

TEST_F(Actividad, AForcedReviewRunsOnceMoreThenSettles) {
  form->Revisa_ThreadsCharts(true);
  EXPECT_EQ(Panel(), "");
  EXPECT_EQ(repintados, 1);
  EXPECT_TRUE(TimerOn());
  EXPECT_TRUE(form->Visor()->trabajando);
  form->TimerMonitorProcesosChartsTimer(nullptr);
  EXPECT_FALSE(form->Visor()->trabajando);
  EXPECT_FALSE(TimerOn());
}

}  // namespace actividad_test
