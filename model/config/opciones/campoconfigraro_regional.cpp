// Regional options: how positions, times and texts are presented, and the
// language and category filters of the track lists.
#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyvirtual.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/clockset.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/timezones.h"
#include "model/config/config.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/tree/valcampo.h"

namespace {

int Entero_Regional(double d) { return std::isfinite(d) ? static_cast<int>(std::trunc(d)) : 0; }

const char* Texto_Sin_Filtro() { return Texto_Idioma("Vuelos", 253, "All"); }

// The language file's name of a language, up to its first "|" and without
// its accelerator sign.
DString Nombre_Idioma_Opcion(int n) {
  if (n < 0 || n >= IdiomaDefGPS.Numero_Idiomas()) return DString();
  DString name = IdiomaDefGPS.Nombre_Idioma(n);
  const int bar = name.strchr('|');
  if (bar >= 0) name = name.SubString(0, bar);
  name.Elimina_Umpersand();
  return name;
}

void Lista_Idiomas(VectorP<TValCampo>& list) {
  for (int n = 0; n < IdiomaDefGPS.Numero_Idiomas(); ++n) {
    const DString name = Nombre_Idioma_Opcion(n);
    if (!name.IsEmpty()) list.Anyade(new TValCampo(n, name.c_str(), nullptr));
  }
}

void Valor_Proyeccion(int code, TValCampo& value) {
  TListaProyecciones& catalogue = Lista_Proyecciones();
  value.number = code;
  value.text = catalogue.NomProyeccion(catalogue.PosVec_EProyeccion(static_cast<EProyeccion>(code)));
}

// The track filter setting of a category option's field.
TintConfig& Filtro_Categoria(TEnumCampo campo) {
  switch (campo) {
    case 402: return Config->Filtro_Categoria_Dificultad;
    case 403: return Config->Filtro_Categoria_Actividad;
    case 404: return Config->Filtro_Categoria_Rating;
    case 405: return Config->Filtro_Categoria_Ciclability;
    case 406: return Config->Filtro_Categoria_Circular;
    case 407: return Config->Filtro_Categoria_Terreno;
    default: return Config->Filtro_Categoria_Idioma3;
  }
}

}  // namespace

