// Alpha, masks and colour operations of TDibIG, and its filter hook.
//
// Rows of 32 bits have no padding, so the 32-bit operations walk the pixel
// block as one run of BitsSize() bytes (never past the block).

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/runtime/locks.h"
#include "platform/bytes.h"
#include "platform/gdi/icon.h"

extern TCriticalSectionQOR g_dibLock;

namespace {

void PremultiplyRun32(uint8_t* p, int64_t bytes) {
  for (int64_t i = 0; i + 4 <= bytes; i += 4) {
    TColorIG c(platform::LoadLE32(p + i));
    c.Set_Premultiplied();
    platform::StoreLE32(p + i, c.valor);
  }
}

// Words of a 5-6-5 bitmap and their plane bytes (transparencies).
void PremultiplyWords16(uint8_t* p, const uint8_t* plane, int64_t words, bool undo) {
  for (int64_t i = 0; i < words; ++i) {
    TColorIG16 c(platform::LoadLE16(p + 2 * i));
    if (undo) c.DividePor8(255 - plane[i]);
    else c.MultiplicaPor8(255 - plane[i]);
    platform::StoreLE16(p + 2 * i, c.valor);
  }
}

}  // namespace

TColorIG TDibIG::GetPixel_Ex(int x, int y, TParamsSubTDib&) const { return GetPixel(x, y); }

bool TDibIG::Genera_SubTdib2(TRectIG&, TRectIG&, TParamsSubTDib&) { return false; }

bool TDibIG::Aplica_Filtro(TFiltroDib* filter) {
  if (!filter || Es_Vacio(1) || filter->Bits_Per_Pixel_Salida(*this) == 0) return false;
  TDibIG result;
  if (!filter->Aplica_Filtro(*this, result, nullptr, 1.0, nullptr, 1, nullptr)) return false;
  Replace(result);  // the file name and EXIF data are what the filter gave
  return true;
}

void TDibIG::SetTransparentColor(TParansTransparentColor& params) {
  TColorIG key = params.color;
  key.Invierte_Rojo_Azul();
  const int tolerance = uint8_t(params.tolerancia);
  if (Bits_Per_Pixel() == 16 && alpha_plane) return;
  ConvertDIB_Bits(32, -1);
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  for (int64_t i = 0; i + 4 <= bytes; i += 4) {
    const uint32_t colour = platform::LoadLE32(p + i) & 0x00FFFFFFu;
    platform::StoreLE32(p + i, Compara_Colores(TColorIG(colour), key, tolerance) ? 0x00FFFFFFu : colour | 0xFF000000u);
  }
}

void TDibIG::CreaAlphaCanalRojo(int extra, const TColorIG* colour) {
  const int depth = Bits_Per_Pixel();
  if (!GetBits()) return;
  if (depth == 16) {
    CreaAlphaBuffer();
    if (!alpha_plane) return;
    const int64_t words = std::min<int64_t>({int64_t(BitsSize()) / 2, alpha_bytes_, BlockBytes() / 2});
    uint8_t* p = GetBits();
    for (int64_t i = 0; i < words; ++i) {
      TColorIG c;
      c.Lee16bits_565(platform::LoadLE16(p + 2 * i));
      int t = 0;
      if (c.Red() - c.Blue() >= 1) t = c.Red() > 240 ? 255 : c.Red();
      if (extra > 0) t = std::min(t + extra, 255);
      alpha_plane[i] = uint8_t(t);
      TColorIG out = colour ? *colour : c;
      out.MultiplicaPor(float(1.0 - t / 255.0));
      platform::StoreLE16(p + 2 * i, out.Col16bits_565());
    }
  } else if (depth == 32) {
    const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
    uint8_t* p = GetBits();
    for (int64_t i = 0; i + 4 <= bytes; i += 4) {
      const int blue = p[i], red = p[i + 2];
      int a = red - blue >= 1 ? red : 0;
      if (extra > 0) a = std::min(a + extra, 255);
      p[i + 3] = uint8_t(a);
    }
    premultiplied = false;
  }
}

void TDibIG::SetBkColorAlpha(TColorIG background) {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  const unsigned bg[3] = {unsigned(background.Blue()), unsigned(background.Green()), unsigned(background.Red())};
  const bool over = background.valor != 0;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  for (int64_t i = 0; i + 4 <= bytes; i += 4) {
    const unsigned a = p[i + 3];
    for (int k = 0; k < 3; ++k)
      p[i + k] = uint8_t(over ? (p[i + k] * a >> 8) + (bg[k] * (255 - a) >> 8) : p[i + k] * a >> 8);
  }
}

