// The track point's data fields, property page, name, icon and context
// menu. Values the point does not hold are asked of its track.
#include <cmath>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/camposxtra.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/puntvol_gestores.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/trackrutabase.h"
#include "foundation/bitmaps/dibymask.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

enum : TEnumCampo {
  kPvcFechaUtc = 1,
  kPvcHoraUtc = 2,
  kPvcVelSuelo = 3,
  kPvcVel = 4,
  kPvcContinua = 5,
  kPvcAltura = 6,
  kPvcVelViento = 8,
  kPvcDirViento = 9,
  kPvcVario = 10,
  kPvcColor = 11,
  kPvcSuelo = 12,
  kPvcSatelites = 13,
  kPvcDistancia = 14,
  kPvcSinEfecto15 = 15,
  kPvcRumbo = 16,
  kPvcPosicion = 24,
  kPvcFechaLocal = 34,
  kPvcHoraLocal = 35,
  kPvcSobreSuelo = 36,
  kPvcPosValida = 38,
  kPvcAlturaGps = 43,
  kPvcAlturaBaro = 44,
  kPvcAcelX = 50,
  kPvcAcelY = 51,
  kPvcAcelZ = 52,
  kPvcTemperatura = 74,
  kPvcNombreBaliza = 97,
  kPvcSimbolo = 331,
  kPvcLogoGrande = 332,
  kPvcAlturaGps336 = 336,
  kPvcSinEfecto343 = 343,
  kPvcAlturaBaliza = 707,
  kPvcAdjuntos = 717,
  kPvcHoraLocal725 = 725,
  kPvcMemoria = 2706,
  kPvcColor2 = 2725,
};

constexpr int kPvcMaxAnidado = 3;

bool PvcEsCampoBaliza(TEnumCampo f) {
  return f == kPvcNombreBaliza || f == kPvcSimbolo || f == kPvcLogoGrande || f == kPvcAdjuntos;
}

// The language file's yes or no without its accelerator mark.
DString PvcSiNo(bool si) {
  DString t(Texto_Idioma("Windows", si ? 7 : 8, si ? "&Yes" : "&No"));
  DString out;
  for (const char* c = t.c_str(); *c; ++c)
    if (*c != '&') out << *c;
  return out;
}

// The point's numbers stay in the internal units: the track's field values
// convert them, once, for whoever asks through the track.
void PvcFormatea(const TPuntVol& punto, TEnumCampo f, TValCampo& v, const TParamsRetValCampo& p) {
  TParamsRetValCampo si = p;
  si.inSI = true;
  punto.Prepara_String_Campo(f, v, si);
}

bool PvcEdicionSyla() { return Config && Config->ProgrammType == 0; }
bool PvcEdicionTerv() { return !Config || Config->ProgrammType == 1; }

}  // namespace

bool TPuntVol::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  // The rows the point answers itself end in the common formatting; a row
  // leaves through `return` when its text is already final.
  switch (f) {
    case kPvcVel:
      v.number = vel;
      break;
    case kPvcContinua:
      v.number = Continua() ? 1 : 0;
      v.kind = TValCampo::kInteger;
      PvcFormatea(*this, f, v, p);
      v.text = PvcSiNo(Continua());
      return true;
    case kPvcAltura:
    case kPvcAlturaBaliza: {
      float a = Altura();
      if (a < -1000.0f && altura_suelo > 0.0f) a = altura_suelo;
      v.number = a;
      v.valid = a >= -1000.0f;
      break;
    }
    case kPvcColor:
    case kPvcColor2: {
      const TColorIG c = f == kPvcColor ? color : color2;
      v.number = double(uint32_t(c));
      v.kind = TValCampo::kInteger;
      v.valid = !c.EsNULL();
      break;
    }
    case kPvcSuelo:
      v.number = altura_suelo;
      break;
    case kPvcSatelites: {
      const int n = Satelites();
      v.number = n;
      v.kind = TValCampo::kInteger;
      if (n < 0)
        v.text = "-";
      else
        v.text.Dsprintf("%d", n);
      return true;
    }
    case kPvcDistancia:
      v.number = distancia;
      v.valid = distancia >= 0.0f;
      break;
    case kPvcPosicion:
      v.SetPtr(&coord);
      coord.Coord_a_String(v.text, false, -1);
      return true;
    case kPvcSobreSuelo: {
      const float a = Altura();
      v.valid = a >= -1000.0f;
      v.number = v.valid ? a - altura_suelo : 0.0;
      break;
    }
    case kPvcPosValida:
      v.number = (flags & kXYValido) ? 1 : 0;
      v.kind = TValCampo::kInteger;
      v.text = (flags & kXYValido) ? "1" : "0";
      return true;
    case kPvcAlturaGps:
    case kPvcAlturaBaro: {
      const float a = f == kPvcAlturaGps ? altura_gps : altura_baro;
      v.valid = a >= -1000.0f;
      v.number = v.valid ? a : -1000.0;
      break;
    }
    case kPvcAcelX:
    case kPvcAcelY:
    case kPvcAcelZ:
      v.number = aceleracion[f - kPvcAcelX];
      break;
    case kPvcMemoria:
      v.number = double(MemoriaUsada());
      break;
    default: {
      if (PvcEsCampoBaliza(f)) {
        if (baliza) return baliza->Retorna_Val_Campo_Global2(f, v, p);
        if (f == kPvcSimbolo) {
          v.text = Texto_Idioma("Balizas", 26, "");
          v.kind = TValCampo::kNamedItem;
          return true;
        }
      }
      TTrackRutaBase* t = Track();
      if (t && t->CamposExtraPuntos()->Busca(f) >= 0) {
        double x;
        v.valid = Get_Campo_Global2_xtra(f, x);
        v.number = x;
        break;
      }
      TElementoGPS* padre_ = GetPadre();
      if (!padre_ || p.number >= kPvcMaxAnidado) return false;
      const int i = p.index >= 0 ? p.index : padre_->Indice_Subobjeto(this);
      if (i < 0) return false;
      // The track asks its points back for what it does not know: the count
      // stops the round trip.
      const int32_t anidado = p.number;
      const int32_t indice = p.index;
      ++p.number;
      p.index = i;
      const bool ok = padre_->Retorna_Val_Campo_Punto(f, i, v, p);
      p.number = anidado;
      p.index = indice;
      return ok;
    }
  }
  if (v.kind == TValCampo::kNoSet) v.kind = TValCampo::kNumber;
  PvcFormatea(*this, f, v, p);
  return true;
}

