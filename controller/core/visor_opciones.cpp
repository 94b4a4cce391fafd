#include "controller/core/visor_opciones.h"

#include <memory>

#include "controller/core/visor.h"
#include "foundation/files/disks.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "model/commands/video/videovorna.h"
#include "model/config/config.h"
#include "foundation/runtime/slowop.h"
#include "ui/mediadialogs/opciones_video_preview.h"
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

  // At exit the widgets went with the application; nothing is left to stop.
  ~TServiciosOpcionesVisor() override { (void)videoOpciones_.release(); }

  // The video page's recorder, hosted by the preview window's panel; the
  // window lives for the rest of the run once made.
  bool Video_Crea() override {
    if (!Form_Opciones_Video_Preview) Form_Opciones_Video_Preview = new TForm_Opciones_Video_Preview(nullptr);
    if (!videoOpciones_) {
      TRelojTierra reloj;
      videoOpciones_ = std::make_unique<TVideoVorna>(Form_Opciones_Video_Preview->GetPreview(), nullptr);
    }
    return true;
  }
  bool Video_Existe() override { return videoOpciones_ != nullptr; }
  void Video_Destruye() override { videoOpciones_.reset(); }
  DString Video_Nombres(int lista) override {
    if (!videoOpciones_) return DString();
    platform::CapturaVideo* c = videoOpciones_->Capturadora();
    switch (lista) {
      case 0: return DString(c->GetVideoDevices().c_str());
      case 1: return DString(c->GetVideoInputs().c_str());
      case 2: return DString(c->GetAudioDevices().c_str());
      case 3: return DString(c->GetVideoCompressors().c_str());
      case 4: return DString(c->GetAudioCompressors().c_str());
      default: return DString();
    }
  }
  void Video_Selecciona_Dispositivo(int device, bool selectInput) override {
    if (videoOpciones_) videoOpciones_->Set_Capturadora_Video(device, selectInput);
  }
  bool Video_Seleccionando() override { return videoOpciones_ && videoOpciones_->Cargando(); }
  void Video_Fin_Seleccion() override {
    if (videoOpciones_) videoOpciones_->Fin_Seleccion();
  }
  void Video_Preview(bool on) override {
    if (!videoOpciones_) return;
    if (on)
      videoOpciones_->Start_Preview();
    else
      videoOpciones_->Stop_Preview();
  }
  void Video_Ventana(bool show) override {
    if (Form_Opciones_Video_Preview) Form_Opciones_Video_Preview->setVisible(show);
  }
  void Video_Fuente_Captura() override {
    if (videoOpciones_) videoOpciones_->Capturadora()->SetVideoSource(platform::CapturaVideo::kDispositivoCaptura);
  }

 private:
  std::unique_ptr<TVideoVorna> videoOpciones_;
};

TServiciosOpcionesVisor serviciosOpcionesVisor;

}  // namespace

void Instala_Servicios_Opciones_Visor() { Set_Servicios_Opciones_Raro(&serviciosOpcionesVisor); }

void Quita_Servicios_Opciones_Visor() { Set_Servicios_Opciones_Raro(nullptr); }
