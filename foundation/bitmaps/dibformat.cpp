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
