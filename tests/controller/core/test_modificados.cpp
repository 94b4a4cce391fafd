// Commands that changed data: what Modificado_Objetos saves and tells, and
// when it stays quiet.
#include <gtest/gtest.h>

#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/coords/rectcoord.h"

namespace {

class VisorMod : public TVisor_Vornalis {
 public:
  std::vector<std::pair<TElementoGPS*, EFlgaDatosModificados>> entregas;
  VisorMod() {
    THooksFormDatos h;
    h.owner = this;
    h.evDatosModificados = [](void* o, TElementoGPS* e, EFlgaDatosModificados f) {
      static_cast<VisorMod*>(o)->entregas.emplace_back(e, f);
    };
    SetHooksFormDatos(h);
  }
  void OnEventoGPS(long long, long long) override {}
};

int guardados = 0;
VisorMod* visorGuardando = nullptr;
size_t entregasAlGuardar = 0;
int guardadosAlGuardar = 0;

class ModificadoObjetos : public ::testing::Test {
 protected:
  VisorMod v;
  TElementoGPS wpt{togBaliza, nullptr};
  void SetUp() override {
    guardados = 0;
    TServiciosVisor s;
    s.guardaDefaultCjt = [](bool quiet) { guardados += quiet ? 100 : 1; };
    Instala_Servicios_Visor(s);
  }
  void TearDown() override { Instala_Servicios_Visor(TServiciosVisor()); }
};

TEST_F(ModificadoObjetos, TellsTheMainFormAndSavesTheWorkspaceOnlyWhenAsked) {
  struct Caso {
    int flags;
    int guardados;
  };
  const Caso casos[] = {{0, 0}, {eDatosModifGuardaWorkspace, 1}, {eDatosModifGuardaWorkspace | 1, 1}};
  for (const Caso& c : casos) {
    guardados = 0;
    v.entregas.clear();
    v.Modificado_Objetos(false, &wpt, c.flags);
    EXPECT_EQ(guardados, c.guardados) << c.flags;  // written without asking
    ASSERT_EQ(v.entregas.size(), 1u);
    EXPECT_EQ(v.entregas[0].first, &wpt);
    EXPECT_EQ(int(v.entregas[0].second), c.flags);
    EXPECT_TRUE(v.repintarVista);
    EXPECT_TRUE(v.redibujarVistaGeneral);
  }
}

TEST(ModificadoObjetosVentana, TheWindowTitleFollowsTheData) {
  TVisor_Vornaliswin v;
  int titulos = 0;
  TVisor_Vornaliswin::THooksVentana h;
  h.owner = &titulos;
  h.setTitulo = [](void* o) { ++*static_cast<int*>(o); };
  v.SetHooksVentana(h);
  v.Modificado_Objetos(false, nullptr, 0);
  EXPECT_EQ(titulos, 1);
}

TEST_F(ModificadoObjetos, QuietWhileTheDataAreSavedBeforeAClear) {
  TServiciosVisor s;
  visorGuardando = &v;
  s.guardarTodo = [](bool) {
    visorGuardando->Modificado_Objetos(false, nullptr, eDatosModifGuardaWorkspace);
    entregasAlGuardar = visorGuardando->entregas.size();
    guardadosAlGuardar = guardados;
    return true;
  };
  s.guardaDefaultCjt = [](bool) { ++guardados; };
  Instala_Servicios_Visor(s);
  v.Clear_All_b(true);
  EXPECT_EQ(entregasAlGuardar, 0u);
  EXPECT_EQ(guardadosAlGuardar, 0);
  // The clear itself tells once the save is over.
  EXPECT_FALSE(v.entregas.empty());
}

TEST_F(ModificadoObjetos, NoNotificationScopesNestAndEnd) {
  {
    TVisor_Vornalis_Comun::TNoDatosModificadosDurante a(v);
    {
      TVisor_Vornalis_Comun::TNoDatosModificadosDurante b(v);
      EXPECT_EQ(v.NoDatosModificados(), 2);
    }
    EXPECT_EQ(v.NoDatosModificados(), 1);
  }
  EXPECT_EQ(v.NoDatosModificados(), 0);
}

}  // namespace
