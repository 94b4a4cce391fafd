// The command-state query of the controllers: the order in which the
// answerers are asked and the rules of the view, 3D, editing, clipboard,
// graph, file and general commands.
#include <cmath>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/files/disks.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/vectors.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

const TEstadoEntornoNada kNada;

// The recent-file list that a recent entry's parameter selects by its first
// letter; no letter, X or an unlisted letter: the general list.
TConfigRecent& ListaRecientes(const DString& param) {
  switch (param.IsEmpty() ? 0 : param.c_str()[0]) {
    case 'T': return Config->Recent_Tracks;
    case 'A': return Config->Recent_Activities;
    case 'U': return Config->Recent_Turutas;
    case 'M': return Config->Recent_Maps;
    case 'W': return Config->Recent_Wpts;
    case 'R': return Config->Recent_Rtes;
    case 'F': return Config->Recent_Fotos;
    case 'P': return Config->Recent_Profiles;
    default: return Config->Recent;
  }
}

// "section|key" checks the stored text read as a number, "section|key|value"
// that the stored text is exactly value; 0 for a missing setting or fewer
// than two parts.
int MarcadoModifConfig(const DString& param) {
  VectorS<DString> partes(4, 4);
  param.Separa_En_Palabras("|", partes, -1, true);
  if (partes.Numero() < 2) return 0;
  DString valor;
  if (!Config->GetValorStr(partes[0].c_str(), partes[1].c_str(), valor, nullptr)) return 0;
  if (partes.Numero() >= 3) return valor == partes[2] ? 1 : 0;
  return valor.atoi();
}

// The frames and windows that the desktop controller opens and closes.
bool EsComandaFrame(int id) {
  switch (id) {
    case 126: case 151: case 163: case 223: case 247: case 261: case 303: case 356:
    case 405: case 602: case 702: case 802: case 807: case 1307: case 2448:
      return true;
    default:
      return false;
  }
}

}  // namespace

const TEstadoEntorno& TVisor_Vornalis_Comun::Entorno() const {
  if (entorno_) return *entorno_;
  return kNada;
}

bool TVisor_Vornalis_Comun::Visor2DVacio() const { return Entorno().Vista_Vacia(); }

bool TVisor_Vornalis_Comun::Datos_Vacio() const { return Entorno().Datos_Vacio(); }

void* TVisor_Vornalis_Comun::isFrameOn(TComandasVornalis, TElementoGPS*) const { return nullptr; }

TElementoGPS* TVisor_Vornalis_Comun::ElementoDe(const TCommandVornalisadv& comanda) const {
  return comanda.objeto ? comanda.objeto : GetSeleccionado();
}

TConsultaEstado TVisor_Vornalis_Comun::Consulta(TCommandVornalisadv& comanda, int& tipo, int& marcado,
                                                bool& visible, bool& activo) const {
  visible = activo = true;
  tipo = marcado = 0;
  TElementoGPS* e = ElementoDe(comanda);
  return TConsultaEstado{comanda, e, e && e->GetBit(TElementoGPS::kSoloLectura), tipo, marcado, visible, activo};
}

void TVisor_Vornalis_Comun::Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado,
                                                 bool& visible, bool& activo) {
  TConsultaEstado q = Consulta(comanda, tipo, marcado, visible, activo);
  if (q.e && q.e->Obten_Estado_Boton(comanda, tipo, marcado, visible, activo)) return;
  // Each command has one rule, in one of the three families.
  if (Obten_Estado_Boton_Comun(q)) return;
  if (Obten_Estado_Boton_RivezoRud(q)) return;
  Obten_Estado_Boton_Datos(q);
}

