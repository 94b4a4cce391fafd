#include "foundation/bitmaps/colour.h"

#include <atomic>
#include <cstdlib>

#include "foundation/text/dstring.h"

static_assert(sizeof(TColorIG) == 4, "TColorIG is stored as one 32-bit value");
static_assert(sizeof(TColorIG16) == 2, "TColorIG16 is stored as one 16-bit value");

namespace {

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
int Abs(int v) { return v < 0 ? -v : v; }

std::atomic<TSysColorProvider> g_sysColours{nullptr};

// A light theme for when no window system has said otherwise.
uint32_t DefaultSysColor(int index) {
  switch (index) {
    case COLOR_MENU:
    case COLOR_BTNFACE:
      return 0x00F0F0F0u;
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
      return 0x00FFFFFFu;
    case COLOR_HIGHLIGHT:
      return 0x00FF9933u;
    default:
      return 0;
  }
}

}  // namespace

void SetSysColorProvider(TSysColorProvider provider) { g_sysColours.store(provider); }
TSysColorProvider GetSysColorProvider() { return g_sysColours.load(); }

TColorIG GetSysColorIG(int index) {
  TSysColorProvider p = g_sysColours.load();
  return TColorIG((p ? p(index) : DefaultSysColor(index)) & 0x00FFFFFFu);
}

void TColorIG::Invierte_Rojo_Azul() {
  valor = (valor & 0xFF00FF00u) | (valor & 0xFFu) << 16 | (valor >> 16 & 0xFFu);
}

void TColorIG::SetInv(int value) {
  valor = uint32_t(value);
  Invierte_Rojo_Azul();
}

uint32_t TColorIG::Col24inv() const { return Col24inv_a() & 0x00FFFFFFu; }

uint32_t TColorIG::Col24inv_a() const {
  TColorIG c(*this);
  c.Invierte_Rojo_Azul();
  return c.valor;
}

void TColorIG::Lee16bits_565(unsigned short v) { *this = TColorIG((v >> 11) * 8, (v >> 5 & 0x3F) * 4, (v & 0x1F) * 8); }

unsigned short TColorIG::Col16bits_565() const {
  return static_cast<unsigned short>((Blue() >> 3) | (Green() >> 2) << 5 | (Red() >> 3) << 11);
}

unsigned short TColorIG::Col16bits_555() const {
  return static_cast<unsigned short>((Blue() >> 3) | (Green() >> 3) << 5 | (Red() >> 3) << 10);
}

void TColorIG::MultiplicaPor(float f) {
  auto ch = [f](int c) {
    const int v = int(float(c) * f);
    return v > 255 ? 255 : v;
  };
  *this = TColorIG(ch(Red()), ch(Green()), ch(Blue()), Alpha());
}

void TColorIG::SumaPor(int d) {
  *this = TColorIG(Clamp255(Red() + d), Clamp255(Green() + d), Clamp255(Blue() + d), Alpha());
}

void TColorIG::SetRandom() {
  const int r = std::rand() % 255;
  const int g = std::rand() % 255;
  const int b = std::rand() % 255;
  *this = TColorIG(r, g, b);
}

int TColorIG::MediaGris() const { return int(Red() * 0.3) + int(Green() * 0.59) + int(Blue() * 0.11); }

int TColorIG::MediaGrisQuick() const { return (Red() * 11 + Green() * 16 + Blue() * 5) / 32; }

void TColorIG::SetBW() {
  const int g = MediaGrisQuick();
  *this = TColorIG(g, g, g);
}

bool TColorIG::EsGris(int tol) const {
  if (tol == 0) return Red() == Green() && Red() == Blue();
  return Abs(Red() - Green()) <= tol && Abs(Red() - Blue()) <= tol && Abs(Blue() - Green()) <= tol;
}

int TColorIG::DeltaGris() const { return Abs(Red() - Green()) + Abs(Red() - Blue()) + Abs(Blue() - Green()); }

TColorIG TColorIG::Negative() const { return TColorIG(valor ^ 0x00FFFFFFu); }

TColorIG TColorIG::Negative2() const { return EsGris(50) ? TColoresIG::LtRed : Negative(); }

