#pragma once
// A settings object on a fresh gps.ini and recording stand-ins for the
// services above the options computed by code, for their tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "model/config/config.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"

class ServiciosGrabados : public TServiciosOpcionesRaro {
 public:
  void Get_Dispositivo_Bluetooth(TVisor_Vornalis_Comun*, DString& address) override {
    if (!address.IsEmpty()) address = DString("Device ") + address;
  }
  bool Pair_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun*, const DString& a, bool) override {
    calls.push_back(std::string("pair ") + a.c_str());
    return bluetoothOk;
  }
  bool Connect_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun*, const DString& a, eBluetoothProfile,
                                                 bool) override {
    calls.push_back(std::string("connect ") + a.c_str());
    return bluetoothOk;
  }
  bool Disconnect_Dispositivo_Bluetooth(TVisor_Vornalis_Comun*, eBluetoothProfile, bool) override {
    calls.push_back("disconnect");
    return bluetoothOk;
  }
  void Click_Command_Vistas_Search_BlueTooth_Devices(TVisor_Vornalis_Comun*) override { calls.push_back("search"); }
  void Datos_Modificados(TVisor_Vornalis_Comun*, TElementoGPS*, int) override { calls.push_back("modified"); }
  bool Ejecuta_Archivo_Externo(TVisor_Vornalis_Comun*, const TStringNomFitx& file, DString* args,
                               TStringErr& error) override {
    calls.push_back(std::string("run ") + file.nom_fitx_ext() + (args ? std::string(" [") + args->c_str() + "]" : ""));
    if (!runOk) error = "failed";
    return runOk;
  }
  void Cambia_Idioma(TVisor_Vornalis_Comun*, int language) override {
    calls.push_back("language " + std::to_string(language));
  }
  void Cambia_Datum_Interno(TVisor_Vornalis_Comun*, int datum) override {
    calls.push_back("datum " + std::to_string(datum));
  }

  std::vector<std::string> calls;
  bool bluetoothOk = true;
  bool runOk = true;
};

class RaroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove((platform::DataFolder() + "/gps.ini").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    Set_Servicios_Opciones_Raro(&servicios_);
  }
  void TearDown() override {
    Set_Servicios_Opciones_Raro(nullptr);
    Config = nullptr;
    config_.reset();
  }
  // An option as the options window makes it for an entry.
  static std::unique_ptr<TCampoConfigRaro> Opcion(int codigo, int aux = 0, TEnumCampo campo = 0,
                                                  const char* name = "Option") {
    DString command;
    return std::make_unique<TCampoConfigRaro>(codigo, aux, name, campo, command, std::string("icon.png"), nullptr);
  }
  static TValCampo Valor(TCampoConfigRaro& o, bool* answer = nullptr, double number = 0) {
    TValCampo v;
    v.number = number;
    const bool a = o.Retorna_Val_Campo_Global0(v, false);
    if (answer) *answer = a;
    return v;
  }
  static bool Cambia(TCampoConfigRaro& o, double number, const char* text = "") {
    TValCampo v;
    v.number = number;
    v.text = text;
    DString error;
    return o.Modifica_Campo_Global(v, error);
  }
  // "number:text" of every choice.
  static std::vector<std::string> Choices(TCampoConfigRaro& o, bool* answer = nullptr) {
    VectorP<TValCampo> list(10, 10, true);
    const bool a = o.Get_Lista_Campo(list);
    if (answer) *answer = a;
    std::vector<std::string> out;
    for (int i = 0; i < list.Numero(); ++i)
      out.push_back(std::to_string(static_cast<int>(list[i].number)) + ":" + list[i].text.c_str());
    return out;
  }

  std::unique_ptr<TConfig> config_;
  ServiciosGrabados servicios_;
};
