#include "foundation/system/gestor_ram.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "foundation/runtime/logfile.h"
#include "foundation/text/dstring.h"

namespace {

constexpr uint64_t kMiB = 1048576;
constexpr uint64_t kSinLimite = std::numeric_limits<uint64_t>::max();
// Kernel files are a few kilobytes; anything past this is not one.
constexpr size_t kMaxTexto = 1 << 20;

bool LeeTextoMemoria(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < kMaxTexto) text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return n >= 0;
}

std::string_view Recorta(std::string_view s) {
  while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
  return s;
}

// Decimal digits only, without overflow.
bool LeeEntero(std::string_view s, uint64_t& out) {
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (v > (kSinLimite - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

// Calls f(line) for every line of text until it returns false.
template <class F>
void PorLineas(std::string_view text, F f) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!f(line) || end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// "Key:   123 kB" of meminfo and status, in bytes.
bool LeeCampoKb(std::string_view line, std::string_view key, uint64_t& bytes) {
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') return false;
  std::string_view v = Recorta(line.substr(key.size() + 1));
  if (v.size() < 2 || v.substr(v.size() - 2) != "kB") return false;
  uint64_t kb = 0;
  if (!LeeEntero(Recorta(v.substr(0, v.size() - 2)), kb) || kb > kSinLimite / 1024) return false;
  bytes = kb * 1024;
  return true;
}

bool RutaSegura(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return false;
  size_t at = 1;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(at, end - at);
    if (part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

// Narrows the figures by the limit of the group and of every group above it
// (a parent's limit binds its children): total to the limit, available to
// the room the limit leaves over the group's usage.
void LimitaPorGrupo(TMemoriaFisica& m, const std::string& base, const std::string& grupo, const char* fichLimite,
                    const char* fichUso) {
  std::string path = grupo;
  std::string text;
  for (;;) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::string dir = base + (path == "/" ? std::string() : path) + "/";
    uint64_t limite = 0, uso = 0;
    if (LeeTextoMemoria(dir + fichLimite, text) && memoria::LeeValorCgroup(text, limite) && limite != kSinLimite) {
      m.total = std::min(m.total, limite);
      const bool conUso = LeeTextoMemoria(dir + fichUso, text) && memoria::LeeValorCgroup(text, uso);
      m.disponible = std::min(m.disponible, conUso ? (limite > uso ? limite - uso : 0) : limite);
    }
    if (path == "/" || path.empty()) break;
    const size_t slash = path.rfind('/');
    path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
  }
}

std::atomic<int (*)()> g_megaMaps{nullptr};
std::atomic<int (*)()> g_megaCache{nullptr};

int64_t MegaMaps() {
  int (*f)() = g_megaMaps.load();
  return f ? f() : 0;
}
int64_t MegaCache() {
  int (*f)() = g_megaCache.load();
  return f ? f() : 250;
}

}  // namespace

namespace memoria {

bool LeeMeminfo(std::string_view text, TMemoriaFisica& out) {
  uint64_t total = 0, disponible = 0, libre = 0;
  bool hayTotal = false, hayDisponible = false, hayLibre = false;
  // The first line of each key counts.
  PorLineas(text, [&](std::string_view line) {
    if (!hayTotal) hayTotal = LeeCampoKb(line, "MemTotal", total);
    if (!hayDisponible) hayDisponible = LeeCampoKb(line, "MemAvailable", disponible);
    if (!hayLibre) hayLibre = LeeCampoKb(line, "MemFree", libre);
    return true;
  });
  if (!hayTotal || !(hayDisponible || hayLibre)) return false;
  out.total = total;
  out.disponible = std::min(hayDisponible ? disponible : libre, total);
  return true;
}

bool LeeValorCgroup(std::string_view text, uint64_t& bytes) {
  const std::string_view v = Recorta(text);
  if (v == "max") {
    bytes = kSinLimite;
    return true;
  }
  return LeeEntero(v, bytes);
}

bool LeeGruposCgroup(std::string_view text, std::string& v2, std::string& v1) {
  std::string g2, g1;
  bool algo = false;
  PorLineas(text, [&](std::string_view line) {
    // "hierarchy-id:controllers:path"; the path may hold ':' itself.
    const size_t a = line.find(':');
    const size_t b = a == std::string_view::npos ? a : line.find(':', a + 1);
    if (b == std::string_view::npos) return true;
    const std::string_view id = line.substr(0, a), ctl = line.substr(a + 1, b - a - 1), path = line.substr(b + 1);
    uint64_t n = 0;
    if (!LeeEntero(id, n) || !RutaSegura(path)) return true;
    if (n == 0 && ctl.empty()) {
      if (g2.empty()) g2 = path, algo = true;
      return true;
    }
    for (std::string_view rest = ctl; !rest.empty();) {
      const size_t c = rest.find(',');
      if (rest.substr(0, c) == "memory") {
        if (g1.empty()) g1 = path, algo = true;
        break;
      }
      if (c == std::string_view::npos) break;
      rest.remove_prefix(c + 1);
    }
    return true;
  });
  if (!algo) return false;
  v2 = g2;
  v1 = g1;
  return true;
}

bool LeeVmSize(std::string_view text, uint64_t& bytes) {
  bool found = false;
  PorLineas(text, [&](std::string_view line) {
    found = LeeCampoKb(line, "VmSize", bytes);
    return !found;
  });
  return found;
}

bool LeeMemoriaFisica(const TFuentesMemoria& fuentes, TMemoriaFisica& out) {
  std::string text;
  TMemoriaFisica m;
  if (!LeeTextoMemoria(fuentes.meminfo, text) || !LeeMeminfo(text, m)) return false;
  std::string v2, v1;
  if (LeeTextoMemoria(fuentes.cgroupSelf, text) && LeeGruposCgroup(text, v2, v1)) {
    if (!v2.empty()) {
      LimitaPorGrupo(m, fuentes.cgroupRaiz, v2, "memory.max", "memory.current");
      LimitaPorGrupo(m, fuentes.cgroupRaiz + "/unified", v2, "memory.max", "memory.current");
    }
    if (!v1.empty())
      LimitaPorGrupo(m, fuentes.cgroupRaiz + "/memory", v1, "memory.limit_in_bytes", "memory.usage_in_bytes");
  }
  m.disponible = std::min(m.disponible, m.total);
  out = m;
  return true;
}

int64_t Presupuesto(const TMemoriaFisica& m) {
  // Both figures come from kB counts below 2^54: the sum cannot overflow.
  const uint64_t mitad = (m.total + m.disponible) / 2;
  return static_cast<int64_t>(mitad >= 200 * kMiB ? mitad - 100 * kMiB : mitad / 2);
}

}  // namespace memoria

void TGestorRAM::SetAjustes(const TAjustes& ajustes) {
  g_megaMaps = ajustes.MegaRAM_Maps;
  g_megaCache = ajustes.MegaRAM_CacheMaps;
}

TGestorRAM& TGestorRAM::Global() {
  static TGestorRAM global;
  return global;
}

void TGestorRAM::Init(FnUsada usada, void* user, const TFuentesMemoria& fuentes) {
  TMemoriaFisica m;
  const bool leida = memoria::LeeMemoriaFisica(fuentes, m);
  std::lock_guard<std::mutex> hold(lock_);
  usada_ = usada;
  user_ = user;
  status_ = fuentes.status;
  if (leida) presupuesto_ = memoria::Presupuesto(m);
}

int64_t TGestorRAM::Presupuesto() const {
  std::lock_guard<std::mutex> hold(lock_);
  return presupuesto_;
}

uint64_t TGestorRAM::GetFreeMemBytes(bool) const {
  std::string path;
  {
    std::lock_guard<std::mutex> hold(lock_);
    path = status_;
  }
  uint64_t limite = uint64_t(1) << 47;
  rlimit rl{};
  if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) limite = rl.rlim_cur;
  std::string text;
  uint64_t usado = 0;
  if (!LeeTextoMemoria(path, text) || !memoria::LeeVmSize(text, usado)) usado = 0;
  return limite > usado ? limite - usado : 0;
}

bool TGestorRAM::HayMemoriaDisponible(int bytes) const {
  const int64_t maps = MegaMaps();
  int64_t limite;
  if (maps > 0) {
    limite = maps * static_cast<int64_t>(kMiB);
  } else {
    const int64_t cache = MegaCache();
    limite = Presupuesto() - (cache > 0 ? cache * static_cast<int64_t>(kMiB) : 0);
  }
  if (limite <= 0) return true;
  FnUsada usada;
  void* user;
  {
    std::lock_guard<std::mutex> hold(lock_);
    usada = usada_;
    user = user_;
  }
  const uint64_t ahora = usada ? usada(user) : 0;
  // Beyond any signed limit: never fits.
  if (ahora >= static_cast<uint64_t>(std::numeric_limits<int64_t>::max() / 2)) return false;
  return bytes + static_cast<int64_t>(ahora) < limite;
}

bool TGestorRAM::HayMemoriaTotal(int bytes) const {
  const int64_t maps = MegaMaps();
  const int64_t limite = maps > 0 ? maps * static_cast<int64_t>(kMiB) : Presupuesto();
  if (limite <= 0) return true;
  return bytes < limite;
}

void TGestorRAM::RegistraMemoriaLibreDebug(const char* label) const {
  std::string line = std::string("Free RAM ") + (label ? label : "");
  if (line.size() < 64) line.append(64 - line.size(), '.');
  DString t;
  t.Dsprintf("%s=%llukb\n", line.c_str(), static_cast<unsigned long long>(GetFreeMemBytes() / 1024));
  LogC(t.c_str());
}
