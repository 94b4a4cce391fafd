// What the controller and the main map frame ask of the window that hosts
// them, and the form's helpers that dock, close and find frames.
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <array>
#include <string>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/runtime/tickcount.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/modales/opciones.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/toolbars/marco/marco.h"

namespace {
struct TClaseFrameForm {
  const std::type_info* tipo = nullptr;
  TAForm_VeduzIZU::TCreaFrameForm crea = nullptr;
};
std::array<TClaseFrameForm, TAForm_VeduzIZU::efNumFramesForm> g_clasesFrame;
TAForm_VeduzIZU::TEjecutaScriptForm g_ejecutaScript = nullptr;
TAForm_VeduzIZU::TAvisoForm g_avisoSubtrack = nullptr;

TAForm_VeduzIZU::EFrameForm FrameDeComanda(int cmd, bool& conElemento) {
  conElemento = false;
  switch (cmd) {
    case 126: return TAForm_VeduzIZU::efArbolDatos;
    case 151: return TAForm_VeduzIZU::efPropiedades;
    case 163: return TAForm_VeduzIZU::efImageLibrary;
    case 223: return TAForm_VeduzIZU::efVisorCampos;
    case 261: return TAForm_VeduzIZU::efMedia;
    case 356: return TAForm_VeduzIZU::efTransparencia;
    case 703: case 755: conElemento = true; return TAForm_VeduzIZU::efGraficas;
    case 704: return TAForm_VeduzIZU::efLibroVuelo;
    case 807: return TAForm_VeduzIZU::efSimulador;
    case 1307: return TAForm_VeduzIZU::efControlSimulador;
    case 2004: conElemento = true; return TAForm_VeduzIZU::efEditHtml;
    case 2302: return TAForm_VeduzIZU::efListaFotos;
    case 2448: return TAForm_VeduzIZU::efCalendario;
    default: return TAForm_VeduzIZU::efNumFramesForm;
  }
}
}  // namespace

void TAForm_VeduzIZU::RegistraFrameForm(EFrameForm kind, const std::type_info* type, TCreaFrameForm make) {
  if (kind < 0 || kind >= efNumFramesForm) return;
  g_clasesFrame[size_t(kind)] = {type, make};
}

TAForm_VeduzIZU::TCreaFrameForm TAForm_VeduzIZU::RegistroCreaFrame(EFrameForm kind) {
  return kind >= 0 && kind < efNumFramesForm ? g_clasesFrame[size_t(kind)].crea : nullptr;
}

void TAForm_VeduzIZU::SetEjecutaScriptForm(TEjecutaScriptForm runner) { g_ejecutaScript = runner; }

TFrameFlotante* TAForm_VeduzIZU::BuscaFrameForm(EFrameForm kind, TElementoGPS* e) {
  if (!gestor_ || kind < 0 || kind >= efNumFramesForm) return nullptr;
  const TClaseFrameForm& c = g_clasesFrame[size_t(kind)];
  return c.tipo ? gestor_->Busca(*c.tipo, e, -1, false) : nullptr;
}

void TAForm_VeduzIZU::RefrescaChecks() {
  if (visor_) visor_->Actu_Checks_Global(false);
}

// ---- binding ----

void TAForm_VeduzIZU::Init_Frame_2D(TFrame_2D* frame, TVisor_Vornaliswin& visor) {
  TFrame_2D::THooks fh;
  fh.owner = this;
  fh.afterPaint = [](void* o, TFrame_2D& f) { static_cast<TAForm_VeduzIZU*>(o)->EvOnAfterPaint(&f); };
  fh.estadoBotonPpal = [](void* o, TCommandVornalisadv& c, int& marcado, bool& visible, bool& activo) {
    int valor = 1;
    return static_cast<TAForm_VeduzIZU*>(o)->EvObtenEstadoBotonPpal(nullptr, c, valor, marcado, visible, activo);
  };
  fh.frameCalibrarInferior = [](void* o) {
    return static_cast<TAForm_VeduzIZU*>(o)->Get_Frame_Calibrar_Inferior(nullptr);
  };
  frame->SetHooks(fh);

  visor.SetHookAborta([](void* o) { static_cast<TAForm_VeduzIZU*>(o)->Aborta(nullptr); }, this);
  TVisor_Vornalis::THooksFormDatos dh;
  dh.owner = this;
  dh.cambiaObjetoSeleccionado = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->Cambia_Objeto_Seleccionado(nullptr); };
  dh.cambiaObjetoSenyalado = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->Cambia_Objeto_Senyalado(nullptr); };
  dh.actuBotonesConfigurables = [](void* o) {
    static_cast<TAForm_VeduzIZU*>(o)->Actu_Botones_Configurables(nullptr);
  };
  dh.evDatosModificados = [](void* o, TElementoGPS* e, EFlgaDatosModificados f) {
    static_cast<TAForm_VeduzIZU*>(o)->EvDatos_Modificados(nullptr, e, f);
  };
  visor.SetHooksFormDatos(dh);
  InstalaHooksVisor(visor);
  frame->Init(&visor);
}

