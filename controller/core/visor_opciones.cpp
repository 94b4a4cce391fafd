#include "controller/core/visor_opciones.h"

#include "controller/core/visor.h"
#include "foundation/files/disks.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "platform/bluetooth/bluetooth.h"
#include "platform/process.h"

namespace {

// A device text is "name|address", or the address alone.
std::string Direccion_Bluetooth(const DString& text) {
  const int bar = text.strchr_inv('|');
  return bar >= 0 ? std::string(text.c_str() + bar + 1) : std::string(text.c_str());
}

}  // namespace

void TVisor_Vornalis_Comun::Get_Dispositivo_Bluetooth(DString& address) {
  if (!platform::BluetoothAvailable()) {
    address = kNoDisponible;
    return;
  }
  platform::BluetoothDevice d;
  if (address.IsEmpty() || !platform::BluetoothFind(Direccion_Bluetooth(address), d)) return;
  address = (d.name + "|" + d.address).c_str();
}

bool TVisor_Vornalis_Comun::Pair_Dispositivo_Bluetooth_by_Address(const DString& address, bool /*ask*/) {
  return platform::BluetoothPair(Direccion_Bluetooth(address));
}

bool TVisor_Vornalis_Comun::Connect_Dispositivo_Bluetooth_by_Address(const DString& address,
                                                                     eBluetoothProfile /*profile*/, bool /*ask*/) {
  const std::string a = Direccion_Bluetooth(address);
  if (!platform::BluetoothConnect(a)) return false;
  if (Config) Config->Bluetooth_Device_SPP_Address = a.c_str();
  return true;
}

bool TVisor_Vornalis_Comun::Disconnect_Dispositivo_Bluetooth(eBluetoothProfile /*profile*/, bool /*ask*/) {
  if (!Config) return false;
  const DString stored = static_cast<DString>(Config->Bluetooth_Device_SPP_Address);
  if (stored.IsEmpty() || !platform::BluetoothDisconnect(Direccion_Bluetooth(stored))) return false;
  Config->Bluetooth_Device_SPP_Address = "";
  return true;
}

void TVisor_Vornalis_Comun::Click_Command_Vistas_Search_BlueTooth_Devices() { platform::BluetoothStartDiscovery(); }

bool TVisor_Vornalis_Comun::Ejecuta_Archivo_Externo(const TStringNomFitx& file, DString* arguments,
                                                   TStringErr& error) {
  DString log;
  log.Dsprintf("TVisor_Vornalis_Comun::Ejecuta_Archivo_Externo <%s %s>", file.c_str(),
               arguments ? arguments->c_str() : "");
  Warning_Vornalis(100001, log.c_str(), 2);
  const bool web = file.StartsWith("http://", false) || file.StartsWith("https://", false);
  if (!web && !TFitxUtils::Verifica_Existencia_Archivo(file)) {
    error = "File not found ";
    error << file.c_str();
    return false;
  }
  // A runnable file starts with the words of arguments as its argument
  // vector; anything else goes to the program the desktop opens it with.
  const bool program = !web && platform::IsExecutableFile(file.c_str());
  return Shell_Execute(file, arguments ? arguments->c_str() : "", nullptr, false, 1, &error, program);
}

void TVisor_Vornalis_Comun::Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados flags) {
  Modificado_Objetos(e == nullptr, e, static_cast<int>(flags));
}

void TVisor_Vornalis_Comun::Cambia_Idioma(int language) { IdiomaDefGPS.Cambia_Idioma(language); }

void TVisor_Vornalis_Comun::Cambia_Datum_Interno(int datum) {
  if (Config) Config->Datum = datum;
  Datum_Provider().Set_Datum_Configurado(datum);
  Datum_Configurado_Valido();
  InvalidateAll(nullptr);
}

namespace {

// Each operation goes to the option's controller; an option without one
// gets the built-in answer.
class TServiciosOpcionesVisor : public TServiciosOpcionesRaro {
  using Base = TServiciosOpcionesRaro;

 public:
  bool Config_SetValorStr(TVisor_Vornalis_Comun* v, const char* s, const char* k, const char* t) override {
    return v ? v->Config_SetValorStr(s, k, t) : Base::Config_SetValorStr(v, s, k, t);
  }
  void AvisarReinicioRequerido(TVisor_Vornalis_Comun* v) override {
    if (v) v->AvisarReinicioRequerido();
  }
  void Actu_ProgrammType(TVisor_Vornalis_Comun* v) override {
    if (v) v->Actu_ProgrammType();
  }
  bool Ejecuta_Comanda(TVisor_Vornalis_Comun* v, TCommandVornalisadv& c) override {
    return v && v->Ejecuta_Comanda(c);
  }
  bool Retorna_Val_Campo_Global1(TVisor_Vornalis_Comun* v, TEnumCampo f, TValCampo& value, bool a,
                                 bool b) override {
    return v && v->Retorna_Val_Campo_Global1(f, value, a, b);
  }
  void CheckConfigFolderChanges(TVisor_Vornalis_Comun* v) override {
    if (v) v->CheckConfigFolderChanges();
  }
  void Get_Dispositivo_Bluetooth(TVisor_Vornalis_Comun* v, DString& address) override {
    if (v)
      v->Get_Dispositivo_Bluetooth(address);
    else
      Base::Get_Dispositivo_Bluetooth(v, address);
  }
  bool Pair_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun* v, const DString& a, bool ask) override {
    return v && v->Pair_Dispositivo_Bluetooth_by_Address(a, ask);
  }
  bool Connect_Dispositivo_Bluetooth_by_Address(TVisor_Vornalis_Comun* v, const DString& a, eBluetoothProfile p,
                                                 bool ask) override {
    return v && v->Connect_Dispositivo_Bluetooth_by_Address(a, p, ask);
  }
  bool Disconnect_Dispositivo_Bluetooth(TVisor_Vornalis_Comun* v, eBluetoothProfile p, bool ask) override {
    return v && v->Disconnect_Dispositivo_Bluetooth(p, ask);
  }
  void Click_Command_Vistas_Search_BlueTooth_Devices(TVisor_Vornalis_Comun* v) override {
    if (v) v->Click_Command_Vistas_Search_BlueTooth_Devices();
  }
  void Datos_Modificados(TVisor_Vornalis_Comun* v, TElementoGPS* e, int flags) override {
    if (v) v->Datos_Modificados(e, static_cast<EFlgaDatosModificados>(flags));
  }
  bool Ejecuta_Archivo_Externo(TVisor_Vornalis_Comun* v, const TStringNomFitx& file, DString* args,
                               TStringErr& error) override {
    return v ? v->Ejecuta_Archivo_Externo(file, args, error) : Base::Ejecuta_Archivo_Externo(v, file, args, error);
  }
  void Cambia_Idioma(TVisor_Vornalis_Comun* v, int language) override {
    if (v) v->Cambia_Idioma(language);
  }
  void Cambia_Datum_Interno(TVisor_Vornalis_Comun* v, int datum) override {
    if (v) v->Cambia_Datum_Interno(datum);
  }
};

TServiciosOpcionesVisor serviciosOpcionesVisor;

}  // namespace

void Instala_Servicios_Opciones_Visor() { Set_Servicios_Opciones_Raro(&serviciosOpcionesVisor); }

void Quita_Servicios_Opciones_Visor() { Set_Servicios_Opciones_Raro(nullptr); }
