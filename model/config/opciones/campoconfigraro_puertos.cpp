// Port, Bluetooth and device options: the port slot numbered aux (port,
// protocol, speed, datum, ellipsoidal altitude), the Bluetooth device, the
// start of the program when a device is plugged in, and the kernel image
// and modules a device runs.
#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/report.h"
#include "foundation/system/messagebox.h"
#include "foundation/system/puertoscomm.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"

namespace {

constexpr const char* kCarpetaKernel = "media/boot";
constexpr const char* kCarpetaModulos = "etc";

// A number of the property table as an integer, truncated toward zero.
int Entero_Puertos(double d) { return std::isfinite(d) ? static_cast<int>(std::trunc(d)) : 0; }

// The program's port list; a list of the run when none was made at start.
TListaPuertosCOMM& Lista_Puertos() {
  static TListaPuertosCOMM propia;
  return ListaPuertosCOMM ? *ListaPuertosCOMM : propia;
}

void Texto_Puerto(int port, DString& text) {
  text.Vacia();
  if (port == TConfigPuerto::kAutomatico)
    text = Texto_Idioma("VeduzIZU", 100, "Automatic");
  else
    Lista_Puertos().GetStrPort(port, text);
}

// A choice's text names a file of one folder: a bare name only, so the
// property table can never point the copy elsewhere.
bool Es_Nombre_Simple(const DString& name) {
  if (name.IsEmpty() || name == "." || name == "..") return false;
  return name.strchr('/') < 0 && name.strchr('\\') < 0;
}

// Copies the chosen variant over the file in use of the same folder,
// through a temporary so that a failed copy leaves the file in use whole.
bool Copia_Variante(const char* folder, const DString& variant, const char* inUse) {
  if (!Es_Nombre_Simple(variant)) return false;
  TStringNomFitx src, dst;
  src.Set_Path_y_Fitx(folder, variant.c_str());
  dst.Set_Path_y_Fitx(folder, inUse);
  if (variant == inUse) return TFitxUtils::Verifica_Existencia_Archivo(dst);  // already in use
  TStringErr_i err;  // the caller logs its own line
  return TFitxUtils::Copy(src, dst, err, true, nullptr, true);
}

void Duplica_Barras(DString& text) {
  DString out;
  for (const char* p = text.c_str(); *p; ++p) {
    out += *p;
    if (*p == '\\') out += '\\';
  }
  text = out;
}

// The slot options name a slot the settings can hold; any other aux (a
// slip in the options description) gets no answer rather than a slot.
bool Es_Opcion_De_Ranura(int codigo) { return (codigo >= 24 && codigo <= 27) || codigo == 34; }
bool Ranura_Valida(int aux) { return aux >= 0 && aux < TConfigPuertos::kMaxPuertos; }

}  // namespace

