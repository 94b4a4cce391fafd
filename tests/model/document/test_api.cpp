// The document's side of the command interface of other programs: text
// commands, numbered commands and the click reports.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "devices/livegps/api/vornaapi.h"
#include "elements/waypoints/balizas.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/text/stringerr.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/model/document/test_api_documento.h"
#include "tests/temp_folder.h"

namespace {

class Api : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(doc->balizas.Numero(), 1);
  }
  std::string F(const char* text) {
    DString r;
    doc->MensajeVornalisAPI_F(text, r);
    return r.c_str();
  }

  DocumentoApi d;
  TempFolder& runtime = d.runtime.folder;
  std::unique_ptr<TDatos_Vornalis_PC>& doc = d.doc;
  TBalizas*& file = d.file;
};

TEST_F(Api, TextCommandsAnswerByTheTable) {
  struct Caso {
    const char* msg;
    const char* reply;
  } casos[] = {
      {"0", "hello world!"},
      {"1", "Error:Wrong command"},
      {"9", "Error:Wrong command"},
      {"A", "Error:Wrong command"},
      {" 4", "Error:Wrong command"},
      {"", "Error:Wrong command"},
      {"4", "0"},
      {"5,0", "Error:Out of Range"},
      {"5,-1", "Error:Out of Range"},
      {"5", "Error:Out of Range"},
      {"5,x", "Error:Wrong Parameters"},
      {"5,99999999999", "Error:Wrong Parameters"},
      {"2", "0"},
      {"3,0", "Error:No existe el movil"},
      {"a", "-1"},
  };
  for (const Caso& c : casos) EXPECT_EQ(F(c.msg), c.reply) << "message \"" << c.msg << "\"";
}

TEST_F(Api, AddedWaypointReadsBackWithItsFieldsAndQuotes) {
  EXPECT_EQ(F("6,2.25,41.5,850,Summit,Top of the hill,Flag"), "ok");
  EXPECT_EQ(F("6,-3.5,10,0,\"Hut, old\""), "ok");
  ASSERT_EQ(file->Numero(), 2);
  EXPECT_FLOAT_EQ((*file)[0].coord.GetAltura(), 850.0f);
  EXPECT_TRUE(file->BitModificado());
  EXPECT_EQ(F("4"), "2");
  // Angles with 8 decimals of the stored fixed-point degrees.
  double x = 0, y = 0;
  const std::string r0 = F("5,0");
  ASSERT_EQ(std::sscanf(r0.c_str(), "%lf,%lf,", &x, &y), 2) << r0;
  EXPECT_NEAR(x, 2.25, 1e-6);
  EXPECT_NEAR(y, 41.5, 1e-6);
  EXPECT_EQ(r0.substr(r0.find(',', r0.find(',') + 1)), ",850.0,Summit,Top of the hill,Flag");
  EXPECT_EQ(r0.find('.') + 9, r0.find(','));
  // The separator inside quotes stays in the name, with the quotes.
  const std::string r1 = F("5,1");
  EXPECT_EQ(r1.substr(r1.find(',', r1.find(',') + 1)), ",0.0,\"Hut, old\",,");
}

TEST_F(Api, WaypointWithRefusedFieldsIsNotAdded) {
  const char* refused[] = {
      "6,2.25,41.5,,Summit",           // the empty altitude drops out: four fields
      "6,2.25,41.5",                   // too few
      "6,nan,41.5,850,Summit",         // no NaN
      "6,2.25,inf,850,Summit",         // no infinity
      "6,2.25,41.5,1e400,Summit",      // beyond a double
      "6,2.25,41.5,1e39,Summit",       // beyond the stored altitude
      "6,2.25abc,41.5,850,Summit",     // trailing junk
      "6,0x10,41.5,850,Summit",        // no hexadecimal
  };
  for (const char* m : refused) EXPECT_EQ(F(m), "Error:Wrong Parameters") << m;
  EXPECT_EQ(file->Numero(), 0);
  // Angles beyond 360 degrees are taken, as an empty position.
  EXPECT_EQ(F("6,400,41.5,1,Far"), "ok");
  EXPECT_TRUE((*file)[0].coord.EsNULL());
}

