#include "online/services/updater/updater.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "foundation/runtime/postexecute.h"
#include "foundation/text/stringerr.h"

DString TUpdaterItem::Get(const char* key) const {
  auto it = valores_.find(key);
  return it == valores_.end() ? DString() : it->second;
}

void TUpdaterItem::Set(const char* key, const DString& value) { valores_[key] = value; }

bool Lee_Respuesta_Updater(const char* data, size_t size, TUpdaterItem& out, DString& error) {
  out = TUpdaterItem();
  if (size > updater::kMaxRespuesta) {
    error = "The update answer is too large";
    return false;
  }
  TUpdaterItem leido;
  size_t pos = 0;
  int linea = 0;
  while (pos < size) {
    size_t fin = pos;
    while (fin < size && data[fin] != '\n') ++fin;
    std::string l(data + pos, fin - pos);
    pos = fin + 1;
    ++linea;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty()) continue;
    const size_t igual = l.find('=');
    bool ok = igual != std::string::npos && igual > 0 && igual <= updater::kMaxClave &&
              l.find('\0') == std::string::npos;
    for (size_t i = 0; ok && i < igual; ++i) {
      const char c = l[i];
      ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    if (!ok) {
      error.Dsprintf("The update answer is malformed at line %d", linea);
      return false;
    }
    const std::string clave = l.substr(0, igual);
    if (!leido.Tiene(clave.c_str()) && leido.Numero() >= updater::kMaxClaves) {
      error = "The update answer has too many entries";
      return false;
    }
    leido.Set(clave.c_str(), DString(l.substr(igual + 1).c_str()));
  }
  out = std::move(leido);
  return true;
}

bool Lee_Version_100(const char* text, int& version) {
  version = 0;
  if (!text || !*text) return true;
  const char* fin = text;
  while (*fin) ++fin;
  for (const char* p = text; p < fin; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
  double v = 0;
  const auto r = std::from_chars(text, fin, v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != fin || !(v >= 0) || v > 1.0e6) return false;
  version = static_cast<int>(std::lround(v * 100.0));
  return true;
}

bool Is_Major_Version_Changed(int offered, int own) { return offered / 100 != own / 100; }

namespace {
TUpdater::TComprobador g_comprobador = nullptr;

struct TEntregaUpdater {
  TFuncEvent done;
  TUpdaterItem answer;
};

// Every answer from its request until it is delivered.
std::mutex g_pendientesLock;
std::set<TEntregaUpdater*> g_pendientes;

void EntregaUpdater(void*, void* sender) {
  std::unique_ptr<TEntregaUpdater> e(static_cast<TEntregaUpdater*>(sender));
  {
    std::lock_guard<std::mutex> l(g_pendientesLock);
    g_pendientes.erase(e.get());
  }
  TStringErr err;
  if (e->done.isOk()) e->done.DoFunc(&e->answer, err, true);
}

void Entrega(std::unique_ptr<TEntregaUpdater> e) {
  TEntregaUpdater* p = e.release();
  if (!PostExecuteG(TNotifyClosure{&EntregaUpdater, nullptr}, p)) {
    std::lock_guard<std::mutex> l(g_pendientesLock);
    g_pendientes.erase(p);
    delete p;
  }
}
}  // namespace

void TUpdater::SetComprobador(TComprobador fn) { g_comprobador = fn; }

void TUpdater::Cancela(const void* owner) {
  std::lock_guard<std::mutex> l(g_pendientesLock);
  for (TEntregaUpdater* e : g_pendientes)
    if (e->done.user1 == owner) e->done = TFuncEvent();
}

void TUpdater::AskUpdateTervData(const TFuncEvent& done) {
  auto e = std::make_unique<TEntregaUpdater>();
  e->done = done;
  {
    std::lock_guard<std::mutex> l(g_pendientesLock);
    g_pendientes.insert(e.get());
  }
  if (!g_comprobador) {
    e->answer.Set("ERROR", "The update check is not available on this system");
    Entrega(std::move(e));
    return;
  }
  TComprobador fn = g_comprobador;
  std::thread([fn, e = std::move(e)]() mutable {
    fn(e->answer);
    Entrega(std::move(e));
  }).detach();
}

void TUpdater::DeleteGlobal() { g_comprobador = nullptr; }
