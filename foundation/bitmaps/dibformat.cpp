#include "foundation/bitmaps/dibformat.h"

#include <cstdint>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "platform/bytes.h"

namespace {

// VBMP: the 20-byte magic, int16 version (3 or less), int32 width, int32
// stored height, int32 bits per pixel.
bool ReadVbmpHeader(const TStringNomFitx& name, int& width, int& height, int& bpp) {
  static const char kMagic[] = "Vornalis Bitmap file";
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY)) return false;
  uint8_t head[34];
  if (!f.LeeBytes(head, sizeof head) || std::memcmp(head, kMagic, 20) != 0) return false;
  platform::ByteReader r(head + 20, sizeof head - 20);
  const int version = r.I16();
  if (version > 3) return false;
  width = r.I32();
  height = r.I32();
  bpp = r.I32();
  return true;
}

}  // namespace

bool TDibIGformat::Lee_Cabecera_File(const TStringNomFitx& file, int& width, int& height, int& bitsPerPixel,
                                     const char*) {
  if (file.es_extension("bmp")) return TDibIG::Lee_Cabecera_File_BMP(file, width, height, bitsPerPixel);
  if (file.es_extension("vbmp")) return ReadVbmpHeader(file, width, height, bitsPerPixel);
  return false;
}

// ---- Placeholders until reading and writing by extension land ----

TDibIGformat::TDibIGformat(const TBitmapIG& bitmap, bool bottomUp) : TDibIG(bitmap, false, bottomUp) { Init_NULLs(); }
TDibIGformat::TDibIGformat(platform::gdi::Bitmap* handle) {
  Init_NULLs();
  Crea_de_hBitmap(handle, true, false);
}
TDibIGformat::~TDibIGformat() { TDibIGformat::Deletea(); }
const uint32_t* TDibIGformat::GetPallete() const { return TDibIG::GetPallete(); }
int TDibIGformat::GetNumColorsPallete() const { return TDibIG::GetNumColorsPallete(); }
int TDibIGformat::Width() const { return TDibIG::Width(); }
int TDibIGformat::Height() const { return TDibIG::Height(); }
TColorIG TDibIGformat::GetPixel(int x, int y) const { return TDibIG::GetPixel(x, y); }
TColorIG TDibIGformat::GetPixel_Ex(int x, int y, TParamsSubTDib& p) const { return TDibIG::GetPixel_Ex(x, y, p); }
bool TDibIGformat::RecellImage(int a, int b) { return TDibIG::RecellImage(a, b); }
int64_t TDibIGformat::MemoriaUsada() const { return TDibIG::MemoriaUsada(); }
void TDibIGformat::Deletea() {
  if (visorPropio) delete visor;
  visor = nullptr;
  visorPropio = true;
  TDibIG::Deletea();
}
bool TDibIGformat::Genera_SubTdib2(TRectIG& d, TRectIG& z, TParamsSubTDib& p) { return TDibIG::Genera_SubTdib2(d, z, p); }
int TDibIGformat::Bits_Per_Pixel() const { return TDibIG::Bits_Per_Pixel(); }
bool TDibIGformat::Aplica_Filtro(TFiltroDib* f) { return TDibIG::Aplica_Filtro(f); }
void TDibIGformat::ResetFiltro() { TDibIG::ResetFiltro(); }
bool TDibIGformat::PrepareToPaint(int w, int h, TRectIG* r) { return TDibIG::PrepareToPaint(w, h, r); }
void TDibIGformat::SetTransparentColor(TParansTransparentColor& p) { TDibIG::SetTransparentColor(p); }
bool TDibIGformat::EsTransparente() const { return false; }
TColorIG TDibIGformat::GetPixelL(int x, int y, TParamsSubTDib&) const { return TDibIG::GetPixel(x, y); }
bool TDibIGformat::Lee(const TStringNomFitx&, TStringErr&, TMonitorProc*, const char*) { return false; }
bool TDibIGformat::Lee2(const TStringNomFitx&, TStringErr&, TMonitorProc*, const char*) { return false; }
bool TDibIGformat::Lee_XML(TItemXML&, const TStringNomFitx&, TStringErr&, const char*) { return false; }
bool TDibIGformat::Lee_DEM9(const TStringNomFitx&, TStringErr&) { return false; }
bool TDibIGformat::Lee_GIF(const TStringNomFitx&, TStringErr&) { return false; }
bool TDibIGformat::Lee_Vornalis_Format(const TStringNomFitx&, TStringErr&, TMonitorProc*, const char*) { return false; }
bool TDibIGformat::Lee_PlugInR(const TStringNomFitx&, TStringErr&, TMonitorProc*, const char*) { return false; }
bool TDibIGformat::Lee_Tiles_Format(const TStringNomFitx&, TItemXML*, TStringErr&, TMonitorProc*, const char*) {
  return false;
}
bool TDibIGformat::Lee_PlugIn(const TStringNomFitx&, TStringErr&, TMonitorProc*, const char*, const char*) {
  return false;
}
bool TDibIGformat::Lee_PlugIn_Cabecera(const TStringNomFitx&, int&, int&, int&, const char*) { return false; }
bool TDibIGformat::Guarda(const TStringNomFitx&, TStringErr&, TMonitorProc*) { return false; }
bool TDibIGformat::Guarda2(const TStringNomFitx&, TStringErr&, TMonitorProc*) { return false; }
bool TDibIGformat::Guarda_DEM9(const TStringNomFitx&, TStringErr&) { return false; }
bool TDibIGformat::Guarda_PlugIn(const TStringNomFitx&, TStringErr&, TMonitorProc*) { return false; }
std::unique_ptr<std::vector<uint8_t>> TDibIGformat::CopyToClipboard(bool, const char*) { return nullptr; }
bool TDibIGformat::Lee_GranBitmap(const TStringNomFitx&, TStringErr&, TMonitorProc*, int, const char*) { return false; }
bool TDibIGformat::Carga_GranBitmapEntero(const TStringNomFitx&, TStringErr&, TMonitorProc*) { return false; }
bool TDibIGformat::FragmentaEnCeldas() { return false; }
int TDibIGformat::GetNumLevels() const { return -1; }
bool TDibIGformat::CreateBig(const TStringNomFitx&, int, int, int&, int, unsigned*, double, DString&, bool&, int&,
                             int&, int&, TStringErr&, TMonitorProc*) {
  return false;
}
bool TDibIGformat::SaveNextLines(TDibIG&, TStringErr&, TMonitorProc*) { return false; }
bool TDibIGformat::CloseNextScale(bool, TStringErr&, TMonitorProc*) { return false; }
bool TDibIGformat::CloseSaving(bool, TStringErr&, TMonitorProc*) { return false; }
bool TDibIGFragmenterGrandesBitmaps::Lee_Zona_Ex(const TRectIG&, const TRectIG&, TParamsSubTDib&) { return false; }
