#include "devices/movingmap/alarmas/alarmas.h"

#include <filesystem>

#include "devices/movingmap/sonido/audio.h"
#include "foundation/text/vectors.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/viewers/viewer.h"
#include "model/config/config.h"
#include "model/config/configconst.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/tipoobjetogps.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"

namespace {

constexpr const char* kSeccionLista = "TiempoReal";
constexpr int kComandaPopup = 6452;

DString Numero8(double v) {
  DString s;
  s.SetPrecision_Floats(8);
  s << v;
  return s;
}

}  // namespace

TAlarm::TAlarm(TElementoGPS* parent, TConfig& c, TConfigConst& cc)
    : TElementoGPS(togAlarm, parent), config(c), configConst(cc) {}

// ---------------------------------------------------------------- one alarm

TAlarmDataField::TAlarmDataField(TEnumCampo f, bool persist, const char* sec, TElementoGPS* parent, TConfig& c,
                                 TConfigConst& cc)
    : TAlarm(parent, c, cc), campo(f), seccion(sec ? sec : ""), persistente(persist) {
  Reset();
  if (persistente) LeeConfig();
}

void TAlarmDataField::Reset() {
  status = 0;
  maximoOn = minimoOn = false;
  armada = true;
  primerBeat = true;
}

void TAlarmDataField::UpdateStatus(double v) {
  if (maximoOn && v > maximo) {
    status = 1;
  } else if (minimoOn && v < minimo) {
    status = -1;
  } else {
    status = 0;
    armada = true;
  }
}

void TAlarmDataField::SetRepetition(int segundos) {
  intervalo = segundos;
  Enable();
}

void TAlarmDataField::Enable() {
  armada = true;
  primerBeat = true;
}

bool TAlarmDataField::IsTimeToPlay(uint32_t now) {
  if (!armada) return false;
  if (!HasRepetition()) return true;
  if (primerBeat || now - ultimoBeat >= uint32_t(intervalo) * 1000u) {
    primerBeat = false;
    ultimoBeat = now;
    return true;
  }
  return false;
}

void TAlarmDataField::LeeConfig() {
  DString key, text;
  key << int(campo);
  config.GetValorStr(seccion.c_str(), key.c_str(), text, "");
  VectorS<DString> f(10, 10);
  if (!text.IsEmpty()) text.Separa_En_Palabras(",", f, -1, true, true);
  if (text.IsEmpty() || f.Numero() < 5) {
    Reset();
    return;
  }
  maximoOn = f[1].atoi() != 0;
  maximo = f[2].atof();
  minimoOn = f[3].atoi() != 0;
  minimo = f[4].atof();
  if (f.Numero() >= 7) {
    sonidoOn = f[5].atoi() != 0;
    fichero = f[6].IsEmpty() ? DString("Alert.wav") : f[6];
    // A name written in quotes (it holds a comma) loses them.
    const int n = fichero.strlen();
    if (n >= 2 && fichero[0] == '"' && fichero[n - 1] == '"') fichero = fichero.SubString(1, n - 1);
    SetRepetition(60);
  } else {
    sonidoOn = false;
  }
  if (f.Numero() >= 8) SetRepetition(f[7].atoi());
  if (f.Numero() >= 9) vibrar = f[8].atoi() != 0;
}

void TAlarmDataField::Guarda() {
  DString key, text;
  key << int(campo);
  text << "1," << (maximoOn ? "1" : "0") << "," << Numero8(maximo) << "," << (minimoOn ? "1" : "0") << ","
       << Numero8(minimo) << "," << (sonidoOn ? "1" : "0") << ",";
  // A comma in the name would split it when read back: quote it. The
  // format cannot carry a double quote, which would unbalance the fields
  // after it: it is left out.
  DString nombre;
  for (int i = 0; i < fichero.strlen(); ++i)
    if (fichero[i] != '"') nombre << fichero[i];
  if (nombre.memchr(',', nombre.strlen()) >= 0)
    text << "\"" << nombre << "\"";
  else
    text << nombre;
  text << "," << intervalo << ","
       << (vibrar ? "1" : "0");
  config.SetValorStr(seccion.c_str(), key.c_str(), text.c_str(), true);
}

// ---------------------------------------------------------------- the list

TAlarmDataFieldsList::TAlarmDataFieldsList(TViewerController& v, TConfig& c, TConfigConst& cc, TAudio& a)
    : TElementoGPSvec(togAlarmList, nullptr, true), visor(v), config(c), configConst(cc), audio(a) {}

TAlarmDataField* TAlarmDataFieldsList::Alarma(int i) { return static_cast<TAlarmDataField*>(&hijos[i]); }

TAlarmDataField* TAlarmDataFieldsList::SearchAlarm(TEnumCampo campo) {
  for (int i = 0; i < hijos.Numero(); ++i)
    if (Alarma(i)->campo == campo) return Alarma(i);
  return nullptr;
}

