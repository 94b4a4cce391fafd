// The camera of the main map view: scale and eye distance, the eye, the
// matrices of the three view modes, the per-row scale parameters and the
// 4x4 OpenGL mode.
#include "foundation/drawing/vornalis/idc_vornalis.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/distancias.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idcopengl.h"
#include "model/config/config.h"

namespace {

// The settings of the camera. The field of view and the vertical
// exaggeration come from the view services, as the view context's own eye
// distance does, so both sides always use the same values.
float Fov() { return ConfigVista().Fov_Perspective_Angle; }
float ZProporcion() { return ConfigVista().Z_Proportion; }
// As the settings' own inverse: 0 for a proportion of 0.
float ZProporcionInversa() {
  const float z = ZProporcion();
  return std::fabs(z) > 1e-7f ? 1.0f / z : 0.0f;
}
float MaxZoomOut() { return Config ? float(Config->Max_Zoom_Out) : 0.00002f; }
float MaxZoomIn() { return Config ? float(Config->Max_Zoom_In) : 50.0f; }
bool Niebla3D() { return Config ? int(Config->Use_3D_Fog) != 0 : true; }

// The screen row of a ground point through a 2D homogeneous matrix,
// truncated; a point at w = 0 gives a saturated row rather than undefined
// behaviour.
int FilaSuelo(const TMatriz3& m, const vector2D& p) {
  const vector3D q = m * vector3D(p.x, p.y, 1.0);
  return TruncaPixel(q.y / q.z);
}

}  // namespace

// ---- matrix classes ----

TMatriz4Exp2D::TMatriz4Exp2D(const TMatriz3& m3) { Lee_SubMatrix3(m3, 0, 0); }

TMatriz311toPant::TMatriz311toPant(const TRectIG& r, bool invertirY) {
  const float cx = float(r.left + r.right) / 2.0f;
  const float cy = float(r.top + r.bottom) / 2.0f;
  (*this)(0, 0) = cx;
  (*this)(0, 2) = cx;
  (*this)(1, 1) = invertirY ? -cy : cy;
  (*this)(1, 2) = cy;
}

TMatriz411toPant::TMatriz411toPant(const TRectIG& r, bool escalarZ, bool invertirY) {
  Lee_SubMatrix3(TMatriz311toPant(r, invertirY), 0, 0);
  if (escalarZ) (*this)(2, 2) = (*this)(0, 0);
}

// ---- construction ----

IDC_Vornalis::IDC_Vornalis() {
  dist_ojo = 300.0;
  altura_suelo_ojo = 0;
  ojo = vector3D(0, 0, 0);
  centro = vector3D(0, 0, 0);
  escala_var_bits = 16;
  modo_3D = 0;
  TZoomScrolls::idc = this;
}

IDC_Vornalis::~IDC_Vornalis() = default;

// ---- scale and camera ----

void IDC_Vornalis::Modifica_Escala(float factor, TTipoInvalidate* inv) {
  escala *= factor;
  if (topes_escala) {
    const float fuera = MaxZoomOut();
    tope_zoom_out = fuera > escala;
    if (tope_zoom_out) escala = fuera;
    const float dentro = MaxZoomIn();
    tope_zoom_in = escala > dentro;
    if (tope_zoom_in) escala = dentro;
  } else {
    tope_zoom_out = tope_zoom_in = false;
  }
  Calcula_Dist_Ojo();
  Calcula_Ojo();
  vista_modificada = true;
  Invalidate(inv);
  ActuEscala(escala);
}

void IDC_Vornalis::Calcula_Dist_Ojo() {
  if (escala < 1e-8f) return;
  if (tope_zoom_in && modo_3D == 2) {
    // At the closest zoom of the real 3D view the eye sits on the target.
    dist_ojo = 0;
    Calcula_Escala_de_Dist_Ojo();
    Calcula_Ojo();
    return;
  }
  const float d = Pixelsmetro_to_DistOjo(escala);
  if (!(d >= 1e-7f)) return;
  dist_ojo = d;
  if (d < dist_ojo_min) {
    dist_ojo = dist_ojo_min;
    Calcula_Escala_de_Dist_Ojo();
  }
}

void IDC_Vornalis::Calcula_Escala_de_Dist_Ojo() {
  if (dist_ojo > double(0.1f)) escala = DistOjo_to_Pixelsmetro(float(dist_ojo));
}

void IDC_Vornalis::SetDistOjo(float d) {
  dist_ojo = d;
  Calcula_Ojo();
  Calcula_Escala_de_Dist_Ojo();
}

