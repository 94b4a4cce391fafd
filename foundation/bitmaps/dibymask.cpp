#include "foundation/bitmaps/dibymask.h"

#include <cstring>
#include <utility>

#include "foundation/bitmaps/iconig.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/markup/textdict.h"
#include "foundation/text/stringerr.h"

bool TDibIGyMask::Crea(int width, int height, int bitsPerPixel, bool withAlphaPlane) {
  const bool made = TDibIG::Crea(width, height, bitsPerPixel, 0, nullptr, false);
  if (made && withAlphaPlane) CreaAlphaBuffer();
  return made;
}

bool TDibIGyMask::Lee(const TStringNomFitx& name, TStringErr& err) {
  file_name = name;
  if (!TFitxUtils::Verifica_Existencia_Archivo(name)) {
    // Binary track containers hold their members' pictures, and an address
    // is downloaded by the reader: neither is a file to find first.
    const bool member = TStringNomFitx(name.MainFile()).es_extension("btrk");
    const bool web = std::strncmp(name.c_str(), "http://", 7) == 0;
    if (!member && !web) {
      TFicheroQOR::ComposeStringError(&err, false, name, nullptr);
      return false;
    }
  }
  TDibIGformat read;
  if (!read.Lee(name, err, nullptr, nullptr)) return false;
  Swap(read);
  // A paged picture's reader goes with its pixels.
  std::swap(visor, read.visor);
  std::swap(visorPropio, read.visorPropio);
  Crea_Alphas_RightBottom(-1);
  file_name = name;  // turning the rows over drops it
  LeeExtraData();
  return true;
}

void TDibIGyMask::LeeExtraData() {
  DString sideName(file_name.c_str());
  sideName << ".ini";  // star.png has star.png.ini
  const TStringNomFitx side(sideName.c_str());
  if (!TFitxUtils::Verifica_Existencia_Archivo(side)) return;
  TDiccionarioQOR values;
  TStringErr_i err;
  DString turn;
  if (!values.LeeFitx(side, err) || !values.BuscaItem("turnable", turn) || turn.IsEmpty()) return;
  turnable = turn.atoi() != 0;
}

bool TDibIGyMask::LeeICO(const TStringNomFitx& name, TStringErr& err) {
  file_name = name;
  TIconIG icon;
  if (!icon.Carga(name, 0, err)) return false;
  icon.CargaDibs();
  TDibIG mask;
  if (!icon.Get_Dibs(*this, mask)) {
    err = "icon.Get_Dibs fails";
    return false;
  }
  Crea_Alphas_desde_Mask(mask);
  file_name = name;  // the copy of the icon's bitmap came without it
  return true;
}

bool TDibIGyMask::LeeHICON(HICON handle) {
  if (!handle) return false;
  TIconIG icon(handle);
  icon.CargaDibs();
  TDibIG mask;
  const bool copied = icon.Get_Dibs(*this, mask);
  if (copied) Crea_Alphas_desde_Mask(mask);
  return copied;
}

bool TDibIGyMask::LeeBMP_Fqor(TFicheroQOR& file) {
  TStringErr_i err;
  if (!Read_BMP_FicheroQOR(file, true, err, nullptr, nullptr)) return false;
  Crea_Alphas_RightBottom(-1);
  return true;
}

bool TDibIGyMask::CreaHBitmaps(HBITMAP colour, HBITMAP mask) {
  if (!Crea_de_hBitmap(colour, false, false)) return false;
  if (Bits_Per_Pixel() <= 24) {
    ConvertDIB_Bits(24, -1);
    TDibIG m;
    m.Crea_de_hBitmap(mask, false, true);
    Crea_Alphas_desde_Mask(m);
  }
  return true;
}

bool TDibIGyMask::Crea_Alphas_desde_Mask(const TDibIG& mask) {
  if (mask.Width() == 0) return true;
  ConvertDIB_Bits(32, -1);
  if (Bits_Per_Pixel() != 32 || !GetBits()) return false;
  const int w = Width(), rows = AHeight(), line = LineSizeBytes();
  // A mask stored the other way up is read from its other end, so that each
  // pixel meets its own mask pixel.
  const bool sameOrder = (Height() > 0) == (mask.Height() > 0);
  for (int i = 0; i < rows; ++i) {
    uint8_t* row = GetBits() + size_t(i) * line;
    const int maskRow = sameOrder ? i : rows - 1 - i;
    for (int j = 0; j < w; ++j) row[4 * j + 3] = mask.GetPixel(j, maskRow).valor != 0 ? 0 : 255;
  }
  SetYDirection(false, 0);
  return true;
}

bool TDibIGyMask::Save_BMP(const TStringNomFitx& name, TColorIG background, TStringErr& err) const {
  TDibIGformat copy;
  copy.Asigna(*this, false);
  if (copy.Bits_Per_Pixel() == 16 && copy.alpha_plane) {
    // The 16-to-32 conversion divides the words by their opacity: it is
    // handed premultiplied words once, and its result is straight.
    copy.Set_PreMultiplied(false);
    copy.ConvertDIB_16_32(-1);
    copy.premultiplied = false;
  }
  copy.Cancel_PreMultiplied();
  if (copy.Bits_Per_Pixel() != 24) {
    copy.ConvertDIB_16_32(-1);
    copy.ConvertDIB_32_24(&background);
  }
  return copy.Guarda(name, err, nullptr);
}

void TDibIGyMask::BitBltAlpha(TDibIG& over) {
  if (!(Rect() == over.Rect())) return;
  ConvertDIB_Bits(32, -1);
  over.ConvertDIB_Bits(32, -1);
  if (!GetBitsMem16() || !over.GetBitsMem16() || Bits_Per_Pixel() != 32 || over.Bits_Per_Pixel() != 32) return;
  const int64_t n = int64_t(Width()) * AHeight();
  if (n * 4 > BitsSize() || n * 4 > over.BitsSize()) return;
  uint8_t* p = GetBitsMem16();
  const uint8_t* o = over.GetBitsMem16();
  for (int64_t i = 0; i < n * 4; i += 4) {
    const unsigned a = o[i + 3];
    for (int k = 0; k < 3; ++k) p[i + k] = uint8_t((p[i + k] * (255 - a) + o[i + k] * a) / 256);
    p[i + 3] = uint8_t(255 - ((255 - p[i + 3]) * (255 - a) + 255) / 256);
  }
}
