#pragma once
// Data-field alarms: an alarm watches one data field with an optional upper
// and lower limit and, when the value leaves the band, plays its sound, can
// show a pop-up and run a command. The list keeps the alarms of the live
// navigation and their settings. Main thread.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/elementogpsvec.h"

class TAudio;
class TConfig;
class TConfigConst;
class TViewerController;

// An alarm element of the data tree, which gives its sound file.
class TAlarm : public TElementoGPS {
 public:
  TAlarm(TElementoGPS* parent, TConfig& config, TConfigConst& configConst);
  virtual void GetAlarmFilename(DString& file) = 0;

 protected:
  TConfig& config;
  TConfigConst& configConst;
};

class TAlarmDataField : public TAlarm {
 public:
  double maximo = 0, minimo = 0;
  bool maximoOn = false, minimoOn = false;
  TEnumCampo campo;
  int comanda = -1;
  bool sonidoOn = false;
  bool vibrar = false;
  bool popup = true;
  DString fichero{"Alert.wav"};
  DString seccion;

  // A persistent alarm reads its setting text at once.
  TAlarmDataField(TEnumCampo campo, bool persistente, const char* seccion, TElementoGPS* parent, TConfig& config,
                  TConfigConst& configConst);

  // Status 0, both limits off, armed.
  void Reset();
  void UpdateStatus(double valor);
  int GetStatus() const { return status; }
  void ResetStatus() { status = 0; }
  void SetRepetition(int segundos);
  void DisableRepetition() { intervalo = 0; }
  void Enable();
  void Disable() { armada = false; }
  bool IsArmed() const { return armada; }
  // now_ms: the tick count of the caller's clock.
  bool IsTimeToPlay(uint32_t now_ms);
  bool HasRepetition() const { return intervalo > 0; }
  bool IsPersistent() const { return persistente; }
  int Intervalo() const { return intervalo; }
  void GetAlarmFilename(DString& file) override { file = fichero; }
  // The setting text, key = the field id in the alarm's section.
  void LeeConfig();
  void Guarda();

 private:
  int status = 0;
  bool armada = true;
  int intervalo = 0;
  bool persistente;
  bool primerBeat = true;
  uint32_t ultimoBeat = 0;
};

class TAlarmDataFieldsList : public TElementoGPSvec {
 public:
  TAlarmDataFieldsList(TViewerController& visor, TConfig& config, TConfigConst& configConst, TAudio& audio);

  TAlarmDataField* SearchAlarm(TEnumCampo campo);
  // The alarm of that field, made and appended when there is none.
  TAlarmDataField* CreateAlarm(TEnumCampo campo, bool persistente);
  void ResetAlarm(TEnumCampo campo);
  // Takes the alarm out of the list and destroys it; false when it is not one of the list's.
  bool EraseAlarm(TAlarmDataField* alarm);
  void DisableAll();
  void ResetStatus();
  void ClearPersistentAlarms();
  void ReadConfig();
  void WriteConfig();
  void WriteObject(DString& text);
  void ReadObject(const DString& text);
  // now_ms: the tick count the repetitions are timed by.
  void CheckAndPlayAlarms(uint32_t now_ms);
  // Relative names are taken in `folder`; the extension becomes ".wav" (the
  // name is changed).
  bool AlarmFileExists(DString& file, const DString& folder);

  int NumeroAlarmas() { return hijos.Numero(); }
  TAlarmDataField* Alarma(int i);

 private:
  TViewerController& visor;
  TConfig& config;
  TConfigConst& configConst;
  TAudio& audio;
};
