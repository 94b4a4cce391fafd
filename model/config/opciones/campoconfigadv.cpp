#include "model/config/opciones/campoconfigadv.h"

#include <cmath>
#include <cstdio>

#include "foundation/maths/units.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/markup/xmlitem.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/comandas/listatodas.h"
#include "model/config/config.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/fields/atributos.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/fields/colorvariable.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementogps.h"
#include "platform/gdi/gdi.h"

namespace {

bool (*g_verificaPlataformaOpcion)(TItemXML&) = nullptr;

// Magnitude numbers the reading and writing rules name.
constexpr int32_t kMagNinguna = 0;
constexpr int32_t kMagColor = 14;
constexpr int32_t kMagDuracion = 15;
constexpr int32_t kMagFecha = 16;
constexpr int32_t kMagContador = 20;
constexpr int32_t kMagSiNo = 22;
constexpr int32_t kMagRuta = 28;
constexpr int32_t kMagArchivo = 29;
constexpr int32_t kMagPorcentaje = 36;
constexpr int32_t kMagFuente = 37;
constexpr int32_t kMagActividad = 53;
constexpr int32_t kMagEscalaColor = 102;
constexpr int32_t kMagComanda = 114;
constexpr int32_t kMagCampo = 117;
constexpr TEnumCampo kCampoActividad = 403;
constexpr int kLineaSinComanda = 367;  // menu text for no command

bool EsMedida(int32_t m) {
  switch (m) {
    case 1: case 2: case 3: case 6: case 8: case 13: case 21: case 24: case 46: case 113:
      return true;
    default:
      return false;
  }
}

TEnumTipoMagnitudes MagnitudPorDefecto(ETypeCampoConfig tipo, TEnumTipoMagnitudes given) {
  switch (tipo) {
    case tccEntero: case tccContador: return TEnumTipoMagnitudes(kMagContador);
    case tccNumero: case tccTextoIdioma: case tccTexto: return TEnumTipoMagnitudes(kMagNinguna);
    case tccSiNo: return TEnumTipoMagnitudes(kMagSiNo);
    case tccCarpeta: return TEnumTipoMagnitudes(kMagRuta);
    case tccArchivo: return TEnumTipoMagnitudes(kMagArchivo);
    case tccPorcentaje: return TEnumTipoMagnitudes(kMagPorcentaje);
    case tccColor: return TEnumTipoMagnitudes(kMagColor);
    case tccFuente: return TEnumTipoMagnitudes(kMagFuente);
    case tccEscalaColor: return TEnumTipoMagnitudes(kMagEscalaColor);
    default: return given;  // unit choice and unknown types keep it
  }
}

// The number as an integer; gps.ini is edited by hand, so a stored number may
// lie outside every integer range (or be no number), which casting would not
// survive.
int32_t Entero(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(x);
}

// A colour keeps the low 32 bits, as the settings store them.
uint32_t Color32(double x) {
  if (!(x == x) || x >= 9.2e18 || x <= -9.2e18) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(x));
}

DString TextoSinComanda() { return DString(IdiomaDefGPS.secMenu[kLineaSinComanda]); }

DString NombreComanda(int id) {
  if (id == -1) return TextoSinComanda();
  DString name;
  NomComanda(static_cast<TComandasVornalis>(id), name, "", false);
  return name;
}

}  // namespace

void TCampoConfigAdv::SetVerificaPlataforma(bool (*verifica)(TItemXML&)) { g_verificaPlataformaOpcion = verifica; }

TCampoConfigAdv::TCampoConfigAdv(DString& name, ETypeCampoConfig t, DString& s, DString& k, DString& extra,
                                 TEnumTipoMagnitudes m, DString& command, TVisor_Vornalis_Comun* v, int show)
    : TCampoConfigBase(v), tipo(t), seccion(s), clau(k), magnitud(m), valores(10, 10, true) {
  DString id;
  id << "CnfA::" << seccion << "/" << clau;
  if (!extra.IsEmpty()) id << "/" << extra;
  if (tipo == tccUnidad) {
    id = "CnfU::";
    id << int(magnitud);
  }
  int32_t registryCommand = -1;
  if (!command.IsEmpty()) {
    id << "/c=" << command;
    registryCommand = Numero_Inicial(command.c_str());
  }
  if (magnitud == 0) magnitud = MagnitudPorDefecto(tipo, magnitud);
  if (!command.IsEmpty()) {
    const int comma = command.strlen() > 2 ? command.strstr(",") : -1;
    if (comma >= 0) {
      comanda = command.SubString(0, comma).atoi();
      paramsComanda = command.c_str() + comma + 1;
    } else {
      comanda = command.atoi();
    }
    if (name.IsEmpty()) NomComanda(static_cast<TComandasVornalis>(comanda), name, paramsComanda.c_str(), false);
  }
  identificador_ = id;
  campo = RegistraCampo(id.c_str(), name.c_str(), magnitud, -1, registryCommand, show != 0);
}

