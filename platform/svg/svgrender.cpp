#include "platform/svg/svgrender.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <climits>
#include <cstring>

namespace platform {

namespace {

// QSvgRenderer parses on construction; invalid input leaves it not valid.
bool Abre(QSvgRenderer& r, const uint8_t* data, size_t size, std::string& error) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) {
    error = "Not an SVG picture";
    return false;
  }
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  if (!r.load(bytes) || !r.isValid()) {
    error = "Not an SVG picture";
    return false;
  }
  return true;
}

}  // namespace

bool SvgSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error) {
  QSvgRenderer r;
  if (!Abre(r, data, size, error)) return false;
  QSize s = r.defaultSize();
  if (s.isEmpty()) s = r.viewBoxF().size().toSize();
  width = std::max(1, std::min(s.width(), kSvgMaxSide));
  height = std::max(1, std::min(s.height(), kSvgMaxSide));
  return true;
}

bool RenderSvg(const uint8_t* data, size_t size, int width, int height, const uint32_t* colour,
               std::vector<uint8_t>& bgra, std::string& error) {
  if (width < 1 || height < 1 || width > kSvgMaxSide || height > kSvgMaxSide) {
    error = "SVG rendering size out of range";
    return false;
  }
  QSvgRenderer r;
  if (!Abre(r, data, size, error)) return false;
  // ARGB32 words are blue, green, red, alpha in memory on this machine.
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) {
    error = "Out of memory rendering an SVG picture";
    return false;
  }
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    r.render(&p, QRectF(0, 0, width, height));
  }
  const size_t row = size_t(width) * 4;
  bgra.resize(row * size_t(height));
  for (int y = 0; y < height; ++y) std::memcpy(bgra.data() + row * size_t(y), image.constScanLine(y), row);
  if (colour) {
    const uint8_t red = uint8_t(*colour >> 16), green = uint8_t(*colour >> 8), blue = uint8_t(*colour);
    for (size_t i = 0; i < bgra.size(); i += 4) {
      if (bgra[i + 3] == 0) continue;
      bgra[i] = blue;
      bgra[i + 1] = green;
      bgra[i + 2] = red;
    }
  }
  return true;
}

}  // namespace platform
