#include "ui/controls/zoomscrolls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/maths/transf.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/asyncinput.h"

namespace {

constexpr double kGananciaCentroDrag = -0.01;   // pixels per ms per pixel from the anchor
constexpr float kMinDistanciaDedos = 1.0f;
constexpr double kRapidezMax = 2.0;             // pixels per ms
constexpr double kUmbralLanzamiento = 0.1;
constexpr double kCosenoCambio = 0.5;
constexpr double kParadaSinPaso = 1000.0;
constexpr double kPasoMax = 300.0;
constexpr double kGiroParado = 0.00001;
constexpr int kFriccionDefecto = 40;
constexpr int kAlfaZoomVentana = 51;
constexpr int kGrosorMarcaCentro = 8;
constexpr float kRadioMarcaCentro = 24.0f;

vector2D Vec(const TPointIG& p) { return {double(p.x), double(p.y)}; }

bool EsNulo(const vector2D& v) { return v.x == 0.0 && v.y == 0.0; }

}  // namespace

TZoomScrolls::TZoomScrolls() {}

void TZoomScrolls::Realizando_Panning2(const vector2D& d, bool inProgress, TTipoInvalidate* inv) {
  Realizando_Panning3(vector3D(d.x, d.y, 0.0), inProgress, inv);
}

void TZoomScrolls::GetMouseStateNOW(bool& leftDown, TPointIG& cursor, double& now) {
  const platform::vcl::TAsyncInput& input = platform::vcl::AsyncInput();
  leftDown = input.KeyDown(platform::vcl::VK_LBUTTON);
  int x, y;
  input.CursorPos(x, y);
  cursor = TPointIG(x, y);
  now = GetTickCountAdvD();
}

void TZoomScrolls::Mueve(const vector2D& d, bool inProgress, TTipoInvalidate* inv) {
  posicion_scroll -= d;
  rect_imagen.Desplaza(int32_t(d.x), int32_t(d.y));
  Realizando_Panning2(d, inProgress, inv);
}

// ======== pointer ========

void TZoomScrolls::LButtonDown(int pointer, const TPointIG& p, double, TModoScrolls mode) {
  const double now = GetTickCountAdvD();
  modo = mode != kNinguno ? mode : modo_defecto;
  inercia_activa = false;
  inercia_cancelada = false;
  velocidad = vector2D(0, 0);
  rapidez = 0;
  giro_acumulado = 0;
  if (pointer == 1) {
    modo = kMultitouch;
    toque1 = ultimo_punto;
    toque2 = Vec(p);
  }
  switch (modo) {
    case kPanning:
    case kGiro:
    case kPanning3D: {
      ultimo_punto = inicio_drag = Vec(p);
      t_ultimo_move = now;
      num_moves = 0;
      retardo_inicio_inercia = -11.0;
      bool left;
      double t;
      GetMouseStateNOW(left, ultimo_cursor, t);
      t_ultima_muestra = now;
      break;
    }
    case kZoomVentana:
    case kSeleccion:
      ancla = p;
      if (modo_defecto == kSeleccion) rect_select = TRectIG(p.x, p.y, p.x, p.y);
      break;
    case kCentroDrag:
      ancla = p;
      inercia_activa = true;
      t_ultimo_paso = now;
      velocidad = vector2D(0, 0);
      break;
    default:
      break;
  }
}

bool TZoomScrolls::PasoMultitouch(const vector2D& first, const vector2D& second) {
  const vector2D viejo = toque2 - toque1;
  const vector2D nuevo = second - first;
  const float lenViejo = float(viejo.norma());
  if (lenViejo < kMinDistanciaDedos) return false;
  const float escala = float(nuevo.norma()) / lenViejo;
  const vector2D shift = (first + second) * 0.5 - (toque1 + toque2) * 0.5;
  // atan2 jumps by a full turn where the fingers cross the -x direction; a
  // small turn there must stay small, or the view's dead zone is skipped.
  const float kPi = float(M_PI);
  float giro = float(std::atan2(nuevo.y, nuevo.x)) - float(std::atan2(viejo.y, viejo.x));
  if (giro > kPi) giro -= 2 * kPi;
  if (giro < -kPi) giro += 2 * kPi;
  const vector2D rot(giro, 0.0);
  Realizando_Multitouch(escala, shift, rot);
  Realizando_GirosA(rot, true);
  toque1 = first;
  toque2 = second;
  return true;
}