void IDC_Vornalis::Calcula_Ojo() {
  rumbo_efectivo = rumbo - angulo_imagen;
  const float d = float(dist_ojo), t = angulo_x, b = rumbo_efectivo;
  const float h = d * std::sin(t);
  const float v = d * std::cos(t) * ZProporcionInversa();
  // Bearing 0: the eye south of the target, looking north.
  ojo = vector3D(centro.x + h * std::sin(b), centro.y - h * std::cos(b), centro.z + v);
  altura_suelo_ojo = 0;
  if (modo_3D != 2) return;
  if (servidor_alturas && servidor_alturas->FillAltsHayDems()) {
    vector3D p = ojo;
    int rellenados = 0;
    if (servidor_alturas->FillAltsProys(&p, 1, rellenados)) altura_suelo_ojo = p.z;
  }
  if (ojo.z < altura_suelo_ojo + 5) ojo.z = altura_suelo_ojo + 5;
}

// ---- client area and viewport ----

TRectIG IDC_Vornalis::GetClientRect() const { return viewport_fijo ? rect_viewport_fijo : IDC::GetClientRect(); }

void IDC_Vornalis::SetViewport2(const TRectIG& r) {
  rect_viewport_fijo = r;
  TZoomScrolls::rect_viewport = r;
  viewport_fijo = true;
}

void IDC_Vornalis::SacaViewport2() {
  viewport_fijo = false;
  Obten_Tamanyo_Viewport();
}

void IDC_Vornalis::Obten_Tamanyo_Viewport() {
  TZoomScrolls::rect_viewport = viewport_fijo ? rect_viewport_fijo : GetClientRect();
  vector2D c;
  zooms_cvar_inv(TZoomScrolls::rect_viewport.Centro(), c);
  centro_zoom = c;
}

void IDC_Vornalis::Obten_Extension_Imagen() {
  if (!rect_imagen.lleno) return;
  TPuntoCoord esquinas[4];
  rect_imagen.Exporta_Perimetro(esquinas);
  TPointIG p[4];
  for (int i = 0; i < 4; i++) {
    p[i] = TPointIG(0, 0);
    cvar(esquinas[i], p[i]);
  }
  TRectIG r(p[0].x, p[0].y, p[0].x, p[0].y);
  for (int i = 1; i < 4; i++) r.Crece_Incluyendo(p[i], false);
  TZoomScrolls::rect_imagen = r;
}

void IDC_Vornalis::zooms_cvar_inv(const TPointIG& pixel, vector2D& vista) {
  cvar_inv_matrix(vector2D(pixel.x, pixel.y), vista);
}

void IDC_Vornalis::zooms_cvar(const vector2D& vista, TPointIG& pixel) { cvar_matrix(vista, pixel); }

void IDC_Vornalis::zooms_cvar(const vector2D& vista, vector2D& pixel) { cvar_matrix(vista, pixel); }

// ---- matrices ----

bool IDC_Vornalis::Calcula_Matrices() {
  CalculaWH_Window();
  return Calcula_Matrices_new_3D();
}

