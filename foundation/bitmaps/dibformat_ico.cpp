// Windows icons and cursors: a directory of up to 16 images, of which the
// widest is read. An image is a PNG file (read through the raster plug-ins)
// or a BMP without its file header whose stored height counts the colour
// rows and the 1-bit AND mask below them. Every count, offset and size comes
// from the file and is checked against it; an image is read only from its
// own bytes.

#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {
namespace ico {

constexpr int kMaxImages = 16;
constexpr int kEntryBytes = 16;

struct Entry {
  int width = 0, height = 0;  // 0 in the file means 256
  uint32_t size = 0, offset = 0;
};

bool Fail(TStringErr& err, const char* detail) { return err.Set(TStringErr::eGenericError, detail, "ICO format error"); }

bool ReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t got = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &got) && got == n;
}

// The widest image; the first of equals.
bool ChooseEntry(TFicheroQOR& f, TStringErr& err, Entry& best) {
  uint8_t head[6];
  if (!ReadAll(f, head, sizeof head)) return Fail(err, "no directory");
  const int count = int16_t(platform::LoadLE16(head + 4));  // after reserved and type
  if (count <= 0 || count > kMaxImages) return Fail(err, "wrong image count");
  uint8_t dir[kMaxImages * kEntryBytes];
  if (!ReadAll(f, dir, count * kEntryBytes)) return Fail(err, "directory cut short");
  for (int i = 0; i < count; ++i) {
    platform::ByteReader r(dir + i * kEntryBytes, kEntryBytes);
    Entry e;
    e.width = r.U8();
    e.height = r.U8();
    r.Skip(6);  // colours, reserved, planes, bits per pixel (hot spot of a cursor)
    e.size = r.U32();
    e.offset = r.U32();
    if (e.width == 0) e.width = 256;
    if (e.height == 0) e.height = 256;
    if (i == 0 || e.width > best.width) best = e;
  }
  return true;
}

// A BMP image: colour rows, then (below 32 bits) the AND mask, whose set
// bits are transparent. The result is top-down and blue first; below 32
// bits it becomes 32 bits with the mask as alpha, every pixel keeping the
// colour the image defines.
bool ReadDib(const std::vector<uint8_t>& data, const Entry& e, TDibIG& out, TStringErr& err) {
  TFicheroQORdatos m(FQ_READ | FQ_BINARY, data.data(), int32_t(data.size()));
  TDibIG colour;
  TSizeIG size{e.width, e.height};
  if (!colour.Read_BMP_FicheroQOR(m, false, err, nullptr, &size)) return false;
  // The image's own depth decides, not the directory's: cursors keep their
  // hot spot in that field, and many icons leave it 0.
  if (colour.Bits_Per_Pixel() == 32) {
    colour.Swap(out);
    return true;
  }
  const int stride = TDibIG::ScanBytes(e.width, 1);
  std::vector<uint8_t> mask(size_t(stride) * size_t(e.height));
  if (!ReadAll(m, mask.data(), int32_t(mask.size()))) return Fail(err, "AND mask cut short");
  if (!out.Crea(e.width, -e.height, 32, 321, nullptr, false)) return Fail(err, "image too large");
  for (int y = 0; y < e.height; ++y) {
    // Mask rows are bottom-up, as the file stored the colour rows.
    const uint8_t* row = mask.data() + size_t(e.height - 1 - y) * size_t(stride);
    for (int x = 0; x < e.width; ++x) {
      const bool clear = (row[x / 8] >> (7 - x % 8) & 1) != 0;
      out.SetPixel(x, y, colour.GetPixel(x, y), clear ? 0 : 255);
    }
  }
  return true;
}

}  // namespace ico
}  // namespace

bool TDibIGformat::Lee_ICO(const TStringNomFitx& name, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY, &err)) return false;
  ico::Entry e;
  if (!ico::ChooseEntry(f, err, e)) return false;
  const int64_t fileSize = f.FileSize64();
  if (e.size < 4 || e.size > INT32_MAX || e.offset > fileSize || e.size > fileSize - e.offset) return ico::Fail(err, "image outside the file");
  std::vector<uint8_t> data(e.size);
  if (!f.Posicionate64(e.offset) || !ico::ReadAll(f, data.data(), int32_t(e.size)))
    return ico::Fail(err, "image cut short");
  f.Cierra();

  static const uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
  if (std::memcmp(data.data(), kPng, sizeof kPng) == 0) {
    // The plug-ins read the bytes where they are, under a name that means
    // something only inside this process.
    const TStringNomFitx keep = file_name;
    const DString memory = TNombresMemoria::Registra(data.data(), data.size(), "png");
    const bool ok = Lee2(TStringNomFitx(memory), err, nullptr, nullptr);
    TNombresMemoria::Quita(memory);
    file_name = keep;
    return ok;
  }
  TDibIG t;
  if (!ico::ReadDib(data, e, t, err)) return false;
  t.file_name = file_name;
  Deletea();
  Swap(t);
  err.Vacia();
  return true;
}
