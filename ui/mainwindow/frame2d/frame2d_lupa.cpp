// The map frame's side of the magnifier and of the overview map: opening
// them, feeding them the pointer and the view's geometry, and letting go
// of them when the frame goes.

#include <QPoint>
#include <QWidget>
#include <cstring>
#include <string>

#include "controller/core/visor.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "model/config/config.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/lupa/lupa.h"
#include "ui/mainwindow/lupa/vistatotal.h"

namespace {
TFuncEvent CierreLupa(TFrame_2D* frame) {
  TFuncEvent e;
  e.closure = TClosureFuncEvent::Of<&TFrame_2D::feCierraLupa>(frame);
  return e;
}
}  // namespace

bool TFrame_2D::isFormLupaOn() const { return Form_Lupa && Form_Lupa->isVisible(); }

int TFrame_2D::Click_Command_Vistas_Ver_Lupa(const char* parameter) {
  if (parameter && std::strcmp(parameter, "2") == 0 && Form_Lupa) {
    Form_Lupa->frozen = !Form_Lupa->frozen;
    return 1;
  }
  const bool on = isFormLupaOn();
  if (visor_) visor_->InvalidateAll(nullptr);
  if (!Form_Lupa) Form_Lupa = new TForm_Lupa(this);
  TFuncEvent cierre = CierreLupa(this);
  Form_Lupa->Activa(!on, visor_, cierre, Get_nFrame());
  if (visor_) visor_->Actu_Checks_Global(false);
  if (Get_nFrame() == 1 && Config) Config->Ver_Vista_Lupa = !on;
  return 1;
}

void TFrame_2D::feCierraLupa(TParamsFuncEvent&) {
  if (Get_nFrame() == 1 && Config) Config->Ver_Vista_Lupa = false;
  if (visor_) visor_->Actu_Checks_Global(false);
}

void TFrame_2D::Actu_Form_Lupa2(const TPointIG& point) {
  if (!isFormLupaOn() || !visor_ || visor_->EstaVacio()) return;
  TFrame_Lupa& f = Form_Lupa->Frame_Lupa();
  const TPointIG p = Form_Lupa->frozen ? f.puntoVista : point;
  f.Actu_Vistas(p, visor_);
  if (Form_Lupa->followMouse) {
    const QPoint g = platform::vcl::Widget(*paintBox_)->mapToGlobal(QPoint(p.x + 10, p.y + 10));
    Form_Lupa->move(g);
  }
}

void TFrame_2D::SueltaLupa() {
  // The magnifier outlives a second view: it must not paint from, nor call
  // back into, a view that is gone.
  if (Form_Lupa && visor_ && Form_Lupa->Frame_Lupa().visor == visor_) {
    Form_Lupa->onClose = TFuncEvent();
    Form_Lupa->Frame_Lupa().visor = nullptr;
    Form_Lupa->hide();
  }
}

void TFrame_2D::Actu_Lupa_y_Miniatura() {
  const bool plano = visor_ && !visor_->EstaVacio() && visor_->Get3DMode() == 0;
  if (plano && Config && bool(Config->Ver_Vista_Lupa)) {
    if (!Form_Lupa) Form_Lupa = new TForm_Lupa(this);
    TFuncEvent cierre = CierreLupa(this);
    Form_Lupa->Activa(true, visor_, cierre, Get_nFrame());
  }
  if (plano && Config && bool(Config->Ver_Mapa_Miniatura)) {
    if (!formMiniatura_) formMiniatura_ = new TForm_Vista_Total(this);
    formMiniatura_->Activa(visor_, this, Get_nFrame());
    Repinta_Ventana_Miniatura();
  } else if (formMiniatura_) {
    formMiniatura_->hide();
  }
}

void TFrame_2D::Repinta_Ventana_Miniatura() {
  if (!formMiniatura_ || !visor_ || !vista_) return;
  const bool plano = visor_->Get3DMode() == 0;
  if (!plano && formMiniatura_->isVisible()) formMiniatura_->hide();
  if (!formMiniatura_->isVisible()) return;
  vista_->Calcula_Matrices();
  vista_->Obten_Extension_Imagen();
  TRectIG imagen(0, 0, 0, 0), marco(0, 0, 0, 0);
  vista_->Calcula_Rect_Minatura(formMiniatura_->baseRect, imagen, marco, TRectIG(0, 0, 0, 0));
  visor_->rectMiniatura = imagen;
  formMiniatura_->Repintate(imagen, marco, plano);
}

bool TFrame_2D::Click_Command_Vistas_Ver_MapaTotal() {
  const bool on = !isFormMiniaturaOn();
  if (on) {
    if (!formMiniatura_) formMiniatura_ = new TForm_Vista_Total(this);
    formMiniatura_->Activa(visor_, this, Get_nFrame());
    Repinta_Ventana_Miniatura();
  } else {
    formMiniatura_->hide();
  }
  if (Get_nFrame() == 1 && Config) Config->Ver_Mapa_Miniatura = on;
  if (visor_) visor_->Actu_Checks_Global(false);
  return isFormMiniaturaOn();
}

void TFrame_2D::Click_Command_Vistas_Ver_MapaTotal_Docked() {
  if (!formMiniatura_) formMiniatura_ = new TForm_Vista_Total(this);
  formMiniatura_->Activa(visor_, this, Get_nFrame());
  formMiniatura_->Click_Command_Vistas_Ver_MapaTotal_Docked();
  Repinta_Ventana_Miniatura();
}

bool TFrame_2D::isFormMiniaturaOn() const { return formMiniatura_ && formMiniatura_->isVisible(); }

void TFrame_2D::Posiciona_Form_Miniatura() {
  if (formMiniatura_) formMiniatura_->FormMainMoved();
}

void TFrame_2D::FormMainMoved() { Posiciona_Form_Miniatura(); }
