#include "platform/vcl/imagelist.h"

bool TImageList::SetStrip(const QImage& strip) {
  if (Width <= 0 || Height <= 0 || strip.isNull() || strip.width() < Width || strip.height() < Height) return false;
  const QImage argb = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::vector<QPixmap> cells;
  for (int x = 0; x + Width <= argb.width(); x += Width) cells.push_back(QPixmap::fromImage(argb.copy(x, 0, Width, Height)));
  images_ = std::move(cells);
  return true;
}

bool TImageList::Add(const QImage& image) {
  if (image.isNull() || image.width() != Width || image.height() != Height) return false;
  images_.push_back(QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
  return true;
}

QImage TImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return QImage();
  return images_[static_cast<size_t>(index)].toImage().convertToFormat(QImage::Format_ARGB32);
}
