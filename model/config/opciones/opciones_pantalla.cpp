#include "model/config/opciones/opciones_pantalla.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "foundation/files/iterador_fitx.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/config/opciones/opciones_lista.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/colorvariable.h"
#include "model/tree/valcampo.h"

namespace {

// Points to character height, as the font dialogs of the system count them.
constexpr float kPuntosAAltura = -1.33333f;
// Answers of the message box.
constexpr int kMbOkCancel = 1;
constexpr int kIdOk = 1;

// A table's display text, when its file reads: its name with language
// references replaced, else its file name with extension.
bool LeeNombreHipsometrico(const TStringNomFitx& file, DString& shown, bool& hasName) {
  TColorVariableHipsometrico table;
  TStringErr_i error;
  if (!table.LeeBin(file, error)) return false;
  shown = table.nombre;
  if (!shown.IsEmpty()) IdiomaDefGPS.Sustituye_Id_Idioma(shown);
  hasName = !shown.IsEmpty();
  if (!hasName) shown = file.nom_fitx_ext();
  return true;
}

TStringNomFitx PatronHipsometricos() {
  TStringNomFitx pattern("*.hipcolrs");
  TColorVariableHipsometrico::SetPath(pattern);
  return pattern;
}

// A file pattern in a folder below the program folder.
TStringNomFitx PatronPrograma(const char* folder, const char* pattern) {
  TStringNomFitx p(pattern);
  p.Set_Path_Exe();
  p.cd(folder, true);
  return p;
}

// The archive of the moving-map cursors, as a folder: "symbols" of the
// program folder, then the setting "dir_icons_rivezorud_3" below it unless
// the setting is a whole path.
TStringNomFitx CarpetaCursores() {
  TStringNomFitx archive(Config->dir_icons_rivezorud_3.c_str());
  if (!archive.Path_Absoluto()) {
    TStringNomFitx p(archive.c_str());
    p.Set_Path_Exe();
    p.cd("symbols", true);
    archive = p;
  }
  archive.Set_Final_Slash();
  return archive;
}

TstringConfig* TextoPantalla(int codigo) {
  switch (codigo) {
    case 33: return &Config->Nom_Bitmap_RivezoRud3;
    case 45: return &Config->Nom_Bitmap_RivezoRudAnim3;
    case 55: return &Config->IconosBalizas_Combo_2;
    case 107: return &Config->Campos_Resumen_Waypoint;
    case 108: return &Config->Campos_Resumen_Track2;
    case 109: return &Config->CouseTrackIcons_3;
    case 110: return &Config->OSM_Config;
    case 111: return &Config->MP_Config;
    default: return nullptr;
  }
}

void EjecutaComandaSimple(TVisor_Vornalis_Comun* visor, int numero) {
  TCommandVornalisadv c(static_cast<TComandasVornalis>(numero), "");
  Servicios_Opciones_Raro().Ejecuta_Comanda(visor, c);
}

// The text form of one field as a field list holds it, without the final ",".
DString TextoDeCampo(TEnumCampo field) {
  TCampos one;
  one.Anyade(field);
  DString text;
  one >> text;
  if (!text.IsEmpty() && text.c_str()[text.strlen() - 1] == ',') text.Elimina_Ultimo();
  return text;
}

// The field-list text for what the row shows: pieces by ",", each either a
// field number (kept as written) or the display name of one of the fields
// the setting holds now. False when a piece is neither.
bool TextoResumenAGuardar(TstringConfig& setting, const DString& shown, DString& stored) {
  TCampos current;
  current << setting.c_str();
  std::stringstream in(shown.c_str());
  std::string piece;
  stored = "";
  bool first = true;
  while (std::getline(in, piece, ',')) {
    DString p(piece.c_str());
    p.Trim();
    if (p.IsEmpty()) continue;
    DString text;
    if (p.c_str()[0] >= '0' && p.c_str()[0] <= '9') {
      text = p;
    } else {
      for (int i = 0; i < current.Numero() && text.IsEmpty(); i++) {
        DString name;
        if (Nombre_Campo(current[i].field, name, 0) == p) text = TextoDeCampo(current[i].field);
      }
      if (text.IsEmpty()) return false;
    }
    if (!first) stored << ",";
    stored << text;
    first = false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- colour tables

void Get_Lista_hipcolrs(VectorP<TValCampo>& list) {
  TIteradorFitx it(PatronHipsometricos());
  int n = 0;
  while (it.Siguiente()) {
    if (it.is_folder) continue;
    DString shown;
    bool hasName = false;
    if (!LeeNombreHipsometrico(it, shown, hasName)) continue;
    list.Anyade(new TValCampo(n++, shown.c_str(), nullptr), -1);
  }
}

DString Get_hipcolrs_fname() {
  TStringNomFitx file(Config->Hypsometric_Colors.c_str());
  TColorVariableHipsometrico::SetPath(file);
  DString shown;
  bool hasName = false;
  if (LeeNombreHipsometrico(file, shown, hasName) && hasName) return shown;
  return DString(Config->Hypsometric_Colors.c_str());
}

DString Get_hipcolrs_file(const TValCampo& value) {
  TIteradorFitx it(PatronHipsometricos());
  while (it.Siguiente()) {
    if (it.is_folder) continue;
    DString shown;
    bool hasName = false;
    if (LeeNombreHipsometrico(it, shown, hasName) && hasName && shown == value.text)
      return DString(it.nom_fitx_ext());
  }
  return value.text;
}

// ---------------------------------------------------------------- font size

int TamanyoFuenteVisible(int stored) {
  if (stored >= 0) return stored;
  return static_cast<int>(std::lround(stored / kPuntosAAltura));
}

int TamanyoFuenteGuardado(int shown) {
  if (shown <= 0) return shown;
  return static_cast<int>(std::lround(shown * kPuntosAAltura));
}

// ---------------------------------------------------------------- the family

bool Get_Lista_Campo_Raro_Pantalla(int codigo, VectorP<TValCampo>& list) {
  switch (codigo) {
    case 57: Get_Lista_hipcolrs(list); return true;
    case 33:
    case 45: return Servicios_Opciones_Raro().Get_Lista_Iconos_Pointers(list, true);
    case 55:
    case 109: Anyade_Lista_Ficheros(list, PatronPrograma("symbols", "*.zip")); return true;
    case 103: Servicios_Opciones_Raro().Anyade_Campos_ColorVariable(list); return true;
    case 110: Anyade_Lista_Ficheros(list, PatronPrograma("plugins/OSM", "*.xml")); return true;
    case 111: Anyade_Lista_Ficheros(list, PatronPrograma("plugins/Garmin", "*.xml")); return true;
    case 117:
      for (int m = 0; m < 5; m++) list.Anyade(new TValCampo(m, IdiomaDefGPS.secMenu[1496 + m].c_str(), nullptr), -1);
      return true;
    default: return false;
  }
}

bool Retorna_Val_Campo_Global0_Raro_Pantalla(int codigo, TEnumCampo campo, const std::string& icono,
                                             TVisor_Vornalis_Comun* visor, TValCampo& value) {
  value.text = "";
  switch (codigo) {
    case 57: {
      value.text = Get_hipcolrs_fname();
      VectorP<TValCampo> choices(10, 10, true);
      Get_Lista_hipcolrs(choices);
      Preselecciona_Por_Texto(choices, value);
      return true;
    }
    case 33:
    case 45: {
      TStringNomFitx path(TextoPantalla(codigo)->c_str());
      if (!path.Path_Absoluto()) {
        path.Set_Path_Exe();
        path.cd("symbols/rivezorud.zip", true);
      }
      path.Anyade_Ext_sinohay("bmp");
      value.text = path.c_str();
      return true;
    }
    case 59: value.text = Config->Nom_3DIcon_RivezoRud_Anim.c_str(); return true;
    case 53: value.number = TamanyoFuenteVisible(Config->Balizas_Fuente.GetFontSize()); return true;
    case 54: {
      TFontIG* font = Config->Balizas_Fuente.f2();
      value.pointer = &font->lf;
      value.text << font->lf.lfFaceName;
      value.number = static_cast<uint32_t>(static_cast<TColorIG>(Config->Color));
      return true;
    }
    case 55:
    case 109:
    case 110:
    case 111: {
      value.text = TextoPantalla(codigo)->c_str();
      VectorP<TValCampo> choices(10, 10, true);
      Get_Lista_Campo_Raro_Pantalla(codigo, choices);
      Preselecciona_Por_Texto(choices, value);
      return true;
    }
    case 103:
    case 117: {
      value.number = codigo == 103 ? static_cast<int>(Config->Colorear_2) : static_cast<int>(Config->Energy_Mode);
      VectorP<TValCampo> choices(10, 10, true);
      Get_Lista_Campo_Raro_Pantalla(codigo, choices);
      Preselecciona_Por_Numero(choices, value);
      return true;
    }
    case 107:
    case 108: {
      TCampos fields;
      fields << TextoPantalla(codigo)->c_str();
      for (int i = 0; i < fields.Numero(); i++) {
        DString name;
        if (i > 0) value.text << ",";
        value.text << Nombre_Campo(fields[i].field, name, 0);
      }
      return true;
    }
    case 51: value.number = static_cast<int>(Config->UseStaticNavigation_p); return true;
    case 56: {
      value.text = Servicios_Opciones_Raro().GetActivityName(static_cast<int>(Config->DefaultTrackFormat), 2002, 3, 23, 12, 45, 32);
      return true;
    }
    case 48: value.file = icono.c_str(); return true;
    case 49:
    case 50:
      Servicios_Opciones_Raro().Retorna_Val_Campo_Global1(visor, campo, value, false, true);
      value.file = icono.c_str();
      return true;
    case 32: value.text = "Voces!!!"; return true;
    case 52:
    case 124: return true;
    default: return false;
  }
}

bool Modifica_Campo_Global_Raro_Pantalla(int codigo, TVisor_Vornalis_Comun* visor, TValCampo& value) {
  switch (codigo) {
    case 57: {
      const DString file = Get_hipcolrs_file(value);
      if (!file.IsEmpty()) Servicios_Opciones_Raro().Config_SetValorStr(visor, "Colores", "Hypsometric_Colors", file.c_str());
      return true;
    }
    case 33:
    case 45: {
      TStringNomFitx path(value.text.c_str());
      path.Quita_Path_ifposible(CarpetaCursores());
      *TextoPantalla(codigo) = path.c_str();
      return true;
    }
    case 59: {
      TStringNomFitx path(value.text.c_str());
      Config->Nom_3DIcon_RivezoRud_Anim = path.nom_fitx_ext();
      return true;
    }
    case 53: {
      const int size = TamanyoFuenteGuardado(TruncaEntero(value.number));
      value.number = size;
      Config->Balizas_Fuente.SetFontSize(size);
      return true;
    }
    case 54: {
      Config->Balizas_Fuente = Config->Balizas_Fuente.f();
      const double n = value.number;
      const uint32_t colour = n >= 0 && n <= 4294967295.0 ? static_cast<uint32_t>(n)
                                                          : static_cast<uint32_t>(TruncaEntero(n));
      Config->Color = TColorIG(colour);
      return true;
    }
    case 55:
    case 109:
    case 110:
    case 111: *TextoPantalla(codigo) = value.text; return true;
    case 103:
      Config->Colorear_2 = TruncaEntero(value.number);
      EjecutaComandaSimple(visor, 711);
      return true;
    case 107:
    case 108: {
      TstringConfig& setting = *TextoPantalla(codigo);
      DString stored;
      if (!TextoResumenAGuardar(setting, value.text, stored)) return false;
      setting = stored;
      return true;
    }
    case 117: {
      const int m = TruncaEntero(value.number);
      DString question;
      if (m >= 0 && m <= 4) question = IdiomaDefGPS.secMenu[1519 + m];
      if (Application_MessageBox(question.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), kMbOkCancel) == kIdOk) {
        Config->Energy_Mode = m;
        EjecutaComandaSimple(visor, 4704);
        EjecutaComandaSimple(visor, 164);
      }
      return true;
    }
    case 51: Config->UseStaticNavigation_p = TruncaEntero(value.number); return true;
    case 124: return true;
    default: return false;
  }
}
