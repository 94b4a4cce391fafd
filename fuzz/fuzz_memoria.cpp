// Fuzz target of the memory figures the budget is worked out from: the text
// of /proc/meminfo, /proc/self/cgroup and the cgroup limit and usage files,
// read whole through the file readers (the input's parts, split at NUL
// bytes, laid out as those files) and each text through its own parser.
// Whatever they hold, the figures stay consistent: available never above
// total, a limit never raises either, the budget within the total.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/system/gestor_ram.h"
#include "fuzz_scratch.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  for (std::string_view rest = all; parts.size() < 6;) {
    const size_t at = rest.find('\0');
    parts.push_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  parts.resize(6);

  TMemoriaFisica direct;
  const bool meminfoOk = memoria::LeeMeminfo(parts[0], direct);
  if (meminfoOk) Check(direct.disponible <= direct.total);
  std::string v2, v1;
  if (memoria::LeeGruposCgroup(parts[1], v2, v1)) {
    for (const std::string* g : {&v2, &v1}) {
      Check(g->empty() || (*g)[0] == '/');
      Check(g->find("/../") == std::string::npos && g->find("/./") == std::string::npos);
    }
  }
  uint64_t n = 0;
  memoria::LeeValorCgroup(all, n);
  memoria::LeeVmSize(all, n);

  static const char* const kFiles[] = {"meminfo", "cgroup", "mnt/memory.max", "mnt/memory.current",
                                       "mnt/memory/memory.limit_in_bytes", "mnt/memory/memory.usage_in_bytes"};
  static const bool folders = [] {
    std::error_code ec;
    std::filesystem::create_directories(fuzz::ScratchPath("mnt/memory"), ec);
    return true;
  }();
  (void)folders;
  for (size_t i = 0; i < parts.size(); ++i)
    fuzz::ScratchFile(kFiles[i], reinterpret_cast<const uint8_t*>(parts[i].data()), parts[i].size());
  TFuentesMemoria f;
  f.meminfo = fuzz::ScratchPath("meminfo");
  f.cgroupSelf = fuzz::ScratchPath("cgroup");
  f.cgroupRaiz = fuzz::ScratchPath("mnt");
  f.status = fuzz::ScratchPath("meminfo");
  TMemoriaFisica m;
  const bool ok = memoria::LeeMemoriaFisica(f, m);
  Check(ok == meminfoOk);
  if (ok) {
    Check(m.total <= direct.total && m.disponible <= direct.disponible && m.disponible <= m.total);
    const int64_t budget = memoria::Presupuesto(m);
    Check(budget >= 0 && static_cast<uint64_t>(budget) <= m.total);
  }
  TGestorRAM g;
  g.Init(nullptr, nullptr, f);
  (void)g.GetFreeMemBytes();
  return 0;
}