TEST_F(Api, DeleteIgnoresCaseAndAnUnknownNameChangesNothing) {
  ASSERT_EQ(F("6,1,2,3,Refugio"), "ok");
  ASSERT_EQ(F("6,1,2,3,Lake"), "ok");
  EXPECT_EQ(F("7,nobody"), "ok");
  EXPECT_EQ(file->Numero(), 2);
  EXPECT_EQ(F("7,REFUGIO"), "ok");
  ASSERT_EQ(file->Numero(), 1);
  EXPECT_STREQ(file->operator[](0).GetShortName(), "Lake");
}

TEST_F(Api, WithoutAnActiveFileWaypointCommandsChangeNothing) {
  doc->balizas.Set_Active(nullptr);
  EXPECT_EQ(F("4"), "0");
  EXPECT_EQ(F("5,0"), "Error:Out of Range");
  EXPECT_EQ(F("6,1,2,3,X"), "Error:No waypoint file");
  EXPECT_EQ(F("7,X"), "ok");
  doc->ExecVornalisAPI_datos(12, DString("X,,1,2,3"));
  EXPECT_EQ(file->Numero(), 0);
}

TEST_F(Api, WaypointCommandsFromAnotherThreadRunOnTheMainThread) {
  std::string reply;
  {
    // No main loop: nobody would run it, so it is not done.
    std::thread t([&] { reply = F("6,1,2,3,Late"); });
    t.join();
    EXPECT_EQ(reply, "Error:Not available");
    EXPECT_EQ(file->Numero(), 0);
  }
  TPostExecutePump pump;
  bool done = false;
  std::thread t([&] {
    reply = F("6,1,2,3,Early");
    done = true;
  });
  ASSERT_TRUE(pump.PumpUntil([&] { return file->Numero() == 1; }, 5000));
  t.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(reply, "ok");
}

TEST_F(Api, NumberedWaypointCommands) {
  doc->ExecVornalisAPI_datos(12, DString("Peak,High point,2.5,42,1200,Summit"));
  doc->ExecVornalisAPI_datos(12, DString("Short,,2.5,42"));  // four fields
  doc->ExecVornalisAPI_datos(12, DString("Bad,d,nan,42,1"));
  ASSERT_EQ(file->Numero(), 1);
  EXPECT_STREQ((*file)[0].GetNomSimbolo(), "Summit");
  EXPECT_STREQ((*file)[0].GetDescription(), "High point");
  EXPECT_FLOAT_EQ((*file)[0].coord.GetAltura(), 1200.0f);

  const TPuntoCoord antes = (*file)[0].coord;
  doc->ExecVornalisAPI_datos(16, DString("Peak,3,43,10,extra"));  // five fields
  doc->ExecVornalisAPI_datos(16, DString("Nobody,3,43,10"));
  doc->ExecVornalisAPI_datos(16, DString("Peak,3,43,1e400"));
  EXPECT_TRUE((*file)[0].coord == antes);
  EXPECT_FLOAT_EQ((*file)[0].coord.GetAltura(), 1200.0f);
  doc->ExecVornalisAPI_datos(16, DString("PEAK,3,43,10"));
  EXPECT_NEAR((*file)[0].coord.Get_x(), 3.0, 1e-6);
  EXPECT_FLOAT_EQ((*file)[0].coord.GetAltura(), 10.0f);

  doc->ExecVornalisAPI_datos(13, DString("nobody"));
  EXPECT_EQ(file->Numero(), 1);
  doc->ExecVornalisAPI_datos(13, DString("peak"));
  EXPECT_EQ(file->Numero(), 0);
}

struct CajaApi {
  int veces = 0;
  std::string texto, titulo;
  int flags = -1, extra = -1;
  static int Fn(void* ctx, const char* t, const char* c, int f, int e, const char*) {
    auto* k = static_cast<CajaApi*>(ctx);
    ++k->veces;
    k->texto = t;
    k->titulo = c;
    k->flags = f;
    k->extra = e;
    return 1;
  }
};

TEST_F(Api, MessageBoxCommandSkipsTheFirstFieldAndRefusesBadNumbers) {
  CajaApi caja;
  doc->SetCallbackMessageBox(&CajaApi::Fn, &caja);
  doc->ExecVornalisAPI_datos(18, DString("x|Hello|Title|64|7"));
  ASSERT_EQ(caja.veces, 1);
  EXPECT_EQ(caja.texto, "Hello");
  EXPECT_EQ(caja.titulo, "Title");
  EXPECT_EQ(caja.flags, 64);
  EXPECT_EQ(caja.extra, 7);
  doc->ExecVornalisAPI_datos(18, DString("x|Hello|Title|nan"));
  EXPECT_EQ(caja.veces, 1);
  doc->SetCallbackMessageBox(nullptr, nullptr);
}