bool TZoomScrolls::MouseMove(int pointer, const TPointIG& p, bool held, TModoScrolls mode, bool inertial, double) {
  const double now = GetTickCountAdvD();
  boton_pulsado = held;
  if (modo != kMultitouch) modo = mode != kNinguno ? mode : modo_defecto;

  if (pointer == 1 && modo != kMultitouch) {
    modo = kMultitouch;
    toque1 = ultimo_punto;
    toque2 = Vec(p);
    tick_ultimo_gesto = GetTickCountAdv();
    return true;
  }
  if (modo == kMultitouch) {
    vector2D first = toque1, second = toque2;
    if (pointer == 0)
      first = Vec(p);
    else if (pointer == 1)
      second = Vec(p);
    else
      return false;
    if (PasoMultitouch(first, second)) {
      Actualiza_Scrolls();
      tick_ultimo_gesto = GetTickCountAdv();
    }
    return true;
  }
  if (!held) return false;

  switch (modo) {
    case kPanning: {
      if (!(inicio_drag.x > kSinDrag)) return false;
      const vector2D d = Vec(p) - ultimo_punto;
      ultimo_punto = Vec(p);
      num_moves++;
      if (!inertial || inercia_cancelada) {
        Mueve(d, true, nullptr);
        ultimo_pan = d;
        t_ultimo_move = now;
        Actualiza_Scrolls();
        tick_ultimo_gesto = GetTickCountAdv();
        return true;
      }
      // The timer moves the view from sampled cursor motion.
      t_ultimo_move = now;
      if (inercia_activa) return false;
      t_ultimo_paso = now;
      inercia_activa = true;
      retardo_inicio_inercia = -11.0;
      t_inicio_inercia = now;
      return false;
    }
    case kGiro:
      Realizando_GirosA(Vec(p) - ultimo_punto, false);
      ultimo_punto = Vec(p);
      Actualiza_Scrolls();
      return false;
    case kPanning3D: {
      const vector2D d = Vec(p) - ultimo_punto;
      ultimo_punto = Vec(p);
      Realizando_Panning3(vector3D(0.0, 0.0, -float(d.y)), true, nullptr);
      Actualiza_Scrolls();
      return false;
    }
    case kZoomVentana: {
      if (!idc) return false;
      rect_zoom_ventana = TRectIG(ancla, p);
      if (pinta_rect_moviendo) {
        idc->SetPen(TColorIG(0, 0, 0), 1);
        idc->Rectangle_Vacio(rect_zoom_ventana);
      }
      const bool valid =
          rect_zoom_ventana.Width() >= kMinZoomVentana && rect_zoom_ventana.Height() >= kMinZoomVentana;
      Realizando_Zoom_Window(rect_zoom_ventana, valid);
      tick_ultimo_gesto = GetTickCountAdv();
      return true;
    }
    case kSeleccion:
      if (!idc) return false;
      rect_select = TRectIG(ancla, p);
      Realizando_Select();
      return true;
    case kCentroDrag:
      velocidad = Vec(p - ancla) * kGananciaCentroDrag;
      inercia_activa = true;
      return true;
    default:
      return false;
  }
}