TCampoConfigAdv::~TCampoConfigAdv() = default;

void TCampoConfigAdv::Anyade_Value(TItemXML& item) {
  const DString id(item["id"]);
  if (id.IsEmpty()) return;
  if (g_verificaPlataformaOpcion && !g_verificaPlataformaOpcion(item)) return;
  auto* v = new TValCampo();
  v->number = id.atof();
  v->text = DString(item["Text"]);
  valores.Anyade(v, -1);
}

DString TCampoConfigAdv::GetTextForUser(const TValCampo& value) const {
  DString text;
  if (magnitud == kMagCampo && value.text.IsEmpty()) {
    Nombre_Campo(Entero(value.number), text);
    return text;
  }
  text = value.text;
  IdiomaDefGPS.Sustituye_Id_Idioma(text);
  return text;
}

void TCampoConfigAdv::GetOptionsValues(VectorP<TValCampo>& list) {
  for (int i = 0; i < valores.Numero(); ++i) {
    auto* copy = new TValCampo(valores[i]);
    copy->text = GetTextForUser(valores[i]);
    list.Anyade(copy, -1);
  }
}

void TCampoConfigAdv::GetHardcodedValues(VectorP<TValCampo>& list) {
  if (tipo == tccUnidad) {
    VectorS<DString> names(10, 10);
    Unidades.Rellena_Lista_Combo(names, magnitud);
    for (int i = 0; i < names.Numero(); ++i) list.Anyade(new TValCampo(i, names[i].c_str(), nullptr), -1);
    return;
  }
  if (magnitud == kMagActividad) {
    TCategoriaTrack(kCampoActividad, char(255), true).Get_Lista_Campo(list);
    return;
  }
  if (magnitud == kMagComanda) {
    VectorS<TComandasVornalis> cmds(20, 10);
    Set_Comandas_Disponibles_Keys_Keltra(cmds, auxParam == "addzooms");
    for (int i = 0; i < cmds.Numero(); ++i) {
      const int id = int(cmds[i]);
      list.Anyade(new TValCampo(id, NombreComanda(id).c_str(), nullptr), -1);
    }
  }
}

bool TCampoConfigAdv::Get_Lista_Campo(VectorP<TValCampo>& list) {
  if (valores.Numero() > 0)
    GetOptionsValues(list);
  else
    GetHardcodedValues(list);
  return list.Numero() > 0;
}

TvarConfig* TCampoConfigAdv::GetConfig() const {
  return Config ? Config->BuscaElem(seccion.c_str(), clau.c_str()) : nullptr;
}

bool TCampoConfigAdv::Retorna_Val_Campo_Global0(TValCampo& value, bool flag) {
  const TEnumUnidades unit = Unidades.Unidad_Por_Defecto(magnitud);
  const DString unitName(Unidades.Nombre_Unidad_Combo(unit));
  if (tipo == tccUnidad) {
    value.text = unitName;
    return true;
  }
  value.text.SetPrecision_Floats(7, false);
  if (!Config || !Config->GetValorStr(seccion.c_str(), clau.c_str(), value.text, nullptr)) {
    if (!seccion.IsEmpty()) {
      DString msg;
      msg << "Error leyendo gps.ini desde options.cxml '" << seccion << "','" << clau << "'";
      LogC(msg.c_str(), eLogBoth);
    }
  }
  value.number = value.text.atof();
  if (tipo == tccNumero) {
    DString shortForm;
    shortForm.Print_Float_NoZeros(value.number);
    value.text = shortForm;
  } else if (tipo == tccTextoIdioma) {
    IdiomaDefGPS.Sustituye_Id_Idioma(value.text);
  }
  if (magnitud == kMagActividad) {
    const TCategoriaTrack cat(kCampoActividad, char(Entero(value.number)), true);
    cat.Get_Descripcion(value.text, false);
    cat.Get_IconName(value.file);
    return true;
  }
  if (magnitud == kMagDuracion) {
    TDifTemps d;
    d.Lee_Hora(value.text.c_str());
    value.number = d.segs;
  } else if (magnitud == kMagFecha) {
    TTemps t;
    t.Lee_Fecha_mmm_Hora(value.text.c_str());
    value.number = t.Segs1970();
    t.A_str_dd_mm_aaaa(value.text);
  } else if (magnitud == kMagCampo) {
    Nombre_Campo(Entero(value.number), value.text);
  }
  const double inUserUnit = Unidades.Convierte_a_Usuario(value.number, magnitud);
  for (int i = 0; i < valores.Numero(); ++i) {
    if (std::fabs(valores[i].number - inUserUnit) < 1e-6) {
      DString caption = GetTextForUser(valores[i]);
      caption << " " << unitName;
      value.text = caption;
      return true;
    }
  }
  switch (int32_t(magnitud)) {
    case kMagContador:
      value.number = value.text.atof();
      value.text = "";
      return true;
    case kMagSiNo:
      value.number = value.text.atoi();
      value.text = "";
      return true;
    case kMagColor:
      value.number = value.text.atoi();
      value.text = "";
      break;
    case kMagFuente:
      value.kind = TValCampo::kNamedItem;
      return true;
    case kMagEscalaColor:
      value.text = " ";
      return true;
    case kMagComanda:
      value.text = NombreComanda(Entero(value.number));
      return true;
    default:
      break;
  }
  TParamsRetValCampo params(false, flag, false, true);
  TElementoGPS::Prepara_String_Campo_S(campo, value, params, magnitud);
  return true;
}

