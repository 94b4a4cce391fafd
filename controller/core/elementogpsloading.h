#pragma once
// The node the data tree shows in place of the children of an element that
// takes long to list them (a device, a remote folder, a large container):
// a worker fetches the children while the node paints its progress; the
// tree replaces the node with the real children once it is done.
//
// The loaded element is held under a read block for the node's whole life,
// so nothing changes it while its children are fetched. The node belongs to
// the main thread; the worker writes only into the element, the monitor and
// the done flag.

#include <atomic>
#include <memory>

#include "foundation/runtime/monitor.h"
#include "model/tree/elementogpslist.h"

class IDC;
class TProcesosLentosCB;
class TThreadBlockElem;

class TElementoGPSLoading : public TElementoGPSLoadingBase {
 public:
  // Builds the node under parent for element (not owned) and starts the
  // fetch.
  TElementoGPSLoading(TElementoGPS* element, TElementoGPS* parent);
  // Stops and waits for the worker before the element is let go.
  ~TElementoGPSLoading() override;

  TElementoGPS* GetElem() const { return elem_; }
  // The fetch has ended.
  bool Hecho() const { return hecho_.load(std::memory_order_acquire); }
  TMonitorProc& Monitor() { return monitor_; }

  // The monitor's progress text.
  bool Retorna_Descripcion_Listas(DString& out, bool flag) override;
  // The progress line, single-line, in the row's rectangle.
  bool Pinta_TreeItem(IDC& dc, TDatosPintaElem& d) override;
  // What the row shows: the progress text, else the "loading" text; then
  // the whole percentage when above 0.
  DString TextoProgreso() const;

 private:
  static bool Obten_Hijos(void* datos, TStringErr& err, TMonitorProc* monitor);

  // Declared in the order they must be built; they go in reverse.
  TMonitorProc monitor_;
  std::unique_ptr<TThreadBlockElem> bloqueo_;
  TElementoGPS* elem_ = nullptr;
  std::atomic<bool> hecho_{false};
  std::unique_ptr<TProcesosLentosCB> worker_;
};
