// The sky and horizon of the tilted map view.
#include <cmath>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/vectors.h"

namespace {
constexpr TColorIG kNoche(0, 0, 50);
constexpr TColorIG kNegro(0, 0, 0);

TColorIG Abajo(const TConfigVista& c) { return TColorIG(c.Color_Degradado_Abajo4); }
TColorIG Arriba(const TConfigVista& c) { return TColorIG(c.Color_Degradado_Arriba4); }
}  // namespace

THorizonSkyStars3D::~THorizonSkyStars3D() { delete dib; }

int THorizonSkyStars3D::GetTipoFondo3D() {
  const TConfigVista c = ConfigVista();
  return c.Vision_Nocturna != 0 ? 3 : c.Tipo_Fondo_3D;
}

TColorIG THorizonSkyStars3D::ColorHorizInferior() { return ColorHoriz(false); }
TColorIG THorizonSkyStars3D::ColorHorizSuperior() { return ColorHoriz(true); }

TColorIG THorizonSkyStars3D::ColorHoriz(bool superior) {
  const TConfigVista c = ConfigVista();
  switch (GetTipoFondo3D()) {
    case 1:
      return superior ? Arriba(c) : Abajo(c);
    case 2:
      Carga_DibCielo();
      if (!dib_cargado) return Abajo(c);
      return superior ? color_superior_dib : color_inferior_dib;
    case 3:
      return kNoche;
    default:
      return Abajo(c);
  }
}

void THorizonSkyStars3D::Carga_DibCielo() {
  if (dib) return;
  dib = new TDibIG;
  dib_cargado = false;
  TStringNomFitx fichero(ConfigVista().Dibujo_Fondo_3D.c_str());
  if (!fichero.Path_Absoluto()) {
    fichero.Set_Path_Exe();
    fichero.cd("symbols", true);
    fichero.cd("sky", true);
  }
  TDibIGformat leido;
  TStringErr_i err;  // a missing picture is not reported: the plain colour stands in
  if (!leido.Lee(fichero, err, nullptr)) return;
  dib->Swap(leido);
  dib_cargado = true;
  // By stored row: a bottom-up picture gives its bottom row as the "upper"
  // colour, as the settings made for it expect.
  color_superior_dib = dib->GetPixel(0, 0);
  color_inferior_dib = dib->GetPixel(0, dib->AHeight() - 1);
}

void THorizonSkyStars3D::Recarga_Dib() {
  delete dib;
  dib = nullptr;
}

void THorizonSkyStars3D::Pinta(IDC_Vornalis& vista) {
  const TColorIG inferior = ColorHorizInferior();
  vista.color_horizonte = inferior;
  int h = vista.GetYHorizonte_zf();
  if (vista.modo_3D == 2) h += 5;
  const TRectIG A = vista.IDC::GetClientRect();
  if (h <= 0) return;
  const int s1 = vista.fila_cielo1, s2 = vista.fila_cielo2;
  TRectIG cielo = A;
  cielo.bottom = h;
  vista.SetBrush(inferior);
  vista.SetPen(inferior, 1, 0);
  Pinta_Cielo_Rect(vista, cielo, s1);
  if (s1 > 0) {
    Pinta_Estratosfera(vista, cielo, s1, s2);
    if (s2 > 0) Pinta_Ionosfera_Negra(vista, cielo, s2);
  }
  if (vista.modo_3D == 2 || ConfigVista().Mode3Dbutton3 == 4) return;
  // The haze: translucent rows of the horizon colour over the map's top.
  const int n = vista.screenScale > 1.9f ? 32 : 16;
  const int paso = 256 / n;
  vista.SetPen(inferior, 1, 0);
  for (int i = 1; i < n; i++) {
    const int y = h + i - 1;
    if (y < 0 || y > A.bottom - 1) continue;
    vista.LineAlpha(A.left, y, A.right, y, 255 - i * paso);
  }
}

void THorizonSkyStars3D::Pinta_Cielo_Rect(IDC_Vornalis& vista, const TRectIG& r, int fila_cielo1) {
  TRectIG bajo = r;
  bajo.top = fila_cielo1;
  switch (GetTipoFondo3D()) {
    case 1: {
      const TConfigVista c = ConfigVista();
      vista.RectangleGradient(bajo, false, Arriba(c), Abajo(c));
      return;
    }
    case 2:
      Carga_DibCielo();
      if (dib_cargado) {
        Pinta_Cielo_BMP(vista, bajo);
        return;
      }
      vista.Rectangle(r);
      return;
    case 0:
    case 3:
      vista.Rectangle(r);
      return;
    default:
      return;
  }
}

void THorizonSkyStars3D::Pinta_Cielo_BMP(IDC_Vornalis& vista, const TRectIG& r) {
  float b = vista.GetRumboVista();
  Normaliza_Angulo_Radianes(b);
  float a = 4 * b;
  Normaliza_Angulo_Radianes(a);
  double f = a / (2 * M_PI);
  if (f < 0) f += 1;
  const int ancho = r.right - r.left;
  const int d = int(f * ancho);
  const TRectIG origen = dib->Rect();
  const uint32_t rop = platform::gdi::SRCCOPY;
  vista.StretchDIBits(TRectIG(r.left + d, r.top, r.right + d, r.bottom), origen, *dib, rop);
  // The turn leaves a gap on the left: the picture's end again.
  if (d != 0) vista.StretchDIBits(TRectIG(r.left + d - ancho, r.top, r.right + d - ancho, r.bottom), origen, *dib, rop);
}

void THorizonSkyStars3D::Pinta_Estratosfera(IDC_Vornalis& vista, const TRectIG& r, int fila_cielo1,
                                            int fila_cielo2) {
  vista.RectangleGradient(TRectIG(r.left, fila_cielo2, r.right, fila_cielo1), false, kNegro, ColorHorizSuperior());
}

void THorizonSkyStars3D::Pinta_Ionosfera_Negra(IDC_Vornalis& vista, const TRectIG& r, int fila_cielo2) {
  vista.SetBrush(kNegro);
  vista.SetPen(kNegro, 1, 0);
  vista.Rectangle(TRectIG(r.left, r.top, r.right, fila_cielo2));
}
