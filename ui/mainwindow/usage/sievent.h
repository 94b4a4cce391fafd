#pragma once
// Usage events: a name and its segments (key to value). Features build them
// anywhere and hand them to the telemetry queue, which lives in the online
// services above this folder and installs itself as the event sink.

#include <functional>
#include <map>
#include <memory>
#include <string>

struct SISeg {
  using Map = std::map<std::string, std::string>;

  SISeg() = default;
  SISeg(const std::string& key, const std::string& value) : key(key), value(value) {}

  // Segments with an empty key are left out; a later key replaces an
  // earlier one.
  static Map Build(const SISeg& s1 = SISeg(), const SISeg& s2 = SISeg(), const SISeg& s3 = SISeg(),
                   const SISeg& s4 = SISeg(), const SISeg& s5 = SISeg(), const SISeg& s6 = SISeg());

  std::string key;
  std::string value;
};

struct SIEvent {
  explicit SIEvent(const std::string& name) : name(name) {}
  SIEvent(const std::string& name, const SISeg::Map& segmentation) : name(name), segmentation(segmentation) {}

  std::string name;
  SISeg::Map segmentation;
};

// Takes event over; discarded while no queue is installed.
void TelemetryEventAux(SIEvent* event);
using TTelemetryEventSink = std::function<void(std::unique_ptr<SIEvent>)>;
// Installs the queue (empty: none). Main thread, at start and shut-down.
void SetTelemetryEventSink(TTelemetryEventSink sink);
