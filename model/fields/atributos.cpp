// The attributes of data fields.
#include "model/fields/atributos.h"

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/fields/registro.h"
#include "model/fields/tablas_campos.h"

// Unity batches share a file scope: the tables are named by their namespace.
namespace tablas_campos {
namespace {

const TIdiomaSeccion& Seccion(ESeccion s) {
  TIdiomaDefGPS& d = IdiomaDefGPS;
  switch (s) {
    case eWindows: return d.secWindows;
    case eVeduzIZU: return d.secVeduzIZU;
    case eOpciones: return d.secOpciones;
    case eMenu: return d.secMenu;
    case eVuelos: return d.secVuelos;
    case eRutas: return d.secRutas;
    case eMapas: return d.secMapas;
    case eBalizas: return d.secBalizas;
    case eComunicaciones: return d.secComunicaciones;
    case eRelieves: return d.secRelieves;
    case eOLC: return d.secOLC;
    case eTrackServer: return d.secTrackServer;
    case eRivezoRud: return d.secRivezoRud;
    case e3D: return d.sec3D;
    case eFotos: return d.secFotos;
    default: return d.secMenu;  // literals never come here
  }
}

// A table row's text into out.
void TextoDe(const TTextoCampo& row, DString& out) {
  if (row.seccion != eLiteral) out = Seccion(row.seccion)[row.numero];
  if (row.literal) out << row.literal;
}

// The names that depend on the program's state; false when the field has
// none in this state (a distance field beyond the POI kinds configured).
bool NombreSegunEstado(TEnumCampo field, int form, DString& out) {
  const TIdiomaDefGPS& d = IdiomaDefGPS;
  switch (field) {
    case 10:
    case 62:
      out = d.secVeduzIZU[Config && Config->ProgrammType == 0 ? 23 : 102];
      return true;
    case 101:
      out = d.secVuelos[9];
      return true;
    case 111:
      out = d.secVuelos[Config && !Config->Use_Flight_for_Track ? 13 : 158];
      return true;
    case 153:
      out = form == 0 ? d.secVuelos[167] : d.secVeduzIZU[7];
      return true;
    default:
      break;
  }
  const int i = field - 367;
  if (i < 0 || !Config || i >= Config->DistToNext_Poi_Types.Numero()) return false;
  out = "DistTo: ";
  out << Config->DistToNext_Poi_Types[i];
  return true;
}

// Keeps one of the "|"-separated forms of a name.
void EligeForma(DString& text, int form) {
  VectorS<DString> parts(3, 3);
  text.Separa_En_Palabras("|", parts, -1, true);
  if (parts.Numero() < 2) return;
  int k = form == 1 || form == 2 ? form : 0;
  if (parts.Numero() == 2) k = form == 2 ? 1 : 0;
  text = parts.Existe(k) ? parts[k] : DString();
}

const TCampoRegistrado* Registrado(TEnumCampo field) {
  const TCamposRegistrados* r = CamposRegistrados();
  return r ? r->Busca(field) : nullptr;
}

}  // namespace
}  // namespace tablas_campos

DString& Nombre_Campo(TEnumCampo field, DString& text, int form) {
  using namespace tablas_campos;
  text.Vacia();
  const bool mod29 = (field & CAMPO_MODIFICADOR_29) != 0;
  const bool mod28 = (field & CAMPO_MODIFICADOR_28) != 0;
  field = static_cast<TEnumCampo>(static_cast<uint32_t>(field) & 0x0FFFFFFFu);
  const TTextoCampo* row = Busca(kNombres, kNumNombres, field);
  const bool listed = row && (row->seccion != eSegunEstado || NombreSegunEstado(field, form, text));
  if (row && row->seccion != eSegunEstado) TextoDe(*row, text);
  if (!listed) {
    if (field >= 2851 && field <= 2861) {
      text = IdiomaDefGPS.secMenu[2];
      text << (field - 2850);
      return text;
    }
    if (const TCampoRegistrado* c = Registrado(field)) text = c->name;
    if (text.IsEmpty()) text << "Error (" << field << ")";
  }
  text.Elimina_Caracter_Todos('&');
  EligeForma(text, form);
  if (mod29) text << " " << IdiomaDefGPS.secMenu[1587];
  if (mod28) text << " " << IdiomaDefGPS.secVeduzIZU[87];
  return text;
}

