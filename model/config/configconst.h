#pragma once
// The product's constant settings, "gpsConst.ini": the build of the product
// and the hardware it runs on, not the user's choices. Nothing assigns
// them: a value comes from gpsConst.ini in the data folder, else from the
// side file "gpsConst.default" (beside it, else in the program folder),
// else from the default below.

#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/varconfig.h"

class TConfigConst : public TConfiguracion {
 public:
  // Reads nothing: every constant holds its default until Init.
  TConfigConst();
  ~TConfigConst() override;

  // Opens gpsConst.ini once; later calls do nothing.
  void Init() override;
  // Opens the file again and flags every constant unread.
  void ReInit();

  TstringConfig productId;                       // General
  TstringConfig packageName;                     // General
  TboolConfig useAABatteries;                    // General
  TboolConfig useBuzzer;                         // General
  TboolConfig useVoices;                         // General
  TstringConfig voicesExtension;                 // General
  TboolConfig useVoicesInTar;                    // General
  TboolConfig useVibration;                      // General
  TboolConfig useAudioChip;                      // General
  TboolConfig imx6WiFiBatteryDrainWorkaround;    // General
  TboolConfig useXrandInVideoLinuxOsalAlways;    // General
  TstringConfig mpu9250Axis;                     // General
  TintConfig screenPpi;                          // Windows
  TboolConfig lowPowerBacklightPatch;            // General
  TfloatConfig millimetersPerMpa;                // Windows
  TstringConfig uiPageInitialSteps;              // Windows
  TstringConfig InitialBackgroundProcesses;      // Windows
};

// The program's one instance; the program creates and deletes it.
extern TConfigConst* ConfigConst;
