// The map view's drawing interface hands its repaints and zoom callbacks to
// the attached 2D map frame, and does nothing before one is attached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "foundation/text/dstring.h"

namespace {

struct Frame2D {
  std::vector<std::string> llamadas;
  std::vector<float> escalas;
  TRectIG ultimoRect{0, 0, 0, 0}, ultimoCliente{0, 0, 0, 0};
  int panelW = 640, panelH = 480;

  static Frame2D& F(void* o) { return *static_cast<Frame2D*>(o); }
  TInterfaceGraficoGPSwin::THooksFrame2D Hooks() {
    TInterfaceGraficoGPSwin::THooksFrame2D k;
    k.owner = this;
    k.invalidate2 = [](void* o, TTipoInvalidate*) { F(o).llamadas.push_back("invalidate"); };
    k.invalidateAll = [](void* o, TTipoInvalidate*) { F(o).llamadas.push_back("invalidateAll"); };
    k.setComboEscala = [](void* o, float e) { F(o).escalas.push_back(e); };
    k.tamanyoPanel = [](void* o, int& w, int& h) {
      w = F(o).panelW;
      h = F(o).panelH;
    };
    k.seleccionaRect = [](void* o, const TRectIG& r) {
      F(o).llamadas.push_back("selecciona");
      F(o).ultimoRect = r;
    };
    k.realizadoSelect = [](void* o, const TRectIG&, const TPointIG&) { F(o).llamadas.push_back("realizadoSelect"); };
    k.realizadoZoomVentana = [](void* o, bool z) { F(o).llamadas.push_back(z ? "zoom:1" : "zoom:0"); };
    k.empilaVistaPrevia = [](void* o) { F(o).llamadas.push_back("empila"); };
    k.animaZoomWindow = [](void* o, const TRectIG& r, const TRectIG& c) {
      F(o).llamadas.push_back("anima");
      F(o).ultimoRect = r;
      F(o).ultimoCliente = c;
    };
    k.porcentajeZoom = [](void*, DString& t) { t = "150%"; };
    return k;
  }
};

TEST(InterfazGraficoWin, WithoutFrameNothingHappens) {
  TInterfaceGraficoGPSwin ig(nullptr);
  EXPECT_FALSE(ig.HayFrame2D());
  ig.Invalidate(nullptr);
  ig.InvalidateAll(nullptr);
  ig.CalculaWH_Window();
  ig.ActuEscala(3.0);
  ig.Realizando_Select();
  ig.Realizado_Zoom_Ventana(true);
  ig.Empila_Vista_Previa();
  ig.Anima_ZoomWindow(TRectIG(1, 2, 3, 4));
  DString t("unchanged");
  ig.GetPorcentajeZoomStr(t);
  EXPECT_EQ(std::string(t.c_str()), "unchanged");
}

TEST(InterfazGraficoWin, ForwardsToTheAttachedFrame) {
  Frame2D frame;
  TInterfaceGraficoGPSwin ig(nullptr);
  ig.SetFrame2D(frame.Hooks());
  EXPECT_TRUE(ig.HayFrame2D());

  ig.CalculaWH_Window();
  const TRectIG cliente = ig.GetClientRect();
  EXPECT_EQ(cliente.right - cliente.left, 640);
  EXPECT_EQ(cliente.bottom - cliente.top, 480);

  ig.ActuEscala(2.5);
  EXPECT_EQ(frame.escalas, std::vector<float>{2.5f});

  ig.rect_select = TRectIG(10, 20, 110, 120);
  ig.Realizando_Select();
  EXPECT_EQ(frame.ultimoRect.right, 110);
  ig.Realizando_Zoom_Window(TRectIG(0, 0, 50, 50), true);
  ig.Realizado_Select(TRectIG(0, 0, 5, 5), TPointIG(5, 5));
  ig.Realizado_Zoom_Ventana(false);
  ig.Empila_Vista_Previa();
  ig.InvalidateAll(nullptr);
  ig.Anima_ZoomWindow(TRectIG(5, 6, 7, 8));
  EXPECT_EQ(frame.ultimoRect.left, 5);
  EXPECT_EQ(frame.ultimoCliente.right, 640);
  const std::vector<std::string> esperado = {"selecciona", "invalidate",    "invalidate", "realizadoSelect",
                                             "zoom:0",     "empila", "invalidateAll", "anima"};
  EXPECT_EQ(frame.llamadas, esperado);

  DString t;
  ig.GetPorcentajeZoomStr(t);
  EXPECT_EQ(std::string(t.c_str()), "150%");

  ig.SetFrame2D({});  // detached again
  ig.Invalidate(nullptr);
  EXPECT_EQ(frame.llamadas.size(), esperado.size());
}

TEST(InterfazGraficoWin, BindingOwnsTheInterfaceOfItsForm) {
  auto* form = reinterpret_cast<TAForm_VeduzIZU*>(0x1000);  // only compared
  TVisor_Vornaliswin visor(form);
  EXPECT_EQ(visor.GetForm(), form);
  EXPECT_EQ(visor.GetInterfazGrafico().GetForm(), form);
  EXPECT_FALSE(visor.GetInterfazGrafico().HayFrame2D());
}

}  // namespace