bool TZoomScrolls::LButtonUp(int, const TPointIG& p, int clickTolerance, bool inertial) {
  boton_pulsado = false;
  bool result = false;
  switch (modo) {
    case kPanning:
      // The glide goes on; the drag stays recorded.
      if (inertial && inercia_activa && !inercia_cancelada) return false;
      if (inicio_drag.x > kSinDrag) {
        const vector2D d1 = Vec(p) - ultimo_punto;
        const vector2D d2 = Vec(p) - inicio_drag;
        // The offset follows the last bit, the view does not.
        if (!EsNulo(d1)) {
          posicion_scroll -= d1;
          Actualiza_Scrolls();
        }
        const bool moved = std::abs(int32_t(d2.x)) > clickTolerance || std::abs(int32_t(d2.y)) > clickTolerance;
        if (moved) {
          result = true;
          if (inertial && !inercia_cancelada && !inercia_activa && rapidez > kUmbralLanzamiento) {
            const double now = GetTickCountAdvD();
            t_ultimo_paso = t_inicio_inercia = now;
            retardo_inicio_inercia = -11.0;
            ActivaPanningInercial(0, now, velocidad);
            return true;
          }
        }
        Realizado_Panning(moved);
      }
      inicio_drag.x = kSinDrag;
      break;
    case kMultitouch:
      modo = kNinguno;
      Realizado_Panning(true);
      break;
    case kZoomVentana: {
      TRectIG r(ancla, p);
      result = ZoomWindow(r, true, true, nullptr, true);
      Realizado_Zoom_Ventana(result);
      break;
    }
    case kSeleccion:
      rect_select = TRectIG(ancla, p);
      Realizado_Select(rect_select, p);
      break;
    case kCentroDrag:
      modo = kNinguno;
      inercia_activa = false;
      break;
    default:
      break;
  }
  return result;
}

// ======== inertia ========

void TZoomScrolls::ActivaPanningInercial(int, double, const vector2D&) {
  inercia_activa = true;
  Calcula_Deceleracion();
}

void TZoomScrolls::Calcula_Deceleracion() {
  // Without speed there is no direction to brake along.
  if (!(rapidez > 0)) {
    deceleracion = vector2D(0, 0);
    return;
  }
  const vector2D u = velocidad / rapidez;
  if (rapidez > kRapidezMax) {
    velocidad = u * kRapidezMax;
    rapidez = float(kRapidezMax);
  }
  const int friccion = Config ? int(Config->Friction_Inertial_Panning) : kFriccionDefecto;
  deceleracion = u * -1.0 * (4.0 * friccion + 200.0) * 0.001 * 0.001;
}

void TZoomScrolls::ParaInercia() {
  inercia_activa = false;
  velocidad = vector2D(0, 0);
  rapidez = 0;
  Realizado_Panning(true);
}

void TZoomScrolls::TimerPanningInercia(double now, double minimumStep) {
  const bool siguiendo = modo != kCentroDrag;
  if (siguiendo) {
    if (retardo_inicio_inercia < -1.0) retardo_inicio_inercia = now - t_inicio_inercia;
    bool left;
    TPointIG cursor;
    double t;
    GetMouseStateNOW(left, cursor, t);
    if (left || ultimo_boton) {
      const TPointIG d = cursor - ultimo_cursor;
      float dt = float(t - t_ultima_muestra);
      ultimo_cursor = cursor;
      t_ultima_muestra = t;
      ultimo_boton = left;
      dt = std::max(dt, float(minimumStep));
      if (dt > 1.0f && (d.x != 0 || d.y != 0)) {
        const vector2D v(d.x / dt, d.y / dt);
        const double s = v.norma();
        bool invertido = false;
        if (rapidez > 0.001) {
          const double c = (v / s) * (velocidad / rapidez);
          invertido = c < kCosenoCambio;
          if (c < 0) {
            // Dragged back against the glide: the rest of the drag pans directly.
            inercia_activa = false;
            inercia_cancelada = true;
            return;
          }
        }
        if (s > rapidez || invertido) {
          velocidad = v;
          rapidez = float(s);
          Calcula_Deceleracion();
        }
      }
    }
  }

  double elapsed = now - t_ultimo_paso;
  if (elapsed > kParadaSinPaso) {
    ParaInercia();
    return;
  }
  if (elapsed < 1.0) return;
  if (elapsed > kPasoMax) elapsed = kPasoMax;

  if (siguiendo) {
    const vector2D viejo = velocidad;
    velocidad += deceleracion * elapsed;
    rapidez = float(velocidad.norma());
    if (viejo * velocidad < kGiroParado) {
      ParaInercia();
      return;
    }
  }
  // The owner repaints after its timer, not from inside the step.
  TTipoInvalidate inv;
  inv.ignorar_repintado = true;
  Mueve(velocidad * elapsed, false, &inv);
  Actualiza_Scrolls();
  t_ultimo_paso = now;
}

