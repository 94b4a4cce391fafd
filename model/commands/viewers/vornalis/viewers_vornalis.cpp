#include "model/commands/viewers/vornalis/viewers_vornalis.h"

#include "devices/movingmap/sonido/audio.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/config/configconst.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"
#include "foundation/coords/configcoords.h"

// ---------------------------------------------------------------- alarms

TViewerAlarms::TViewerAlarms(TViewerController& owner, TConfig& c, TConfigConst& cc, TAudio& a)
    : lista(owner, c, cc, a), audio(a), config(c) {
  lista.ReadConfig();
}

TViewerAlarms::~TViewerAlarms() { LogC("~TViewerAlarms"); }

void TViewerAlarms::ExecuteAlarm(const DString& file, int kind) {
  DString f = file;
  if (lista.AlarmFileExists(f, DString(platform::DataFolder().c_str()))) audio.Ejecuta_WAV(f, kind);
}

bool TViewerAlarms::Ejecuta_Comanda(TCommandVornalisadv& c) {
  int campo = 0;
  c.dataParams->GetInt("datafield", campo);
  switch (int(c.comanda)) {
    case 880:
      c.objeto = &lista;
      return true;
    case 6140:
      if (TAlarmDataField* a = lista.SearchAlarm(campo)) c.dataResultado->AddInt("alarmStatus", a->GetStatus());
      return true;
    case 6141:
      lista.CheckAndPlayAlarms(GetTickCountAdv());
      return true;
    case 6142:
      if (auto* a = dynamic_cast<TAlarmDataField*>(c.objeto)) {
        if (lista.EraseAlarm(a)) c.objeto = nullptr;
      }
      return true;
    case 6144:
      lista.DisableAll();
      return true;
    case 6145:
      lista.ResetAlarm(campo);
      return true;
    case 6146: {
      bool persistente = true;
      c.dataParams->GetBool("persistent", persistente);
      c.objeto = lista.CreateAlarm(campo, persistente);
      return true;
    }
    case 6148:
      lista.WriteConfig();
      return true;
    case 6149:
      lista.ReadConfig();
      return true;
    case 6150:
      if (auto* a = dynamic_cast<TAlarm*>(c.objeto)) {
        DString f;
        a->GetAlarmFilename(f);
        ExecuteAlarm(f, TAudio::kDataFieldAlarm);
      }
      return true;
    case 6152: {
      DString f;
      config.GetValorStr("TiempoReal", "Nombre_Fitx_Alarma2", f, "Alert.wav");
      ExecuteAlarm(f, TAudio::kWaypointAlarm);
      return true;
    }
    case 6153: {
      DString f;
      config.GetValorStr("TiempoReal", "Nombre_Fitx_Alarma_Radar", f, "Alert.wav");
      ExecuteAlarm(f, TAudio::kDataFieldAlarm);
      return true;
    }
    case 6154: {
      DString f;
      f << "symbols/sounds/current/splimit." << "wav";
      ExecuteAlarm(f, TAudio::kDataFieldAlarm);
      return true;
    }
    case 6155:
      lista.ResetStatus();
      return true;
    default:
      return false;
  }
}

bool TViewerAlarms::Verifica_Objeto(TElementoGPS* element, int32_t) {
  for (int i = 0; i < lista.NumeroAlarmas(); ++i)
    if (lista.Alarma(i) == element) return true;
  return false;
}

// ---------------------------------------------------------------- battery

TViewerBattery::TViewerBattery(TViewerController& owner, TConfig& c, TConfigConst& cc)
    : config(c),
      bateria(&owner, int(c.BatteryMaxTemperature), bool(c.BatteryManagementON), int(c.AABatteryType),
              bool(cc.useAABatteries)) {}

TViewerBattery::~TViewerBattery() { LogC("~TViewerBattery"); }

DString TViewerBattery::GetBatteryType(int type) {
  switch (type) {
    case TBattery::kNone:
      return DString(Texto_Idioma("Menu", 2020));
    case TBattery::kLiPo:
      return DString(Texto_Idioma("VeduzIZU", 189));
    case TBattery::kAA:
      return DString(Texto_Idioma("Opciones", 233));
    default:
      return DString("UNKNOWN");
  }
}

bool TViewerBattery::Ejecuta_Comanda(TCommandVornalisadv& c) {
  switch (int(c.comanda)) {
    case 167:
      bateria.UpdateAAType(int(config.AABatteryType));
      return true;
    case 6100:
      bateria.TimerBeat(GetTickCountAdv());
      return true;
    default:
      return false;
  }
}

bool TViewerBattery::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& value, TParamsRetValCampo&) {
  switch (campo) {
    case 98:
      value.SetDouble(bateria.GetLiPoFormattedLevel());
      return true;
    case 219:
      value.SetDouble(bateria.Level() == 4 ? 1.0 : 0.0);
      return true;
    case 220:
      value.SetDouble(bateria.GetCurrent());
      return true;
    case 254: {
      int type = TBattery::kNone;
      bateria.GetType(type);
      value.SetDouble(type);
      value.SetString(GetBatteryType(type).c_str());
      return true;
    }
    case 569:
      value.SetDouble(bateria.GetVoltage());
      return true;
    case 570: {
      int type = TBattery::kNone;
      bateria.GetType(type);
      value.SetDouble(type == TBattery::kAA ? 1.0 : 0.0);
      return true;
    }
    case 584:
      value.SetDouble(bateria.GetAAFormattedLevel());
      return true;
    default:
      return false;
  }
}
