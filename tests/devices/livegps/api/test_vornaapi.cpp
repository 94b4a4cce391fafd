// The command server's message rules, and the server driven by a client in
// another process, answering from a real document.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devices/livegps/api/vornaapi.h"
#include "devices/livegps/api/vornaapi_ordenes.h"
#include "elements/waypoints/balizas.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/eventogps.h"
#include "foundation/text/stringerr.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/model/document/test_api_documento.h"
#include "tests/temp_folder.h"

extern char** environ;

namespace {

TEST(VornaAPIReglas, MessagesNeedALetterKindABarAndNoNul) {
  struct Caso {
    std::string bytes;
    bool ok;
    char kind;
    const char* payload;
  } casos[] = {
      {"F|0", true, 'F', "0"},
      {"m|", true, 'm', ""},
      {"F|a|b", true, 'F', "a|b"},
      {"F", false, 0, ""},
      {"|F", false, 0, ""},
      {"1|0", false, 0, ""},
      {"FF|0", false, 0, ""},
      {std::string("F|0\0", 4), false, 0, ""},
      {"F|" + std::string(kVornaAPIMaxMensaje - 2, 'x'), true, 'F', nullptr},
      {"F|" + std::string(kVornaAPIMaxMensaje - 1, 'x'), false, 0, ""},
  };
  for (const Caso& c : casos) {
    char kind = 0;
    DString payload;
    EXPECT_EQ(VornaAPI_LeeMensaje(c.bytes.data(), c.bytes.size(), kind, payload), c.ok) << c.bytes.substr(0, 20);
    if (c.ok) {
      EXPECT_EQ(kind, c.kind);
      if (c.payload) {
        EXPECT_STREQ(payload.c_str(), c.payload);
      }
    }
  }
}

TEST(VornaAPIReglas, FieldsDropEmptiesAndKeepQuotedSeparators) {
  std::vector<DString> f;
  VornaAPI_Campos(",a,,\"b,c\",d,", ',', f);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_STREQ(f[1].c_str(), "\"b,c\"");
  VornaAPI_Campos("x|y||z", '|', f);
  EXPECT_EQ(f.size(), 3u);
  VornaAPI_Campos("", ',', f);
  EXPECT_TRUE(f.empty());
}

TEST(VornaAPIReglas, NumbersAreReadStrictly) {
  struct Caso {
    const char* text;
    bool ok;
    double value;
  } casos[] = {
      {"850", true, 850},     {"-3.25", true, -3.25}, {" 2.5 ", true, 2.5}, {"+1e3", true, 1000},
      {"", false, 0},         {"nan", false, 0},      {"NaN", false, 0},    {"inf", false, 0},
      {"-infinity", false, 0}, {"1e400", false, 0},   {"2.5x", false, 0},   {"0x10", false, 0},
      {"1,5", false, 0},      {"- 1", false, 0},
  };
  for (const Caso& c : casos) {
    double v = -1;
    EXPECT_EQ(VornaAPI_Numero(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  int n = -1;
  EXPECT_TRUE(VornaAPI_Entero("", n));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(VornaAPI_Entero("2147483648", n));
  EXPECT_FALSE(VornaAPI_Entero("1.5", n));
}

TEST(VornaAPIReglas, IconNamesStayInsideTheIconFolder) {
  for (const char* ok : {"car.png", "cars/red.png", "a..b.png"}) EXPECT_TRUE(VornaAPI_NombreIcono(ok)) << ok;
  for (const char* no : {"", "/etc/passwd", "../x.png", "a/../../x.png", "a/..", "a//b.png", "./x.png",
                         "c:\\x.png", "..\\x.png", "zip!member", "a\nb"})
    EXPECT_FALSE(VornaAPI_NombreIcono(no)) << no;
}

TEST(VornaAPIReglas, SizesScalesAndPathListsOfTheWindowsSubCommands) {
  struct Tam {
    const char* texto;
    bool ok;
    int w, h;
  } const tams[] = {
      {"640,480", true, 640, 480}, {",480", true, 0, 480}, {"640,", false, 0, 0},
      {"640", false, 0, 0},        {"1,2,3", false, 0, 0}, {"a,2", false, 0, 0},
  };
  for (const Tam& t : tams) {
    int w = -1, h = -1;
    EXPECT_EQ(VornaAPI_Tamanyo(t.texto, w, h), t.ok) << t.texto;
    if (t.ok) EXPECT_EQ(std::make_pair(w, h), std::make_pair(t.w, t.h)) << t.texto;
  }
  // A zoom of n is a scale of 1/n; a tiny one is taken as the scale itself;
  // zero, negative and non-numbers would leave the view unusable.
  double e = 0;
  EXPECT_TRUE(VornaAPI_Escala("25000", e));
  EXPECT_DOUBLE_EQ(e, 1.0 / 25000);
  EXPECT_TRUE(VornaAPI_Escala("0.00005", e));
  EXPECT_DOUBLE_EQ(e, 0.00005);
  for (const char* no : {"0", "-3", "nan", "inf", "1e400", "", "x"}) EXPECT_FALSE(VornaAPI_Escala(no, e)) << no;

  std::vector<DString> r;
  VornaAPI_Rutas("/a.gpx;;/b.gpx", r);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_STREQ(r[1].c_str(), "/b.gpx");
  VornaAPI_Rutas("\"/x;y.gpx\";\"\";;", r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_STREQ(r[0].c_str(), "/x;y.gpx");
  VornaAPI_Rutas(";", r);
  EXPECT_TRUE(r.empty());
}

// The arguments of the commands the controller carries out: a value that
// does not read leaves the command without effect.
TEST(VornaAPIOrdenes, PointsScalesAndSettingsAreReadStrictly) {
  std::vector<DString> v;
  VornaAPI_Valores("a,,b,", ',', v);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_TRUE(v[1].IsEmpty());
  VornaAPI_Valores("", ',', v);
  EXPECT_TRUE(v.empty());

  struct Caso {
    const char* text;
    bool goto_, centro;
  } casos[] = {
      {"2.17,41.38", true, false},   {"2.17,41.38,25000", true, true}, {"2.17", false, false},
      {",41", false, false},         {"2.17,41.38,0", true, false},    {"2.17,41.38,-5", true, false},
      {"2.17,41.38,1e39", true, false}, {"181,10,100", false, false},  {"2,91,100", false, false},
      {"2x,41,100", false, false},   {"nan,41,100", false, false},     {"2,41,100,7", true, false},
  };
  for (const Caso& c : casos) {
    double lon = 0, lat = 0;
    float escala = 0;
    EXPECT_EQ(VornaAPI_LeeGoto(c.text, lon, lat), c.goto_) << c.text;
    EXPECT_EQ(VornaAPI_LeeCentro(c.text, lon, lat, escala), c.centro) << c.text;
  }
  double lon = 0, lat = 0;
  float escala = 0;
  ASSERT_TRUE(VornaAPI_LeeCentro(" 2.5 ,41.25,25000", lon, lat, escala));
  EXPECT_DOUBLE_EQ(lon, 2.5);
  EXPECT_DOUBLE_EQ(lat, 41.25);
  EXPECT_FLOAT_EQ(escala, 25000.f);

  DString o, q, val;
  ASSERT_TRUE(VornaAPI_LeeAjuste("TiempoReal,UnpavedQ,", o, q, val));
  EXPECT_TRUE(val.IsEmpty());
  EXPECT_STREQ(VornaAPI_ClaveAjuste(o, q), "RouteParamsUseDirtRoads");
  EXPECT_STREQ(VornaAPI_ClaveAjuste(DString("TiempoReal"), DString("Shortest_RouteQ")), "Algorithm_Fastest_Route");
  EXPECT_EQ(VornaAPI_ClaveAjuste(DString("Other"), DString("UnpavedQ")), nullptr);
  EXPECT_EQ(VornaAPI_ClaveAjuste(DString("TiempoReal"), DString("Datum")), nullptr);
  EXPECT_FALSE(VornaAPI_LeeAjuste("TiempoReal,UnpavedQ", o, q, val));
  EXPECT_FALSE(VornaAPI_LeeAjuste("TiempoReal,UnpavedQ,1,2", o, q, val));
}

// The sub-commands the main window carries out reach the controller as
// numbered events with their text, unanswered.
TEST(VornaAPIVentana, TheWindowsSubCommandsArePostedWithTheirText) {
  TPostExecutePump pump;
  std::vector<std::pair<int, std::string>> got;
  TEventoGPSb sink;
  sink.callback.closure = {[](void* o, TParamsFuncEvent& p) {
                             auto m = TEventoGPSb::TomaMensaje(p);
                             std::unique_ptr<DString> t(reinterpret_cast<DString*>(m->wParam));
                             static_cast<std::vector<std::pair<int, std::string>>*>(o)->emplace_back(
                                 int(m->msg), t->c_str());
                           },
                           &got};
  TThreadVornaAPI server(nullptr, &sink);
  const std::vector<std::pair<int, std::string>> want = {
      {6, "/a.gpx;/b.gpx"}, {3, "$GPGGA,1"}, {7, "car"}, {8, "136"}, {9, "/tmp/v.png"},
      {10, "640,480"}, {11, "Peak,25000"}, {14, "2,41,25000"}, {25, ""},
      // and the controller's
      {17, "2,41"}, {26, "TiempoReal,UnpavedQ,1"}, {28, "/r.gpx"}, {29, "x"}, {30, "/t.gpx"},
  };
  const char letras[] = "DEHIJKLORScfxh";
  for (size_t i = 0; i < want.size(); ++i) {
    const std::string msg = std::string(1, letras[i]) + "|" + want[i].second;
    DString answer;
    server.Responde(msg.data(), msg.size(), answer);
    EXPECT_TRUE(answer.IsEmpty()) << msg << " -> " << answer.c_str();
  }
  pump.Pump();
  EXPECT_EQ(got, want);
}

// The server answering from a document with an active waypoint file; the
// test's main thread pumps what is handed to it, the controller's hand-over
// of numbered events included.
class Servidor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(doc->balizas.Numero(), 1);
    sink.callback.closure = {[](void* o, TParamsFuncEvent& p) {
                               auto m = TEventoGPSb::TomaMensaje(p);
                               std::unique_ptr<DString> text(reinterpret_cast<DString*>(m->wParam));
                               static_cast<TDatos_Vornalis_PC*>(o)->ExecVornalisAPI_datos(int(m->msg), *text);
                             },
                             doc.get()};
    server = std::make_unique<TThreadVornaAPI>(doc.get(), &sink);
  }
  void TearDown() override {
    server.reset();
  }
  // Starts the client with these messages; its process id, 0 on failure.
  pid_t Lanza(const std::vector<std::string>& msgs) {
    std::vector<std::string> args = {VORNAAPI_CLIENTE, server->SocketPath()};
    args.insert(args.end(), msgs.begin(), msgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = runtime / "cliente.txt";
    posix_spawn_file_actions_t acc;
    posix_spawn_file_actions_init(&acc);
    posix_spawn_file_actions_addopen(&acc, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int r = posix_spawn(&pid, argv[0], &acc, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acc);
    EXPECT_EQ(r, 0);
    return r == 0 ? pid : 0;
  }
  // Runs the client with these messages while the main thread pumps; its
  // output lines.
  std::vector<std::string> Cliente(const std::vector<std::string>& msgs) {
    const pid_t pid = Lanza(msgs);
    if (pid == 0) return {};
    int status = 0;
    pump.PumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 60000);
    return Salida();
  }
  std::vector<std::string> Salida() {
    std::vector<std::string> lines;
    std::string s = runtime.Read("cliente.txt"), line;
    for (char c : s) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }

  DocumentoApi d;
  TempFolder& runtime = d.runtime.folder;
  std::unique_ptr<TDatos_Vornalis_PC>& doc = d.doc;
  TBalizas*& file = d.file;
  TPostExecutePump pump;
  TEventoGPSb sink;
  std::unique_ptr<TThreadVornaAPI> server;
};

TEST_F(Servidor, AnswersTextAndNumberedCommandsOfAnotherProcess) {
  std::string error;
  ASSERT_TRUE(server->Inicia(error)) << error;
  struct stat st;
  ASSERT_EQ(::stat((runtime.path() + "/vornalis").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const std::vector<std::string> got = Cliente({
      "F|0",
      "F|6,2.25,41.5,850,Summit",
      "F|6,2.25,41.5,nan,Bad",
      "M|Hut,Shelter,1,2,3",           // numbered 12: posted, no answer
      "M|Inf,d,1,2,1e400",             // refused field: nothing added
      "P|Summit,3,43,inf",             // refused: not moved
      "F|4",
      "m|1",
      "m|x",
      "X|1",
      "@nul",
      "F|7,SUMMIT",
      "F|4",
      "@long:70000",                   // over-long: the server hangs up
      "F|0",
  });
  const std::vector<std::string> want = {
      "G|hello world!", "G|ok", "G|Error:Wrong Parameters", "<none>", "<none>", "<none>", "G|2", "A|\\n",
      "E|Wrong Parameters", "E|Wrong command", "E|Malformed message", "G|ok", "G|1", "<closed>", "<closed>",
  };
  EXPECT_EQ(got, want);
  EXPECT_TRUE(doc->NotificaClickSimple);
  EXPECT_FALSE(doc->NotificaDobleClick);
  ASSERT_EQ(file->Numero(), 1);
  EXPECT_STREQ((*file)[0].GetShortName(), "Hut");

  // Still serving after the hostile connection.
  EXPECT_EQ(Cliente({"F|0"}), std::vector<std::string>{"G|hello world!"});
}

TEST_F(Servidor, StoppingWhileAConnectionWaitsForTheMainThreadEnds) {
  std::string error;
  ASSERT_TRUE(server->Inicia(error)) << error;
  const pid_t pid = Lanza({"F|4"});
  ASSERT_NE(pid, 0);
  // The main thread does not pump: the request waits for it.
  for (int i = 0; i < 1000 && PostExecutePendingCount() == 0; ++i) ::usleep(10000);
  ASSERT_GT(PostExecutePendingCount(), 0);
  server->Stop();
  EXPECT_EQ(PostExecutePendingCount(), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(Salida(), std::vector<std::string>{"G|Error:Not available"});
  // And it starts again.
  ASSERT_TRUE(server->Inicia(error)) << error;
  EXPECT_EQ(Cliente({"F|4"}), std::vector<std::string>{"G|0"});
}

TEST_F(Servidor, PeersOfAnotherUserAreDroppedUnanswered) {
  server->SetPeerUidForTest(geteuid() + 1);
  std::string error;
  ASSERT_TRUE(server->Inicia(error)) << error;
  EXPECT_EQ(Cliente({"F|0"}), std::vector<std::string>{"<closed>"});
  EXPECT_EQ(server->PeersRechazados(), 1);
}

TEST_F(Servidor, ASecondServerIsRefusedAndALeftoverSocketReplaced) {
  std::string error;
  ASSERT_TRUE(server->Inicia(error)) << error;
  TThreadVornaAPI otro(doc.get(), &sink);
  EXPECT_FALSE(otro.Inicia(error));
  server->Stop();
  // A plain file in the socket's place is not removed.
  {
    std::ofstream(server->SocketPath()) << "x";
    EXPECT_FALSE(otro.Inicia(error));
    std::remove(server->SocketPath().c_str());
  }
  // A socket whose server died is replaced.
  const int muerto = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, server->SocketPath().c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(::bind(muerto, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::close(muerto);
  EXPECT_TRUE(otro.Inicia(error)) << error;
  otro.Stop();
}

TEST_F(Servidor, AFolderOpenToOthersIsRefused) {
  ASSERT_EQ(::mkdir((runtime.path() + "/vornalis").c_str(), 0755), 0);
  ::chmod((runtime.path() + "/vornalis").c_str(), 0755);
  std::string error;
  EXPECT_FALSE(server->Inicia(error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
