// Fuzz target of gps.ini as the main settings object reads it: every
// declared setting is read, the typed ones through their own parsers
// (fonts, pens, times, durations, lists, folder lists, positions, port
// slots, recent lists). What one object read, a second object started on
// the file the first one left must read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "model/config/config.h"

namespace {

void Prepara() {
  static const bool hecho = [] {
    // Every folder the start touches lies in the scratch folder.
    const std::string& base = fuzz::ScratchFolder();
    setenv("HOME", base.c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (base + "/docs").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    std::filesystem::create_directories(base + "/data/Vornalis");
    return true;
  }();
  (void)hecho;
}

std::vector<std::string> LeeTodo(TConfig& c) {
  std::vector<std::string> textos;
  DString t;
  for (int i = 0; i < c.NumElems(); ++i) {
    c.Elem(i)->GetValorStr(t);
    textos.emplace_back(t.c_str());
  }
  (void)c.Balizas_Fuente.f();
  (void)c.PenLineToWptOut.get();
  (void)static_cast<TTemps>(c.Default_Birth_Date);
  (void)static_cast<TDifTemps>(c.Animacion_Retardada);
  (void)c.FrameFlags.Numero();
  (void)c.GetDirMapas(true);
  (void)c.GetDirData(false);
  (void)c.Recent_Maps[0];
  (void)c.GetConfigRecent("T");
  return textos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  Prepara();
  std::remove(fuzz::ScratchPath("data/Vornalis/gps.ini2").c_str());
  fuzz::ScratchFile("data/Vornalis/gps.ini", data, size);
  std::vector<std::string> primera;
  {
    TConfig c;
    Config = &c;
    c.Init();
    primera = LeeTodo(c);
    Config = nullptr;
  }
  TConfig c;
  Config = &c;
  c.Init();
  const std::vector<std::string> segunda = LeeTodo(c);
  Config = nullptr;
  if (primera != segunda) {
    for (size_t i = 0; i < primera.size(); ++i)
      if (primera[i] != segunda[i])
        std::fprintf(stderr, "%s/%s: [%s] then [%s]\n", c.Elem(static_cast<int>(i))->GetSeccion(),
                     c.Elem(static_cast<int>(i))->GetClau(), primera[i].c_str(), segunda[i].c_str());
    std::abort();
  }
  return 0;
}
