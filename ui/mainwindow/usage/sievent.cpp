#include "ui/mainwindow/usage/sievent.h"

#include <mutex>
#include <utility>

SISeg::Map SISeg::Build(const SISeg& s1, const SISeg& s2, const SISeg& s3, const SISeg& s4, const SISeg& s5,
                        const SISeg& s6) {
  Map map;
  for (const SISeg* s : {&s1, &s2, &s3, &s4, &s5, &s6}) {
    if (!s->key.empty()) map[s->key] = s->value;
  }
  return map;
}

namespace {
// Events come from any thread; the sink is swapped only at start and end.
std::mutex& SinkLock() {
  static std::mutex m;
  return m;
}
TTelemetryEventSink& Sink() {
  static TTelemetryEventSink sink;
  return sink;
}
}  // namespace

void SetTelemetryEventSink(TTelemetryEventSink sink) {
  std::lock_guard<std::mutex> lock(SinkLock());
  Sink() = std::move(sink);
}

void TelemetryEventAux(SIEvent* event) {
  std::unique_ptr<SIEvent> owned(event);
  if (!owned) return;
  TTelemetryEventSink sink;
  {
    std::lock_guard<std::mutex> lock(SinkLock());
    sink = Sink();
  }
  if (sink) sink(std::move(owned));
}
