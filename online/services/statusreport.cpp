#include "online/services/statusreport.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/files/nom_fitx.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/text/vectors.h"

namespace fs = std::filesystem;

const char* StatusInformation::GetRankValue(int64_t count) {
  static const char* const cientos[] = {"Rank101_200", "Rank201_300", "Rank301_400", "Rank401_500", "Rank501_600",
                                        "Rank601_700", "Rank701_800", "Rank801_900", "Rank901_1000"};
  static const char* const quinientos[] = {"Rank1001_1500", "Rank1501_2000", "Rank2001_2500", "Rank2501_3000",
                                           "Rank3001_3500", "Rank3501_4000", "Rank4001_4500", "Rank4501_5000"};
  if (count <= 10) return "Rank0_10";
  if (count <= 100) return "Rank11_100";
  if (count <= 1000) return cientos[(count - 101) / 100];
  if (count <= 5000) return quinientos[(count - 1001) / 500];
  if (count <= 10000) return "Rank5001_10000";
  if (count <= 15000) return "Rank10001_15000";
  if (count <= 20000) return "Rank15001_20000";
  return "Rank20001_max";
}

static bool StatusReportCaracterNombre(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

std::string StatusReport_SinSecretos(const std::string& line) {
  // A name that holds one of these words names a secret, in "name=value"
  // of the settings and in "name: value" of logs and headers alike.
  static const char* const palabras[] = {"pass",      "pwd",       "token",      "secret",      "credential",
                                         "cookie",    "apikey",    "api_key",    "accesskey",   "access_key",
                                         "privatekey", "private_key", "authorization", "bearer"};
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '=' && line[i] != ':') continue;
    size_t fin = i;
    while (fin > 0 && std::isspace(static_cast<unsigned char>(line[fin - 1]))) --fin;
    size_t ini = fin;
    while (ini > 0 && StatusReportCaracterNombre(line[ini - 1])) --ini;
    std::string nombre = line.substr(ini, fin - ini);
    for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool secreto = false;
    for (const char* w : palabras) secreto = secreto || nombre.find(w) != std::string::npos;
    if (!secreto) continue;
    size_t valor = i + 1;
    while (valor < line.size() && std::isspace(static_cast<unsigned char>(line[valor]))) ++valor;
    return line.substr(0, valor) + "<removed>";
  }
  return line;
}

std::string StatusReport_Carpeta() { return std::string(TStringNomFitx::Ret_Path_AppData().c_str()) + "/StatusReports"; }

std::string StatusReport_CarpetaPendientes() {
  return std::string(TStringNomFitx::Ret_Path_AppData().c_str()) + "/PendingStatusReportToSend";
}

// Copies src into dst line by line without its secrets; false when src
// cannot be read.
static bool StatusReportCopiaLimpia(const std::string& src, const std::string& dst) {
  std::ifstream in(src, std::ios::binary);
  if (!in) return false;
  std::ofstream out(dst, std::ios::binary | std::ios::trunc);
  std::string line;
  while (std::getline(in, line)) out << StatusReport_SinSecretos(line) << '\n';
  return static_cast<bool>(out);
}

TStatusReport::TStatusReport(TConfiguracion* settings, std::vector<std::string> logs)
    : settings_(settings), logs_(std::move(logs)) {}

bool TStatusReport::Generate(bool) {
  name_.clear();
  std::error_code ec;
  const std::string carpeta = StatusReport_Carpeta();
  fs::create_directories(carpeta, ec);
  const auto ahora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(ahora);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char sello[40];
  std::strftime(sello, sizeof sello, "%Y%m%d_%H%M%S", &tm);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ahora.time_since_epoch()).count() % 1000;
  char milis[8];
  std::snprintf(milis, sizeof milis, "%03d", static_cast<int>(ms));
  const std::string base = carpeta + "/StatusReport_" + sello + "_" + milis;
  const std::string tmp = base + ".parts";
  fs::create_directories(tmp, ec);
  if (ec) return false;

  VectorS<TStringNomFitx> nombres(8, 8), archivos(8, 8);
  auto anyade = [&](const std::string& src, const std::string& nombre) {
    const std::string limpio = tmp + "/" + nombre;
    if (!StatusReportCopiaLimpia(src, limpio)) return;
    nombres.Anyade(TStringNomFitx(nombre.c_str()), -1);
    archivos.Anyade(TStringNomFitx(limpio.c_str()), -1);
  };
  if (settings_) {
    settings_->Flush();
    anyade(settings_->FileName().c_str(), fs::path(settings_->FileName().c_str()).filename().string());
  }
  for (const std::string& log : logs_) anyade(log, "logs/" + fs::path(log).filename().string());
  bool ok = false;
  if (nombres.Numero() > 0) {
    const std::string zip = base + ".zip";
    ok = Enzipa(TStringNomFitx(zip.c_str()), nombres, archivos, nullptr);
    if (ok) name_ = zip;
  }
  fs::remove_all(tmp, ec);
  return ok;
}

std::unique_ptr<TStatusReport> TStatusReportFactory::Build(TConfiguracion* settings) {
  std::vector<std::string> logs;
  if (TRegistra* comun = GetRegistraComun()) logs.emplace_back(comun->GetNomFitx());
  return std::make_unique<TStatusReport>(settings, std::move(logs));
}

TStatusReportManager::TStatusReportManager(TStatusReportStorage* storage, std::string pendingFolder,
                                           std::string userName, int maxPending)
    : storage_(storage), pending_(std::move(pendingFolder)), user_(std::move(userName)), maxPending_(maxPending) {}

bool TStatusReportManager::SendReport(const std::string& file, bool) {
  std::string error;
  bool ok = false;
  if (!storage_)
    error = "No storage for status reports on this system";
  else if (!fs::is_regular_file(file))
    error = "No such report: " + file;
  else
    ok = storage_->Upload(file, user_, error);
  std::lock_guard<std::mutex> g(errorLock_);
  error_ = ok ? std::string() : error;
  return ok;
}

std::string TStatusReportManager::LastError() const {
  std::lock_guard<std::mutex> g(errorLock_);
  return error_;
}

std::vector<std::string> TStatusReportManager::PendingReports() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(pending_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".zip") out.push_back(it->path().string());
  // The names carry their time stamp: name order is age order.
  std::sort(out.begin(), out.end());
  return out;
}

bool TStatusReportManager::HasPendingReports() const { return !PendingReports().empty(); }

bool TStatusReportManager::MoveReportToPending(const std::string& file) {
  std::error_code ec;
  fs::create_directories(pending_, ec);
  const std::string dst = pending_ + "/" + fs::path(file).filename().string();
  fs::rename(file, dst, ec);
  if (ec) {
    // Another file system: copy, then drop the original.
    fs::copy_file(file, dst, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::remove(file, ec);
  }
  if (maxPending_ > 0) {
    std::vector<std::string> todos = PendingReports();
    for (size_t i = 0; todos.size() - i > static_cast<size_t>(maxPending_); ++i) fs::remove(todos[i], ec);
  }
  return true;
}

bool TStatusReportManager::SendNextPendingReport() {
  const std::vector<std::string> todos = PendingReports();
  if (todos.empty()) return false;
  if (!SendReport(todos.front(), false)) return false;
  std::error_code ec;
  fs::remove(todos.front(), ec);
  return true;
}
