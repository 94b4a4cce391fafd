#include <initializer_list>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/tree/tipoobjetogps.h"

// Map, waypoint, elevation-model, track, route, set, vector-editing and
// photo commands.

namespace estados_datos {

// Element flag bit that forbids copying the element's contents.
constexpr uint32_t kNoCopiar = 0x80u;

bool EsUno(int estado, std::initializer_list<int> valores) {
  for (int v : valores) {
    if (estado == v) return true;
  }
  return false;
}

// The flag on the user's waypoint list; a missing list carries none.
bool BitUsuario(const TEstadoEntorno& en, uint32_t bit) {
  const TElementoGPS* user = en.Balizas_User();
  return user && user->GetBit(bit);
}

}  // namespace estados_datos

bool TVisor_Vornalis_Comun::Obten_Estado_Boton_Datos(TConsultaEstado& q) {
  using namespace estados_datos;
  const TEstadoEntorno& en = Entorno();
  TConfig& cfg = *Config;
  const int id = q.comanda.comanda;
  const int estado = GetEstado();
  const bool mapaVisible = !Visor2DVacio();
  const int tracks = en.Tracks_Numero();
  const int play = Estado_Play();
  const bool editSet = en.EditSet_Existe();
  const bool herramientas = editSet && en.EditSet_MostarHerramientasEnabled();
  const bool hayFicherosWpt = en.Balizas_Numero() > 0;
  const int relieves = en.Relieves_Numero();
  const bool unTIN = relieves == 1 && en.Relieve_EsTIN(0);
  const int modoTramos = cfg.TrackLegMode2;
  const bool simulado = !en.Flota_EsActivoNoSim();

  switch (id) {
    // ---- Maps ----
    case 302:
    case 304:
    case 354:
      q.tipo = 0;
      q.activo = en.Mapas_Numero() >= 1;
      return true;
    case 307:
    case 317:
      q.activo = !en.Mapas_EsVacio();
      return true;
    case 308:
      q.Marca(cfg.DrawMapsShadingRelief);
      return true;
    case 314:
    case 323:
    case 327:
    case 330:
    case 331:
      q.activo = mapaVisible;
      return true;
    case 318:
    case 362:
      q.Marca(estado == ewmEditVectorial && editSet);
      q.activo = en.Mapas_HayVectoriales();
      return true;
    case 329:
      q.Marca(cfg.Pintar_RecuadrosMapas);
      return true;
    case 333:
    case 335:
    case 355:
    case 357:
    case 358:
      q.tipo = 0;
      q.activo = en.Mapas_Numero_Orden() > 1;
      return true;
    case 339:
      q.visible = cfg.Pintar_RecuadrosMapas;
      return true;
    case 343:
      q.Marca(!cfg.Show_All_Maps);
      return true;
    case 356:
      q.tipo = 0;
      q.activo = en.Mapas_Numero2() > 1;
      return true;
    case 359:
    case 363:
    case 365:
    case 389:
      q.activo = !en.Mapas_EsVacio() && !q.soloLecturaE;
      return true;
    case 396:
      q.Marca(cfg.Draw_Map_File_Tiles);
      return true;

    // ---- Waypoints ----
    case 403:
    case 404:
    case 405:
      q.tipo = 0;
      q.activo = en.Balizas_HayWpts();
      return true;
    case 406:
    case 407:
      q.tipo = 0;
      q.activo = en.Balizas_HayWpts() && !BitUsuario(en, kNoCopiar);
      return true;
    // New waypoints go to the user list: allowed with no file open at all.
    case 408:
    case 416:
    case 450:
    case 452:
    case 457:
      q.tipo = 0;
      q.activo = !hayFicherosWpt || !BitUsuario(en, TElementoGPS::kSoloLectura);
      return true;
    case 409:
      q.tipo = 1;
      if (q.e && !q.comanda.param.IsEmpty()) q.marcado = en.Sort_By_isChecked(q.e, q.comanda.param.atoi());
      return true;
    case 412:
      q.activo = en.Balizas_HayWpts() && !BitUsuario(en, TElementoGPS::kSoloLectura);
      return true;
    case 414:
      q.tipo = 0;
      q.activo = hayFicherosWpt && en.Balizas_Primero_Numero() >= 1;
      return true;
    case 417:
      q.activo = !hayFicherosWpt || !BitUsuario(en, kNoCopiar);
      return true;

    // ---- Elevation models ----
    case 603:
    case 605:
      q.activo = relieves >= 1;
      return true;
    case 606:
      // Editing works on one triangulation, or starts a new one.
      q.Marca(estado == ewmEditRelieve);
      q.activo = relieves == 0 || unTIN;
      return true;
    case 607:
    case 610:
      q.activo = unTIN;
      return true;
    case 615:
      q.visible = true;
      return true;
    case 652:
      q.Marca(cfg.Pintar_Grid_Todo__DEM);
      return true;
    case 658:
    case 659:
    case 661:
      q.activo = !q.soloLecturaE;
      return true;

    // ---- Tracks and playback ----
    case 702:
    case 802:
      q.visible = !cfg.Activities_and_Tracks;
      return true;
    case 706:
      q.Marca(play == 1);
      q.activo = tracks > 0 && en.Flota_PermitidoPlay();
      return true;
    case 707:
      q.Marca(play == 2);
      q.activo = tracks > 0;
      return true;
    case 708:
      // Stop also ends a navigation when no track is loaded.
      q.tipo = q.marcado = 0;
      q.activo = tracks > 0 || (en.Movil_Existe() && en.Movil_Navegacion_Activada());
      return true;
    case 709:
      q.activo = tracks > 0;
      return true;
    case 710:
      q.Marca(cfg.Ignore_Error_Points2);
      q.activo = tracks > 0;
      return true;
    case 711:
      // One entry per colouring field, or the whole submenu without one.
      q.Marca(q.comanda.param.IsEmpty() ? cfg.Colorear_2 != 0 : q.comanda.param.atoi() == cfg.Colorear_2);
      q.activo = tracks > 0;
      return true;
    case 712:
      q.Marca(cfg.Enviar_Pos_Animacion == 1);
      q.visible = simulado;
      return true;
    case 714:
      q.Marca(play == 4);
      q.activo = tracks > 0;
      return true;
    case 715:
      q.Marca(play == 5);
      q.activo = tracks > 0;
      return true;
    case 716:
      q.tipo = 0;
      q.visible = simulado;
      q.activo = tracks > 0;
      return true;
    case 717:
      q.tipo = 0;
      q.activo = tracks > 0;
      return true;
    case 720:
    case 759:
      if (editSet) q.visible = EsUno(estado, {ewmEditTrack, ewmRoadbook});
      return true;
    case 726:
    case 727:
    case 728: {
      static constexpr int kModo[] = {0, 2, 3};
      q.Marca(cfg.Modo_Animacion == kModo[id - 726]);
      q.visible = play == 1;
      return true;
    }
    case 729:
      q.activo = tracks > 1;
      return true;
    case 730:
      q.Marca(cfg.Enviar_Pos_Animacion == 2);
      q.visible = simulado;
      return true;
    case 731:
      q.Marca(cfg.Enviar_Pos_AnimacionPDA == 1);
      q.visible = simulado;
      return true;
    case 732:
      q.Marca(q.comanda.param.atoi() == modoTramos);
      return true;
    case 733:
    case 810:
      q.visible = cfg.Activities_and_Tracks;
      return true;
    case 734:
      q.Marca(estado == ewmEditTrack);
      return true;
    case 758:
    case 761:
    case 785:
      q.tipo = 0;
      q.activo = en.Flota_PermitidoPlay();
      return true;
    case 768:
      q.activo = modoTramos == 0 && Punto_Track_Seleccionado() > 0;
      return true;
    // Segment commands work on the track's own segments, not on the legs
    // that another leg mode draws.
    case 769:
    case 788:
    case 789:
    case 790:
    case 791:
    case 792:
    case 793:
    case 797:
      q.activo = modoTramos == 0;
      return true;
    case 781:
    case 782:
    case 795:
    case 796: {
      // Moving the start of a segment here needs a segment before it;
      // moving its end, one after it.
      q.tipo = 0;
      q.visible = true;
      q.activo = false;
      int tramo = 0, numTramos = 0;
      if (modoTramos == 0 && q.e && en.Track_Tramo(q.e, Punto_Track_Seleccionado(), tramo, numTramos)) {
        const bool inicio = id == 781 || id == 795;
        q.activo = inicio ? tramo != 0 : tramo != numTramos - 1;
      }
      return true;
    }

    // ---- Routes and sets ----
    case 805:
      q.tipo = 0;
      q.visible = Esta_Editando_Ruta();
      return true;
    case 806:
      q.activo = en.Rutas_Numero() > 0;
      return true;
    case 807:
      q.tipo = 0;
      q.visible = q.activo = true;
      return true;
    case 809:
      q.activo = mapaVisible;
      return true;
    case 855:
      q.visible = true;
      return true;
    case 904:
      q.activo = en.Conjuntos_Numero() >= 1;
      return true;

    // ---- Vector editing ----
    case 1601:
    case 1609:
      q.tipo = 0;
      q.visible = editSet || estado == ewmEditorRutas;
      return true;
    case 1602:
    case 1603:
    case 1604:
      q.tipo = 0;
      q.visible = estado == ewmEditRelieve && editSet;
      return true;
    case 1605:
      q.tipo = 0;
      q.visible = EsUno(estado, {ewmEdit13, ewmEditVectorial});
      q.activo = editSet && en.EditSet_Puede_Nuevos_Poligonos();
      return true;
    case 1606:
      q.tipo = 0;
      q.visible = estado == ewmEditVectorial;
      q.activo = editSet && en.EditSet_Puede_Nuevas_Lineas();
      return true;
    case 1607:
      q.tipo = 0;
      q.visible = EsUno(estado, {ewmEdit13, ewmEditRelieve, ewmEditVectorial});
      return true;
    case 1608:
      q.Marca(cfg.Recenter_Screen_Adding_WPT);
      q.visible = editSet;
      q.activo = herramientas;
      return true;
    case 1610:
      q.tipo = 0;
      q.visible = editSet || en.Mapas_HayVectoriales();
      return true;
    case 1611:
      q.tipo = 0;
      q.visible = EsUno(estado, {ewmEdit13, ewmEditRelieve, ewmEditVectorial, ewmEditTrack});
      return true;
    case 1613:
      q.tipo = 0;
      q.visible = editSet && EsUno(estado, {ewmEdit13, ewmEditRelieve, ewmEditVectorial, ewmEditTrack});
      return true;
    case 1614:
      q.Marca(cfg.Magnet_EditPoliline);
      q.visible = editSet;
      return true;
    case 1615:
    case 1650:
      q.visible = editSet;
      q.activo = herramientas;
      return true;
    // The tool switches of the edited set: one of them is on.
    case 1617:
    case 1629:
    case 1634:
    case 1635: {
      const int herramienta = id == 1617 ? 6 : id == 1629 ? 3 : id == 1634 ? 2 : 1;
      q.Marca(Herramienta_EditPol() == herramienta);
      q.visible = editSet;
      q.activo = herramientas;
      return true;
    }
    case 1619:
    case 1620:
    case 1627:
      q.tipo = 0;
      q.visible = estado == ewmEditVectorial;
      return true;
    case 1630:
      q.tipo = 0;
      q.visible = editSet && estado != ewmEditRelieve;
      return true;
    case 1637:
      q.tipo = 0;
      q.visible = estado == ewmEditVectorial;
      q.activo = editSet ? en.EditSet_Puede_Nuevos_Puntos() : estado == ewmEditorRutas;
      return true;
    case 1646:
      q.marcado = 0;
      q.visible = estado == ewmEditVectorial;
      return true;
    case 1647:
      q.Marca(Herramienta_EditPol() == 4);
      q.visible = editSet && EsUno(estado, {ewmEditTrack, ewmRoadbook});
      q.activo = q.visible && herramientas;
      return true;
    case 1648:
      q.visible = estado == ewmEditTrack && Herramienta_EditPol() == 4;
      return true;
    case 1662:
      q.visible = editSet && EsUno(estado, {ewmEditTrack, ewmRoadbook});
      q.activo = q.visible && herramientas;
      return true;

    // ---- Photos ----
    case 2301:
    case 2303:
    case 2305:
    case 2358:
      q.visible = true;
      return true;
    case 2304:
    case 2306:
    case 2351:
      q.visible = true;
      q.activo = en.Fotos_Carpetas_Numero() > 0;
      return true;
    case 2354:
      q.visible = HasDeviceCamera();
      return true;
    default:
      return false;
  }
}

