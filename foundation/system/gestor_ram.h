#pragma once
// TGestorRAM: how much memory the map caches may take. The budget is worked
// out once, at Init, from the machine's physical memory as the process sees
// it: /proc/meminfo, narrowed by the memory limit of the process's control
// group (cgroup v2 memory.max, v1 memory.limit_in_bytes, of its group and
// every group above it; the smallest wins, "max" is none). The two map
// settings are read at every check, through a hook the program installs.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

// Where the memory figures are read; tests and the fuzz target point them at
// files of their own.
struct TFuentesMemoria {
  std::string meminfo = "/proc/meminfo";
  std::string cgroupSelf = "/proc/self/cgroup";
  // The cgroup mount: the v2 hierarchy is the mount itself (or "unified"
  // below it on a hybrid layout), v1's memory controller is "memory".
  std::string cgroupRaiz = "/sys/fs/cgroup";
  std::string status = "/proc/self/status";
};

// Physical memory in bytes.
struct TMemoriaFisica {
  uint64_t total = 0;
  uint64_t disponible = 0;
};

// The readers of the files above, over their text. Each is false for text
// it does not recognise, leaving its outputs alone.
namespace memoria {
// "MemTotal:" and "MemAvailable:" (MemFree on kernels without it), in kB.
bool LeeMeminfo(std::string_view text, TMemoriaFisica& out);
// A cgroup value file: a byte count, or "max" (true, with UINT64_MAX).
bool LeeValorCgroup(std::string_view text, uint64_t& bytes);
// /proc/self/cgroup: the group of the v2 hierarchy ("0::/path") and of v1's
// memory controller ("N:...memory...:/path"); a missing one is left empty.
// Paths holding "." or ".." parts are refused.
bool LeeGruposCgroup(std::string_view text, std::string& v2, std::string& v1);
// "VmSize:" of /proc/self/status, in bytes.
bool LeeVmSize(std::string_view text, uint64_t& bytes);
// Total and available memory from the files: meminfo's figures narrowed by
// the cgroup limits (and the room a limit leaves over the group's usage).
// False when meminfo cannot be read.
bool LeeMemoriaFisica(const TFuentesMemoria& fuentes, TMemoriaFisica& out);
// The budget for a machine of these figures: half of total plus available;
// from 200 MiB on that less 100 MiB, below it half again.
int64_t Presupuesto(const TMemoriaFisica& m);
}  // namespace memoria

class TGestorRAM {
 public:
  // Bytes the program's caches hold now.
  using FnUsada = uint64_t (*)(void* user);

  // The two settings of section "Mapa", in megabytes:
  // "Maximum_MegaRAM_for_Maps" (a fixed limit, 0 or less none) and
  // "Maximum_MegaRAM_Cache_Maps_v25" (kept back for the map cell cache).
  // Without the hook they answer their defaults, 0 and 250.
  struct TAjustes {
    int (*MegaRAM_Maps)() = nullptr;
    int (*MegaRAM_CacheMaps)() = nullptr;
  };
  static void SetAjustes(const TAjustes& ajustes);

  // Keeps the callback and works the budget out. When the figures cannot be
  // read the budget stays as it was.
  void Init(FnUsada usada, void* user, const TFuentesMemoria& fuentes = TFuentesMemoria());
  int64_t Presupuesto() const;

  // The address space the process may still take: RLIMIT_AS (or the 47-bit
  // user space) less VmSize. The flag has no effect.
  uint64_t GetFreeMemBytes(bool = false) const;
  // Whether `bytes` more may be used by the caches now: below the fixed
  // limit, or the budget less the cell cache's share; no limit answers true.
  bool HayMemoriaDisponible(int bytes) const;
  // Whether `bytes` fits at all: below the fixed limit or the budget.
  bool HayMemoriaTotal(int bytes) const;
  // One line to the common log: "Free RAM " + label padded with '.' to 64
  // characters, "=", the free memory in kilobytes and "kb".
  void RegistraMemoriaLibreDebug(const char* label) const;

  static TGestorRAM& Global();

 private:
  mutable std::mutex lock_;
  FnUsada usada_ = nullptr;
  void* user_ = nullptr;
  int64_t presupuesto_ = 0;
  std::string status_ = TFuentesMemoria().status;
};
