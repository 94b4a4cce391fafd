// Status reports: the count buckets of usage events, reports built without
// the user's secrets, and the report commands, sent at once or waiting.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/tree/datosvornalis.h"
#include "online/services/statusreport.h"
#include "online/services/viewerstatusreport.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"

namespace {

TEST(StatusReportRank, CountsFallInTheirBuckets) {
  const std::pair<int64_t, const char*> casos[] = {
      {-5, "Rank0_10"},           {0, "Rank0_10"},           {10, "Rank0_10"},
      {11, "Rank11_100"},         {100, "Rank11_100"},       {101, "Rank101_200"},
      {300, "Rank201_300"},       {301, "Rank301_400"},      {1000, "Rank901_1000"},
      {1001, "Rank1001_1500"},    {1500, "Rank1001_1500"},   {1501, "Rank1501_2000"},
      {5000, "Rank4501_5000"},    {5001, "Rank5001_10000"},  {10000, "Rank5001_10000"},
      {10001, "Rank10001_15000"}, {15001, "Rank15001_20000"}, {20000, "Rank15001_20000"},
      {20001, "Rank20001_max"},   {INT64_MAX, "Rank20001_max"},
  };
  for (const auto& [n, want] : casos) EXPECT_STREQ(StatusInformation::GetRankValue(n), want) << n;
}

TEST(StatusReportSecretos, SecretValuesAreRemovedAndTheRestKept) {
  const std::pair<const char*, const char*> casos[] = {
      {"Password=abc", "Password=<removed>"},
      {"SuuntoAccessToken=eyJh.b.c", "SuuntoAccessToken=<removed>"},
      {"  Authorization: Bearer abc", "  Authorization: <removed>"},
      {"api_key = 123", "api_key = <removed>"},
      {"12:00 login ok cookie=xyz; path=/", "12:00 login ok cookie=<removed>"},
      {"UserName=pere", "UserName=pere"},
      {"Zoom=5", "Zoom=5"},
      {"[Rutas]", "[Rutas]"},
  };
  for (const auto& [in, want] : casos) EXPECT_EQ(StatusReport_SinSecretos(in), want) << in;
}

// The storage as the tests play it.
class SrAlmacen : public TStatusReportStorage {
 public:
  std::atomic<bool> funciona{true};
  std::mutex m;
  std::vector<std::string> subidos;  // file names
  bool Upload(const std::string& file, const std::string& user, std::string& error) override {
    std::lock_guard<std::mutex> g(m);
    if (!funciona) {
      error = "no network";
      return false;
    }
    subidos.push_back(std::filesystem::path(file).filename().string() + " " + user);
    return true;
  }
  size_t Cuantos() {
    std::lock_guard<std::mutex> g(m);
    return subidos.size();
  }
};

class SrDocumento : public TDatos_Vornalis {
 public:
  std::vector<std::string> cajas;
  int MessageBoxGPS(const char* text, const char*, int, int, const char*) override {
    cajas.push_back(text);
    return 1;
  }
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS, TElementoGPS*) override { return nullptr; }
};

struct SrControlador {
  std::vector<std::string> comandas;
  bool Ejecuta_Comanda(TCommandVornalisadv& c) {
    comandas.push_back(std::to_string(int(c.comanda)) + " " + c.param.c_str());
    return true;
  }
};

class StatusReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = AjustesDePrueba(dir);
    PonAjustePrueba("General", "MyKeltraUser", "pere");
    ASSERT_TRUE(Config->PonValorStr("Suunto", "AccessToken", "s3cr3t-token", true));
    ASSERT_TRUE(Config->PonValorStr("General", "Zoom", "5", true));
    TDatos_Vornalis::SetDocumento(&doc);
  }
  void TearDown() override {
    viewer.reset();
    queue.Stop();
    TDatos_Vornalis::SetDocumento(nullptr);
    Config = nullptr;
  }
  void Crea() {
    auto a = std::make_unique<SrAlmacen>();
    almacen = a.get();
    viewer = std::make_unique<TViewerStatusReport>(
        [this](TCommandVornalisadv& c) { return controlador.Ejecuta_Comanda(c); }, &queue, Config, std::move(a));
  }
  // A report waiting since `name`.
  void Pendiente(const char* name) {
    std::filesystem::create_directories(StatusReport_CarpetaPendientes());
    std::ofstream(StatusReport_CarpetaPendientes() + "/" + name) << "zip";
  }
  size_t Pendientes() { return viewer->Manager().PendingReports().size(); }
  // Waits for the queue to have sent n reports.
  bool Espera(size_t n) {
    for (int i = 0; i < 500; ++i) {
      if (almacen->Cuantos() >= n && !queue.HasEvent()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  TempFolder dir;
  std::unique_ptr<TConfig> config;
  SrDocumento doc;
  SrControlador controlador;
  TThreadFuncEventsQueue queue{"threadFastProcesses"};
  SrAlmacen* almacen = nullptr;
  std::unique_ptr<TViewerStatusReport> viewer;
};

TEST_F(StatusReportTest, AReportHoldsTheSettingsWithoutTheirSecrets) {
  Crea();
  std::string file;
  ASSERT_TRUE(viewer->GenerateReport(file, true));
  EXPECT_EQ(std::filesystem::path(file).parent_path().string(), StatusReport_Carpeta());
  const std::string fuera = dir / "fuera";
  std::filesystem::create_directories(fuera);
  ASSERT_TRUE(Desen_ZIP(TStringNomFitx(file.c_str()), (fuera + "/").c_str()));
  std::string todo;
  for (const auto& e : std::filesystem::recursive_directory_iterator(fuera)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    todo += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(todo.find("Zoom=5"), std::string::npos) << todo;
  EXPECT_NE(todo.find("AccessToken=<removed>"), std::string::npos) << todo;
  EXPECT_EQ(todo.find("s3cr3t"), std::string::npos);
}

TEST_F(StatusReportTest, AnInteractiveReportNotSentIsShownAndItsFolderOpened) {
  Crea();
  almacen->funciona = false;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(681), "");
  EXPECT_TRUE(viewer->Ejecuta_Comanda(c));
  bool generado = false, enviado = true;
  std::string nombre;
  ASSERT_TRUE(c.dataResultado->GetBool("reportGenerated", generado));
  ASSERT_TRUE(c.dataResultado->GetBool("reportSent", enviado));
  ASSERT_TRUE(c.dataResultado->GetString("reportName", nombre));
  EXPECT_TRUE(generado);
  EXPECT_FALSE(enviado);
  EXPECT_TRUE(std::filesystem::exists(nombre));
  EXPECT_EQ(doc.cajas.size(), 1u);
  EXPECT_EQ(controlador.comandas, std::vector<std::string>{"2609 " + nombre});
  EXPECT_EQ(Pendientes(), 0u);  // left where it was built
}

TEST_F(StatusReportTest, AnInteractiveReportSentIsDeleted) {
  Crea();
  TCommandVornalisadv c(static_cast<TComandasVornalis>(681), "");
  EXPECT_TRUE(viewer->Ejecuta_Comanda(c));
  std::string nombre;
  ASSERT_TRUE(c.dataResultado->GetString("reportName", nombre));
  bool enviado = false;
  ASSERT_TRUE(c.dataResultado->GetBool("reportSent", enviado));
  EXPECT_TRUE(enviado);
  EXPECT_FALSE(std::filesystem::exists(nombre));
  ASSERT_EQ(almacen->subidos.size(), 1u);
  EXPECT_NE(almacen->subidos[0].find(" pere"), std::string::npos);
  EXPECT_TRUE(controlador.comandas.empty());
  EXPECT_EQ(doc.cajas.size(), 1u);
}

TEST_F(StatusReportTest, BackgroundReportsNeedTheUsersConsent) {
  Pendiente("StatusReport_1.zip");
  Crea();
  for (int id : {6003, 6004}) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
    EXPECT_TRUE(viewer->Ejecuta_Comanda(c));
  }
  EXPECT_FALSE(queue.HasEvent());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(almacen->Cuantos(), 0u);
  EXPECT_EQ(Pendientes(), 1u);
  TCommandVornalisadv otro(static_cast<TComandasVornalis>(682), "");
  EXPECT_FALSE(viewer->Ejecuta_Comanda(otro));
}

TEST_F(StatusReportTest, WaitingReportsAreSentOneQueuedCallEachUntilOneFails) {
  PonAjustePrueba("General", "SendStatusReportsAutomatically", "1");
  for (const char* n : {"StatusReport_1.zip", "StatusReport_2.zip", "StatusReport_3.zip"}) Pendiente(n);
  Crea();
  TCommandVornalisadv c(static_cast<TComandasVornalis>(6004), "");
  EXPECT_TRUE(viewer->Ejecuta_Comanda(c));
  ASSERT_TRUE(Espera(3));
  EXPECT_EQ(almacen->subidos, (std::vector<std::string>{"StatusReport_1.zip pere", "StatusReport_2.zip pere",
                                                         "StatusReport_3.zip pere"}));
  EXPECT_EQ(Pendientes(), 0u);

  for (const char* n : {"StatusReport_4.zip", "StatusReport_5.zip"}) Pendiente(n);
  almacen->funciona = false;
  viewer->SendPendingStatusReport();
  EXPECT_FALSE(queue.HasEvent());  // the chain ends at the failure
  EXPECT_EQ(Pendientes(), 2u);
}

TEST_F(StatusReportTest, ABackgroundReportNotSentWaitsAndOnlyTheNewestAreKept) {
  PonAjustePrueba("General", "SendStatusReportsAutomatically", "1");
  PonAjustePrueba("General", "NumMaxPendingReportsInFolder", "2");
  Pendiente("StatusReport_0.zip");
  Pendiente("StatusReport_00.zip");
  Crea();
  almacen->funciona = false;
  viewer->GenerateAndSendStatusReport(false, false);
  const std::vector<std::string> quedan = viewer->Manager().PendingReports();
  ASSERT_EQ(quedan.size(), 2u);
  EXPECT_EQ(std::filesystem::path(quedan[0]).filename().string(), "StatusReport_00.zip");
  EXPECT_NE(std::filesystem::path(quedan[1]).filename().string().find("StatusReport_2"), std::string::npos);
}

}  // namespace