// ======== scroll bars ========

void TZoomScrolls::Actualiza_Scrolls() {
  Obten_Extension_Imagen();
  Obten_Tamanyo_Viewport();
  const double ih = rect_imagen.Height(), iw = rect_imagen.Width();
  if (ih <= 0) return;
  const double vh = rect_viewport.Height(), vw = rect_viewport.Width();

  const double rangeV = ih - vh;
  const double pageV = vh / ih;
  double posV = rangeV > 0 ? (rect_viewport.top - rect_imagen.top) / rangeV : 0.0;
  posV = std::clamp(posV, 0.0, 1.0);

  const double rangeH = iw - vw;
  const double pageH = vw / std::max(iw, 0.000001);
  double posH = rangeH > 0 ? (rect_viewport.left - rect_imagen.left) / rangeH : 0.0;
  posH = std::clamp(posH, 0.0, 1.0);

  guarda_scroll = true;
  if (func_scrolls) func_scrolls(data_func_scrolls, float(posH), float(pageH), float(posV), float(pageV));
  ActuScrollV(posV, pageV);
  ActuScrollH(posH, pageH);
  guarda_scroll = false;
}

void TZoomScrolls::MovidoScroll(double position, bool vertical) {
  if (guarda_scroll) return;
  Obten_Tamanyo_Viewport();
  const int32_t range = vertical ? std::max(0, rect_imagen.Height() - rect_viewport.Height())
                                 : std::max(0, rect_imagen.Width() - rect_viewport.Width());
  const int32_t target = int32_t(position * range);
  // The image's edge goes target pixels before the viewport's.
  const int32_t delta = vertical ? -target - (rect_imagen.top - rect_viewport.top)
                                 : -target - (rect_imagen.left - rect_viewport.left);
  const vector2D d = vertical ? vector2D(0, delta) : vector2D(delta, 0);
  Mueve(d, true, nullptr);
  Realizado_Panning(true);
}

void TZoomScrolls::MovidoScrollH(double position) { MovidoScroll(position, false); }
void TZoomScrolls::MovidoScrollV(double position) { MovidoScroll(position, true); }

void TZoomScrolls::DisableScrolls(int which) {
  if (which & 1) ActuScrollV(0.0, -1.0);
  if (which & 2) ActuScrollH(0.0, -1.0);
}

void TZoomScrolls::Recalcula_Topleft() {
  vector2D pixel;
  zooms_cvar(centro_zoom, pixel);
  posicion_scroll -= Vec(rect_viewport.Centro()) - pixel;
}

// ======== zooms and pans ========

bool TZoomScrolls::ZoomWindow(TRectIG& r, bool checkMinimum, bool animate, TTipoInvalidate* inv, bool pushPrevious) {
  Obten_Tamanyo_Viewport();
  if (checkMinimum && (r.Width() < kMinZoomVentana || r.Height() < kMinZoomVentana)) return false;
  r.Crece_Copiando_Aspecto(rect_viewport);
  if (r.Width() < 2) return false;
  if (pushPrevious) Empila_Vista_Previa();
  if (animate) Anima_ZoomWindow(r);
  const float factor = float(rect_viewport.Width()) / float(r.Width());
  zooms_cvar_inv(r.Centro(), centro_zoom);
  TTipoInvalidate sinRepintar;
  sinRepintar.ignorar_repintado = true;
  Modifica_Escala(factor, &sinRepintar);
  PosicionaP(vector3D(centro_zoom.x, centro_zoom.y, 0.0), nullptr, -1.0f, inv);
  return true;
}

