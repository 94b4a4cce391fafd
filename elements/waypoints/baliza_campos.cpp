// The waypoint's data fields: what it answers, what may be edited and how
// an edit is applied.
#include <cmath>
#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/fontig.h"
#include "model/tree/cachebmp.h"
#include "foundation/maths/units.h"
#include "foundation/text/stringerr.h"
#include "model/fields/campos.h"
#include "model/fields/camposxml.h"
#include "model/fields/registro.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

enum : TEnumCampo {
  kBalCampoNombre97 = 97,
  kBalCampoLogo = 314,
  kBalCampoLogoTipo = 319,
  kBalCampoSimboloTrack = 331,
  kBalCampoLogoGrande = 332,
  kBalCampoNombre = 701,
  kBalCampoDescripcion = 702,
  kBalCampoSimbolo = 703,
  kBalCampoNomSimbolo = 704,
  kBalCampoPosicion = 705,
  kBalCampoEscala = 706,
  kBalCampoAltura = 707,
  kBalCampoColorTexto = 708,
  kBalCampoColorFondo = 709,
  kBalCampoModoFondo = 710,
  kBalCampoPosTexto = 711,
  kBalCampoLibreria = 712,
  kBalCampoFuente = 716,
  kBalCampoAdjuntos = 717,
  kBalCampoVerNombre = 718,
  kBalCampoVerDescripcion = 719,
  kBalCampoVerAltura = 720,
  kBalCampoVerIcono = 721,
  kBalCampoURL = 722,
  kBalCampoVerURL = 723,
  kBalCampoVerCirculo = 724,
  kBalCampoTiempo = 725,
  kBalCampoAlturaTexto = 726,
  kBalCampoRumbo = 727,
  kBalCampoVelocidad = 728,
  kBalCampoFlag21 = 729,
  kBalCampoFecha = 730,
  kBalCampoHora = 731,
  kBalGrupoTextos = 732,
  kBalGrupoPosicion = 733,
  kBalGrupoAspecto = 734,
  kBalGrupoMostrar = 735,
  kBalCampoAdjuntosPlay = 742,
  kBalCampoRadio = 1401,
  kBalCampoMemoria = 2706,
  kBalCampoNombre2 = 2707,
  kBalCampoFichero = 2711,
  kBalCampoURL2 = 2718,
  kBalGrupoVelocidad = 2719,
  kBalUnidadMetros = 10,
};

const char* BalTexto(const char* seccion, int n) { return Texto_Idioma(seccion, n, ""); }

bool BalEsTexto(const DString& t, const char* seccion, int n) {
  const char* s = Texto_Idioma(seccion, n, nullptr);
  return s && t == s;
}

// The caption of a background mode (0-3) and of a label position (0-4).
const char* BalTextoModoFondo(int m) { return m == 3 ? BalTexto("Balizas", 18) : BalTexto("Menu", 582 + (m & 3)); }
const char* BalTextoPosicion(int p) { return BalTexto("Balizas", 18 + p); }

// The offset of local time at an instant, in seconds.
double BalDesfaseLocal(double utc) {
  const TTempsLocal l{TTempsUTC(TTemps64_UTC(utc))};
  return l.Segs1970() - utc;
}

bool BalBitCampo(TEnumCampo f, uint32_t& bit) {
  switch (f) {
    case kBalCampoVerNombre: bit = TModoPresentacion::kNombre; return true;
    case kBalCampoVerDescripcion: bit = TModoPresentacion::kDescripcion; return true;
    case kBalCampoVerAltura: bit = TModoPresentacion::kAltura; return true;
    case kBalCampoVerIcono: bit = TModoPresentacion::kIcono; return true;
    case kBalCampoVerURL: bit = TModoPresentacion::kURL; return true;
    case kBalCampoVerCirculo: bit = TModoPresentacion::kCirculo; return true;
    case kBalCampoFlag21: bit = TModoPresentacion::kFlag21; return true;
    default: return false;
  }
}

}  // namespace

bool TBaliza::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  // A failure deep in a value (a container, a parent) costs one field, not
  // the property panel.
  try {
    return Retorna_Val_Campo_Baliza(f, v, p);
  } catch (...) {
    v.text = "Undef. error in TBaliza::Retorna_Val_Campo_Global2";
    return false;
  }
}

