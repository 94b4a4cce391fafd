// The memory budget: figures read from sample /proc and cgroup files laid out
// in a folder of the test's own, and the two checks the map caches ask.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/system/gestor_ram.h"
#include "tests/temp_folder.h"

namespace {

constexpr uint64_t MiB = 1048576;
constexpr uint64_t GiB = 1024 * MiB;

std::string Meminfo(uint64_t total, uint64_t available) {
  return "MemTotal:       " + std::to_string(total / 1024) + " kB\nMemFree:         " +
         std::to_string(available / 2048) + " kB\nMemAvailable:   " + std::to_string(available / 1024) +
         " kB\nBuffers:          123 kB\n";
}

void Escribe(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct CaseFiguras {
  const char* name;
  std::string meminfo;
  std::string cgroup;                        // /proc/self/cgroup
  std::map<std::string, std::string> files;  // below the cgroup mount
  uint64_t total, available;
  int64_t budget;
};

TEST(GestorRAM, BudgetFromMeminfoAndCgroupLimits) {
  const std::string v1Self = "4:memory:/docker/abc\n1:cpu:/docker/abc\n0::/\n";
  const CaseFiguras cases[] = {
      {"8 GiB total, 4 available", Meminfo(8 * GiB, 4 * GiB), "0::/\n", {}, 8 * GiB, 4 * GiB,
       int64_t(6 * GiB - 100 * MiB)},
      {"256 MiB total, 64 available: half of the half", Meminfo(256 * MiB, 64 * MiB), "", {}, 256 * MiB, 64 * MiB,
       int64_t(80 * MiB)},
      {"no MemAvailable: MemFree", "MemTotal: 1048576 kB\nMemFree: 524288 kB\n", "", {}, GiB, GiB / 2,
       int64_t(GiB * 3 / 4 - 100 * MiB)},
      {"v2 limit and usage narrow both", Meminfo(16 * GiB, 12 * GiB), "0::/user.slice/app\n",
       {{"user.slice/app/memory.max", "2147483648\n"}, {"user.slice/app/memory.current", "536870912\n"}},
       2 * GiB, GiB + GiB / 2, int64_t(GiB + GiB * 3 / 4 - 100 * MiB)},
      {"v2 max is no limit", Meminfo(16 * GiB, 12 * GiB), "0::/app\n", {{"app/memory.max", "max\n"}}, 16 * GiB,
       12 * GiB, int64_t(14 * GiB - 100 * MiB)},
      {"a parent's v2 limit binds its child", Meminfo(16 * GiB, 12 * GiB), "0::/a/b\n",
       {{"a/b/memory.max", "max\n"}, {"a/memory.max", "1073741824\n"}}, GiB, GiB, int64_t(GiB - 100 * MiB)},
      {"v2 on a hybrid layout", Meminfo(16 * GiB, 12 * GiB), "0::/x\n", {{"unified/x/memory.max", "1073741824"}},
       GiB, GiB, int64_t(GiB - 100 * MiB)},
      {"v1 limit, the smaller of group and parent", Meminfo(16 * GiB, 12 * GiB), v1Self,
       {{"memory/docker/abc/memory.limit_in_bytes", "1073741824\n"},
        {"memory/docker/memory.limit_in_bytes", "536870912\n"},
        {"memory/docker/memory.usage_in_bytes", "268435456\n"}},
       512 * MiB, 256 * MiB, int64_t(384 * MiB - 100 * MiB)},
      {"v1 unlimited", Meminfo(16 * GiB, 12 * GiB), v1Self,
       {{"memory/docker/abc/memory.limit_in_bytes", "9223372036854771712\n"}}, 16 * GiB, 12 * GiB,
       int64_t(14 * GiB - 100 * MiB)},
      {"usage over the limit leaves nothing available", Meminfo(16 * GiB, 12 * GiB), "0::/app\n",
       {{"app/memory.max", "1073741824"}, {"app/memory.current", "2147483648"}}, GiB, 0,
       int64_t(GiB / 2 - 100 * MiB)},
      {"a group outside the mount: the mount's own limit", Meminfo(16 * GiB, 12 * GiB), "0::/not/here\n",
       {{"memory.max", "1073741824"}}, GiB, GiB, int64_t(GiB - 100 * MiB)},
      {"a group path climbing out is refused", Meminfo(16 * GiB, 12 * GiB), "0::/../outside\n",
       {{"../outside/memory.max", "1048576"}}, 16 * GiB, 12 * GiB, int64_t(14 * GiB - 100 * MiB)},
      {"a malformed limit is ignored", Meminfo(16 * GiB, 12 * GiB), "0::/app\n",
       {{"app/memory.max", "12 GB"}}, 16 * GiB, 12 * GiB, int64_t(14 * GiB - 100 * MiB)},
  };
  for (const CaseFiguras& c : cases) {
    TempFolder dir;
    TFuentesMemoria f;
    f.meminfo = dir / "meminfo";
    f.cgroupSelf = dir / "cgroup";
    f.cgroupRaiz = dir / "mnt/fs";
    Escribe(f.meminfo, c.meminfo);
    Escribe(f.cgroupSelf, c.cgroup);
    for (const auto& [rel, text] : c.files) Escribe(f.cgroupRaiz + "/" + rel, text);

    TMemoriaFisica m;
    ASSERT_TRUE(memoria::LeeMemoriaFisica(f, m)) << c.name;
    EXPECT_EQ(m.total, c.total) << c.name;
    EXPECT_EQ(m.disponible, c.available) << c.name;
    TGestorRAM g;
    g.Init(nullptr, nullptr, f);
    EXPECT_EQ(g.Presupuesto(), c.budget) << c.name;
  }
}

TEST(GestorRAM, UnreadableFiguresKeepTheBudget) {
  TempFolder dir;
  TFuentesMemoria f;
  f.meminfo = dir / "meminfo";
  f.cgroupSelf = dir / "none";
  f.cgroupRaiz = dir / "none";
  Escribe(f.meminfo, Meminfo(8 * GiB, 4 * GiB));
  TGestorRAM g;
  g.Init(nullptr, nullptr, f);
  ASSERT_EQ(g.Presupuesto(), int64_t(6 * GiB - 100 * MiB));
  for (const char* text : {"", "MemTotal: 10 kB\n", "MemAvailable: 10 kB\n", "MemTotal: 99999999999999999999 kB\n",
                           "MemTotal: 12 MB\nMemAvailable: 1 kB\n"}) {
    Escribe(f.meminfo, text);
    g.Init(nullptr, nullptr, f);
    EXPECT_EQ(g.Presupuesto(), int64_t(6 * GiB - 100 * MiB)) << text;
  }
  std::filesystem::remove(f.meminfo);
  g.Init(nullptr, nullptr, f);
  EXPECT_EQ(g.Presupuesto(), int64_t(6 * GiB - 100 * MiB));
}

// The settings of the test, read through the hook.
int g_maps = 0, g_cache = 250;
uint64_t g_used = 0;

struct CaseCheck {
  const char* name;
  int maps, cache;
  uint64_t used;
  int bytes;
  bool disponible, total;
};

TEST(GestorRAM, ChecksAgainstTheFixedLimitOrTheBudget) {
  TempFolder dir;
  TFuentesMemoria f;
  f.meminfo = dir / "meminfo";
  f.cgroupSelf = f.cgroupRaiz = dir / "none";
  Escribe(f.meminfo, Meminfo(3 * GiB, GiB));  // budget 2 GiB - 100 MiB
  TGestorRAM g;
  g.Init([](void* user) { return *static_cast<uint64_t*>(user); }, &g_used, f);
  ASSERT_EQ(g.Presupuesto(), int64_t(2 * GiB - 100 * MiB));
  TGestorRAM::SetAjustes({[] { return g_maps; }, [] { return g_cache; }});

  const int64_t room = int64_t(2 * GiB - 350 * MiB);  // the budget less the cell cache's 250 MiB
  const CaseCheck cases[] = {
      {"budget less cache: fits", 0, 250, uint64_t(room) - 101, 100, true, true},
      {"budget less cache: at the limit", 0, 250, uint64_t(room) - 100, 100, false, true},
      {"no cache share: the whole budget", 0, 0, uint64_t(room) - 100, 100, true, true},
      {"cache larger than the budget: no limit", 0, 4000, 100 * GiB, 100, true, true},
      {"fixed 4096 MiB limits both", 4096, 250, 4 * GiB - 10, 100, false, true},
      {"fixed 4096 MiB, room left", 4096, 250, 4 * GiB - 200, 100, true, true},
      {"fixed 1 MiB, the whole size", 1, 250, 0, 1048576, false, false},
      {"fixed 1 MiB, one byte less", 1, 250, 0, 1048575, true, true},
      {"over the budget at all", 0, 250, 0, int(2 * GiB - 100 * MiB - 1), false, true},
  };
  for (const CaseCheck& c : cases) {
    g_maps = c.maps;
    g_cache = c.cache;
    g_used = c.used;
    EXPECT_EQ(g.HayMemoriaDisponible(c.bytes), c.disponible) << c.name;
    EXPECT_EQ(g.HayMemoriaTotal(c.bytes), c.total) << c.name;
  }
  g_used = 0;
  EXPECT_FALSE(g.HayMemoriaTotal(int(2 * GiB - 100 * MiB) + 0)) << "the budget itself does not fit";

  // Without the hook the settings' defaults hold: no fixed limit, 250 MiB
  // for the cache.
  TGestorRAM::SetAjustes({});
  g_used = uint64_t(room) - 101;
  EXPECT_TRUE(g.HayMemoriaDisponible(100));
  g_used = uint64_t(room) - 100;
  EXPECT_FALSE(g.HayMemoriaDisponible(100));

  // Before Init nothing is known: no limit.
  TGestorRAM fresh;
  EXPECT_TRUE(fresh.HayMemoriaDisponible(1 << 30));
  EXPECT_TRUE(fresh.HayMemoriaTotal(1 << 30));
}

TEST(GestorRAM, FreeAddressSpaceIsTheLimitLessVmSize) {
  TempFolder dir;
  TFuentesMemoria f;
  f.meminfo = dir / "meminfo";
  f.status = dir / "status";
  Escribe(f.meminfo, Meminfo(GiB, GiB));
  Escribe(f.status, "Name:\tvornalis\nVmPeak:\t  9000 kB\nVmSize:\t  1000 kB\nVmRSS:\t 500 kB\n");
  TGestorRAM g;
  g.Init(nullptr, nullptr, f);
  rlimit rl{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &rl), 0);
  const uint64_t limit = rl.rlim_cur == RLIM_INFINITY ? uint64_t(1) << 47 : rl.rlim_cur;
  EXPECT_EQ(g.GetFreeMemBytes(), limit - 1024000);
}

TEST(GestorRAM, CgroupSelfLines) {
  struct Case {
    const char* text;
    bool ok;
    const char* v2;
    const char* v1;
  } cases[] = {
      {"0::/user.slice/x.scope\n", true, "/user.slice/x.scope", ""},
      {"12:cpu,memory:/a:b\n0::/c\n", true, "/c", "/a:b"},
      {"3:memory,pids:/m\n", true, "", "/m"},
      {"3:memoryx:/m\n2:name=memory:/n\n", false, "", ""},
      {"0::relative\n", false, "", ""},
      {"0::/a/../b\n", false, "", ""},
      {"x::/a\n", false, "", ""},
      {"garbage", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string v2 = "kept", v1 = "kept";
    EXPECT_EQ(memoria::LeeGruposCgroup(c.text, v2, v1), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v2, c.v2) << c.text;
      EXPECT_EQ(v1, c.v1) << c.text;
    } else {
      EXPECT_EQ(v2, "kept") << c.text;
    }
  }
}

}  // namespace