bool TVisor_Vornalis_Comun::Obten_Estado_Boton_Comun(TConsultaEstado& q) {
  const TEstadoEntorno& en = Entorno();
  const DString& param = q.comanda.param;
  const int id = static_cast<int>(q.comanda.comanda);
  const bool mapa = !Visor2DVacio();
  const int modo3D = Get3DMode();
  const int raton = GetModoRaton();
  // A plain command enabled with the map; a two-state one checked by `on`.
  auto conMapa = [&] {
    q.tipo = 0;
    q.activo = mapa;
  };
  auto dosEstados = [&](bool on) { q.Marca(on); };
  auto campoNoCero = [&](TEnumCampo campo) {
    TValCampo v;
    TParamsRetValCampo p;
    return Retorna_Val_Campo_Global2(campo, v, p) && v.number != 0;
  };

  if (id >= 510 && id <= 519) {
    q.visible = ListaRecientes(param).ItemVisible(id - 510);
    return true;
  }
  switch (id) {
    // ---- View ----
    case 15: q.activo = false; break;
    case 101: q.tipo = 0; q.activo = mapa && en.Vista_Is_Zoom_In_Enabled(); break;
    case 102: q.tipo = 0; q.activo = mapa && en.Vista_Is_Zoom_Out_Enabled(); break;
    case 104: dosEstados(raton == 1); q.activo = mapa; break;
    case 105: dosEstados(raton == 2); q.activo = mapa; break;
    case 106: {
      // Without a parameter the command stands for its four variants.
      const int n = param.atoi();
      q.tipo = n > 0 ? 1 : 2;
      if (n == 1) q.marcado = Config->Centrar_Tracks;
      else if (n == 2) q.marcado = Config->Centrar_Waypoints;
      else if (n == 3) q.marcado = Config->Centrar_Mapas;
      else if (n == 4) q.marcado = Config->Centrar_Relieves;
      q.activo = mapa;
      break;
    }
    case 107: dosEstados(Config->Ver_Hints_Mapa); break;
    case 110: dosEstados(raton == 3); q.visible = modo3D == 0; q.activo = mapa; break;
    case 112:
    case 269: dosEstados(modo3D != 0); q.activo = GetEstado() != ewmEdit26; break;
    case 113: dosEstados(Config->Pinta_Rejilla_UTM); q.activo = mapa; break;
    case 114: dosEstados(Config->Pinta_Rejilla_Grados); q.activo = mapa; break;
    case 116: conMapa(); break;
    case 117: dosEstados(Config->Pintar_mapas_halftone); break;
    case 119: case 120: case 121: case 122: case 124: q.marcado = 0; q.activo = mapa; break;
    case 127: q.activo = mapa && en.Vista_Zoom_Previo_Numero() > 0; break;
    case 129:
      q.tipo = 1;
      q.marcado = Config->Vision_Nocturna;
      q.visible = Config->Vision_Nocturna__Auto == 0;
      break;
    case 130: dosEstados(Cursor_Teclas()); q.activo = mapa; break;
    case 138: dosEstados(raton == 4); q.activo = mapa; break;
    case 140: conMapa(); break;
    case 142: dosEstados(raton == 5); q.activo = mapa; break;
    case 144:
      dosEstados(raton == 8);
      q.activo = mapa && en.Mapas_HayVectoriales();
      q.visible = modo3D == 0 && q.activo;
      break;
    case 148: case 6283:
      q.tipo = 0;
      q.visible = true;
      q.activo = en.IndiceMapas_GetCountryListCount() >= 1 || en.Mapas_HayMapasParaRouting(3);
      break;
    case 149: case 3028:
      q.tipo = 0;
      q.visible = true;
      q.activo = en.IndiceMapas_HayMapasRutablesOnRoad() || en.Mapas_HayMapasParaRouting(2) ||
                 (en.Capas_Vectoriales_Numero() >= 1 && en.Mapas_Vectoriales_Numero() > 0);
      break;
    case 154: {
      const TElementoGPS* ancla = GetElementoAnclado();
      q.tipo = 0;
      q.marcado = ancla && ancla == q.e ? 1 : 0;
      break;
    }
    case 155: {
      const TElementoGPS* ancla = GetElementoAnclado();
      q.visible = ancla && !en.Movil_Es(ancla);
      break;
    }
    case 182: dosEstados(Debug_Reenviar_ZonaProy()); break;
    case 183: q.tipo = 0; q.visible = campoNoCero(520); break;
    case 189:
      q.tipo = 0;
      q.visible = true;
      q.activo = en.IndiceMapas_HayMapasRutablesOnRoad() || en.Mapas_HayMapasParaRouting(4);
      break;
    case 190: case 191:
      q.tipo = q.marcado = 0;
      q.visible = q.activo = modo3D != 0;
      break;
    case 192: dosEstados(raton != 2); q.activo = mapa; break;

    // ---- Files, editing and general ----
    case 502: case 503: q.tipo = 0; q.activo = !Datos_Vacio(); break;
    case 504: case 505: q.tipo = 0; q.activo = mapa && modo3D == 0; break;
    case 550: conMapa(); break;
    case 554:
      if (!param.IsEmpty()) {
        TStringNomFitx fitx(param.c_str());
        if (param.c_str()[0] == '"') {
          DString opciones;
          fitx.Separa_Parametros(opciones);
        }
        q.marcado = en.Busca_Elemento_GPS_nom(fitx.c_str()) ? 1 : 0;
      }
      break;
    case 566: q.tipo = 1; q.marcado = MarcadoModifConfig(param); break;
    case 598: q.visible = q.e && TFitxUtils::Verifica_Existencia_Archivo(q.e->GetFullPath()); break;
    case 599: case 750: case 752: case 753: case 786: case 6525: q.tipo = 0; break;
    case 688:
    case 689: {
      // The one rule that runs something: the query command that reports
      // the remote-data element.
      TCommandVornalisadv consulta(static_cast<TComandasVornalis>(id == 688 ? 6211 : 6208), "");
      Ejecuta_Comanda(consulta);
      q.tipo = 0;
      q.visible = en.RemoteData_HasProviders(consulta.resultado);
      break;
    }
    case 1207: dosEstados(en.Logbook_ShowAll()); break;
    case 1901: q.tipo = 0; q.visible = true; q.activo = en.Undo_Numero() >= 1; break;
    case 1902: q.tipo = 0; q.visible = true; q.activo = en.Undo_NumeroRedo() >= 1; break;
    case 1904: dosEstados(GetEstado() == ewmCrearWpts); q.activo = mapa; break;
    case 2101: dosEstados(Config->ParamX_Graficas == 1); break;
    case 2102: dosEstados(Config->ParamX_Graficas == 0); break;
    case 2420: dosEstados(en.Audio_GetSoundMute()); break;
    case 2422: q.marcado = Config->EsModoLocal() ? 1 : 0; break;
    case 2423: case 3001: case 3304: q.visible = false; break;
    case 2457: q.tipo = 0; q.visible = true; break;
    case 2609: {
      TStringNomFitx fitx(param.c_str());
      if (param.IsEmpty() && q.e && q.e->IsFile()) fitx = q.e->GetFullPath();
      q.tipo = 0;
      q.visible = can_Show_File_Explorer(fitx);
      break;
    }
    case 2622:
      q.tipo = 1;
      if (q.e) {
        q.marcado = q.e->GetBit(TElementoGPS::kVisible) ? 1 : 0;
        q.visible = q.e->Visible_Modificable() != 0;
      }
      break;
    case 2628: case 2636: q.visible = true; break;
    case 2638: q.marcado = en.RecordMacro_isOn() ? 1 : 0; break;
    case 3500: dosEstados(Config->Graficas_Zooming_Axis == 0); break;
    case 3501: dosEstados(Config->Graficas_Zooming_Axis == 1); break;
    case 3502: dosEstados(Config->Graficas_Zooming_Axis == 2); break;
    case 3503: q.marcado = Config->Graficas_Zooming_Ventana ? 1 : 0; break;
    case 4876: q.tipo = 0; q.activo = campoNoCero(3910); break;
    case 6277: case 6278: case 6279: case 6281: case 6284: q.tipo = 0; q.activo = true; break;

    // ---- 3D view ----
    case 1306: q.tipo = 1; q.marcado = Config->Shading; q.activo = modo3D == 2; break;
    case 1309: dosEstados(Giro_Continuo_3D()); q.activo = modo3D == 2; break;
    case 1310:
      q.tipo = param.IsEmpty() ? 2 : 1;
      if (!param.IsEmpty()) q.marcado = param.atoi() == Config->_3DRenderMode ? 1 : 0;
      q.visible = modo3D == 2;
      break;
    case 1315:
      // Compared to one decimal, both sides truncated. The setting is a
      // float: 2.3 is stored as 2.2999999, which must still read as 2.3.
      q.tipo = param.IsEmpty() ? 2 : 1;
      if (!param.IsEmpty()) {
        constexpr double kHolgura = 1e-4;
        const double z = static_cast<float>(Config->Z_Proportion);
        q.marcado = std::trunc(param.atof() * 10.0 + kHolgura) == std::trunc(z * 10.0 + kHolgura) ? 1 : 0;
      }
      q.visible = modo3D == 2;
      break;
    case 1319:
      dosEstados(Config->Modo_Pintar_Track_Suelo_3D == 1);
      q.visible = Config->Modo_Pintar_Track_Suelo_3D < 2;
      q.activo = en.Tracks_Numero() >= 1;
      break;
    case 1323: dosEstados(Grabando_Video3D()); break;
    case 1334: dosEstados(Config->See_3d_Thermals); q.activo = en.Tracks_Numero() >= 1; break;
    case 1335: q.visible = Grabando_Video3D(); break;
    case 1336: case 1337: q.tipo = 1; q.activo = modo3D != 0; break;
    case 1342: dosEstados(Config->See_3d_Distances); q.activo = en.Tracks_Numero() >= 1; break;
    default:
      return false;
  }
  return true;
}

