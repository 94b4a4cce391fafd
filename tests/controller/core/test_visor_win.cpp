// The window binding: messages routed to the main window, the paint-box
// hit test, the video-size answer and the stepwise resize of the map view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/dstring.h"

namespace {

// The main form and its 2D map frame as the tests play them.
struct FormaDoble {
  struct Post {
    unsigned msg;
    long long first, second;
  };
  std::vector<Post> posts;
  std::vector<std::string> textosAPI;
  std::vector<long long> plays;
  std::vector<TTipoInvalidate*> repintados;
  std::vector<std::pair<int, int>> pasos;
  int w = 300, h = 200;
  int pbW = 100, pbH = 80, pbX0 = 10, pbY0 = 20;
  bool max = false, restaurada = false;
  bool ok = true;
  int eleccion = 0;
  std::vector<std::string> etiquetas;

  static FormaDoble& F(void* o) { return *static_cast<FormaDoble*>(o); }

  TVisor_Vornaliswin::THooksVentana Hooks() {
    TVisor_Vornaliswin::THooksVentana k;
    k.owner = this;
    k.postMessage = [](void* o, unsigned msg, long long a, long long b) {
      F(o).posts.push_back({msg, a, b});
      if (msg == TVisor_Vornaliswin::kMsgEventoAPI) {
        auto* t = reinterpret_cast<DString*>(b);
        F(o).textosAPI.emplace_back(t->c_str());
        delete t;
      }
    };
    k.iniciaPlay = [](void* o, long long a) { F(o).plays.push_back(a); };
    k.maximizado = [](void* o) { return F(o).max; };
    k.restaura = [](void* o) {
      F(o).max = false;
      F(o).restaurada = true;
    };
    k.tamanyoVista = [](void* o, int& w, int& h) {
      w = F(o).w;
      h = F(o).h;
    };
    k.resizeTo = [](void* o, int dx, int dy, int flag) {
      EXPECT_EQ(flag, 1);
      F(o).pasos.emplace_back(dx, dy);
      F(o).w += dx;
      F(o).h += dy;
    };
    k.screenToPaintBox = [](void* o, int sx, int sy, int& x, int& y) {
      x = sx - F(o).pbX0;
      y = sy - F(o).pbY0;
    };
    k.tamanyoPaintBox = [](void* o, int& w, int& h) {
      w = F(o).pbW;
      h = F(o).pbH;
    };
    k.preguntaRadios = [](void* o, const char*, const char*, const char* const* labels, int n, int& choice) {
      EXPECT_EQ(choice, 0);  // first choice preselected
      for (int i = 0; i < n; ++i) F(o).etiquetas.emplace_back(labels[i]);
      choice = F(o).eleccion;
      return F(o).ok;
    };
    return k;
  }
};

class VisorWin : public ::testing::Test {
 protected:
  void SetUp() override {
    visor.SetHooksVentana(forma.Hooks());
    visor.SetHookInvalidateAll([](void* o, TTipoInvalidate* t) { FormaDoble::F(o).repintados.push_back(t); },
                               &forma);
  }
  FormaDoble forma;
  TVisor_Vornaliswin visor;
};

TEST_F(VisorWin, RoutesOnlyItsOwnMessageNumbers) {
  visor.PostMessageW(5202, 7, 9);
  ASSERT_EQ(forma.posts.size(), 1u);
  EXPECT_EQ(forma.posts[0].msg, 5202u);
  EXPECT_EQ(forma.posts[0].first, 7);
  EXPECT_EQ(forma.posts[0].second, 9);

  visor.PostMessageW(5598, 0, 0);
  ASSERT_EQ(forma.repintados.size(), 1u);
  ASSERT_NE(forma.repintados[0], nullptr);
  EXPECT_TRUE(forma.repintados[0]->todo);

  long long tiempo = 1234;
  visor.PostMessageW(5599, reinterpret_cast<long long>(&tiempo), 0);
  ASSERT_EQ(forma.plays.size(), 1u);
  EXPECT_EQ(*reinterpret_cast<long long*>(forma.plays[0]), 1234);

  for (unsigned otro : {0u, 5201u, 5203u, 5597u, 5600u, 17698u}) visor.PostMessageW(otro, 1, 2);
  EXPECT_EQ(forma.posts.size(), 1u);
  EXPECT_EQ(forma.repintados.size(), 1u);
  EXPECT_EQ(forma.plays.size(), 1u);
}

TEST_F(VisorWin, CommandEventReachesWindowWithItsOwnCopy) {
  {
    DString texto("open=track.gpx");
    EXPECT_TRUE(visor.OnEventoAPI(42, texto));
    texto = "changed after posting";
  }
  ASSERT_EQ(forma.posts.size(), 1u);
  EXPECT_EQ(forma.posts[0].msg, 17698u);
  EXPECT_EQ(forma.posts[0].first, 42);
  ASSERT_EQ(forma.textosAPI.size(), 1u);
  EXPECT_EQ(forma.textosAPI[0], "open=track.gpx");
}

TEST(VisorWinSinVentana, NothingHappensWithoutHooks) {
  TVisor_Vornaliswin visor;
  long long t = 0;
  visor.PostMessageW(5202, 1, 2);
  visor.PostMessageW(5598, 0, 0);
  visor.PostMessageW(5599, reinterpret_cast<long long>(&t), 0);
  visor.SetTitulo();
  visor.SetStatusBarRivezoRud("x");
  visor.Actu_Checks_Global(true);
  visor.ModificadoAreaSubtrack();
  visor.Resize_Frame2D(10, 10);
  EXPECT_EQ(visor.GetVideo(), nullptr);
  int x = -5, y = -5;
  EXPECT_FALSE(visor.ScreenToClientIG(3, 3, x, y));
  int w = 1, h = 2, fps = 3;
  EXPECT_EQ(visor.Pregunta_Size_VideoRec(w, h, fps), 0);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(visor.Get_hWnd_Ppal(), 0u);
  visor.Repinta_Ventana_Miniatura();
  visor.Actu_Cursor_Arrow();
  visor.Anula_ZoomPan();
  visor.SetCursor(3);
  EXPECT_EQ(visor.Click_Command_Vistas_Ver_Lupa(1), 0);
  EXPECT_EQ(visor.GetNFrame2D(), -1);
  EXPECT_FALSE(visor.Calibrando_Usar_Cruz());
}

TEST(VisorWinFrame, FrameOperationsReachTheFrame) {
  struct Registro {
    std::vector<std::string> llamadas;
    bool cruz = true;
  } r;
  TVisor_Vornaliswin::THooksVentana k;
  k.owner = &r;
  k.hWndPpal = [](void*) -> uintptr_t { return 77; };
  k.repintaMiniatura = [](void* o) { static_cast<Registro*>(o)->llamadas.push_back("miniatura"); };
  k.actuCursorArrow = [](void* o) { static_cast<Registro*>(o)->llamadas.push_back("arrow"); };
  k.anulaZoomPan = [](void* o) { static_cast<Registro*>(o)->llamadas.push_back("anula"); };
  k.verLupa = [](void*, int p) { return p * 10; };
  k.nFrame = [](void*) { return 2; };
  k.setCursor = [](void* o, int c) { static_cast<Registro*>(o)->llamadas.push_back("cursor" + std::to_string(c)); };
  k.usarCursorCruz = [](void* o) { return static_cast<Registro*>(o)->cruz; };
  TVisor_Vornaliswin visor;
  visor.SetHooksVentana(k);
  EXPECT_EQ(visor.Get_hWnd_Ppal(), 77u);
  visor.Repinta_Ventana_Miniatura();
  visor.Actu_Cursor_Arrow();
  visor.Anula_ZoomPan();
  visor.SetCursor(-3);
  EXPECT_EQ(r.llamadas, (std::vector<std::string>{"miniatura", "arrow", "anula", "cursor-3"}));
  EXPECT_EQ(visor.Click_Command_Vistas_Ver_Lupa(4), 40);
  EXPECT_EQ(visor.GetNFrame2D(), 2);
  EXPECT_TRUE(visor.Calibrando_Usar_Cruz());
  r.cruz = false;
  EXPECT_FALSE(visor.Calibrando_Usar_Cruz());
}

TEST_F(VisorWin, ScreenPointInsideOnlyStrictlyWithinPaintBox) {
  struct Caso {
    int vx, vy;  // in paint-box coordinates
    bool dentro;
  };
  const Caso casos[] = {
      {0, 40, false},  {40, 0, false},  {1, 1, true},   {99, 79, true},
      {100, 40, false}, {40, 80, false}, {-1, 40, false}, {50, 40, true},
  };
  for (const Caso& c : casos) {
    int x = -99, y = -99;
    EXPECT_EQ(visor.ScreenToClientIG(c.vx + forma.pbX0, c.vy + forma.pbY0, x, y), c.dentro) << c.vx << "," << c.vy;
    EXPECT_EQ(x, c.vx);
    EXPECT_EQ(y, c.vy);
  }
}

TEST_F(VisorWin, VideoSizeChoices) {
  struct Caso {
    bool ok;
    int eleccion;
    int resultado, w, h, fps;
  };
  const Caso casos[] = {
      {true, 0, 1, 160, 120, 15},  {true, 1, 1, 320, 240, 25},   {true, 2, 1, 382, 288, 25},
      {true, 3, 1, 720, 576, 25},  {true, 4, 1, 1280, 720, 25},  {true, -1, 2, 7, 8, 9},
      {false, 2, 0, 7, 8, 9},
  };
  for (const Caso& c : casos) {
    forma.ok = c.ok;
    forma.eleccion = c.eleccion;
    int w = 7, h = 8, fps = 9;
    EXPECT_EQ(visor.Pregunta_Size_VideoRec(w, h, fps), c.resultado) << c.eleccion;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(fps, c.fps);
  }
  ASSERT_GE(forma.etiquetas.size(), 5u);
  EXPECT_EQ(forma.etiquetas[0], "160x120 4:3  15 f/s");
  EXPECT_EQ(forma.etiquetas[2], "382x288 4:3  25 f/s");
  EXPECT_EQ(forma.etiquetas[4], "1280x720 16:9 25 f/s");
}

TEST_F(VisorWin, ResizeHalvesLargeStepsAndTakesSmallOnesWhole) {
  visor.Resize_Frame2D(forma.w + 50, forma.h);
  const std::vector<std::pair<int, int>> esperado = {{25, 0}, {12, 0}, {6, 0}, {7, 0}};
  EXPECT_EQ(forma.pasos, esperado);
  EXPECT_EQ(forma.w, 350);
}

TEST_F(VisorWin, ResizeShrinksAndRestoresMaximisedFormFirst) {
  forma.max = true;
  visor.Resize_Frame2D(forma.w - 21, forma.h - 3);
  EXPECT_TRUE(forma.restaurada);
  ASSERT_FALSE(forma.pasos.empty());
  EXPECT_EQ(forma.pasos[0], std::make_pair(-10, -3));  // -21 halves towards zero
  EXPECT_EQ(forma.w, 279);
  EXPECT_EQ(forma.h, 197);
}

TEST_F(VisorWin, ResizeGivesUpAfterTwentyRounds) {
  // A view that never grows.
  auto k = forma.Hooks();
  k.resizeTo = [](void* o, int dx, int dy, int) { FormaDoble::F(o).pasos.emplace_back(dx, dy); };
  visor.SetHooksVentana(k);
  visor.Resize_Frame2D(forma.w + 100, forma.h);
  EXPECT_EQ(forma.pasos.size(), 20u);
}

TEST_F(VisorWin, FormHooksReceiveTheirArguments) {
  struct Registro {
    int titulos = 0, subtracks = 0;
    std::vector<bool> checks;
    std::string status;
    int video = 5;
  } r;
  TVisor_Vornaliswin::THooksVentana k;
  k.owner = &r;
  k.setTitulo = [](void* o) { ++static_cast<Registro*>(o)->titulos; };
  k.modificadoAreaSubtrack = [](void* o) { ++static_cast<Registro*>(o)->subtracks; };
  k.actuChecksGlobal = [](void* o, bool f) { static_cast<Registro*>(o)->checks.push_back(f); };
  k.setStatusBarRivezoRud = [](void* o, const char* t) { static_cast<Registro*>(o)->status = t; };
  k.getVideo = [](void* o) -> void* { return &static_cast<Registro*>(o)->video; };
  visor.SetHooksVentana(k);
  visor.SetTitulo();
  visor.ModificadoAreaSubtrack();
  visor.Actu_Checks_Global(false);
  visor.Actu_Checks_Global(true);
  visor.SetStatusBarRivezoRud("REC 00:12");
  EXPECT_EQ(r.titulos, 1);
  EXPECT_EQ(r.subtracks, 1);
  EXPECT_EQ(r.checks, (std::vector<bool>{false, true}));
  EXPECT_EQ(r.status, "REC 00:12");
  EXPECT_EQ(visor.GetVideo(), &r.video);
}

TEST(TituloVorna, NamesTheOpenFilesAfterTheProgramName) {
  const std::string programa = IdiomaDefGPS.secVeduzIZU[1].c_str();
  const std::string m10 = IdiomaDefGPS.secMapas[10].c_str();
  const std::string m48 = IdiomaDefGPS.secMapas[48].c_str();
  const std::string b59 = IdiomaDefGPS.secBalizas[59].c_str();
  TVisor_Vornalis::TPartesTitulo soloBalizas;
  soloBalizas.ficheroBalizas = "peaks.wpt";
  TVisor_Vornalis::TPartesTitulo mapa;
  mapa.hayMapa = true;
  mapa.ficheroMapa = "valley.rmap";
  mapa.nombreMapa = "Valley";
  mapa.mapaVacio = false;
  TVisor_Vornalis::TPartesTitulo mapaVacio = mapa;
  mapaVacio.mapaVacio = true;
  struct Caso {
    const TVisor_Vornalis::TPartesTitulo* partes;
    bool calibrando, local;
    std::string esperado;
  };
  const TVisor_Vornalis::TPartesTitulo nada;
  const Caso casos[] = {
      {&nada, false, false, programa},
      {&nada, true, true, programa + " [ModoLocal]"},
      {&soloBalizas, false, false, programa + " " + b59 + ":  peaks.wpt"},
      {&mapa, false, false, programa + " " + m10 + " Valley"},
      {&mapa, true, false, programa + " " + m48 + " valley.rmap " + m10 + " Valley"},
      {&mapaVacio, false, true, programa + " [ModoLocal]"},
  };
  for (const Caso& c : casos) {
    DString t;
    TVisor_Vornalis::ComponTitulo(*c.partes, c.calibrando, c.local, t);
    EXPECT_EQ(std::string(t.c_str()), c.esperado);
  }
}

TEST(TituloVorna, AsksTheDocumentLayerAndTheCalibrationMode) {
  TVisor_Vornaliswin visor;
  DString t;
  visor.GetTituloVorna(t);
  EXPECT_EQ(std::string(t.c_str()), std::string(IdiomaDefGPS.secVeduzIZU[1].c_str()));
  visor.SetHookPartesTitulo(
      [](void*, TVisor_Vornalis::TPartesTitulo& p) {
        p.hayMapa = true;
        p.ficheroMapa = "m.rmap";
      },
      nullptr);
  visor.SetEstado(ewmCalibrarMapa);
  visor.GetTituloVorna(t);
  EXPECT_EQ(std::string(t.c_str()), std::string(IdiomaDefGPS.secVeduzIZU[1].c_str()) + " " +
                                        IdiomaDefGPS.secMapas[48].c_str() + " m.rmap");
}

}  // namespace