TColorIG TColorIG::OppositeBW(int threshold) const {
  if (threshold < 0) threshold = 127;
  return MediaGris() < threshold ? TColoresIG::White : TColoresIG::Black;
}

void TColorIG::Set_Premultiplied() {
  const int a = Alpha();
  if (a == 255) return;
  *this = TColorIG((Red() * a) >> 8, (Green() * a) >> 8, (Blue() * a) >> 8, a);
}

void TColorIG::Cancel_Premultiplied() {
  const int a = Alpha();
  if (a == 0) return;
  MultiplicaPor(float(255.0 / a));
}

void TColorIG::LeeColorSistemaWin(int index) { valor = (uint32_t(index) | 0x80u) << 24; }

bool TColorIG::EsColorSistema() const { return (valor & 0x80FFFFFFu) == 0x80000000u; }

void TColorIG::DescodificaColorSistema() {
  if (!EsColorSistema()) return;
  const int index = int(valor >> 24 & 0x7Fu);
  if (index <= 50) *this = GetSysColorIG(index);
}

void TColorIG::GetColorName(DString& name) const {
  if (!EsColorSistema()) return;
  const char* text = nullptr;
  switch (int(valor >> 24 & 0x7Fu)) {
    case COLOR_MENU: text = "COLOR_MENU"; break;
    case COLOR_WINDOW: text = "COLOR_WINDOW"; break;
    case COLOR_MENUTEXT: text = "COLOR_MENUTEXT"; break;
    case COLOR_WINDOWTEXT: text = "COLOR_WINDOWTEXT"; break;
    case COLOR_HIGHLIGHT: text = "COLOR_HIGHLIGHT"; break;
    case COLOR_HIGHLIGHTTEXT: text = "COLOR_HIGHLIGHTTEXT"; break;
    case COLOR_BTNFACE: text = "COLOR_BTNFACE"; break;
    default: return;
  }
  name = text;
}

bool Compara_Colores(const TColorIG& a, const TColorIG& b, int tol) {
  if (tol == 0) return a.valor == b.valor;
  return Abs(a.Red() - b.Red()) <= tol && Abs(a.Green() - b.Green()) <= tol && Abs(a.Blue() - b.Blue()) <= tol;
}

void Media_Colores(const TColorIG& a, const TColorIG& b, TColorIG& out, float t) {
  const float u = 1.0f - t;
  out = TColorIG(int(float(a.Red()) * t + float(b.Red()) * u), int(float(a.Green()) * t + float(b.Green()) * u),
                 int(float(a.Blue()) * t + float(b.Blue()) * u));
}

void TColorIG16::MultiplicaPor8(int a) {
  if (a == 255 || valor == 0) return;
  const uint32_t v = valor;
  const uint32_t r = ((v & 0xF800u) * uint32_t(a) >> 8) & 0xF800u;
  const uint32_t g = ((v & 0x07E0u) * uint32_t(a) >> 8) & 0x07E0u;
  const uint32_t b = ((v & 0x001Fu) * uint32_t(a) >> 8) & 0x001Fu;
  valor = uint16_t(r | g | b);
}

void TColorIG16::DividePor8(int a) {
  if (a < 1) return;
  const uint32_t r = ((uint32_t(valor >> 11) * 256u) / uint32_t(a)) & 0x1Fu;
  const uint32_t g = ((uint32_t(valor >> 5 & 0x3F) * 256u) / uint32_t(a)) & 0x3Fu;
  const uint32_t b = ((uint32_t(valor & 0x1F) * 256u) / uint32_t(a)) & 0x1Fu;
  valor = uint16_t(r << 11 | g << 5 | b);
}

TColorIG TColoresIG::F_clBtnFace() { return GetSysColorIG(COLOR_BTNFACE); }
TColorIG TColoresIG::F_clHighlight() { return GetSysColorIG(COLOR_HIGHLIGHT); }
TColorIG TColoresIG::F_clHighlightText() { return GetSysColorIG(COLOR_HIGHLIGHTTEXT); }
TColorIG TColoresIG::F_clMenuText() { return GetSysColorIG(COLOR_MENUTEXT); }
TColorIG TColoresIG::F_clWindow() { return GetSysColorIG(COLOR_WINDOW); }