bool IDC_Vornalis::Calcula_Matrices_new_3D() {
  estado_matriz2D_int = 0;
  const TRectIG B = IDC::GetClientRect();
  if (B.Width() < 1 || B.Height() < 1) return false;

  if (modo_3D == 0) angulo_x = 0;
  if (modo_3D != 2) {
    angulo_z = 0;
    centro.z = 0;
    altura_suelo_ojo = 0;
  }
  rumbo_efectivo = rumbo - angulo_imagen;
  const TMatriz411toPant S(B, true, true);

  // V p = Rz(roll) Rx(-tilt) Rxy(-bearing) Sz (p - E): the eye at the
  // origin looking along -z, heights exaggerated after taking the eye's off.
  TMatriz4 V;
  if (std::fabs(angulo_z) > 0.01f) V = V * TMatriz4Giro(2, angulo_z);
  V = V * TMatriz4Giro(0, -angulo_x);
  V = V * TMatriz4Exp2D(TMatriz3Giro(-rumbo_efectivo));
  TMatriz4 Sz;
  Sz(2, 2) = ZProporcion();
  V = V * Sz;
  vector3D E = ojo;
  const int ojo_estereo = idc_opengl ? idc_opengl->stereoEye : 0;
  if (ojo_estereo == 1 || ojo_estereo == 2) {
    // The two eyes of a side-by-side pair stand 2 % of the distance apart.
    const double lado = (ojo_estereo == 1 ? -0.01 : 0.01) * dist_ojo;
    const vector2D d = TMatriz3Giro(-rumbo_efectivo) * vector2D(lado, 0);
    E.x += d.x;
    E.y += d.y;
  }
  V = V * TMatriz4Desp(vector3D(-E.x, -E.y, -E.z));
  matriz4_proy_vista = V;
  matriz4_vista = V;
  matriz4_modelo_vista = V;

  if (modo_3D != 2) plano_cercano = 1.0;
  const double n = plano_cercano, f = plano_lejano;
  if (!(n < double(0.000001f))) {
    const double aspecto = B.bottom > 1 ? double(B.right) / double(B.bottom) : 1.0;
    const double top = n * std::tan(Fov() * double(3.1415927f) / 360.0);
    const double right = top * aspecto;
    TMatriz4 P;
    P(0, 0) = n / right;
    P(1, 1) = n / top;
    P(0, 2) = 0;
    P(1, 2) = 0;
    P(2, 2) = -(f + n) / (f - n);
    P(2, 3) = -2 * f * n / (f - n);
    P(3, 2) = -1;
    P(3, 3) = 0;
    // The target is drawn at centro_pixel, not at the middle of the surface.
    const float cx = float(B.left + B.right) / 2.0f, cy = float(B.top + B.bottom) / 2.0f;
    const double w = std::max(1, B.Width()), h = std::max(1, B.Height());
    const double dx = (centro_pixel.x - cx - 0.5) * 2 / w;
    const double dy = -(centro_pixel.y - cy - 0.5) * 2 / h;
    matriz4_proyeccion = TMatriz4Desp(vector3D(dx, dy, 0)) * P;
  }
  const TMatriz4& P = matriz4_proyeccion;
  matriz4_proy_vista = P * V;
  matriz4 = S * matriz4_proy_vista;

  // With the target at w = 1 the painters size things at the target
  // without a division per point.
  const vector4D c = matriz4_proy_vista * vector4D(centro.x, centro.y, centro.z, 1.0);
  if (c.w > 1e-8) {
    factor_normalizacion = 1.0 / c.w;
    matriz4 = matriz4 * factor_normalizacion;
  }
  matriz4.Inversa(matriz4_inv);

  matriz4.SubMatrix3x3_xyt(matriz2D);
  matriz2D.proyectiva = modo_3D != 0 ? 1 : 0;
  if (modo_3D == 0 && matriz2D(2, 2) > 1e-8) {
    const double k = 1.0 / matriz2D(2, 2);
    for (double& e : matriz2D.m) e *= k;
  }
  matriz2D.Inversa(matriz2D_inv);

  fila_horizonte = fila_horizonte2 = 0;
  if (modo_3D != 0) {
    if (double(angulo_x) > 0.1) {
      const TMatriz3Giro G(rumbo_efectivo);
      const float D = std::max(1000.0f * float(dist_ojo), 10000.0f);
      const vector2D c2(centro.x, centro.y);
      fila_horizonte = FilaSuelo(matriz2D, c2 + G * vector2D(0, D)) + 10;
      fila_horizonte_calc = fila_horizonte;
      const int lejos = modo_3D == 1 ? int(D) : int(plano_lejano);
      fila_horizonte2 = FilaSuelo(matriz2D, c2 + G * vector2D(0, lejos));
      fila_cielo1 = fila_cielo2 = 0;
      const float z = float(ojo.z);
      if (z > 9000) {
        fila_cielo1 = int((z - 9000) / 200);
        if (fila_cielo1 > fila_horizonte_calc) fila_cielo1 = fila_horizonte_calc + 10;
      }
      if (z > 50000) fila_cielo2 = int((z - 50000) / 200);
      if (fila_cielo2 > fila_horizonte_calc) fila_cielo2 = fila_horizonte_calc;
    } else {
      fila_horizonte_calc = -100;
      fila_horizonte = 0;
    }
    if (fila_horizonte < 0) fila_horizonte = 0;
  }
  Calcula_Params_EscalaVariable();
  return true;
}

float IDC_Vornalis::Cancula_ZpGl(float z) {
  const vector4D q = matriz4_proyeccion * vector4D(0, 0, -z, 1);
  if (std::fabs(q.w) < 1e-8) return 0;
  return float(q.z / q.w);
}

float IDC_Vornalis::Calcula_DZ(float z) { return Cancula_ZpGl(z + 1) - Cancula_ZpGl(z); }

void IDC_Vornalis::Calcula_Params_EscalaVariable() {
  const TRectIG A = GetClientRect();
  const int cx = (A.left + A.right) / 2, cy = (A.top + A.bottom) / 2;
  if (modo_3D != 0) {
    const double t = std::tan(Fov() * M_PI / 180.0 / 2.0);
    focal_pix = float(-A.Height() / (2 * t));
    focal_pix_inv = 1.0f / focal_pix;
    focal_pix_inv_int = TruncaPixel(256.0f * focal_pix_inv * 256.0f);
  }
  const int yh = GetYHorizonte();
  TPuntoCoord b1, b2, h1, h2;
  const bool ok = cvar_inv(TPointIG(cx, 2 * cy), b1) && cvar_inv(TPointIG(cx + 100, 2 * cy), b2) &&
                  cvar_inv(TPointIG(cx, yh), h1) && cvar_inv(TPointIG(cx + 100, yh), h2);
  float sh = escala, sb = escala;
  if (ok) {
    const double dh = Distancia(h1, h2, DISTANCIA_POR_DEFECTO);
    const double db = Distancia(b1, b2, DISTANCIA_POR_DEFECTO);
    if (dh > 1e-6 && db > 1e-6) {
      sh = float(100 / dh);
      sb = float(100 / db);
    }
  }
  const int n = A.bottom - yh;
  escala_var_pendiente = n > 0 ? (sb - sh) / float(n) : 0.0f;
  escala_var_base = sh - float(yh) * escala_var_pendiente;
  escala_var_bits = escala_var_pendiente < 0.001f ? 24 : 20;
  // Saturated: a large scale times 2^24 leaves the 32-bit range.
  const double uno = double(1 << escala_var_bits);
  escala_var_pendiente_int = TruncaPixel(escala_var_pendiente * uno);
  escala_var_base_int = TruncaPixel(escala_var_base * uno);
}

