// The main settings object against Qt's QSettings over the same gps.ini:
// a start that reads every declared setting, and writing every setting
// back to disk.
#include <benchmark/benchmark.h>

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/config/config.h"
#include "platform/folders.h"
#include "ratio_reporter.h"

namespace {

struct Clave {
  QString nombre;  // "section/key"
  QString texto;
};

// A gps.ini that holds every declared setting, and the same keys for Qt.
struct Datos {
  std::string ini;
  std::vector<Clave> claves;

  static Datos& Get() {
    static Datos d;
    return d;
  }

 private:
  Datos() {
    ini = platform::DataFolder() + "/gps.ini";
    TConfig c;
    Config = &c;
    c.Init();
    for (int i = 0; i < c.NumElems(); ++i) {
      TvarConfig* v = c.Elem(i);
      DString t;
      v->GetValorStr(t);
      v->WritePrivateProfileStringW(t.c_str());
      claves.push_back({QString::fromUtf8(v->GetSeccion()) + "/" + QString::fromUtf8(v->GetClau()),
                        QString::fromUtf8(t.c_str())});
    }
    c.Flush();
    Config = nullptr;
  }
};

void LeeTodo(TConfig& c) {
  DString t;
  for (int i = 0; i < c.NumElems(); ++i) c.Elem(i)->GetValorStr(t);
}

void BM_Start_TConfig(benchmark::State& state) {
  Datos::Get();
  for (auto _ : state) {
    TConfig c;
    Config = &c;
    c.Init();
    LeeTodo(c);
    Config = nullptr;
  }
}
BENCHMARK(BM_Start_TConfig)->Unit(benchmark::kMillisecond);

void BM_Start_QSettings(benchmark::State& state) {
  const Datos& d = Datos::Get();
  const QString ruta = QString::fromStdString(d.ini);
  for (auto _ : state) {
    QSettings s(ruta, QSettings::IniFormat);
    for (const Clave& k : d.claves) benchmark::DoNotOptimize(s.value(k.nombre));
  }
}
BENCHMARK(BM_Start_QSettings)->Unit(benchmark::kMillisecond);

// Every setting changed, then the file written.
void BM_Flush_TConfig(benchmark::State& state) {
  Datos::Get();
  TConfig c;
  Config = &c;
  c.Init();
  LeeTodo(c);
  int vuelta = 0;
  for (auto _ : state) {
    const char* valor = (++vuelta & 1) ? "1" : "2";
    for (int i = 0; i < c.NumElems(); ++i) c.Elem(i)->WritePrivateProfileStringW(valor);
    c.Flush();
  }
  Config = nullptr;
}
BENCHMARK(BM_Flush_TConfig)->Unit(benchmark::kMillisecond);

void BM_Flush_QSettings(benchmark::State& state) {
  const Datos& d = Datos::Get();
  QSettings s(QString::fromStdString(d.ini), QSettings::IniFormat);
  int vuelta = 0;
  for (auto _ : state) {
    const QString valor = (++vuelta & 1) ? "1" : "2";
    for (const Clave& k : d.claves) s.setValue(k.nombre, valor);
    s.sync();
  }
}
BENCHMARK(BM_Flush_QSettings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A home of its own: the start makes folders and writes gps.ini.
  char plantilla[] = "/tmp/vornalis-bench-XXXXXX";
  const char* home = mkdtemp(plantilla);
  if (!home) return 1;
  setenv("HOME", home, 1);
  setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (std::string(home) + "/docs").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("TConfig time / QSettings time",
                         {{"BM_Start_TConfig", "BM_Start_QSettings"}, {"BM_Flush_TConfig", "BM_Flush_QSettings"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return 0;
}
