// Frames the main form opens itself: further map views, the calibration
// frame, the properties and media panels; and the window sized so that the
// map view gets an exact size.
#include <QApplication>
#include <QEvent>
#include <set>

#include "controller/core/visor.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "ui/controls/formsize.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"

void TAForm_VeduzIZU::InstalaHooksVisor(TVisor_Vornaliswin& visor) {
  TVisor_Vornalis::THooksVentanaPpal h;
  h.form = this;
  h.muestraFrame = [](void* f, TFrameFlotante* frame) {
    return static_cast<TAForm_VeduzIZU*>(f)->EvMuestraFrame(nullptr, frame);
  };
  h.muestraPropiedades = [](void* f, TElementoGPS* e, TVisor_Vornalis::TParamsShowFrame& p) {
    auto* form = static_cast<TAForm_VeduzIZU*>(f);
    if (!form->visor_) return false;
    form->visor_->SetObjetoSeleccionado(e, -1, true);
    form->Click_Command_Popup_Vistas_Ver_Propiedades___2(p.pagina);
    return true;
  };
  h.muestraImageLibrary = [](void* f) { return static_cast<TAForm_VeduzIZU*>(f)->Muestra_Image_Library(nullptr); };
  h.muestraVisorCampos = [](void* f) { static_cast<TAForm_VeduzIZU*>(f)->OnMuestraVisorCampos(nullptr); };
  h.setModoCalibracion = [](void* f, bool on, TElementoGPS* mapa, bool b) {
    static_cast<TAForm_VeduzIZU*>(f)->Set_Modo_Calibracion(on, mapa, b);
  };
  h.isFrameOn = [](void* f, TComandasVornalis c, TFrameFlotante* frame, TElementoGPS* e) -> void* {
    return static_cast<TAForm_VeduzIZU*>(f)->IsFrameOn(nullptr, int(c), frame, e);
  };
  h.isFramePropsVisible = [](void* f) { return static_cast<TAForm_VeduzIZU*>(f)->IsFramePropsVisibible(nullptr); };
  h.muestraGraficas = [](void* f, TCommandVornalisadv& cmd) {
    static_cast<TAForm_VeduzIZU*>(f)->Graficas(cmd);
    return true;
  };
  h.actuFavoritos = [](void* f, bool threaded, bool showAfter) {
    static_cast<TAForm_VeduzIZU*>(f)->OnActu_Favoritos(nullptr, threaded, showAfter);
    return true;
  };
  h.startTimerPlay = [](void* f, bool start) { return static_cast<TAForm_VeduzIZU*>(f)->StartTimerPlay(nullptr, start); };
  h.hayTimerPlayOn = [](void* f) { return static_cast<TAForm_VeduzIZU*>(f)->HayTimerPlayOn(nullptr); };
  visor.SetHooksVentanaPpal(h);
  InstalaHooksConfig(visor);
}

void TAForm_VeduzIZU::Set_Frame_Inferior_new(TFrameFlotante* frame, TGestorFormsPpal::TParamsAnyade& params) {
  if (!frame || !gestor_) return;
  if (!frame->GetFrame()) frame->Construct(this);
  QWidget* w = frame->GetFrame();
  if (w) ReviewFrameSizesDPI2x(w, false);
  if (gestor_->Busca(frame)) return;
  gestor_->AnyadeFrame8s(frame, params);
  if (w && isVisible()) w->setFocus();
}

std::vector<TFrame_2D*> TAForm_VeduzIZU::Frames2D() const {
  std::vector<TFrame_2D*> out;
  if (!gestor_) return out;
  for (int i = 0; i < gestor_->NumeroControladores(); ++i)
    if (auto* c = dynamic_cast<TCFrame_2D*>(gestor_->GetControlador(i)); c && c->Frame()) out.push_back(c->Frame());
  return out;
}

