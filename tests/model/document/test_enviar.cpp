// Sending to devices and by mail: what the document sends, the questions it
// asks first, the route slot number it reads, and the failures it shows.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "devices/protocols/facade/protocolos_ordenes.h"
#include "elements/tracks/ruta.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/elemsio.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/document/documento_fixture.h"

namespace test_enviar {

// Distinct texts, so that each message is told by its line.
void Textos(TIdiomaSeccion& sec, std::initializer_list<int> lineas) {
  for (int n : lineas) {
    while (sec.Numero() <= n) sec.Anyade_Linea("", "");
    sec.Modifica_Linea(n, (std::string(sec.name) + " " + std::to_string(n)).c_str());
  }
}

struct Protocolo : TProtocolos::TServicio {
  bool pideRanura = false;
  std::vector<TRuta*> rutas;
  int balizas = 0, vuelos = -1;
  bool Enviar_Balizas(const TBalizas&, TDatosPuertoProt7*) override { return ++balizas; }
  bool Envia_Vuelos(VectorP<TTrack>& t, TDatosPuertoProt7*) override { return (vuelos = t.Numero()) >= 0; }
  bool Enviar_Ruta(TRuta& r, TDatosPuertoProt7*) override {
    rutas.push_back(&r);
    return true;
  }
  bool Activa_TiempoReal(int) override { return false; }
  bool Envia_Posicion_NMEA(VectorP<TDatosGPSActual>&, DString&, bool) override { return false; }
  bool Preguntar_Pos_Guardar_Ruta() override { return pideRanura; }
};

struct Dialogos {
  std::vector<int> respuestas;  // message-box answers, in order
  std::vector<std::string> textos;
  std::vector<int> flags;
  std::string inicial, prompt, titulo, tecleado;
  bool acepta = true;
  int preguntas = 0;
};

int Caja(void* ctx, const char* text, const char* caption, int flags, int, const char*) {
  auto& d = *static_cast<Dialogos*>(ctx);
  d.textos.push_back(text);
  d.flags.push_back(flags);
  EXPECT_STREQ(caption, IdiomaDefGPS.secVeduzIZU[1].c_str());
  if (d.respuestas.empty()) return TElemsIO::kIDOK;
  const int r = d.respuestas.front();
  d.respuestas.erase(d.respuestas.begin());
  return r;
}

bool Entrada(void* ctx, const char* prompt, const char* title, DString& text) {
  auto& d = *static_cast<Dialogos*>(ctx);
  ++d.preguntas;
  d.inicial = text.c_str();
  d.prompt = prompt;
  d.titulo = title;
  text = d.tecleado.c_str();
  return d.acepta;
}

class Enviar : public ::testing::Test {
 protected:
  void SetUp() override {
    Textos(IdiomaDefGPS.secVeduzIZU, {1});
    Textos(IdiomaDefGPS.secRutas, {8, 31});
    IdiomaDefGPS.secRutas.Modifica_Linea(4, "Slot &number");
    Textos(IdiomaDefGPS.secBalizas, {1});
    Textos(IdiomaDefGPS.secComunicaciones, {14, 15, 45, 46});
    TProtocolos::SetServicio(&protocolo);
    doc.SetCallbackMessageBox(&Caja, &dlg);
    doc.SetCallbackInput(&Entrada, &dlg);
  }
  void TearDown() override { TProtocolos::SetServicio(nullptr); }