// ---- data changes ----

void TAForm_VeduzIZU::EvDatos_Modificados(void*, TElementoGPS* e, EFlgaDatosModificados flags) {
  // Inside a quiet scope of the controller a notice waits its turn unless
  // the sender said it must not.
  if (visor_ && visor_->NoDatosModificados() != 0 && !(flags & eDatosModifNoDiferir))
    flags = flags | eDatosModifDiferidoCola;
  if ((flags & eDatosModifDiferidoCola) || !TThreadQOR::InMainThreadNow()) {
    PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peDatosModificados>(this), e);
    return;
  }
  if (flags == 1) {
    // A field edited in the properties frame: the others need not hear.
    if (TFrameFlotante* p = BuscaFrameForm(efPropiedades)) p->Datos_Modificados(e, flags);
    return;
  }
  if (gestor_) gestor_->Datos_Modificados(e, flags);
  if (Form_Opciones_New && Form_Opciones_New->isVisible()) Form_Opciones_New->Datos_Modificados(e);
  RefrescaChecks();
}

void TAForm_VeduzIZU::peDatosModificados(void* e) {
  auto* elem = static_cast<TElementoGPS*>(e);
  // The element may have gone while the notice waited.
  if (elem && visor_ && !visor_->Verifica_Objeto(elem, -1)) elem = nullptr;
  EvDatos_Modificados(nullptr, elem, static_cast<EFlgaDatosModificados>(eDatosModifNoDiferir | 0x2));
}

// ---- play timer ----

bool TAForm_VeduzIZU::StartTimerPlay(void*, bool continuous) {
  if (CPU100Loop.running) return true;
  if (continuous) {
    // The continuous repaint loop takes it from here, on the next turn.
    inicioBucle_ = GetTickCountAdvD();
    PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peEnterLoopCPU100>(this), nullptr);
    return true;
  }
  if (!TimerPlay->isActive()) {
    TimerPlay->setInterval(300);
    TimerPlay->start();
  }
  return true;
}

// ---- frames ----

void TAForm_VeduzIZU::Set_Frame_Inferior_new(TFrameFlotante* frame, bool savedPos, bool showDespiteAutoHide,
                                             bool animate) {
  if (!frame || !gestor_) return;
  TGestorFormsPpal::TParamsAnyade p;
  p.useSavedPos = savedPos;
  p.showDespiteAutoHide = showDespiteAutoHide;
  p.animate = animate;
  Set_Frame_Inferior_new(frame, p);
}

bool TAForm_VeduzIZU::Cierra_Frame_new(TFrameFlotante* frame, bool destroy, bool force, bool animate) {
  if (!frame || !gestor_) return false;
  if (frame == BuscaFrameForm(efVisorCampos)) visorCamposCerrado_ = true;
  const bool cerrado = gestor_->Cierra_Frame_8s(frame, destroy, force, animate);
  if (visor_) visor_->Modificado_Objetos(false, nullptr, 0);
  RefrescaChecks();
  return cerrado;
}

void TAForm_VeduzIZU::Cierra_Frame_Propiedades(bool animate) {
  if (TFrameFlotante* f = BuscaFrameForm(efPropiedades)) Cierra_Frame_new(f, true, false, animate);
}

void TAForm_VeduzIZU::Cierra_GraficaInferior() {
  if (TFrameFlotante* f = BuscaFrameForm(efGraficas)) {
    Cierra_Frame_new(f, true, false, true);
    RefrescaChecks();
  }
}

void TAForm_VeduzIZU::Cierra_EditRuta() {
  if (TFrameFlotante* f = BuscaFrameForm(efEditRuta)) {
    Cierra_Frame_new(f, true, false, true);
    Actu_Cursor_Arrow();
  }
}

void TAForm_VeduzIZU::Cierra_Frame_Media() {
  if (TFrameFlotante* f = BuscaFrameForm(efMedia)) Cierra_Frame_new(f, true, false, true);
}

bool TAForm_VeduzIZU::EvMuestraFrame(void*, TFrameFlotante* frame) {
  Set_Frame_Inferior_new(frame, true, true, true);
  return true;
}

TFrameFlotante* TAForm_VeduzIZU::IsFrameOn(void*, int cmd, TFrameFlotante* frame, TElementoGPS* e) {
  if (frame) return gestor_ && gestor_->Busca(frame) ? frame : nullptr;
  bool conElemento = false;
  const EFrameForm kind = FrameDeComanda(cmd, conElemento);
  // The list commands need the list frame to say which list it shows;
  // until it can, none counts as open.
  if (kind == efNumFramesForm) return nullptr;
  return BuscaFrameForm(kind, conElemento ? e : nullptr);
}