void TZoomScrolls::ZoomProp(float factor, const TPointIG* pixel, bool pushPrevious) {
  Obten_Tamanyo_Viewport();
  const TPointIG c = rect_viewport.Centro();
  if (!pixel) {
    if (pushPrevious) Empila_Vista_Previa();
    Modifica_Escala(float(1.0 / factor), nullptr);
    return;
  }
  const TPointIG& p = *pixel;
  TRectIG r(p.x, p.y, p.x, p.y);
  r.Inflate(int32_t((rect_viewport.Width() / 2) * factor), int32_t((rect_viewport.Height() / 2) * factor));
  r.Desplaza(int32_t((c.x - p.x) * factor), int32_t((c.y - p.y) * factor));
  ZoomWindow(r, false, false, nullptr, pushPrevious);
}

void TZoomScrolls::Desplaza(const TPointIG& d) {
  Mueve(Vec(d), true, nullptr);
  Realizado_Panning(true);
  Actualiza_Scrolls();
}

void TZoomScrolls::Tecla_Flecha(float fraction, int dx, int dy) {
  if (fraction < 0) fraction = 0.25f;
  Obten_Tamanyo_Viewport();
  const float step = float((rect_viewport.Width() + rect_viewport.Height()) / 2) * fraction;
  Desplaza(TPointIG(int32_t(step * dx), int32_t(step * dy)));
}

void TZoomScrolls::Panning_a_Punt_Central(const TPointIG& p) {
  Obten_Tamanyo_Viewport();
  const vector2D v(p.x - rect_viewport.Width() / 2.0, p.y - rect_viewport.Height() / 2.0);
  Mueve(-v, true, nullptr);
  Realizado_Panning(true);
  Actualiza_Scrolls();
}

void TZoomScrolls::Calcula_Rect_Minatura(const TRectIG& box, TRectIG& imageOut, TRectIG& viewOut, const TRectIG&) {
  imageOut = box;
  if (rect_imagen.Width() < 1 || rect_imagen.Height() < 1 || box.Width() < 1 || box.Height() < 1) return;
  const double sx = double(box.Width()) / rect_imagen.Width();
  const double sy = double(box.Height()) / rect_imagen.Height();
  if (sx > sy)
    imageOut.right = int32_t(rect_imagen.Width() * sy);
  else
    imageOut.bottom = int32_t(rect_imagen.Height() * sx);
  TTransformacionRects(rect_imagen, imageOut).Trans(rect_viewport, viewOut);
}

// ======== feedback ========

void TZoomScrolls::Pinta_Elementos_ZoomScrooll(const TColorIG& outline) {
  if (!boton_pulsado || !idc) return;
  if (modo_defecto == kZoomVentana) {
    const TRectIG& r = rect_zoom_ventana;
    const bool valid = r.Width() >= kMinZoomVentana && r.Height() >= kMinZoomVentana;
    if (valid && idc->AdvRenderizer_Enabled()) {
      idc->SetBrush(TColorIG(0, 0, 255));
      idc->RectangleA(r, kAlfaZoomVentana);
    } else if (valid && IDC::AlphaBlend_Enabled()) {
      idc->SetBrush(TColorIG(0, 0, 255));
      const TPointIG esquinas[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
      idc->AlphaBlend_Polygon_i(esquinas, 4, kAlfaZoomVentana);
    }
    idc->SetPen(outline, valid ? 2 : 1);
    idc->Rectangle_Vacio(r);
  }
  if (modo == kCentroDrag) {
    if (TDibIG* dib = GetImageCenterDrag()) {
      TRectIG src = dib->Rect();
      TRectIG dst = src;
      dst.Set_Center(ancla);
      idc->StretchDIBits(dst, src, *dib, platform::gdi::SRCCOPY);
    } else {
      idc->SetPen(TColorIG(153, 153, 153), kGrosorMarcaCentro);
      idc->Circle(ancla, kRadioMarcaCentro);
    }
  }
}
