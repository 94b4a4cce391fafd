// Moving the main map view's camera: placing a point at a pixel, fitting a
// rectangle, pans, turns and tilts, the 3D modes, animated moves, saved
// views, and the suspension of the moving map after a manual move.
#include <cmath>
#include <cstdlib>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geocoords.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"

namespace {

TServiciosVornalis g_servicios;

// A centre-pixel animation lasts this long whatever its length.
constexpr uint32_t kDuracionAnimCentro = 3000;  // ms
// A pan without its end is dropped after this long.
constexpr uint32_t kMaxPanning = 20000;  // ms

bool SuavizaCamara() { return Config ? bool(Config->Smooth_Camera_Pannings) : true; }
int TiempoRecentrar() { return Config ? int(Config->Time_To_Recenter) : -1; }
bool Vista2DOpenGL() { return Config ? bool(Config->View2DOpenGL_) : true; }

vector2D Vec(const TPointIG& p) { return vector2D(p.x, p.y); }

}  // namespace

void SetServiciosVornalis(const TServiciosVornalis& s) { g_servicios = s; }
const TServiciosVornalis& ServiciosVornalis() { return g_servicios; }

// ---- positioning ----

void IDC_Vornalis::PosicionaP(const vector3D& v, const TPointIG* px, float s, TTipoInvalidate* inv) {
  centro = v;
  if (Escala() == 0) return;
  if (s > 0) escala = s;  // the zoom limits are not applied here
  if (modo_3D != 2) centro.z = 0;
  Calcula_Dist_Ojo();
  Calcula_Ojo();
  if (px) {
    if (!(*px == centro_pixel)) centro_pixel = *px;
  } else {
    centro_pixel = GetClientRect().Centro();
  }
  Calcula_Matrices();
  if (TTipoInvalidate::IgnoreRepaint(inv)) return;
  Obten_Extension_Imagen();
  Actualiza_Scrolls();
  Invalidate(inv);
  ActuEscala(escala);
}

void IDC_Vornalis::Posiciona(const TPuntoCoord& c, const TPointIG& px, float s, TTipoInvalidate* inv) {
  const TProyeccion* proy = Proyeccion();
  vector3D v;
  if (!proy || !proy->Coords_a_Proyeccion(c, v, -1)) return;
  PosicionaP(v, &px, s, inv);
}

void IDC_Vornalis::Posiciona_Centro_y_Escala(const TPuntoCoord& c, float s) {
  Posiciona(c, GetClientRect().Centro(), s, InvTodo);
}

bool IDC_Vornalis::Get_Centro_y_Escala(TPuntoCoord& c, float& s) {
  s = 0;
  if (!Proyeccion()) return false;
  s = Escala();
  c = GetCoordCenter();
  return true;
}

void IDC_Vornalis::Posiciona_Coord_Visible(const TPuntoCoord& c) {
  const int32_t fuera = int32_t(kPixelNoVisible);
  TPointIG p(fuera, fuera);
  cvar(c, p);
  if (!Punto_Visible(p, 0)) Posiciona_Centro_y_Escala(c, Escala());
}

void IDC_Vornalis::Set_Rect_Vista(const TRectCoord& r, bool margen) {
  TPuntoCoord posicion;
  double w, h;
  if (const TProyeccion* proy = ProyeccionPropia()) {
    TRectIGd p;
    if (!proy->Coords_a_Proyeccion(r, p, -1)) return;
    if (!proy->Proyeccion_a_Coords(vector2D((p.left + p.right) / 2, (p.top + p.bottom) / 2), posicion, -1)) return;
    w = std::fabs(p.Width());
    h = std::fabs(p.Height());
  } else {
    if (!r.PuntoCentral(posicion)) return;
    w = r.Ancho();
    h = r.Alto();
  }
  Obten_Tamanyo_Viewport();
  const double W = std::max(1.0, double(TZoomScrolls::rect_viewport.Width()));
  const double H = std::max(1.0, double(TZoomScrolls::rect_viewport.Height()));
  if (w < 1 && h < 1) return;
  double s = w < 1 ? H / h : (h < 1 ? W / w : std::min(W / w, H / h));
  if (margen) s *= 0.9;
  Posiciona_Centro_y_Escala(posicion, float(s));
  Invalidate(nullptr);
}

