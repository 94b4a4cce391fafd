#pragma once
// TGps: the handle through which the device threads drive the GPS chipset
// behind a serial port (power, suspend, warm and cold start, detection,
// power-mode set-up, assisted-GPS upload). It forwards every operation to a
// platform layer, TGpsOSAL. Desktop machines have no chipset the program
// can control, so the builder always gives TGpsOSALDummy; a platform that
// has one plugs in its own layer without changing the threads.

#include <cstdint>
#include <memory>

#include "foundation/text/dstring.h"

class TMonitorProc;
class TStringErr;
class TStringNomFitx;

// The serial channel of a device port. Its device talk belongs to the
// device protocols; here is only what track playback needs: the simulated
// port, whose received data are the sentences playback hands it.
class TRscombase {
 public:
  TRscombase() = default;
  virtual ~TRscombase() = default;
  TRscombase(const TRscombase&) = delete;
  TRscombase& operator=(const TRscombase&) = delete;

  // The text the simulated port delivers next as received data; it
  // replaces one not yet taken. Any thread.
  static void SetStringRSCOM_Simulator(const char* text);
  // Takes that text (empty when none), so each is delivered once.
  static DString TomaStringRSCOM_Simulator();
};

// The chipset found on a port; 0 when none was recognised.
enum eGPSChipset : int32_t {
  eGPSChipsetNone = 0,
};

class TGpsOSAL {
 public:
  // Power modes are numbered 1 to 14; TGps::GetSentenceTimeout gives what
  // each adds to the time between sentences.
  enum eGpsPowerMode : int32_t {
    eGpsPowerModeFirst = 1,
    eGpsPowerModeLast = 14,
  };
  // The low-noise amplifier's gain: the chipset's default or one of two.
  enum eGpsLnaGain : int32_t {
    eGpsLnaGainDefault = 0,
    eGpsLnaGain1 = 1,
    eGpsLnaGain2 = 2,
  };

  virtual ~TGpsOSAL() = default;
  virtual bool Configure(int sentenceTimeoutMs, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, int powerMode,
                         int p1, int p2, eGpsLnaGain gain) = 0;
  virtual bool ColdStart() = 0;
  virtual bool WarmStart() = 0;
  // Fills chipset only when it recognised one.
  virtual bool CheckType(eGPSChipset& chipset) = 0;
  virtual bool PowerOn() = 0;
  virtual bool PowerOff() = 0;
  virtual bool Suspend() = 0;
  virtual bool Resume() = 0;
  virtual bool SendEphemeris(const TStringNomFitx& file, TStringErr& err, TMonitorProc* monitor) = 0;
};

// Drives no hardware: the power operations succeed, everything else fails
// without touching its arguments.
class TGpsOSALDummy : public TGpsOSAL {
 public:
  bool Configure(int, bool, bool, bool, bool, bool, bool, int, int, int, eGpsLnaGain) override { return false; }
  bool ColdStart() override { return false; }
  bool WarmStart() override { return false; }
  bool CheckType(eGPSChipset&) override { return false; }
  bool PowerOn() override { return true; }
  bool PowerOff() override { return true; }
  bool Suspend() override { return true; }
  bool Resume() override { return true; }
  bool SendEphemeris(const TStringNomFitx&, TStringErr&, TMonitorProc*) override { return false; }
};

class TGpsOSALBuilder {
 public:
  // A new layer for the port, owned by the caller: the do-nothing layer for
  // every port here.
  static TGpsOSAL* Build(TRscombase& port, int portNumber);
};

class TGps {
 public:
  TGps(TRscombase& port, int portNumber);
  // A handle over a layer of the caller's (a platform with its own chipset
  // layer, or a test); null gives the do-nothing layer.
  explicit TGps(std::unique_ptr<TGpsOSAL> layer);
  ~TGps();
  TGps(const TGps&) = delete;
  TGps& operator=(const TGps&) = delete;

  // Stores the sentence timeout of the power mode and hands it to the
  // layer, with the gain reduced to one the layer knows. The layer's answer.
  bool Configure(int baseTimeoutMs, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, int powerMode, int p1,
                 int p2, int lnaGain);
  // The timeout the last Configure worked out, in milliseconds (0 before).
  int GetTimeout() const { return timeoutMs_; }

  // The layer's answers, passed on unchanged.
  bool ColdStart();
  bool WarmStart();
  bool CheckType(eGPSChipset& chipset);
  bool Suspend();
  bool Resume();
  bool PowerOn();
  bool PowerOff();
  bool SendEphemeris(const TStringNomFitx& file, TStringErr& err, TMonitorProc* monitor);

  // The time allowed between two sentences in a power mode, milliseconds.
  // Mode 2 adds 1000 + p1 × 1000 / p2 (the latter left out for p2 = 0);
  // modes 6 to 14 add their fixed wait; every other mode adds nothing.
  // Held to the int range.
  static int GetSentenceTimeout(int baseMs, int powerMode, int p1, int p2);
  // 1 and 2 stay; anything else is the default gain.
  static TGpsOSAL::eGpsLnaGain ValidateLnaGain(int gain);

 private:
  static TGpsOSAL* BuildGpsOSAL(TRscombase& port, int portNumber);

  std::unique_ptr<TGpsOSAL> layer_;
  int32_t timeoutMs_ = 0;
};