bool TBaliza::Retorna_Val_Campo_Baliza(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  v.text.Vacia();
  v.number = 0;
  uint32_t bit = 0;
  if (BalBitCampo(f, bit)) {
    v.number = modo.Bit(bit) ? 1 : 0;
    v.kind = TValCampo::kInteger;
    Prepara_String_Campo(f, v, p);
    return true;
  }
  switch (f) {
    case kBalCampoNombre97:
    case kBalCampoNombre:
    case kBalCampoNombre2:
      Nom__Elemento(v.text);
      v.kind = TValCampo::kText;
      return true;
    case kBalCampoDescripcion:
      v.text = GetDescription();
      v.kind = TValCampo::kText;
      return true;
    case kBalCampoSimbolo:
    case kBalCampoSimboloTrack:
      v.kind = TValCampo::kNamedItem;
      if (Verifica_Carga_DIB()) {
        v.text = BalTexto("Balizas", 26);
        v.icon = icono;
      } else {
        v.text = GetNomSimbolo();
        v.icon = nullptr;
      }
      return true;
    case kBalCampoNomSimbolo:
      v.text = GetNomSimbolo();
      v.kind = TValCampo::kText;
      return true;
    case kBalCampoPosicion:
      coord.Coord_a_String(v.text, false, balizas_ajustes::Entero("Coordenadas", "DatumDisplay", -1));
      v.pointer = &coord;
      v.kind = TValCampo::kPointer;
      return true;
    case kBalCampoEscala: {
      const float e = escala_visible.AsFloat();
      if (e < 0.0001f) {
        v.text = BalTexto("VeduzIZU", 143);
        v.number = -1;
        return true;
      }
      v.number = e / 100.0;
      v.kind = TValCampo::kNumber;
      Prepara_String_Campo(f, v, p);
      return true;
    }
    case kBalCampoAltura:
      if (coord.GetAltura() < -9990.0f) return false;
      v.number = coord.GetAltura();
      v.kind = TValCampo::kNumber;
      Prepara_String_Campo(f, v, p);
      return true;
    case kBalCampoColorTexto:
      v.number = color_texto.AsInt24();
      v.kind = TValCampo::kInteger;
      Prepara_String_Campo(f, v, p);
      return true;
    case kBalCampoColorFondo:
      v.kind = TValCampo::kInteger;
      if (modo.Bit(TModoPresentacion::kTransparente)) {
        v.number = -1;
        v.text = BalTexto("VeduzIZU", 54);
        return true;
      }
      v.number = color_fondo.AsInt24();
      Prepara_String_Campo(f, v, p);
      return true;
    case kBalCampoModoFondo:
      v.number = modo.ModoFondo();
      v.kind = TValCampo::kInteger;
      v.text = BalTextoModoFondo(modo.ModoFondo());
      return true;
    case kBalCampoPosTexto:
      v.number = modo.PosicionTexto();
      v.kind = TValCampo::kInteger;
      v.text = modo.PosicionTexto() <= 4 ? BalTextoPosicion(modo.PosicionTexto()) : "";
      return true;
    case kBalCampoLibreria: {
      const TStringNomFitx lib(balizas_ajustes::Texto("Directorios", "CouseTrackIcons_3", "").c_str());
      v.text = lib.nom_fitx_ext();
      const int punto = v.text.strchr_inv('.');
      if (punto >= 0) v.text = v.text.SubString(0, punto);
      v.kind = TValCampo::kText;
      return true;
    }
    case kBalCampoLogo:
    case kBalCampoLogoTipo:
    case kBalCampoLogoGrande: {
      // The large logo among the attachments stands for the symbol.
      if (simbolo == 801 || simbolo == 802) simbolo = -1;
      const TFitxCont* logo = contenedor ? contenedor->Busca_Tipo(eFitxContLogoGrande) : nullptr;
      v.kind = TValCampo::kNamedItem;
      if (logo) {
        v.text = logo->fichero.c_str();
        v.icon = CacheBMP() ? CacheBMP()->Carga_DIB_nomfitx(logo->fichero) : nullptr;
        return true;
      }
      if (f == kBalCampoLogoGrande && contenedor) return true;
      if (Verifica_Carga_DIB()) v.icon = icono;
      v.text = GetNomSimbolo();
      return true;
    }
    case kBalCampoFuente:
      v.kind = TValCampo::kNamedItem;
      v.number = color_texto.AsInt24();
      if (fuente) {
        v.text = fuente->Nombre();
        v.pointer = fuente.get();
      } else {
        v.text = BalTexto("Balizas", 18);
      }
      return true;
    case kBalCampoAdjuntos:
      if (contenedor) v.text = contenedor->Descripcion();
      v.pointer = contenedor.get();
      v.kind = TValCampo::kPointer;
      return true;
    case kBalCampoAdjuntosPlay: {
      if (!contenedor) return false;
      bool otro = false;
      for (int i = 0; i < contenedor->fitxers.Numero(); i++) {
        const int k = contenedor->fitxers.Base() + i;
        if (contenedor->fitxers.Existe(k) && contenedor->fitxers[k].tipo != eFitxContIcono &&
            contenedor->fitxers[k].tipo != eFitxContLogoGrande)
          otro = true;
      }
      if (!otro) return false;
      v.text = contenedor->Descripcion();
      v.pointer = contenedor.get();
      return true;
    }
    case kBalCampoURL:
    case kBalCampoURL2:
      v.text = GetURL();
      v.kind = TValCampo::kText;
      return true;
    case kBalCampoTiempo: {
      if (!tiempo.Es_Valido()) return false;
      const TTempsLocal l{TTempsUTC(tiempo)};
      l.A_str_aaaa_mm_dd_hora(v.text, true, ':');
      v.number = l.Segs1970();
      return true;
    }
    case kBalCampoFecha:
    case kBalCampoHora: {
      if (!tiempo.Es_Valido()) return false;
      const TTempsLocal l{TTempsUTC(tiempo)};
      if (f == kBalCampoFecha)
        l.A_str_dd_mm_aaaa(v.text);
      else
        l.A_str_Hora(v.text, true, true, true, false, true);
      v.number = l.Segs1970();
      return true;
    }
    case kBalCampoRumbo:
      if (modo.Direccion() == 255) {
        v.number = -1;
        return true;
      }
      v.number = modo.Direccion() * 2 * 0.017453292;
      v.kind = TValCampo::kNumber;
      Prepara_String_Campo(f, v, p);
      return true;
    case kBalCampoVelocidad:
      if (modo.LimiteVelocidad() == 0) return true;
      v.number = modo.LimiteVelocidad() * 10 / 3.6;
      v.kind = TValCampo::kNumber;
      Prepara_String_Campo(f, v, p);
      return true;
    case 1301:
    case 1302:
    case 1303:
    case 1304:
    case 1307: {
      if (!padre) return false;
      return padre->Retorna_Val_Campo_Punto(f, padre->Indice_Subobjeto(this), v, p);
    }
    case kBalCampoRadio:
      v.number = radio.AsFloat();
      v.kind = TValCampo::kNumber;
      Prepara_String_Campo(f, v, p);
      return true;
    case kBalCampoMemoria:
      v.number = double(MemoriaUsada());
      v.kind = TValCampo::kNumber;
      Prepara_String_Campo(f, v, p);
      return true;
    case kBalCampoFichero:
      if (padre) v.text = padre->nom.nom_fitx_ext();
      v.kind = TValCampo::kText;
      return true;
    case kBalGrupoTextos:
    case kBalGrupoPosicion:
      return false;
    default:
      if (contenedor && contenedor->Retorna_Val_Campo_Global2(f, v, p)) return true;
      return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
  }
}