bool TPuntVol::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  switch (f) {
    case kPvcFechaUtc:
    case kPvcFechaLocal: {
      const bool local = f == kPvcFechaLocal;
      TTemps actual(GetTime(local));
      bool guardar = false;
      if (!v.text.IsEmpty()) {
        // Unreadable text keeps the old date.
        TTemps leida(actual);
        if (leida.Lee_Fecha_X(v.text.c_str())) actual.Set_Fecha(leida);
        guardar = true;
      } else if (v.number > 1.0) {
        actual.Set_Fecha(TTemps(TTemps64_UTC(v.number)));
        guardar = true;
      }
      if (!guardar) return false;
      SetTime(TTemps64_UTC(actual.Segs1970()), local);
      Track_Recalculate();
      break;
    }
    case kPvcHoraUtc:
    case kPvcHoraLocal:
    case kPvcHoraLocal725: {
      const bool local = f != kPvcHoraUtc;
      TTemps actual(GetTime(local));
      if (!v.text.IsEmpty()) {
        // Unreadable text keeps the old time of day.
        TTemps leida(actual);
        if (leida.Lee_Hora(v.text.c_str())) actual.Set_Hora(leida);
      } else {
        actual.Set_Hora(TTemps(TTemps64_UTC(v.number)));
      }
      SetTime(TTemps64_UTC(actual.Segs1970()), local);
      Track_Recalculate();
      break;
    }
    case kPvcVelSuelo: vel_suelo = float(v.number); break;
    case kPvcVel: vel = float(v.number); break;
    case kPvcVelViento: vel_viento = float(v.number); break;
    case kPvcVario: vario = float(v.number); break;
    case kPvcContinua: SetContinua((int64_t(v.number) & 1) != 0); break;
    case kPvcAltura:
    case kPvcAlturaGps:
    case kPvcAlturaGps336: SetAlturaGPS(float(v.number)); break;
    case kPvcDirViento: dir_viento = int32_t(v.number); break;
    case kPvcSatelites: SetSatelites(int(v.number)); break;
    case kPvcRumbo: SetRumboByte(int(v.number / 2) & 0xFF); break;
    case kPvcPosValida: flags = (int64_t(v.number) & 1) ? (flags | kXYValido) : (flags & ~kXYValido); break;
    case kPvcAlturaBaro: altura_baro = float(v.number); break;
    case kPvcAcelX:
    case kPvcAcelY:
    case kPvcAcelZ: aceleracion[f - kPvcAcelX] = float(v.number); break;
    case kPvcTemperatura:
      if (!SetTemperaturaK(float(v.number), 3)) return false;
      break;
    case kPvcSuelo:
    case kPvcDistancia:
    case kPvcSinEfecto15:
    case kPvcPosicion:
    case kPvcSinEfecto343:
      break;
    default:
      if (PvcEsCampoBaliza(f)) {
        CreateContenedor(this);
        const bool ok = baliza->Modifica_Campo_Global2(f, v, err);
        if (baliza->Es_Vacio()) QuitaContenedor();
        return ok;
      }
      if (!Modifica_Campo_Global2_xtra(f, v.number)) return false;
      break;
  }
  TeModifiqueParam cambio;
  cambio.flags = 4;
  TeModifique(&cambio);
  if (TElementoGPS* padre_ = GetPadre()) padre_->Cancela_Firma(2);
  return true;
}

