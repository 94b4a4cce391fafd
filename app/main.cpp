// The Vornalis program: the entry. It records where it runs from, lets the
// command line hand this start's files to a running instance and runs the
// program.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/programa/programa.h"
#include "foundation/files/nom_fitx.h"
#include "model/config/cmdline.h"
#include "platform/vcl/application.h"

namespace {

std::string RutaPrograma(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  return argv0 ? argv0 : "Vornalis";
}

}  // namespace

int main(int argc, char** argv) {
  TStringNomFitx::Set_this_Path_Exe(RutaPrograma(argc > 0 ? argv[0] : nullptr).c_str());
  // A second start hands its files to the running instance and ends here,
  // before anything is set up.
  if (Ejecuta_CmdLine(argc, argv)) return 0;
  TApplication app(argc, argv);
  try {
    return Vornalis_Ejecuta(app);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "Vornalis: %s\n", ex.what());
    app.MessageBox("1catch-winmain", "2", 0);
    return 0;
  }
}
