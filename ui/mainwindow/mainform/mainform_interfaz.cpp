// The orders the main window takes as messages: the command interface's
// sub-commands (17698), a command to execute (17730) and a script to run
// (18208); and the form's own way to the services they reach.
#include <QApplication>
#include <cmath>
#include <exception>
#include <vector>

#include "controller/core/visor.h"
#include "devices/livegps/api/vornaapi.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizasbase.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "model/commands/comandas/comando.h"
#include "model/document/datosvornalis_pc.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "model/tree/tipoarchivos.h"
#include "ui/mainwindow/mainform/mainform.h"

namespace {
// Injected sentences: how deep the calls are nested, and when this path
// last repainted.
int g_profundidadNMEA = 0;
uint32_t g_ultimoRepintadoNMEA = 0;
bool g_hayRepintadoNMEA = false;

void NoDisponibleMsg(const char* que) {
  DString t("Not available yet: ");
  t << que;
  LogC(t.c_str());
}

// What the form reaches today; the rest reports that it is not there yet.
class TAccionesMensajesForm final : public TAccionesMensajes {
 public:
  explicit TAccionesMensajesForm(TAForm_VeduzIZU& f) : f_(f) {}

  TControlFlota* Flota() {
    auto* d = f_.Datos();
    return d ? &static_cast<TDatos_Vornalis_PC*>(d)->flota : nullptr;
  }
  bool LiveActivo() override {
    TControlFlota* fl = Flota();
    return fl && fl->EsActivo();
  }
  // No link runs a real port here, so nothing stands in a suspension's way.
  bool PuedeSuspender() override { return true; }
  void InicioSuspension() override { NoDisponibleMsg("Inicio_Suspension"); }
  void FinSuspension() override { NoDisponibleMsg("Fin_Suspension"); }
  void DesactivaTodos() override {
    if (TControlFlota* fl = Flota()) fl->Cierra_Puerto(-1, false);
  }
  void ActivaMovingMap() override { NoDisponibleMsg("Activa_Moving_Map"); }
  void LeeNuevoPunto_NMEA(const DString&, bool) override { NoDisponibleMsg("LeeNuevoPunto_NMEA"); }
  void CierraMovil(const DString&) override { NoDisponibleMsg("Cierra_Movil"); }
  void ModificadoObjetos() override {
    if (f_.Visor()) f_.Visor()->Modificado_Objetos(false, nullptr, 0);
  }
  void ExportaImagen(const DString&) override { NoDisponibleMsg("Exporta_Imagen"); }
  void SetViewportMapSize(int width, int height) override {
    f_.SetViewportMapSize(width, height);
  }
  IDC_Vornalis* Vista() { return f_.Visor() ? f_.Visor()->Vista2D() : nullptr; }
  bool CentraWaypoint(const DString& name, double scale) override {
    auto* d = static_cast<TDatos_Vornalis_PC*>(f_.Datos());
    auto* archivo = d ? dynamic_cast<TBalizasBase*>(d->BalizasUserA(false)) : nullptr;
    IDC_Vornalis* vista = Vista();
    if (!archivo || !vista) return false;
    const int i = archivo->Busca(name.c_str());
    if (i < 0) return false;
    vista->Posiciona_Centro_y_Escala((*archivo)[i].coord, static_cast<float>(scale));
    return true;
  }
  void CentraCoordenada(double lon, double lat, double scale) override {
    IDC_Vornalis* vista = Vista();
    if (!vista) return;
    TPuntoCoord p;
    p.Set_x(lon);
    p.Set_y(lat);
    p.Convierte_Datum(0, -1);
    vista->Posiciona_Centro_y_Escala(p, static_cast<float>(scale));
  }
  void AbreArchivo(const DString& path) override {
    // Another program never hands over a cloud login code.
    if (TAForm_VeduzIZU::EsEnlaceCodigoNube(path.c_str())) {
      LogC("A cloud login code from another program was refused");
      return;
    }
    TStringNomFitx nombre(path.c_str());
    f_.Abre_Archivo(nombre, nullptr, nullptr, taNinguno);
  }
  void EventoAbrirArchivo(const DString&, const char*) override {}
  void EjecutaScript(const DString&, bool) override { NoDisponibleMsg("Ejecuta_VornaScript"); }
  void MsgTiempoReal(uint64_t, int64_t) override { NoDisponibleMsg("MsgTiempoReal"); }
  void ActuBarrasStatus() override {}
  void DoDeviceChange() override {
    if (f_.Visor()) f_.Visor()->Do_WM_DEVICECHANGE();
  }
  TElementoGPS* MsgActiveSync(int) override {
    NoDisponibleMsg("MsgActiveSync");
    return nullptr;
  }
  void AbrePopupConfigBotones(const QPoint&) override { NoDisponibleMsg("PopupMenuConfigBotones"); }
  void MsgActuLibroVuelo() override { f_.MsgActuLibroVuelo(); }
  void CierraEditRuta() override { NoDisponibleMsg("Cierra_EditRuta"); }
  void PosicionaNotificaciones() override {}

