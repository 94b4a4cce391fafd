#pragma once
// The element tree's module globals for one test, made and freed in the
// order of the program's start and end; the block reports the test raises.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/runtime/callbackwarnings.h"
#include "model/tree/elementlock.h"
#include "model/tree/links.h"
#include "model/tree/singleton.h"
#include "tests/model/tree/tree_fixture.h"

struct TElementGlobals {
  ~TElementGlobals() {
    Singletons_DeleteAll();
    TElementoGPS::DeleteGlobals();
    TLinkPtrsElementosGPS::DeleteGlobal();
    TThreadBlockElem::SetWaitReportMs(10000);
  }
  TLinkPtrsElementosGPS& links = (TElementoGPS::CreateGlobals(), *TLinkPtrsElementosGPS::Get());
};

// The texts of the block reports, from whichever thread raised them.
class TBlockReports {
 public:
  TBlockReports() { GetCallbackWarningsVornalis().SetDisplay(&Show, this, nullptr); }
  ~TBlockReports() { GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr); }
  TBlockReports(const TBlockReports&) = delete;
  TBlockReports& operator=(const TBlockReports&) = delete;

  std::vector<std::string> Texts() const {
    std::lock_guard<std::mutex> g(mutex_);
    return texts_;
  }
  int Count() const { return static_cast<int>(Texts().size()); }
  int CountWith(const std::string& part) const {
    const std::vector<std::string> t = Texts();
    return static_cast<int>(
        std::count_if(t.begin(), t.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; }));
  }

 private:
  static void Show(void* data, void*, int code, const char* text, int) {
    if (code != TThreadBlockElem::kReportCode) return;
    auto* self = static_cast<TBlockReports*>(data);
    std::lock_guard<std::mutex> g(self->mutex_);
    self->texts_.push_back(text ? text : "");
  }
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};