  TRuta& Ruta(int slot = 0) {
    auto* r = new TRuta(nullptr);
    r->posGuardar = slot;
    doc.rutas.Anyade(*r, -1, true);
    return *r;
  }

  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  Protocolo protocolo;
  Dialogos dlg;
};

TEST_F(Enviar, TheRouteSlotIsReadStrictlyFrom1To20) {
  protocolo.pideRanura = true;
  TRuta& r = Ruta(7);
  struct Caso {
    const char* tecleado;
    int ranura;  // -1: refused
  } casos[] = {{"0", -1}, {"21", -1}, {"abc", -1}, {"", -1}, {"3x", -1}, {"-5", -1},
               {"1", 1},  {"20", 20}, {" 12 ", 12}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    const int antes = r.posGuardar;
    dlg = Dialogos();
    dlg.tecleado = c.tecleado;
    protocolo.rutas.clear();
    doc.Envia_Ruta_GPS(r);
    EXPECT_EQ(dlg.inicial, std::to_string(antes));
    EXPECT_EQ(dlg.prompt, "Slot number");
    EXPECT_EQ(dlg.titulo, "Rutas 8");
    if (c.ranura < 0) {
      ASSERT_EQ(dlg.textos.size(), 1u);
      EXPECT_EQ(dlg.textos[0], "Rutas 31");
      EXPECT_EQ(dlg.flags[0], 16);
      EXPECT_TRUE(protocolo.rutas.empty());
      EXPECT_EQ(r.posGuardar, antes);
    } else {
      EXPECT_TRUE(dlg.textos.empty());
      EXPECT_EQ(protocolo.rutas, std::vector<TRuta*>{&r});
      EXPECT_EQ(r.posGuardar, c.ranura);
    }
  }
}

TEST_F(Enviar, ARouteWithoutSlotOffersAnEmptyFieldAndCancelSendsNothing) {
  protocolo.pideRanura = true;
  TRuta& r = Ruta(0);
  dlg.acepta = false;
  doc.Envia_Ruta_GPS(r);
  EXPECT_EQ(dlg.preguntas, 1);
  EXPECT_EQ(dlg.inicial, "");
  EXPECT_TRUE(protocolo.rutas.empty());
  // A protocol that wants no slot asks nothing.
  protocolo.pideRanura = false;
  doc.Envia_Ruta_GPS(r);
  EXPECT_EQ(dlg.preguntas, 1);
  EXPECT_EQ(protocolo.rutas.size(), 1u);
}

TEST_F(Enviar, SeveralRoutesAskFirst) {
  TRuta& a = Ruta();
  doc.Enviar_Rutas();
  EXPECT_TRUE(dlg.textos.empty());  // one route: no question
  EXPECT_EQ(protocolo.rutas, std::vector<TRuta*>{&a});

  TRuta& b = Ruta();
  struct Caso {
    int respuesta;
    std::vector<std::string> textos;
    size_t enviadas;
  } casos[] = {{TElemsIO::kIDCANCEL, {"Comunicaciones 14"}, 0},
               {TElemsIO::kIDNO, {"Comunicaciones 14", "Comunicaciones 15"}, 0},
               {TElemsIO::kIDYES, {"Comunicaciones 14"}, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    dlg = Dialogos();
    dlg.respuestas = {c.respuesta};
    protocolo.rutas.clear();
    doc.Enviar_Rutas();
    EXPECT_EQ(dlg.textos, c.textos);
    EXPECT_EQ(dlg.flags[0], 35);
    if (dlg.flags.size() > 1) EXPECT_EQ(dlg.flags[1], 64);
    EXPECT_EQ(protocolo.rutas.size(), c.enviadas);
  }
  EXPECT_EQ(protocolo.rutas, (std::vector<TRuta*>{&a, &b}));
}

TEST_F(Enviar, TracksAreSentTogetherAfterTheQuestion) {
  doc.Enviar_Tracks();
  EXPECT_EQ(protocolo.vuelos, -1);  // none loaded: nothing
  for (int i = 0; i < 2; ++i) {
    auto* t = new TTrackPrueba();
    t->AnyadePunto(1.7e9, 2.0, 41.0, 100);
    doc.tracks.Anyade_Trk(*t, -1, true);
  }
  dlg.respuestas = {TElemsIO::kIDNO};
  doc.Enviar_Tracks();
  EXPECT_EQ(dlg.textos, (std::vector<std::string>{"Comunicaciones 45", "Comunicaciones 46"}));
  EXPECT_EQ(protocolo.vuelos, -1);
  dlg.respuestas = {TElemsIO::kIDYES};
  doc.Enviar_Tracks();
  EXPECT_EQ(protocolo.vuelos, 2);
}

TEST_F(Enviar, AnEmptyActiveWaypointFileIsReported) {
  doc.Enviar_Balizas();
  EXPECT_EQ(dlg.textos, std::vector<std::string>{"Balizas 1"});
  EXPECT_EQ(dlg.flags[0], 16);
  EXPECT_EQ(protocolo.balizas, 0);
}

TEST_F(Enviar, HandheldAndBluetoothAreNotAvailable) {
  EXPECT_FALSE(doc.Envia_Archivo_PDA(TStringNomFitx("/data/a.POL"), false, nullptr));
  ASSERT_EQ(dlg.textos.size(), 1u);
  EXPECT_NE(dlg.textos[0].find("not available"), std::string::npos);
  EXPECT_FALSE(doc.Envia_Archivo_BT(TStringNomFitx("/data/a.trk"), "phone"));
}

// A stand-in xdg-email first on PATH records its arguments.
TEST_F(Enviar, MailHandsTheFileToTheMailClient) {
  char plantilla[] = "/tmp/vornalis-mailXXXXXX";
  ASSERT_NE(mkdtemp(plantilla), nullptr);
  const std::string dir = plantilla, args = dir + "/args", adjunto = dir + "/my track.trk";
  std::ofstream(adjunto) << "x";
  {
    std::ofstream s(dir + "/xdg-email");
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args << "'\n";
  }
  chmod((dir + "/xdg-email").c_str(), 0700);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
  EXPECT_TRUE(doc.Envia_Archivo_Email(TStringNomFitx(adjunto.c_str())));
  setenv("PATH", oldPath.c_str(), 1);
  std::ifstream in(args);
  std::vector<std::string> leidos;
  for (std::string l; std::getline(in, l);) leidos.push_back(l);
  EXPECT_EQ(leidos, (std::vector<std::string>{"--subject", "Vornalis Files", "--attach", adjunto}));
  EXPECT_TRUE(dlg.textos.empty());

  // A missing file is shown with the error icon.
  EXPECT_FALSE(doc.Envia_Archivo_Email(TStringNomFitx((dir + "/gone.trk").c_str())));
  ASSERT_EQ(dlg.textos.size(), 1u);
  EXPECT_EQ(dlg.textos[0], "Error in MAPISendMail MAPI_E_ATTACHMENT_NOT_FOUND");
  EXPECT_EQ(dlg.flags[0], 16);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace test_enviar