bool TCampoConfigRaro::Get_Lista_Campo_Puertos(VectorP<TValCampo>& list) {
  if (Es_Opcion_De_Ranura(codigo) && !Ranura_Valida(aux)) return false;
  switch (codigo) {
    case 24: {
      TListaPuertosCOMM& ports = Lista_Puertos();
      ports.Recalcula();
      puertosRecalculados = true;
      list.Anyade(new TValCampo(TConfigPuerto::kAutomatico, Texto_Idioma("VeduzIZU", 100, "Automatic"), nullptr));
      for (int i = 0; i < ports.Numero(); ++i)
        list.Anyade(new TValCampo(ports[i].numero, ports[i].GetStrComDesc().c_str(), nullptr));
      return true;
    }
    case 25:
      for (int i = 0; i < Protocolos_Opciones_Numero(); ++i)
        if (Protocolo_Opciones_Publico(i)) list.Anyade(new TValCampo(i, Protocolo_Nombre(i), nullptr));
      return true;
    case 26: {
      if (!Config) return false;
      const int pos = Protocolo_Posicion(Config->puertos[aux].NomProtocolo.c_str());
      if (pos < 0) return false;
      VectorS<int> speeds(10, 10);
      int def = 0;
      Protocolo_Opciones_Velocidades(pos, speeds, def);
      for (int i = 0; i < speeds.Numero(); ++i) {
        DString t;
        t.Dsprintf("%d", speeds[i]);
        list.Anyade(new TValCampo(speeds[i], t.c_str(), nullptr));
      }
      return true;
    }
    case 27:
      Lista_Datums_Selector(list);
      return true;
    case 122: {
      TStringNomFitx pattern;
      pattern.Set_Path_y_Fitx(kCarpetaKernel, "zImage*");
      Get_Lista_Campo_Iterador_Ficheros(list, pattern);
      return true;
    }
    case 123: {
      TStringNomFitx pattern;
      pattern.Set_Path_y_Fitx(kCarpetaModulos, "modules.*");
      Get_Lista_Campo_Iterador_Ficheros(list, pattern);
      return true;
    }
    default:  // 34, 104, 105, 106: yes/no, or the field's general choices
      return false;
  }
}

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Puertos(TValCampo& value) {
  if (!Config || (Es_Opcion_De_Ranura(codigo) && !Ranura_Valida(aux))) return false;
  switch (codigo) {
    case 24: {
      if (!puertosRecalculados) {
        Lista_Puertos().Recalcula();
        puertosRecalculados = true;
      }
      Texto_Puerto(Config->puertos[aux].Puerto, value.text);
      return true;
    }
    case 25:
      value.text = Config->puertos[aux].NomProtocolo;
      return true;
    case 26: {
      TConfigPuerto& slot = Config->puertos[aux];
      const int pos = Protocolo_Posicion(slot.NomProtocolo.c_str());
      if (pos < 0) return true;
      VectorS<int> speeds(10, 10);
      int def = 0;
      Protocolo_Opciones_Velocidades(pos, speeds, def);
      int speed = slot.Velocidad;
      if (speed > 0 && speeds.Busca_Numero(speed) < 0) speed = -1;
      if (speed <= 0) speed = def;
      if (speed > 0) value.text.Dsprintf("%d", speed);
      return true;
    }
    case 27: {
      const int datum = Config->puertos[aux].Datum;
      if (datum >= 0 && Datum_Provider().Existe(datum)) {
        value.text = Datum_Provider().Nombre_Datum(datum);
        value.number = datum;
      }
      return true;
    }
    case 34:
      value.number = Config->puertos[aux].AlturaElipsoidal ? 1 : 0;
      return true;
    case 104:
    case 106:
      value.text = static_cast<DString>(Config->Bluetooth_Device_SPP_Address);
      Servicios_Opciones_Raro().Get_Dispositivo_Bluetooth(visor, value.text);
      return true;
    case 105:
      value.number = bool(Config->Start_Terv_Syla_When_Keltra_Plugged_PC) ? 1 : 0;
      return true;
    case 122: {
      TStringNomFitx inUse;
      inUse.Set_Path_y_Fitx(kCarpetaKernel, "zImage");
      Preseleccionar_Get_Lista_Campo_filesize(value, inUse);
      return true;
    }
    case 123: {
      TStringNomFitx inUse;
      inUse.Set_Path_y_Fitx(kCarpetaModulos, "modules");
      Preseleccionar_Get_Lista_Campo_filesize(value, inUse);
      return true;
    }
    default:
      return false;
  }
}

