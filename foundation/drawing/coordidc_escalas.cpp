// The scales of the map view: per row and per point in the perspective
// views, in floats and in the fixed-point forms of the fast painters, and
// the scales chosen for the view (web zoom level, eye distance, auto zoom).
#include <algorithm>
#include <cmath>

#include "foundation/bitmaps/dib.h"
#include "foundation/coords/distancias.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/units.h"
#include "platform/gdi/gdi.h"

namespace {

// Below this the view has no usable scale (pixels per metre).
constexpr float kEscalaMinima = 0.00001f;
// Metres per pixel of level 0 of the 256-pixel web-Mercator tile pyramid at
// the equator.
constexpr double kResolucionNivel0 = 156543.03392;
// The icon size when the icon has none or is limited.
constexpr int kIconoMaximo = 32;

}  // namespace

double Log2(double x) { return std::log(x) / std::log(2.0); }

float IDCcoord::EscalaMpix() const {
  const float s = Escala();
  return s < kEscalaMinima ? 0.0f : 1.0f / s;
}

int IDCcoord::EscalaGoogle() const {
  const float m = EscalaMpix();
  // A view too far out has no resolution: the lowest level.
  if (!(m > 0)) return 0;
  return RoundInt(float(Log2(kResolucionNivel0 * std::cos(0.0) / m)));
}

float IDCcoord::EscalaPuntY(int y) const {
  if (modo_3D != 0) return std::max(float(y) * escala_var_pendiente + escala_var_base, kEscalaMinima);
  return escala_var_base > 0.0001f ? escala_var_base : Escala();
}

int64_t IDCcoord::EscalaPuntY16_64(int y) const {
  if (modo_3D != 0) return std::max<int64_t>(int64_t(y) * escala_var_pendiente_int + escala_var_base_int, 1);
  if (escala_var_base_int > 1) return escala_var_base_int;
  return TruncaPixel(Escala() * 65536.0f);
}

int32_t IDCcoord::EscalaPuntY16(int y) const {
  // The low 32 bits, as the painters that multiply by it expect.
  return int32_t(uint32_t(uint64_t(EscalaPuntY16_64(y))));
}

float IDCcoord::EscalaPunt(const TPuntoCoord& c) const {
  if (modo_3D == 0) return Escala();
  vector2D d;
  if (!cvar(c, d)) return -1.0f;
  return float(d.y * escala_var_pendiente + escala_var_base);
}

int IDCcoord::EscalaPuntYi8(int y) const {
  if (modo_3D != 0) return TruncaPixel(256.0f / EscalaPuntY(y));
  return TruncaPixel(EscalaMpix() * 256.0f);
}

float IDCcoord::EscalaPunt3Di(int x, int y, int z, int fila) {
  if (modo_3D != 2) return EscalaPuntY(fila);
  const double* f = &matriz4_modelo_vista.m[8];
  const float d = float(f[0] * x + f[1] * y + f[2] * z + f[3]);
  if (std::fabs(d) < 1e-7f) return 0.000001f;
  const float s = focal_pix / d;
  if (s < 0) return 0.000001f;
  return std::min(s, 300.0f);
}

int IDCcoord::EscalaPunt3Dii_mpix(int x, int y, int z, int fila, int& bits) {
  bits = 8;
  if (modo_3D != 2) return EscalaPuntYi8(fila);
  if (!valida_profundidad_int) return TruncaPixel(256.0f / EscalaPunt3Di(x, y, z, fila));
  // In 64 bits: far or large cell coordinates would overflow 32.
  const int32_t* p = profundidad_int;
  const int64_t D = int64_t(p[0]) * x + int64_t(p[1]) * y + int64_t(p[2]) * z + p[3];
  if (D == 0) return 0;
  const int64_t r = (D * focal_pix_inv_int) >> 16;
  return std::max(Satura32(r), 1);
}

float IDCcoord::DistOjo_to_Pixelsmetro(float d) const {
  const int fov = int(ConfigVista().Fov_Perspective_Angle);
  const int h = GetClientRect().Height() / 2;
  const float t = float(std::tan(fov * M_PI / 360.0));
  const float v = d * t;
  return v > 0.000001f ? float(h) / v : 0.0f;
}

float IDCcoord::Pixelsmetro_to_DistOjo(float s) const {
  const int fov = int(ConfigVista().Fov_Perspective_Angle);
  const float H = float(GetClientRect().Height());
  return (H / 2.0f / s) / std::tan(float(fov) * 3.1415927f / 360.0f);
}