void TAForm_VeduzIZU::Click_Command_Vistas_Abrir_Segunda_Vista(bool floating) {
  if (!gestor_ || !visor_) return;
  std::set<int> usados;
  for (TFrame_2D* f : Frames2D()) usados.insert(f->Get_nFrame());
  int n = 2;
  while (usados.count(n)) ++n;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* cframe = new TCFrame_2D(this);
  cframe->Set_nFrame(n);
  // Owned by the frame from its binding on.
  auto* visor = new TVisor_Vornaliswin(this);
  visor->SetDatos(datos_.get(), false);
  IDC_Vornalis* principal = visor_->Vista2D();
  IDC_Vornalis* nueva = visor->Vista2D();
  TVistaIDVira vista;
  TPuntoCoord centro;
  float escala = 0;
  const bool hayCentro = principal && principal->Get_Centro_y_Escala(centro, escala);
  if (principal && nueva) {
    principal->Guarda_Vista(vista);
    nueva->Restaura_Vista(vista);
  }
  Set_Frame_Inferior_new(cframe, !floating, true, true);
  Init_Frame_2D(cframe->Frame(), *visor);
  // The frame's own size came after the copy: the place and scale stay.
  if (hayCentro && nueva) nueva->Posiciona_Centro_y_Escala(centro, escala);
  Actu_Botones_Frame_2D(cframe->Frame());
  visor->InvalidateAll(nullptr);
  QApplication::restoreOverrideCursor();
  RefrescaChecks();
}

void TAForm_VeduzIZU::SetViewportMapSize(int width, int height) {
  if (!frame2D_) return;
  // A window that cannot grow that much stops short; a few rounds let the
  // layouts settle between steps.
  for (int ronda = 0; ronda < 3; ++ronda) {
    const int dw = width - frame2D_->PaintBoxGPS().Width();
    const int dh = height - frame2D_->PaintBoxGPS().Height();
    if (dw == 0 && dh == 0) return;
    resize(this->width() + dw, this->height() + dh);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
}

void TAForm_VeduzIZU::Set_Modo_Calibracion(bool on, TElementoGPS* map, bool) {
  if (TFrameFlotante* f = BuscaFrameForm(efCalibrarInferior)) {
    Cierra_Frame_new(f, true, false, true);
    update();
  }
  if (visor_) visor_->calibrandoMapa = false;
  if (on) {
    Cierra_Todos_Frames();
    if (TCreaFrameForm crea = RegistroCreaFrame(efCalibrarInferior)) Set_Frame_Inferior_new(crea(*this), true, true, true);
    if (map && visor_) visor_->calibrandoMapa = true;
  }
  RefrescaChecks();
  SetTitulo();
}

void TAForm_VeduzIZU::Click_Command_Popup_Vistas_Ver_Propiedades___2(int flags) {
  if (!visor_ || !gestor_) return;
  TFrameFlotante* props = BuscaFrameForm(efPropiedades);
  if (props && (flags & 0x40)) {
    Cierra_Frame_new(props, true, false, true);
    RefrescaChecks();
    return;
  }
  TElementoGPS* e = visor_->GetObjetoSeleccionado();
  if (!e) return;
  if (props && BuscaFrameForm(efPropiedades, e) == props) {
    gestor_->SetVisible(props->GetFrame());
    return;
  }
  if (props) {
    gestor_->SetVisible(props->GetFrame());
  } else if (TCreaFrameForm crea = RegistroCreaFrame(efPropiedades)) {
    props = crea(*this);
    Set_Frame_Inferior_new(props, true, true, true);
  }
  if (!props) return;
  visor_->Datos_Modificados(e, static_cast<EFlgaDatosModificados>(0));
  props->Set_Seleccionado(e, -1);
  RefrescaChecks();
}

void TAForm_VeduzIZU::Create_Frame_Media() {
  if (BuscaFrameForm(efMedia)) return;
  if (TCreaFrameForm crea = RegistroCreaFrame(efMedia)) Set_Frame_Inferior_new(crea(*this), true, true, true);
}

void TAForm_VeduzIZU::Cierra_Frame_Lista_Fotos(bool animate) {
  if (TFrameFlotante* f = BuscaFrameForm(efListaFotos)) Cierra_Frame_new(f, true, false, animate);
}

void TAForm_VeduzIZU::Cierra_Todos_Frames() {
  if (gestor_ && visor_) gestor_->Cierra_Todos(visor_->GetFrame2DPropio());
}

void TAForm_VeduzIZU::Actu_Paneles_Frames() {
  if (gestor_) gestor_->Actu_Paneles_FramesMainForm(true);
}

void TAForm_VeduzIZU::Actu_Botones_Frame_2D(TFrame_2D* frame) {
  if (frame) frame->Actu_Botones();
}

void TAForm_VeduzIZU::EvActuCursor(QObject*) { Actu_Cursor_Arrow(); }