// ---- animated moves ----

void IDC_Vornalis::Posiciona_Anim(const TPuntoCoord& c, const TPointIG& destino, float s, TTipoInvalidate* inv,
                                  int flags) {
  TPointIG p = destino;
  const uint32_t ahora = GetTickCountAdv();
  TAnimadorCentroPixels& a = animador_centro;
  if (SuavizaCamara() && (flags & 1)) {
    if (!(p == centro_pixel)) {
      if (!a.activo || !(a.destino_pixel == p)) {
        a.t_inicio = a.t_ultimo = ahora;
        a.pixeles_por_ms = (Vec(p) - Vec(centro_pixel)) * (1.0 / kDuracionAnimCentro);
        a.actual = Vec(centro_pixel);
        a.destino = Vec(p);
        a.destino_pixel = p;
        a.activo = true;
      } else {
        EvTimer_Posiciona_Anim();
      }
      p = TPointIG(int32_t(a.actual.x), int32_t(a.actual.y));
    } else {
      a.activo = false;
    }
  }
  TAnimadorZooms& z = animador_zoom;
  if (s < 0) z.estado = 0;
  if ((flags & 2) && s > 0.01f) {
    const float e = Escala();
    if (std::fabs(e - s) > 0.0001f) {
      if (z.estado == 0) {
        z.t_ultimo = int(ahora);
        z.actual = e;
      }
      z.estado = e < s ? 1 : -1;
      z.destino = s;
      EvTimer_Posiciona_Anim();
      s = z.actual;
    } else {
      z.estado = 0;
    }
  }
  Posiciona(c, p, s, inv);
}

bool IDC_Vornalis::EvTimer_Posiciona_Anim() {
  bool animado = false;
  const uint32_t ahora = GetTickCountAdv();
  TAnimadorZooms& z = animador_zoom;
  if (z.estado != 0) {
    animado = true;
    const int dt = int(ahora) - z.t_ultimo;
    if (dt > 0) {
      z.t_ultimo = int(ahora);
      // About a factor e per second, whatever the timer's period.
      const float k = 1.0f + 0.001f * float(dt);
      if (z.estado == 1) {
        z.actual *= k;
        if (z.actual >= z.destino) z.actual = z.destino, z.estado = 0;
      } else {
        z.actual /= k;
        if (z.actual <= z.destino) z.actual = z.destino, z.estado = 0;
      }
    }
  }
  TAnimadorCentroPixels& a = animador_centro;
  if (!a.activo) return animado;
  const uint32_t transcurrido = ahora - a.t_inicio;
  bool pasado = false;
  if (transcurrido < kDuracionAnimCentro) {
    const uint32_t dt = ahora - a.t_ultimo;
    a.t_ultimo = ahora;
    const vector2D paso = a.pixeles_por_ms * double(dt);
    a.actual = a.actual + paso;
    const vector2D falta = a.destino - a.actual;
    pasado = falta.x * paso.x + falta.y * paso.y < 0;
  }
  if (transcurrido >= kDuracionAnimCentro || pasado) {
    a.actual = a.destino;
    a.activo = false;
  }
  return true;
}

// ---- panning ----

void IDC_Vornalis::Realizando_Panning3(const vector3D& d, bool enCurso, TTipoInvalidate* inv) {
  if (std::fabs(escala) < 1e-6f) return;
  const double m = 1.0 / escala;
  // Screen y grows downwards; the bearing turns the screen into world axes.
  const vector2D v = TMatriz3Giro(rumbo_efectivo) * vector2D(d.x * m, -d.y * m);
  centro.x -= v.x;
  centro.y -= v.y;
  centro.z -= d.z * m;
  Calcula_Ojo();
  const vector2D total = ultimo_punto - inicio_drag;
  if (panning != enCurso) SetPanning(enCurso);
  vista_modificada = true;
  Invalidate(inv);
  const auto grande = [](double x) { return std::abs(TruncaPixel(x)) > 5; };
  if (grande(d.x) || grande(d.y) || grande(d.z) || grande(total.x) || grande(total.y))
    DesactivaTemp_ModoDesplaza_RivezoRud(1);
}