bool TCampoConfigRaro::Modifica_Campo_Global_Puertos(TValCampo& value, DString& /*error*/) {
  if (!Config || (Es_Opcion_De_Ranura(codigo) && !Ranura_Valida(aux))) return false;
  TServiciosOpcionesRaro& servicios = Servicios_Opciones_Raro();
  switch (codigo) {
    case 24: {
      const int port = Entero_Puertos(value.number);
      Config->puertos[aux].Puerto = port;
      Config->puertos.Guarda();
      DString desc;
      Texto_Puerto(port, desc);
      Config->DescripcionPuerto = desc.c_str();
      return true;
    }
    case 25:
      Config->puertos[aux].NomProtocolo = value.text;
      Config->puertos.Guarda();
      return true;
    case 26:
      Config->puertos[aux].Velocidad = Entero_Puertos(value.number);
      Config->puertos.Guarda();
      return true;
    case 27:
      Config->puertos[aux].Datum = Datum_Provider().Obten_Datum_Str(value.text.c_str());
      Config->puertos.Guarda();
      Config->Recent_Datums.Nuevo_Archivo(value.text, true);
      return true;
    case 34: {
      const bool flag = !(value.number == 0);  // not a number counts as set
      Config->Usa_Altura_Elipsoidal = flag;
      Config->puertos[aux].AlturaElipsoidal = flag;
      Config->puertos.Guarda();
      return true;
    }
    case 104: {
      bool ok = servicios.Pair_Dispositivo_Bluetooth_by_Address(visor, value.text, true);
      if (ok) ok = servicios.Connect_Dispositivo_Bluetooth_by_Address(visor, value.text, 0, false);
      if (ok) servicios.Datos_Modificados(visor, nullptr, 0);
      return true;
    }
    case 106: {
      const bool ok = value.text.strchr('|') >= 0
                          ? servicios.Connect_Dispositivo_Bluetooth_by_Address(visor, value.text, 0, false)
                          : servicios.Disconnect_Dispositivo_Bluetooth(visor, 0, false);
      if (ok) servicios.Datos_Modificados(visor, nullptr, 0);
      return true;
    }
    case 105: {
      const bool wanted = !(value.number == 0);
      const int answer = Application_MessageBox(Texto_Idioma("Menu", 585), Texto_Idioma("VeduzIZU", 1),
                                                messagebox::kYesNo | 32);
      if (answer != messagebox::kYes) return true;
      if (bool(Config->Start_Terv_Syla_When_Keltra_Plugged_PC) == wanted) return true;
      Config->Start_Terv_Syla_When_Keltra_Plugged_PC = wanted;
      return Manage_105(wanted);
    }
    case 122:
      if (!Copia_Variante(kCarpetaKernel, value.text, "zImage"))
        Warning_Vornalis(100001, "**** Error copiando KERNEL", 2);
      return true;
    case 123:
      Config->EnableMassStorage = !(value.text == "modules.NOMassStorage");
      if (!Copia_Variante(kCarpetaModulos, value.text, "modules"))
        Warning_Vornalis(100002, "**** Error copiando MODULES", 2);
      return true;
    default:
      return false;
  }
}

bool TCampoConfigRaro::Manage_105(bool enable) {
  const DString programFolder = platform::ProgramFolder().c_str();
  const DString dataFolder = platform::DataFolder().c_str();
  TStringNomFitx companion, batch, plantilla, trabajo;
  companion.Set_Path_y_Fitx(programFolder.c_str(), "VornalisDev.exe");
  batch.Set_Path_y_Fitx(programFolder.c_str(), "VornalisDev.bat");
  plantilla.Set_Path_y_Fitx(dataFolder.c_str(), "VornalisDev.reg");
  trabajo.Set_Path_y_Fitx(dataFolder.c_str(), "VornalisDev2.reg");
  TFitxUtils::Delete_File(trabajo, nullptr);

  DString args;
  // Quoted, so that a folder with blanks stays one argument.
  if (enable)
    args << " -cie \"" << batch << "\"";
  else
    args = "-q";
  TServiciosOpcionesRaro& servicios = Servicios_Opciones_Raro();
  TStringErr err;
  if (!servicios.Ejecuta_Archivo_Externo(visor, companion, &args, err)) return false;

  TStringErr_i copyErr;  // a missing template shows as an unreadable work file
  TFitxUtils::Copy(plantilla, trabajo, copyErr, true, nullptr, false);
  DString text;
  TStringErr readErr;
  if (!TFicheroQOR::LeeTodoAString(trabajo, text, &readErr)) return false;

  DString companionText = companion;
  DString folderText = programFolder;
  Duplica_Barras(companionText);
  Duplica_Barras(folderText);
  if (!folderText.IsEmpty() && folderText.Ultimo_Caracter() != '/' && folderText.Ultimo_Caracter() != '\\')
    folderText += '/';
  DString line;
  if (enable)
    line << "\"\\\"" << companionText << "\\\" -cie \\\"" << folderText << "VornalisDev.bat\\\"\"";
  else
    line = "-";
  text += line;
  TStringErr writeErr;
  if (!TFicheroQOR::GuardaTodoAString(trabajo, text, &writeErr, FQ_WRITE | FQ_TEXT | FQ_NO_BOM)) return false;

  TStringErr runErr;
  return servicios.Ejecuta_Archivo_Externo(visor, trabajo, nullptr, runErr);
}
