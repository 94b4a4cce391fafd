#include "ui/mainwindow/frame2d/cframe2d.h"

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "ui/mainwindow/frame2d/frame2d.h"

TCFrame_2D::TCFrame_2D(QWidget* owner, TFabrica fabrica) {
  frame_ = fabrica ? fabrica(owner, *this) : new TFrame_2D(owner, *this);
}

TCFrame_2D::~TCFrame_2D() {
  TVisor_Vornaliswin* propio = (nFrame_ > 1 && frame_) ? frame_->Visor() : nullptr;
  // The frame lets go of the core's drawing context first.
  delete frame_.data();
  delete propio;
}

void TCFrame_2D::GetTitle(DString& title) {
  if (nFrame_ <= 1) {
    title = Texto_Idioma("Opciones", 245);
    return;
  }
  title = Texto_Idioma("Opciones", 232);
  title << " #" << nFrame_;
}

bool TCFrame_2D::Ejecuta_Comanda(TCommandVornalisadv& command) { return frame_ && frame_->Ejecuta_Comanda(command); }

void TCFrame_2D::Datos_Modificados(TElementoGPS* element, EFlgaDatosModificados flags) {
  if (frame_) frame_->Datos_Modificados(element, flags);
}

void TCFrame_2D::Set_Seleccionado(TElementoGPS*, int64_t) {
  Actu_Checks_Global_Frame(true);
  if (frame_) frame_->Invalidate2(nullptr);
}

void TCFrame_2D::Movido_Hwnd() {
  if (frame_) frame_->Movido_Hwnd();
}

bool TCFrame_2D::DoShowHint(DString& hint, QWidget* control) { return frame_ && frame_->DoShowHint(hint, control); }

QWidget* TCFrame_2D::GetFrame() { return frame_.data(); }

void TCFrame_2D::GetRecomendedSizes(int& width, int& height) {
  width = 400;
  height = 300;
}

void TCFrame_2D::InvalidateAll(TTipoInvalidate* kind) {
  if (frame_) frame_->Invalidate2(kind);
}

bool TCFrame_2D::Actu_Checks_Global_Frame(bool value) {
  return frame_ ? frame_->Actu_Checks_Global_Frame(value) : value;
}

void TCFrame_2D::Crea_Botones_Config() {
  if (frame_) frame_->Crea_Botones_Config();
}

bool TCFrame_2D::EvTimer() { return frame_ && frame_->EvTimer(); }

bool TCFrame_2D::GetFrameName(DString& name) {
  if (nFrame_ <= 1) return false;
  name = "TFrame_2D-";
  name << nFrame_;
  return true;
}

void TCFrame_2D::Actu_Paneles_Nocturno() {
  if (frame_) frame_->Actu_Paneles_Nocturno();
}

void TCFrame_2D::FormMainMoved() {
  if (frame_) frame_->FormMainMoved();
}

bool TCFrame_2D::ExecKeyDownUp(int& key, bool down) { return frame_ && frame_->ExecKeyDownUp(key, down); }

void TCFrame_2D::Aborta() {
  if (frame_) frame_->Aborta();
}

bool TCFrame_2D::DropFiles(TDragDropDataQOR& data) { return frame_ && frame_->DropFiles(data); }

bool TCFrame_2D::DragOver(TDragDropDataQOR& data) { return frame_ && frame_->DragOver(data); }

bool TCFrame_2D::Actu_Ocultar_Botones(bool hide) { return frame_ ? frame_->Actu_Ocultar_Botones(hide) : hide; }

void TCFrame_2D::RepaintForceNow() {
  TTipoInvalidate ahora;
  ahora.inmediato = true;
  if (frame_) frame_->Invalidate2(&ahora);
}
