// The map frame's hidden window-system scroll bars and the zoom track bar,
// kept in step with the view; the painted bars show and drive the hidden
// ones.
#include <QPointer>
#include <QSlider>

#include <cmath>

#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frame2d/frame2d_zoombar.h"

namespace {
constexpr double kEscalaZoomMin = 0.00001;
constexpr double kEscalaZoomMax = 10.0;
QPointer<QSlider> trackBarZoomActual;
}  // namespace

double EscalaDePosicionZoom(int position) {
  const double a = std::log(kEscalaZoomMin), b = std::log(kEscalaZoomMax);
  return std::exp(a + position * (b - a) / 100.0);
}

int PosicionZoomDeEscala(double scale) {
  if (!(scale >= 0.0000001)) return 0;
  const double a = std::log(kEscalaZoomMin), b = std::log(kEscalaZoomMax);
  return int(std::trunc((std::log(scale) - a) / (b - a) * 100.0));
}

QSlider* TrackBarZoom() { return trackBarZoomActual.data(); }
void SetTrackBarZoom(QSlider* bar) { trackBarZoomActual = bar; }

// ---- window-system scroll bars ----

void TFrame_2D::ScrollBarVerticalChange(TScrollBar* sender) {
  const double d = double(sender->Max()) - double(sender->PageSize());
  if (d <= 0 || !vista_) return;
  vista_->MovidoScrollV(sender->Position() / d);
  if (visor_) visor_->Repinta_Ventana_Miniatura();
}

void TFrame_2D::ScrollBarHorizontalChange(TScrollBar* sender) {
  const double d = double(sender->Max()) - double(sender->PageSize());
  if (d <= 0 || !vista_) return;
  vista_->MovidoScrollH(sender->Position() / d);
  if (visor_) visor_->Repinta_Ventana_Miniatura();
}

void TFrame_2D::EvOnActuScroll(void* context, float xPosition, float xPage, float yPosition, float yPage) {
  auto* f = static_cast<TFrame_2D*>(context);
  if (!f) return;
  f->ActuScrollV(yPosition, yPage);
  f->ActuScrollH(xPosition, xPage);
  if (f->visor_) f->visor_->Repinta_Ventana_Miniatura();
}

// The page is the visible share of the data; above 1 everything shows, and
// a negative one means the controller has no extent to scroll.
bool TFrame_2D::ActuaScroll(TScrollBar& bar, double position, double page) {
  const int modo3D = visor_ ? visor_->Get3DMode() : 0;
  if (page < 0 || page > 1.0 || modo3D != 0) {
    bar.SetEnabled(false);
    return false;
  }
  bar.SetEnabled(true);
  const int max = bar.Max();
  const int pagina = std::max(1, int(std::trunc(page * max)));
  bar.SetPageSize(pagina);
  bar.SetLargeChange(pagina);
  bar.SetSmallChange(std::max(1, pagina / 10));
  bar.SetPosition(int(std::trunc(position * (max - pagina))));
  return true;
}

void TFrame_2D::ActuScrollV(double position, double page) {
  if (!ActuaScroll(*scrollV_, position, page) && visor_) visor_->Repinta_Ventana_Miniatura();
}

void TFrame_2D::ActuScrollH(double position, double page) { ActuaScroll(*scrollH_, position, page); }

// ---- zoom track bar ----

void TFrame_2D::ConectaTrackBarZoom(QSlider* bar) {
  SetTrackBarZoom(bar);
  if (!bar) return;
  bar->setRange(0, 100);
  QObject::connect(bar, &QSlider::valueChanged, this, [this, bar](int) { TrackBarZoomChange(bar); });
}

void TFrame_2D::TrackBarZoomChange(QSlider* sender) {
  if (updatingZoomBar || !sender || !vista_) return;
  const double s = EscalaDePosicionZoom(sender->value());
  if (!(vista_->Escala() >= 0.000000001)) return;
  const TProyeccion* proy = vista_->Proyeccion();
  if (!proy) return;
  // Only the scale changes: the centre goes back to the exact projected
  // point, not the one a round trip through coordinates gives.
  const vector3D centro = vista_->centro;
  TPuntoCoord c;
  if (!proy->Proyeccion_a_Coords(centro, c, -1)) return;
  vista_->Posiciona_Centro_y_Escala(c, float(s));
  vista_->centro = centro;
  setFocus();
}

void TFrame_2D::SetComboEscala(float) {
  QSlider* bar = TrackBarZoom();
  if (!bar || !vista_ || Get_nFrame() != 1) return;
  updatingZoomBar = true;
  bar->setValue(PosicionZoomDeEscala(vista_->Escala()));
  updatingZoomBar = false;
}
