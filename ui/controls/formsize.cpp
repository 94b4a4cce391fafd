#include "ui/controls/formsize.h"

#include <QWidget>

TScreenMonitors ScreenMonitors;

TAnchors GetAnchors(const QWidget*) { return akLeft | akTop; }
void SetAnchors(QWidget*, TAnchors) {}
void ReviewFormSizesDPI2x(QWidget*, bool) {}
void ReviewFrameSizesDPI2x(QWidget*, bool) {}
void ReScaleWinControl(QWidget*, float) {}
void SetClientSize2(QWidget*, QWidget*, int, int) {}
bool Monitores_RectVisible(const TRectIG& r) { return ScreenMonitors.RectVisible(r); }
void TScreenMonitors::SetProvider(TProvider) {}
std::vector<TMonitorIG> TScreenMonitors::Monitors() { return {}; }
bool TScreenMonitors::RectVisible(const TRectIG&) const { return false; }
int TScreenMonitors::Busca_Pantalla_Form(const QWidget*) const { return -1; }
void TScreenMonitors::SituaInferiorDerecha(QWidget*) const {}
bool TScreenMonitors::GetVerticalScreen(TRectIG&, bool&, int) const { return false; }
bool TScreenMonitors::GeHorizontalScreen(TRectIG&, bool&) const { return false; }
QScreen* TScreenMonitors::GetVerticalScreenVCL(int& index) const {
  index = -1;
  return nullptr;
}
int TScreenMonitors::Numero() const { return 0; }
