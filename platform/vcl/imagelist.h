#pragma once
// An image list: same-sized icons that menus, toolbars and trees draw by
// index. Strips are cut here, left to right in cells of the list's width;
// a last partial cell is dropped. Main thread only.

#include <QImage>
#include <QPixmap>
#include <vector>

class TImageList {
 public:
  TImageList(int width = 16, int height = 16) : Width(width), Height(height) {}

  int Width;
  int Height;

  int Count() const { return static_cast<int>(images_.size()); }
  void Clear() { images_.clear(); }
  // Replaces the images by the cells of strip; false when no whole cell fits.
  bool SetStrip(const QImage& strip);
  // Appends one picture of the list's size; false for any other size.
  bool Add(const QImage& image);
  // Null when index is out of range.
  QImage Image(int index) const;
  const QPixmap& Pixmap(int index) const { return images_.at(static_cast<size_t>(index)); }

 private:
  std::vector<QPixmap> images_;
};
