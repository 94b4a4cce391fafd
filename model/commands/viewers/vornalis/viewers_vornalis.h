#pragma once
// The viewers the main controller builds for itself: the alarms viewer owns
// the list of data-field alarms and plays alarm sounds; the battery viewer
// owns the battery monitor and gives the battery fields. Main thread.

#include "devices/movingmap/alarmas/alarmas.h"
#include "devices/movingmap/bateria/battery.h"
#include "model/commands/viewers/viewer.h"

class TAudio;
class TConfig;
class TConfigConst;

class TViewerAlarms : public TViewer {
 public:
  // Reads the alarm list from its setting at once.
  TViewerAlarms(TViewerController& owner, TConfig& config, TConfigConst& configConst, TAudio& audio);
  ~TViewerAlarms() override;

  bool Ejecuta_Comanda(TCommandVornalisadv& comanda) override;
  // Whether the element is one of the alarm list's; the pointer is only compared.
  bool Verifica_Objeto(TElementoGPS* element, int32_t kind) override;

  TAlarmDataFieldsList& Lista() { return lista; }
  // Plays the file when the alarm list finds it; nothing otherwise.
  void ExecuteAlarm(const DString& file, int kind);

 private:
  TAlarmDataFieldsList lista;
  TAudio& audio;
  TConfig& config;
};

class TViewerBattery : public TViewer {
 public:
  TViewerBattery(TViewerController& owner, TConfig& config, TConfigConst& configConst);
  ~TViewerBattery() override;

  bool Ejecuta_Comanda(TCommandVornalisadv& comanda) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& value, TParamsRetValCampo& params) override;

  TBattery& Bateria() { return bateria; }
  // The name of a battery type.
  static DString GetBatteryType(int type);

 private:
  TConfig& config;
  TBattery bateria;
};