bool TVisor_Vornalis::Obten_Estado_Boton_Datos_Desktop(TConsultaEstado& q) {
  const TEstadoEntorno& en = Entorno();
  const int id = q.comanda.comanda;
  const int estado = GetEstado();
  // The windows of a track's points and road book belong to the track, even
  // when the command names one of its points.
  auto frameTrack = [&] {
    TElementoGPS* track = q.e ? q.e->GetPadreTipo(togTrack) : nullptr;
    return isFrameOn(q.comanda.comanda, track) != nullptr;
  };

  switch (id) {
    case 755:
      q.Marca(frameTrack());
      q.activo = en.Tracks_Numero() > 0;
      return true;
    case 762:
      // A menu entry opens the editor; the button shows whether it is open.
      if (!q.comanda.desdeMenu) q.marcado = estado == ewmEditTrack;
      q.visible = true;
      return true;
    case 766:
      q.visible = Config->ProgrammType == 0;
      return true;
    case 776:
    case 777:
    case 778:
    case 779:
    case 783:
      q.activo = Hay_Intervalo_Subtrack();
      return true;
    case 784:
    case 2217:
      q.Marca(frameTrack());
      q.visible = true;
      return true;
    case 1612:
    case 2212:
      q.activo = q.visible && (!en.EditSet_Existe() || en.EditSet_MostarHerramientasEnabled()) &&
                 en.TrackPuntSelectedNoExtremo();
      return true;
    case 2302:
      q.Marca(isFrameOn(q.comanda.comanda, q.e) != nullptr);
      q.activo = en.HayFotos();
      return true;
    case 2643: {
      // One editor per element kind; a route's own editor wins when the
      // element lies in more than one.
      const bool ruta = en.Pertenece_Ruta(q.e);
      const bool track = en.Pertenece_Track(q.e);
      const bool vectorial = en.Pertenece_Mapa_Vectorial(q.e);
      if (ruta) {
        q.marcado = estado == ewmEditRuta;
      } else if (track) {
        q.marcado = estado == ewmEditTrack;
      } else if (vectorial) {
        q.marcado = estado == ewmEditVectorial;
      }
      q.activo = q.e != nullptr && (ruta || track || vectorial);
      return true;
    }
    default:
      return false;
  }
}
