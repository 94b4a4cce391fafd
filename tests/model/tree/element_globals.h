#pragma once
// The element tree's module globals for one test, made and freed in the
// order of the program's start and end; the block reports the test raises;
// a tick clock stepped by hand; a leaf that records its own end.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/tickcount.h"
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

// Milliseconds that the test sets; installed for the life of the object.
class TManualTicks : public TTickSource {
 public:
  explicit TManualTicks(double startMs) : now_(startMs) { SetTickSource(this); }
  ~TManualTicks() override { SetTickSource(nullptr); }
  double NowMs() const override { return now_; }
  void Set(double ms) { now_ = ms; }

 private:
  double now_;
};

// What a leaf looked like when it ended.
struct TEndRecord {
  std::string name;
  bool pending;
  bool hadParent;
};

// A leaf that writes a record into `ends` from its destructor.
class TEndingLeaf : public TLeaf {
 public:
  TEndingLeaf(TElementoGPS* parent, const char* name, std::vector<TEndRecord>& ends)
      : TLeaf(togBaliza, parent, name), ends_(ends) {}
  ~TEndingLeaf() override { ends_.push_back({nom.c_str(), BorradoPendiente(), GetPadre() != nullptr}); }

 private:
  std::vector<TEndRecord>& ends_;
};

// The names of the ended leaves, in the order they ended.
inline std::vector<std::string> EndedNames(const std::vector<TEndRecord>& ends) {
  std::vector<std::string> out;
  for (const TEndRecord& r : ends) out.push_back(r.name);
  return out;
}