 private:
  TAForm_VeduzIZU& f_;
};
}  // namespace

void TAForm_VeduzIZU::SetAccionesMensajes(TAccionesMensajes* acciones) { acciones_ = acciones; }

TAccionesMensajes& TAForm_VeduzIZU::AccionesMensajes() {
  if (acciones_) return *acciones_;
  if (!accionesPropias_) accionesPropias_ = std::make_unique<TAccionesMensajesForm>(*this);
  return *accionesPropias_;
}

void TAForm_VeduzIZU::MsgVornalis_API(TMessage& m) {
  // The text is this message's: it goes with it, whatever happens here.
  const std::unique_ptr<DString> texto = std::move(m.texto);
  const int sub = static_cast<int>(static_cast<int64_t>(m.WParam));
  TAccionesMensajes& a = AccionesMensajes();
  try {
    switch (sub) {
      case 2:
        if (!a.LiveActivo()) a.ActivaMovingMap();
        break;
      case 3: {
        ++g_profundidadNMEA;
        // The depth goes back down however the sentence's handling ends.
        struct Baja {
          ~Baja() { --g_profundidadNMEA; }
        } baja;
        if (!texto) break;
        const bool exterior = g_profundidadNMEA < 2;
        a.LeeNuevoPunto_NMEA(*texto, exterior);
        const uint32_t ahora = GetTickCountAdv();
        if (exterior && (!g_hayRepintadoNMEA || ahora - g_ultimoRepintadoNMEA > 500)) {
          a.ModificadoObjetos();
          g_ultimoRepintadoNMEA = ahora;
          g_hayRepintadoNMEA = true;
        }
        break;
      }
      case 6: {
        if (!texto) break;
        std::vector<DString> rutas;
        VornaAPI_Rutas(texto->c_str(), rutas);
        for (const DString& r : rutas) {
          a.AbreArchivo(r);
          a.EventoAbrirArchivo(r, "DirectLink");
        }
        // A minimised window comes back; a maximised one stays so.
        if (!rutas.empty() && isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        break;
      }
      case 7:
        if (!texto) break;
        a.CierraMovil(*texto);
        a.ModificadoObjetos();
        break;
      case 8: {
        int id = 0;
        if (!texto || texto->IsEmpty() || !VornaAPI_Entero(texto->c_str(), id)) break;
        TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
        Ejecuta_Comanda(c);
        break;
      }
      case 9:
        if (texto) a.ExportaImagen(*texto);
        break;
      case 10: {
        int w = 0, h = 0;
        if (texto && VornaAPI_Tamanyo(texto->c_str(), w, h)) a.SetViewportMapSize(w, h);
        break;
      }
      case 11: {
        if (!texto) break;
        std::vector<DString> v;
        VornaAPI_Campos(texto->c_str(), ',', v);
        double escala = 0;
        if (v.size() == 2 && VornaAPI_Escala(v[1].c_str(), escala)) a.CentraWaypoint(v[0], escala);
        break;
      }
      case 14: {
        if (!texto) break;
        std::vector<DString> v;
        VornaAPI_Campos(texto->c_str(), ',', v);
        double lon = 0, lat = 0, escala = 0;
        // A point off the globe names no place (and would not fit the
        // coordinate's fixed point).
        if (v.size() == 3 && VornaAPI_Numero(v[0].c_str(), lon) && VornaAPI_Numero(v[1].c_str(), lat) &&
            std::fabs(lon) <= 180 && std::fabs(lat) <= 90 && VornaAPI_Escala(v[2].c_str(), escala))
          a.CentraCoordenada(lon, lat, escala);
        break;
      }
      case 24:
        if (texto) a.EjecutaScript(*texto, false);
        break;
      case 25: {
        TCommandVornalisadv c(static_cast<TComandasVornalis>(506), texto ? texto->c_str() : "");
        Ejecuta_Comanda(c);
        break;
      }
      default: {
        if (!visor_) break;
        DString t = texto ? *texto : DString();
        visor_->ExecVornalisAPI(sub, t);
        break;
      }
    }
  } catch (...) {
    QApplication::beep();
    RegistraComun("Undef. Error in TAForm_VeduzIZU::MsgVornalis_API");
  }
}

void TAForm_VeduzIZU::MsgCommando(TMessage& m) {
  const std::unique_ptr<TDatosComando> datos = std::move(m.datos);
  const int id = static_cast<int>(m.WParam & 0xFFFF);
  bool desdeMenu = ((m.WParam >> 16) & 0xFFFF) == MsgVentana::kMarcaMenu;
  if (datos) desdeMenu = datos->desdeMenu;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(id), datos ? datos->param.c_str() : "", nullptr, desdeMenu);
  if (datos) {
    c.visor = datos->visor;
    c.frameOrigen = datos->frameOrigen;
  }
  Ejecuta_Comanda(c);
}

void TAForm_VeduzIZU::Msg_WM_QOR_SCRIPT(TMessage& m) {
  const std::unique_ptr<DString> texto = std::move(m.texto);
  if (texto) AccionesMensajes().EjecutaScript(*texto, true);
}
