// Sun raster images, standard type only: a big-endian header of eight
// 32-bit values (magic, width, height, depth, length, type, map type, map
// length), the colour map as three planes (red, green, blue) and the rows
// top to bottom, each padded to 16 bits by the writer. Every size from the
// header is checked against the file before anything is allocated.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {
namespace ras {

constexpr uint32_t kMagic = 0x59A66A95u;
constexpr uint32_t kStandard = 1;

bool Fail(TStringErr& err, const char* message) { return err.Set(TStringErr::eGenericError, nullptr, message); }

bool ReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t got = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &got) && got == n;
}

// The depths of the format that a bitmap holds as they are stored.
bool KnownDepth(uint32_t depth) { return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32; }

}  // namespace ras
}  // namespace

void TDibIGformat::FlipaLong(uint32_t& value) { value = __builtin_bswap32(value); }

void TDibIGformat::FlipaLong(unsigned long& value) {
  uint32_t v = uint32_t(value);
  FlipaLong(v);
  value = v;
}

bool TDibIGformat::Lee_RAS(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY, &err)) return false;
  uint8_t head[32];
  if (!ras::ReadAll(f, head, sizeof head)) return ras::Fail(err, "Error reading RAS: Header cut short");
  // The header is big-endian only: a file written in the other order has
  // the wrong magic.
  platform::ByteReader r(head, sizeof head, platform::ByteOrder::Big);
  const uint32_t magic = r.U32(), width = r.U32(), height = r.U32(), depth = r.U32(), length = r.U32(),
                 type = r.U32();
  r.U32();  // map type: the map's bytes are read as planes whatever it says
  const uint32_t mapLength = r.U32();
  if (magic != ras::kMagic) return ras::Fail(err, "Error reading RAS: Wrong Magic number");
  if (type != ras::kStandard) return ras::Fail(err, "Error reading RAS: Wrong Type");
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
    return ras::Fail(err, "Error reading RAS: Wrong size");
  if (!ras::KnownDepth(depth)) return ras::Fail(err, "Error reading RAS: Wrong depth");
  const int64_t fileSize = f.FileSize64();
  if (int64_t(mapLength) > fileSize - int64_t(sizeof head)) return ras::Fail(err, "Error reading RAS: Wrong colour map");

  std::vector<uint8_t> map(mapLength);
  if (mapLength > 0 && !ras::ReadAll(f, map.data(), int32_t(mapLength)))
    return ras::Fail(err, "Error reading RAS: Wrong colour map");
  const uint32_t planes = mapLength / 3;
  const int entries = depth <= 8 ? int(std::min<uint32_t>(planes, 1u << depth)) : 0;
  uint32_t palette[256] = {};
  for (int i = 0; i < entries; ++i)
    palette[i] = uint32_t(map[2 * planes + i]) | uint32_t(map[planes + i]) << 8 | uint32_t(map[i]) << 16;

  // Old writers leave the length 0: the rows then have the format's padding.
  const int64_t need = (int64_t(width) * depth + 7) / 8;
  const int64_t rowBytes = length > 0 ? length / height : (int64_t(width) * depth + 15) / 16 * 2;
  if (rowBytes < need || rowBytes > INT32_MAX) return ras::Fail(err, "Error reading RAS: Wrong row length");
  if (rowBytes * height > fileSize - f.PosActual64()) return ras::Fail(err, "Error reading RAS: Image data cut short");

  TDibIG t;
  // Deeper pixels are stored blue first.
  if (!t.Crea(int(width), -int(height), int(depth), depth <= 8 ? entries : 321, entries ? palette : nullptr, false))
    return ras::Fail(err, "Error reading RAS: Image too large");
  const int line = t.LineSizeBytes();
  std::vector<uint8_t> row(size_t(rowBytes), 0);
  if (monitor) monitor->Start(height);
  for (uint32_t y = 0; y < height; ++y) {
    if (!ras::ReadAll(f, row.data(), int32_t(rowBytes))) return ras::Fail(err, "Error reading RAS: Image data cut short");
    std::copy_n(row.data(), need, t.GetBits() + int64_t(y) * line);
    if (monitor) monitor->Incre(1);
  }
  t.file_name = file_name;
  Deletea();
  Swap(t);
  return true;
}
