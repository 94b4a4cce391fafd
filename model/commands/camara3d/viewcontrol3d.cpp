#include "model/commands/camara3d/viewcontrol3d.h"

#include <cstring>
#include <memory>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/tickcount.h"
#include "model/tree/cachebmp.h"
#include "platform/gdi/gdi.h"

namespace {

struct TColorComandaVista3D {
  uint32_t color;
  TComandaVista3D comanda;
};

constexpr TColorComandaVista3D kColoresVista3D[] = {
    {0xFFF25C, 101},  {0x7DFF6F, 102},  {0x0000FF, 132},  {0xFC00FF, 133},
    {0x00FF00, 134},  {0xFF0000, 135},  {0x75FF75, 1326}, {0x890000, 1327},
    {0x910093, 1336}, {0x6767FF, 1337}, {0x000000, 1357}, {0x00FFDF, 1358},
};

constexpr uint32_t kColorSinComanda = 0xFEA9FEA9u;

// The shared frames; they live until the program ends.
std::unique_ptr<TDibIG> imagenes_vista3d[4];
// Untouched copies of the frames: drawing with alpha premultiplies a
// picture in place, which loses the colours of its clear pixels.
std::unique_ptr<TDibIG> originales_vista3d[4];

// The memory row of a top-down row y.
int FilaMemoria(const TDibIG& d, int y) { return d.Height() > 0 ? d.AHeight() - 1 - y : y; }

// Pixels are read with red and blue exchanged, so the value is 0xRRGGBB.
uint32_t RRGGBB(const TColorIG& c) { return c.valor & 0xFFFFFFu; }

uint8_t* Pixel32(TDibIG& d, int x, int fila) { return d.GetBits() + size_t(fila) * d.LineSizeBytes() + 4 * size_t(x); }

}  // namespace

TComandaVista3D ComandaDeColorVista3D(uint32_t rrggbb) {
  for (const auto& e : kColoresVista3D)
    if (e.color == (rrggbb & 0xFFFFFFu)) return e.comanda;
  return -1;
}

double PasoRepeticionVista3D(double degrees, double amount) {
  return amount > 1 ? degrees * amount / 300.0 : degrees;
}

double DesplazamientoCamaraVista3D(double amount) { return amount < 1 ? 30.0 : amount; }

TDibIG* TViewControl3D::Imagen(int frame) {
  return frame >= 0 && frame < 4 ? imagenes_vista3d[frame].get() : nullptr;
}

bool TViewControl3D::CreaImagenes(const TDibIG& strip) {
  if (imagenes_vista3d[0]) return false;
  const int w = strip.Width() / 4, h = strip.AHeight();
  if (w <= 0 || h <= 0) return false;
  TDibIG tira;
  if (!tira.Asigna(strip)) return false;
  if (tira.Bits_Per_Pixel() != 32) tira.ConvertDIB_24_32(255);
  if (tira.Bits_Per_Pixel() != 32 || !tira.GetBits()) return false;
  // Frames in the strip: normal, pressed, hover, colour map. Rows are
  // copied in memory order, so each frame keeps the strip's orientation.
  for (int k = 0; k < 4; ++k) {
    auto d = std::make_unique<TDibIG>();
    if (!d->Crea(w, tira.Height(), 32) || !d->GetBits()) return false;
    for (int fila = 0; fila < h; ++fila) std::memcpy(Pixel32(*d, 0, fila), Pixel32(tira, k * w, fila), 4 * size_t(w));
    auto copia = std::make_unique<TDibIG>();
    if (!copia->Asigna(*d)) return false;
    originales_vista3d[k] = std::move(copia);
    imagenes_vista3d[k] = std::move(d);
  }
  return true;
}