bool TBaliza::Campo_Global_Editable(TEnumCampo f) const {
  if (Magnitud_Campo(f) == 27) return true;
  if (f == kBalCampoPosicion || f == kBalCampoAdjuntos || f == 738 || f == 740) return true;
  if (EsSoloLectura()) return false;
  switch (f) {
    case kBalCampoNombre97: case kBalCampoLogo: case kBalCampoSimboloTrack: case kBalCampoLogoGrande:
    case kBalCampoNombre: case kBalCampoNombre2: case kBalCampoDescripcion: case kBalCampoSimbolo:
    case kBalCampoEscala: case kBalCampoAltura: case kBalCampoColorTexto: case kBalCampoColorFondo:
    case kBalCampoModoFondo: case kBalCampoPosTexto: case kBalCampoLibreria: case kBalCampoFuente:
    case kBalCampoVerNombre: case kBalCampoVerDescripcion: case kBalCampoVerAltura: case kBalCampoVerIcono:
    case kBalCampoURL: case kBalCampoURL2: case kBalCampoVerURL: case kBalCampoVerCirculo: case kBalCampoRumbo:
    case kBalCampoVelocidad: case kBalCampoFlag21: case kBalCampoFecha: case kBalCampoHora:
    case kBalCampoRadio: case kBalCampoFichero:
      return true;
    case kBalCampoTiempo:
      return false;
    default:
      return Magnitud_Campo(f) == 26;
  }
}