float IDCcoord::GetPixelsMetro_AutoZoom(float speed, bool& flag, float d1, float d2, float d3,
                                        float map_scale) const {
  flag = false;
  const TConfigVista cfg = ConfigVista();
  const int modo = cfg.Autozoom_RivezoRud;
  if (modo == 5) {
    // A user scale of 0 has no pixels per metre: no automatic scale.
    return cfg.Autozoom_Scale_User > 0 ? 1.0f / cfg.Autozoom_Scale_User : -1.0f;
  }
  if (modo == 6) return map_scale;
  if (modo == 0 || !(speed > -0.5f)) return -1.0f;

  const float dist = modo == 2 ? d2 : modo == 3 ? d1 : modo == 4 ? d3 : -1.0f;
  float m;
  if ((modo == 2 || modo == 3 || modo == 4) && dist > float(cfg.Flight_Mode_Distance2)) {
    // The distance to go fills half the smaller window side less a 12-pixel
    // margin, never at less than the user's metres per pixel. A window of
    // 24 pixels or less has no half to fill.
    const int n = std::min(cfg.UIWindowsHeight, cfg.UIWindowsWidth);
    const int mitad = (n - 24) >> 1;
    m = mitad > 0 ? std::max(dist / float(mitad), cfg.Autozoom_Scale_User) : cfg.Autozoom_Scale_User;
    flag = cfg.Flight_Mode_Distance2 > 0;
  } else {
    float k0 = modo_3D == 0 ? cfg.Autozoom_Scale_0Kmh_2D : cfg.Autozoom_Scale_0Kmh_3D;
    float k100 = modo_3D == 0 ? cfg.Autozoom_Scale_100Kmh_2D : cfg.Autozoom_Scale_100Kmh_3D;
    if (k0 < 0.001f) k0 = 1.0f;
    if (k100 < 0.001f) k100 = 2.77777f;
    m = std::max(3.6f * speed * k100 / 100.0f, k0);
  }
  if (!(m > 0)) return -1.0f;  // a user scale of 0 or less
  return (1.0f / m) * screenScale;
}

float IDCcoord::GetPixelsMetro_AutoZoom(bool& flag) const {
  flag = false;
  TMovilAutoZoom movil;
  const TServiciosVista& s = ServiciosVista();
  if (!s.MovilAutoZoom || !s.MovilAutoZoom(movil)) return -1.0f;
  return GetPixelsMetro_AutoZoom(movil.velocidad, flag, movil.dist_waypoint, movil.dist_destino, movil.dist_tramo,
                                 movil.escala_mapa);
}

int IDCcoord::Pinta_Icono_2D(const TPointIG& p, TDibIG& icon, bool limit, int minimum) {
  const TRectIG origen = icon.Rect();
  int w = origen.Width(), h = origen.Height();
  if (w == 0 || (limit && (w > kIconoMaximo || h > kIconoMaximo))) w = h = kIconoMaximo;
  if (minimum > 0 && w < minimum) w = h = minimum;
  const float k = ConfigVista().Wpt_Icon_Scale * screenScale;
  w = int(float(w) * k);
  h = int(float(h) * k);
  const TRectIG destino(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h);
  StretchDIBits(destino, origen, icon, platform::gdi::SRCCOPY);
  return destino.Width();
}

void IDCcoord::PintaSenyal3D(const vector3D& p, TDibIG& icon, int flags) {
  if (!idc_opengl) return;
  const float size = EscalaPunt3Di(int(p.x), int(p.y), int(p.z), 0);
  // Heights are drawn exaggerated by "Z_Proportion": the sign is not.
  const float z = ConfigVista().Z_Proportion;
  const float inversa = std::fabs(z) > 1e-7f ? 1.0f / z : 0.0f;
  idc_opengl->PintaSenyal3D(p, size, Rumbo(), AnguloX(), inversa, icon, flags);
}

void IDCcoord::CotaDistancia(const TPuntoCoord& a, const TPuntoCoord& b, int size, int width, bool filled,
                             int offset) {
  TPointIG pa(0, 0), pb(0, 0);
  cvar(a, pa);
  cvar(b, pb);
  double metros = Distancia(a, b, DISTANCIA_POR_DEFECTO);
  TEnumUnidades unidad;
  DString texto;
  Unidades.Convierte_a_Longitud_Oportuna(metros, unidad, texto, false, 0, true);
  CotaLineal(pa, pb, size, width, filled, texto.c_str(), offset, true);
}
