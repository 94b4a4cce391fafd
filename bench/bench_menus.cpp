// The main window's global refresh of checked and enabled states over the
// menu bar and toolbars built from the shipped command lists of every
// edition, against the same state query written onto plain QActions.
#include <benchmark/benchmark.h>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/files/nom_fitx.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/toolbars/marco/marco.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/qt_bench.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_ventana.h"

namespace {

// Every third command checked, every fifth disabled; the answers flip with
// each round so that every refresh has work to do.
class VisorBench : public TVisor_Vornaliswin {
 public:
  explicit VisorBench(TAForm_VeduzIZU* f) : TVisor_Vornaliswin(f) {}
  int ronda = 0;
  void Obten_Estado_Boton_2(TCommandVornalisadv& c, int& tipo, int& marcado, bool& visible, bool& activo) override {
    const int n = static_cast<int>(c.comanda) + ronda;
    tipo = 0;
    marcado = n % 3 == 0;
    visible = true;
    activo = n % 5 != 0;
  }
};

int Cuenta(const TVectorComandas& l) {
  int n = 0;
  for (int i = 0; i < l.Numero(); ++i) n += 1 + (l[i].subMenu ? Cuenta(*l[i].subMenu) : 0);
  return n;
}

struct Escena {
  TempFolder dir;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  std::vector<std::unique_ptr<TVectorComandas>> listas;
  std::vector<TComandasVornalis> comandas;  // every item, for the reference
  int items = 0;

  Escena() {
    config = AjustesVentana(dir);
    Config->PonValorStr("General", "Start_Offline", "1", false);
    TServiciosVisor sv;
    sv.idiomaCargado = true;
    Instala_Servicios_Visor(sv);
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorBench(f); });
    form = std::make_unique<TAForm_VeduzIZU>();
    form->FormCreate();

    int barra = 0;
    for (const auto& edicion : std::filesystem::directory_iterator(VORNALIS_RESOURCES "/commands")) {
      for (const auto& f : std::filesystem::directory_iterator(edicion.path())) {
        if (f.path().extension() != ".cxml") continue;
        auto l = std::make_unique<TVectorComandas>();
        TStringErr error;
        if (!l->Lee(TStringNomFitx(f.path().c_str()), error)) continue;
        const std::string nombre = f.path().filename().string();
        const bool menu = nombre.rfind("main", 0) == 0;
        if (menu && GetVectorComandas_porTipo(tcMain)->Numero() == 0) {
          *GetVectorComandas_porTipo(tcMain) = *l;
        } else if (!menu && nombre.rfind("Popup", 0) != 0 && nombre.rfind("keys", 0) != 0) {
          TFrame_ToolBarVorna* t = barra % 2 ? form->Frame_Tools_2 : form->Frame_Tools_1;
          t->Crea_Botones(barra / 2, 0, l.get(), form->Visor(), 24, false, true, 38, true);
          ++barra;
        } else {
          continue;
        }
        items += Cuenta(*l);
        Junta(*l);
        listas.push_back(std::move(l));
      }
    }
    form->Configura_Menu_Ppal();
  }
  ~Escena() {
    form.reset();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
    Instala_Servicios_Visor({});
    GetVectorComandas_porTipo(tcMain)->Vacia();
    Config = nullptr;
  }
  void Junta(const TVectorComandas& l) {
    for (int i = 0; i < l.Numero(); ++i) {
      comandas.push_back(l[i].comanda);
      if (l[i].subMenu) Junta(*l[i].subMenu);
    }
  }
};

// Made on first use and freed before the application goes.
std::unique_ptr<Escena> g_escena;
Escena& LaEscena() {
  if (!g_escena) g_escena = std::make_unique<Escena>();
  return *g_escena;
}

void ActuChecksGlobal(benchmark::State& state) {
  Escena& e = LaEscena();
  auto* visor = static_cast<VisorBench*>(e.form->Visor());
  for (auto _ : state) {
    ++visor->ronda;
    e.form->Actu_Checks_Global(nullptr, false);
  }
  state.counters["items"] = e.items;
}

void QActionsPlanas(benchmark::State& state) {
  Escena& e = LaEscena();
  auto* visor = static_cast<VisorBench*>(e.form->Visor());
  QMenuBar barra;
  QMenu menu;
  barra.addMenu(&menu);
  std::vector<QAction*> acciones;
  for (size_t i = 0; i < e.comandas.size(); ++i) {
    QAction* a = menu.addAction(QStringLiteral("item"));
    a->setCheckable(true);
    acciones.push_back(a);
  }
  for (auto _ : state) {
    ++visor->ronda;
    for (size_t i = 0; i < acciones.size(); ++i) {
      const TVisor_Vornalis::TEstadoBoton s = visor->Estado_Boton(e.comandas[i], DString());
      acciones[i]->setVisible(s.visible);
      acciones[i]->setEnabled(s.activo);
      acciones[i]->setChecked(s.marcado != 0);
    }
  }
  state.counters["items"] = static_cast<double>(acciones.size());
}

}  // namespace

BENCHMARK(ActuChecksGlobal)->Unit(benchmark::kMicrosecond);
BENCHMARK(QActionsPlanas)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  IDC::SetDefaultScreenScale(1.0f);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Global state refresh / plain QActions", {{"ActuChecksGlobal", "QActionsPlanas"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_escena.reset();
  return 0;
}
