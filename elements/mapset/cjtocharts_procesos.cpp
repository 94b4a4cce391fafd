#include <algorithm>
#include <atomic>

#include "elements/mapset/cjtocharts.h"
#include "foundation/runtime/monitor.h"

namespace {
std::atomic<bool> g_cacheDescargasOk{true};
std::atomic<bool> g_cacheOcupada{false};
}  // namespace

bool TVisorVornalisFormat_Cache::isDownloadsOk() { return g_cacheDescargasOk.load(); }
bool TVisorVornalisFormat_Cache::isBusy() { return g_cacheOcupada.load(); }
void TVisorVornalisFormat_Cache::SetDownloadsOk(bool ok) { g_cacheDescargasOk = ok; }
void TVisorVornalisFormat_Cache::SetBusy(bool busy) { g_cacheOcupada = busy; }

void TCjtoCharts::Registra_Proceso(TMonitorProc* monitor) {
  if (!monitor) return;
  std::lock_guard<std::mutex> g(procesosLock_);
  if (std::find(procesos_.begin(), procesos_.end(), monitor) == procesos_.end()) procesos_.push_back(monitor);
}

void TCjtoCharts::Quita_Proceso(TMonitorProc* monitor) {
  std::lock_guard<std::mutex> g(procesosLock_);
  procesos_.erase(std::remove(procesos_.begin(), procesos_.end(), monitor), procesos_.end());
}

void TCjtoCharts::Anyade_Aviso_Inicio(const char* text) {
  if (!text || !*text) return;
  std::lock_guard<std::mutex> g(procesosLock_);
  avisosInicio_.emplace_back(text);
}

bool TCjtoCharts::EstadoProcesos(double& percentage, DString& text, double& second, bool& pending, void*) {
  std::lock_guard<std::mutex> g(procesosLock_);
  const TMonitorProc* primero = nullptr;
  double suma = 0;
  int activos = 0;
  for (const TMonitorProc* m : procesos_) {
    if (bool(m->finished)) continue;
    if (int64_t(m->position) < 0) {
      pending = true;
      continue;
    }
    if (!primero) primero = m;
    suma += m->Porcentaje();
    ++activos;
  }
  if (!primero) return false;
  percentage = primero->Porcentaje();
  text = primero->Texto_Proceso(false, 3);
  second = suma / activos;
  return true;
}

bool TCjtoCharts::GetCopyrightStartMessages(DString& text) {
  std::lock_guard<std::mutex> g(procesosLock_);
  if (avisosInicio_.empty()) return false;
  text = avisosInicio_.front().c_str();
  avisosInicio_.pop_front();
  return true;
}
