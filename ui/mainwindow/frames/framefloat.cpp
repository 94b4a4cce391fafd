#include "ui/mainwindow/frames/framefloat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "foundation/runtime/settings/varconfig.h"
#include "model/config/config.h"
#include "ui/mainwindow/frames/gestorforms.h"

TFrameFlotante::TFrameFlotante() = default;
TFrameFlotante::~TFrameFlotante() = default;

void TFrameFlotante::Construct(QWidget*) {}
void TFrameFlotante::DeclareControls() {}
bool TFrameFlotante::Ejecuta_Comanda(TCommandVornalisadv&) { return false; }
void TFrameFlotante::Datos_Modificados(TElementoGPS*, EFlgaDatosModificados) {}
void TFrameFlotante::Set_Seleccionado(TElementoGPS*, int64_t) {}
void TFrameFlotante::Set_Senyalado(TElementoGPS*, int64_t) {}
TElementoGPS* TFrameFlotante::GetMainElem() { return nullptr; }
int TFrameFlotante::Get_atipo() { return -1; }

void TFrameFlotante::Movido_Hwnd() {
  // A new parent means a new native window: the frame re-binds what it
  // attached to the old one when this arrives.
  if (QWidget* f = GetFrame()) QCoreApplication::postEvent(f, new QEvent(QEvent::Type(WM_QOR_FRAME_MOVIDOHWND)));
}

bool TFrameFlotante::DoShowHint(DString&, QWidget*) { return false; }

void TFrameFlotante::SetFocus() {
  QWidget* f = GetFrame();
  if (!f || !f->isVisible() || !f->parentWidget()) return;
  f->setFocus(Qt::OtherFocusReason);
}

void TFrameFlotante::Pinta_2D(IDCcoord&) {}

void TFrameFlotante::GetRecomendedSizes(int& width, int& height) {
  width = 150;
  height = 150;
}

int TFrameFlotante::GetFrameMinWidth() { return -1; }
bool TFrameFlotante::CanClose() { return true; }
bool TFrameFlotante::QueryClose() { return CanClose(); }
void TFrameFlotante::Closing() {}
bool TFrameFlotante::Close(bool borrar) { return CloseFrame8(borrar); }

bool TFrameFlotante::CloseFrame8(bool borrar) {
  if (!gestor) return borrar;
  // May delete this: nothing may touch members afterwards.
  return gestor->Cierra_Frame_8s(this, borrar, false, true);
}

bool TFrameFlotante::CloseFrame8_delay() {
  if (!gestor) return false;
  gestor->CloseFrame8_delay(this);
  return true;
}

void TFrameFlotante::InvalidateAll(TTipoInvalidate*) {}
bool TFrameFlotante::PuedeMoverse() { return true; }
bool TFrameFlotante::Actu_Checks_Global_Frame(bool value) { return value; }
void TFrameFlotante::Crea_Botones_Config() {}
void TFrameFlotante::Traduce_Todo() {}
bool TFrameFlotante::EvTimer() { return false; }

bool TFrameFlotante::GetFrameName(DString& name) {
  name = "";
  QWidget* f = GetFrame();
  if (!f) return false;
  // The widget's own C++ class, as the type information spells it.
  int status = 0;
  char* plain = abi::__cxa_demangle(typeid(*f).name(), nullptr, nullptr, &status);
  const char* cls = status == 0 && plain ? plain : typeid(*f).name();
  if (std::strncmp(cls, "class ", 6) == 0) cls += 6;
  name = cls;
  std::free(plain);
  return !name.IsEmpty();
}

void TFrameFlotante::Actu_Paneles_Nocturno() {}
void TFrameFlotante::FormMainMoved() {}
bool TFrameFlotante::ExecKeyDownUp(int&, bool) { return false; }
void TFrameFlotante::Aborta() {}
bool TFrameFlotante::DropFiles(TDragDropDataQOR&) { return false; }
bool TFrameFlotante::DragOver(TDragDropDataQOR&) { return false; }
bool TFrameFlotante::Actu_Ocultar_Botones(bool hide) { return hide; }
bool TFrameFlotante::esMaximizable() { return false; }
void TFrameFlotante::RepaintForceNow() {}
void TFrameFlotante::AppMessage(tagMSG&, bool&) {}

TstringConfig* TFrameFlotante::GetConfigPos() {
  if (configPos_) return configPos_.get();
  if (!Config) return nullptr;
  DString name;
  if (!GetFrameName(name) || name.IsEmpty()) return nullptr;
  frameName_ = name;
  // The key text is ours and lives as long as the setting.
  configPos_ = std::make_unique<TstringConfig>(true, "FramePos", frameName_.c_str(), *Config, "");
  return configPos_.get();
}

TRectIG TFrameFlotante::GetClientRectIG() {
  QWidget* f = GetFrame();
  if (!f) return TRectIG(0, 0, 0, 0);
  return TRectIG(0, 0, f->width(), f->height());
}

bool TFrameFlotante::isFloatingForm() { return gestor && gestor->isInFloatingForm(this) != nullptr; }

bool TFrameFlotante::isVisible() {
  QWidget* f = GetFrame();
  return f && f->isVisible();
}

bool TFrameFlotante::Set_Frame_Size(int width, int height, bool normal) {
  return gestor && gestor->Set_Frame_Size(this, width, height, normal);
}