bool TBaliza::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  uint32_t bit = 0;
  if (BalBitCampo(f, bit)) {
    modo.SetBit(bit, (int64_t(v.number) & 1) != 0);
    TeModifique(nullptr);
    return true;
  }
  switch (f) {
    case kBalCampoNombre97:
    case kBalCampoNombre:
    case kBalCampoNombre2:
      SetShortName(v.text.c_str());
      break;
    case kBalCampoDescripcion:
      SetDescription(v.text.c_str());
      break;
    case kBalCampoSimbolo:
    case kBalCampoSimboloTrack:
    case kBalCampoNomSimbolo: {
      DString name(v.text);
      if (BalEsTexto(name, "Balizas", 26)) name.Vacia();
      if (int(v.number) == -2) {
        SetNomSimbolo(name.c_str());
      } else {
        // The file name without folder or extension names the symbol.
        DString n(TStringNomFitx(name.c_str()).nom_fitx_ext());
        const int punto = n.strchr_inv('.');
        if (punto > 0) n = n.SubString(0, punto);
        SetNomSimbolo(n.c_str());
      }
      Verifica_Carga_DIB();
      break;
    }
    case kBalCampoPosicion:
      break;
    case kBalCampoLogoGrande: {
      CreateContenedor(this);
      if (TFitxCont* logo = contenedor->Busca_Tipo(eFitxContLogoGrande)) {
        logo->fichero = v.text.c_str();
        logo->nom = v.text.c_str();
      } else {
        contenedor->Anyade_Archivo(TStringNomFitx(v.text.c_str()), nullptr, eFitxContLogoGrande);
      }
      break;
    }
    case kBalCampoFuente:
      if (v.pointer) {
        if (!fuente) fuente = std::make_unique<TFontIG>();
        fuente->lf = static_cast<const TFontIG*>(v.pointer)->lf;
        fuente->Recreate();
      }
      color_texto.Set24(int(v.number));
      break;
    case kBalCampoEscala:
      escala_visible = v.text.atof() * 100.0;
      break;
    case kBalCampoAltura: {
      double a = v.number;
      if (v.unit != kBalUnidadMetros) a = Unidades.Convierte_a_Metrico(a, TEnumTipoMagnitudes(2));
      if (a < -500) a = -500;
      if (a > 12000) a = 12000;
      coord.SetAltura(float(a));
      break;
    }
    case kBalCampoAlturaTexto:
      coord.SetAltura(float(Unidades.Convierte_a_Metrico(v.text.atof(), TEnumTipoMagnitudes(2))));
      break;
    case kBalCampoColorTexto:
      color_texto.Set24(int(v.number));
      break;
    case kBalCampoColorFondo:
      if (BalEsTexto(v.text, "VeduzIZU", 54)) {
        modo.SetBit(TModoPresentacion::kTransparente, true);
      } else {
        modo.SetBit(TModoPresentacion::kTransparente, false);
        color_fondo.Set24(int(v.number));
      }
      break;
    case kBalCampoModoFondo:
      modo.SetModoFondo(int(v.number) & 3);
      break;
    case kBalCampoPosTexto:
      for (int i = 0; i <= 4; i++)
        if (BalEsTexto(v.text, "Balizas", 18 + i)) modo.SetPosicionTexto(i);
      break;
    case kBalCampoLibreria:
      if (Config) {
        DString t(v.text);
        t << ".zip";
        Config->PonValorStr("Directorios", "CouseTrackIcons_3", t.c_str(), true);
      }
      break;
    case kBalCampoURL:
    case kBalCampoURL2:
      SetURL(v.text.c_str());
      break;
    case kBalCampoTiempo:
      tiempo.segs = v.number - BalDesfaseLocal(v.number);
      break;
    case kBalCampoFecha: {
      const double dia = 86400.0;
      const double hora = tiempo.segs - std::floor(tiempo.segs / dia) * dia;
      tiempo.segs = std::floor(v.number / dia) * dia + hora;
      break;
    }
    case kBalCampoHora: {
      const double dia = 86400.0;
      const double utc = v.number - BalDesfaseLocal(v.number);
      tiempo.segs = std::floor(tiempo.segs / dia) * dia + (utc - std::floor(utc / dia) * dia);
      break;
    }
    case kBalCampoRumbo:
      if (v.number >= -0.5)
        modo.SetDireccion(int((v.number * 57.2957763671875 + 0.0001) / 2));
      else
        modo.SetDireccion(255);
      break;
    case kBalCampoVelocidad:
      modo.SetLimiteVelocidad(int(v.number * 3.6 / 10) & 15);
      icono = nullptr;
      modo.SetBit(TModoPresentacion::kIconoNoEncontrado, false);
      break;
    case kBalCampoRadio: {
      double r = v.number;
      if (v.unit != kBalUnidadMetros && v.unit > 0) r = Unidades.Convierte_a_Metrico(r, TEnumTipoMagnitudes(Magnitud_Campo(f)));
      if (!(r > 0)) r = 0;
      if (r > 1000000) r = 1000000;
      radio = r;
      break;
    }
    case kBalCampoFichero: {
      auto* destino = static_cast<TElementoGPS*>(v.pointer);
      if (!destino) return false;
      return ChangeParent(*destino, err);
    }
    default:
      if (contenedor) return contenedor->Modifica_Campo_Global2(f, v, err);
      break;
  }
  TeModifique(nullptr);
  return true;
}

