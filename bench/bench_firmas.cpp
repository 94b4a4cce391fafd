// Recording and checking the signatures of a folder of 2000 files (200 MB in
// all, in 20 subfolders, made once in a temporary folder) against coreutils'
// sha256sum writing a checksum list and "sha256sum -c" checking it, on the
// same files. sha256sum runs as a child process started with an argument
// vector. Both sides read the files from the page cache once it is warm.
// Times are wall-clock.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/lcg.h"
#include "bench/ratio_reporter.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr size_t kFileBytes = 100000;

// The tree, made on first use and removed at exit.
struct Arbol {
  std::string root, src, sig, sums;
  std::vector<std::string> files;
  bool ok = false;

  static Arbol& Get() {
    static Arbol a;
    return a;
  }

 private:
  Arbol() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vornalis-bench-firmas-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    root = pattern;
    src = root + "/src";
    sig = root + "/sig";
    sums = root + "/sums.sha256";
    std::filesystem::create_directories(sig);
    TLcg rng(20240611u);
    std::string bytes(kFileBytes, '\0');
    for (int f = 0; f < kFolders; ++f) {
      const std::string folder = src + "/d" + std::to_string(f);
      std::filesystem::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        for (char& c : bytes) c = char(rng.Next());
        files.push_back(folder + "/f" + std::to_string(i) + ".trk");
        std::ofstream(files.back(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
      }
    }
    ok = true;
  }
  ~Arbol() {
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
};

bool Firma(Arbol& a) {
  TStringNomFitx sig(a.sig.c_str()), src(a.src.c_str());
  return TVornaUtils::Crear_Signatures_File(sig) && TVornaUtils::Add_Item_Signatures_Folder(src, nullptr);
}

// Keys are whole source paths: climbed to the root, the source is checked
// against itself.
bool Verifica(Arbol& a) {
  TStringNomFitx sig(a.sig.c_str()), src(a.src.c_str()), root("/");
  TStringErr_i err;
  return TVornaUtils::Check_Folder_Signature(src, root, sig, err, nullptr, src.Obten_Num_Carpetas());
}

// sha256sum with args, its standard output into out; true when it ended with 0.
bool Sha256sum(const std::vector<std::string>& args, const char* out) {
  std::vector<std::string> all = {"sha256sum"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> av;
  for (std::string& s : all) av.push_back(s.data());
  av.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
    execvp(av[0], av.data());
    _exit(127);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Firmar(benchmark::State& state) {
  Arbol& a = Arbol::Get();
  if (!a.ok) return state.SkipWithError("the tree could not be made");
  for (auto _ : state)
    if (!Firma(a)) return state.SkipWithError("recording failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.files.size() * kFileBytes));
}

void Verificar(benchmark::State& state) {
  Arbol& a = Arbol::Get();
  if (!a.ok || !Firma(a)) return state.SkipWithError("the tree could not be made");
  for (auto _ : state)
    if (!Verifica(a)) return state.SkipWithError("the check failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.files.size() * kFileBytes));
}

void Sha256sumCrea(benchmark::State& state) {
  Arbol& a = Arbol::Get();
  if (!a.ok) return state.SkipWithError("the tree could not be made");
  for (auto _ : state)
    if (!Sha256sum(a.files, a.sums.c_str())) return state.SkipWithError("sha256sum (coreutils) did not run");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.files.size() * kFileBytes));
}

void Sha256sumC(benchmark::State& state) {
  Arbol& a = Arbol::Get();
  if (!a.ok || !Sha256sum(a.files, a.sums.c_str())) return state.SkipWithError("sha256sum (coreutils) did not run");
  for (auto _ : state)
    if (!Sha256sum({"--quiet", "-c", a.sums}, "/dev/null")) return state.SkipWithError("sha256sum -c failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.files.size() * kFileBytes));
}

BENCHMARK(Firmar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sha256sumCrea)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Verificar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sha256sumC)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Signatures file / sha256sum, 2000 files of 100 kB (wall time):",
                         {{"Firmar/real_time", "Sha256sumCrea/real_time"},
                          {"Verificar/real_time", "Sha256sumC/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