bool TCampoConfigRaro::Get_Lista_Campo_Regional(VectorP<TValCampo>& list) {
  switch (codigo) {
    case 29:
    case 58: {
      TListaProyecciones& catalogue = Lista_Proyecciones();
      for (int i = 0; i < catalogue.Numero(); ++i)
        if (catalogue.Proyeccion_Con_Sistema_Publico(i))
          list.Anyade(new TValCampo(catalogue.GetEProyeccion(i), catalogue.NomProyeccion(i), nullptr));
      return true;
    }
    case 30:
    case 44:
      Lista_Datums_Selector(list);
      return true;
    case 31:
      Lista_Idiomas(list);
      return true;
    case 100:
      list.Anyade(new TValCampo(-1, Texto_Sin_Filtro(), nullptr));
      Lista_Idiomas(list);
      return true;
    case 101:
      list.Anyade(new TValCampo(-1, Texto_Sin_Filtro(), nullptr));
      TCategoriaTrack(campo, static_cast<char>(255), false).Get_Lista_Campo(list);
      return true;
    case 42: {
      VectorS<TTimezone> zones(50, 50);
      TTimezones::GetList(zones);
      for (int i = 0; i < zones.Numero(); ++i) list.Anyade(new TValCampo(zones[i].id, zones[i].name.c_str(), nullptr));
      return true;
    }
    default:  // 46: yes/no
      return false;
  }
}

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Regional(TValCampo& value) {
  if (!Config) return false;
  switch (codigo) {
    case 29:
      Valor_Proyeccion(Config->Sistema, value);
      return true;
    case 58: {
      const DString stored = static_cast<DString>(Config->PrimaryProjection);
      Valor_Proyeccion(stored.atoi(), value);
      return true;
    }
    case 30: {
      const int datum = Config->DatumDisplay;
      value.number = datum;
      value.text = Datum_Provider().Nombre_Datum(datum);
      return true;
    }
    case 44:
      value.number = int(Config->Datum);
      value.text = Datum_Provider().Nombre_Datum(-1);
      return true;
    case 31: {
      const int n = Config->num_idioma;
      value.number = n;
      value.text = Nombre_Idioma_Opcion(n);
      return true;
    }
    case 100: {
      int f = Config->Filtro_Categoria_Idioma3;
      if (f == -2) {
        f = Config->num_idioma;
        Config->Filtro_Categoria_Idioma3 = f;
      }
      value.number = f;
      value.text = f == -1 ? DString(Texto_Sin_Filtro()) : Nombre_Idioma_Opcion(f);
      return true;
    }
    case 101: {
      const int f = Filtro_Categoria(campo);
      value.number = f;
      if (f == -1)
        value.text = Texto_Sin_Filtro();
      else
        TCategoriaTrack(campo, static_cast<char>(f), false).Get_Descripcion(value.text, false);
      return true;
    }
    case 42: {
      TDifTemps bias;
      bool summer = false;
      Get_HoraLocal_Data(bias, summer);
      bias = TDifTemps(-bias.segs);
      VectorS<TTimezone> zones(50, 50);
      TTimezones::GetList(zones);
      const int wanted = Entero_Regional(value.number);
      int found = -1;
      for (int i = 0; i < zones.Numero(); ++i)
        if (zones[i].id == wanted) found = i;
      if (found >= 0)
        value.text = zones[found].name;
      else
        bias.A_str_Hora(value.text, true, true, false, false, false);
      return true;
    }
    case 46: {
      TDifTemps bias;
      bool summer = false;
      Get_HoraLocal_Data(bias, summer);
      value.number = summer ? 1 : 0;
      return true;
    }
    default:
      return false;
  }
}

bool TCampoConfigRaro::Modifica_Campo_Global_Regional(TValCampo& value, DString& /*error*/) {
  if (!Config) return false;
  const int n = Entero_Regional(value.number);
  switch (codigo) {
    case 29: {
      Config->Sistema = n;
      if (const TProyeccionVirtual* p = Lista_Proyecciones().Proyeccion_Tipo(static_cast<EProyeccion>(n))) {
        const int preferred = p->Datum_Preferido();
        Config->DatumDisplay = preferred < 0 ? 0 : preferred;
      }
      return true;
    }
    case 58: {
      DString text;
      text.Dsprintf("%d", n);
      Config->PrimaryProjection = text.c_str();
      return true;
    }
    case 30:
      Config->DatumDisplay = Datum_Provider().Obten_Datum_Str(value.text.c_str());
      Config->Recent_Datums.Nuevo_Archivo(value.text, true);
      return true;
    case 44: {
      const int index = Datum_Provider().Obten_Datum_Str(value.text.c_str());
      Config->Recent_Datums.Nuevo_Archivo(value.text, true);
      Servicios_Opciones_Raro().Cambia_Datum_Interno(visor, index);
      return true;
    }
    case 31:
      if (n != int(Config->num_idioma)) {
        Config->num_idioma = n;
        Servicios_Opciones_Raro().Cambia_Idioma(visor, n);
      }
      return true;
    case 100:
    case 101: {
      TintConfig& setting = codigo == 100 ? Config->Filtro_Categoria_Idioma3 : Filtro_Categoria(campo);
      if (n != int(setting)) setting = n;
      return true;
    }
    case 42: {
      TTimezone zone;
      TTimezones::GetTimezone(zone, n);
      const double hours = std::trunc(zone.offset);
      Set_HoraLocal_Dif(TDifTemps(-hours * 3600.0));
      return true;
    }
    case 46:
      Config->TimeZoneAutoSummer = value.number > 0.1;
      Set_HoraLocal_Verano(Config->TimeZoneAutoSummer);
      return true;
    default:
      return false;
  }
}
