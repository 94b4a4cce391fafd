#pragma once
// Suspend and resume as systemd-logind announces them on the system bus
// (PrepareForSleep): true just before the computer sleeps, false once it
// is back. Main thread; the callback runs on the main loop.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class TMonitorSuspension {
 public:
  using TAviso = std::function<void(bool antesDeDormir)>;
  explicit TMonitorSuspension(TAviso aviso);
  ~TMonitorSuspension();
  TMonitorSuspension(const TMonitorSuspension&) = delete;
  TMonitorSuspension& operator=(const TMonitorSuspension&) = delete;

  // False with the reason when there is no system bus.
  bool Inicia(std::string& error);
  // No more callbacks from here on.
  void Para();
  // As logind's signal would: for tests and for whoever relays it.
  void Avisa(bool antesDeDormir);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  TAviso aviso_;
};

}  // namespace platform