bool TAForm_VeduzIZU::IsFramePropsVisibible(void*) { return BuscaFrameForm(efPropiedades) != nullptr; }

void TAForm_VeduzIZU::Cambia_Objeto_Seleccionado(void*) {
  if (gestor_ && visor_) gestor_->Set_Seleccionado(visor_->GetObjetoSeleccionado(), visor_->GetSubNObjetoSeleccionado());
}

void TAForm_VeduzIZU::Cambia_Objeto_Senyalado(void*) {
  if (gestor_ && visor_) gestor_->Set_Senyalado(visor_->GetObjetoSenyalado(), visor_->GetSubNObjetoSenyalado());
}

void TAForm_VeduzIZU::Actu_Botones_Configurables(void*) {
  if (!TThreadQOR::InMainThreadNow()) {
    PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peActu_Botones_Configurables>(this), nullptr);
    return;
  }
  // The delay bar is rebuilt with the buttons.
  barraRetardo_ = nullptr;
  if (gestor_) gestor_->Crea_Botones_Config();
  if (!visor_) return;
  const bool barraViva = visor_->Entorno().Flota_EsActivo();
  if (Frame_Tools_1) {
    if (SkinVornalis.Menu_en_ToolBar != 0) Frame_Tools_1->Crea_Botones(0, tcMain, nullptr, visor_.get(), 0, true, true, 24, false);
    Frame_Tools_1->Crea_Botones(2, tcBotones, nullptr, visor_.get(), 24, false, true, 48, true);
    Frame_Tools_1->Crea_Botones(3, tcRivezoRud, nullptr, visor_.get(), 24, false, barraViva, 40, true);
  }
  if (Frame_Tools_2) {
    const TVectorComandas* lista = GetVectorComandas_porTipo(tcLeft);
    PanelBotonesPlotter->setVisible(lista && lista->Numero() > 0);
    Frame_Tools_2->Crea_Botones(0, tcLeft, nullptr, visor_.get(), 24, false, true, 40, true);
  }
  // The favourites bar and the logbook menu come with their own frames.
  Configura_Menu_Ppal();
}

void TAForm_VeduzIZU::peActu_Botones_Configurables(void*) { Actu_Botones_Configurables(nullptr); }

void TAForm_VeduzIZU::EvOnChangeScrollVisible(void*) {
  Actu_Paneles_Nocturno(true);
  if (visor_) visor_->InvalidateAll(nullptr);
}

bool TAForm_VeduzIZU::Muestra_Image_Library(void*) {
  if (TFrameFlotante* f = BuscaFrameForm(efImageLibrary)) {
    Cierra_Frame_new(f, true, false, true);
  } else if (TCreaFrameForm crea = RegistroCreaFrame(efImageLibrary)) {
    Set_Frame_Inferior_new(crea(*this), true, true, true);
  }
  RefrescaChecks();
  return true;
}

void TAForm_VeduzIZU::OnMuestraVisorCampos(void*) {
  if (visorCamposCerrado_ || BuscaFrameForm(efVisorCampos)) return;
  if (TCreaFrameForm crea = RegistroCreaFrame(efVisorCampos)) Set_Frame_Inferior_new(crea(*this), true, true, true);
}

bool TAForm_VeduzIZU::Abre_Script(void*, const DString& file, const char* parameters, TMonitorProc* monitor) {
  QFile f(QString::fromUtf8(file.c_str()));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    // The language text carries one %s for the file name; nothing else in
    // it is taken as a format.
    std::string t = Texto_Idioma("VeduzIZU", 50);
    const size_t at = t.find("%s");
    if (at != std::string::npos) t.replace(at, 2, file.c_str());
    else t += std::string(" ") + file.c_str();
    MessageBoxGGPS(t.c_str(), Texto_Idioma("VeduzIZU", 1), 16, 0, nullptr);
    return false;
  }
  const DString texto(f.readAll().toStdString().c_str());
  // The open parameters reach the script as values of its own, never as
  // source in front of it; switches ("/...") are not parameters.
  const char* valores = parameters && *parameters && *parameters != '/' ? parameters : nullptr;
  if (!g_ejecutaScript) {
    LogC("Scripts are not available: no script runner");
    return false;
  }
  return g_ejecutaScript(*this, texto, valores, monitor, file);
}

bool TAForm_VeduzIZU::EvIsAppVisible(void*) { return isVisible(); }

void TAForm_VeduzIZU::SetAvisoSubtrack(TAvisoForm aviso) { g_avisoSubtrack = aviso; }

void TAForm_VeduzIZU::ModificadoAreaSubtrack(void*) {
  if (g_avisoSubtrack) g_avisoSubtrack();
}

