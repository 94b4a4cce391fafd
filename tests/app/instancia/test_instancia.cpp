// One program per user: a second start with a file hands the file to the
// running program and ends at once, without a window or settings of its
// own. Both are the real program, run headless in a home of their own.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/temp_folder.h"

namespace {

class Programa {
 public:
  Programa(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, VORNALIS_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Programa() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  // The exit status once the process ended within seconds; -1 otherwise.
  int Wait(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

std::string Lee(const std::string& file) {
  std::ifstream f(file);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

bool Espera(const std::string& file, const std::string& text, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Lee(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

size_t Cuenta(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Instancia, ASecondStartHandsItsFileToTheRunningProgramAndEnds) {
  TempFolder home;
  ASSERT_TRUE(home.ok());
  const std::string run = home / "run";
  ASSERT_EQ(mkdir(run.c_str(), 0700), 0);
  const std::string datos = home / ".local/share/Vornalis";
  std::filesystem::create_directories(datos);
  // Offline, and no question at the start or the close.
  std::ofstream(datos + "/gps.ini")
      << "[General]\nStart_Offline=1\n[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n";
  const std::string log = datos + "/vornalis.log";
  std::vector<std::string> env = {"HOME=" + home.path(), "XDG_RUNTIME_DIR=" + run, "QT_QPA_PLATFORM=offscreen"};
  for (const char* pass : {"PATH", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);

  Programa primero({VORNALIS_PROGRAM}, env);
  ASSERT_TRUE(primero.Started());
  ASSERT_TRUE(Espera(log, " started\r\n", 120)) << Lee(log);

  const std::string archivo = home / "ruta con blancos.gpx";
  std::ofstream(archivo) << "<gpx/>";
  Programa segundo({VORNALIS_PROGRAM, archivo}, env);
  ASSERT_TRUE(segundo.Started());
  EXPECT_EQ(segundo.Wait(120), 0);

  EXPECT_TRUE(Espera(log, "Open from another start: " + archivo, 30)) << Lee(log);
  const std::string texto = Lee(log);
  EXPECT_EQ(Cuenta(texto, " started\r\n"), 1u) << "the second start created no window:\n" << texto;
}

}  // namespace
