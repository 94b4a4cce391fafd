#include "model/config/configconst.h"

TConfigConst* ConfigConst = nullptr;

namespace {
const char kGeneral[] = "General";
const char kWindows[] = "Windows";
}  // namespace

TConfigConst::TConfigConst()
    : TConfiguracion("gpsConst.ini", 0),
      productId(true, kGeneral, "productId", *this, "undefined_product"),
      packageName(true, kGeneral, "packageName", *this, "undefined_package"),
      useAABatteries(true, kGeneral, "useAABatteries", *this, false),
      useBuzzer(true, kGeneral, "useBuzzer", *this, false),
      useVoices(true, kGeneral, "useVoices", *this, true),
      voicesExtension(true, kGeneral, "voicesExtension", *this, "wav"),
      useVoicesInTar(true, kGeneral, "useVoicesInTar", *this, true),
      useVibration(true, kGeneral, "useVibration", *this, false),
      useAudioChip(true, kGeneral, "useAudioChip", *this, false),
      imx6WiFiBatteryDrainWorkaround(true, kGeneral, "imx6WiFiBatteryDrainWorkaround", *this, false),
      useXrandInVideoLinuxOsalAlways(true, kGeneral, "useXrandInVideoLinuxOsalAlways", *this, false),
      mpu9250Axis(true, kGeneral, "mpu9250Axis", *this, "x,y,z"),
      screenPpi(true, kWindows, "screenPpi", *this, 96),
      lowPowerBacklightPatch(true, kGeneral, "lowPowerBacklightPatch", *this, false),
      millimetersPerMpa(true, kWindows, "millimetersPerMpa", *this, 5.2438707f),
      uiPageInitialSteps(true, kWindows, "uiPageInitialSteps", *this,
                         "stepShowPageIdioma:first,stepShowWelcomePage:first"),
      InitialBackgroundProcesses(true, kWindows, "InitialBackgroundProcesses", *this, "") {}

TConfigConst::~TConfigConst() = default;

void TConfigConst::Init() {
  if (!initialised_) TConfiguracion::Init();
}

void TConfigConst::ReInit() {
  initialised_ = false;
  Init();
  ReInitElems(false);
  initialised_ = false;
  Init();
}