bool TCampoConfigAdv::Modifica_Campo_Global(TValCampo& value, DString& /*error*/) {
  if (tipo == tccUnidad) {
    TEnumUnidades unit = Unidades.Busca_Unidad(value.text.c_str());
    if (unit == 0) unit = Unidades.Busca_Unidad_Cur(value.text.c_str());
    // An unknown name must not become unit 0 of the magnitude.
    if (unit == 0) return false;
    Unidades.Cambia_Default_Unit(magnitud, unit);
    return true;
  }
  if (value.unit == 0 || value.unit == -1) value.unit = Unidades.Unidad_Por_Defecto(magnitud);
  DString text;
  const int32_t m = magnitud;
  if (EsMedida(m)) {
    const TEnumUnidades si = Unidades.Unidad_Internacional(magnitud);
    if (value.unit != 0 && value.unit != si) {
      value.number = Unidades.Convierte_a_Metrico(value.number, magnitud, -1);
      value.unit = si;
    }
    text.SetPrecision_Floats(7, false);
    text << value.number;
  } else {
    switch (m) {
      case kMagNinguna: case kMagRuta: case kMagArchivo: case 101: case 116:
        text = value.text;
        break;
      case kMagColor: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%08X", Color32(value.number));
        text = buf;
        break;
      }
      case kMagDuracion:
        TDifTemps(value.number).A_str_Hora(text, true, true, true, false, false);
        break;
      case kMagFecha: {
        TTemps t;
        t.SetSegs1970(value.number);
        t.A_str_dd_mmm_aaaa__hora(text);
        break;
      }
      case kMagContador: case kMagSiNo: case 31: case kMagPorcentaje: case 43: case 52: case kMagCampo:
        text.Print_Float_NoZeros(value.number);
        break;
      case kMagFuente: {
        const auto* lf = static_cast<const LOGFONTW*>(value.pointer);
        if (!lf) return true;
        char16_t face[33] = {};
        for (int i = 0; i < 32 && lf->lfFaceName[i]; ++i) face[i] = lf->lfFaceName[i];
        text << face;
        break;
      }
      case kMagActividad: case kMagComanda:
        text << value.number;
        break;
      default:
        return false;
    }
  }
  Servicios_Opciones_Raro().Config_SetValorStr(visor, seccion.c_str(), clau.c_str(), text.c_str());
  return true;
}

void TCampoConfigAdv::SetByDefault() {
  if (Config) Config->SetValorDefault(seccion.c_str(), clau.c_str());
}

int TCampoConfigAdv::PuedePredeterminar(DString& defaultText) const {
  if (!Config) return 0;
  DString current, def;
  if (!Config->GetValorStr(seccion.c_str(), clau.c_str(), current, nullptr) ||
      !Config->GetValorDefault(seccion.c_str(), clau.c_str(), def))
    return 0;
  defaultText = def;
  return current == def ? 2 : 1;
}

bool TCampoConfigAdv::PintaPropiedad(IDC& dc, const TRectIG& rect, TColorIG& /*back*/, TColorIG& /*text*/) {
  if (magnitud != kMagEscalaColor) return false;
  TColorVariableHipsometrico* tints = ColorHipsometrico();
  if (!tints) return false;
  tints->Pinta_Escala_Colores(dc, rect, 0, 2, nullptr);
  return true;
}

bool TCampoConfigAdv::SetSearchFilter(const DString& filter) {
  if (TCampoConfigBase::SetSearchFilter(filter)) return true;
  visibleFiltro = seccion.Contains(filter.c_str(), false) || clau.Contains(filter.c_str(), false);
  return visibleFiltro;
}