void TDibIG::ConvertDIB_16xAlpha(bool premultiply) {
  TCriticalSectionQOREntra guard(g_dibLock);
  if (!Tiene_Alphas()) {
    ConvertDIB_Bits(16, 565);
    return;
  }
  if (Bits_Per_Pixel() != 16 || !alpha_plane) {
    delete[] alpha_plane;
    alpha_plane = nullptr;
    alpha_bytes_ = 0;
  }
  if (premultiply) Set_PreMultiplied(false);
  else Cancel_PreMultiplied();
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  // The plane is indexed like the 16-bit words, row padding included.
  const int w = Width(), rows = AHeight(), stride = ScanBytes(w, 16) / 2, line = LineSizeBytes();
  const int64_t size = int64_t(stride) * rows;
  if (size < 1 || size > INT_MAX) return;
  auto* plane = new (std::nothrow) uint8_t[size_t(size)]();
  if (!plane) return;
  for (int y = 0; y < rows && int64_t(y) * line + 4 * int64_t(w) <= BlockBytes(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * line;
    for (int x = 0; x < w; ++x) plane[size_t(y) * stride + x] = uint8_t(255 - src[4 * x + 3]);
  }
  ConvertDIB_32_16(-1, nullptr);
  if (Bits_Per_Pixel() != 16 || BitsSize() / 2 != size) {
    delete[] plane;
    return;
  }
  alpha_plane = plane;
  alpha_bytes_ = int32_t(size);
}

void TDibIG::Set_PreMultiplied(bool toNative) {
  const int depth = Bits_Per_Pixel();
  if (!premultiplied && GetBits()) {
    const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
    if (depth == 32) PremultiplyRun32(GetBits(), bytes);
    else if (depth == 16 && alpha_plane) PremultiplyWords16(GetBits(), alpha_plane, std::min<int64_t>(bytes / 2, alpha_bytes_), false);
  }
  premultiplied = true;
  if (!toNative) return;
  if (depth == 16) {
    // The conversion divides the words by their opacity and folds the plane
    // into the alpha byte: multiply once more, so that the colours stay
    // premultiplied as AlphaBlend expects.
    ConvertDIB_Bits(32, -1);
    if (Bits_Per_Pixel() == 32 && GetBits()) PremultiplyRun32(GetBits(), std::min<int64_t>(BitsSize(), BlockBytes()));
  }
  if (!IsNative()) SetNative();
}

TDibIG* TDibIG::Cancel_PreMultiplied() {
  if (premultiplied && GetBits()) {
    const int depth = Bits_Per_Pixel();
    const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
    uint8_t* p = GetBits();
    if (depth == 32) {
      for (int64_t i = 0; i + 4 <= bytes; i += 4) {
        TColorIG c(platform::LoadLE32(p + i));
        c.Cancel_Premultiplied();
        platform::StoreLE32(p + i, c.valor);
      }
    } else if (depth == 16 && alpha_plane) {
      PremultiplyWords16(p, alpha_plane, std::min<int64_t>(bytes / 2, alpha_bytes_), true);
    }
  }
  premultiplied = false;
  return this;
}

bool TDibIG::ConvertDIB_Alpha_conColTransp(TColorIG key, int alpha) {
  ConvertDIB_24_32(0);
  if (Bits_Per_Pixel() != 32 || !GetBits()) return false;
  if (bgr) key.Invierte_Rojo_Azul();
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  for (int64_t i = 0; i + 4 <= bytes; i += 4)
    if (platform::LoadLE32(p + i) != key.valor) p[i + 3] |= uint8_t(alpha);
  return true;
}

bool TDibIG::Crea_Alphas_RightBottom(int maxWidth) {
  if (es_Vect()) return true;
  if (Tiene_Alphas() || (maxWidth >= 1 && Width() > maxWidth)) return false;
  ConvertDIB_Bits(24, -1);
  // The last column of the last stored row, before the rows are reordered.
  const TColorIG key = GetPixel(Width() - 1, AHeight() - 1);
  if (Bits_Per_Pixel() != 24) return false;
  SetYDirection(false);
  return ConvertDIB_Alpha_conColTransp(key, 255);
}

bool TDibIG::GetIntervalAlphas(int& min, int& max) const {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return false;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  const uint8_t* p = GetBits();
  if (bytes < 4) return false;
  min = max = p[3];
  for (int64_t i = 3; i < bytes; i += 4) {
    min = std::min(min, int(p[i]));
    max = std::max(max, int(p[i]));
  }
  return true;
}

void TDibIG::Tranform_Alphas(int offset, float factor) {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  for (int64_t i = 3; i < bytes; i += 4) {
    const float v = float(p[i]) * factor + float(offset);
    // Limited before the conversion: a float beyond int would be undefined.
    p[i] = !(v > 0.0f) ? 0 : v >= 255.0f ? 255 : uint8_t(int(v));
  }
}

void TDibIG::ArreglaAlphaSiTodoZeros() {
  int lo = 0, hi = 0;
  if (GetIntervalAlphas(lo, hi) && lo == hi && (lo == 0 || lo == 255)) ConvertDIB_32_24(nullptr);
}

void TDibIG::Negative() {
  if (!GetBits()) return;
  const int depth = Bits_Per_Pixel();
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  if (depth == 8 && pure_alpha) {
    for (int64_t i = 0; i < bytes; ++i) p[i] = uint8_t(~p[i]);
  } else if (depth == 32) {
    for (int64_t i = 0; i + 4 <= bytes; i += 4) platform::StoreLE32(p + i, platform::LoadLE32(p + i) ^ 0x00FFFFFFu);
  }
}

void TDibIG::AlphaNegative() {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  for (int64_t i = 3; i < bytes; i += 4) p[i] = uint8_t(255 - p[i]);
}

platform::gdi::Icon* TDibIG::Exporta_a_Icon(int x, int y, bool maskFromAlpha) const {
  const int w = Width(), rows = AHeight();
  if (w < 1 || rows < 1 || !GetBits()) return nullptr;
  TDibIG colour;
  colour.native = true;
  if (!colour.Asigna(*this, true)) return nullptr;
  TDibIG mask;
  mask.native = true;
  const unsigned blackWhite[2] = {0x000000u, 0xFFFFFFu};
  if (!mask.Crea(w, Height(), 1, 2, blackWhite, true)) return nullptr;
  mask.SetAllBytes8(0);  // every pixel opaque
  if (maskFromAlpha && Bits_Per_Pixel() == 32) {
    const int line = LineSizeBytes();
    for (int r = 0; r < rows && int64_t(r) * line + 4 * int64_t(w) <= BlockBytes(); ++r)
      for (int c = 0; c < w; ++c)
        if (GetBits()[size_t(r) * line + 4 * size_t(c) + 3] == 0) mask.SetPixel(c, r, 1);
  }
  platform::gdi::ICONINFO info;
  info.fIcon = x < 0;
  info.xHotspot = uint32_t(x < 0 ? w / 2 : x);
  info.yHotspot = uint32_t(x < 0 ? rows / 2 : y);
  info.hbmColor = colour.Get_HBITMAP();
  info.hbmMask = mask.Get_HBITMAP();
  if (!info.hbmColor || !info.hbmMask) return nullptr;
  return platform::gdi::CreateIconIndirect(&info);
}

void TDibIG::SustituyeColoresBN(TColorIG forWhite, TColorIG forBlack) {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  Deletea_Textura();
  forWhite.Invierte_Rojo_Azul();
  forBlack.Invierte_Rojo_Azul();
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  uint8_t* p = GetBits();
  for (int64_t i = 0; i + 4 <= bytes; i += 4) {
    const int v = p[i];
    TColorIG out = v == 0 ? forBlack : forWhite;
    if (v != 0 && v != 255) Media_Colores(forBlack, forWhite, out, 1.0f - float(v) / 256.0f);
    p[i] = uint8_t(out.Red());
    p[i + 1] = uint8_t(out.Green());
    p[i + 2] = uint8_t(out.Blue());
  }
}

bool TDibIG::EsSoloGrises(int tolerance) const {
  if (!Es_Ok(15)) return false;
  const int depth = Bits_Per_Pixel();
  if (depth <= 8) {
    const uint32_t* pal = GetPallete();
    if (!pal) return false;
    for (int i = 0; i < GetNumColorsPallete(); ++i)
      if (!TColorIG(pal[i]).EsGris(tolerance)) return false;
    return true;
  }
  if (depth != 32 || !GetBits()) return false;
  if (tolerance < 0) return true;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  const uint8_t* p = GetBits();
  int64_t sum = 0;
  for (int64_t i = 0; i + 4 <= bytes; i += 4) {
    const TColorIG c(p[i], p[i + 1], p[i + 2]);
    if (tolerance == 0 && !c.EsGris(0)) return false;
    sum += c.DeltaGris();
  }
  return tolerance == 0 || (bytes >= 4 && sum / (bytes / 4) < tolerance);
}

bool TDibIG::EsMonocromo(TColorIG colour) const {
  if (Bits_Per_Pixel() != 32 || !Es_Ok(15) || !GetBits()) return false;
  const int want[3] = {colour.Blue(), colour.Green(), colour.Red()};
  const int m = std::max({want[0], want[1], want[2]});
  // Byte position of the strongest channel: blue 0, green 1, red 2.
  const int pos = want[1] < want[0] && want[2] < want[0] ? 0 : want[2] < want[1] ? 1 : 2;
  // Black has no strongest channel to scale by (1 / 0): its pixels are
  // compared as they are.
  const int64_t k = m > 0 ? int64_t(65536.0f * (1.0f / float(m))) : 0;
  const int64_t bytes = std::min<int64_t>(BitsSize(), BlockBytes());
  const uint8_t* p = GetBits();
  for (int64_t i = 0; i + 4 <= bytes; i += 4) {
    if (p[i + 3] < 255) return false;
    int c[3] = {p[i], p[i + 1], p[i + 2]};
    const int u = c[pos];
    if (u != m && m > 0) {
      const int64_t uk = int64_t(u) * k;
      for (int& b : c) b = int((b * uk) >> 16);
    }
    for (int j = 0; j < 3; ++j)
      if (std::abs(c[j] - want[j]) > 10) return false;
  }
  return true;
}

void TDibIG::Crea_Mascara(TDibIG& src, TColorIG colour) {
  if (&src == this) return;
  src.Verifica_Paleta_Negro();
  const int w = src.Width(), rows = src.AHeight();
  Deletea();
  const unsigned blackWhite[2] = {0x000000u, 0xFFFFFFu};
  if (!Crea(w, src.Height(), 1, 2, blackWhite, true)) return;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < w; ++x) {
      const bool hit = src.GetPixel(x, y) == colour;
      SetPixel(x, y, hit ? 1 : 0);
      if (hit) src.SetPixel(x, y, TColoresIG::Black, -1);
    }
}

