#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fitx_utils.h"

namespace {

TServiciosImagenes g_servicios;

// The pictures in memory by token. Tokens count up and are never reused,
// so a stale name finds nothing.
std::mutex g_memLock;
std::map<uint64_t, std::pair<const uint8_t*, size_t>> g_memoria;
uint64_t g_siguiente = 1;

constexpr char kPrefijo[] = "rmap:";

// The token of a memory name, or 0.
uint64_t Token(const char* name, size_t* size) {
  if (!name || std::strncmp(name, kPrefijo, sizeof kPrefijo - 1) != 0) return 0;
  uint64_t token = 0;
  unsigned long long n = 0;
  int used = 0;
  if (std::sscanf(name + sizeof kPrefijo - 1, "%" SCNu64 ",%llu%n", &token, &n, &used) != 2) return 0;
  if (name[sizeof kPrefijo - 1 + used] != '.') return 0;
  if (size) *size = static_cast<size_t>(n);
  return token;
}

}  // namespace

void SetServiciosImagenes(const TServiciosImagenes& services) { g_servicios = services; }
const TServiciosImagenes& ServiciosImagenes() { return g_servicios; }

DString TNombresMemoria::Registra(const uint8_t* data, size_t size, const char* extension) {
  uint64_t token;
  {
    std::lock_guard<std::mutex> hold(g_memLock);
    token = g_siguiente++;
    g_memoria[token] = {data, size};
  }
  char text[80];
  std::snprintf(text, sizeof text, "%s%" PRIu64 ",%zu.", kPrefijo, token, size);
  DString name(text);
  name << (extension ? extension : "");
  return name;
}

bool TNombresMemoria::Busca(const char* name, const uint8_t*& data, size_t& size) {
  size_t declared = 0;
  const uint64_t token = Token(name, &declared);
  if (!token) return false;
  std::lock_guard<std::mutex> hold(g_memLock);
  auto it = g_memoria.find(token);
  if (it == g_memoria.end() || it->second.second != declared) return false;
  data = it->second.first;
  size = it->second.second;
  return true;
}

void TNombresMemoria::Quita(const char* name) {
  const uint64_t token = Token(name, nullptr);
  if (!token) return;
  std::lock_guard<std::mutex> hold(g_memLock);
  g_memoria.erase(token);
}

bool TNombresMemoria::EsNombreMemoria(const char* name) { return Token(name, nullptr) != 0; }

TStringNomFitxDel& TStringNomFitxDel::operator=(const TStringNomFitxDel& o) {
  if (this != &o) {
    TStringNomFitx::operator=(o);
    borrar = o.borrar;
  }
  return *this;
}

TStringNomFitxDel::~TStringNomFitxDel() {
  if (borrar && !IsEmpty()) TFitxUtils::Delete_File(*this, nullptr);
}