// ---- the 4x4 OpenGL mode ----

bool IDC_Vornalis::Activa_Matrix4x4_OpenGL(float dz, bool conNiebla) {
  if (idc3D && matriz4_activa) {
    if (dz == nivel_z_activo) return true;
    idc3D->Pop2Matrix();
    matriz4_activa = false;
  }
  nivel_z_activo = dz;
  if (!idc_opengl || matriz4_activa) return false;
  matriz4_activa = true;
  // A positive level (negative dz) pulls depths toward the eye, so overlays
  // of higher levels win the depth test.
  TMatriz4 L = matriz4_proyeccion;
  L(2, 2) -= dz;
  idc_opengl->Push2Matrix();
  idc_opengl->perspectiva = true;
  idc_opengl->fov = Fov();
  idc_opengl->plano_cercano = plano_cercano;
  idc_opengl->plano_lejano = plano_lejano;
  idc_opengl->SetMatrizOpenGL(matriz4_vista, L, false, false);
  activa_matriz4_opengl = true;

  const bool niebla = Niebla3D() && fila_horizonte_calc > -10 && conNiebla;
  TFogOpenGL fog;
  fog.color = color_horizonte;
  fog.inicio = float(plano_lejano - plano_lejano / 2);
  fog.fin = float(plano_lejano);
  idc_opengl->SetFog(niebla, fog);

  matriz4 = TMatriz411toPant(IDC::GetClientRect(), true, true) * L * matriz4_vista;
  matriz4.Inversa(matriz4_inv);
  active3D = true;
  return true;
}

void IDC_Vornalis::Desactiva_Matrix4x4_OpenGL() {
  if (!idc3D || !matriz4_activa) return;
  idc3D->Pop2Matrix();
  idc3D->Flush();
  activa_matriz4_opengl = false;
  const int modo = modo_idc_opengl;
  if (modo != 1) {
    active3D = false;
    if (modo == 3) SwapOpenGL_To_Rasterizer();
  } else {
    idc3D->SetMatrix_IdentityPant(false);
    idc3D->SetDepthTest(false);
  }
  matriz4_activa = false;
}

void IDC_Vornalis::Set_Z_Level_OpenGL(int nivel, int) { Activa_Matrix4x4_OpenGL(float(nivel) * -0.03f, true); }

void IDC_Vornalis::Pinta_Horizonte_3Dm() {
  if (Config) SetBrush(Config->ColorFondoMapa());
  if (idc_opengl) idc_opengl->Pinta_Placa_Base_Fog(ojo, plano_lejano, plano_lejano / 2, rumbo_efectivo);
}

// ---- local transforms ----

void IDC_Vornalis::Empila_Transformacion(const TMatriz3& m, bool antes, bool combinar, float escalaZ) {
  if (idc_opengl && activa_matriz4_opengl) {
    TMatriz4Exp2D E(m);
    E(2, 2) = escalaZ;
    idc_opengl->Push2MatrixMult(E);
    pila4.Empila(matriz4);
    matriz4 = matriz4 * E;
    matriz4.Inversa(matriz4_inv);
    Empila_Transformacion4_m(m, antes, combinar, matriz4_modelo_vista, pila4_modelo_vista);
    return;
  }
  TInterfaceGraficoCVAR::Empila_Transformacion(m, antes, combinar, 1.0f);
  if (modo_3D == 2) Empila_Transformacion4(m, antes, combinar);
}

void IDC_Vornalis::Desempila_Transformacion() {
  if (idc_opengl && activa_matriz4_opengl) {
    matriz4 = pila4.Desempila();
    matriz4.Inversa(matriz4_inv);
    idc_opengl->Pop2Matrix();
    matriz4_modelo_vista = pila4_modelo_vista.Desempila();
    return;
  }
  TInterfaceGraficoCVAR::Desempila_Transformacion();
  if (modo_3D == 2) Desempila_Transformacion4();
}