void IDC_Vornalis::SetPanning(bool p) {
  if (p && !panning) inicio_panning = GetTickCountAdv();
  panning = p;
}

void IDC_Vornalis::Realizado_Panning(bool repintar) {
  panning = false;
  vista_modificada = true;
  if (repintar) Invalidate(nullptr);
  if (inicio_drag.x > kSinDrag) {
    const vector2D total = ultimo_punto - inicio_drag;
    if (std::fabs(total.x) > 20 || std::fabs(total.y) > 20) DesactivaTemp_ModoDesplaza_RivezoRud(1);
  }
  // Over terrain the target comes to rest on the ground under the centre
  // pixel.
  if (modo_3D != 2 || !servidor_alturas || !servidor_alturas->FillAltsHayDems() || !Proyeccion()) return;
  Calcula_Matrices();
  TPuntoCoord suelo;
  vector3D v;
  if (!servidor_alturas->GetCoordsPantallaSuperf(centro_pixel, suelo) || !Coord_a_Proy(suelo, v)) return;
  centro = v;
  const double zp = ConfigVista().Z_Proportion;
  const double dx = ojo.x - centro.x, dy = ojo.y - centro.y, dz = (ojo.z - centro.z) * zp;
  dist_ojo = std::sqrt(dx * dx + dy * dy + dz * dz);
  Calcula_Escala_de_Dist_Ojo();
  Calcula_Ojo();
  ActuEscala(escala);
}

bool IDC_Vornalis::IsPanning() {
  if (panning && uint32_t(GetTickCountAdv() - inicio_panning) > kMaxPanning) {
    // A lost mouse release must not keep the view in its pan state.
    panning = false;
    RegistraComun("IDC_Vornalis::IsPanning > 20 seg, force panning = false");
  }
  return panning || inercia_activa || modo == kMultitouch;
}

TDibIG* IDC_Vornalis::GetImageCenterDrag() {
  return g_servicios.CargaSkin ? g_servicios.CargaSkin("StaticCenterDrag.png") : nullptr;
}

void IDC_Vornalis::DesactivaTemp_ModoDesplaza_RivezoRud(int tipo) {
  desactivado_moving_map |= tipo == 1 ? 3 : tipo;
  const int t = TiempoRecentrar();
  const double segundos = t < 0.1 ? 100000.0 : double(t);
  TTemps64_UTC ahora;
  ahora.Set_Ahora();
  fin_desactivado_moving_map = TTemps64_UTC(ahora.Segs1970() + segundos);
}

// ---- rotation, tilt and 3D ----

void IDC_Vornalis::Realizando_GirosA(const vector2D& d, bool radianes) {
  vector2D a = d;
  if (!radianes) {
    a = vector2D(d.x / 300, d.y / 300);  // 300 pixels a radian
  } else if (modo_3D == 0) {
    // A dead zone before a two-finger turn rotates the plan view.
    giro_acumulado += float(a.x);
    if (std::fabs(giro_acumulado) < 0.3f) return;
  }
  IncreAngloVista(float(a.x));
  if (modo_3D != 0) {
    angulo_x += float(a.y);
    Revisa_Topes_angulo_X();
  }
  Calcula_Ojo();
  Modifica_Escala(1.0f, nullptr);
  DesactivaTemp_ModoDesplaza_RivezoRud(12);
}

void IDC_Vornalis::Realizando_Multitouch(float factor, const vector2D&, const vector2D&) {
  Modifica_Escala(factor, nullptr);
  DesactivaTemp_ModoDesplaza_RivezoRud(2);
}

void IDC_Vornalis::SetRumboVista(float r) { rumbo = float(Normaliza_AnguloRad(r)); }

void IDC_Vornalis::IncreAngloVista(float d) { rumbo = float(Normaliza_AnguloRad(rumbo + d)); }

void IDC_Vornalis::IncreAngloVista3Dx(float d) {
  angulo_x += d;
  Revisa_Topes_angulo_X();
}