bool TPuntVol::Campo_Global_Editable(TEnumCampo f) const {
  switch (f) {
    case kPvcFechaUtc:
    case kPvcHoraUtc:
      return TempsValid();
    case kPvcVel: case kPvcContinua: case kPvcAltura: case kPvcVelViento: case kPvcDirViento: case kPvcVario:
    case kPvcPosicion: case kPvcFechaLocal: case kPvcHoraLocal: case kPvcPosValida: case kPvcAlturaGps:
    case kPvcAlturaBaro: case kPvcTemperatura: case kPvcNombreBaliza: case kPvcSimbolo: case kPvcLogoGrande:
    case kPvcAdjuntos:
      return true;
    default: {
      TCampoPuntVol prueba;
      prueba.campo = f;
      prueba.AplicaParamsBin();
      return prueba.bit_width != 0;
    }
  }
}

void TPuntVol::Obten_Campos_Props(TCampos& c) {
  for (TEnumCampo g : {188, 24, 733, 195, 194, 221, 717}) {
    TCampos sub;
    AnyadeSubCampos(sub, g);
    TDatosCampo* e = c.Anyade(g);
    if (sub.Numero() > 0) e->GetCampos() = sub;
  }
}

bool TPuntVol::AnyadeSubCampos(TCampos& set, TEnumCampo f) {
  switch (f) {
    case 188:
      for (TEnumCampo c : {15, 97, 34, 35, 1, 2, 5, 331, 38, 343}) set.Anyade(c);
      return true;
    case 194:
      for (TEnumCampo c : {3, 4, 10}) set.Anyade(c);
      if (PvcEdicionSyla())
        for (TEnumCampo c : {33, 8, 9, 32}) set.Anyade(c);
      return true;
    case 195:
      for (TEnumCampo c : {6, 43, 44, 12, 36}) set.Anyade(c);
      return true;
    case 221:
      if (TTrackRutaBase* t = Track()) {
        const TCamposPuntVol& tabla = *t->CamposExtraPuntos();
        for (int i = 0; i < tabla.Numero(); ++i) set.Anyade(tabla[i].campo);
      }
      return true;
    case 733:
      set.Anyade(14);
      set.Anyade(16);
      if (PvcEdicionTerv()) set.Anyade(60);
      set.Anyade(13);
      return true;
    default:
      return false;
  }
}

TElementoGPS* TPuntVol::Retorna_Val_Campo_Elemento(TEnumCampo f) {
  const TGestoresPuntVol& g = GestoresPuntVol();
  const bool soloLectura = BitSoloLectura();
  if (f == kPvcPosicion && g.Coordenadas) return g.Coordenadas(coord, this, !soloLectura, coord.GetAltura() > kSinAltura);
  if (f == kPvcAdjuntos && g.Adjuntos) return g.Adjuntos(this, !soloLectura);
  return nullptr;
}

bool TPuntVol::Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>&) { return false; }

void TPuntVol::Nom__Elemento(DString& out) {
  if (TContenedor* c = Contenedor()) {
    c->Nom__Elemento(out);
    if (!out.IsEmpty()) return;
  }
  out = Texto_Idioma("Vuelos", 301, "");
}

bool TPuntVol::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = 19;
  if (TContenedor* c = Contenedor()) return c->GetIconEx(p);
  return true;
}

bool TPuntVol::Asocia_Icono(const TDibIGyMask& icon, long long, const TPuntoCoord&) {
  const DString corto(baliza ? baliza->GetShortName() : "");
  Asocia_Icono_Descr(icon.file_name, corto.c_str());
  TeModifique(nullptr);
  return true;
}

void TPuntVol::Asocia_Icono_Descr(const char* folder, const char* name, const char* description) {
  TStringNomFitx file;
  if (name && *name) {
    DString n(name);
    n << ".bmp";
    file = TStringNomFitx(n.c_str());
    file.Set_Path_Exe();
    file.cd("symbols", true);
    if (folder && *folder) file.cd(folder, true);
  }
  Asocia_Icono_Descr(file, description);
}

void TPuntVol::Asocia_Icono_Descr(const TStringNomFitx& file, const char* description) {
  const bool sinDescr = !description || !*description;
  if (file.IsEmpty() && sinDescr && Contenedor() && Contenedor()->Numero() == 0) {
    QuitaContenedor();
    return;
  }
  CreateContenedor(this);
  baliza->SetNomSimbolo(file.c_str());
  baliza->SetShortName(sinDescr ? "" : description);
  baliza->icono = nullptr;
  baliza->Verifica_Carga_DIB();
}

bool TPuntVol::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_, int) {
  const int f = int(flags_);
  TElementoGPS* padre_ = GetPadre();
  if ((f & 1) && padre_) return padre_->SetMenuPopup(menu, flags_, padre_->Indice_Subobjeto(this));
  menu << TComandasVornalis(151) << TComandasVornalis(123);
  if (f & ((1 << 1) | (1 << 14))) {
    menu << TComandasVornalis(768);
    auto* sub = new TVectorComandas();
    *sub << TComandasVornalis(774) << TComandasVornalis(775);
    menu.Anyade_Popup(Texto_Idioma("Menu", 50, ""), *sub);
  }
  return true;
}

namespace {
TGestoresPuntVol g_gestoresPuntVol;
}  // namespace

void SetGestoresPuntVol(const TGestoresPuntVol& g) { g_gestoresPuntVol = g; }
const TGestoresPuntVol& GestoresPuntVol() { return g_gestoresPuntVol; }