void TViewControl3D::PonAlphasPorColor(TDibIG& picture, const TColorIG& colour) {
  TDibIG* mapa = imagenes_vista3d[3].get();
  for (int k = 0; k < 4; ++k)
    if (imagenes_vista3d[k].get() == &picture && originales_vista3d[k]) picture.Asigna(*originales_vista3d[k]);
  if (picture.Bits_Per_Pixel() != 32) picture.ConvertDIB_24_32(255);
  if (picture.Bits_Per_Pixel() != 32 || !picture.GetBits()) return;
  const uint32_t buscado = RRGGBB(colour);
  const int w = picture.Width(), h = picture.AHeight();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool dentro = false;
      if (mapa && x < mapa->Width() && y < mapa->AHeight())
        dentro = RRGGBB(mapa->GetPixel(x, FilaMemoria(*mapa, y))) == buscado;
      Pixel32(picture, x, FilaMemoria(picture, y))[3] = dentro ? 255 : 0;
    }
  picture.Deletea_Textura();
}

void TViewControl3D::Pinta(IDC& dc) {
  if (!imagenes_vista3d[0]) {
    TStringNomFitx file("ViewControl3D.png");
    file.Set_Path_Exe();
    file.cd("symbols", true);
    file.cd("skins", true);
    if (TCacheBMP* cache = CacheBMP())
      if (TDibIG* strip = cache->Carga_DIB_nomfitx(file)) CreaImagenes(*strip);
  }
  TDibIG* normal = imagenes_vista3d[0].get();
  if (!normal) return;
  TRectIG target = normal->Rect();
  target.Offset(posicion.x, posicion.y);
  dc.StretchDIBits(target, normal->Rect(), *normal, platform::gdi::SRCCOPY);
  rect = target;
  TDibIG* encima = nullptr;
  if (comanda_pulsada != -1 && imagenes_vista3d[1])
    encima = imagenes_vista3d[1].get();
  else if (comanda_encima != -1 && imagenes_vista3d[2])
    encima = imagenes_vista3d[2].get();
  if (encima) {
    TAdvStetchDIBitsData params;
    params.flags = 2;
    dc.StretchDIBits_Adv(target, encima->Rect(), *encima, &params);
  }
}

bool TViewControl3D::GetCommandAt(const TPointIG& p, TComandaVista3D& cmd, TColorIG& colour, bool) const {
  cmd = -1;
  const TDibIG* mapa = imagenes_vista3d[3].get();
  if (!mapa || !rect.Contains(p)) return false;
  const int x = p.x - posicion.x, y = p.y - posicion.y;
  if (x < 0 || y < 0 || x >= mapa->Width() || y >= mapa->AHeight()) return false;
  const TColorIG c = mapa->GetPixel(x, FilaMemoria(*mapa, y));
  const TComandaVista3D found = ComandaDeColorVista3D(RRGGBB(c));
  if (found == -1) {
    colour = TColorIG(kColorSinComanda);
    return false;
  }
  colour = c;
  cmd = found;
  return true;
}

bool TViewControl3D::MouseDown(const TPointIG& p) {
  TColorIG colour;
  GetCommandAt(p, comanda_pulsada, colour);
  if (comanda_pulsada == -1) return false;
  if (comanda_pulsada != comanda_enmascarada && imagenes_vista3d[1]) {
    PonAlphasPorColor(*imagenes_vista3d[1], colour);
    comanda_enmascarada = comanda_pulsada;
  }
  tick_rep = GetTickCountAdvD();
  return true;
}

bool TViewControl3D::MouseMove(const TPointIG& p, int& cursor) {
  TComandaVista3D cmd = -1;
  TColorIG colour;
  GetCommandAt(p, cmd, colour);
  if (cmd != -1) cursor = -2;
  if (cmd == comanda_encima) return false;
  comanda_encima = cmd;
  if (cmd != -1 && imagenes_vista3d[2]) PonAlphasPorColor(*imagenes_vista3d[2], colour);
  return true;
}

bool TViewControl3D::MouseUp(const TPointIG&) {
  if (comanda_pulsada == -1) return false;
  comanda_pulsada = -1;
  return true;
}

int TViewControl3D::Get_milisegs_rep() {
  const double ahora = GetTickCountAdvD();
  const int ms = int(ahora - tick_rep);
  tick_rep = ahora;
  return ms;
}