void TVisor_Vornalis::Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                                           bool& activo) {
  {
    TConsultaEstado q = Consulta(comanda, tipo, marcado, visible, activo);
    if (Obten_Estado_Boton_Desktop(q) || Obten_Estado_Boton_Datos_Desktop(q)) return;
  }
  TVisor_Vornalis_Comun::Obten_Estado_Boton_2(comanda, tipo, marcado, visible, activo);
  if (EsComandaFrame(static_cast<int>(comanda.comanda))) {
    tipo = 1;
    marcado = isFrameOn(comanda.comanda, ElementoDe(comanda)) ? 1 : 0;
  }
}

bool TVisor_Vornalis::Obten_Estado_Boton_Desktop(TConsultaEstado& q) {
  const TEstadoEntorno& en = Entorno();
  const TComandasVornalis cmd = q.comanda.comanda;
  switch (static_cast<int>(cmd)) {
    case 103:
      q.tipo = 1;
      q.marcado = GetEstado() == ewmDemoraDistancia ? 1 : 0;
      q.visible = Get3DMode() == 0;
      q.activo = !Visor2DVacio();
      break;
    case 326: case 328: case 332: case 3013: q.visible = true; break;
    case 703:
      q.tipo = 1;
      q.marcado = isFrameOn(cmd, nullptr) ? 1 : 0;
      q.activo = en.Tracks_Numero() >= 1;
      break;
    case 704:
      q.tipo = 2;
      q.marcado = isFrameOn(cmd, nullptr) ? 1 : 0;
      q.activo = true;
      break;
    case 1906:
    case 1907:
      if (q.e) q.activo = q.e->FreeToCopy();
      if (en.MultiSel_Numero() >= 1) q.activo = en.MultiSel_FreeToCopy();
      break;
    case 1908:
      q.activo = q.comanda.param == "text" ? en.Clipboard_Paste_Enabled_Text() : en.Clipboard_Paste_Enabled_vornaObj();
      break;
    case 2446: q.marcado = Config->Dock_Miniature ? 1 : 0; break;
    case 2800: q.tipo = 1; q.marcado = Config->View_Favorites ? 1 : 0; break;
    case 3713: q.marcado = en.Nuvols_Visible() ? 1 : 0; break;
    case 6081: q.marcado = Config->ExtendedCalendar ? 1 : 0; break;
    case 6803: q.marcado = Config->StatsCalendar ? 1 : 0; break;
    default:
      return false;
  }
  return true;
}

void TVisor_Vornaliswin::Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado,
                                              bool& visible, bool& activo) {
  if (!hooks_.estadoBoton2D) return;
  if (hooks_.estadoBoton2D(hooks_.owner, comanda, tipo, marcado, visible, activo)) return;
  TVisor_Vornalis::Obten_Estado_Boton_2(comanda, tipo, marcado, visible, activo);
}