TEST_F(Api, IconComesOnlyFromTheProgramIconFolder) {
  const std::string carpeta = std::string(TStringNomFitx::Ret_Path_Exe().c_str()) + "/symbols";
  std::filesystem::create_directories(carpeta);
  const std::string icono = carpeta + "/test_api_icon.png";
  std::ofstream(icono) << "x";
  std::ofstream(runtime / "outside.png") << "x";
  auto* movil = new TDatosMovilRivezoRud(nullptr);
  movil->id = "car7";
  doc->flota.Anyade(movil);

  const std::string fuera = "/" + std::filesystem::relative(runtime / "outside.png", "/").string();
  const std::string subida = "../../../../../../../../.." + fuera;
  for (const std::string& m : {"car7," + fuera, "car7," + subida, std::string("car7,missing.png"),
                               std::string("car7,symbols/../test_api_icon.png"), std::string("car7")}) {
    doc->ExecVornalisAPI_datos(31, DString(m.c_str()));
    EXPECT_STREQ(movil->icono.c_str(), "") << m;
  }
  doc->ExecVornalisAPI_datos(31, DString("other,test_api_icon.png"));
  EXPECT_STREQ(movil->icono.c_str(), "");
  doc->ExecVornalisAPI_datos(31, DString("car7,test_api_icon.png"));
  EXPECT_STREQ(movil->icono.c_str(), "test_api_icon.png");
  std::filesystem::remove(icono);
}

// A listener on the click socket, as the program that asked for clicks.
class EscuchaClicks {
 public:
  explicit EscuchaClicks(const std::string& folder) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string p = folder + "/vornalis/" + kVornaAPISocketClicks;
    std::filesystem::create_directories(folder + "/vornalis");
    std::filesystem::permissions(folder + "/vornalis", std::filesystem::perms::owner_all);
    std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
    ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 4) == 0;
  }
  ~EscuchaClicks() { ::close(fd_); }
  bool ok() const { return ok_; }
  // What the next connection sent, or "" when none came in time.
  std::string Lee(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return "";
    const int c = ::accept(fd_, nullptr, nullptr);
    std::string s;
    char buf[256];
    ssize_t n;
    while ((n = ::read(c, buf, sizeof buf)) > 0) s.append(buf, size_t(n));
    ::close(c);
    return s;
  }

 private:
  int fd_ = -1;
  bool ok_ = false;
};

TEST_F(Api, ClicksAreReportedAsTheModeAsks) {
  EscuchaClicks escucha(runtime.path());
  ASSERT_TRUE(escucha.ok());
  doc->SetNotificaClicks(true, false);  // mode "1"
  doc->MouseClickCallback(1.5f, 2.25f, -9000.0f, false);
  EXPECT_EQ(escucha.Lee(1000), "M|1.500000,2.250000\n");
  doc->MouseClickCallback(1.5f, 2.25f, 120.5f, false);
  EXPECT_EQ(escucha.Lee(1000), "M|1.500000,2.250000,120.500000\n");
  doc->MouseClickCallback(1.5f, 2.25f, 0.0f, true);
  EXPECT_EQ(escucha.Lee(100), "");

  doc->SetNotificaClicks(false, true);  // mode "2"
  doc->MouseClickCallback(1.5f, 2.25f, 0.0f, false);
  EXPECT_EQ(escucha.Lee(100), "");
  doc->MouseClickCallback(-1.0f, 0.5f, 10.0f, true);
  EXPECT_EQ(escucha.Lee(1000), "M|-1.000000,0.500000,10.000000\n");
  EXPECT_EQ(doc->Trans_PipeVornaPort(nullptr, "raw"), 0);
  EXPECT_EQ(escucha.Lee(1000), "raw\n");
}

TEST_F(Api, ClickReportWithoutListenerGivesUpAfterItsTries) {
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(doc->Trans_PipeVornaPort("M", "1,2"), 5);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
  EXPECT_GE(ms.count(), 11 * 20);
}

}  // namespace