bool TBaliza::AnyadeSubCampos(TCampos& set, TEnumCampo f) {
  static const TEnumCampo textos[] = {701, 702, 730, 731, 722};
  static const TEnumCampo posicion[] = {707, 713, 741, 1401, 727};
  static const TEnumCampo aspecto[] = {716, 703, 708, 709, 711, 710};
  static const TEnumCampo mostrar[] = {718, 719, 720, 721, 724, 723, 706};
  static const TEnumCampo velocidad[] = {728, 729, 710};
  auto anyade = [&set](const auto& lista) {
    for (TEnumCampo c : lista) set.Anyade(c);
    return true;
  };
  // The property definitions may give the group fields of their own. The
  // container keeps no GPX extension items yet, so none are named.
  if (CamposXML.Obten_SubCampos_Props(f, set, togBaliza, 0, nullptr)) return true;
  switch (f) {
    case kBalGrupoTextos: return anyade(textos);
    case kBalGrupoPosicion: return anyade(posicion);
    case kBalGrupoAspecto: return anyade(aspecto);
    case kBalGrupoMostrar: return anyade(mostrar);
    case kBalGrupoVelocidad: return anyade(velocidad);
    default: return false;
  }
}

void TBaliza::Obten_Campos_Props(TCampos& c) {
  if (padre == togTrack || padre == togPuntVol) {
    for (TEnumCampo f : {701, 331, 707, 332, 717, 710}) c.Anyade(f);
    return;
  }
  if (modo.Bit(TModoPresentacion::kPuntoNuevo)) {
    c.Anyade(701);
    c.Anyade(703);
    return;
  }
  if (CamposXML.Obten_Campos_Props(c, togBaliza, 0, nullptr)) {
    if (!IsGeoCache()) {
      const TEnumCampo logs = BuscaCampoRegistrado("WPT:logs");
      if (logs >= 0) c.Elimina(logs);
    }
  } else {
    for (TEnumCampo f : {732, 705, 733, 734, 735, 717}) c.Anyade(f);
  }
  InflaSubCampos(c);
}

void TBaliza::Obten_Campos_Listas(TCampos& c) {
  c.Anyade(701);
  if (IsContainedInRoute()) {
    c.Anyade(1301);
    c.Anyade(1302);
  } else {
    c.Anyade(702);
  }
}

bool TBaliza::Hay_Lista_Campo(TEnumCampo f) {
  if (Magnitud_Campo(f) == 14) return true;
  return TElementoGPS::Hay_Lista_Campo(f);
}

bool TBaliza::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  if (f == kBalCampoModoFondo) {
    for (int i = 0; i < 4; i++) list.Anyade(new TValCampo(i, BalTextoModoFondo(i), nullptr));
    return true;
  }
  if (f == kBalCampoPosTexto) {
    for (int i = 0; i <= 4; i++) list.Anyade(new TValCampo(i, BalTextoPosicion(i), nullptr));
    return true;
  }
  return TElementoGPS::Get_Lista_Campo(view, f, list);
}

void TBaliza::Predeterminar(TEnumCampo, const char*) {
  if (!Config) return;
  auto pon = [](const char* key, const DString& value) { Config->PonValorStr("Balizas", key, value.c_str(), true); };
  auto num = [](int64_t n) {
    DString t;
    t.Dsprintf("%lld", static_cast<long long>(n));
    return t;
  };
  pon("Simbolo", DString(GetNomSimbolo()));
  pon("Texto_Transp", num(modo.Bit(TModoPresentacion::kTransparente)));
  pon("Color_Fondo", num(color_fondo.AsInt24()));
  pon("Color", num(color_texto.AsInt24()));
  if (modo.ModoFondo() != 3) pon("WptBackgroundMode", num(modo.ModoFondo()));
  pon("PresentationMode", num(modo.valor & 0xFF));
  if (modo.PosicionTexto() != 0) pon("TextPos", num(modo.PosicionTexto()));
}