bool TAForm_VeduzIZU::EvPuedoSeleccionarPuntosTrack(void*) {
  // A list frame's kind 0 lists the points of a track.
  const std::type_info* listas = g_clasesFrame[efListas].tipo;
  return gestor_ && listas && gestor_->Busca(*listas, nullptr, 0, false) != nullptr;
}

void TAForm_VeduzIZU::EvCambiosFrames(TParamsFuncEvent&) { RefrescaChecks(); }

void TAForm_VeduzIZU::fActuNocturno(TParamsFuncEvent&) {
  Actu_Paneles_Nocturno(true);
  if (!SkinVornalis.fontName.IsEmpty()) {
    QFont font = QApplication::font();
    font.setFamily(QString::fromUtf8(SkinVornalis.fontName.c_str()));
    QApplication::setFont(font);
  }
  if (visor_) visor_->InvalidateAll(nullptr);
}

void TAForm_VeduzIZU::EvOnAfterPaint(TFrame_2D* frame) {
  if (!gestor_) return;
  IDC_Vornalis* dc = nullptr;
  if (frame && frame->Vista()) dc = frame->Vista();
  else if (visor_) dc = visor_->Vista2D();
  if (dc) gestor_->Pinta_2D(*dc);
}

QWidget* TAForm_VeduzIZU::Get_Frame_Calibrar_Inferior(void*) {
  TFrameFlotante* f = BuscaFrameForm(efCalibrarInferior);
  return f ? f->GetFrame() : nullptr;
}

bool TAForm_VeduzIZU::EvObtenEstadoBotonPpal(void*, TCommandVornalisadv& cmd, int& value, int& checked,
                                             bool& visible, bool& enabled) {
  value = 1;
  checked = 0;
  visible = enabled = true;
  const int id = static_cast<int>(cmd.comanda);
  if (BuscaFrameForm(efCalibrarInferior)) {
    // While calibrating only the view's moves stay usable.
    static constexpr int kLibres[] = {101, 102, 104, 105, 106, 108, 109, 113, 114, 117, 1609, 1617, 1634};
    if (id == 112) {
      enabled = false;
      return true;
    }
    if (std::find(std::begin(kLibres), std::end(kLibres), id) == std::end(kLibres)) {
      visible = enabled = false;
      return true;
    }
  }
  if (id >= 1001 && id <= 1099 && BuscaFrameForm(efEsperarGPS)) {
    // The device is busy sending.
    enabled = false;
    return true;
  }
  switch (id) {
    case 136: checked = pantallaCompleta_ ? 1 : 0; break;
    case 305: case 509: value = 2; break;
    case 1201:
      value = 0;
      enabled = BuscaFrameForm(efLibroVuelo) != nullptr;
      break;
    case 1701: case 1702: case 1703:
      value = 0;
      visible = BuscaFrameForm(efEditRuta) != nullptr;
      break;
    case 2453: checked = modoTablet_ ? 1 : 0; break;
    case 2644: break;
    default: return false;
  }
  return true;
}

void TAForm_VeduzIZU::EvResize2DTo(void*, TFrame_2D* frame, int dx, int dy, int mode) {
  if (!gestor_) return;
  TFrameFlotante* c = frame ? gestor_->BuscaF(frame) : nullptr;
  if (!c && visor_) c = visor_->GetFrame2DPropio();
  if (c && gestor_->Set_Frame_Size(c, dx, dy, mode != 0)) return;
  // The frame manager could not: the window grows around the map instead.
  if (!frame2D_) return;
  SetViewportMapSize(frame2D_->PaintBoxGPS().Width() + dx, frame2D_->PaintBoxGPS().Height() + dy);
}

bool TAForm_VeduzIZU::DinsForm(QWidget* form, const TPointIG& point) {
  if (!form || !form->isVisible()) return false;
  const QRect r = form->frameGeometry();
  return r.left() < point.x && point.x < r.left() + r.width() && r.top() < point.y &&
         point.y < r.top() + r.height();
}

void TAForm_VeduzIZU::FormMouseWheel(QObject* sender, TShiftState shift, int amount, const TPointIG& point,
                                     bool& handled) {
  QWidget* activa = QApplication::activeWindow();
  if (activa && activa != this) {
    // That window scrolls itself; a turn outside it is nobody's.
    if (DinsForm(activa, point)) handled = false;
    return;
  }
  if (gestor_) gestor_->OnMouseWheel(qobject_cast<QWidget*>(sender), shift, amount, point, handled);
}

void TAForm_VeduzIZU::Aborta(void*) {
  if (gestor_) gestor_->Aborta();
  if (pantallaCompleta_) Click_Command_Vistas_Full_Screen();
  if (visor_) visor_->Aborta2();
}