TAlarmDataField* TAlarmDataFieldsList::CreateAlarm(TEnumCampo campo, bool persistente) {
  if (TAlarmDataField* a = SearchAlarm(campo)) return a;
  auto* a = new TAlarmDataField(campo, persistente, "Alarms", this, config, configConst);
  hijos.Anyade(a, -1);
  return a;
}

void TAlarmDataFieldsList::ResetAlarm(TEnumCampo campo) {
  if (TAlarmDataField* a = SearchAlarm(campo)) a->Reset();
}

bool TAlarmDataFieldsList::EraseAlarm(TAlarmDataField* alarm) {
  for (int i = 0; i < hijos.Numero(); ++i) {
    if (Alarma(i) != alarm) continue;
    Saca_Hijo(*alarm);
    delete alarm;
    return true;
  }
  return false;
}

void TAlarmDataFieldsList::DisableAll() {
  for (int i = 0; i < hijos.Numero(); ++i) Alarma(i)->Disable();
}

void TAlarmDataFieldsList::ResetStatus() {
  for (int i = 0; i < hijos.Numero(); ++i) Alarma(i)->ResetStatus();
}

void TAlarmDataFieldsList::ClearPersistentAlarms() {
  for (int i = hijos.Numero() - 1; i >= 0; --i)
    if (Alarma(i)->IsPersistent()) EraseAlarm(Alarma(i));
}

void TAlarmDataFieldsList::ReadConfig() {
  ClearPersistentAlarms();
  DString text, activadas;
  config.GetValorStr(kSeccionLista, "Predefined_Alarms", text, "317,21,306,59,383,41,124,650,651,661,652,396,381,397,237,");
  if (text.IsEmpty() || text[text.strlen() - 1] != ',') text << ",";
  config.GetValorStr(kSeccionLista, "Activated_Alarms", activadas, "");
  text << activadas;
  ReadObject(text);
}

void TAlarmDataFieldsList::ReadObject(const DString& text) {
  VectorS<DString> ids(20, 20);
  text.Separa_En_Palabras(",", ids, -1, false, false);
  for (int i = 0; i < ids.Numero(); ++i)
    if (!ids[i].IsEmpty()) CreateAlarm(ids[i].atoi(), true);
}

void TAlarmDataFieldsList::WriteObject(DString& text) {
  for (int i = 0; i < hijos.Numero(); ++i)
    if (Alarma(i)->IsPersistent()) Alarma(i)->Guarda();
  for (int i = 0; i < hijos.Numero(); ++i)
    if (Alarma(i)->IsPersistent()) text << int(Alarma(i)->campo) << ",";
}

void TAlarmDataFieldsList::WriteConfig() {
  DString text;
  WriteObject(text);
  config.SetValorStr(kSeccionLista, "Activated_Alarms", text.c_str(), true);
  config.Flush();
}

bool TAlarmDataFieldsList::AlarmFileExists(DString& file, const DString& folder) {
  if (bool(configConst.useBuzzer) && !bool(configConst.useVoices)) return true;
  std::filesystem::path p(file.c_str());
  p.replace_extension(".wav");
  if (p.is_relative() && !folder.IsEmpty()) p = std::filesystem::path(folder.c_str()) / p;
  file = p.string().c_str();
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

void TAlarmDataFieldsList::CheckAndPlayAlarms(uint32_t now) {
  for (int i = 0; i < hijos.Numero(); ++i) {
    TAlarmDataField* a = Alarma(i);
    TValCampo v;
    TParamsRetValCampo params(true, true, false, true);
    if (!visor.Retorna_Val_Campo_Global2(a->campo, v, params) || !(v.kind & TValCampo::kNumber)) continue;
    a->UpdateStatus(v.number);
    if (a->GetStatus() == 0 || !a->IsTimeToPlay(now)) continue;
    if (!a->HasRepetition()) a->Disable();
    DString file;
    a->GetAlarmFilename(file);
    if (a->sonidoOn && AlarmFileExists(file, DString(platform::DataFolder().c_str())))
      audio.Ejecuta_WAV(file, TAudio::kDataFieldAlarm);
    if (a->vibrar) audio.Vibra(500);
    if (a->popup) {
      TCommandVornalisadv c;
      c.comanda = TComandasVornalis(kComandaPopup);
      c.dataParams->AddInt("dataField", int(a->campo));
      visor.Ejecuta_Comanda_UI(c, true);
      bool cancelada = false;
      c.dataResultado->GetBool("alertCancelled", cancelada);
      if (cancelada) a->Disable();
    }
    if (a->comanda != -1) {
      TCommandVornalisadv c;
      c.comanda = TComandasVornalis(a->comanda);
      c.param << "/campo=" << int(a->campo);
      c.objeto = a;
      visor.Ejecuta_Comanda(c);
    }
  }
}
