#include "foundation/bitmaps/dibformat.h"

#include <cstdint>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"

namespace {

int32_t FmtI32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }
int FmtU16(const uint8_t* p) { return int(p[0] | p[1] << 8); }

// VBMP: the 20-byte magic, int16 version (3 or less), int32 width, int32
// stored height, int32 bits per pixel.
bool ReadVbmpHeader(const TStringNomFitx& name, int& width, int& height, int& bpp) {
  static const char kMagic[] = "Vornalis Bitmap file";
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY)) return false;
  uint8_t head[34];
  if (!f.LeeBytes(head, sizeof head) || std::memcmp(head, kMagic, 20) != 0) return false;
  const int version = int16_t(FmtU16(head + 20));
  if (version > 3) return false;
  width = FmtI32(head + 22);
  height = FmtI32(head + 26);
  bpp = FmtI32(head + 30);
  return true;
}

}  // namespace

bool TDibIGformat::Lee_Cabecera_File(const TStringNomFitx& file, int& width, int& height, int& bitsPerPixel,
                                     const char*) {
  if (file.es_extension("bmp")) return TDibIG::Lee_Cabecera_File_BMP(file, width, height, bitsPerPixel);
  if (file.es_extension("vbmp")) return ReadVbmpHeader(file, width, height, bitsPerPixel);
  return false;
}
