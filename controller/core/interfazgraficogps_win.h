#pragma once
// The main map view's drawing interface: the view's zoom and scroll
// callbacks and its repaints go to the 2D map frame that shows it, through
// the hooks the frame installs when it attaches. Until then every
// operation does nothing. Main thread only.

#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/rect_ig.h"

class DString;
class TAForm_VeduzIZU;
struct TTipoInvalidate;

class TInterfaceGraficoGPSwin : public IDC_Vornalis {
 public:
  // The attached 2D map frame; owner is passed back to every hook.
  struct THooksFrame2D {
    void* owner = nullptr;
    void (*invalidate2)(void* owner, TTipoInvalidate* t) = nullptr;
    // The frame's controller repaints everything.
    void (*invalidateAll)(void* owner, TTipoInvalidate* t) = nullptr;
    void (*setComboEscala)(void* owner, float escala) = nullptr;
    // The inner map panel's size.
    void (*tamanyoPanel)(void* owner, int& width, int& height) = nullptr;
    // The frame's controller selects by the rectangle.
    void (*seleccionaRect)(void* owner, const TRectIG& r) = nullptr;
    void (*realizadoSelect)(void* owner, const TRectIG& r, const TPointIG& p) = nullptr;
    void (*realizadoZoomVentana)(void* owner, bool zoomed) = nullptr;
    void (*empilaVistaPrevia)(void* owner) = nullptr;
    void (*animaZoomWindow)(void* owner, const TRectIG& r, const TRectIG& client) = nullptr;
    void (*porcentajeZoom)(void* owner, DString& text) = nullptr;
  };

  explicit TInterfaceGraficoGPSwin(TAForm_VeduzIZU* form) : form_(form) {}
  ~TInterfaceGraficoGPSwin() override;

  // Attaching a frame with its hooks; a default set detaches it.
  void SetFrame2D(const THooksFrame2D& hooks) { frame_ = hooks; }
  bool HayFrame2D() const { return frame_.owner != nullptr; }
  TAForm_VeduzIZU* GetForm() const { return form_; }

  void Invalidate(TTipoInvalidate* t) override;
  void InvalidateAll(TTipoInvalidate* t) override;
  void CalculaWH_Window() override;
  void GetPorcentajeZoomStr(DString& text) const override;
  // The base keeps the value; the frame moves its scale control.
  void ActuEscala(double e) override;
  void Realizando_Select() override;
  void Realizado_Select(const TRectIG& r, const TPointIG& p) override;
  void Realizando_Zoom_Window(const TRectIG& r, bool valid) override;
  void Realizado_Zoom_Ventana(bool zoomed) override;
  void Empila_Vista_Previa() override;
  void Anima_ZoomWindow(const TRectIG& r) override;

 private:
  TAForm_VeduzIZU* form_;
  THooksFrame2D frame_;
};
