#include "foundation/system/gpschip.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

std::mutex& LockSimulador() {
  static std::mutex m;
  return m;
}

DString& TextoSimulador() {
  static DString s;
  return s;
}

}  // namespace

void TRscombase::SetStringRSCOM_Simulator(const char* text) {
  std::lock_guard<std::mutex> g(LockSimulador());
  TextoSimulador() = text ? text : "";
}

DString TRscombase::TomaStringRSCOM_Simulator() {
  std::lock_guard<std::mutex> g(LockSimulador());
  DString out = TextoSimulador();
  TextoSimulador() = "";
  return out;
}

TGpsOSAL* TGpsOSALBuilder::Build(TRscombase&, int) { return new TGpsOSALDummy; }

TGps::TGps(TRscombase& port, int portNumber) : layer_(BuildGpsOSAL(port, portNumber)) {}

TGps::TGps(std::unique_ptr<TGpsOSAL> layer) : layer_(std::move(layer)) {
  if (!layer_) layer_ = std::make_unique<TGpsOSALDummy>();
}

TGps::~TGps() = default;

TGpsOSAL* TGps::BuildGpsOSAL(TRscombase& port, int portNumber) { return TGpsOSALBuilder::Build(port, portNumber); }

int TGps::GetSentenceTimeout(int baseMs, int powerMode, int p1, int p2) {
  int64_t extra = 0;
  switch (powerMode) {
    case 2:
      // p1 and p2 come from settings: a zero divisor must not bring the
      // real-time thread down, so that part of the wait is left out.
      extra = 1000 + (p2 != 0 ? int64_t(p1) * 1000 / p2 : 0);
      break;
    case 6: extra = 2000; break;
    case 7: extra = 5000; break;
    case 8: extra = 10000; break;
    case 9: extra = 30000; break;
    case 10: extra = 60000; break;
    case 11: extra = 120000; break;
    case 12: extra = 240000; break;
    case 13: extra = 300000; break;
    case 14: extra = 600000; break;
    default: break;
  }
  return int(std::clamp<int64_t>(int64_t(baseMs) + extra, INT_MIN, INT_MAX));
}

TGpsOSAL::eGpsLnaGain TGps::ValidateLnaGain(int gain) {
  if (gain == TGpsOSAL::eGpsLnaGain1 || gain == TGpsOSAL::eGpsLnaGain2) return TGpsOSAL::eGpsLnaGain(gain);
  return TGpsOSAL::eGpsLnaGainDefault;
}

bool TGps::Configure(int baseTimeoutMs, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, int powerMode, int p1,
                     int p2, int lnaGain) {
  timeoutMs_ = GetSentenceTimeout(baseTimeoutMs, powerMode, p1, p2);
  return layer_->Configure(timeoutMs_, f1, f2, f3, f4, f5, f6, powerMode, p1, p2, ValidateLnaGain(lnaGain));
}

bool TGps::ColdStart() { return layer_->ColdStart(); }
bool TGps::WarmStart() { return layer_->WarmStart(); }
bool TGps::CheckType(eGPSChipset& chipset) { return layer_->CheckType(chipset); }
bool TGps::Suspend() { return layer_->Suspend(); }
bool TGps::Resume() { return layer_->Resume(); }
bool TGps::PowerOn() { return layer_->PowerOn(); }
bool TGps::PowerOff() { return layer_->PowerOff(); }

bool TGps::SendEphemeris(const TStringNomFitx& file, TStringErr& err, TMonitorProc* monitor) {
  return layer_->SendEphemeris(file, err, monitor);
}