DString& Nombre_Campo_Ex(TEnumCampo field, DString& text, bool withNumber) {
  using namespace tablas_campos;
  Nombre_Campo(field, text, 0);
  if (field >= CAMPO_PRIMER_REGISTRADO)
    if (const TCampoRegistrado* c = Registrado(field)) text << "  [" << c->id << "]";
  if (withNumber && Modo_Prototipo()) text << " [" << field << "]";
  return text;
}

DString& Hint_Campo(TEnumCampo field, DString& text) {
  using namespace tablas_campos;
  if (const TValorCampo* row = Busca(kHints, kNumHints, field)) {
    text = IdiomaDefGPS.secVeduzIZU[row->valor];
    return text;
  }
  return Nombre_Campo_Ex(field, text, false);
}

DString& Abreviacion_Campo(TEnumCampo field, DString& text) {
  using namespace tablas_campos;
  if (const TTextoCampo* row = Busca(kAbreviaciones, kNumAbreviaciones, field)) {
    text.Vacia();
    TextoDe(*row, text);
    return text;
  }
  return Nombre_Campo(field, text, 1);
}

TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo field) {
  using namespace tablas_campos;
  if (const TValorCampo* row = Busca(kMagnitudes, kNumMagnitudes, field)) return TEnumTipoMagnitudes(row->valor);
  if (const TCampoRegistrado* c = Registrado(field)) return c->magnitude;
  return TEnumTipoMagnitudes(0);
}

TEnumUnidades Unidad_Campo(TEnumCampo field) {
  switch (field) {
    case 223: return TEnumUnidades(27);
    case 313: return TEnumUnidades(0);
    case 828: return TEnumUnidades(101);
    default: return Unidades.Unidad_Por_Defecto(Magnitud_Campo(field));
  }
}

const char* Str_Unidad_Campo(TEnumCampo field) { return Unidades.Nombre_Unidad(Unidad_Campo(field)); }

int Decimales_Display_Campo(TEnumCampo field) {
  const TEnumTipoMagnitudes m = Magnitud_Campo(field);
  if (m != 0) return Unidades.Decimales_Display(m);
  return field == 1001 ? 0 : 1;
}

int IDicon_Campo(TEnumCampo field) {
  using namespace tablas_campos;
  const TValorCampo* row = Busca(kIconos, kNumIconos, field);
  return row ? row->valor : 0;
}

int Espesor_Campo(TEnumCampo field) {
  using namespace tablas_campos;
  const TValorCampo* row = Busca(kAnchos, kNumAnchos, field);
  return row ? row->valor : 50;
}

void AlturaProps_Campo(TEnumCampo field, int& height, int& secondHeight) {
  height = 18;
  secondHeight = -1;
  const int m = Magnitud_Campo(field);
  if (field == 113 || field == 702 || field == 849) {
    height = 80;
    return;
  }
  if (m == 38) {
    height = 40;
    return;
  }
  if (m == 102) {
    height = 180;
    secondHeight = 180;
    return;
  }
  switch (field) {
    case 1109: case 1110: height = 30; return;
    case 837: case 2202: case 2203: case 844: height = 200; return;
    case 846: case 2208: case 2403: height = 130; return;
    default: break;
  }
  if (m == 45) {
    height = 32;
    return;
  }
  if (m == 33 || m == 34) height = 32;
  if (field == 3302) {
    height = 150;
    return;
  }
  if (field == 398 || field == 399) {
    height = 200;
    return;
  }
  if (m == 42) height = 100;
  if (m == 19) height = field == 903 ? 40 : 32;
}

int32_t Tipo_Archivo_Campo(TEnumCampo field) {
  using namespace tablas_campos;
  if (field >= 2851 && field <= 2861) return 59;
  if (field == 3107) return 48;
  const TCampoRegistrado* c = Registrado(field);
  if (c && Config) {
    // The id of a registered setting field names the setting's section and key.
    const auto nombra = [&](const char* section, const char* key) {
      return section && key && c->id.strstr(section) > 0 && c->id.strstr(key) > 0;
    };
    TstringConfig& alarma = Config->Nombre_Fitx_Alarma2;
    TstringConfig& tramo = Config->TrackLegChangeAlarmFitx;
    if (nombra(alarma.GetSeccion(), alarma.GetClau()) || nombra(tramo.GetSeccion(), tramo.GetClau())) return 48;
  }
  return 44;
}