void TDibIG::ConvertDIB_pureAlpha(const TColorIG* background, bool toAlpha8) {
  if (pure_alpha) return;
  if (toAlpha8 && Bits_Per_Pixel() == 32) {
    if (!GetBits()) return;
    const int w = Width(), rows = AHeight(), line = LineSizeBytes();
    TDibIG t;
    if (!t.Crea(w, -rows, 8, 0)) return;
    const int out = ScanBytes(w, 8);
    // The result is top-down: a bottom-up source has its rows turned over,
    // so that the mask shows the picture the right way up.
    const bool bottomUp = Height() > 0;
    for (int y = 0; y < rows && int64_t(y) * line + 4 * int64_t(w) <= BlockBytes(); ++y) {
      const uint8_t* s = GetBits() + size_t(y) * line;
      uint8_t* d = t.GetBits() + size_t(bottomUp ? rows - 1 - y : y) * out;
      for (int x = 0; x < w; ++x) d[x] = uint8_t(s[4 * x + 3] * s[4 * x + 3] >> 8);
    }
    t.file_name = file_name;
    Replace(t);
    pure_alpha = true;
    return;
  }
  TColorIG bg = background ? *background : TColoresIG::White;
  ConvertDIB_32_24(&bg);
  ConvertDIB_Grises();
  pure_alpha = true;
}

bool TDibIG::SetAlphaChanel(const TDibIG& src) {
  const int w = Width(), rows = AHeight();
  if (w < 1 || rows < 1 || src.Width() != w || src.AHeight() != rows || Bits_Per_Pixel() != 32 ||
      src.Bits_Per_Pixel() != 32 || !GetBits() || !src.GetBits())
    return false;
  const int64_t bytes = std::min({int64_t(w) * rows * 4, BlockBytes(), src.BlockBytes()});
  for (int64_t i = 3; i < bytes; i += 4) GetBits()[i] = src.GetBits()[i];
  return true;
}