void IDC_Vornalis::Revisa_Topes_angulo_X() {
  if (angulo_x > 1.39f) angulo_x = 1.39f;
  if (angulo_x < 0) angulo_x = 0;
}

void IDC_Vornalis::Set_Vista_3D(int modo, TPuntoCoord& ojo_pos, TPuntoCoord& objetivo, float rumbo_vista,
                                float inclinacion) {
  const TProyeccion* proy = Proyeccion();
  if (!proy) return;
  vector3D e, c;
  if (!proy->Coords_a_Proyeccion(ojo_pos, e, -1) || !proy->Coords_a_Proyeccion(objetivo, c, -1)) return;
  modo_3D = modo;
  angulo_x = inclinacion;
  SetRumboVista(rumbo_vista);
  ojo = e;
  centro = c;
  const double dx = e.x - c.x, dy = e.y - c.y, dz = e.z - c.z;
  dist_ojo = std::sqrt(dx * dx + dy * dy + dz * dz);
  Calcula_Escala_de_Dist_Ojo();
  Modifica_Escala(1.0f, nullptr);
  // The eye follows from target, distance, bearing and tilt.
  Calcula_Ojo();
  Calcula_Matrices();
  Obten_Extension_Imagen();
  Actualiza_Scrolls();
  Invalidate(nullptr);
  ActuEscala(escala);
}

void IDC_Vornalis::Cancela_Vista_3D(bool plano) {
  RegistraComun("---> Salimos del modo 3D");
  modo_3D = plano ? 0 : 1;
  if (Config) Config->Preferred_3Dmode = modo_3D;
  const float z = float(centro.z);
  if (z > 0) {
    centro.z -= z;
    ojo.z -= z;
  }
  if (dist_ojo < dist_ojo_min) dist_ojo = dist_ojo_min;
  if (ojo.z < dist_ojo_min) ojo.z = dist_ojo_min;
  Calcula_Matrices();
  if (idc_opengl) idc_opengl->Cierra_OpenGL();
  if (!Vista2DOpenGL()) active3D = false;
}

// ---- saved views ----

void IDC_Vornalis::Guarda_Vista(TVistaIDC& vista) {
  TInterfaceGraficoCVAR::Guarda_Vista(vista);
  auto* v = dynamic_cast<TVistaIDVira*>(&vista);
  if (!v) return;
  v->rect_imagen = rect_imagen;
  v->escala = escala;
  v->dist_ojo = dist_ojo;
  v->rumbo = rumbo;
  v->rumbo_efectivo = rumbo_efectivo;
  v->angulo_imagen = angulo_imagen;
  v->modo_3D = modo_3D;
  v->angulo_x = angulo_x;
  v->centro = centro;
  if (const TProyeccion* p = Proyeccion())
    v->proyeccion = *p;
  else
    v->proyeccion = TProyeccion();
  v->rect_imagen_pix = TZoomScrolls::rect_imagen;
  v->posicion_scroll = posicion_scroll;
  v->centro_zoom = centro_zoom;
  v->rect_viewport = rect_viewport;
  v->rect_zoom_ventana = rect_zoom_ventana;
}

void IDC_Vornalis::Restaura_Vista(TVistaIDC& vista) {
  TInterfaceGraficoCVAR::Restaura_Vista(vista);
  auto* v = dynamic_cast<TVistaIDVira*>(&vista);
  if (!v) return;
  // Nothing is recomputed: the eye and the 4x4 matrices wait for the next
  // camera change or matrix build.
  rect_imagen = v->rect_imagen;
  escala = float(v->escala);
  dist_ojo = v->dist_ojo;
  rumbo = float(v->rumbo);
  rumbo_efectivo = float(v->rumbo_efectivo);
  angulo_imagen = float(v->angulo_imagen);
  modo_3D = v->modo_3D;
  angulo_x = v->angulo_x;
  TZoomScrolls::rect_imagen = v->rect_imagen_pix;
  posicion_scroll = v->posicion_scroll;
  centro_zoom = v->centro_zoom;
  rect_viewport = v->rect_viewport;
  rect_zoom_ventana = v->rect_zoom_ventana;
  centro = v->centro;
  Set_Proyeccion(v->proyeccion);
}
